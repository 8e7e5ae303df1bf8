/*
 * Runs the campaign map screen and the per-stage slideshow it shows. The constructor reads the
 * layout boxes and loads the shared marker, star and plate pictures. OnShow measures the marker
 * picture and rebuilds the markers with real sizes, because the constructor's first build runs
 * before any measurement. Mouse handlers keep each marker's hovered and pressed flags, and a
 * release on a marker stores the stage and level in the progress record before pushing the play
 * room. Each stage has its own slideshow, found through SlideShow so that an index outside the
 * list falls back to one empty show.
 */
#include "game/screens/MapWindow.h"
#include "game/screens/FindControl.h"

#include <SDL.h>
#include <tinyxml.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Cursors.h"
#include "engine/graphics/DrawnSize.h"
#include "engine/ui/Button.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"
#include "game/board/BoardMahjong.h"
#include "game/board/EffectChange3One.h"
#include "game/board/StageList.h"
#include "game/screens/MainMenu.h"
#include "game/screens/RoomWindow.h"
#include "game/screens/TipWindow.h"

namespace {

// The size the layout previews are made at.
constexpr int kLayoutPreviewW = 118;
constexpr int kLayoutPreviewH = 70;

// Same test as for markers, for a sprite held by value: a texture of nonzero width, and visible.
bool Drawable(const TSprite& sprite)
{
    return sprite.mTexture && sprite.mTexture->GetWidth() != 0 && sprite.mVisible;
}

void SetButtonShown(TMyButton* button, bool shown)
{
    // Buttons may be missing from the file, so a null button is ignored.
    if (button)
        button->SetShown(shown);
}

} // namespace

// ---- TStageSlideShow ----

void TStageSlideShow::Load(const std::string& file)
{
    // Pictures are read once per show, so going back to a stage restarts its slideshow without
    // parsing the file again.
    if (mImages.empty()) {
        TiXmlElement* root = XmlOpenShared(file);
        if (!root) {
            XmlCloseShared();
            return;
        }
        for (TiXmlElement* e = root->FirstChildElement("image"); e; e = e->NextSiblingElement("image")) {
            auto picture = std::make_unique<TFadeSprite>();
            picture->SetImage(XmlGetString(e, "image", ""));
            picture->mX = float(XmlGetInt(e, "x", 0));
            picture->mY = float(XmlGetInt(e, "y", 0));
            picture->mCentered = XmlGetBool(e, "centered", false);
            // Only the first picture starts opaque, so the show opens on it.
            picture->SetAlpha(mImages.empty() ? 1.0f : 0.0f);
            mImages.push_back(std::move(picture));
        }
        XmlCloseShared();
    }
    if (!mImages.empty())
        Start();
}

void TStageSlideShow::Start()
{
    if (mImages.empty())
        return;
    mCurrent = 0;
    mImages[0]->SetAlpha(1.0f);
    // One picture is held as it is: fading it in over itself would hide it.
    mNext = mImages.size() > 1 ? 1 : -1;
    if (mNext >= 0)
        mImages[size_t(mNext)]->FadeTo(0.0f, 1.0f, kFadeSeconds);
    // State 2 holds the first picture for one interval, and its timer's expiry calls ShowIndex on
    // the current picture to begin the first cross-fade.
    mState = 2;
    mTimer.Start(0.0f, 1.0f, mInterval, true);
}

void TStageSlideShow::ShowIndex(int32_t i)
{
    if (mImages.empty())
        return;
    const int32_t count = int32_t(mImages.size());
    // An index past the end wraps to 0. With three pictures, ShowIndex(3) shows picture 0 and
    // fades in picture 1.
    mCurrent = i >= 0 && i < count ? i : 0;
    mImages[size_t(mCurrent)]->SetAlpha(1.0f);
    if (count == 1) {
        mNext = -1;
        mState = 1;
        mTimer.Start(0.0f, 1.0f, mInterval, true);
        return;
    }
    mNext = mCurrent + 1 < count ? mCurrent + 1 : 0;
    mImages[size_t(mNext)]->FadeTo(0.0f, 1.0f, kFadeSeconds);
    mState = 0;
}

