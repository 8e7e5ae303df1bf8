/*
 * Runs one emitter of a keyframe particle effect. Load fills the settings and the graphs that Emit
 * and MoveParticles sample: graphs over the emitter's progress decide how many particles exist and
 * where they start, and graphs over each particle's normalised age drive its size, angle, colour,
 * alpha and motion. ParticleSystem calls Emit and then MoveParticles once per update, and Draw
 * renders each particle, optionally with a white additive core. A listener, if set, hears the
 * progress from each Emit call.
 */
#include "engine/graphics/ParticlesFX.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/graphics/DrawParams.h"
#include "engine/graphics/ParticleSystemListener.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/graphics/Texture.h"

// lo + f (hi - lo) with the engine's fraction (0 ... 0.32767).
static float Rnd(float lo, float hi)
{
    return lo + EngineRandFraction() * (hi - lo);
}

// lo + rand() mod (hi - lo + 1), in 64 bits so wide shapes cannot overflow.
static int64_t RandI(int64_t lo, int64_t hi)
{
    // With lo equal to hi the span is 1 and lo is returned; for example, a half-width of 0 always
    // gives 0.
    const int64_t span = hi - lo + 1;
    if (span == 0)
        return lo;
    return lo + EngineRand() % span;
}

const ParticlesFX::TNoiseTable& ParticlesFX::NoiseTable()
{
    // Built once on first use from its own fixed-seed generator: 512 values plus a permutation
    // shuffled by swapping each slot with a random earlier or equal one.
    static const TNoiseTable table = [] {
        TNoiseTable t{};
        TClassicRand own(548485);
        for (int i = 0; i < 512; ++i) {
            t.permutation[i] = i;
            t.value[i] = own.Next();
        }
        for (int i = 511; i > 0; --i)
            std::swap(t.permutation[i], t.permutation[own.Next() % (i + 1)]);
        return t;
    }();
    return table;
}

ParticlesFX::ParticlesFX()
{
    // Building the table here makes the first emitter pay for it rather than a later draw call.
    NoiseTable();
}

static int32_t Flag(const IniSection& s, const char* key, int32_t def)
{
    return s.GetInt(key, def);
}

void ParticlesFX::Load(const IniSection& s)
{
    ParticlesFXSettings& c = mSettings;
    struct GraphKey {
        const char* key;
        ParticleGraph* graph;
    };
    const GraphKey graphs[] = {
        {"LIFE", &c.life},
        {"LIFE_VAR", &c.lifeVar},
        {"NUMBER", &c.number},
        {"NUMBER_VAR", &c.numberVar},
        {"EMISSION_RANGE", &c.emissionRange},
        {"SIZE", &c.size},
        {"SIZE_VAR", &c.sizeVar},
        {"VELOCITY", &c.velocity},
        {"WEIGHT", &c.weight},
        {"WEIGHT_VAR", &c.weightVar},
        {"SPIN", &c.spin},
        {"SPIN_VAR", &c.spinVar},
        {"MOTION_RAND", &c.motionRand},
        {"TANGENT_ACCEL", &c.tangentAccel},
        {"START_SPREAD", &c.startSpread},
        {"START_DIRECTION", &c.startDirection},
        {"WIDTH", &c.width},
        {"HEIGHT", &c.height},
        {"ALPHA", &c.alpha},
        {"TRAJECTORY_SPEED", &c.trajectorySpeed},
        {"VELOCITY_VAR", &c.velocityVar},
        {"MOTION_RAND_VAR", &c.motionRandVar},
    };
    // A missing key reads as an empty string, giving a graph without keys that samples as 0.
    for (const GraphKey& g : graphs)
        g.graph->Parse(s.GetString(g.key, ""));
    c.color.Parse(s.GetString("COLOR", ""));
    c.image = s.GetString("Image", "");
    c.shapeName = s.GetString("ShapeName", "");
    int r[4] = {0, 0, 0, 0};
    // A "TextRect" that is not four integers becomes all zeros, which ParticleSystem then widens
    // to the whole texture.
    if (std::sscanf(s.GetString("TextRect", "").c_str(), "%d,%d,%d,%d", &r[0], &r[1], &r[2], &r[3]) != 4)
        r[0] = r[1] = r[2] = r[3] = 0;
    std::copy(r, r + 4, c.texRect);
    c.shape = s.GetInt("Shape", 0);
    c.intense = Flag(s, "Intense", 1);
    c.angle = s.GetFloat("Angle", 0.0f);
    c.angleType = s.GetInt("AngleType", 0);
    c.useDeltaAngle = Flag(s, "UseDeltaAngle", 0);
    c.drawReverse = Flag(s, "DrawReverse", 0);
    c.pivotX = s.GetInt("PivotX", 0);
    c.pivotY = s.GetInt("PivotY", 0);
    c.drawAdditive = Flag(s, "DrawAdditive", 0);
    c.fixSize = Flag(s, "FixSize", 1);
    c.neverEnding = Flag(s, "NeverEnding", 0);
    c.lineIndex = s.GetInt("LineIndex", -1);
    c.trMoveItems = Flag(s, "TrMoveItems", 0);
    c.startAll = s.GetInt("StartAll", 0);
    c.startFrame = s.GetInt("StartFrame", 0);
    c.frameDelay = s.GetInt("FrameDelay", 0);
    c.framesCount = s.GetInt("FramesCount", 0);
    c.randomFrame = s.GetInt("RandomFrame", 0);
    c.flipX = s.GetInt("FlipX", 0);
    c.flipY = s.GetInt("FlipY", 0);
}

