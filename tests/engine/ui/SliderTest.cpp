// Slider geometry, pointer handling and notifications (directly and through
// the window manager), and the progress bar's parts, checked on the pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/WindowManager.h"
#include "tests/engine/ui/DialogTestSupport.h"

using dialogtest::Rgb;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;

class Recorder : public TBaseSliderListener {
public:
    void OnSliderChanging(int32_t id, float value, TBaseSlider* slider) override
    {
        calls.push_back("changing " + std::to_string(id) + " " + Format(value));
        last = slider;
    }
    void OnSliderChanged(int32_t id, float value, TBaseSlider* slider) override
    {
        calls.push_back("changed " + std::to_string(id) + " " + Format(value));
        last = slider;
    }
    static std::string Format(float v)
    {
        char text[16];
        snprintf(text, sizeof text, "%.2f", double(v));
        return text;
    }
    std::vector<std::string> calls;
    TBaseSlider* last = nullptr;
};

class SliderTest : public dialogtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Track 200 x 10 red; thumb 20 x 30: left half blue, right half green.
        WritePng("t/track.png", 200, 10, [](int, int) { return kRed; });
        WritePng("t/thumb.png", 40, 30, [](int x, int) { return x < 20 ? kBlue : kGreen; });
    }

    // A slider 200 wide with margin 10 at (x, y), the thumb drawn 20 wide.
    TBaseSlider* Make(TMyWindowContainer* parent, int x = 0, int y = 0)
    {
        auto* slider = new TBaseSlider(parent);
        slider->mTrack.SetImage("t/track");
        slider->mThumb.SetImage("t/thumb");
        slider->mThumbW = 20;
        slider->mThumbH = 30;
        slider->mMargin = 10;
        slider->mId = 5;
        slider->SetRect(x, y, 200, 10);
        slider->SetSliderListener(&recorder);
        return slider;
    }

    Recorder recorder;
};

} // namespace

