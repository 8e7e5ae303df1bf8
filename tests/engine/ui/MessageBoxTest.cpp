// The OK and OK / Cancel boxes from the game's own ui files: their layout,
// the results of their buttons, the window id and the listener's calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Termins.h"
#include "engine/core/Xml.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/WindowManager.h"
#include "tests/engine/ui/DialogTestSupport.h"

namespace {

using Journal = std::vector<std::string>;

// Records fly events as strings. Show and hide are not overridden, so they never appear, and
// button entries hold only the button id.
class Answers : public TFlyWindowListener {
public:
    void OnFlyInStart(TFlyWindow*, int32_t id) override { calls.push_back("in " + std::to_string(id)); }
    void OnFlyWindowShown(TFlyWindow*, int32_t id) override { calls.push_back("shown " + std::to_string(id)); }
    void OnFlyWindowClosed(TFlyWindow*, int32_t id, int32_t result) override
    {
        calls.push_back("closed " + std::to_string(id) + " " + std::to_string(result));
    }
    void OnFlyWindowButton(int32_t, TMyWindow*, int32_t id, TMyButton*) override
    {
        calls.push_back("button " + std::to_string(id));
    }
    void OnFlyOutStart(TFlyWindow*, int32_t id) override { calls.push_back("out " + std::to_string(id)); }
    Journal calls;
};

class MessageBoxTest : public dialogtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Copies the shipped ui files, pictures, terms and fonts that the boxes load.
        LoadShippedUi({"ui/mbok.xml", "ui/mbokcancel.xml", "ui/mbox.png", "ui/mbox_band.png", "ui/button.png",
                       "ui/interface.xml",
                       "termins.xml", "fonts/default.txt", "fonts/default.png", "fonts/default1.txt",
                       "fonts/default1.png", "fonts/title.txt", "fonts/title.png", "fonts/title-shadow.png",
                       "fonts.xml"});
    }

    // A press and release at a design-area point.
    static void Click(TMyWindowManager* wm, int x, int y)
    {
        // A move, a press and a release at one point.
        wm->OnMouseMove(x, y, 0);
        wm->OnMouseDown(x, y, kMouseLeft);
        wm->OnMouseUp(x, y, kMouseLeft);
    }

    // Runs the manager until the box has gone (at most 5 s).
    void RunUntilGone(TMyWindowManager* wm)
    {
        // Runs at most 100 updates of 0.05 s each, and returns early once no popup is left.
        for (int i = 0; i < 100 && !wm->GetPopups().empty(); ++i)
            wm->Update(0.05f);
    }

    Answers answers;
};

} // namespace

