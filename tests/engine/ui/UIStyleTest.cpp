// Styles applied to boxes: the base rules, the class rules, the class check
// with its log line, and where a named style is found.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/UIControls.h"

using uitest::LoadText;

namespace {

class UIStyleTest : public uitest::LogFixture {
protected:
    template <typename T>
    const T* Box(const TUIInfoHolder& holder, const std::string& name)
    {
        const T* box = dynamic_cast<const T*>(holder.FindBox(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
};

} // namespace

TEST_F(UIStyleTest, BaseRules)
{
    struct Case {
        const char* box;
        const char* style;
        int32_t w, valign;
        float colorAlpha;
        const char* enterSound;
    };
    const Case cases[] = {
        // a box's own size wins; the style fills a zero one
        {"w='50'", "w='80'", 50, -1, 0, "btnmouseenter"},
        {"", "w='80'", 80, -1, 0, "btnmouseenter"},
        // the style's alignment replaces the box's; a missing one leaves it
        {"valign='1'", "valign='0'", 0, 0, 0, "btnmouseenter"},
        {"valign='1'", "", 0, 1, 0, "btnmouseenter"},
        // an all-zero colour changes nothing; any non-zero component does
        {"color='1.1.1.255'", "color='0.0.0.0'", 0, -1, 1, "btnmouseenter"},
        {"color='1.1.1.255'", "color='0.0.0.1'", 0, -1, 1 / 255.0f, "btnmouseenter"},
        // non-empty sounds replace the box's; empty ones do not
        {"", "soundmouseenter='chime'", 0, -1, 0, "chime"},
        {"soundmouseenter='own'", "soundmouseenter=''", 0, -1, 0, "own"},
    };
    for (const Case& c : cases) {
        TUIInfoHolder holder;
        ASSERT_TRUE(LoadText(holder, std::string("<ui><style name='s' ") + c.style + "/><object name='b' style='s' " +
                                         c.box + "/></ui>"));
        const TUIBaseBox* box = holder.FindBox("b");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->mW, c.w) << c.box << " / " << c.style;
        EXPECT_EQ(box->mValign, c.valign) << c.box << " / " << c.style;
        EXPECT_FLOAT_EQ(box->mColor.a, c.colorAlpha) << c.box << " / " << c.style;
        EXPECT_EQ(box->mEnterSound, c.enterSound) << c.box << " / " << c.style;
        EXPECT_EQ(box->mStyleName, "s");
    }
}

TEST_F(UIStyleTest, ButtonRulesAndWrongStyleClass)
{
    TUIInfoHolder holder;
    ASSERT_TRUE(LoadText(holder,
                         "<ui>"
                         "<style name='btn' type='button' font='big' image='ui/strip' normalrect='0.0.100.40' "
                         "overrect='0.40.100.40' downrect='0.80.100.40' disabledrect='0.120.100.40' captionoffy='3' "
                         "minalpha='0.5' vh='20' vw='30' checkbox='1' flags='2' wrapped='1' w='100' color='ff0000' "
                         "downtextoff='4'/>"
                         "<style name='strip' type='button' states='2'/>"
                         "<style name='plain' font='big' w='100'/>"
                         "<object name='a' type='button' style='btn' captionoffy='9' vh='5'/>"
                         "<object name='b' type='button' style='strip' image='own' normalrect='1.1.10.10'/>"
                         "<object name='c' type='button' style='plain' font='mine'/>"
                         "<object name='d' type='regenerbutton2' style='btn'/>"
                         "</ui>"));
    const auto* a = Box<TUIMyButton>(holder, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->mFont, "big");
    EXPECT_EQ(a->mImage, "ui/strip");
    EXPECT_EQ(a->mFrames.over, (TUIRect{0, 40, 100, 40}));
    EXPECT_EQ(a->mFrames.states, 4);
    EXPECT_EQ(a->mCaptionOffY, 3);
    EXPECT_FLOAT_EQ(a->mMinAlpha, 0.5f);
    EXPECT_EQ(a->mVh, 5);  // the box's own
    EXPECT_EQ(a->mVw, 30); // filled from the style
    EXPECT_TRUE(a->mCheckbox);
    EXPECT_EQ(a->mFlags, 2);
    EXPECT_TRUE(a->mWrapped);
    EXPECT_EQ(a->mDownTextOff, 4);
    EXPECT_EQ(a->mW, 100);
    EXPECT_FLOAT_EQ(a->mColor.r, 1.0f);

    // A style without rectangles keeps the box's own, and still sets the count.
    const auto* b = Box<TUIMyButton>(holder, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mImage, "own");
    EXPECT_EQ(b->mFrames.normal, (TUIRect{1, 1, 10, 10}));
    EXPECT_EQ(b->mFrames.states, 2);

    // A style of another class is refused whole, with one log line.
    const auto* c = Box<TUIMyButton>(holder, "c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mFont, "mine");
    EXPECT_EQ(c->mW, 0);
    EXPECT_EQ(Count(Log(), "TUIMyButton  wrong style conversion\n"), 1);

    // Button subclasses take the button rules.
    const auto* d = Box<TUIRegenerateButton2Info>(holder, "d");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mImage, "ui/strip");
}

TEST_F(UIStyleTest, TextImageTextAndSelectedTextRules)
{
    TUIInfoHolderSelectUser holder;
    ASSERT_TRUE(LoadText(holder,
                         "<ui>"
                         "<style name='t' type='text' font='title' flags='1' dofinger='1' wrapped='1' "
                         "color='0.0.255.255' overcolor='255.0.0.255'/>"
                         "<style name='p' font='default' flags='2'/>"
                         "<style name='u' type='textselectuser' font='big' backcolor='0.255.0.255' "
                         "framecolor='1.2.3.0' color='9.9.9.255'/>"
                         "<object name='txt' type='text' style='t' flags='5'/>"
                         "<object name='it' type='imagetext' style='t' selectedcolor='0.0.0.0'/>"
                         "<object name='it2' type='imagetext' style='p' color='5.5.5.255'/>"
                         "<object name='ed' type='edit' style='t' color='1.1.1.255'/>"
                         "<object name='su' type='textselectuser' style='u' framecolor='7.7.7.255'/>"
                         "<object name='su2' type='textselectuser' style='t'/>"
                         "</ui>"));
    const auto* txt = Box<TUIText>(holder, "txt");
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->mFont, "title");
    EXPECT_EQ(txt->mFlags, 5); // the box's own non-zero flags stay
    EXPECT_TRUE(txt->mDoFinger);

