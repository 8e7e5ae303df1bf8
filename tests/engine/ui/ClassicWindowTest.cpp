// The classic window built from fixture ui files: size and place, the
// window description's class check, fades, the description-name form, the
// background drawn on the software renderer, and closing.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Xml.h"
#include "engine/graphics/GraphicsTestSupport.h"
#include "engine/ui/ClassicWindow.h"

using namespace gfxtest;

namespace {

class ClassicWindowTest : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        std::filesystem::create_directories("assets/ui");
        TPlatform::Instance()->SetGameName("OstravineMahjong2");
        TPlatform::Instance()->SetCompanyName("Korrim Games");
        TPlatform::Instance()->CreateUserFolders();
        TLogger::Destroy();
        // 500 x 200 background: red, with a blue left half for the pixel test
        WritePng("ui/back.png", 500, 200, [](int x, int) { return x < 250 ? 0xFF0000FFu : 0xFFFF0000u; });
        WritePng("ui/small.png", 20, 10, [](int, int) { return 0xFFFF0000u; });
    }
    void TearDown() override
    {
        InterfaceInfo.Clear();
        TLogger::Destroy();
        TPlatform::Destroy();
        AssetFixture::TearDown();
    }
    static void WriteUi(const std::string& name, const std::string& body)
    {
        std::ofstream("assets/ui/" + name) << "<ui>" << body << "</ui>";
    }
};

} // namespace

TEST_F(ClassicWindowTest, SizeAndPlace)
{
    struct Case {
        const char* body;
        TWindowRect want;
    };
    const Case cases[] = {
        {"<object name='window' type='window' x='680' y='384' w='400' h='300'/>", {480, 234, 400, 300}},
        // the background's size, centred on the box's point
        {"<object name='window' type='window' x='680' y='384' image='ui/back'/>", {430, 284, 500, 200}},
        {"<object name='window' type='window' x='680' y='384' w='100' image='ui/back'/>", {630, 284, 100, 200}},
        {"<object name='window' type='window' x='680' y='384'/>", {0, 0, 1360, 768}},
        {"<object name='window' type='window' x='101' y='51' w='3' h='3'/>", {100, 50, 3, 3}},
        // a style fills the size the box leaves at 0
        {"<style name='s' w='300' h='100'/><object name='window' type='window' x='150' y='50' style='s'/>",
         {0, 0, 300, 100}},
        // a fly window's description is a window description too
        {"<object name='window' type='flywindow' x='680' y='384' w='200' h='100'/>", {580, 334, 200, 100}},
        // no window box, or one of another class: design area at the origin
        {"<object name='other' type='window' x='680' y='384' w='10' h='10'/>", {0, 0, 1360, 768}},
        {"<object name='window' type='image' x='680' y='384' w='10' h='10' image='ui/back'/>", {0, 0, 1360, 768}},
    };
    for (const Case& c : cases) {
        WriteUi("sized.xml", c.body);
        TClassicWindow window("ui/sized.xml", true);
        EXPECT_EQ(window.mX, c.want.x) << c.body;
        EXPECT_EQ(window.mY, c.want.y) << c.body;
        EXPECT_EQ(window.mW, c.want.w) << c.body;
        EXPECT_EQ(window.mH, c.want.h) << c.body;
        EXPECT_TRUE(window.mAutoDelete);
        EXPECT_EQ(window.GetCloseResult(), -1);
    }
    EXPECT_NE(ReadText(TLogger::Instance()->FilePath()).find("TClassicWindow: box window is not a window description"),
              std::string::npos);
}

TEST_F(ClassicWindowTest, MissingFileGivesAnEmptyDesignSizedWindow)
{
    TClassicWindow window("ui/nosuch.xml", true);
    EXPECT_EQ(window.GetDescription(), nullptr);
    ASSERT_NE(window.GetHolder(), nullptr);
    EXPECT_TRUE(window.GetHolder()->Boxes().empty());
    EXPECT_TRUE(window.GetChildren().empty());
    EXPECT_EQ(window.mW, 1360);
    EXPECT_EQ(window.mH, 768);
    EXPECT_NE(ReadText(TLogger::Instance()->FilePath()).find("File not found ui/nosuch.xml"), std::string::npos);

    // Without load nothing is read until the owner loads.
    TClassicWindow later("ui/nosuch.xml", false);
    EXPECT_EQ(later.GetHolder(), nullptr);
    WriteUi("later.xml", "<object name='window' type='window' x='50' y='50' w='10' h='10'/><object name='b'/>");
    later.LoadFromXml("ui/later.xml", false);
    EXPECT_EQ(later.mX, 45);
    ASSERT_NE(later.GetHolder()->FindBox("b"), nullptr);
    later.LoadFromXml("ui/nosuch.xml", false); // a reload replaces the holder
    EXPECT_EQ(later.GetHolder()->FindBox("b"), nullptr);
    EXPECT_EQ(later.GetDescription(), nullptr);
}

