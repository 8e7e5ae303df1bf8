// What a 4:3 screen shows: the design area is 1360 units wide, but a 4:3
// display or window shows only the central columns 168 to 1191. Everything a
// player needs (controls, texts, markers, plates, tips and the map's history)
// must lie there on every screen; backdrops may run wider.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/PictureFile.h"
#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/UIInfoHolder.h"
#include "engine/ui/UIWindowInfo.h"
#include "engine/ui/WindowManager.h"
#include "game/board/StageList.h"
#include "game/screens/MapMarker.h"
#include "game/screens/MapWindow.h"
#include "game/screens/TipWindow.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace {

constexpr int kSafeLeft = 168;
constexpr int kSafeRight = 168 + 1024; // one past the last column shown
constexpr int kDesignW = 1360;
constexpr int kDesignH = 768;

struct Rect {
    int x, y, w, h;
};

// Every row shows on a 4:3 screen; a box must start on it (a key's frame may
// end in clear pixels below the last row). The columns are what it cuts.
::testing::AssertionResult InsideSafeArea(const Rect& r)
{
    if (r.x >= kSafeLeft && r.x + r.w <= kSafeRight && r.y >= 0 && r.y < kDesignH)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "x " << r.x << " … " << r.x + r.w << ", y " << r.y << " … " << r.y + r.h
                                         << " lies outside columns " << kSafeLeft << " … " << kSafeRight - 1;
}

// Boxes that are no place a player looks at: offsets inside another item,
// bounds, addresses and pictures named by parameter.
const std::set<std::string> kNotPlaces = {
    "map.xml:BoardSpaceWH", "map.xml:StarXY",     "map.xml:StarSpaceX",    "map.xml:Prev",
    "map.xml:PlateArea",    "interface.xml:layline1", "interface.xml:layline2", "interface.xml:layline1red",
    "interface.xml:layline2red", "interface.xml:progress2", "moregames.xml:wgp", "moregames.xml:wgc",
};

// Files whose window the program places itself: the tip stands beside what
// it points at (the map's tips are checked below); the combo and the board's
// particle background hold no controls.
const std::set<std::string> kPlacedByCode = {"tip.xml", "combo.xml", "mainback.xml"};

// The window box of a description: "window", or the board's "board" in the
// shared interface file. Backdrops and full-screen shades are these boxes.
const TUIClassicWindow* WindowBox(const TUIInfoHolder& holder)
{
    for (const char* name : {"window", "board"}) {
        if (auto* box = dynamic_cast<const TUIClassicWindow*>(holder.FindBox(name)))
            return box;
    }
    return nullptr;
}

// The window's top-left corner where it is shown: its box is centred on
// (x, y); a fly window at -1 is centred on the screen.
void WindowOrigin(const TUIClassicWindow* box, int& ox, int& oy)
{
    ox = 0;
    oy = 0;
    if (!box)
        return;
    int w = box->mW;
    int h = box->mH;
    if ((w <= 0 || h <= 0) && !box->mImage.empty()) {
        int iw = 0, ih = 0;
        if (ReadPictureFileSize(box->mImage + ".png", iw, ih) || ReadPictureFileSize(box->mImage + ".jpg", iw, ih)) {
            w = w > 0 ? w : iw;
            h = h > 0 ? h : ih;
        }
    }
    w = w > 0 ? w : kDesignW;
    h = h > 0 ? h : kDesignH;
    const int cx = box->mX == -1 ? kDesignW / 2 : box->mX;
    const int cy = box->mY == -1 ? kDesignH / 2 : box->mY;
    ox = cx - w / 2;
    oy = cy - h / 2;
}

bool IsNeeded(const TUIBaseBox& box)
{
    switch (box.mType) {
    case kUIBoxButton:
    case kUIBoxText:
    case kUIBoxImageText:
    case kUIBoxTextSelected:
    case kUIBoxSlider:
    case kUIBoxEdit:
    case kUIBoxImage:
    case kUIBoxPlain: // a place the program puts something at (a star, a preview, a button column)
        return true;
    default: // windows (backdrops, shades) and the adventure layer's boxes
        return false;
    }
}

class SafeAreaTest : public screentest::ProgramFixture {
protected:
    void TearDown() override
    {
        CloseTipAndMarkSeen(false);
        TMyWindowManager* wm = TMyWindowManager::Instance();
        while (!wm->GetScreens().empty()) {
            TMyWindow* screen = wm->RemoveWindow(wm->GetScreens().back());
            screen->Hide();
            delete screen;
        }
        ProgramFixture::TearDown();
    }
};

