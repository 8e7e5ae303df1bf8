/*
 * Reads an animation from the "Main" section of an INI file into per-frame lists (frame numbers,
 * delays, scales, angles in radians, colours) and steps through them one update at a time. Load
 * opens the file and passes the sections to LoadFromIni, which rebuilds the lists and calls
 * OnChanged. Reset puts the playhead on the start frame and clears the paused and finished flags.
 * AdvanceFrame then counts updates against each frame's delay and, at the end, holds the last
 * frame, wraps or finishes. The constructor leaves the object finished, so AdvanceFrame does
 * nothing before the first Reset.
 */
#include "engine/graphics/AnimObject2.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/core/IniFile.h"
#include "engine/core/StringUtils.h"

namespace {

constexpr float kPi = 3.1415927f;

std::vector<std::string> Pieces(const IniSection& section, const std::string& key)
{
    std::vector<std::string> pieces;
    SplitString(section.GetString(key, ""), ',', pieces);
    return pieces;
}

// Reads the leading integer as sscanf does: "12ms" gives 12, and "abc" leaves 0.
int32_t ScanInt(const std::string& text)
{
    int value = 0;
    std::sscanf(text.c_str(), "%d", &value);
    return value;
}

float ScanFloat(const std::string& text)
{
    float value = 0.0f;
    std::sscanf(text.c_str(), "%f", &value);
    return value;
}

// max(pieces, count) entries of def, the pieces filling the first ones; without
// pieces every entry is the single-value key.
std::vector<float> FloatList(const IniSection& section, const std::string& listKey, const std::string& oneKey,
                             float def, size_t count)
{
    const std::vector<std::string> pieces = Pieces(section, listKey);
    if (pieces.empty())
        return std::vector<float>(count, section.GetFloat(oneKey, def));
    // With three pieces and count 5 the result is p0,p1,p2,def,def. With seven pieces and count 5,
    // all seven are kept, so this list can be longer than the frames.
    std::vector<float> out(std::max(pieces.size(), count), def);
    for (size_t i = 0; i < pieces.size(); ++i)
        out[i] = ScanFloat(pieces[i]);
    return out;
}

} // namespace

AnimObject2::AnimObject2()
{
    // Nothing runs until Reset.
    mFinished = true;
}

void AnimObject2::Load(const std::string& fileName)
{
    IniFile_t ini;
    ini.Load(fileName, true);
    // A file that yields no sections leaves the animation as it was.
    if (ini.SectionCount() == 0)
        return;
    IniSection& main = ini.GetSection("Main");
    const std::string spriteName = main.GetString("Sprite", "");
    // The sprite section is found by the name in Main's Sprite key; this class's LoadFromIni
    // leaves it unread.
    IniSection& sprite = ini.GetSection(spriteName);
    LoadFromIni(main, sprite, fileName);
}

