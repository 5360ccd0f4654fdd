#include "platform/format/Image.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace zw;

namespace {
Image Gradient(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.Set(x, y, Rgba{uint8_t(x * 255 / w), uint8_t(y * 255 / h), 128, 255});
    return img;
}

// Finds the JPEG frame header and overwrites its height and width.
std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> b, uint16_t w, uint16_t h) {
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
            b[i + 5] = uint8_t(h >> 8), b[i + 6] = uint8_t(h);
            b[i + 7] = uint8_t(w >> 8), b[i + 8] = uint8_t(w);
            return b;
        }
    ADD_FAILURE() << "no frame header";
    return b;
}
} // namespace

TEST(Png, RoundTripIsExactWithAlpha) {
    Image img = Gradient(13, 7);
    img.Set(3, 2, Rgba{1, 2, 3, 40});
    auto bytes = EncodePng(img);
    Image back = ReadImage(bytes.data(), bytes.size(), "x.png");
    ASSERT_EQ(back.Width(), 13);
    ASSERT_EQ(back.Height(), 7);
    EXPECT_EQ(std::memcmp(back.Data(), img.Data(), img.ByteSize()), 0);
}

TEST(Jpeg, RoundTripIsClose) {
    Image img = Gradient(32, 16);
    auto bytes = EncodeJpeg(img, 95);
    Image back = ReadJpeg(bytes.data(), bytes.size(), "x.jpg");
    ASSERT_EQ(back.Width(), 32);
    ASSERT_EQ(back.Height(), 16);
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 32; x += 7) {
            Rgba a = img.At(x, y), b = back.At(x, y);
            EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 24) << x << "," << y;
            EXPECT_EQ(b.a, 255);
        }
}