void TStageSlideShow::Update(float dt)
{
    // Nothing has been shown yet, so there is nothing to animate.
    if (mCurrent < 0 && mNext < 0)
        return;
    if (mState == 0) {
        mImages[size_t(mCurrent)]->Update(dt);
        // The fade is over once the incoming picture's update reports completion, and then the
        // interval timer starts the hold.
        if (mNext < 0 || mImages[size_t(mNext)]->Update(dt)) {
            mState = 1;
            mTimer.Start(0.0f, 1.0f, mInterval, true);
        }
        return;
    }
    // A single picture stays held in state 1, and the timer is never consulted.
    if (mImages.size() < 2)
        return;
    if (mTimer.Update(dt))
        ShowIndex(mState == 1 ? mCurrent + 1 : mCurrent);
}

void TStageSlideShow::Draw(float alpha)
{
    // Both the held picture and the one fading in are drawn, in that order, so the incoming
    // picture is drawn on top.
    for (int32_t index : {mCurrent, mNext}) {
        if (index < 0 || size_t(index) >= mImages.size())
            continue;
        TFadeSprite& picture = *mImages[size_t(index)];
        if (picture.mTexture && picture.mTexture->GetWidth() != 0 && picture.mVisible)
            picture.Draw(alpha);
    }
}

// ---- TMapWindow ----

bool FirstStageWon(const TUserProgress& record)
{
    const TStageInfo* first = TStageList::Instance()->Stage(0);
    // Without a first stage there is nothing to win, so travel is not locked.
    if (!first)
        return true;
    for (size_t g = 0; g < first->levels.size(); ++g) {
        // A result list shorter than the stage, or any zero best score, means the stage is not
        // won.
        if (g >= record.results.size() || record.results[g].bestScore == 0)
            return false;
    }
    return true;
}

TMapWindow::TMapWindow() : TClassicWindow(kFileName, true)
{
    mAutoDelete = true;
    mNextCity = FindControl<TMyButton>(this, "nextcity");
    mPrevCity = FindControl<TMyButton>(this, "prevcity");
    mNextHistory = FindControl<TMyButton>(this, "nexthistory");
    mPrevHistory = FindControl<TMyButton>(this, "prevhistory");
    mMenu = FindControl<TMyButton>(this, "menu");

    // A missing box places its items at (0, 0); the preview and the plates'
    // bounds have places of their own to fall back on.
    auto box = [this](const char* name) -> const TUIBaseBox* {
        const TUIBaseBox* found = mHolder ? mHolder->FindBox(name) : nullptr;
        if (!found && std::string(name) != "Prev" && std::string(name) != "PlateArea") {
            TLogger::Log("map: no box \"%s\" in %s", name, kFileName);
            if (!mMissingPlacement)
                mMissingPlacement = name;
        }
        return found;
    };
    if (const TUIBaseBox* b = box("BoardXY")) {
        mBoardX = b->mX;
        mBoardY = b->mY;
    }
    if (const TUIBaseBox* b = box("BoardSpaceWH")) {
        mSpaceW = b->mX;
        mSpaceH = b->mY;
    }
    if (const TUIBaseBox* b = box("StarXY")) {
        mStarX = b->mX;
        mStarY = b->mY;
    }
    if (const TUIBaseBox* b = box("StarSpaceX"))
        mStarSpaceX = b->mX;
    if (const TUIBaseBox* b = box("Prev")) {
        mPreviewX = b->mX;
        mPreviewY = b->mY;
    }
    if (const TUIBaseBox* b = box("PlateArea")) {
        mPlateAreaX = b->mX;
        mPlateAreaW = b->mW;
    }

    mTipTimer1 = mTipTimer2 = 0.0f;
    mFreeTravel = false;
    // One slideshow slot per stage, so SlideShow(s) indexes them directly.
    mSlideShows.resize(size_t(TStageList::Instance()->StageCount()));

    for (int32_t i = 0; i < kLevelImageCount; ++i)
        mLevelImages[i].SetImage("textures/map/level" + std::to_string(i + 1));
    mGoldStar.SetImage("textures/map/goldstar");
    mGrayStar.SetImage("textures/map/graystar");
    // Marker pictures are loaded before ShowStage, because BuildMarkers takes pointers into these
    // sprites.
    mPlate.SetImage("textures/map/plashka_mini");

    ShowStage(StageOfRecord());
}

TMapWindow::~TMapWindow()
{
    // Effects and markers are cleared before the sprites they point at are destroyed with the
    // window.
    mEffects.Clear();
    mMarkers.clear();
    mBook.Clear();
}

