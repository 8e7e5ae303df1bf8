// Balance red/blue: the pair rule by mast and group, the deal's red and blue
// turns, the balance and its slider (one-second moves that lengthen, the
// clamp, the loss once the slider rests at three), the hint towards the other
// side, and undo.
#include "engine/ui/UIInfoHolder.h"
#include "game/layouts/LayoutBalanceRedBlue.h"
#include "tests/game/layouts/LayoutModeSupport.h"
#include "tests/game/layouts/ShippedData.h"

#include <tinyxml.h>

using namespace layouttest;

namespace {

// Faces of the shipped red/blue set: red 1 ... 42 (group 1 at 28 ... 31,
// group 2 at 36 ... 39), blue 43 ... 84 (group 1 at 70 ... 73, group 2 at
// 78 ... 81).
constexpr int kRed = 1, kRed2 = 2, kRedFlower = 28, kRedFlower2 = 29, kRedSeason = 36;
constexpr int kBlue = 43, kBlueFlower = 70;

// Six free pairs in a row: red, red, red, blue, blue, blue by default.
const std::vector<std::string> kRow = {"0;0;0;1;0",  "0;0;4;1;0",  "0;0;8;1;0",  "0;0;12;1;0",
                                       "0;0;16;1;0", "0;0;20;1;0", "0;4;0;1;0",  "0;4;4;1;0",
                                       "0;4;8;1;0",  "0;4;12;1;0", "0;4;16;1;0", "0;4;20;1;0"};

class BalanceTest : public ModeFixture<LayoutBalanceRedBlue_t> {
protected:
    void SetUp() override
    {
        ModeFixture::SetUp();
        shipped::UseSet("redblue");
    }
    void LoadRow(const std::vector<int>& faces)
    {
        ASSERT_TRUE(LoadModeItems(kRow));
        SetModeFaces(faces);
        mode.ResetSelection();
        mode.RebuildPairList();
    }
    void Pair(int a, int b)
    {
        ClickMode(a);
        ASSERT_TRUE(ClickMode(b));
        ASSERT_FALSE(mode.IsPresent(a));
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            mode.UpdateExtraCells(0.05f);
    }
};

TEST_F(BalanceTest, PairRuleByMastAndGroup)
{
    const struct {
        int a, b;
        bool match;
    } cases[] = {
        {kRed, kRed, true},                // the same face
        {kRed, kRed2, false},              // two red faces of no group
        {kRedFlower, kRedFlower2, true},   // group 1, same mast
        {kRedFlower, kBlueFlower, false},  // group 1, other masts
        {kRedFlower, kRedSeason, false},   // group 1 with group 2
        {kBlue, kBlue, true},
        {kRed, kBlue, false},
        {0, 0, false},                     // no face
    };
    for (const auto& c : cases)
        EXPECT_EQ(mode.CanMatch(c.a, c.b, true), c.match) << c.a << " " << c.b;
}

TEST_F(BalanceTest, ThreeRedPairsLoseOnceTheSliderRests)
{
    LoadRow({1, 1, 2, 2, 3, 3, 43, 43, 44, 44, 45, 45});
    Pair(0, 1);
    Run(1.1f);
    Pair(2, 3);
    Run(1.1f);
    EXPECT_EQ(mode.mBalance, 2);
    EXPECT_FALSE(mode.IsTimeOver());
    Pair(4, 5);
    EXPECT_EQ(mode.mBalance, 3);
    // Not at the pair: when the slider's move has ended.
    EXPECT_FALSE(mode.IsTimeOver());
    Run(0.9f);
    EXPECT_FALSE(mode.IsTimeOver());
    Run(0.2f);
    EXPECT_TRUE(mode.IsTimeOver());
    EXPECT_FLOAT_EQ(mode.mSlider.mRestValue, 3.0f);
}

TEST_F(BalanceTest, ABluePairBetweenKeepsTheBalanceBelowThree)
{
    LoadRow({1, 1, 2, 2, 43, 43, 3, 3, 44, 44, 45, 45});
    for (int k : {0, 2, 4, 6}) {
        Pair(k, k + 1);
        Run(1.1f);
    }
    EXPECT_EQ(mode.mBalance, 2);
    EXPECT_FALSE(mode.IsTimeOver());
}

TEST_F(BalanceTest, PairsWithinOneSecondMakeOneLongerMoveAndTheThumbSettlesAtTheEnd)
{
    LoadRow({1, 1, 2, 2, 3, 3, 4, 4, 44, 44, 45, 45});
    mode.mSlider.mTrackW = 400;
    mode.mSlider.mXOffset = 24;
    Pair(0, 1);
    Run(0.5f);
    Pair(2, 3);
    // One move of two seconds in all, ending at the new balance.
    EXPECT_FLOAT_EQ(mode.mSlider.mMoveTween.mDuration, 2.0f);
    EXPECT_FLOAT_EQ(mode.mSlider.mMoveTween.mTo, 2.0f);
    Run(1.4f);
    EXPECT_TRUE(mode.mSlider.mMoveTween.mRunning);
    Run(0.2f);
    EXPECT_FALSE(mode.mSlider.mMoveTween.mRunning);
    EXPECT_FLOAT_EQ(mode.mSlider.mRestValue, 2.0f);
    // Two more pairs during one move: the summed end (4) lies past the range;
    // at rest the thumb stands at the clamped end, the left one for red.
    Pair(4, 5);
    Pair(6, 7);
    EXPECT_FLOAT_EQ(mode.mSlider.mMoveTween.mTo, 4.0f);
    Run(2.1f);
    EXPECT_FLOAT_EQ(mode.mSlider.mRestValue, 3.0f);
    // The thumb's left edge, half its picture's width left of its centre.
    const int half = mode.mSlider.mThumb.mTexture ? mode.mSlider.mThumb.mTexture->GetWidth() / 2 : 0;
    EXPECT_EQ(mode.mSlider.ThumbX(), mode.mSlider.mPosX + 24 - half);
    mode.mSlider.Reset(-3.0f);
    EXPECT_EQ(mode.mSlider.ThumbX(), mode.mSlider.mPosX + 24 + 352 - half);
    mode.mSlider.Reset(0.0f);
    EXPECT_EQ(mode.mSlider.ThumbX(), mode.mSlider.mPosX + 24 + 176 - half);
}

TEST_F(BalanceTest, UndoTakesThePairsTipBack)
{
    LoadRow({1, 1, 2, 2, 43, 43, 3, 3, 44, 44, 45, 45});
    Pair(0, 1);
    Pair(2, 3);
    Run(2.1f);
    ASSERT_EQ(mode.mBalance, 2);
    mode.Undo();
    EXPECT_EQ(mode.mBalance, 1);
    Run(1.1f);
    EXPECT_FLOAT_EQ(mode.mSlider.mRestValue, 1.0f);
    EXPECT_TRUE(mode.IsPresent(2));
    // A level start sets everything back to the middle.
    mode.ResetSelection();
    EXPECT_EQ(mode.mBalance, 0);
    EXPECT_FLOAT_EQ(mode.mSlider.mRestValue, 0.0f);
}

TEST_F(BalanceTest, TheHintLeansToTheOtherSide)
{
    LoadRow({1, 1, 2, 2, 3, 3, 43, 43, 44, 44, 45, 45});
    Pair(0, 1);
    Pair(2, 3);
    ASSERT_EQ(mode.mBalance, 2);
    for (int k = 0; k < 20; ++k) {
        ASSERT_TRUE(mode.NextHint());
        const std::vector<TIntPoint>& hint = mode.GetCurrentHint();
        ASSERT_FALSE(hint.empty());
        EXPECT_EQ(mode.MastOfFace(mode.Tile(hint[0].x).face), -1) << k;
    }
}

TEST_F(BalanceTest, TheDealGivesRedToEvenPairsAndBlueToOddOnes)
{
    ASSERT_TRUE(shipped::LoadLayout(mode, "balance_beam"));
    for (int seed = 1; seed <= 30; ++seed) {
        EngineSrand(uint32_t(seed));
        mode.Deal(true);
        int p = 0;
        for (const auto& pass : mode.mDealPasses)
            for (const TIntPoint& pair : pass.pairs) {
                const int face = mode.Tile(pair.x).face;
                ASSERT_EQ(face, mode.Tile(pair.y).face);
                if (p % 2 == 0)
                    ASSERT_LE(face, 42) << seed << " pair " << p;
                else
                    ASSERT_GE(face, 43) << seed << " pair " << p;
                ++p;
            }
        ASSERT_GT(p, 0);
    }
}

TEST_F(BalanceTest, WithoutTheSliderBoxTheModeIsPlayable)
{
    // No interface description: the mode is built without its slider
    // pictures, says so in the log, and draws nothing for it.
    InterfaceInfo.Clear();
    LayoutBalanceRedBlue_t bare;
    bare.SetListener(&listener);
    EXPECT_FALSE(bare.mSlider.mTrack.mTexture);
    EXPECT_NE(ReadLog().find("redblueslider"), std::string::npos);
    ASSERT_TRUE(bare.LoadIniLayout(WriteUserFile("bare.ini", "[info]\nLAYOUTNAME=bare\nITEMSCOUNT=2\nLAYERCOUNT=1\n"
                                                             "ROWCOUNT=24\nCOLCOUNT=40\n0=0;0;0;1;0\n1=0;0;4;1;0\n")));
    bare.SetTileFace(0, 1);
    bare.SetTileFace(1, 1);
    bare.ResetSelection();
    bare.RebuildPairList();
    bare.AnimateExtraCells();
    bare.mSelected = 0;
    bare.mPointed = 1;
    bare.RemoveSelectedPair();
    bare.UpdateExtraCells(1.1f);
    EXPECT_EQ(bare.mBalance, 1);
    EXPECT_TRUE(bare.IsLevelComplete());
}

TEST_F(BalanceTest, TheSliderTakesItsBox)
{
    TiXmlDocument doc;
    doc.Parse("<interface><object name=\"redblueslider\" type=\"slider\" x=\"480\" y=\"704\" xoffset=\"24\" "
              "yoffset=\"2\" ytumboffset=\"-6\" value=\"0.5\" tumbw=\"20\" tumbh=\"30\"/></interface>");
    TUIInfoHolder holder;
    holder.Load(doc.RootElement());
    TSliderRedBlue slider;
    ASSERT_TRUE(slider.InitFromBox(holder.FindBox("redblueslider")));
    EXPECT_EQ(slider.mPosX, 480);
    EXPECT_EQ(slider.mPosY, 704);
    EXPECT_EQ(slider.mXOffset, 24);
    EXPECT_EQ(slider.mTrackYOffset, 2);
    EXPECT_EQ(slider.mThumbYOffset, -6);
    EXPECT_FLOAT_EQ(slider.mRestValue, 0.5f);
    EXPECT_EQ(slider.mThumbW, 20);
    EXPECT_FALSE(slider.InitFromBox(nullptr));
}

} // namespace