    // The text style's over and selected colours default to its own colour.
    const auto* it = Box<TUIImageText>(holder, "it");
    ASSERT_NE(it, nullptr);
    EXPECT_TRUE(it->mWrapped);
    EXPECT_FLOAT_EQ(it->mOverColor.r, 1.0f);
    EXPECT_FLOAT_EQ(it->mSelectedColor.b, 1.0f);
    EXPECT_EQ(it->mFlags, 1);

    // A style of another class: the text rules, nothing of the label's own, a log line.
    const auto* it2 = Box<TUIImageText>(holder, "it2");
    ASSERT_NE(it2, nullptr);
    EXPECT_EQ(it2->mFont, "default");
    EXPECT_EQ(it2->mFlags, 2);
    EXPECT_FALSE(it2->mWrapped);
    EXPECT_FLOAT_EQ(it2->mOverColor.r, 5 / 255.0f);

    // The edit field's text colour is its own, taken before the style.
    const auto* ed = Box<TUIEdit>(holder, "ed");
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->mFont, "title");
    EXPECT_FLOAT_EQ(ed->mColor.b, 1.0f);
    EXPECT_FLOAT_EQ(ed->mTextColor.b, 1 / 255.0f);

    // Selected text: colours with a non-zero alpha are copied, others stay.
    const auto* su = Box<TUITextSelected>(holder, "su");
    ASSERT_NE(su, nullptr);
    EXPECT_EQ(su->mFont, "big");
    EXPECT_FLOAT_EQ(su->mBackColor.g, 1.0f);
    EXPECT_FLOAT_EQ(su->mFrameColor.r, 7 / 255.0f);
    EXPECT_FLOAT_EQ(su->mNormalColor.r, 9 / 255.0f);
    // A text style on a selected text: the text rules only.
    const auto* su2 = Box<TUITextSelected>(holder, "su2");
    ASSERT_NE(su2, nullptr);
    EXPECT_EQ(su2->mFont, "title");
    EXPECT_FALSE(su2->mWrapped);
    EXPECT_EQ(su2->mSelectOverColor.a, 0.0f);

    const std::string log = Log();
    EXPECT_EQ(Count(log, "TUIImageText wrong style conversion\n"), 1) << log;
    EXPECT_EQ(Count(log, "TUITextSelected wrong style conversion\n"), 1) << log;
}