bool TMapWindow::CanBeOpened() const
{
    // The named buttons are checked first, and then the layout boxes.
    if (!CanBeShown({"menu", "prevcity", "nextcity", "prevhistory", "nexthistory"}))
        return false;
    if (mMissingPlacement)
        TLogger::Log("window %s could not be shown: it has no \"%s\"", kFileName, mMissingPlacement);
    return !mMissingPlacement;
}

int32_t TMapWindow::StageOfRecord() const
{
    const int32_t stage = CurrentUserRecord()->stage;
    const int32_t count = TStageList::Instance()->StageCount();
    // A stale or out-of-range stage in the profile falls back to the first one, so the map always
    // has a stage index to show.
    if (stage >= 0 && stage < count)
        return stage;
    if (count == 0)
        TLogger::Log("map: the campaign has no stages");
    else
        TLogger::Log("map: stage %d of the profile is not in the campaign, showing the first", stage);
    return 0;
}

TStageSlideShow& TMapWindow::SlideShow(int32_t stage)
{
    if (stage < 0 || size_t(stage) >= mSlideShows.size())
        return mNoSlideShow;
    return mSlideShows[size_t(stage)];
}

void TMapWindow::MeasureMarkerImage()
{
    const TSprite& first = mLevelImages[0];
    mBoardW = first.mTexture ? first.mTexture->GetWidth() : 0;
    // Marker size comes from level picture 1 alone. Its height holds three frames, so a 240 px
    // texture gives markers 80 px high.
    mFrameH = first.mTexture ? first.mTexture->GetHeight() / 3 : 0;
}

void TMapWindow::ShowStage(int32_t s)
{
    BuildMarkers(s);
    const TStageInfo* stage = TStageList::Instance()->Stage(s);
    if (stage) {
        SlideShow(s).Load(stage->slideshow);
        mBook.Load(stage->templeInfo);
    } else {
        mBook.Clear();
        // With no stage info, the history is emptied and reset to page 0, so the arrows hide.
        mBook.mPageIndex = 0;
    }
    UpdateHistoryArrows();
}

void TMapWindow::BuildMarkers(int32_t s)
{
    mEffects.Clear();
    mStage = s;
    mMarkers.clear();
    const TStageList* list = TStageList::Instance();
    const TStageInfo* stage = list->Stage(s);
    if (!stage)
        return;
    TUserProgress* record = CurrentUserRecord();
    bool ringPlaced = false;
    for (size_t k = 0; k < stage->levels.size(); ++k) {
        // Levels fill rows of mColumns. With 4 columns, level 5 goes to column 1, row 1, one board
        // width plus one gap right of mBoardX.
        const int32_t col = int32_t(k) % mColumns;
        const int32_t row = int32_t(k) / mColumns;
        const int32_t g = list->GlobalLevelIndex(s, int32_t(k));
        const TLevelInfo* level = list->GetLevel(g);
        // Only mahjong levels carry a layout type. Any other level uses game type 0 for its
        // picture and name.
        const auto* mahjong = dynamic_cast<const TLevelInfoMahjong*>(level);
        const int32_t gameType = mahjong ? mahjong->layoutType : 0;
        const TLevelResult* result = record->Result(g);

        auto marker = std::make_unique<TMapMarker>();
        marker->starX = mStarX;
        marker->starY = mStarY;
        marker->starSpaceX = mStarSpaceX;
        marker->previewX = mPreviewX;
        marker->previewY = mPreviewY;
        marker->plateAreaX = mPlateAreaX;
        marker->plateAreaW = mPlateAreaW;
        if (level)
            SetImageDrawnAt(marker->preview, "textures/layouts/" + BaseNameNoExt(level->fileName), kLayoutPreviewW,
                            kLayoutPreviewH);
        marker->label->SetTextKey(GameTypeName(gameType));
        marker->stars = result ? result->bestStars : 0;

        // Only the first level without stars gets the ring, centred on its board and repeating
        // endlessly.
        if (marker->stars == 0 && !ringPlaced) {
            ringPlaced = true;
            auto* ring = new EffectChange3One(mBoardX + (mBoardW + mSpaceW) * col + mBoardW / 2,
                                              mBoardY + (mFrameH + mSpaceH) * row + mFrameH / 2, 0, 0, 3.0f, 1.0f);
            ring->mRepeats = -1;
            mEffects.Add(ring);
        }
        // MarkerImageForGameType answers 1 to 7, so subtracting 1 gives an index into the seven
        // level pictures.
        marker->board = &mLevelImages[MarkerImageForGameType(gameType) - 1];
        marker->goldStar = &mGoldStar;
        marker->grayStar = &mGrayStar;
        marker->plate = &mPlate;
        marker->x = mBoardX + (mBoardW + mSpaceW) * col;
        marker->y = mBoardY + (mFrameH + mSpaceH) * row;
        marker->w = mBoardW;
        marker->h = mFrameH;
        // The label is centred on the plate's x. It is 300 wide, so its left edge lies 150 px left
        // of PlateCentreX.
        marker->label->SetPos(marker->PlateCentreX() - marker->label->mW / 2, marker->y);
        mMarkers.push_back(std::move(marker));
    }
}

