/*
 * Drives a particle emitter from a scene object. LoadFromXml reads the emitter file name and an
 * optional point list, derives the object's box from the points and picks the emission shape.
 * Activate only drops any old emitter and sets mActive; the next Update then builds a fresh
 * emitter once the file is found readable, copying the shape and position into it. Update advances
 * the emitter until it reports stopped, and at that point the object becomes inactive. Only the
 * active flag is added to the saved state.
 */
#include "engine/scene/ParticleObject.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/core/Buffer.h"
#include "engine/core/IniFile.h"
#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

namespace {

// A decimal integer from the start of text: leading blanks and a sign
// allowed, 0 when no digit follows, saturated instead of overflowing.
int LeadingInt(const std::string& text)
{
    const char* p = text.c_str();
    char* end = nullptr;
    // The end pointer separates text with no digits from a real 0. The range checks matter where
    // long is wider than int.
    const long value = std::strtol(p, &end, 10);
    if (end == p)
        return 0;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

// Cuts text at every c, keeping empty pieces.
std::vector<std::string> Cut(const std::string& text, char c)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        // Empty pieces are kept so that part counts stay exact: "1..2" cuts into three parts and
        // is later skipped, and "" yields one empty piece.
        const size_t end = text.find(c, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return out;
        start = end + 1;
    }
}

} // namespace

void ParseParticlePoints(const std::string& text, std::vector<TIntPoint>& out)
{
    if (text.empty())
        return;
    for (const std::string& entry : Cut(text, ';')) {
        const std::vector<std::string> parts = Cut(entry, '.');
        if (parts.size() != 2)
            continue;
        // Example: "3.4;5;7.8" gives points (3,4) and (7,8), because "5" has only one part.
        out.push_back(TIntPoint{LeadingInt(parts[0]), LeadingInt(parts[1])});
    }
}

void PointsBoundingBox(const std::vector<TIntPoint>& points, float& x, float& y, float& w, float& h)
{
    // Example: points (0,0) and (9,4) give x 0, y 0, w 10, h 5.
    int minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
    for (const TIntPoint& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    x = float(minX);
    y = float(minY);
    // Widening to 64 bits keeps the subtraction from overflowing when the points span more than
    // the int range.
    w = float(int64_t(maxX) - minX + 1);
    h = float(int64_t(maxY) - minY + 1);
}

TParticleObject::TParticleObject() = default;

TParticleObject::~TParticleObject() = default;

void TParticleObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    // The base attributes are read first, so a point list can then overwrite the position and size
    // that they set.
    TObject::LoadFromXml(element, prefix);
    mEmitterFile = XmlGetString(element, "particle", "");
    mShapeType = XmlGetInt(element, "particletype", kShapeFile);
    mPoints.clear();
    ParseParticlePoints(XmlGetString(element, "points", ""), mPoints);

    // A single point neither sets the box nor gets closed, yet it still selects the polygon shape
    // below.
    if (mPoints.size() >= 2) {
        PointsBoundingBox(mPoints, mX, mY, mWidth, mHeight);
        if (!(mPoints.back() == mPoints.front()))
            mPoints.push_back(mPoints.front()); // close the polygon
    }
    // Any point list overrides "particletype"; without points, a positive size selects the
    // rectangle, and otherwise the value read from the file is kept.
    if (!mPoints.empty())
        mShapeType = kShapePolygon;
    else if (mWidth > 0.0f && mHeight > 0.0f)
        mShapeType = kShapeRect;
}

void TParticleObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // One byte follows the base state, and LoadState reads it back in the same order.
    stream.WriteByte(mActive ? 1 : 0);
}

void TParticleObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mActive = stream.ReadByte() != 0;
}

void TParticleObject::Activate(int, int, int)
{
    // Dropping the running emitter makes Update construct a new one, which restarts the effect
    // from its beginning.
    mEmitter.reset();
    mActive = true;
}

void TParticleObject::OnClickAction(int, int, int) {}

void TParticleObject::Reset()
{
    // The emitter is left alone, and DropIfFinished clears it once it stops.
    mActive = false;
}

bool TParticleObject::EmitterFileReadable()
{
    // The result is cached per file name, so the check and its log message repeat only when
    // mEmitterFile changes.
    if (!mFileChecked || mCheckedFile != mEmitterFile) {
        mFileChecked = true;
        mCheckedFile = mEmitterFile;
        IniFile_t ini;
        // Names come from room files: only files inside the data folder.
        if (!mEmitterFile.empty() && TTexture::IsDataName(mEmitterFile))
            ini.Load(mEmitterFile, true);
        mCheckedReadable = ini.FindSection("Default").Differs(ini.SectionsEnd());
        if (!mCheckedReadable)
            TLogger::Log("particle object %s: particle file '%s' cannot be read; the object stays still",
                         mName.c_str(), mEmitterFile.c_str());
    }
    return mCheckedReadable;
}

void TParticleObject::StartEmitter()
{
    mEmitter = std::make_unique<TParticleEmitter>(mEmitterFile, mSprite ? mSprite->GetTexture()
                                                                         : CountedPtr<TTexture>());
    TParticleEmitter& e = *mEmitter;
    // For kShapeFile, or any other value, the emitter keeps the source area it read from its file.
    if (mShapeType == kShapeRect) {
        e.mSourceType = TParticleEmitter::kSourceRect;
        e.mSourceSizeX = mWidth;
        e.mSourceSizeY = mHeight;
    } else if (mShapeType == kShapePolygon) {
        e.SetSourcePolygon(mPoints);
    }
    e.mX = e.mPrevX = mX;
    e.mY = e.mPrevY = mY;
    e.mStopped = false;
    e.mAge = e.mLifetime == -1.0f ? -1.0f : 0.0f;
}

void TParticleObject::DropIfFinished()
{
    if (mEmitter && mEmitter->mStopped) {
        mEmitter.reset();
        mActive = false;
    }
}

bool TParticleObject::Update(float dt)
{
    // Inactive objects, or objects whose file is unreadable, never get an emitter, but Update
    // still returns false.
    if (mActive && !mEmitter && EmitterFileReadable())
        StartEmitter();
    // The emitter is advanced twice a frame, so it spawns and ages at twice
    // the rate of dt while its particles move once: the shipped particle
    // files are tuned to this pace.
    if (mEmitter && dt != 0.0f) {
        mEmitter->Update(dt);
        mEmitter->MoveParticles(dt);
        DropIfFinished();
    }
    // This second step also runs when dt is 0, so a paused frame still advances the emitter once;
    // it is skipped when the first block already dropped a finished emitter.
    if (mEmitter) {
        mEmitter->Update(dt);
        DropIfFinished();
    }
    return false;
}

void TParticleObject::Draw()
{
    // Draws with a zero offset, because the emitter was given the object's position when it was
    // started.
    if (mVisible && mEmitter)
        mEmitter->Draw(0.0f, 0.0f);
}
