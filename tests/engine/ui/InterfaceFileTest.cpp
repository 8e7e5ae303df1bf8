// The shipped "ui/interface.xml": every style it promises is there with the
// right class, and every picture it names loads and holds its frames.
#include <gtest/gtest.h>

#include "engine/core/Xml.h"
#include "engine/graphics/GraphicsTestSupport.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/UIInfoHolder.h"

namespace {

class ShippedInterface : public gfxtest::RenderFixture {
protected:
    // The holder is emptied while the render fixture is still set up.
    void TearDown() override
    {
        holder.Clear();
        RenderFixture::TearDown();
    }
    TUIInfoHolder holder;
};

// True when the frame is non-empty and lies wholly inside the texture; for example, a 40-high
// frame at y 120 fits a 160-high strip.
bool Inside(const TUIRect& r, const TTexture& t)
{
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= t.GetWidth() && r.y + r.h <= t.GetHeight();
}

} // namespace

TEST_F(ShippedInterface, StylesAndTheirPictures)
{
    // Open and close bracket the load, and the root is used only in between.
    TiXmlElement* root = XmlOpenShared("ui/interface.xml");
    ASSERT_NE(root, nullptr);
    holder.Load(root);
    XmlCloseShared();

    for (const char* name : {"text", "textwrapped", "textlight", "title", "edit"}) {
        const auto* style = dynamic_cast<const TUITextStyle*>(holder.FindStyle(name));
        ASSERT_NE(style, nullptr) << name;
        EXPECT_FALSE(style->mFont.empty()) << name;
        // Each text style's alpha must be exactly 1.
        EXPECT_EQ(style->mColor.a, 1.0f) << name;
    }
    for (const char* name : {"button", "smallbutton", "checkbox"}) {
        const auto* style = dynamic_cast<const TUIButtonStyle*>(holder.FindStyle(name));
        ASSERT_NE(style, nullptr) << name;
        // Four frames (normal, over, down and disabled), each checked against the strip and the
        // style's own size.
        EXPECT_EQ(style->mFrames.states, 4) << name;
        CountedPtr<TTexture> strip = TTexture::Get(style->mImage);
        ASSERT_TRUE(strip) << style->mImage;
        for (const TUIRect& frame : {style->mFrames.normal, style->mFrames.over, style->mFrames.down,
                                     style->mFrames.disabled}) {
            EXPECT_TRUE(Inside(frame, *strip)) << name;
            EXPECT_EQ(frame.w, style->mW) << name;
            EXPECT_EQ(frame.h, style->mH) << name;
        }
    }
    EXPECT_TRUE(dynamic_cast<const TUIButtonStyle*>(holder.FindStyle("checkbox"))->mCheckbox);

    const auto* slider = dynamic_cast<const TUISliderStyle*>(holder.FindStyle("slider"));
    ASSERT_NE(slider, nullptr);
    CountedPtr<TTexture> track = TTexture::Get(slider->mImage);
    CountedPtr<TTexture> thumb = TTexture::Get(slider->mThumb);
    ASSERT_TRUE(track);
    ASSERT_TRUE(thumb);
    // The thumb's centre travels inside the groove, which is wider than the two margins.
    EXPECT_EQ(slider->mXOffset, thumb->GetWidth() / 2);
    EXPECT_GT(track->GetWidth(), 2 * slider->mXOffset);

    for (const char* panel : {"ui/panel", "ui/panelsmall"})
        EXPECT_TRUE(TTexture::Get(panel)) << panel;
}
