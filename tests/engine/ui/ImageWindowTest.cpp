// The image window: fit mode and natural size on the software renderer, the
// description, and the cursor over a finger image.
#include <gtest/gtest.h>

#include "engine/ui/ImageWindow.h"
#include "engine/ui/UIInfoHolder.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/engine/ui/WidgetTestSupport.h"

using namespace widgettest;
using gfxtest::Near;

namespace {

// Pictures shared by all tests: a 200 x 100 and a 50 x 50 red one, and the two-colour tiny one.
class ImageWindowTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        WritePng("ui/wide.png", 200, 100, [](int, int) { return 0xFFFF0000u; });
        WritePng("ui/square.png", 50, 50, [](int, int) { return 0xFFFF0000u; });
        // 4 x 2: red left half, blue right half
        WritePng("ui/tiny.png", 4, 2, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
    }
};

} // namespace

TEST_F(ImageWindowTest, FitKeepsTheAspectAndCentres)
{
    struct Case {
        const char* image;
        int32_t mode;
        int w, h;
        float scale;
        int offsetX, offsetY;
    };
    // The fit scale is the smaller of the two ratios, and the spare room is split in halves. 200 x
    // 100 into 100 x 100 scales by 0.5 to 100 x 50, leaving 25 above. 50 x 50 into 75 x 60 scales
    // by 1.2 to 60 x 60, and (75 - 60) / 2 gives 7 in whole pixels.
    const Case cases[] = {
        {"ui/wide", TMyImage::kDrawFit, 100, 100, 0.5f, 0, 25},
        {"ui/square", TMyImage::kDrawFit, 100, 200, 2.0f, 0, 50},
        {"ui/square", TMyImage::kDrawFit, 75, 60, 1.2f, 7, 0},
        // Any other mode: natural size from the corner, not clipped.
        {"ui/wide", TMyImage::kDrawNatural, 100, 100, 1.0f, 0, 0},
        {"ui/wide", 5, 10, 10, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        TMyImage image;
        image.mSprite.SetImage(c.image);
        image.SetRect(0, 0, c.w, c.h);
        image.mDrawMode = c.mode;
        // The scale and the fit offsets are worked out while drawing.
        image.DrawSelf();
        EXPECT_FLOAT_EQ(image.mSprite.mScaleX, c.scale) << c.image << " " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(image.mSprite.mScaleY, c.scale) << c.image << " " << c.w << "x" << c.h;
        EXPECT_EQ(image.mFitOffsetX, c.offsetX) << c.image << " " << c.w << "x" << c.h;
        EXPECT_EQ(image.mFitOffsetY, c.offsetY) << c.image << " " << c.w << "x" << c.h;
    }
}

TEST_F(ImageWindowTest, DrawsInsideItsParentWithTheAlphas)
{
    TMyWindow parent;
    parent.SetRect(10, 20, 40, 40);
    // Built with the parent, so parent.Draw draws it too.
    auto* image = new TMyImage(&parent);
    image->mSprite.SetImage("ui/tiny");
    image->SetRect(2, 3, 20, 20);
    image->mDrawMode = TMyImage::kDrawFit;
    // 4 x 2 scaled by 5 into 20 x 20: 20 x 10 from (12, 23 + 5).
    parent.Draw();
    // Red covers columns 12 to 21 and blue covers 22 to 31, in rows 28 to 37; the last three
    // checks lie just outside that area.
    EXPECT_TRUE(Near(Pixel(12, 28), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(21, 37), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(22, 28), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(Pixel(31, 37), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(Pixel(12, 27), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(12, 38), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(32, 28), {0, 0, 0, 255}, 0));

    // Natural size: 4 x 2 at the corner; half the parent's and half its own alpha.
    Clear(0, 0, 0);
    image->mDrawMode = TMyImage::kDrawNatural;
    parent.SetAlpha(0.5f);
    image->SetAlpha(0.5f);
    parent.Draw();
    // The alphas multiply: 0.5 x 0.5 = 0.25, and 255 x 0.25 is about 64.
    EXPECT_TRUE(Near(Pixel(12, 23), {64, 0, 0, 255}, 2));
    // Unscaled, blue starts at column 14, two pixels right of 12, and column 16 lies past the
    // picture's 4 pixels.
    EXPECT_TRUE(Near(Pixel(15, 24), {0, 0, 64, 255}, 2));
    EXPECT_TRUE(Near(Pixel(16, 23), {0, 0, 0, 255}, 0));

    // Without a picture nothing is drawn.
    Clear(0, 0, 0);
    // A name that loads no picture.
    image->mSprite.SetImage("ui/nosuch");
    parent.Draw();
    EXPECT_TRUE(Near(Pixel(12, 23), {0, 0, 0, 255}, 0));
}

TEST_F(ImageWindowTest, DescriptionAndCursor)
{
    TUIInfoHolder holder;
    ASSERT_TRUE(uitest::LoadText(holder, "<ui>"
                                         "<object name='sized' type='image' image='ui/wide' x='100' y='50' "
                                         "halign='0' id='3' dofinger='1' drawmode='1' a='0.5'/>"
                                         "<object name='given' type='image' image='ui/wide' rect='1.2.30.0' "
                                         "dofinger='1' cursorover='hand'/>"
                                         "<object name='plain' type='image' image='ui/square' x='300' y='300'/>"
                                         "</ui>"));
    // Returns null when the name is missing or the box is not an image description.
    const auto box = [&](const char* name) { return dynamic_cast<TUIMyImage*>(holder.FindBox(name)); };
    TMyWindow screen;
    screen.SetRect(0, 0, 1360, 768);
    // Each image is added to screen as a child, in creation order.
    TMyImage* sized = TMyImage::CreateFromDescription(box("sized"), &screen);
    TMyImage* given = TMyImage::CreateFromDescription(box("given"), &screen);
    TMyImage* plain = TMyImage::CreateFromDescription(box("plain"), &screen);
    ASSERT_EQ(screen.GetChildren().size(), 3u);
    EXPECT_EQ(screen.GetChildren()[0], sized);
    EXPECT_EQ(sized->GetType(), kWindowTypeImage);
    // Without a size, the picture's.
    EXPECT_EQ(sized->mName, "sized");
    EXPECT_EQ(sized->mId, 3);
    EXPECT_EQ(sized->GetW(), 200);
    EXPECT_EQ(sized->GetH(), 100);
    // halign 0 centres on x, so 100 - 200 / 2 = 0.
    EXPECT_EQ(sized->GetX(), 0); // centred on 100
    EXPECT_EQ(sized->mDrawMode, TMyImage::kDrawFit);
    EXPECT_FLOAT_EQ(sized->mAlpha, 0.5f);
    // dofinger without cursorover yields "handspot".
    EXPECT_EQ(sized->mOverCursor, "handspot");
    EXPECT_EQ(given->GetX(), 1);
    EXPECT_EQ(given->GetW(), 30);
    // The rect gives a height of 0, which is replaced by the picture's 100.
    EXPECT_EQ(given->GetH(), 100);
    EXPECT_FALSE(plain->mHandCursor);
    // A null description leaves the image as it was.
    sized->ApplyDescription(nullptr);
    EXPECT_EQ(sized->mId, 3);

    // A finger image shows its over cursor; the window manager then applies
    // the hand. An image without the finger changes no cursor.
    LoadCursors();
    sized->OnMouseEnter();
    EXPECT_EQ(CurrentCursor(), "handspot");
    sized->OnMouseLeave();
    EXPECT_EQ(CurrentCursor(), "default");
    // The images are used again below, under a new root.
    screen.RemoveAllChildren(false, false);
    TMyWindow* root = new TMyWindow();
    root->SetRect(0, 0, 1360, 768);
    sized->AttachTo(root);
    plain->AttachTo(root);
    delete given;
    // Once the root is a screen, mouse moves reach the images through the window manager.
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(root, false, 0));
    TMyWindowManager::Instance()->OnMouseMove(50, 50, 0);
    EXPECT_EQ(TMyWindowManager::Instance()->GetHovered(), sized);
    // Over the finger image, the manager sets "hand" in place of "handspot".
    EXPECT_EQ(CurrentCursor(), "hand");
    TMyWindowManager::Instance()->OnMouseMove(310, 310, 0);
    EXPECT_EQ(TMyWindowManager::Instance()->GetHovered(), plain);
    EXPECT_EQ(CurrentCursor(), "default");
    TGameCursors::Existing()->SelectCursor("handspot");
    TMyWindowManager::Instance()->OnMouseMove(800, 700, 0);
    EXPECT_EQ(TMyWindowManager::Instance()->GetHovered(), root);
    // The root changes no cursor, so the one selected by hand stays.
    EXPECT_EQ(CurrentCursor(), "handspot");
}