void ParticlesFX::RestartAt(float x, float y)
{
    mPointX = x;
    mPointY = y;
    mEdgeCounter = 0;
    mElapsed = 0.0f;
    mDone = false;
    mParticles.clear();
}

void ParticlesFX::MoveTo(float x, float y, bool moveParticles)
{
    if (moveParticles) {
        // Following the path can shift the live particles by the same step as the emitter, so they
        // keep their place around it.
        const float dx = x - mPointX, dy = y - mPointY;
        for (FxParticle& p : mParticles) {
            p.x += dx;
            p.y += dy;
        }
    }
    mPointX = x;
    mPointY = y;
}

float ParticlesFX::Progress() const
{
    // A "Time" of 0 (or one that is not a number) would divide by zero.
    return mTime > 0.0f ? mElapsed / mTime : 0.0f;
}

FxParticle ParticlesFX::NewParticle(float u)
{
    const ParticlesFXSettings& c = mSettings;
    FxParticle p;
    // Half-sizes come from the WIDTH and HEIGHT graphs at the emitter's progress, truncated before
    // halving, so a width of 7 gives 3.
    const int64_t w2 = TruncToInt(c.width.ValueAt(u)) / 2;
    const int64_t h2 = TruncToInt(c.height.ValueAt(u)) / 2;
    int64_t ox = 0, oy = 0;
    switch (c.shape) {
    case 0:
        ox = RandI(-w2, w2);
        oy = RandI(-h2, h2);
        p.x = mPointX + float(ox);
        p.y = mPointY + float(oy);
        break;
    case 1: // a shape picture: no picture is ever attached to a shape, so (0, 0)
        break;
    case 2:
        // Edges are used in turn: the one at -h2, then +w2, then +h2, then -w2.
        switch (mEdgeCounter) {
        case 0: ox = RandI(-w2, w2), oy = -h2; break;
        case 1: ox = w2, oy = RandI(-h2, h2); break;
        case 2: ox = RandI(-w2, w2), oy = h2; break;
        default: ox = -w2, oy = RandI(-h2, h2); break;
        }
        mEdgeCounter = (mEdgeCounter + 1) % 4;
        p.x = mPointX + float(ox);
        p.y = mPointY + float(oy);
        break;
    case 3:
        if (w2 != 0 && h2 != 0) {
            ox = RandI(-w2, w2);
            // Picks x at random and puts y on the ellipse's outline, alternating above and below;
            // with half-sizes 10 and 5 and x = 6, q = (1 - 36/100) × 25 = 16 and y = ±4.
            const double q = (1.0 - double(ox) * double(ox) / (double(w2) * double(w2))) * double(h2) * double(h2);
            oy = int64_t(std::trunc(std::sqrt(std::max(0.0, std::trunc(q)))));
            if (mEdgeCounter == 1)
                oy = -oy;
            mEdgeCounter = (mEdgeCounter + 1) % 2;
        }
        p.x = mPointX + float(ox);
        p.y = mPointY + float(oy);
        break;
    default: break;
    }

    float theta;
    if (c.useDeltaAngle == 1) {
        // The spacing is worked out once from START_DIRECTION divided by NUMBER and kept while it
        // is non-zero; each particle's angle is its index times that spacing.
        if (mDeltaAngle == 0.0f) {
            // A "NUMBER" of 0 leaves the spacing unknown rather than infinite.
            const float n = c.number.ValueAt(u);
            const float delta = n != 0.0f ? c.startDirection.ValueAt(u) / n : 0.0f;
            mDeltaAngle = std::isfinite(delta) ? delta : 0.0f;
        }
        theta = float(mParticles.size()) * mDeltaAngle;
    } else {
        const float spread = c.startSpread.ValueAt(u);
        const float direction = c.startDirection.ValueAt(u);
        // Random within the spread, centred on the direction less a quarter turn; a direction of
        // pi/2 with no spread gives theta 0 and a direction of (1, 0).
        theta = Rnd(0.0f, spread) + direction - 1.5707964f - spread * 0.5f;
    }
    const double dx = std::cos(double(theta)), dy = std::sin(double(theta));
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0.0) {
        p.dirX = float(dx / len);
        p.dirY = float(dy / len);
    }
    p.angle = c.angleType != 0 ? Rnd(0.0f, 6.28f) : c.angle;
    return p;
}

