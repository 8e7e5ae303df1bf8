/*
 * Runs the INI-described emitter. The constructor reads the settings and the texture rectangles.
 * Update ages the emitter and its particles and calls EmitOne once for each whole particle owed;
 * MoveParticles then moves the live ones and Draw sends one texture draw per live particle.
 * EmitOne picks a start point through SourceOffset, using InsidePolygon for polygon sources. Most
 * random ranges come from one table read through TableValue; its read position and the sequential
 * rectangle counter are shared by all emitters, and ResetSharedRandom rewinds both. Live particles
 * stay packed in the first mParticleCount slots of the fixed array.
 */
#include "engine/graphics/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/IniFile.h"
#include "engine/core/Random.h"
#include "engine/graphics/DrawParams.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Texture.h"

namespace {

constexpr float kPi = 3.14159265f;
// Tries of the rejection sampling of an elliptic source before the centre is taken.
constexpr int kEllipseTries = 64;

// 65,536 numbers of the classic generator as it runs unseeded; made on first
// use from a private generator, so nothing that seeds the engine's shared one
// changes them.
const int32_t* RandomTable()
{
    static std::vector<int32_t> table = [] {
        std::vector<int32_t> t(65536);
        TClassicRand generator(1);
        for (int32_t& v : t)
            v = generator.Next();
        return t;
    }();
    return table.data();
}

// Being 16 bits wide, the read position wraps from 65,535 back to 0, so every read stays inside
// the 65,536-entry table.
uint16_t gRandomIndex = 0;
// One counter for every emitter that picks its rectangles in turn, so emitters sharing it
// interleave their sequences.
int32_t gRectCounter = 0;

int32_t TableValue()
{
    return RandomTable()[gRandomIndex++];
}

float RandomBetween(float a, float b)
{
    // A table value of 0 gives a and 32767 gives b; for example, RandomBetween(1, 3) with a value
    // of 16383 gives about 2.
    return a + (b - a) / 32767.0f * float(TableValue());
}

int32_t Sat32(int64_t v)
{
    // Clamps a 64-bit value into the int32 range instead of letting the narrowing wrap.
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}

// "x,y,w,h" with exactly three commas, each right after a digit.
bool ReadRect(const std::string& text, TParticleEmitter::Rect& out)
{
    int commas = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ',')
            continue;
        // A comma at the very start or after a non-digit rejects the text, so ",1,2,3" and
        // "1,,2,3" both fail before sscanf runs.
        if (i == 0 || text[i - 1] < '0' || text[i - 1] > '9')
            return false;
        ++commas;
    }
    if (commas != 3)
        return false;
    int x = 0, y = 0, w = 0, h = 0;
    // The comma test alone does not prove four numbers, so sscanf must still fill all four fields.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) != 4)
        return false;
    out = TParticleEmitter::Rect{x, y, w, h};
    return true;
}

} // namespace

void TParticleEmitter::ResetSharedRandom()
{
    gRandomIndex = 0;
    gRectCounter = 0;
}

void TParticleEmitter::ResetSettings()
{
    // These match the fallbacks the constructor passes for missing keys, so a file without a
    // "Default" section runs on the same values.
    mEmission = 50;
    mLifetime = -1.0f;
    mParticleLifeMin = 1.0f;
    mParticleLifeMax = 3.0f;
    mDirection = kPi;
    mSpread = kPi;
    mRelative = false;
    mSpeedMin = mSpeedMax = 1.0f;
    mGravityMin = mGravityMax = 0.0f;
    mRadialAccelMin = mRadialAccelMax = 0.0f;
    mTangentialAccelMin = mTangentialAccelMax = 0.0f;
    mSizeStart = mSizeEnd = 1.0f;
    mSizeVar = 0.5f;
    mSpinStart = mSpinEnd = mSpinVar = 0.0f;
    for (int i = 0; i < 4; ++i)
        mColorStart[i] = mColorEnd[i] = 0.0f;
    mColorVar = mAlphaVar = 0.5f;
    mBlendMode = kBlendAlpha;
    mRandomRect = true;
}

