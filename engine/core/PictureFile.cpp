/*
 * Reads a picture's width and height from the first bytes of a PNG, JPEG, GIF or BMP file and
 * checks them against the renderer's texture limit before anything is decoded. ReadCheckedPicture
 * reads the whole file once and serves both the size query and the loader, so both refuse and log
 * alike. The loader then decodes those same bytes from memory, so the file is not read again
 * between the check and the decode.
 */
#include "engine/core/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/RendererInfo.h"

namespace {

uint32_t Big16(const unsigned char* p)
{
    return uint32_t(p[0]) << 8 | p[1];
}

uint32_t Big32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint32_t Little16(const unsigned char* p)
{
    return uint32_t(p[1]) << 8 | p[0];
}

uint32_t Little32(const unsigned char* p)
{
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Clamps a stored size into int range; a huge value stays huge.
int ToSide(uint64_t v)
{
    // A stored 0x80000000 would turn negative as an int; clamped to 0x7FFFFFFF, it exceeds any
    // limit and is refused.
    return int(std::min<uint64_t>(v, 0x7FFFFFFF));
}

// The frame header's size: the first start-of-frame segment before the scan.
bool ReadJpegSize(const unsigned char* b, size_t n, int& width, int& height)
{
    // Starts after the two-byte start marker the caller checked. Each segment is FF, a marker
    // byte, then a two-byte length that counts itself, so adding the length lands on the next FF.
    size_t i = 2;
    while (i + 1 < n) {
        if (b[i] != 0xFF)
            return false;
        const unsigned char marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length
        // Reaching the scan or end marker (DA, D9) before a frame header, or finding a length cut
        // off, means no size.
        if (marker == 0xD9 || marker == 0xDA || i + 2 > n)
            return false;
        const size_t length = Big16(b + i);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the length, the frame holds precision (1 byte), then height and width (2 bytes
            // each). That needs seven bytes from i, with the height at i+3 and the width at i+5.
            if (length < 7 || i + 7 > n)
                return false;
            height = int(Big16(b + i + 3));
            width = int(Big16(b + i + 5));
            return true;
        }
        // A length below 2 would not move i past its own field, and a zero would loop forever.
        if (length < 2)
            return false;
        i += length;
    }
    return false;
}

}  // namespace

bool ReadPictureSize(const unsigned char* b, size_t n, int& width, int& height)
{
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes hold the signature, the chunk length and type, then the width at 16 and the height
    // at 20.
    if (n >= 24 && std::memcmp(b, kPng, 8) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0) {
        width = ToSide(Big32(b + 16));
        height = ToSide(Big32(b + 20));
        return true;
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return ReadJpegSize(b, n, width, height);
    if (n >= 10 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) {
        // The screen size; no frame of it can be larger.
        width = int(Little16(b + 6));
        height = int(Little16(b + 8));
        return true;
    }
    if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
        const uint32_t header = Little32(b + 14);
        if (header == 12 && n >= 22) {
            width = int(Little16(b + 18));
            height = int(Little16(b + 20));
            return true;
        }
        // The height is negative for top-down rows.
        const int32_t w = int32_t(Little32(b + 18));
        const int32_t h = int32_t(Little32(b + 22));
        // Negated in 64 bits, so even INT32_MIN gives a positive value for ToSide; a height of
        // -600 becomes 600.
        width = ToSide(w < 0 ? -int64_t(w) : int64_t(w));
        height = ToSide(h < 0 ? -int64_t(h) : int64_t(h));
        return true;
    }
    return false;
}

int MaxPictureSide()
{
    int side = kMaxPictureSide;
    const TRendererInfo* renderer = TRendererInfo::Get();
    SDL_RendererInfo info{};
    // With no renderer yet, or one that names no limit (0), the constant alone applies.
    if (renderer && renderer->mRenderer && SDL_GetRendererInfo(renderer->mRenderer, &info) == 0) {
        if (info.max_texture_width > 0)
            side = std::min(side, info.max_texture_width);
        if (info.max_texture_height > 0)
            side = std::min(side, info.max_texture_height);
    }
    return side;
}

// The file's bytes and the size its header announces, when both are usable.
static bool ReadCheckedPicture(const std::string& path, std::string& bytes, int& width, int& height)
{
    if (!ReadWholeFile(path, bytes))
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!ReadPictureSize(data, bytes.size(), width, height)) {
        TLogger::Log("picture %s is not a PNG, JPEG, GIF or BMP file, not loaded", path.c_str());
        return false;
    }
    const int limit = MaxPictureSide();
    if (width <= 0 || height <= 0 || width > limit || height > limit) {
        TLogger::Log("picture %s claims %d x %d pixels (the renderer takes 1 to %d a side), not loaded",
                     path.c_str(), width, height, limit);
        return false;
    }
    return true;
}

bool ReadPictureFileSize(const std::string& path, int& width, int& height)
{
    std::string bytes;
    return ReadCheckedPicture(path, bytes, width, height);
}

SDL_Surface* LoadPictureSurface(const std::string& path)
{
    std::string bytes;
    int width = 0;
    int height = 0;
    if (!ReadCheckedPicture(path, bytes, width, height))
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // IMG_Load_RW frees rw (the 1) and finishes decoding before bytes goes out of scope.
    return rw ? IMG_Load_RW(rw, 1) : nullptr;
}