TEST_F(MessageBoxTest, ShippedFilesDescribeAFallingBoxWithTheirButtons)
{
    // The OK file has one button with id 1; the OK / Cancel file has ids 1 and 2, in file order.
    struct Case {
        const char* file;
        std::vector<int> ids;
    } cases[] = {{"ui/mbok.xml", {1}}, {"ui/mbokcancel.xml", {1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TUIInfoHolder holder;
        TiXmlElement* root = XmlOpenShared(c.file);
        ASSERT_NE(root, nullptr);
        holder.Load(root);
        XmlCloseShared();
        auto* flight = dynamic_cast<TUIFlyWindow*>(holder.FindBox("window"));
        ASSERT_NE(flight, nullptr);
        EXPECT_GT(flight->mTime, 0.0f);
        // A stay of -1 means the box waits until it is closed.
        EXPECT_EQ(flight->mStay, -1.0f);
        EXPECT_NE(dynamic_cast<TUIImageText*>(holder.FindBox("caption")), nullptr);
        EXPECT_NE(dynamic_cast<TUIImageText*>(holder.FindBox("mess")), nullptr);
        std::vector<int> ids;
        for (const auto& box : holder.Boxes()) {
            if (auto* button = dynamic_cast<TUIMyButton*>(box.get())) {
                ids.push_back(button->mId);
                // Every caption has its term, every picture its frames.
                EXPECT_NE(TTermins::Instance()->GetWText(button->mText), Utf8ToWide(button->mText)) << button->mText;
                EXPECT_EQ(button->mImage, "ui/button");
                EXPECT_EQ(button->mW, 240);
                // Inside the 600 x 320 panel.
                EXPECT_GE(button->mX, 0);
                EXPECT_LE(button->mX + button->mW, 600);
                EXPECT_LE(button->mY + button->mH, 320);
            }
        }
        EXPECT_EQ(ids, c.ids);

        // A null listener is accepted, and the box starts out waiting to fly in.
        TFlyWindow window(nullptr, c.file, true);
        EXPECT_EQ(window.mW, 600);
        EXPECT_EQ(window.mH, 320);
        EXPECT_EQ(window.GetState(), TFlyWindow::kStateWaiting);
    }
}

TEST_F(MessageBoxTest, OkBoxShowsItsTextsAndClosesWithItsButtonsId)
{
    TMyWindowManager* wm = TMyWindowManager::Instance();
    // "mbcancel" is the caption's term key, and the box id is 20.
    auto* box = new TMessageBoxOkWindow(&answers, "mbcancel", "no such term", 20);
    EXPECT_EQ(box->mId, 20);
    EXPECT_EQ(box->GetType(), kWindowTypeFly);
    ASSERT_NE(box->GetCaption(), nullptr);
    ASSERT_NE(box->GetMessage(), nullptr);
    EXPECT_EQ(box->GetCaption()->GetText(), u"Cancel");
    EXPECT_EQ(box->GetMessage()->GetText(), u"no such term"); // a key without a term shows itself
    wm->AddWindow(box);
    for (int i = 0; i < 20; ++i)
        wm->Update(0.05f);
    EXPECT_EQ(box->GetState(), TFlyWindow::kStateShown);
    // Centred on (680, 384), with half of the 600 x 320 box taken off each side.
    EXPECT_EQ(box->mX, 680 - 300);
    EXPECT_EQ(box->mY, 384 - 160);
    // The OK button: 240 x 56 at (180, 236) in the box.
    Click(wm, 380 + 180 + 120, 224 + 236 + 28);
    EXPECT_EQ(box->GetState(), TFlyWindow::kStateFlyingOut);
    RunUntilGone(wm);
    EXPECT_TRUE(wm->GetPopups().empty());
    // The "in" call comes from the constructor, before the id 20 is in place.
    EXPECT_EQ(answers.calls, (Journal{"in 0", "shown 20", "out 20", "closed 20 1"}));
}

TEST_F(MessageBoxTest, OkCancelBoxGivesEachButtonsId)
{
    TMyWindowManager* wm = TMyWindowManager::Instance();
    // OK at x 50, Cancel at x 310 in the box (each 240 wide).
    for (const auto& [x, id] : {std::pair{380 + 50 + 120, 1}, std::pair{380 + 310 + 120, 2}}) {
        answers.calls.clear();
        // An empty caption key gives an empty text.
        auto* box = new TMessageBoxOkCancelWindow(&answers, "", "mbok", 1);
        EXPECT_EQ(box->GetCaption()->GetText(), u"");
        EXPECT_EQ(box->GetMessage()->GetText(), u"OK");
        wm->AddWindow(box);
        for (int i = 0; i < 20; ++i)
            wm->Update(0.05f);
        // x is 550 for OK and 810 for Cancel, and 488 down is the buttons' centre line.
        Click(wm, x, 224 + 236 + 28);
        RunUntilGone(wm);
        EXPECT_TRUE(wm->GetPopups().empty());
        EXPECT_EQ(answers.calls, (Journal{"in 0", "shown 1", "out 1", "closed 1 " + std::to_string(id)}));
    }
}

TEST_F(MessageBoxTest, ABoxWithoutCaptionDrawsNoCaptionBand)
{
    // The gold end of the band's rule lies at (56, 82) in the box; the box
    // stands at (380, 224), drawn here with its corner at the target's.
    Display().offsetX = -380;
    Display().offsetY = -224;
    TMyWindowManager* wm = TMyWindowManager::Instance();
    for (const bool captioned : {true, false}) {
        SCOPED_TRACE(captioned);
        auto* box = new TMessageBoxOkCancelWindow(&answers, captioned ? "quit" : "", "sureexit", 5);
        wm->AddWindow(box);
        for (int i = 0; i < 20; ++i)
            wm->Update(0.05f);
        ASSERT_EQ(box->GetState(), TFlyWindow::kStateShown);
        Clear();
        wm->Draw();
        const dialogtest::Rgb ruleEnd = Pixel(56, 82);
        if (captioned) {
            // Little blue marks the gold rule.
            EXPECT_LT(ruleEnd.b, 140) << ruleEnd.r << " " << ruleEnd.g << " " << ruleEnd.b;
            EXPECT_EQ(box->GetMessage()->mY, 92);
        } else {
            // Paper there, and the message takes the caption's room.
            EXPECT_GT(ruleEnd.b, 170) << ruleEnd.r << " " << ruleEnd.g << " " << ruleEnd.b;
            EXPECT_FALSE(box->GetCaption()->mVisible);
            EXPECT_EQ(box->GetMessage()->mY, 30);
            // The message runs from 30 down to 224, where the caption band ends, which makes it
            // 194 high.
            EXPECT_EQ(box->GetMessage()->mH, 92 + 132 - 30);
        }
        box->Close(2);
        RunUntilGone(wm);
    }
}

TEST_F(MessageBoxTest, SecondClickWhileFlyingOutReplacesTheResult)
{
    // This box is not in the manager, so it is updated directly; 20 x 0.05 s brings it to shown.
    TMessageBoxOkCancelWindow box(&answers, "quit", "sureexit", 44);
    for (int i = 0; i < 20; ++i)
        box.Update(0.05f);
    box.OnButtonClick(44, &box, 2, nullptr);
    box.Update(0.1f);
    const float from = box.GetLegY().mValue;
    // After 0.1 s of the flight out, the centre has moved down past 384.
    EXPECT_GT(from, 384.0f);
    EXPECT_EQ(box.mY + box.mH / 2, int(from));
    box.OnButtonClick(44, &box, 1, nullptr);
    EXPECT_FLOAT_EQ(box.GetLegY().mFrom, from);
    // The second click keeps the end point and restarts the leg from the current y.
    EXPECT_FLOAT_EQ(box.GetLegY().mTo, 968.0f);
    for (int i = 0; i < 40 && !box.mDone; ++i)
        box.Update(0.05f);
    // There are two "out" entries, one per click, and the result is the second click's.
    EXPECT_EQ(answers.calls, (Journal{"in 0", "shown 44", "out 44", "out 44", "closed 44 1"}));
}

TEST_F(MessageBoxTest, WithoutItsFileTheBoxOnlyClosesFromCode)
{
    // Without the file, the box has no children and no flight.
    std::filesystem::remove("assets/ui/mbok.xml");
    TMessageBoxOkWindow box(&answers, "quit", "sureexit", 7);
    EXPECT_EQ(box.GetCaption(), nullptr);
    EXPECT_EQ(box.GetMessage(), nullptr);
    EXPECT_TRUE(box.GetChildren().empty());
    EXPECT_EQ(box.GetState(), TFlyWindow::kStateShown);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(box.Update(1.0f));
    box.Close(3);
    EXPECT_TRUE(box.Update(0.0f));
    // "in" is reported with id 0, and the other calls with 7.
    EXPECT_EQ(answers.calls, (Journal{"in 0", "out 7", "closed 7 3"}));
}

TEST_F(MessageBoxTest, CaptionAndMessageMustBeLabels)
{
    // The caption is an image, not a label, and there is no message box at all.
    WriteText("ui/mbokcancel.xml", R"(<ui>
        <object name="window" type="flywindow" w="300" h="200" time="0"/>
        <object name="caption" type="image" w="10" h="10"/>
        <object name="ok" type="button" id="1" w="50" h="20"/>
    </ui>)");
    TMessageBoxOkCancelWindow box(&answers, "quit", "sureexit", 7);
    EXPECT_NE(box.FindChild("caption"), nullptr);
    EXPECT_EQ(box.GetCaption(), nullptr);
    EXPECT_EQ(box.GetMessage(), nullptr);
    // The caption is found as a child yet refused, and the log says why.
    EXPECT_NE(Log().find("message box: child caption is not a text label"), std::string::npos);
    box.OnButtonClick(7, &box, 1, nullptr);
    // With time 0, a single zero update ends the flight out.
    EXPECT_TRUE(box.Update(0.0f));
    EXPECT_EQ(answers.calls, (Journal{"in 0", "out 7", "closed 7 1"}));
}