TParticleEmitter::TParticleEmitter(const std::string& iniFile, CountedPtr<TTexture> areaTexture)
    : mFileName(iniFile), mAreaTexture(areaTexture)
{
    IniFile_t ini;
    ini.Load(iniFile, true);
    // Defaults go in before the section lookup, so the early return leaves a fully set emitter
    // whose texture stays empty.
    ResetSettings();
    IniSectionIter found = ini.FindSection("Default");
    if (!found.Differs(ini.SectionsEnd()))
        return;
    const IniSection& s = found.Section();
    mEmission = s.GetInt("nEmission", 50);
    mLifetime = s.GetFloat("fLifetime", -1.0f);
    mParticleLifeMin = s.GetFloat("fParticleLifeMin", 1.0f);
    mParticleLifeMax = s.GetFloat("fParticleLifeMax", 3.0f);
    mDirection = s.GetFloat("fDirection", kPi);
    mSpread = s.GetFloat("fSpread", kPi);
    // Only the exact value 1 turns this on; 2 or -1 leave it off.
    mRelative = s.GetInt("bRelative", 0) == 1;
    mSpeedMin = s.GetFloat("fSpeedMin", 1.0f);
    mSpeedMax = s.GetFloat("fSpeedMax", 1.0f);
    mGravityMin = s.GetFloat("fGravityMin", 0.0f);
    mGravityMax = s.GetFloat("fGravityMax", 0.0f);
    mRadialAccelMin = s.GetFloat("fRadialAccelMin", 0.0f);
    mRadialAccelMax = s.GetFloat("fRadialAccelMax", 0.0f);
    mTangentialAccelMin = s.GetFloat("fTangentialAccelMin", 0.0f);
    mTangentialAccelMax = s.GetFloat("fTangentialAccelMax", 0.0f);
    mSizeStart = s.GetFloat("fSizeStart", 1.0f);
    mSizeEnd = s.GetFloat("fSizeEnd", 1.0f);
    mSizeVar = s.GetFloat("fSizeVar", 0.5f);
    mSpinStart = s.GetFloat("fSpinStart", 0.0f);
    mSpinEnd = s.GetFloat("fSpinEnd", 0.0f);
    mSpinVar = s.GetFloat("fSpinVar", 0.0f);
    static const char* const kChannels[4] = {"R", "G", "B", "A"};
    for (int i = 0; i < 4; ++i) {
        mColorStart[i] = s.GetFloat(std::string("colColorStart") + kChannels[i], 0.0f);
        mColorEnd[i] = s.GetFloat(std::string("colColorEnd") + kChannels[i], 0.0f);
    }
    mColorVar = s.GetFloat("fColorVar", 0.5f);
    mAlphaVar = s.GetFloat("fAlphaVar", 0.5f);
    // A draw mode of 0 means alpha blending and any other value means additive.
    mBlendMode = s.GetInt("iDrawMode", 0) == 0 ? kBlendAlpha : kBlendAdd;
    mImageName = s.GetString("ImageFile", "textures/fx/particles");
    if (!mImageName.empty())
        mTexture = TTexture::Get(mImageName);
    mRandomRect = s.GetInt("bUseRandomRect", 1) == 1;

    mRects.clear();
    // Reads TextureRect0, TextureRect1 and so on, stopping at the first key that is missing or
    // empty; a malformed or out-of-bounds entry is skipped without ending the list.
    for (int i = 0;; ++i) {
        const std::string value = s.GetString("TextureRect" + std::to_string(i), "");
        if (value.empty())
            break;
        Rect r;
        // Without a texture there is nothing to check the bounds against, so no rectangle is kept.
        if (!mTexture || !ReadRect(value, r))
            continue;
        // The sums are taken in 64 bits so a huge width cannot wrap past the check; on a
        // 256-pixel-wide texture, x = 200 with w = 64 reaches 264 and is rejected.
        if (r.x >= 0 && r.y >= 0 && int64_t(r.x) + r.w <= mTexture->GetWidth() &&
            int64_t(r.y) + r.h <= mTexture->GetHeight())
            mRects.push_back(r);
    }
    mSourceSizeX = s.GetFloat("SrcAreaSizeX", 0.0f);
    mSourceSizeY = s.GetFloat("SrcAreaSizeY", 0.0f);
    mSourceType = s.GetInt("SrcAreaType", 0);
}

