// The map marker: what it draws and what a click does, without a game-space
// manager (this program) and with one installed by the test.
#include <gtest/gtest.h>

#include <memory>

#include <tinyxml.h>

#include "../graphics/GraphicsTestSupport.h"
#include "engine/objects/MapObject.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/spaces/GameSpaceManager.h"
#include "engine/spaces/Room.h"
#include "engine/ui/SimpleTextImage.h"

using namespace gfxtest;

namespace {

// Opaque colours packed with alpha in the top byte and then red, green and blue, so the draw
// checks read kRed back as {255, 0, 0, 255}.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Unavailable red, out green (16 x 16), current blue (8 x 8 at the corner).
const char* kMarker = R"(<object type="map_obj" id="hall" room="elsewhere" x="0" y="0" w="16" h="16">
    <cur_img filename="t/cur"/><task_img filename="t/cur"/><unav_img filename="t/unav"/>
    <out_img filename="t/out"/><prev_img filename="t/cur" x="30" y="40"/>
  </object>)";

// Each test gets a marker loaded from kMarker with its three pictures written as solid PNGs, and a
// room named "hall" in a manager that a test may install as GameSpaceManager.
class MapObjectTest : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        WritePng("t/unav.png", 16, 16, [](int, int) { return kRed; });
        WritePng("t/out.png", 16, 16, [](int, int) { return kGreen; });
        // The current picture is only 8 x 8, so Pixel(3, 3) lands on it while Pixel(12, 12) sees
        // only the 16 x 16 picture under it.
        WritePng("t/cur.png", 8, 8, [](int, int) { return kBlue; });
        mDoc.Parse(kMarker);
        ASSERT_FALSE(mDoc.Error());
        mMarker.LoadFromXml(mDoc.RootElement(), "");
        mMarker.mCheckOnlyBounds = true;
        mMarker.LoadResources();
        // The room is named after the marker's id, not its room attribute: with a manager
        // installed, the second case's click links to "hall", not to "elsewhere".
        mRoom.mSpaceName = "hall";
        mManager.mSpaces = {&mRoom};
    }
    void TearDown() override
    {
        // Clears the global so that a pointer to this fixture's manager does not outlive the
        // fixture and reach the next test.
        GameSpaceManager = nullptr;
        AssetFixture::TearDown();
    }
    // Shows and draws the marker with its out picture faded in, as a host
    // would; answers the colours at the current and at the out picture.
    std::pair<Rgba, Rgba> ShowAndDraw()
    {
        mMarker.OnShow();
        // Forces the out picture fully opaque instead of mid-fade, so the sampled colours can be
        // compared exactly.
        mMarker.mOutImage.ResetAlpha(1.0f);
        Clear(0, 0, 0);
        mMarker.Draw();
        return {Pixel(3, 3), Pixel(12, 12)};
    }
    std::string Click()
    {
        // The event is value-initialised and only its coordinates are set; (4, 4) lies inside both
        // the 8 x 8 and the 16 x 16 pictures.
        TMouseEvent event{};
        event.x = 4, event.y = 4;
        mMarker.OnMouseDown(event);
        // The marker's mRoom after the click is the link it chose; an empty string means no room
        // was linked.
        return mMarker.mRoom;
    }

    TiXmlDocument mDoc;
    TMapObject mMarker;
    TRoom mRoom;
    TGameSpaceManager mManager;
};

} // namespace

TEST_F(MapObjectTest, LoadsItsPicturesLabelAndSound)
{
    EXPECT_EQ(mMarker.GetKind(), 53);
    EXPECT_EQ(mMarker.mSoundMouseEnter, "mapmouseenter");
    EXPECT_EQ(mMarker.mUnavailableImage.mImageName, "t/unav");
    EXPECT_EQ(mMarker.mPreviewCornerX, 30);
    EXPECT_EQ(mMarker.mLabel->GetTextKey(), "roomhall");
    EXPECT_EQ(mMarker.mLabel->GetX(), 45);
    EXPECT_EQ(mMarker.mLabel->GetY(), 155);
    // The factory finds the marker by its exact type name; "Map_obj" differs only in case and
    // still gives null.
    std::unique_ptr<TObject> made(CreateSceneObject("map_obj"));
    EXPECT_NE(dynamic_cast<TMapObject*>(made.get()), nullptr);
    EXPECT_EQ(CreateSceneObject("Map_obj"), nullptr);
}

TEST_F(MapObjectTest, WithoutAManagerTheMarkerIsUnavailable)
{
    const auto [corner, middle] = ShowAndDraw();
    EXPECT_TRUE(Near(corner, {255, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(middle, {255, 0, 0, 255}, 2));
    // The click leaves mRoom at the "elsewhere" from the XML.
    EXPECT_EQ(Click(), "elsewhere") << "only the normal click handling";
}

TEST_F(MapObjectTest, WithAManagerTheRoomsFlagsDecide)
{
    GameSpaceManager = &mManager;
    struct Case {
        bool neverShown, visited;
        Rgba corner, middle;
        const char* link;
    } cases[] = {
        {false, true, {0, 0, 255, 255}, {0, 255, 0, 255}, ""}, // current: out with current over it
        {false, false, {0, 255, 0, 255}, {0, 255, 0, 255}, "hall"},
        {true, false, {255, 0, 0, 255}, {255, 0, 0, 255}, "elsewhere"}, // never entered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.neverShown << c.visited);
        // Reset on every case because the previous case's click may have set mRoom to "" or
        // "hall".
        mMarker.mRoom = "elsewhere";
        mRoom.mNeverShown = c.neverShown;
        mRoom.mVisited = c.visited;
        const auto [corner, middle] = ShowAndDraw();
        EXPECT_TRUE(Near(corner, c.corner, 2));
        EXPECT_TRUE(Near(middle, c.middle, 2));
        EXPECT_EQ(Click(), c.link);
    }
}
