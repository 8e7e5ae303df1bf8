// The effects that mark a level's flow: the tiles' appearance, the banners,
// vanishing tiles and the floating points, stepped at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BoardEffectsTestSupport.h"
#include "engine/core/Xml.h"
#include "engine/graphics/ObjectsManager.h"
#include "engine/text/FontManager.h"
#include "engine/text/ImageFont.h"
#include "game/board/BoardAppearEffect2.h"
#include "game/board/EffectGo.h"
#include "game/board/ScoreEffect2.h"
#include "game/board/SimpleEffect2.h"

using effecttest::kStep;
using effecttest::RunToEnd;

namespace {

using BoardFlowEffects = effecttest::EffectFixture;

// Counts the reports. The appear effect keeps calling after it finishes, so the tests check 1 at
// the finish and 3 after two more updates.
struct AppearCounter : BoardAppearEffect2Listener {
    void OnAppearFinished() override { ++finished; }
    int finished = 0;
};

// Plays its sound into a clock of its own: the sound lasts soundLength
// seconds of effect time.
class ListenedAppear : public BoardAppearEffect2 {
public:
    // soundLength sets how long each recorded play counts as still sounding.
    ListenedAppear(const std::vector<const TSprite*>& tiles, BoardAppearEffect2Listener* listener, float soundLength)
        : BoardAppearEffect2(tiles, listener), mSoundLength(soundLength)
    {
    }
    // The clock advances before Update, so any sound check made during this update already sees
    // the new time.
    void Tick(float dt)
    {
        mClock += dt;
        Update(dt);
    }
    std::vector<float> mPlays;
    int mDelaysOver = 0;

protected:
    // A play started at clock 0.5 with length 0.25 counts as sounding while the clock is below
    // 0.75; it stops at 0.75 itself. Before any play, nothing is sounding.
    bool IsAppearSoundPlaying() const override
    {
        return !mPlays.empty() && mClock < mPlays.back() + mSoundLength;
    }
    // Records the effect time of each start instead of playing anything.
    void PlayAppearSound() override { mPlays.push_back(mClock); }
    // Counts each call, then forwards to the base class so its own handling still runs.
    void OnDelayOver() override
    {
        ++mDelaysOver;
        BoardAppearEffect2::OnDelayOver();
    }

private:
    float mSoundLength;
    float mClock = 0.0f;
};

// Lays the tiles out ten to a row, 60 apart across and 70 down. For example, i = 23 gives x = 300
// + 60·3 = 480 and y = 200 + 70·2 = 340. Every tile uses the same picture.
std::vector<std::unique_ptr<TSprite>> TilePictures(int count)
{
    std::vector<std::unique_ptr<TSprite>> tiles;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<TSprite>();
        s->SetImage("textures/over");
        s->mCentered = true;
        s->mX = float(300 + 60 * (i % 10));
        s->mY = float(200 + 70 * (i / 10));
        tiles.push_back(std::move(s));
    }
    return tiles;
}

// Returns non-owning pointers, so the owning vector must outlive every effect built from them.
std::vector<const TSprite*> Pointers(const std::vector<std::unique_ptr<TSprite>>& tiles)
{
    std::vector<const TSprite*> out;
    for (const auto& t : tiles)
        out.push_back(t.get());
    return out;
}

} // namespace