void TParticleEmitter::SetSourcePolygon(const std::vector<TIntPoint>& points)
{
    mSourceType = kSourcePolygon;
    // Finds the bounding box of the points; the size is inclusive, so x values from 3 to 12 give a
    // width of 10.
    int64_t maxX = -10000, maxY = -10000, minX = 10000, minY = 10000;
    for (const TIntPoint& p : points) {
        maxX = std::max<int64_t>(maxX, p.x);
        maxY = std::max<int64_t>(maxY, p.y);
        minX = std::min<int64_t>(minX, p.x);
        minY = std::min<int64_t>(minY, p.y);
    }
    mSourceSizeX = float(maxX - minX + 1);
    mSourceSizeY = float(maxY - minY + 1);
    mPolygon.clear();
    for (const TIntPoint& p : points)
        mPolygon.push_back(TIntPoint{Sat32(p.x - minX), Sat32(p.y - minY)});
}

bool TParticleEmitter::InsidePolygon(int32_t px, int32_t py) const
{
    bool inside = false;
    // Even-odd crossing test over each pair of consecutive points; every crossing to the right of
    // the sample flips the result.
    for (size_t i = 0; i + 1 < mPolygon.size(); ++i) {
        const int64_t xi = mPolygon[i].x, yi = mPolygon[i].y;
        const int64_t xj = mPolygon[i + 1].x, yj = mPolygon[i + 1].y;
        // The first test only passes when the pair lies on opposite sides of py's level, which
        // also keeps yj - yi from being zero in the division.
        if ((yj < py) != (yi < py) && px - xi < (py - yi) * (xj - xi) / (yj - yi))
            inside = !inside;
    }
    return inside;
}

void TParticleEmitter::SourceOffset(float& x, float& y)
{
    // Adds a start offset for the source type to x and y; an unknown type leaves them unchanged.
    switch (mSourceType) {
    case kSourcePoint:
        // A point source still jitters each coordinate by up to 2: table value 0 gives -2 and
        // 32767 gives +2.
        x += float(TableValue()) * 4.0f / 32767.0f - 2.0f;
        y += float(TableValue()) * 4.0f / 32767.0f - 2.0f;
        break;
    case kSourceRect:
        x += RandomBetween(-mSourceSizeX / 2.0f, mSourceSizeX / 2.0f);
        y += RandomBetween(-mSourceSizeY / 2.0f, mSourceSizeY / 2.0f);
        break;
    case kSourceEllipse: {
        // A zero (or negative) half-size flattens the ellipse onto the other
        // axis; with both zero the particles start at the emitter's point. The
        // tries are bounded either way.
        const float hx = mSourceSizeX / 2.0f, hy = mSourceSizeY / 2.0f;
        const bool useX = hx > 0.0f, useY = hy > 0.0f;
        if (!useX && !useY)
            break;
        // Rejection sampling inside the bounding box; if all 64 tries land outside the ellipse,
        // the point stays at the emitter.
        for (int tries = 0; tries < kEllipseTries; ++tries) {
            float ox = RandomBetween(-hx, hx);
            float oy = RandomBetween(-hy, hy);
            if (!useX)
                ox = 0.0f;
            if (!useY)
                oy = 0.0f;
            const float q = (useX ? ox * ox / (hx * hx) : 0.0f) + (useY ? oy * oy / (hy * hy) : 0.0f);
            if (q <= 1.0f) {
                x += ox;
                y += oy;
                break;
            }
        }
        break;
    }
    case kSourceTexture: {
        // A missing or empty area picture has no pixel to pick.
        if (!mAreaTexture)
            break;
        const int w = mAreaTexture->GetWidth(), h = mAreaTexture->GetHeight();
        if (w <= 0 || h <= 0)
            break;
        int px = 0, py = 0;
        // Up to 31 random pixels are tried for a non-zero alpha; if none is opaque, the last pick
        // is used anyway.
        for (int tries = 0; tries < 31; ++tries) {
            px = EngineRand() % w;
            py = EngineRand() % h;
            if (mAreaTexture->AlphaAt(px, py) != 0)
                break;
        }
        // Offsets run from 0 to width - 1, so the area picture's top-left corner sits on the
        // emitter's point.
        x += float(px);
        y += float(py);
        break;
    }
    case kSourcePolygon: {
        float ox = 0.0f, oy = 0.0f;
        // The 20th try skips the inside test, so a point is always taken.
        for (int tries = 0; tries < 20; ++tries) {
            ox = RandomBetween(0.0f, mSourceSizeX);
            oy = RandomBetween(0.0f, mSourceSizeY);
            if (tries < 19 && InsidePolygon(TruncToInt(ox), TruncToInt(oy)))
                break;
        }
        x += ox;
        y += oy;
        break;
    }
    default: break;
    }
}

