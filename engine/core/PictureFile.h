#pragma once
// The one way pictures are read from files: the file must be a regular file,
// and its header must announce a size a renderer can take, before anything is
// decoded, so a small damaged file cannot make the decoder allocate gigabytes.
#include <cstddef>
#include <string>

struct SDL_Surface;

// The side no picture may exceed when the renderer names no smaller limit.
constexpr int kMaxPictureSide = 16384;

// Width and height from a PNG, JPEG, GIF or BMP header; false when the bytes
// are none of these or the header is cut short.
bool ReadPictureSize(const unsigned char* bytes, size_t n, int& width, int& height);
// The current renderer's texture limit when it names one, else kMaxPictureSide.
int MaxPictureSide();
// The size of the picture at a logical path from its header alone, under the
// same checks (and log lines) as LoadPictureSurface; nothing is decoded.
bool ReadPictureFileSize(const std::string& path, int& width, int& height);
// Decodes the picture at a logical path (see File.h). Null for a missing
// or non-regular file and for a picture that cannot be decoded; a header of
// an unknown kind or announcing a size beyond MaxPictureSide() is refused and
// logged. The caller frees the surface.
SDL_Surface* LoadPictureSurface(const std::string& path);