TEST_F(SliderTest, ThumbIsDrawnAroundItsCentreAlongTheTravel)
{
    TBaseSlider* slider = Make(nullptr, 0, 20);
    slider->mThumbOffsetY = -20;
    slider->mTrackOffsetY = 5;
    struct Case {
        float value;
        int centre; // margin + truncate(180 x value)
    } cases[] = {{0.0f, 10}, {0.5f, 100}, {1.0f, 190}, {0.333f, 69}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValue01(c.value);
        EXPECT_EQ(slider->mMargin + slider->GetThumbOffset(), c.centre);
        Clear();
        slider->Draw();
        // Only the first 20 columns of the thumb picture, half of it left of the centre.
        EXPECT_EQ(Pixel(c.centre - 10, 0), (Rgb{0, 0, 255}));
        EXPECT_EQ(Pixel(c.centre + 9, 0), (Rgb{0, 0, 255}));
        EXPECT_NE(Pixel(c.centre + 10, 0), (Rgb{0, 255, 0}));
        // The thumb over the track; the track moved down by its offset.
        EXPECT_EQ(Pixel(c.centre, 25), (Rgb{0, 0, 255}));
        const int away = (c.centre + 100) % 200;
        EXPECT_EQ(Pixel(away, 25), (Rgb{255, 0, 0}));
        EXPECT_EQ(Pixel(away, 24), (Rgb{0, 0, 0}));
    }
    // Without a source width the whole thumb picture is drawn.
    slider->mThumbW = 0;
    slider->SetValue01(0.5f);
    Clear();
    slider->Draw();
    EXPECT_EQ(Pixel(80, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(Pixel(119, 0), (Rgb{0, 255, 0}));
    delete slider;
}

TEST_F(SliderTest, PressOffTheThumbJumpsSilentlyAndClamps)
{
    TBaseSlider* slider = Make(nullptr);
    slider->SetValue01(0.5f);
    struct Case {
        int x;
        float value;
    } cases[] = {{10, 0.0f}, {190, 1.0f}, {250, 1.0f}, {-40, 0.0f}, {55, 0.25f}};
    for (const Case& c : cases) {
        slider->SetValue01(0.5f);
        slider->OnMouseDown(TMouseEvent{c.x, 40, kMouseLeft});
        EXPECT_FLOAT_EQ(slider->GetValue(), c.value) << c.x;
        EXPECT_FALSE(slider->mDragging);
    }
    EXPECT_TRUE(recorder.calls.empty());
    // SetValue01 clamps, the description's value is stored as it is.
    slider->SetValue01(3.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    slider->SetValue01(-3.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    delete slider;
}

TEST_F(SliderTest, ThumbIsGrabbedAnywhereOnItsDrawnPicture)
{
    TBaseSlider* slider = Make(nullptr);
    slider->SetValue01(0.5f); // thumb drawn over local x 90 … 109, y 0 … 29
    for (int x : {90, 95, 100, 109}) {
        slider->mDragging = false;
        slider->OnMouseDown(TMouseEvent{x, 5, kMouseLeft});
        EXPECT_TRUE(slider->mDragging) << x;
        EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f) << x;
    }
    for (int x : {89, 110}) {
        slider->mDragging = false;
        slider->SetValue01(0.5f);
        slider->OnMouseDown(TMouseEvent{x, 5, kMouseLeft});
        EXPECT_FALSE(slider->mDragging) << x;
        EXPECT_NE(slider->GetValue(), 0.5f) << x;
    }
    delete slider;
}

TEST_F(SliderTest, DraggingThroughTheWindowManagerReportsChangesThenTheRelease)
{
    TMyWindowManager* wm = TMyWindowManager::Instance();
    auto* screen = new TMyWindow();
    screen->SetRect(0, 0, 1360, 768);
    TBaseSlider* slider = Make(screen, 100, 50);
    slider->SetValue01(0.5f);
    ASSERT_TRUE(wm->PushScreen(screen, false, 0));

    // Hovering the thumb shows the drag cursor, the track the default one.
    wm->OnMouseMove(200, 55, 0);
    EXPECT_EQ(CurrentCursor(), "drag");
    wm->OnMouseMove(130, 55, 0);
    EXPECT_EQ(CurrentCursor(), "default");
    wm->OnMouseMove(195, 55, 0);
    EXPECT_EQ(CurrentCursor(), "drag");

    wm->OnMouseDown(195, 55, kMouseLeft); // on the thumb's left part: the value stays
    EXPECT_TRUE(slider->mDragging);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    wm->OnMouseMove(155, 55, kMouseLeft); // local 55: 0.25
    wm->OnMouseMove(155, 80, kMouseLeft); // no change of x: no call
    wm->OnMouseMove(20, 55, kMouseLeft);  // beyond the left end: 0
    wm->OnMouseMove(0, 55, kMouseLeft);   // still 0: no call
    wm->OnMouseMove(400, 300, kMouseLeft); // beyond the right end: 1
    wm->OnMouseMove(500, 300, kMouseLeft);
    wm->OnMouseUp(500, 300, kMouseLeft);
    EXPECT_FALSE(slider->mDragging);
    EXPECT_EQ(CurrentCursor(), "default");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"changing 5 0.25", "changing 5 0.00", "changing 5 1.00",
                                                        "changing 5 1.00", "changed 5 1.00"}));
    EXPECT_EQ(recorder.last, slider);

    // A release always reports, even when nothing changed.
    recorder.calls.clear();
    wm->OnMouseDown(290, 55, kMouseLeft);
    wm->OnMouseUp(290, 55, kMouseLeft);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"changing 5 1.00", "changed 5 1.00"}));

    // Leaving keeps the drag cursor while the thumb is held.
    TGameCursors::Instance()->SelectCursor("drag");
    slider->mDragging = true;
    slider->OnMouseLeave();
    EXPECT_EQ(CurrentCursor(), "drag");
    slider->mDragging = false;
    slider->OnMouseLeave();
    EXPECT_EQ(CurrentCursor(), "default");
}