void TParticleEmitter::EmitOne()
{
    // The caller must leave room: Update only calls this while mParticleCount is below
    // kMaxParticles.
    Particle& p = mParticles[mParticleCount];
    p = Particle();
    p.life = RandomBetween(mParticleLifeMin, mParticleLifeMax);
    // Keeps life at 0.01 or more, and also catches a NaN, so the per-second rates below, which
    // divide by it, stay finite.
    if (!(p.life > 0.01f))
        p.life = 0.01f;
    // Spreads the start points of one update's particles along the line from the previous emitter
    // position to the current one.
    const float f = float(TableValue()) / 32767.0f;
    p.x = mPrevX + (mX - mPrevX) * f;
    p.y = mPrevY + (mY - mPrevY) * f;
    SourceOffset(p.x, p.y);

    // The angle is the direction minus a quarter turn, plus or minus half the spread; the defaults
    // (direction and spread both pi) give angles from 0 to pi.
    const float angle = mDirection - kPi / 2.0f + RandomBetween(0.0f, mSpread) - mSpread / 2.0f;
    const float speed = RandomBetween(mSpeedMin, mSpeedMax);
    p.vx = float(std::cos(double(angle))) * speed;
    p.vy = float(std::sin(double(angle))) * speed;
    p.gravity = RandomBetween(mGravityMin, mGravityMax);
    p.radialAccel = RandomBetween(mRadialAccelMin, mRadialAccelMax);
    p.tangentialAccel = RandomBetween(mTangentialAccelMin, mTangentialAccelMax);
    // The start size is taken between mSizeStart and the point mSizeVar of the way toward
    // mSizeEnd, and the rate makes it reach mSizeEnd at the end of life; start 1, end 3 and var
    // 0.5 give 1 to 2, and a start of 2 over a life of 2 gives 0.5 per second.
    p.size = RandomBetween(mSizeStart, mSizeStart + (mSizeEnd - mSizeStart) * mSizeVar);
    p.sizeDelta = (mSizeEnd - p.size) / p.life;
    p.spin = RandomBetween(mSpinStart, mSpinStart + (mSpinEnd - mSpinStart) * mSpinVar);
    p.spinDelta = (mSpinEnd - p.spin) / p.life;

    float* colour[3] = {&p.r, &p.g, &p.b};
    float* change[3] = {&p.dr, &p.dg, &p.db};
    for (int i = 0; i < 3; ++i) {
        *colour[i] = RandomBetween(mColorStart[i], mColorStart[i] + (mColorEnd[i] - mColorStart[i]) * mColorVar);
        *change[i] = (mColorEnd[i] - *colour[i]) / p.life;
    }
    // The alpha floor is written back into the settings, so it also holds for every later
    // particle.
    if (mColorStart[3] < 0.005f)
        mColorStart[3] = 0.005f;
    if (mColorEnd[3] < 0.005f)
        mColorEnd[3] = 0.005f;
    p.a = RandomBetween(mColorStart[3], mColorStart[3] + (mColorEnd[3] - mColorStart[3]) * mAlphaVar);
    p.da = (mColorEnd[3] - p.a) / p.life;

    p.centerX = p.centerY = -1;
    // Without rectangles each particle shows the whole texture, with the first rectangle centre if
    // one is set.
    if (mRects.empty()) {
        p.rect = Rect{0, 0, mTexture ? mTexture->GetWidth() : 0, mTexture ? mTexture->GetHeight() : 0};
        if (!mRectCenters.empty()) {
            p.centerX = mRectCenters[0].x;
            p.centerY = mRectCenters[0].y;
        }
    } else {
        size_t index;
        if (mRandomRect) {
            index = size_t(TableValue()) % mRects.size();
        } else {
            // The counter moves on before it is read, so after a reset, 3 rectangles are shown in
            // the order 1, 2, 0, 1, …
            gRectCounter = gRectCounter >= int32_t(mRects.size()) - 1 ? 0 : gRectCounter + 1;
            index = size_t(gRectCounter);
        }
        p.rect = mRects[index];
        if (mRectCenters.size() > index) {
            p.centerX = mRectCenters[index].x;
            p.centerY = mRectCenters[index].y;
        }
    }
    ++mParticleCount;
}