void TMapWindow::UpdateCityArrows()
{
    if (mNextCity)
        mNextCity->mDisabled = mStage >= TStageList::Instance()->StageCount() - 1;
    if (mPrevCity)
        mPrevCity->mDisabled = mStage <= 0;
}

void TMapWindow::UpdateHistoryArrows()
{
    // History arrows are shown only when there is more than one page, and each is disabled at its
    // own end.
    const bool paged = mBook.PageCount() > 1;
    SetButtonShown(mNextHistory, paged);
    SetButtonShown(mPrevHistory, paged);
    if (mNextHistory)
        mNextHistory->mDisabled = mBook.mPageIndex + 1 >= mBook.PageCount();
    if (mPrevHistory)
        mPrevHistory->mDisabled = mBook.mPageIndex <= 0;
}

void TMapWindow::NextCity()
{
    // The lock is checked before the tip closes, so the locked-cities tip appears at the screen
    // centre instead.
    if (!mFreeTravel && !FirstStageWon(*CurrentUserRecord())) {
        ShowTipOnce(kTipMapLockedCities, kDesignWidth / 2, kDesignHeight / 2, true, false);
        return;
    }
    CloseTipAndMarkSeen(false);
    if (mStage < TStageList::Instance()->StageCount() - 1) {
        ShowStage(mStage + 1);
        UpdateCityArrows();
    }
    UpdateHistoryArrows();
}

void TMapWindow::OnButtonClick(int32_t, TMyWindow*, int32_t buttonId, TMyButton*)
{
    switch (buttonId) {
    case kMenuId:
        ShowMainMenu(true);
        break;
    case kPrevHistoryId:
        // Going back clamps at page 0. Moving forward is left to the book's NextPage.
        if (mBook.mPageIndex > 0)
            --mBook.mPageIndex;
        UpdateHistoryArrows();
        break;
    case kNextHistoryId:
        mBook.NextPage();
        UpdateHistoryArrows();
        break;
    case kPrevCityId:
        if (mStage > 0) {
            ShowStage(mStage - 1);
            UpdateCityArrows();
        }
        break;
    case kNextCityId:
        NextCity();
        break;
    default:
        break;
    }
}

void TMapWindow::OnShow()
{
    mFade.SetValue(1.0f);
    mAlpha = 1.0f;
    mEffects.Clear();
    MeasureMarkerImage();
    // Built only after MeasureMarkerImage, so markers get their width and height. A stage change
    // made before the window was shown is replaced by the record's stage.
    BuildMarkers(StageOfRecord());
    // Both tips wait 1.5 s after each showing.
    mTipTimer1 = mTipTimer2 = kTipDelay;
    UpdateCityArrows();
    if (TSoundManager::Exists() && !TSoundManager::Instance()->IsMusicPlaying("mainmenu"))
        TSoundManager::Instance()->PlayMusic("mainmenu");
}

void TMapWindow::OnHide()
{
    CloseTipAndMarkSeen(false);
}

bool TMapWindow::Update(float dt)
{
    TClassicWindow::Update(dt);
    if (mTipTimer1 > 0.0f) {
        mTipTimer1 -= dt;
        if (mTipTimer1 <= 0.0f) {
            mTipTimer1 = 0.0f;
            if (!mMarkers.empty()) {
                const TMapMarker& first = *mMarkers.front();
                // The click-to-play tip points a third of the way across the first marker, 20 px
                // above its bottom.
                ShowTipOnce(kTipMapClickToPlay, first.x + first.w / 3, first.y + first.h - 20, false, true);
            }
        }
    }
    if (mTipTimer2 > 0.0f) {
        mTipTimer2 -= dt;
        if (mTipTimer2 <= 0.0f) {
            mTipTimer2 = 0.0f;
            // The next-stage tip appears 10 px below the next-city arrow, and only once the record
            // has more than four levels done.
            if (mNextCity && CurrentUserRecord()->MoreThanFourLevelsDone())
                ShowTipOnce(kTipMapNextStage, mNextCity->mX, mNextCity->mY + mNextCity->mH + 10, false, true);
        }
    }
    mEffects.Update(dt);
    SlideShow(mStage).Update(dt);
    return false;
}