TEST_F(SliderTest, TrackWithoutTravelIsRefused)
{
    WritePng("t/narrow.png", 20, 10, [](int, int) { return kRed; });
    TUIInfoHolder holder;
    ASSERT_TRUE(uitest::LoadText(holder, R"(<ui>
        <object name="s" type="slider" id="3" x="40" y="7" halign="0" image="t/narrow" tumb="t/thumb" xoffset="10"/>
    </ui>)"));
    auto* box = dynamic_cast<TUIBaseSlider*>(holder.FindBox("s"));
    ASSERT_NE(box, nullptr);
    TBaseSlider* slider = TBaseSlider::CreateFromDescription(box, nullptr);
    EXPECT_EQ(slider->GetTravel(), 0);
    EXPECT_NE(Log().find("slider s: track 20 wide leaves no travel for margin 10"), std::string::npos);
    slider->SetSliderListener(&recorder);
    slider->SetValue01(0.5f);
    slider->OnMouseDown(TMouseEvent{15, 40, kMouseLeft});
    slider->OnMouseDrag(TMouseEvent{3, 5, kMouseLeft});
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_TRUE(recorder.calls.empty());
    delete slider;
}

TEST_F(SliderTest, DescriptionGivesPicturesOffsetsAndTheTrackSize)
{
    TUIInfoHolder holder;
    ASSERT_TRUE(uitest::LoadText(holder, R"(<ui>
        <object name="volume" type="slider" id="12" x="40" y="7" halign="0" valign="0"
                image="t/track" tumb="t/thumb" xoffset="10" yoffset="3" ytumboffset="-4"
                tumbw="20" tumbh="30" value="1.5"/>
    </ui>)"));
    auto* screen = new TMyWindow();
    TBaseSlider* slider =
        TBaseSlider::CreateFromDescription(dynamic_cast<TUIBaseSlider*>(holder.FindBox("volume")), screen);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(screen->GetChildren().back(), slider);
    EXPECT_EQ(slider->mId, 12);
    EXPECT_EQ(slider->mName, "volume");
    // The point is the corner whatever the alignment says.
    EXPECT_EQ(slider->mX, 40);
    EXPECT_EQ(slider->mY, 7);
    EXPECT_EQ(slider->mW, 200);
    EXPECT_EQ(slider->mH, 10);
    EXPECT_EQ(slider->mMargin, 10);
    EXPECT_EQ(slider->mTrackOffsetY, 3);
    EXPECT_EQ(slider->mThumbOffsetY, -4);
    EXPECT_EQ(slider->mThumbW, 20);
    EXPECT_EQ(slider->mThumbH, 30);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.5f);
    EXPECT_EQ(TBaseSlider::CreateFromDescription(nullptr, screen), nullptr);

    // A missing track gives a slider that cannot be hit.
    TUIBaseSlider empty;
    TBaseSlider* none = TBaseSlider::CreateFromDescription(&empty, screen);
    EXPECT_EQ(none->mW, 0);
    EXPECT_FALSE(none->ContainsPoint(0, 0));
    delete screen;
}

TEST_F(SliderTest, ReleaseListenerMayDeleteTheSlider)
{
    class Closer : public TBaseSliderListener {
    public:
        void OnSliderChanging(int32_t, float, TBaseSlider* slider) override
        {
            ++changing;
            delete slider;
        }
        void OnSliderChanged(int32_t, float, TBaseSlider*) override { ++changed; }
        int changing = 0;
        int changed = 0;
    } closer;
    TBaseSlider* slider = Make(nullptr);
    slider->SetSliderListener(&closer);
    slider->OnMouseUp(TMouseEvent{5, 5, kMouseLeft});
    EXPECT_EQ(closer.changing, 1);
    EXPECT_EQ(closer.changed, 0);
}

// ---- progress bar ----

namespace {

class ProgressBarTest : public dialogtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Bar 100 x 10 whose red channel names the source column (x 2).
        WritePng("t/bar.png", 100, 10, [](int x, int) { return 0xFF000000u | uint32_t(x * 2) << 16 | 0x40u; });
        WritePng("t/back.png", 120, 20, [](int, int) { return kGreen; });
        bar.mBar.SetImage("t/bar");
        bar.SetRect(10, 30, 100, 10);
    }

    // The source column drawn at screen column x on row 35, -1 for none.
    int SourceAt(int x)
    {
        const Rgb c = Pixel(x, 35);
        return c.b == 0x40 ? c.r / 2 : -1;
    }

    TProgressBar bar;
};

} // namespace

