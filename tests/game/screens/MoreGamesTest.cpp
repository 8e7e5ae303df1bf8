// The more-games screen: its two addresses come from its ui file and reach
// the desktop's opener unchanged; a missing box gives a target the opener
// refuses.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/OsServices.h"
#include "game/screens/MoreGames.h"
#include "tests/engine/core/FakeOpener.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

// Each test starts with the shipped more-games ui file and its picture copied in, so addresses and
// layout come from the real asset.
class MoreGamesTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        LoadShipped({"ui/moregames.xml", "ui/moregames.png"});
    }
};

} // namespace

TEST_F(MoreGamesTest, ShippedAddressesAreWebPagesOpenedByTheirButtons)
{
    auto* screen = new TMoreGamesWindow();
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(screen, false, 0));
    EXPECT_EQ(screen->GetW(), 1360);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(IsOpenableAddress(screen->Target(i))) << screen->Target(i);
        EXPECT_EQ(screen->Target(i).rfind("https://", 0), 0u);
    }
    EXPECT_NE(screen->Target(0), screen->Target(1));
    // Each of ids 1, 10 and 11 must belong to some child; the || short-circuits, so comparison
    // stops after the first match.
    for (int id : {1, 10, 11}) {
        bool found = false;
        for (TMyWindow* child : screen->GetChildren())
            found = found || child->mId == id;
        EXPECT_TRUE(found) << id;
    }

    // The fake opener records what would reach the desktop's opener; the expected record is the
    // second address followed by a newline.
    testsupport::FakeOpener opener;
    Click(screen->FindChild("moregames_open2"));
    EXPECT_EQ(opener.Args(), screen->Target(1) + "\n");
    // Opening leaves the screen as it was.
    EXPECT_EQ(TMyWindowManager::Instance()->GetScreens().back(), screen);
}

TEST_F(MoreGamesTest, AMissingBoxGivesAnEmptyTargetThatIsRefused)
{
    // Only the "wgp" box carries an address here, so the screen's second target has nothing to
    // read and stays empty.
    WriteText("ui/moregames.xml", "<ui><object name=\"window\" type=\"window\" x=\"680\" y=\"384\"/>"
                                  "<object name=\"wgp\" type=\"rect\" param=\"https://example.org/\"/></ui>");
    TMoreGamesWindow screen;
    EXPECT_EQ(screen.Target(0), "https://example.org/");
    EXPECT_EQ(screen.Target(1), "");
    // Both ids are clicked, so the button tied to the empty target reaches the opener and its
    // refusal must show in the log.
    screen.OnButtonClick(-1, nullptr, 11, nullptr);
    screen.OnButtonClick(-1, nullptr, 12, nullptr);
    EXPECT_NE(Log().find("OpenWithShell refused"), std::string::npos);
}
