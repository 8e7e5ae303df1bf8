#pragma once
// What the puzzle pieces share: their own saved fields, read after TObject's
// record (a field whose bytes are not all there leaves its value as it was,
// so a cut record never invents a state), image names joined to the room's
// folder and sounds that must not overlap themselves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Buffer.h"
#include "engine/graphics/Tween.h"

class TGameSpace;
class TObject;
class TSprite;
class TiXmlElement;

// Degrees in room files, radians inside.
constexpr float kPieceDegToRad = 0.017453292f;
constexpr float kPieceRadToDeg = 57.295776f;

// The attribute's image name behind the loader's folder prefix; no name
// stays no image.
std::string PieceImagePath(const TiXmlElement* element, const char* name, const std::string& prefix);
// The attribute's numbers separated by ',' (each read like atoi).
std::vector<int> PieceIntList(const TiXmlElement* element, const char* name);
// Plays the sound by name unless it is playing already.
void PlaySoundUnlessPlaying(const std::string& name);
// Draws the sprite (visible, with a texture of non-zero size) inside the
// design-area rectangle x, y, w, h shifted by the display offset like every
// sprite; all four 0 draws it unclipped.
void DrawSpriteClipped(TSprite& sprite, const int clip[4]);

namespace piece_state {

// TTween::SaveState: five fixed values and four flags.
constexpr size_t kTweenBytes = 5 * 4 + 4;
// TMover::SaveState: its tween, two fixed values, two flags, five fixed values.
constexpr size_t kMoverBytes = kTweenBytes + 2 * 4 + 2 + 5 * 4;

inline bool ReadInt32(TBaseBuffer& in, int32_t& out)
{
    if (in.Remaining() < 4)
        return false;
    out = state_io::GetInt32(in);
    return true;
}

inline bool ReadFixed(TBaseBuffer& in, float& out)
{
    if (in.Remaining() < 4)
        return false;
    out = state_io::GetFixed(in);
    return true;
}

inline bool ReadFlag(TBaseBuffer& in, bool& out)
{
    if (in.Remaining() < 1)
        return false;
    out = state_io::GetFlag(in);
    return true;
}

// A tween or mover record, read only when all of its bytes are there.
template <typename Record>
bool ReadRecord(TBaseBuffer& in, Record& record, size_t bytes)
{
    if (in.Remaining() < bytes)
        return false;
    record.LoadState(in);
    return true;
}

} // namespace piece_state