TEST_F(BoardFlowEffects, AppearBringsEveryTileInBy18SecondsAndReportsFromThen)
{
    auto tiles = TilePictures(40);
    // Without a loaded picture the tiles would give no fading sprites, and the counts below would
    // mean nothing.
    ASSERT_TRUE(tiles[0]->mTexture);
    TSprite blank; // no picture: no fading sprite
    std::vector<const TSprite*> given = Pointers(tiles);
    given.push_back(&blank);
    AppearCounter listener;
    ListenedAppear effect(given, &listener, 0.25f);
    // Only the 40 tiles with pictures become sprites; the blank one is dropped.
    ASSERT_EQ(effect.mSprites.size(), 40u);
    for (const auto& s : effect.mSprites) {
        EXPECT_EQ(s->mAlpha, 0.0f);
        EXPECT_GE(s->mDelay, 0.0f);
        EXPECT_LT(s->mDelay, 1.5f);
        EXPECT_TRUE(s->mCentered);
    }
    // Each fading sprite starts at its tile's position.
    EXPECT_EQ(effect.mSprites[3]->mX, tiles[3]->mX);

    int updates = 0;
    // Capped at 200 updates, about 3.3 s, so a missing report cannot loop forever.
    while (listener.finished == 0 && updates < 200) {
        bool allBefore = true;
        for (const auto& s : effect.mSprites)
            allBefore = allBefore && s->mTween.mDone;
        // Checked before each Tick. The report must come on the same update in which the last
        // tile's tween finishes, never on a later one.
        EXPECT_FALSE(allBefore) << "all in, but not reported";
        effect.Tick(kStep);
        ++updates;
    }
    EXPECT_EQ(listener.finished, 1);
    // One step of slack over 1.8 s, because the finish lands on an update boundary.
    EXPECT_LE(updates * kStep, 1.8f + kStep);
    for (const auto& s : effect.mSprites)
        EXPECT_EQ(s->mAlpha, 1.0f);
    // Each tile's delay ended exactly once.
    EXPECT_EQ(effect.mDelaysOver, 40);
    // One clatter at a time: never started while the last one still sounds.
    ASSERT_FALSE(effect.mPlays.empty());
    // Gaps between successive starts are at least the sound length, less a small margin for float
    // rounding.
    for (size_t i = 1; i < effect.mPlays.size(); ++i)
        EXPECT_GE(effect.mPlays[i] - effect.mPlays[i - 1], 0.25f - 1e-4f);
    // Told again on every further update until deleted.
    effect.Tick(kStep);
    effect.Tick(kStep);
    // One report at the finish plus one for each of the two further updates.
    EXPECT_EQ(listener.finished, 3);
}

// A 10 s sound outlasts the whole appearance, so after the first play it never counts as finished.
TEST_F(BoardFlowEffects, AppearSoundPlaysOnceWhileItLasts)
{
    auto tiles = TilePictures(30);
    AppearCounter listener;
    ListenedAppear effect(Pointers(tiles), &listener, 10.0f);
    // At most 120 updates, which is 2 s.
    for (int i = 0; i < 120 && listener.finished == 0; ++i)
        effect.Tick(kStep);
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(effect.mDelaysOver, 30);
    EXPECT_EQ(effect.mPlays.size(), 1u);
}

TEST_F(BoardFlowEffects, AppearWithoutTilesReportsOnItsFirstUpdate)
{
    AppearCounter listener;
    // An empty tile list finishes on the first update. Draw is then called with no sprites at all.
    BoardAppearEffect2 effect({}, &listener);
    effect.Update(kStep);
    EXPECT_EQ(listener.finished, 1);
    effect.Draw();
}

// Keeps the code of the banner that reported, so the tests can check it is passed through.
struct GoRecorder : EffectGoListener {
    void OnEffectGoFinished(EffectGo* effect) override
    {
        ++finished;
        code = effect->mCode;
    }
    int finished = 0;
    int code = -1;
};

