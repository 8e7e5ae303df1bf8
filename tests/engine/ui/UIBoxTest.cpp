// Reading description boxes: which class each "type" makes, the base
// attributes with their defaults and two rectangle forms, colours, button
// frames and the readers of every box class.
#include <gtest/gtest.h>

#include <typeinfo>

#include "UITestSupport.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UIWindowInfo.h"

using uitest::LoadText;

namespace {

// One object element with the given attributes in a plain holder.
const TUIBaseBox* ReadOne(TUIInfoHolder& holder, const std::string& attributes)
{
    // Wraps the attributes in one object element named 'b', reports the attributes if loading
    // fails, and returns whatever the holder finds under 'b'; that is null when the type is not
    // known to the holder.
    EXPECT_TRUE(LoadText(holder, "<ui><object name='b' " + attributes + "/></ui>")) << attributes;
    return holder.FindBox("b");
}

// Casts to the expected box class and records a failure on a mismatch. It then returns one static
// default-built T, so the field checks that follow read defaults instead of dereferencing null;
// there is one such static per T.
template <typename T>
const T& As(const TUIBaseBox* box)
{
    const T* typed = dynamic_cast<const T*>(box);
    EXPECT_NE(typed, nullptr);
    static const T empty;
    return typed ? *typed : empty;
}

} // namespace

// Maps each "type" value to the exact box class and its mType code: 'rect', an empty type and a
// missing type all give the base box with 17. Matching is case sensitive, since 'Rect' makes
// nothing. Both button kinds report 0.
TEST(UIBoxTypes, EachTypeMakesItsClassAndCode)
{
    struct Case {
        const char* attributes;
        const std::type_info* type; // null: no box
        // The mType the created box must carry.
        int32_t code;
    };
    const Case cases[] = {
        {"type='image'", &typeid(TUIMyImage), 16},
        {"type='button'", &typeid(TUIMyButton), 0},
        {"type='hintbox'", &typeid(TUIHintBox), 17},
        {"type='backbox'", &typeid(TUIBackBox), 17},
        {"type='taskbox'", &typeid(TUITaskBox), 17},
        {"type='listbox'", &typeid(TUIListBox), 4},
        {"type='toolholder'", &typeid(TUIToolHolder), 5},
        {"type='regenerbutton2'", &typeid(TUIRegenerateButton2Info), 6},
        {"type='text'", &typeid(TUIText), 8},
        {"type='imagetext'", &typeid(TUIImageText), 9},
        {"type='tutorialwindow'", &typeid(TUITutorialWindow), 10},
        {"type='tutorial'", &typeid(TUITutorial), 11},
        {"type='window'", &typeid(TUIClassicWindow), 12},
        {"type='flywindow'", &typeid(TUIFlyWindow), 13},
        {"type='slider'", &typeid(TUIBaseSlider), 14},
        {"type='edit'", &typeid(TUIEdit), 15},
        {"type='rect'", &typeid(TUIBaseBox), 17},
        {"type=''", &typeid(TUIBaseBox), 17},
        {"", &typeid(TUIBaseBox), 17},
        {"type='regenervideobutton2'", &typeid(TRegenerateVideoButton2Info), 0},
        {"type='lockinterfbtn'", &typeid(TUILockInterfButton), 18},
        {"type='Rect'", nullptr, 0},
        {"type='textselectuser'", nullptr, 0}, // only the profile-choice holder knows it
        {"type='unknown'", nullptr, 0},
    };
    // A fresh holder per case, so boxes from earlier cases cannot be found or counted.
    for (const Case& c : cases) {
        TUIInfoHolder holder;
        const TUIBaseBox* box = ReadOne(holder, c.attributes);
        // An unknown type leaves no box behind at all: the lookup fails and the holder's list
        // stays empty.
        if (!c.type) {
            EXPECT_EQ(box, nullptr) << c.attributes;
            EXPECT_TRUE(holder.Boxes().empty()) << c.attributes;
            continue;
        }
        ASSERT_NE(box, nullptr) << c.attributes;
        // typeid on the dereferenced polymorphic box gives its dynamic class, so a derived class
        // does not pass for its base or the reverse.
        EXPECT_EQ(typeid(*box), *c.type) << c.attributes;
        EXPECT_EQ(box->mType, c.code) << c.attributes;
    }

    // The profile-choice holder adds 'textselectuser', code 7, to the types it reads.
    TUIInfoHolderSelectUser selectUser;
    const TUIBaseBox* selected = ReadOne(selectUser, "type='textselectuser'");
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(typeid(*selected), typeid(TUITextSelected));
    EXPECT_EQ(selected->mType, 7);
    // A second load into the same holder still reads the plain types, here a button.
    ASSERT_TRUE(LoadText(selectUser, "<ui><object name='c' type='button'/></ui>"));
    const auto& button = *selectUser.FindBox("c");
    EXPECT_EQ(typeid(button), typeid(TUIMyButton)); // the rest as in a plain holder
}