TEST_F(ClassicWindowTest, FadesInAndOutOverTheAlphaTime)
{
    WriteUi("fade.xml", "<object name='window' type='window' alphatime='0.5'/>");
    TClassicWindow window("ui/fade.xml", true);
    EXPECT_FLOAT_EQ(window.mAlpha, 1.0f);
    window.Show();
    EXPECT_FLOAT_EQ(window.mAlpha, 0.0f);
    window.Update(0.25f);
    EXPECT_FLOAT_EQ(window.mAlpha, 0.5f);
    window.Update(0.05f);
    EXPECT_FLOAT_EQ(window.mAlpha, 0.6f);
    // Hidden at 0.6: down to 0 in 0.3 s.
    window.Hide();
    EXPECT_FLOAT_EQ(window.mAlpha, 0.6f);
    window.Update(0.15f);
    EXPECT_NEAR(window.mAlpha, 0.3f, 1e-5);
    window.Update(0.15f);
    EXPECT_FLOAT_EQ(window.mAlpha, 0.0f);
    window.Hide(); // already out: stays at 0
    EXPECT_FLOAT_EQ(window.mAlpha, 0.0f);

    WriteUi("instant.xml", "<object name='window' type='window'/>");
    TClassicWindow instant("ui/instant.xml", true);
    instant.Hide();
    EXPECT_FLOAT_EQ(instant.mAlpha, 0.0f);
    instant.Show();
    EXPECT_FLOAT_EQ(instant.mAlpha, 1.0f);
}

TEST_F(ClassicWindowTest, WindowFromADescriptionName)
{
    WriteUi("interface.xml", "<object name='board' type='window' image='ui/back'/>"
                             "<object name='sized' type='window' x='100' y='100' w='50' h='40'/>"
                             "<object name='plain' x='100' y='100' w='50' h='40'/>");
    TiXmlElement* root = XmlOpenShared("ui/interface.xml");
    ASSERT_NE(root, nullptr);
    InterfaceInfo.Load(root);
    XmlCloseShared();

    TClassicWindow board("board");
    EXPECT_EQ(board.mId, 4);
    EXPECT_FALSE(board.mAutoDelete);
    EXPECT_EQ(board.GetHolder(), nullptr);
    EXPECT_TRUE(board.GetChildren().empty());
    EXPECT_EQ(board.GetDescription(), InterfaceInfo.FindBox("board"));
    EXPECT_EQ(board.mW, 500);
    EXPECT_EQ(board.mH, 200);

    TClassicWindow sized("sized");
    EXPECT_EQ(sized.mX, 75);
    EXPECT_EQ(sized.mY, 80);

    // Unknown, or not a window description: the design area at the origin.
    for (const char* name : {"nosuch", "plain"}) {
        TClassicWindow window(name);
        EXPECT_EQ(window.GetDescription(), nullptr) << name;
        EXPECT_EQ(window.mX, 0) << name;
        EXPECT_EQ(window.mW, 1360) << name;
    }
}

TEST_F(ClassicWindowTest, DrawsItsBackgroundUnderTheWindowWithTheFade)
{
    WriteUi("draw.xml", "<object name='window' type='window' x='30' y='20' image='ui/small' alphatime='1'/>");
    TClassicWindow window("ui/draw.xml", true);
    ASSERT_EQ(window.mX, 20);
    ASSERT_EQ(window.mY, 15);
    window.Draw();
    EXPECT_TRUE(Near(Pixel(20, 15), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(Pixel(39, 24), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(Pixel(19, 15), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(40, 24), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(20, 25), {0, 0, 0, 255}, 0));

    // Half way through the fade in, the background is half drawn.
    window.Show();
    window.Update(0.5f);
    Clear(0, 0, 0);
    window.Draw();
    EXPECT_TRUE(Near(Pixel(25, 20), {128, 0, 0, 255}, 3));

    // Placed on a new centre, the background goes along.
    window.PlaceAt(10, 5);
    window.Update(0.5f);
    Clear(0, 0, 0);
    window.Draw();
    EXPECT_EQ(window.mX, 0);
    EXPECT_EQ(window.mY, 0);
    EXPECT_TRUE(Near(Pixel(0, 0), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(Pixel(25, 20), {0, 0, 0, 255}, 0));
}

TEST_F(ClassicWindowTest, CloseStoresTheResultAndReportsDone)
{
    WriteUi("close.xml", "<object name='window' type='window'/><object name='b' type='button' create='0'/>");
    TClassicWindow window("ui/close.xml", true);
    EXPECT_FALSE(window.Update(0.01f));
    window.Close(7);
    EXPECT_EQ(window.GetCloseResult(), 7);
    EXPECT_TRUE(window.Update(0.01f));
    // A box that makes no control can still be read by name.
    EXPECT_NE(window.GetHolder()->FindBox("b"), nullptr);
    EXPECT_EQ(window.CreateControl(nullptr), nullptr);
    EXPECT_EQ(window.GetType(), kWindowTypeClassic);
    EXPECT_EQ(static_cast<TMyButtonListener&>(window).GetType(), kWindowTypeClassic);
}