void TMapWindow::DrawSelf()
{
    if (Drawable(mBackground)) {
        mBackground.mX = float(GetDrawX());
        mBackground.mY = float(GetDrawY());
        mBackground.Draw(mAlpha);
    }
    for (const auto& marker : mMarkers)
        marker->Draw(GetDrawX(), GetDrawY());
    SlideShow(mStage).Draw(1.0f);
    mBook.DrawPage(1.0f, mBook.mPageIndex);
    mEffects.Draw();
}

void TMapWindow::DrawOverChildren()
{
    for (const auto& marker : mMarkers) {
        if (marker->hovered)
            marker->DrawPlate(GetDrawX(), GetDrawY());
    }
}

void TMapWindow::OnMouseDown(const TMouseEvent& event)
{
    TClassicWindow::OnMouseDown(event);
    if (event.buttons != kMouseLeft)
        return;
    for (const auto& marker : mMarkers) {
        if (marker->Contains(event.x, event.y)) {
            marker->hovered = true;
            marker->pressed = true;
            return;
        }
        marker->hovered = false;
        marker->pressed = false;
    }
}

void TMapWindow::OnMouseMove(const TMouseEvent& event)
{
    TClassicWindow::OnMouseMove(event);
    // The default cursor is chosen first, so any marker under the pointer can then switch it to
    // "hand" in UpdateHover.
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectDefault();
    for (const auto& marker : mMarkers)
        marker->UpdateHover(event.x, event.y);
}

void TMapWindow::OnMouseDrag(const TMouseEvent& event)
{
    // A drag updates the hover just as a move does, so a press dragged off a marker is dropped.
    OnMouseMove(event);
}

void TMapWindow::OnMouseLeave()
{
    TClassicWindow::OnMouseLeave();
    for (const auto& marker : mMarkers) {
        marker->hovered = false;
        marker->pressed = false;
    }
}

void TMapWindow::OnMouseUp(const TMouseEvent& event)
{
    TClassicWindow::OnMouseUp(event);
    if (!(event.buttons & kMouseLeft))
        return;
    // Flags are cleared on each marker up to the one hit. The loop stops there, so a release
    // overlapping two markers picks the first.
    int32_t hit = -1;
    for (size_t k = 0; k < mMarkers.size(); ++k) {
        TMapMarker& marker = *mMarkers[k];
        marker.hovered = false;
        marker.pressed = false;
        if (marker.Contains(event.x, event.y)) {
            hit = int32_t(k);
            break;
        }
    }
    if (hit < 0)
        return;
    TUserProgress* record = CurrentUserRecord();
    record->stage = mStage;
    record->level = hit;
    CloseTipAndMarkSeen(false);
    auto* room = new TRoomWindow();
    // The window manager keeps the room only if the push succeeds. Otherwise the room is deleted
    // here.
    if (!TMyWindowManager::Instance()->PushScreen(room, true, 1))
        delete room;
}

bool TMapWindow::OnKeyUp(const TKeyEvent& event)
{
    if (event.key == kFreeTravelKey) {
        mFreeTravel = !mFreeTravel;
    } else if (event.key == SDLK_F5) {
        TTermins::Instance()->LoadIni("termins.txt");
    }
    // Every key release is reported as handled.
    return true;
}

void ShowMapWindow()
{
    CloseTipAndMarkSeen(false);
    auto* map = new TMapWindow();
    // An unopenable map is deleted before it is shown. The main menu is opened only if it is not
    // already present, so the player has a way on.
    if (!map->CanBeOpened()) {
        delete map;
        // No level can be reached: the player is on the main menu, which has
        // a way out, and learns why.
        if (!TMyWindowManager::Instance()->FindWindowById(TMainMenu::kWindowId))
            ShowMainMenu(true);
        TellDamagedFile(nullptr, TMapWindow::kFileName, "MapNotShownText");
        return;
    }
    if (!TMyWindowManager::Instance()->PushScreen(map, true, 1))
        delete map;
}