void TParticleEmitter::Update(float dt)
{
    // A non-negative age counts up, and the emitter stops once it reaches mLifetime.
    if (mAge >= 0.0f) {
        mAge += dt;
        if (mAge >= mLifetime)
            mStopped = true;
    }
    // A dead particle is overwritten by the last live one and i is not advanced, so the moved
    // particle gets checked too; the order of particles is not kept.
    for (int32_t i = 0; i < mParticleCount;) {
        Particle& p = mParticles[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = mParticles[mParticleCount - 1];
            --mParticleCount;
            continue;
        }
        ++i;
    }
    if (!mStopped) {
        // The fraction carries over between updates: at 50 per second with dt 0.016, the first
        // update owes 0.8 and emits none, and the next owes 1.6, emits one and keeps 0.6.
        const float n = float(mEmission) * dt + mRemainder;
        const int32_t k = TruncToInt(n);
        mRemainder = n - float(k);
        // Particles owed beyond the cap are dropped and not carried over in the remainder.
        for (int32_t i = 0; i < k && mParticleCount < kMaxParticles; ++i)
            EmitOne();
    }
    // Kept so the next update's new particles are spread along the path travelled since this one.
    mPrevX = mX;
    mPrevY = mY;
}

void TParticleEmitter::MoveParticles(float dt)
{
    for (int32_t i = 0; i < mParticleCount; ++i) {
        Particle& p = mParticles[i];
        // Unit vector from the emitter to the particle; radial acceleration acts along it and
        // tangential acceleration along its perpendicular (-ry, rx); at zero distance both stay
        // zero.
        float rx = p.x - mX, ry = p.y - mY;
        const float len = std::sqrt(rx * rx + ry * ry);
        if (len != 0.0f) {
            rx /= len;
            ry /= len;
        }
        p.vx += (rx * p.radialAccel - ry * p.tangentialAccel) * dt;
        p.vy += (ry * p.radialAccel + rx * p.tangentialAccel) * dt;
        p.vy += p.gravity * dt;
        // Velocity is added once per call, not scaled by dt, while the rates below are per second.
        p.x += p.vx;
        p.y += p.vy;
        p.spin += p.spinDelta * dt;
        p.size += p.sizeDelta * dt;
        p.r += p.dr * dt;
        p.g += p.dg * dt;
        p.b += p.db * dt;
        p.a += p.da * dt;
        if (p.a < 0.0f)
            p.a = 0.0f;
    }
}

void TParticleEmitter::Draw(float offsetX, float offsetY)
{
    if (!mTexture)
        return;
    const int texW = mTexture->GetWidth(), texH = mTexture->GetHeight();
    for (int32_t i = 0; i < mParticleCount; ++i) {
        const Particle& p = mParticles[i];
        // A rectangle that runs past the texture's current size is not drawn.
        if (int64_t(p.rect.x) + p.rect.w > texW || int64_t(p.rect.y) + p.rect.h > texH)
            continue;
        TDrawParams rec;
        rec.Init(TPoint{}, 1.0f, 1.0f, 0);
        rec.mTransform.Scale(p.size, p.size);
        // The drawn turn is spin times age, divided by -100.
        const float turn = p.spin * p.age;
        if (turn != 0.0f) {
            rec.mTransform.Rotate(turn / -100.0f);
            // The turn goes into the record too, where the texture draw reads
            // it; without a centre of its own the picture turns about its middle.
            rec.mAngle = turn / -100.0f;
            rec.mCenterX = float(p.rect.w) * 0.5f;
            rec.mCenterY = float(p.rect.h) * 0.5f;
            rec.mFlags |= kDrawCenter;
        }
        // The translation adds both the emitter's own draw offset and the caller's.
        rec.mTransform.SetTranslation(mDrawOffsetX + p.x + offsetX, p.y + mDrawOffsetY + offsetY);
        rec.mSrcX = float(p.rect.x);
        rec.mSrcY = float(p.rect.y);
        rec.mSrcW = float(p.rect.w);
        rec.mSrcH = float(p.rect.h);
        rec.mFlags |= kDrawSourceRect;
        // A rectangle centre set by the owner takes precedence over the middle chosen for turning.
        if (p.centerX != -1 && p.centerY != -1) {
            rec.mCenterX = float(p.centerX);
            rec.mCenterY = float(p.centerY);
            rec.mFlags |= kDrawCenter;
        }
        rec.mColor = TColorF{p.r, p.g, p.b, p.a};
        rec.mAlpha = p.a;
        rec.mBlendMode = mBlendMode;
        mTexture->Draw(rec);
    }
}