void ParticlesFX::Emit(float dt)
{
    if (mDone)
        return;
    const ParticlesFXSettings& c = mSettings;
    // Progress past the timeline either wraps to 0 for a never-ending emitter, or, once the last
    // particle has died, ends the emitter and reports 1.0.
    bool over = mElapsed > mTime;
    if (c.neverEnding == 1) {
        if (over) {
            mElapsed = 0.0f;
            over = false;
        }
    } else if (over && mParticles.empty()) {
        mElapsed = 0.0f;
        mDone = true;
        if (mListener)
            mListener->OnEmitterProgress(mEmitterId, 1.0f);
        return;
    }
    const float u = Progress();
    if (mListener)
        mListener->OnEmitterProgress(mEmitterId, u);

    if (!over) {
        // The target is EMISSION_RANGE times NUMBER, plus or minus half of NUMBER_VAR, clamped to
        // 0 to NUMBER; for example, NUMBER 20 and range 0.5 with no variation ask for 10.
        const int64_t n = TruncToInt(c.number.ValueAt(u));
        const float h = c.numberVar.ValueAt(u) * 0.5f;
        int64_t wanted = int64_t(TruncToInt(double(c.emissionRange.ValueAt(u)) * double(n))) +
                         TruncToInt(Rnd(-h, h));
        if (wanted <= 0)
            wanted = 0;
        if (wanted >= n)
            wanted = n;
        const int64_t live = int64_t(mParticles.size());
        // When NUMBER falls below the live count, the oldest particles at the front are removed
        // down to NUMBER; a negative NUMBER removes them all.
        if (n < live && c.neverEnding != 1) {
            mParticles.erase(mParticles.begin(), mParticles.begin() + (live - std::max<int64_t>(n, 0)));
        } else if (wanted > live) {
            // However many the graph asks for, an emitter keeps a bounded number.
            wanted = std::min<int64_t>(wanted, int64_t(kMaxParticles));
            const float l = c.lifeVar.ValueAt(u) * 0.5f;
            const float life = c.life.ValueAt(u);
            // Only the missing ones are added: with 4 live and 10 wanted, 6 are made, each with
            // the LIFE graph's life plus or minus half of LIFE_VAR.
            for (int64_t k = live; k < wanted; ++k) {
                FxParticle p = NewParticle(u);
                p.life = life + Rnd(-l, l);
                mParticles.push_back(p);
            }
        }
    }

    size_t kept = 0;
    for (size_t i = 0; i < mParticles.size(); ++i) {
        FxParticle p = mParticles[i];
        // Particles whose age has reached their life are dropped, as is any whose life is zero,
        // negative or NaN, on its first pass.
        if (!(p.age < p.life))
            continue;
        const float a = p.age / p.life;
        const float s = c.sizeVar.ValueAt(a);
        // The size variation grows with age, so a new particle starts on the SIZE graph itself.
        p.size = c.size.ValueAt(a) + Rnd(-s, s) * a;
        if (p.size < 0.0f)
            p.size = 0.0f;
        p.angle += c.spin.ValueAt(a);
        p.angle += float(std::sin(double(c.spinVar.ValueAt(a))));
        // The alpha byte comes from the ALPHA graph and replaces the alpha of the COLOR graph.
        const uint32_t alpha = uint32_t(TruncToInt(c.alpha.ValueAt(a))) & 0xFFu;
        p.color = (c.color.ColorAt(a) & 0x00FFFFFFu) | (alpha << 24);
        // Age moves on after the sampling, and the in-place compaction keeps the survivors in
        // their order.
        p.age += dt;
        mParticles[kept++] = p;
    }
    mParticles.resize(kept);
    mElapsed += dt;
}

