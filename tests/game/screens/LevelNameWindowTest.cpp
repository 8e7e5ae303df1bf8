// The level-name card from the shipped "ui/levelname.xml": its caption, and
// its flight in and out ending with the close report its opener deals on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIWindowInfo.h"
#include "game/screens/LevelNameWindow.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

struct Recorder : TFlyWindowListener {
    std::vector<std::string> notes;
    void OnFlyWindowShow(TFlyWindow*, int32_t id) override { notes.push_back("show " + std::to_string(id)); }
    void OnFlyWindowHide(TFlyWindow*, int32_t id) override { notes.push_back("hide " + std::to_string(id)); }
    void OnFlyWindowClosed(TFlyWindow*, int32_t id, int32_t) override
    {
        notes.push_back("closed " + std::to_string(id));
    }
};

std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += char(c);
    return out;
}

using LevelNameWindowTest = screentest::ProgramFixture;

} // namespace

TEST_F(LevelNameWindowTest, CaptionCountsFromOneAndNamesTheMode)
{
    Recorder recorder;
    TLevelNameWindow card(&recorder);
    EXPECT_EQ(card.mId, TLevelNameWindow::kWindowId);
    ASSERT_NE(card.GetStageLabel(), nullptr);
    ASSERT_NE(card.GetGameTypeLabel(), nullptr);
    card.SetCaption(1, 1, "GameUsual");
    EXPECT_EQ(Utf8(card.GetStageLabel()->GetText()), "Stage 1-Level 1");
    EXPECT_EQ(Utf8(card.GetGameTypeLabel()->GetText()), "Classic Mahjong");
    card.SetCaption(3, 12, "GameNoSuchMode");
    EXPECT_EQ(Utf8(card.GetStageLabel()->GetText()), "Stage 3-Level 12");
    // A key without a term shows the key.
    EXPECT_EQ(Utf8(card.GetGameTypeLabel()->GetText()), "GameNoSuchMode");
}

TEST_F(LevelNameWindowTest, TheCardFliesInStaysAndFliesOutOnItsOwn)
{
    Recorder recorder;
    auto* card = new TLevelNameWindow(&recorder);
    ASSERT_NE(card->GetFlight(), nullptr);
    // With a stay of -1 nothing would ever close the card.
    EXPECT_GE(card->GetFlight()->mStay, 0.0f);
    card->SetCaption(1, 1, "GameUsual");
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(card, false, 0));
    int steps = 0;
    for (; steps < 200 && TMyWindowManager::Instance()->FindWindowById(77); ++steps)
        Step(1);
    // Gone from the manager (and deleted) after its flight and stay.
    EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(77), nullptr);
    EXPECT_GT(steps, 20);
    EXPECT_EQ(recorder.notes, (std::vector<std::string>{"show 77", "closed 77", "hide 77"}));
}