TEST_F(ProgressBarTest, PartsAndFill)
{
    bar.SetParts(60, -10, -5);
    EXPECT_EQ(bar.mLeftCap.x, 0);
    EXPECT_EQ(bar.mLeftCap.w, 20);
    EXPECT_EQ(bar.mMiddle.x, 20);
    EXPECT_EQ(bar.mMiddle.w, 60);
    EXPECT_EQ(bar.mRightCap.x, 80);
    EXPECT_EQ(bar.mRightCap.w, 20);
    EXPECT_EQ(bar.mLeftCap.h, 10);

    struct Case {
        float value, maximum;
        int fill;
    } cases[] = {{0.5f, 1.0f, 30}, {0.0f, 1.0f, 0}, {1.0f, 1.0f, 60}, {3.0f, 4.0f, 45},
                 {0.5f, 0.0f, 0},  {2.0f, 1.0f, 60}, {-1.0f, 1.0f, 0}};
    for (const Case& c : cases) {
        bar.mValue = c.value;
        bar.mMaximum = c.maximum;
        EXPECT_EQ(bar.GetFill(), c.fill) << c.value << " of " << c.maximum;
    }

    // Half full: left cap at 10, 30 middle columns at 30, right cap at 60.
    bar.mValue = 0.5f;
    bar.mMaximum = 1.0f;
    bar.mAlpha = 0.0f; // the window's alpha does not apply
    bar.Draw();
    EXPECT_EQ(SourceAt(10), 0);
    EXPECT_EQ(SourceAt(29), 19);
    EXPECT_EQ(SourceAt(30), 20);
    EXPECT_EQ(SourceAt(59), 49);
    EXPECT_EQ(SourceAt(60), 80);
    EXPECT_EQ(SourceAt(79), 99);
    EXPECT_EQ(SourceAt(80), -1);

    // Empty: the two caps side by side.
    Clear();
    bar.mValue = 0.0f;
    bar.Draw();
    EXPECT_EQ(SourceAt(29), 19);
    EXPECT_EQ(SourceAt(30), 80);
    EXPECT_EQ(SourceAt(49), 99);
    EXPECT_EQ(SourceAt(50), -1);

    // Drawing leaves the bar's size for the next SetParts.
    bar.SetParts(40, 0, 0);
    EXPECT_EQ(bar.mLeftCap.w, 30);
}

TEST_F(ProgressBarTest, BackImageGoesUnderAtItsOffset)
{
    bar.mBack.SetImage("t/back");
    bar.SetParts(60, -5, -5);
    bar.mValue = 1.0f;
    bar.Draw();
    EXPECT_EQ(Pixel(5, 25), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(124, 44), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(125, 44), (Rgb{0, 0, 0}));
    EXPECT_EQ(SourceAt(10), 0);
    EXPECT_EQ(SourceAt(109), 99);
    EXPECT_EQ(Pixel(111, 35), (Rgb{0, 255, 0}));

    // Hidden: nothing.
    Clear();
    bar.mVisible = false;
    bar.DrawSelf();
    EXPECT_EQ(Pixel(5, 25), (Rgb{0, 0, 0}));
}