TEST_F(BoardFlowEffects, BannerFadesInStandsGrowsAndLeavesAt25Seconds)
{
    GoRecorder listener;
    EffectGo banner("textures/loc/levelcompletetext", 680, 384, 0.5f, &listener, 1, 1.5f);
    ASSERT_TRUE(banner.mSprite.mTexture);
    struct Sample {
        int update;
        int phase;
        float alpha;
        float scale;
    };
    // Times in updates of 1/60 s.
    const Sample samples[] = {
        {12, EffectGo::kPhaseShowing, 0.5f, 1.0f},   // 0.2 s: half faded in
        {27, EffectGo::kPhaseShowing, 1.0f, 1.0f},   // 0.45 s: full, holding
        {45, EffectGo::kPhaseWaiting, 1.0f, 1.0f},   // 0.75 s: standing
        {105, EffectGo::kPhaseLeaving, 0.5f, 1.1f},  // 1.75 s: grown, half faded
        {135, EffectGo::kPhaseLeaving, 0.1667f, 1.1f},
    };
    // Index of the next sample to check. The samples must be listed in update order, since only
    // the next one is compared.
    size_t next = 0;
    const int updates = RunToEnd(banner, 4.0f, [&](int n) {
        if (next < std::size(samples) && samples[next].update == n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(banner.mPhase, samples[next].phase);
            EXPECT_NEAR(banner.mAlphaTween.mValue, samples[next].alpha, 0.02f);
            EXPECT_NEAR(banner.mScaleTween.mValue, samples[next].scale, 0.01f);
            ++next;
        }
        // On every update, the listener has been told exactly when the banner has set mFinished,
        // and never before.
        EXPECT_EQ(listener.finished, banner.mFinished ? 1 : 0);
    });
    EXPECT_EQ(next, std::size(samples));
    // About 2.5 s in total, give or take two and a half updates.
    EXPECT_NEAR(updates * kStep, 2.5f, 2.5f * kStep);
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(listener.code, 1);
    // After the end, Update still answers true but does not tell the listener again.
    EXPECT_TRUE(banner.Update(kStep));
    EXPECT_EQ(listener.finished, 1);
}

TEST_F(BoardFlowEffects, BannerWithoutHoldStillWaitsForItsFadeInAndTheSecondMark)
{
    // With a hold of 0 and no listener, the waiting phase still starts near 0.4 s and the leaving
    // phase near 1.0 s.
    EffectGo banner("textures/loc/timeisover", 680, 384, 0.0f, nullptr, 2, 1.5f);
    int waitingFrom = 0, leavingFrom = 0;
    const int updates = RunToEnd(banner, 4.0f, [&](int n) {
        // Records the first update seen in each phase.
        if (!waitingFrom && banner.mPhase == EffectGo::kPhaseWaiting)
            waitingFrom = n;
        if (!leavingFrom && banner.mPhase == EffectGo::kPhaseLeaving)
            leavingFrom = n;
    });
    EXPECT_NEAR(waitingFrom * kStep, 0.4f, 1.5f * kStep);
    EXPECT_NEAR(leavingFrom * kStep, 1.0f, 1.5f * kStep);
    EXPECT_NEAR(updates * kStep, 2.5f, 2.5f * kStep);
}

TEST_F(BoardFlowEffects, BannerWithMissingPictureRunsItsTimeline)
{
    GoRecorder listener;
    EffectGo banner("textures/loc/nosuchbanner", 680, 384, 0.5f, &listener, 3, 1.5f);
    EXPECT_FALSE(banner.mSprite.mTexture);
    // Draw runs on every update, even though the banner has no texture.
    const int updates = RunToEnd(banner, 4.0f, [&](int) { banner.Draw(); });
    EXPECT_NEAR(updates * kStep, 2.5f, 2.5f * kStep);
    EXPECT_EQ(listener.code, 3);
}

TEST_F(BoardFlowEffects, VanishKeepsTheTileDuringItsDelayThenFades)
{
    TSprite tile;
    tile.SetImage("textures/over");
    SimpleEffect2 vanish(400, 300, tile.mTexture, nullptr, 0.3f, 0.25f);
    EXPECT_TRUE(vanish.mSprite.mTexture);
    EXPECT_TRUE(vanish.mSprite.mCentered);
    const int updates = RunToEnd(vanish, 2.0f, [&](int n) {
        // Update 18 falls at 0.3 s. The margin leaves it out, so float rounding cannot turn it
        // into a fade check.
        if (n * kStep < 0.3f - 1e-4f) {
            EXPECT_EQ(vanish.mSprite.mAlpha, 1.0f) << n;
        }
        // Update 25 is at 25/60 ≈ 0.417 s, which is 0.3 s of delay plus about 0.117 s of fading.
        if (n == 25) { // 0.3 s of delay, then about 0.117 s of fade
            EXPECT_NEAR(vanish.mSprite.mAlpha, 0.6f, 0.08f);
        }
    });
    EXPECT_NEAR(updates * kStep, 0.55f, 2.5f * kStep);
    EXPECT_EQ(vanish.mSprite.mAlpha, 0.0f);

    // With no delay, the fade starts at once and the effect ends after about its 0.25 s.
    SimpleEffect2 now(400, 300, tile.mTexture, nullptr, 0.0f, 0.25f);
    EXPECT_NEAR(RunToEnd(now, 2.0f) * kStep, 0.25f, 1.5f * kStep);
}