void ParticlesFX::MoveParticles(float)
{
    const ParticlesFXSettings& c = mSettings;
    for (FxParticle& p : mParticles) {
        // Emit has already removed particles without a positive life, so this division has a
        // non-zero divisor; a can pass 1 here, which ValueAt limits to 1.
        const float a = p.age / p.life;
        const float h = c.weightVar.ValueAt(a) * 0.5f;
        const float w = c.weight.ValueAt(a) + Rnd(-h, h);
        const float v = c.velocity.ValueAt(a);
        const float m = c.motionRand.ValueAt(a);
        const float t = c.tangentAccel.ValueAt(a);
        float nx = 0.0f, ny = 0.0f;
        if (t != 0.0f) {
            nx = p.x - mPointX;
            ny = p.y - mPointY;
            const double len = std::sqrt(double(nx) * nx + double(ny) * ny);
            if (len > 0.0) {
                nx = float(nx / len);
                ny = float(ny / len);
            }
        }
        // Each call moves a particle by a fixed step, not scaled by time: velocity along its
        // direction, weight downward on y, and tangential acceleration along the perpendicular of
        // its offset from the emitter.
        p.x += p.dirX * v - ny * t;
        p.y += p.dirY * v + w + nx * t;
        if (m != 0.0f) {
            // Without a noise source both noise values are 1: a unit step along the diagonal.
            const double qx = m, qy = m;
            const double len = std::sqrt(qx * qx + qy * qy);
            p.x += float(qx / len);
            p.y += float(qy / len);
        }
    }
}

void ParticlesFX::DrawParticle(const FxParticle& p, float scale, bool core)
{
    const ParticlesFXSettings& c = mSettings;
    TDrawParams rec;
    rec.Init(TPoint{}, 1.0f, 1.0f, 0);
    rec.mTransform.Scale(scale, scale);
    rec.mTransform.Rotate(p.angle);
    // The particle's own angle and alpha go into the record, which is where the
    // texture draw reads rotation and opacity from.
    rec.mAngle = p.angle;
    float tx = p.x, ty = p.y;
    if (c.pivotX != 0 || c.pivotY != 0) {
        // The pivot (source pixels) is the point that sits on the particle's
        // position and that the picture turns about; "FixSize" scales its
        // offset with the picture.
        const float px = float(c.pivotX), py = float(c.pivotY);
        // With pivot (8, 4) and scale 2, FixSize 1 shifts the position by (16, 8) and sets the
        // centre at (8, 4); FixSize 0 shifts by (8, 4) and sets the centre at (4, 2).
        const float ex = c.fixSize == 1 ? px * scale : px;
        const float ey = c.fixSize == 1 ? py * scale : py;
        rec.mCenterX = scale > 0.0f ? ex / scale : px;
        rec.mCenterY = scale > 0.0f ? ey / scale : py;
        rec.mFlags |= kDrawCenter;
        tx -= ex;
        ty -= ey;
    }
    rec.mTransform.SetTranslation(tx, ty);
    const float alpha = float((p.color >> 24) & 0xFF) / 255.0f;
    if (core) {
        // The core is drawn untinted white and always additive, with the particle's alpha.
        rec.mColor = TColorF{1.0f, 1.0f, 1.0f, alpha};
        rec.mBlendMode = kBlendAdd;
    } else {
        rec.mColor = ColorFromPacked(p.color);
        rec.mBlendMode = c.drawAdditive == 1 ? kBlendAdd : kBlendAlpha;
    }
    rec.mAlpha = alpha;
    rec.mSrcX = float(c.texRect[0]);
    rec.mSrcY = float(c.texRect[1]);
    rec.mSrcW = float(c.texRect[2]);
    rec.mSrcH = float(c.texRect[3]);
    rec.mFlags |= kDrawSourceRect;
    mTexture->Draw(rec);
}

void ParticlesFX::Draw()
{
    // DrawParticle assumes a texture, so without one nothing is drawn.
    if (!mTexture)
        return;
    const size_t n = mParticles.size();
    for (size_t k = 0; k < n; ++k) {
        const FxParticle& p = mParticles[mSettings.drawReverse == 1 ? n - 1 - k : k];
        // A particle whose position, size or angle is not finite is skipped rather than sent to
        // the draw.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.size) || !std::isfinite(p.angle))
            continue;
        DrawParticle(p, p.size, false);
        // "Intense": a small white additive core over the particle, on the same anchor.
        if (mSettings.intense == 1)
            DrawParticle(p, p.size * 0.4f, true);
    }
}
