// The classic window makes sliders and edit fields from its ui file, in file
// order, and listens to them itself.
#include <gtest/gtest.h>

#include "engine/ui/ClassicWindow.h"
#include "engine/ui/EditWindow.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/DialogTestSupport.h"

namespace {

// The fixture comes from the dialog test support, which supplies the file writers and the font
// registration used below.
class ClassicWindowInputControlsTest : public dialogtest::WidgetFixture {};

// Hears its controls.
class Listening : public TClassicWindow {
public:
    // The ui file is read during construction, so each test must write it before declaring the
    // window.
    Listening() : TClassicWindow("ui/controls.xml", true) {}
    void OnSliderChanged(int32_t id, float value, TBaseSlider*) override
    {
        changedId = id;
        changedValue = value;
    }
    void OnEditEnter(int32_t id, const std::u16string& text) override
    {
        enterId = id;
        entered = text;
    }
    // -1 and an empty string mark that no report has arrived yet.
    int32_t changedId = -1;
    float changedValue = -1.0f;
    int32_t enterId = -1;
    std::u16string entered;
};

} // namespace

TEST_F(ClassicWindowInputControlsTest, SlidersAndEditFieldsReportToTheWindow)
{
    RegisterFixedFont(u"abc", 10);
    WritePng("t/track.png", 200, 10, [](int, int) { return 0xFFFF0000u; });
    WriteText("ui/controls.xml", R"(<ui>
        <object name="window" type="window" x="680" y="384" w="400" h="300"/>
        <object name="volume" type="slider" id="3" x="10" y="20" image="t/track" xoffset="10"/>
        <object name="hidden" type="slider" id="4" create="0" image="t/track"/>
        <object name="name" type="edit" id="8" x="10" y="60" w="200" h="30" font="default"/>
    </ui>)");
    Listening window;
    // "hidden" has create='0', so only "volume" and "name" are made, in file order.
    ASSERT_EQ(window.GetChildren().size(), 2u);
    auto* slider = dynamic_cast<TBaseSlider*>(window.GetChildren()[0]);
    auto* field = dynamic_cast<TMyEditWindow*>(window.GetChildren()[1]);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(window.FindChild("volume"), slider);
    EXPECT_EQ(window.FindChildById(3), slider);
    EXPECT_EQ(window.FindChild("hidden"), nullptr);
    // The edit field takes its id from the box's id attribute.
    EXPECT_EQ(field->mEditId, 8);

    // Pressing and releasing at x = 55 on the track must report id 3 and value 0.25 to the window.
    slider->OnMouseDown(TMouseEvent{55, 5, kMouseLeft});
    slider->OnMouseUp(TMouseEvent{55, 5, kMouseLeft});
    EXPECT_EQ(window.changedId, 3);
    EXPECT_FLOAT_EQ(window.changedValue, 0.25f);

    // The text and the Enter key (code 13) are given to the window, not to the field. Enter is
    // expected to report the typed text together with the field's id 8.
    window.OnTextInput('a');
    window.OnKeyDown(TKeyEvent{13, 0});
    EXPECT_EQ(window.enterId, 8);
    EXPECT_EQ(window.entered, u"a");
}
