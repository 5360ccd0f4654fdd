/*
 * Loads material textures so that materials naming the same file share one image, and prepares
 * image pixels for upload. LoadTexture resolves the path and stamps the file with its modification
 * time and size. It reuses the cached image only while some material still holds it and both
 * stamps match; otherwise it reads the file and replaces the cache entry. SetTextureImage installs
 * an image of its own with no file name. Assign copies every appearance field. Each of these calls
 * Touch afterwards.
 */
#include "platform/scene/Material.h"

#include "util/Paths.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sys/stat.h>

namespace zw {
namespace {
// Pictures by resolved path: a city loads one texture for many models. A file
// written again (the generated board pictures) is read again.
struct Cached {
    // A weak pointer lets the cache keep no image alive. Once the last material drops an image,
    // lock() returns null and the next load reads the file again.
    std::weak_ptr<const TextureImage> image;
    long long mtime = 0, size = 0;
};
std::map<std::string, Cached>& Cache() {
    static std::map<std::string, Cached> cache;
    return cache;
}
// The modification time is in nanoseconds. If stat fails, both outputs stay as the caller passed
// them, which is zero in LoadTexture.
void Stamp(const std::string& path, long long& mtime, long long& size) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        mtime = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
        size = (long long)st.st_size;
    }
}
} // namespace

void Material::LoadTexture(const std::string& path) {
    std::string resolved = ResolvePath(path);
    long long mtime = 0, size = 0;
    Stamp(resolved, mtime, size);
    auto& cache = Cache();
    auto it = cache.find(resolved);
    std::shared_ptr<const TextureImage> t;
    // Both stamps have to match, so a file that is rewritten with a new time or a new size is read
    // again even while the old image is still in use.
    if (it != cache.end() && it->second.mtime == mtime && it->second.size == size) t = it->second.image.lock();
    if (!t) {
        auto fresh = std::make_shared<TextureImage>();
        fresh->path = resolved;
        fresh->image = ReadImageFile(resolved);
        t = fresh;
        // The new entry overwrites any stale or expired one under the same resolved path.
        cache[resolved] = Cached{t, mtime, size};
    }
    texture_ = std::move(t);
    // The path is kept as the caller gave it, not the resolved one that keys the cache.
    textureFile_ = path;
    Touch();
}

void Material::SetTextureImage(Image img) {
    auto t = std::make_shared<TextureImage>();
    t->image = std::move(img);
    texture_ = std::move(t);
    textureFile_.clear();
    Touch();
}

void Material::Assign(const Material& o) {
    ambient_ = o.ambient_, diffuse_ = o.diffuse_, specular_ = o.specular_, emission_ = o.emission_;
    blending_ = o.blending_;
    noLighting_ = o.noLighting_, depthWrite_ = o.depthWrite_, twoSided_ = o.twoSided_;
    textureEnabled_ = o.textureEnabled_;
    texture_ = o.texture_;
    textureFile_ = o.textureFile_;
    minFilter_ = o.minFilter_, magFilter_ = o.magFilter_;
    mode_ = o.mode_;
    alpha_ = o.alpha_;
    brightness_ = o.brightness_;
    Touch();
}

// Returns a copy with alpha keyed or forced, then colours scaled. The loops step 4 bytes with
// alpha at offset 3, so the data must be RGBA with 8 bits per channel. In the keyed mode, every
// texel whose RGB equals the top-left texel becomes transparent and every other texel becomes
// fully opaque.
Image PrepareTextureImage(const Image& src, TextureAlpha alpha, float brightness) {
    Image out = src;
    if (out.Empty()) return out;
    uint8_t* p = out.Data();
    size_t n = out.ByteSize();
    if (alpha == TextureAlpha::TopLeftPointColorTransparent) {
        uint8_t r = p[0], g = p[1], b = p[2];
        uint64_t sum[3] = {0, 0, 0}, opaque = 0;
        for (size_t i = 0; i < n; i += 4) {
            bool clear = p[i] == r && p[i + 1] == g && p[i + 2] == b;
            p[i + 3] = clear ? 0 : 255;
            if (!clear) {
                for (size_t c = 0; c < 3; ++c) sum[c] += p[i + c];
                ++opaque;
            }
        }
        // Transparent texels take the picture's mean colour, so that smaller
        // mipmap levels (a plane seen at a grazing angle) never show the key colour.
        if (opaque > 0)
            for (size_t i = 0; i < n; i += 4)
                if (p[i + 3] == 0)
                    for (size_t c = 0; c < 3; ++c) p[i + c] = uint8_t(sum[c] / opaque);
    } else if (alpha == TextureAlpha::Opaque) {
        // Forces every alpha byte to 255 and leaves the colours as they are.
        for (size_t i = 3; i < n; i += 4) p[i] = 255;
    }
    // Negative brightness is treated as 0. Each colour channel is multiplied, rounded and capped
    // while alpha is left alone. With brightness 1.5, 200 becomes 255; with 0.5, 101 becomes 51.
    if (brightness != 1.0f) {
        float k = std::max(0.0f, brightness);
        for (size_t i = 0; i < n; i += 4)
            for (size_t c = 0; c < 3; ++c) p[i + c] = uint8_t(std::min(255.0f, std::round(float(p[i + c]) * k)));
    }
    return out;
}

} // namespace zw