void AnimObject2::LoadFromIni(IniSection& m, IniSection&, const std::string&)
{
    mFrames.clear();
    mDelays.clear();
    mScales.clear();
    mAngles.clear();

    mPosX = m.GetFloat("X", 0.0f);
    mPosY = m.GetFloat("Y", 0.0f);
    // Only the value 1 turns these on. NeverEnding defaults to on, StayOnLast to off.
    mNeverEnding = m.GetInt("NeverEnding", 1) == 1;
    mStayOnLast = m.GetInt("StayOnLast", 0) == 1;

    for (const std::string& piece : Pieces(m, "Frames"))
        mFrames.push_back(ScanInt(piece));
    // Every other per-frame list is sized from this count.
    mFrameCount = static_cast<int32_t>(mFrames.size());
    const size_t count = mFrames.size();

    const std::vector<std::string> delayPieces = Pieces(m, "FrameDelays");
    // FrameDelays is cut to the frame count, and missing entries stay 0. For example, Frames
    // "3,4,5" with FrameDelays "2" gives delays 2,0,0. Without the list, every frame takes
    // FrameDelay.
    if (delayPieces.empty()) {
        mDelays.assign(count, m.GetInt("FrameDelay", 0));
    } else {
        mDelays.assign(count, 0);
        for (size_t i = 0; i < count && i < delayPieces.size(); ++i)
            mDelays[i] = ScanInt(delayPieces[i]);
    }

    mScales = FloatList(m, "Scales", "Scale", 1.0f, count);

    // The key's presence, not its value, picks the random angle.
    if (m.HasKey("RandomAngle"))
        mRandomAngle = EngineRandFraction() * 6.28f;

    // Spreads the angles evenly from Angle, one turn over the frames. With four frames, Angle 350
    // and a positive value, this gives 350, 80, 170, 260. A negative value steps backwards and is
    // never wrapped. A value of 0 gives every frame Angle.
    if (m.HasKey("UseDeltaAngle")) {
        mDeltaAngle = m.GetInt("UseDeltaAngle", 1);
        const float sign = mDeltaAngle > 0 ? 1.0f : (mDeltaAngle < 0 ? -1.0f : 0.0f);
        mAngles.assign(count, 0.0f);
        for (size_t i = 0; i < count; ++i) {
            if (i == 0) {
                mAngles[0] = m.GetFloat("Angle", 0.0f);
                continue;
            }
            float a = mAngles[i - 1] + sign * 360.0f / float(count);
            if (a > 360.0f)
                a -= 360.0f;
            mAngles[i] = a;
        }
    } else {
        mAngles = FloatList(m, "Angles", "Angle", 0.0f, count);
    }
    // The file gives degrees; everything after this holds radians.
    for (float& a : mAngles)
        a = a * kPi / 180.0f;

    mAdditive = m.GetInt("DrawAdditive", 0) == 1;

    // StartColor wins over Colors, which wins over Color. Here the list is start, end, start,
    // three entries whatever the frame count.
    if (m.HasKey("StartColor")) {
        mStartColor = m.GetHex("StartColor", 0);
        mEndColor = m.GetHex("EndColor", 0);
        mColors = {mStartColor, mEndColor, mStartColor};
        mColorDelay = m.GetInt("ColorDelay", 0);
    } else if (!Pieces(m, "Colors").empty()) {
        mColors.assign(count, 0u);
    } else if (const uint32_t color = m.GetHex("Color", 0); color != 0) {
        mColors.assign(count, color);
    }

    // StartFrame is not checked against the list; DelayAt guards lookups with it.
    mStartFrame = m.GetInt("StartFrame", 0);
    OnChanged();
}

void AnimObject2::SetPositionF(float x, float y)
{
    mPosX = x;
    mPosY = y;
    OnChanged();
}

void AnimObject2::Reset()
{
    mCurrent = mStartFrame;
    mDelayCounter = 0;
    mUpdateCounter = 0;
    mHoldingLast = false;
    mPaused = false;
    mFinished = false;
}

// OnChanged runs once the position is copied, before the frame lists are. Fields not copied here,
// such as mLife, mUpdateCounter, mRandomAngle and the sprite, keep this object's values.
void AnimObject2::CopyFrom(const AnimObject2& other)
{
    if (&other == this)
        return;
    mFinished = other.mFinished;
    mPaused = other.mPaused;
    mPosX = other.mPosX;
    mPosY = other.mPosY;
    OnChanged();
    mDelayCounter = other.mDelayCounter;
    mCurrent = other.mCurrent;
    mColors = other.mColors;
    mFrames = other.mFrames;
    mDelays = other.mDelays;
    mScales = other.mScales;
    mAngles = other.mAngles;
    mAdditive = other.mAdditive;
    mFrameCount = other.mFrameCount;
    mStartColor = other.mStartColor;
    mEndColor = other.mEndColor;
    mColorDelay = other.mColorDelay;
    mStartFrame = other.mStartFrame;
    mStayOnLast = other.mStayOnLast;
    mNeverEnding = other.mNeverEnding;
}

int32_t AnimObject2::DelayAt(int32_t position) const
{
    // A start frame from a file may lie outside the list.
    if (position < 0 || static_cast<size_t>(position) >= mDelays.size())
        return 0;
    return mDelays[static_cast<size_t>(position)];
}

void AnimObject2::AdvanceFrame()
{
    if (mPaused || mFinished || mFrames.empty())
        return;
    ++mDelayCounter;
    ++mUpdateCounter;
    if (mLife != 0.0f && float(mUpdateCounter) >= mLife) {
        mFinished = true;
        return;
    }
    // A frame with delay d is shown for d updates. Delays 0 and 1 both show it for a single
    // update.
    if (mDelayCounter < DelayAt(mCurrent))
        return;
    ++mCurrent;
    mDelayCounter = 0;
    if (mCurrent < mFrameCount)
        return;
    // StayOnLast takes precedence over NeverEnding. A held last frame keeps being re-entered on
    // later updates but never finishes.
    if (mStayOnLast) {
        mCurrent = mFrameCount - 1;
        mHoldingLast = true;
    } else if (mNeverEnding) {
        mCurrent = 0;
    } else {
        mCurrent = mFrameCount - 1;
        mFinished = true;
    }
}