TEST(Jpeg, BadFilesRaiseErrorsNamingTheFile) {
    auto good = EncodeJpeg(Gradient(16, 16));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"signature only", {0xFF, 0xD8, 0xFF}},
        {"garbage after the signature", {0xFF, 0xD8, 0xFF, 0x12, 0x34, 0x56, 0x00, 0x00, 0x9A}},
        {"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"huge size in a small file", WithJpegSize(good, 65000, 65000)},
        {"zero width", WithJpegSize(good, 0, 16)},
    };
    for (auto& c : cases) {
        try {
            ReadJpeg(c.bytes.data(), c.bytes.size(), "tex/broken.jpg");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ZwError& e) {
            EXPECT_TRUE(dynamic_cast<const EConvertError*>(&e) || dynamic_cast<const EInOutError*>(&e)) << c.what;
            EXPECT_NE(std::string(e.what()).find("tex/broken.jpg"), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(Images, ReadImageChoosesByContentAndFilesRoundTrip) {
    auto dir = std::filesystem::temp_directory_path() / "zw_image_test";
    std::filesystem::create_directories(dir);
    Image img = Gradient(9, 5);
    WriteBmp24File((dir / "a.bmp").string(), img);
    WritePngFile((dir / "a.png").string(), img);
    WriteJpegFile((dir / "a.jpg").string(), img);
    for (const char* f : {"a.bmp", "a.png", "a.jpg"}) {
        Image back = ReadImageFile((dir / f).string());
        EXPECT_EQ(back.Width(), 9) << f;
        EXPECT_EQ(back.Height(), 5) << f;
    }
    // A .jpg that is really a BMP is read by what it holds.
    std::filesystem::copy_file(dir / "a.bmp", dir / "b.jpg", std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ReadImageFile((dir / "b.jpg").string()).At(4, 2), img.At(4, 2));
    EXPECT_THROW(ReadImageFile((dir / "missing.bmp").string()), EInOutError);
    const uint8_t junk[] = "GIF89a";
    EXPECT_THROW(ReadImage(junk, sizeof junk, "j.gif"), EConvertError);
    std::filesystem::remove_all(dir);
}

TEST(Images, CopyRectClipsToBothPictures) {
    Image dst(4, 4, Rgba{0, 0, 0, 255}), src(3, 3, Rgba{9, 9, 9, 255});
    dst.CopyRect(2, 2, src, 0, 0, 3, 3);
    EXPECT_EQ(dst.At(3, 3).r, 9);
    EXPECT_EQ(dst.At(1, 1).r, 0);
    dst.CopyRect(-1, -1, src, 1, 1, 5, 5);
    EXPECT_EQ(dst.At(0, 0).r, 9);
    EXPECT_EQ(dst.At(2, 0).r, 0); // source column 4 does not exist
}

TEST(Jpeg, InputsThatOnceBrokeTheDecoderAreRefused) {
    // Found by fuzzing: a Huffman table segment claiming more bytes than the
    // file has, with code counts over 256; a scan selecting a Huffman table no
    // segment defined.
    for (const char* f : {"jpeg_huffman_overrun.jpg", "jpeg_undefined_huffman_table.jpg"}) {
        std::string path = std::string(ZW_TEST_DIR) + "/format/fixtures/" + f;
        try {
            ReadImageFile(path);
            ADD_FAILURE() << f << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what();
        }
    }
    // A table whose counts add up past 256 inside a well-formed segment.
    auto good = EncodeJpeg(Gradient(8, 8));
    for (size_t i = 2; i + 21 < good.size(); ++i)
        if (good[i] == 0xFF && good[i + 1] == 0xC4) {
            for (size_t k = 0; k < 16; ++k) good[i + 5 + k] = 0x20;
            break;
        }
    EXPECT_THROW(ReadJpeg(good.data(), good.size(), "dht.jpg"), EConvertError);
    // Found by fuzz_jpeg (seed 3): a one-code Huffman table and a one-byte
    // scan made the old decoder read past its code table, depending on what
    // its uninitialised memory held. Its scan is cut short: the picture is
    // read with the missing part filled in.
    Image img = ReadImageFile(std::string(ZW_TEST_DIR) + "/format/fixtures/jpeg_huffman_code_past_table.jpg");
    EXPECT_EQ(img.Width(), 8);
    EXPECT_EQ(img.Height(), 8);
}

TEST(Jpeg, EveryCutOfAFileIsAPictureOrAnError) {
    // A file cut short decodes with its missing rows filled in, or is refused;
    // either way the picture is whole.
    auto good = EncodeJpeg(Gradient(24, 24));
    for (size_t n = 0; n < good.size(); n += 7) {
        try {
            Image img = ReadJpeg(good.data(), n, "cut.jpg");
            ASSERT_EQ(img.Width(), 24) << n;
            ASSERT_EQ(img.Height(), 24) << n;
            EXPECT_EQ(img.At(23, 23).a, 255) << n;
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find("cut.jpg"), std::string::npos) << e.what();
        }
    }
}

TEST(Png, DamagedFilesAreRefusedAndAnEmptyDataChunkIsHarmless) {
    // png_empty_first_idat.png (84 bytes, found by coverage-guided fuzzing):
    // the first image data chunk is empty and the file ends inside it; the
    // old decoder copied from a null pointer.
    std::string cut = std::string(ZW_TEST_DIR) + "/format/fixtures/png_empty_first_idat.png";
    try {
        ReadImageFile(cut);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("png_empty_first_idat.png"), std::string::npos) << e.what();
    }
    // An empty data chunk before the real one is allowed: the picture is read.
    Image img = ReadImageFile(std::string(ZW_TEST_DIR) + "/format/fixtures/png_empty_idat.png");
    EXPECT_EQ(img.Width(), 6);
    EXPECT_EQ(img.Height(), 5);
    // Cut anywhere, a good file gives an error naming it, never a crash.
    Image src = Gradient(9, 9);
    auto good = EncodePng(src);
    for (size_t n = 0; n + 12 < good.size(); ++n) { // up to the end chunk
        try {
            ReadPng(good.data(), n, "cut.png");
            ADD_FAILURE() << "cut at " << n << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find("cut.png"), std::string::npos) << e.what();
        }
    }
    // A size the file cannot hold is refused before anything is allocated.
    auto huge = good;
    huge[16] = 0x7F, huge[20] = 0x7F; // 2 G x 2 G (the header's check value no longer matches either)
    EXPECT_THROW(ReadPng(huge.data(), huge.size(), "huge.png"), EConvertError);
}