TEST_F(UIStyleTest, SliderRules)
{
    TUIInfoHolder holder;
    ASSERT_TRUE(LoadText(holder,
                         "<ui>"
                         "<style name='s' type='slider' tumb='ui/thumb' xoffset='4' w='300' color='ff0000'/>"
                         "<style name='t' type='text' font='x' w='300'/>"
                         "<object name='a' type='slider' style='s' image='own' value='0.7' yoffset='9'/>"
                         "<object name='b' type='slider' style='t' value='0.7'/>"
                         "</ui>"));
    const auto* a = Box<TUIBaseSlider>(holder, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->mImage, "own");
    EXPECT_EQ(a->mThumb, "ui/thumb");
    EXPECT_EQ(a->mXOffset, 4);
    EXPECT_EQ(a->mYOffset, 0);   // always copied
    EXPECT_EQ(a->mValue, 0.0f);  // always copied
    EXPECT_EQ(a->mW, 0);         // no base rules for sliders
    EXPECT_EQ(a->mColor.a, 0.0f);

    const auto* b = Box<TUIBaseSlider>(holder, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->mValue, 0.7f);
    EXPECT_EQ(b->mW, 0);
    EXPECT_EQ(Count(Log(), "TUIBaseSlider wrong style conversion\n"), 1);
}

TEST_F(UIStyleTest, WhereANamedStyleIsFound)
{
    ASSERT_TRUE(LoadText(InterfaceInfo,
                         "<ui>"
                         "<object name='shared' style='onlyhere' w='1'/>"
                         "<style name='both' w='11'/>"
                         "<style name='onlyshared' w='22'/>"
                         "<style name='onlyhere' w='33'/>"
                         "</ui>"));
    // The shared file's own boxes take its own styles, even those below them.
    EXPECT_EQ(InterfaceInfo.FindBox("shared")->mW, 1);

    TUIInfoHolder holder;
    ASSERT_TRUE(LoadText(holder,
                         "<ui>"
                         "<object name='a' style='both'/>"
                         "<object name='b' style='onlyshared'/>"
                         "<object name='c' style='nowhere' valign='1'/>"
                         "<object name='d' style='dup'/>"
                         "<style name='both' w='44'/>"
                         "<style name='dup' w='55'/>"
                         "<style name='dup' w='66'/>"
                         "<style name='bad' type='nosuchtype' w='77'/>"
                         "<style name='dup2' type='nosuchtype' w='77'/>"
                         "<style name='dup2' w='88'/>"
                         "<object name='e' style='dup2'/>"
                         "<unknown/>"
                         "</ui>"));
    EXPECT_EQ(holder.FindBox("a")->mW, 44); // the window's own style wins
    EXPECT_EQ(holder.FindBox("b")->mW, 22); // found in the shared file
    EXPECT_EQ(holder.FindBox("c")->mW, 0);  // found nowhere: the box as read
    EXPECT_EQ(holder.FindBox("c")->mValign, 1);
    EXPECT_EQ(holder.FindBox("d")->mW, 55); // the first of a name wins
    EXPECT_EQ(holder.FindBox("e")->mW, 88); // a skipped style does not take the name
    EXPECT_EQ(holder.StyleCount(), 3u);
    EXPECT_EQ(holder.FindStyle("bad"), nullptr);
}

TEST_F(UIStyleTest, HolderListAndLookup)
{
    TUIInfoHolder holder;
    holder.Load(nullptr);
    EXPECT_TRUE(holder.Boxes().empty());
    ASSERT_TRUE(LoadText(holder, "<ui/>"));
    EXPECT_TRUE(holder.Boxes().empty());
    EXPECT_EQ(holder.FindBox(""), nullptr);

    ASSERT_TRUE(LoadText(holder,
                         "<root>"
                         "<object name='x' id='1'/>"
                         "<object type='bogus' name='y'/>"
                         "<object name='x' id='2'/>"
                         "<object id='3'/>"
                         "<group><object name='deep'/></group>"
                         "</root>"));
    ASSERT_EQ(holder.Boxes().size(), 3u);
    EXPECT_EQ(holder.FindBox("x")->mId, 1);
    EXPECT_EQ(holder.Boxes()[1]->mId, 2);
    EXPECT_EQ(holder.FindBox("")->mId, 3);
    EXPECT_EQ(holder.FindBox("y"), nullptr);
    EXPECT_EQ(holder.FindBox("deep"), nullptr);
    EXPECT_EQ(holder.FindBox("X"), nullptr);

    // A second file appends.
    ASSERT_TRUE(LoadText(holder, "<ui><object name='z'/></ui>"));
    ASSERT_EQ(holder.Boxes().size(), 4u);
    EXPECT_EQ(holder.Boxes().back()->mName, "z");
}