// An object with no attributes but its name gets these defaults; only the enter and down sounds
// have names by default.
TEST(UIBoxBase, DefaultsOfAnEmptyObject)
{
    TUIInfoHolder holder;
    const TUIBaseBox* box = ReadOne(holder, "");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mName, "b");
    EXPECT_EQ(box->mParam, "");
    EXPECT_EQ(box->mFloatParam, 0.0f);
    EXPECT_EQ(box->mX, 0);
    EXPECT_EQ(box->mW, 0);
    EXPECT_EQ(box->mId, 0);
    // The colour starts fully zero, so an unset colour is transparent.
    EXPECT_EQ(box->mColor.a, 0.0f);
    EXPECT_EQ(box->mColor.r, 0.0f);
    EXPECT_EQ(box->mValign, -1);
    EXPECT_EQ(box->mHalign, -1);
    EXPECT_EQ(box->mStyleName, "");
    EXPECT_EQ(box->mEnterSound, "btnmouseenter");
    EXPECT_EQ(box->mLeaveSound, "");
    EXPECT_EQ(box->mDownSound, "btnmousedown");
    EXPECT_TRUE(box->mCreate);
}

// A rect attribute with four dotted numbers wins over x, y, w and h. With any other form, such as
// three numbers or letters, the single attributes decide. A value like "12px" reads its leading
// number, 12.
TEST(UIBoxBase, AttributesAndBothRectangleForms)
{
    struct Case {
        const char* attributes;
        TUIRect want;
    };
    // In the first case x='100' is ignored, and in the fourth y='1' is ignored because a full rect
    // was given; negative parts are accepted.
    const Case cases[] = {
        {"rect='5.6.7.8' x='100'", {5, 6, 7, 8}},
        {"x='1' y='2' w='3' h='4'", {1, 2, 3, 4}},
        // Three numbers are no rectangle: the four single attributes decide all.
        {"rect='5.6.7' w='9'", {0, 0, 9, 0}},
        {"rect='-5.-6.70.80' y='1'", {-5, -6, 70, 80}},
        {"rect='a.b.c.d' x='12px'", {12, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TUIInfoHolder holder;
        const TUIBaseBox* box = ReadOne(holder, c.attributes);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ((TUIRect{box->mX, box->mY, box->mW, box->mH}), c.want) << c.attributes;
    }

    // Every other base attribute set at once, including an empty enter sound and create='0'.
    TUIInfoHolder holder;
    const TUIBaseBox* box = ReadOne(holder,
                                    "param='p1' float_param='0.5' id='42' valign='0' halign='1' "
                                    "soundmouseenter='' soundmouseleave='leave' soundmousedown='tick' create='0'");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mParam, "p1");
    EXPECT_FLOAT_EQ(box->mFloatParam, 0.5f);
    EXPECT_EQ(box->mId, 42);
    EXPECT_EQ(box->mValign, 0);
    EXPECT_EQ(box->mHalign, 1);
    EXPECT_EQ(box->mEnterSound, ""); // an empty name plays nothing
    EXPECT_EQ(box->mLeaveSound, "leave");
    EXPECT_EQ(box->mDownSound, "tick");
    EXPECT_FALSE(box->mCreate);
}

// Dotted values are 0 to 255 per channel in r.g.b.a order, divided by 255. Six hex digits are
// RRGGBB with full alpha, and eight are AARRGGBB, so "80ff0000" has alpha 0x80 = 128, giving
// 128/255.
TEST(UIBoxBase, Colours)
{
    struct Case {
        const char* value;
        float r, g, b, a;
    };
    const Case cases[] = {
        {"255.0.0.128", 1, 0, 0, 128 / 255.0f},
        {"0.255.0.255", 0, 1, 0, 1},
        {"ff0000", 1, 0, 0, 1},
        {"80ff0000", 1, 0, 0, 128 / 255.0f},
        {"0.0.0.0", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TUIInfoHolder holder;
        const TUIBaseBox* box = ReadOne(holder, std::string("color='") + c.value + "'");
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(box->mColor.r, c.r) << c.value;
        EXPECT_FLOAT_EQ(box->mColor.g, c.g) << c.value;
        EXPECT_FLOAT_EQ(box->mColor.b, c.b) << c.value;
        EXPECT_FLOAT_EQ(box->mColor.a, c.a) << c.value;
    }
}

// A button's state count defaults to 3 and takes "states" only while no normal frame is given. A
// four-number normalrect forces 4, even over states='7', but a disabledrect with width -1 gives 3.
// A three-number normalrect reads nothing, so states='2' stays.
TEST(UIBoxButton, StateFramesAndStates)
{
    struct Case {
        const char* attributes;
        int32_t states;
        TUIRect normal, disabled;
    };
    const Case cases[] = {
        {"", 3, {}, {}},
        {"states='5'", 5, {}, {}},
        {"normalrect='0.0.80.30'", 4, {0, 0, 80, 30}, {}},
        {"normalrect='0.0.80.30' disabledrect='0.0.-1.0'", 3, {0, 0, 80, 30}, {0, 0, -1, 0}},
        {"normalrect='0.0.80.30' disabledrect='0.90.80.30' states='7'", 4, {0, 0, 80, 30}, {0, 90, 80, 30}},
        {"normalrect='0.0.80' states='2'", 2, {}, {}},
    };
    for (const Case& c : cases) {
        TUIInfoHolder holder;
        // The type attribute is prefixed, so each case reads a button box.
        const auto& button = As<TUIMyButton>(ReadOne(holder, std::string("type='button' ") + c.attributes));
        EXPECT_EQ(button.mFrames.states, c.states) << c.attributes;
        EXPECT_EQ(button.mFrames.normal, c.normal) << c.attributes;
        EXPECT_EQ(button.mFrames.disabled, c.disabled) << c.attributes;
    }

    // Plain-button defaults: visible, enabled, text pushed down 2 when pressed, no minimum alpha
    // and an empty text rectangle.
    TUIInfoHolder holder;
    const auto& button = As<TUIMyButton>(ReadOne(holder, "type='button'"));
    EXPECT_TRUE(button.mVisible);
    EXPECT_FALSE(button.mDisabled);
    EXPECT_EQ(button.mDownTextOff, 2);
    EXPECT_EQ(button.mMinAlpha, 0.0f);
    EXPECT_EQ(button.mTextRect, TUIRect{});
}

// The attribute readers of the engine's own control boxes, with defaults shown by the boxes that
// leave attributes out.
TEST(UIBoxReaders, FrameworkControlBoxes)
{
    TUIInfoHolder holder;
    ASSERT_TRUE(LoadText(holder,
                         "<ui>"
                         "<object name='img' type='image'/>"
                         "<object name='img2' type='image' image='a/b' dofinger='true' cursorover='x' drawmode='1' "
                         "a='0.25' needcache='1'/>"
                         "<object name='txt' type='imagetext' color='10.20.30.255' font='big' flags='1' text='k' "
                         "wrapped='1'/>"
                         "<object name='txt2' type='imagetext' color='10.20.30.255' overcolor='ff0000'/>"
                         "<object name='ed' type='edit' color='1.2.3.4' backcolor='ffffff'/>"
                         "<object name='sl' type='slider' image='track' tumb='thumb' yoffset='1' xoffset='2' "
                         "value='0.5' ytumboffset='3' tumbw='4' tumbh='5'/>"
                         "</ui>"));
    // An image without attributes gets the "handspot" cursor-over name and alpha 1, with finger
    // off.
    const auto& img = As<TUIMyImage>(holder.FindBox("img"));
    EXPECT_EQ(img.mCursorOver, "handspot");
    EXPECT_EQ(img.mAlpha, 1.0f);
    EXPECT_FALSE(img.mDoFinger);
    // dofinger accepts 'true', attribute 'a' is the alpha, and drawmode and needcache are read as
    // numbers and flags.
    const auto& img2 = As<TUIMyImage>(holder.FindBox("img2"));
    EXPECT_EQ(img2.mImage, "a/b");
    EXPECT_TRUE(img2.mDoFinger);
    EXPECT_EQ(img2.mCursorOver, "x");
    EXPECT_EQ(img2.mDrawMode, 1);
    EXPECT_FLOAT_EQ(img2.mAlpha, 0.25f);
    EXPECT_TRUE(img2.mNeedCache);

    // Over and selected colours default to the box's own colour.
    const auto& txt = As<TUIImageText>(holder.FindBox("txt"));
    EXPECT_EQ(txt.mFont, "big");
    EXPECT_EQ(txt.mFlags, 1);
    EXPECT_EQ(txt.mText, "k");
    EXPECT_TRUE(txt.mWrapped);
    // txt sets no overcolor, so its over colour's green is the box colour's 20/255.
    EXPECT_FLOAT_EQ(txt.mOverColor.g, 20 / 255.0f);
    EXPECT_FLOAT_EQ(txt.mSelectedColor.b, 30 / 255.0f);
    // An explicit overcolor replaces only the over colour; the selected colour still copies the
    // box colour.
    const auto& txt2 = As<TUIImageText>(holder.FindBox("txt2"));
    EXPECT_FLOAT_EQ(txt2.mOverColor.r, 1.0f);
    EXPECT_FLOAT_EQ(txt2.mSelectedColor.r, 10 / 255.0f);

    // For an edit box, color is the text colour and backcolor the fill. The outline colour stays
    // transparent while drawing the outline is on by default.
    const auto& ed = As<TUIEdit>(holder.FindBox("ed"));
    EXPECT_FLOAT_EQ(ed.mTextColor.a, 4 / 255.0f);
    EXPECT_FLOAT_EQ(ed.mBackColor.r, 1.0f);
    EXPECT_EQ(ed.mOutlineColor.a, 0.0f);
    EXPECT_TRUE(ed.mDrawOutline);

    // The slider reads the thumb fields from attributes spelled 'tumb', 'ytumboffset', 'tumbw' and
    // 'tumbh'.
    const auto& sl = As<TUIBaseSlider>(holder.FindBox("sl"));
    EXPECT_EQ(sl.mImage, "track");
    EXPECT_EQ(sl.mThumb, "thumb");
    EXPECT_EQ(sl.mYOffset, 1);
    EXPECT_EQ(sl.mXOffset, 2);
    EXPECT_FLOAT_EQ(sl.mValue, 0.5f);
    EXPECT_EQ(sl.mYThumbOffset, 3);
    EXPECT_EQ(sl.mThumbW, 4);
    EXPECT_EQ(sl.mThumbH, 5);

    TUIInfoHolderSelectUser selectUser;
    ASSERT_TRUE(LoadText(selectUser, "<ui><object name='u' type='textselectuser' color='0.0.255.255' "
                                     "overcolor='255.0.0.255' framecolor='0.255.0.128'/></ui>"));
    const auto& user = As<TUITextSelected>(selectUser.FindBox("u"));
    // The image-text reader and the own reader both read "overcolor".
    EXPECT_FLOAT_EQ(user.mOverColor.r, 1.0f);
    // The own reader's over colour gets the same red as the image-text one.
    EXPECT_FLOAT_EQ(user.mSelectOverColor.r, 1.0f);
    EXPECT_FLOAT_EQ(user.mSelectedColor.b, 1.0f); // image text: the box colour
    EXPECT_EQ(user.mSelectSelectedColor.a, 0.0f); // own: transparent
    // The frame colour reads its alpha like any dotted colour: 128 of 255.
    EXPECT_FLOAT_EQ(user.mFrameColor.a, 128 / 255.0f);
    // The normal colour is the box colour, pure blue here.
    EXPECT_FLOAT_EQ(user.mNormalColor.b, 1.0f);
}

// The readers of the game's own boxes: tutorial parts, regenerate buttons, lists, tool holders,
// hint boxes and fly windows.
TEST(UIBoxReaders, GameControlBoxes)
{
    TUIInfoHolder holder;
    ASSERT_TRUE(LoadText(holder,
                         "<ui>"
                         "<object name='tw' type='tutorialwindow' x='5' y='6' style='s' id='9' x1='1' y1='2' w2='30' "
                         "h2='40' x2='3' y2='4' font='f' fs1='11' fs2='12'/>"
                         "<object name='tu' type='tutorial' text1='a'>"
                         "<arrow x='1' cx='7' cy='8'/><arrow x='2' scale='2'/><arrow x='3'/>"
                         "</object>"
                         "<object name='r0' type='regenerbutton2' offx='4'/>"
                         "<object name='r1' type='regenerbutton2' time1='8'/>"
                         "<object name='v' type='regenervideobutton2' image='btn' fill='f' blocked='bl' "
                         "blockedx='6' fillalpha='0.5'/>"
                         "<object name='lb' type='listbox' rows='2'/>"
                         "<object name='th' type='toolholder' activebox='1.2.3.4'/>"
                         "<object name='hb' type='hintbox' tx='3' font='x'/>"
                         "<object name='fw' type='flywindow' x1='680' y1='-400' time='1'/>"
                         "</ui>"));
    // The tutorial window reads only its own attributes; both sizes are w2 x h2.
    const auto& tw = As<TUITutorialWindow>(holder.FindBox("tw"));
    EXPECT_EQ(tw.mX, 0);
    EXPECT_EQ(tw.mY, 0);
    EXPECT_EQ(tw.mId, 0);
    EXPECT_EQ(tw.mStyleName, "");
    EXPECT_EQ(tw.mX1, 1);
    EXPECT_EQ(tw.mW1, 30);
    EXPECT_EQ(tw.mH1, 40);
    EXPECT_EQ(tw.mW2, 30);
    EXPECT_EQ(tw.mX2, 3);
    // fs2 is read into the second font size.
    EXPECT_EQ(tw.mFontSize2, 12);

    // A tutorial defaults to click-to-continue with a skip button and no finalize; its arrows come
    // from the child elements, in document order.
    const auto& tu = As<TUITutorial>(holder.FindBox("tu"));
    EXPECT_TRUE(tu.mClickToContinue);
    EXPECT_TRUE(tu.mShowSkipButton);
    EXPECT_FALSE(tu.mFinalize);
    ASSERT_EQ(tu.mArrows.size(), 3u);
    EXPECT_EQ(tu.mArrows[0].x, 1);
    EXPECT_EQ(tu.mArrows[0].cx, 7);
    EXPECT_EQ(tu.mArrows[1].x, 2);
    EXPECT_FLOAT_EQ(tu.mArrows[1].scale, 2.0f);
    // An arrow with only x keeps the defaults: centre 0, 0, scaleMin -1 and alphaTime 0.2.
    EXPECT_EQ(tu.mArrows[2].cx, 0);
    EXPECT_EQ(tu.mArrows[2].cy, 0);
    EXPECT_FLOAT_EQ(tu.mArrows[2].scaleMin, -1.0f);
    EXPECT_FLOAT_EQ(tu.mArrows[2].alphaTime, 0.2f);

    // Without times the regenerate button waits 5 then 30.
    const auto& r0 = As<TUIRegenerateButton2Info>(holder.FindBox("r0"));
    EXPECT_EQ(r0.mOffX, 4);
    EXPECT_FLOAT_EQ(r0.mTime1, 5.0f);
    EXPECT_FLOAT_EQ(r0.mTime2, 30.0f);
    EXPECT_EQ(r0.mFrames.states, 3); // the button reader ran first
    // A lone time1 of 8 also becomes time2, so both are 8.
    const auto& r1 = As<TUIRegenerateButton2Info>(holder.FindBox("r1"));
    EXPECT_FLOAT_EQ(r1.mTime1, 8.0f);
    EXPECT_FLOAT_EQ(r1.mTime2, 8.0f);

    // The video button names its fill and blocked images separately from the button image.
    const auto& v = As<TRegenerateVideoButton2Info>(holder.FindBox("v"));
    EXPECT_EQ(v.mImage, "btn");
    EXPECT_EQ(v.mFillImage, "f");
    EXPECT_EQ(v.mBlockedImage, "bl");
    EXPECT_EQ(v.mBlockedX, 6);
    EXPECT_FLOAT_EQ(v.mFillAlpha, 0.5f);

    // A list box's time defaults to 1.
    const auto& lb = As<TUIListBox>(holder.FindBox("lb"));
    EXPECT_EQ(lb.mRows, 2);
    EXPECT_FLOAT_EQ(lb.mTime, 1.0f);
    // activebox is a dotted rectangle; the up and hide times default to 0.25 and 1.5.
    const auto& th = As<TUIToolHolder>(holder.FindBox("th"));
    EXPECT_EQ(th.mActiveBox, (TUIRect{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(th.mUpTime, 0.25f);
    EXPECT_FLOAT_EQ(th.mHideTime, 1.5f);
    // tx is the hint box's text offset.
    const auto& hb = As<TUIHintBox>(holder.FindBox("hb"));
    EXPECT_EQ(hb.mTextX, 3);
    EXPECT_EQ(hb.mFont, "x");

    // x1 and y1 are the fly window's own point and may be negative. Both fly sounds default to
    // "flywindow".
    const auto& fw = As<TUIFlyWindow>(holder.FindBox("fw"));
    EXPECT_EQ(fw.mX1, 680);
    EXPECT_EQ(fw.mY1, -400);
    EXPECT_EQ(fw.mX, -1); // the middle of the design area
    EXPECT_EQ(fw.mY, -1);
    EXPECT_FLOAT_EQ(fw.mTime, 1.0f);
    EXPECT_EQ(fw.mFlyInSound, "flywindow");
    EXPECT_EQ(fw.mFlyOutSound, "flywindow");
}
