/*
 * Checks that ReadPictureSize gets a picture's width and height from only its first bytes, and
 * that LoadPictureSurface refuses a file before decoding it. The helpers build PNG and JPEG
 * headers by hand, and a table of cases runs them through the size reader. A truncated or unknown
 * header must fail. The fixture-based tests then write files into the user folder and check that a
 * file claiming a side outside 1 to kMaxPictureSide, or of no known kind, returns null and leaves
 * a log line, while small real pictures still decode.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <string>

#include "engine/core/PictureFile.h"
#include "UserDataFixture.h"

namespace {

// Big-endian, most significant byte first: Be32(640) gives 00 00 02 80. Each char() keeps only the
// low 8 bits of its shift.
std::string Be32(uint32_t v)
{
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A PNG signature and header chunk (its CRC is not checked before decoding)
// followed by no image data.
std::string PngHeader(uint32_t w, uint32_t h)
{
    // Header layout: signature 8 + length 4 + type 4 + width 4 + height 4 + five bytes + CRC 4 =
    // 33 bytes. Cut to 20 it ends just after the width, so the "cut short" case has no height to
    // read.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(w) + Be32(h) +
           std::string("\x08\x06\x00\x00\x00", 5) + Be32(0);
}

// Start of image, an APP0 segment to step over, then a frame header.
std::string JpegHeader(unsigned char sof, uint16_t w, uint16_t h)
{
    // Ten bytes come before the frame marker, so the marker passed as sof sits at offset 10. The
    // cases pass 0xC0 and 0xC2 for the baseline and progressive frames.
    std::string s("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xFF", 10);  // the last FF is a fill byte
    s += char(sof);
    s += std::string("\x00\x0B\x08", 3);
    // The height goes before the width, each big-endian. JpegHeader(0xC0, 1360, 768) puts 03 00
    // and then 05 50. The whole header is 22 bytes; cut to 16 it keeps the height but loses the
    // width.
    s += char(h >> 8);
    s += char(h & 0xFF);
    s += char(w >> 8);
    s += char(w & 0xFF);
    s += std::string("\x01\x01\x11\x00", 4);
    return s;
}

// Lets the cases pass std::string data to the pointer-and-length reader. The callers zero w and h
// first, and read them only when this returns true.
bool Size(const std::string& bytes, int& w, int& h)
{
    return ReadPictureSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), w, h);
}

}  // namespace

// Failing cases check only the return value. Passing ones also pin the sizes: a PNG width of
// 0xFFFFFFFF comes back clamped to 0x7FFFFFFF, and the top-down BMP's negative height comes back
// as 32, like the bottom-up one.
TEST(PictureHeader, SizesFromEveryKindWeRead)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        int w, h;
    } cases[] = {
        {"png", PngHeader(640, 480), true, 640, 480},
        {"png beyond int range", PngHeader(0xFFFFFFFFu, 2), true, 0x7FFFFFFF, 2},
        {"png cut short", PngHeader(640, 480).substr(0, 20), false, 0, 0},
        {"baseline jpeg", JpegHeader(0xC0, 1360, 768), true, 1360, 768},
        {"progressive jpeg", JpegHeader(0xC2, 65535, 65535), true, 65535, 65535},
        {"jpeg cut in its frame header", JpegHeader(0xC0, 10, 10).substr(0, 16), false, 0, 0},
        {"jpeg without a frame before the scan", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), false, 0, 0},
        {"jpeg with a zero segment length", std::string("\xFF\xD8\xFF\xE0\x00\x00\xFF\xC0", 8), false, 0, 0},
        {"gif", std::string("GIF89a\x10\x27\x20\x4E", 10), true, 10000, 20000},
        {"bmp, bottom-up", std::string("BM") + std::string(12, '\0') + std::string("\x28\0\0\0\x40\0\0\0\x20\0\0\0", 12),
         true, 64, 32},
        {"bmp, top-down", std::string("BM") + std::string(12, '\0') + std::string("\x28\0\0\0\x40\0\0\0\xE0\xFF\xFF\xFF", 12),
         true, 64, 32},
        {"something else", "not a picture at all, really", false, 0, 0},
        {"nothing", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        EXPECT_EQ(Size(c.bytes, w, h), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.what;
            EXPECT_EQ(h, c.h) << c.what;
        }
    }
}

// Adds the user folder and the log helpers (WriteUserFile, ReadLog, UserPath) to the picture
// tests.
class PictureFiles : public UserDataFixture {};

// A few bytes claiming a huge picture must not reach the decoder, which would
// allocate the whole surface first.
TEST_F(PictureFiles, HugeHeadersAreRefusedBeforeDecoding)
{
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"wide.png", PngHeader(40000, 1)},
        {"tall.png", PngHeader(1, 40000)},
        {"huge.png", PngHeader(30000, 30000)},
        {"huge.jpg", JpegHeader(0xC0, 30000, 30000)},
        {"huge.gif", std::string("GIF89a\xFF\xFF\xFF\xFF", 10)},
        {"empty.png", PngHeader(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLogger::Destroy();
        const std::string path = WriteUserFile(c.name, c.bytes);
        EXPECT_EQ(LoadPictureSurface(path), nullptr);
        // The same range message is expected for a 0 x 0 PNG as for an oversized one, so the lower
        // bound of 1 is enforced too.
        EXPECT_NE(ReadLog().find("(the renderer takes 1 to " + std::to_string(kMaxPictureSide) + " a side), not loaded"),
                  std::string::npos)
            << ReadLog();
    }
    TLogger::Destroy();
    // The name ends in .png but the bytes are text, so the kind is decided by the content and not
    // by the file name.
    EXPECT_EQ(LoadPictureSurface(WriteUserFile("text.png", "hello")), nullptr);
    EXPECT_NE(ReadLog().find("is not a PNG, JPEG, GIF or BMP file"), std::string::npos);
}

TEST_F(PictureFiles, PicturesWithinTheLimitDecode)
{
    // A real 3 x 2 picture written with SDL_SaveBMP. It is then loaded back through the "user:"
    // prefix, which must resolve to the same folder as UserPath.
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(SDL_SaveBMP(made, UserPath("small.bmp").c_str()), 0);
    SDL_FreeSurface(made);
    SDL_Surface* loaded = LoadPictureSurface("user:small.bmp");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 3);
    EXPECT_EQ(loaded->h, 2);
    SDL_FreeSurface(loaded);
    // The data's shipped pictures all load.
    SDL_Surface* icon = LoadPictureSurface("assets/icon.png");
    EXPECT_NE(icon, nullptr);
    SDL_FreeSurface(icon);
    EXPECT_EQ(LoadPictureSurface("user:missing.png"), nullptr);
}