TEST_F(SafeAreaTest, EveryNeededBoxOfTheUiFilesLiesInTheColumnsA43ScreenShows)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("assets/ui")) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".xml" || kPlacedByCode.count(file))
            continue;
        SCOPED_TRACE(file);
        ++files;
        TUIInfoHolderSelectUser holder; // also knows the player list's boxes
        TiXmlElement* root = XmlOpenShared("ui/" + file);
        ASSERT_NE(root, nullptr);
        holder.Load(root);
        XmlCloseShared();
        const TUIClassicWindow* window = WindowBox(holder);
        int ox = 0, oy = 0;
        WindowOrigin(window, ox, oy);
        for (const auto& box : holder.Boxes()) {
            if (box.get() == window || !IsNeeded(*box) || kNotPlaces.count(file + ":" + box->mName))
                continue;
            EXPECT_TRUE(InsideSafeArea({ox + box->mX, oy + box->mY, std::max(box->mW, 0), std::max(box->mH, 0)}))
                << box->mName;
        }
    }
    EXPECT_GE(files, 15);
}

TEST_F(SafeAreaTest, TheMapsMarkersPlatesHistoryAndPicturesOfEveryStageLieInTheShownColumns)
{
    TStageList* stages = TStageList::Instance();
    ASSERT_GE(stages->StageCount(), 1);
    auto* map = new TMapWindow();
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(map, false, 0));
    for (TMyButton* button : {map->mPrevCity, map->mNextCity, map->mPrevHistory, map->mNextHistory, map->mMenu}) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(InsideSafeArea({button->GetX(), button->GetY(), button->GetW(), button->GetH()})) << button->mName;
    }
    for (int32_t s = 0; s < stages->StageCount(); ++s) {
        SCOPED_TRACE("stage " + std::to_string(s + 1));
        map->ShowStage(s);
        ASSERT_FALSE(map->GetMarkers().empty());
        for (const auto& marker : map->GetMarkers()) {
            EXPECT_TRUE(InsideSafeArea({marker->x, marker->y, marker->w, marker->h}));
            // The hover plate, and the name over it, which must not run past the plate.
            ASSERT_NE(marker->plate, nullptr);
            ASSERT_TRUE(marker->plate->mTexture);
            const int plateW = marker->plate->mTexture->GetWidth();
            const int plateH = marker->plate->mTexture->GetHeight();
            const int cx = marker->PlateCentreX();
            EXPECT_TRUE(InsideSafeArea({cx - plateW / 2, marker->y + 14 - plateH / 2, plateW, plateH}));
            marker->label->RefreshText();
            const std::u16string& name = marker->label->GetText();
            ASSERT_FALSE(name.empty());
            const int textW = marker->label->DrawLine(name, 0, 0, TColor32{}, 10000, marker->label->mAlign, false, 0, -1);
            EXPECT_LE(textW + 16, plateW) << "the mode's name runs past its plate";
            EXPECT_EQ(marker->label->GetX() + marker->label->GetW() / 2, cx);
        }
        const PagedBook& book = map->Book();
        for (int32_t p = 0; p < book.PageCount(); ++p) {
            for (const PagedBookLine& line : book.Page(p)->mLines)
                EXPECT_TRUE(InsideSafeArea({line.x, line.y, line.w, line.h})) << "history page " << p;
        }
        const TStageSlideShow& show = map->SlideShow(s);
        EXPECT_FALSE(show.mImages.empty());
        for (const auto& picture : show.mImages) {
            ASSERT_TRUE(picture->mTexture) << picture->mImageName;
            EXPECT_TRUE(InsideSafeArea({int(picture->mX), int(picture->mY), picture->mTexture->GetWidth(),
                                        picture->mTexture->GetHeight()}))
                << picture->mImageName;
        }
    }
}

TEST_F(SafeAreaTest, TheMapsTipsLieInTheShownColumns)
{
    auto* map = new TMapWindow();
    ASSERT_TRUE(TMyWindowManager::Instance()->PushScreen(map, false, 0));
    map->ShowStage(0);
    ASSERT_FALSE(map->GetMarkers().empty());
    const TMapMarker& first = *map->GetMarkers().front();
    ASSERT_NE(map->mNextCity, nullptr);
    struct Place {
        int32_t tip;
        int x, y;
        bool arrow;
    };
    // Where the map shows its three tips.
    const Place places[] = {
        {kTipMapClickToPlay, first.x + first.w / 3, first.y + first.h - 20, true},
        {kTipMapNextStage, map->mNextCity->GetX(), map->mNextCity->GetY() + map->mNextCity->GetH() + 10, true},
        {kTipMapLockedCities, kDesignW / 2, kDesignH / 2, false},
    };
    for (const Place& place : places) {
        SCOPED_TRACE("tip " + std::to_string(place.tip));
        ASSERT_TRUE(ShowTipOnce(place.tip, place.x, place.y, true, place.arrow));
        auto* tip = dynamic_cast<TipWindow*>(TMyWindowManager::Instance()->FindWindowById(TipWindow::kWindowId));
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(InsideSafeArea({tip->GetX(), tip->GetY(), tip->GetW(), tip->GetH()}));
        CloseTipAndMarkSeen(false);
    }
}

} // namespace
