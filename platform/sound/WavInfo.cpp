// RIFF WAVE headers: the "fmt " chunk gives the layout, the "data" chunk the
// number of frames.
#include "platform/sound/SoundFileInfo.h"
#include "util/Errors.h"

#include <algorithm>
#include <fstream>

namespace zw {

namespace {

// Reads four bytes at at as little-endian, so bytes 44 AC 00 00 give 44100; the caller must ensure
// at + 4 does not pass the end.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// Builds messages such as "a.wav: byte 36: expected a data chunk" and throws them as EInOutError.
[[noreturn]] void Fail(const std::string& name, size_t offset, const std::string& what) {
    throw EInOutError(name + ": byte " + std::to_string(offset) + ": " + what);
}

// Compares exactly four bytes of id with b starting at at; callers check that four bytes are
// present.
bool IsId(const std::vector<uint8_t>& b, size_t at, const char* id) {
    return std::equal(id, id + 4, b.begin() + long(at));
}

} // namespace

SoundFileInfo ParseWavInfo(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.size() < 12 || !IsId(bytes, 0, "RIFF") || !IsId(bytes, 8, "WAVE"))
        Fail(name, 0, "expected a RIFF WAVE header");
    SoundFileInfo info;
    int blockAlign = 0;
    size_t at = 12;
    // Each chunk has an 8-byte header, a four-byte id and then a 32-bit little-endian body size.
    while (at + 8 <= bytes.size()) {
        uint32_t size = Le32(bytes, at + 4);
        size_t body = at + 8;
        size_t left = bytes.size() - body;
        if (IsId(bytes, at, "fmt ")) {
            // Testing both the declared size and the bytes actually left keeps the 16 reads below
            // inside the vector, even when the size field is wrong.
            if (size < 16 || left < 16) Fail(name, at, "expected a format chunk of at least 16 bytes");
            uint16_t tag = Le16(bytes, body);
            if (tag != 1 && tag != 3 && tag != 6 && tag != 7 && tag != 0xFFFE)
                Fail(name, body, "unsupported sample format " + std::to_string(tag));
            info.channels = Le16(bytes, body + 2);
            // The clamp keeps a huge 32-bit rate from turning negative in the int cast.
            info.sampleRate = int(std::min<uint32_t>(Le32(bytes, body + 4), 1000000));
            blockAlign = Le16(bytes, body + 12);
            if (info.channels == 0 || info.sampleRate == 0 || blockAlign == 0)
                Fail(name, body, "expected non-zero channels, rate and block size");
        } else if (IsId(bytes, at, "data")) {
            // blockAlign also records that a format chunk was read, because the format branch
            // throws on zero.
            if (blockAlign == 0) Fail(name, at, "expected the format chunk before the data chunk");
            // A file cut short keeps the frames it holds.
            info.frames = int64_t(std::min<size_t>(size, left) / size_t(blockAlign));
            return info;
        }
        // A non-data chunk that runs past the buffer ends the walk, so the failure below reports
        // the missing data chunk.
        if (size > left) break;
        // Odd bodies are padded to even length: a 7-byte body moves at by 8 + 7 + 1 = 16.
        at = body + size + (size & 1);
    }
    Fail(name, std::min(at, bytes.size()), "expected a data chunk");
}

// Returns a message for the first chunk whose declared size runs past the real file end, and an
// empty string when the input is not RIFF WAVE or no such chunk is found.
std::string WavDamage(const std::vector<uint8_t>& head, uint64_t fileSize) {
    if (head.size() < 12 || !IsId(head, 0, "RIFF") || !IsId(head, 8, "WAVE")) return "";
    uint64_t at = 12;
    while (at + 8 <= head.size()) {
        uint32_t size = Le32(head, size_t(at + 4));
        // left is measured from the full file size, not from head, so a file of 100 bytes gives 80
        // after the first chunk header.
        uint64_t left = fileSize > at + 8 ? fileSize - at - 8 : 0;
        bool data = IsId(head, size_t(at), "data");
        if (size > left) {
            std::string id(head.begin() + long(at), head.begin() + long(at + 4));
            // Unprintable id bytes become '?' so that the message stays readable.
            for (char& c : id)
                if (c < 0x20 || c > 0x7E) c = '?';
            return std::string(data ? "the sound data" : "chunk \"" + id + "\"") + " at byte " +
                   std::to_string(at) + " declares " + std::to_string(size) + " bytes, the file holds " +
                   std::to_string(left) + " after it (cut short or a broken size)";
        }
        if (data) return "";
        // The 64-bit arithmetic lets at grow past 4 GiB without wrapping.
        at += 8 + uint64_t(size) + (size & 1);
    }
    // When head runs out before the file does, the chunks beyond it are not judged.
    return at >= fileSize ? "no sound data chunk" : "";
}

// Reads at most the first 4096 bytes; failing to open, measure or read the file yields an empty
// string.
std::string WavFileDamage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size <= 0) return "";
    in.seekg(0);
    std::vector<uint8_t> head(size_t(std::min<std::streamoff>(size, 4096)));
    if (!in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()))) return "";
    return WavDamage(head, uint64_t(size));
}

} // namespace zw