// Loads the fonts from fonts.xml so the label gets a font. TearDown deletes the font manager
// before the base fixture tears down.
class ScoreTextTest : public effecttest::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        TiXmlDocument* doc = nullptr;
        if (TiXmlElement* root = XmlOpenDocument("fonts.xml", doc))
            TFontManager::Instance()->LoadFromXml(root);
        // XmlOpenDocument sets doc, which is deleted whether or not a root was found; deleting a
        // null pointer does nothing.
        delete doc;
    }
    void TearDown() override
    {
        TFontManager::Delete();
        EffectFixture::TearDown();
    }
};

TEST_F(ScoreTextTest, RisesEveryUpdateStaysOpaqueThenFadesIn25Updates)
{
    TScoreEffectRecord record;
    record.kind = 77; // not read
    record.points = 120;
    record.x = 500;
    record.y = 400;
    TScoreEffect2 text(record);
    ASSERT_NE(text.mLabel.GetFont(), nullptr);
    EXPECT_EQ(text.mLabel.mH, text.mLabel.GetFont()->GetHeight());
    EXPECT_EQ(text.mLabel.GetText(), u"120");
    int opaqueUpdates = 0;
    const int updates = RunToEnd(text, 5.0f, [&](int n) {
        // The text rises 0.5 px on each update. At n = 10, for example, mTextY is 400 − 5 = 395.
        EXPECT_FLOAT_EQ(text.mTextY, 400.0f - 0.5f * float(n));
        if (text.mTextAlpha == 1.0f)
            ++opaqueUpdates;
        text.Draw();
        // Draw copies the truncated position and the alpha into the label.
        EXPECT_EQ(text.mLabel.mY, int(text.mTextY));
        EXPECT_EQ(text.mLabel.mAlpha, text.mTextAlpha);
    });
    EXPECT_EQ(opaqueUpdates, 23); // 0.4 s reached on the 24th update, which already fades
    // 23 opaque updates plus 25 fading ones give 48 updates in all.
    EXPECT_EQ(updates - opaqueUpdates, 25);
    EXPECT_EQ(text.mTextAlpha, 0.0f);

    // Per update, not per second: long updates rise no faster.
    TScoreEffect2 slow(record);
    slow.Update(0.25f);
    // A single 0.25 s update still moves the text only 0.5 px.
    EXPECT_FLOAT_EQ(slow.mTextY, 399.5f);
}

TEST_F(ScoreTextTest, ZeroPointsShowZero)
{
    TScoreEffect2 text(TScoreEffectRecord{0, 0, 10, 10});
    // A record of zero points shows the digit "0", not an empty label.
    EXPECT_EQ(text.mLabel.GetText(), u"0");
}

TEST_F(BoardFlowEffects, ListOwnsAndDeletesFinishedEffects)
{
    // The list takes ownership of the raw new pointers and removes each effect once it answers
    // finished. The loop stops when the list is empty.
    ObjectsManager list;
    list.Add(new EffectGo("textures/loc/timebonus", 680, 384, 0.5f, nullptr, 0, 1.5f));
    TSprite tile;
    tile.SetImage("textures/over");
    list.Add(new SimpleEffect2(100, 100, tile.mTexture, nullptr, 0.0f, 0.25f));
    int n = 0;
    for (; n < 400 && !list.IsEmpty(); ++n) {
        list.Update(kStep);
        list.Draw();
    }
    EXPECT_TRUE(list.IsEmpty());
    // The banner's 2.5 s outlasts the vanish's 0.25 s, so it sets when the list empties; three
    // steps of slack are allowed.
    EXPECT_NEAR(n * kStep, 2.5f, 3 * kStep);
}
