#pragma once
// The campaign map: one stage (a city) at a time, with a marker per level, a
// slideshow of the stage's pictures and its paged history. Arrows page
// through the cities (the next one stays locked, with a tip, until every
// level of the first stage has been won) and through the history pages. A
// marker click makes its level the current one and opens the play screen;
// "menu" returns to the main menu. Every level of the shown stage can be
// played. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/FadeSprite.h"
#include "engine/graphics/ObjectsManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"
#include "engine/ui/ClassicWindow.h"
#include "game/screens/MapMarker.h"
#include "game/screens/PagedBook.h"

struct TUserProgress;

// A stage's pictures from its slideshow file ("image" elements with "image",
// "x", "y", "centered"): each held 5 s, then the next fades in over it in
// 0.5 s, cyclically. A show of one picture holds it steadily.
class TStageSlideShow {
public:
    static constexpr float kFadeSeconds = 0.5f;

    // Reads the file the first time only (while there are no pictures), then
    // starts the show when it has pictures.
    void Load(const std::string& file);
    void Start();
    void ShowIndex(int32_t i);
    void Update(float dt);
    void Draw(float alpha);

    std::vector<std::unique_ptr<TFadeSprite>> mImages;
    int32_t mCurrent = -1;
    int32_t mNext = -1; // -1 also while a single picture is held
    int32_t mState = 2; // 0 cross-fading, 1 holding after a fade, 2 holding the first
    TTween mTimer;
    float mInterval = 5.0f;
};

class TMapWindow : public TClassicWindow {
public:
    static constexpr const char* kFileName = "ui/map.xml";
    static constexpr int32_t kColumns = 4;
    static constexpr float kTipDelay = 1.5f;
    static constexpr int32_t kLevelImageCount = 7;
    // Button ids of the description.
    static constexpr int32_t kMenuId = 1;
    static constexpr int32_t kPrevHistoryId = 11;
    static constexpr int32_t kNextHistoryId = 12;
    static constexpr int32_t kPrevCityId = 20;
    static constexpr int32_t kNextCityId = 21;
    static constexpr int32_t kFreeTravelKey = 96; // the backquote key

    // Shows the stage of the player's current progress record.
    TMapWindow();
    ~TMapWindow() override;

    // Never done: children and fade, the two tip delays, the effects and the
    // slideshow of the shown stage.
    bool Update(float dt) override;
    // Background, markers, slideshow, history page, effects.
    void DrawSelf() override;
    // The plates and names of hovered markers.
    void DrawOverChildren() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseMove(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    void OnMouseDrag(const TMouseEvent& event) override;
    // The pointer went to a child or off the map: no marker stays hovered.
    void OnMouseLeave() override;
    // Full alpha at once; measures the marker picture, rebuilds the markers
    // of the progress record's stage, restarts the tip delays, the city
    // arrows and the menu music.
    void OnShow() override;
    // Closes the tip.
    void OnHide() override;
    // The backquote key toggles free travel, F5 reloads "termins.txt"; every
    // key is consumed.
    bool OnKeyUp(const TKeyEvent& event) override;
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;

    // Its file gave the window, its buttons and the boxes that place the
    // markers: without them the map is garbled or cannot be left. Logged when
    // not.
    bool CanBeOpened() const;

    // Markers, slideshow and history of stage s.
    void ShowStage(int32_t s);
    // The markers of stage s, with the ring on its first level without stars.
    void BuildMarkers(int32_t s);
    // The next-city rule: refused with tip 12 while the first stage is not
    // won throughout (unless travel is free).
    void NextCity();
    void UpdateCityArrows();
    void UpdateHistoryArrows();

    int32_t GetStage() const { return mStage; }
    const std::vector<std::unique_ptr<TMapMarker>>& GetMarkers() const { return mMarkers; }
    const ObjectsManager& GetEffects() const { return mEffects; }
    TStageSlideShow& SlideShow(int32_t stage);
    PagedBook& Book() { return mBook; }
    bool IsFreeTravel() const { return mFreeTravel; }

    TMyButton* mNextCity = nullptr; // children, owned by the window
    TMyButton* mPrevCity = nullptr;
    TMyButton* mNextHistory = nullptr;
    TMyButton* mPrevHistory = nullptr;
    TMyButton* mMenu = nullptr;

    int32_t mBoardX = 0, mBoardY = 0;
    int32_t mSpaceW = 0, mSpaceH = 0;
    int32_t mStarX = 0, mStarY = 0;
    int32_t mStarSpaceX = 0;
    int32_t mPreviewX = 0, mPreviewY = 0;
    // Columns the hover plates stay within (box "PlateArea"); width 0: no
    // bound.
    int32_t mPlateAreaX = 0, mPlateAreaW = 0;
    int32_t mBoardW = 0, mFrameH = 0;
    int32_t mColumns = kColumns;
    float mTipTimer1 = 0.0f;
    float mTipTimer2 = 0.0f;

private:
    // The stage of the progress record, or 0 (logged) when it lies outside
    // the campaign.
    int32_t StageOfRecord() const;
    void MeasureMarkerImage();

    int32_t mStage = 0;
    std::vector<std::unique_ptr<TMapMarker>> mMarkers;
    ObjectsManager mEffects;
    TSprite mLevelImages[kLevelImageCount];
    TSprite mGoldStar;
    TSprite mGrayStar;
    TSprite mPlate;
    std::vector<TStageSlideShow> mSlideShows;
    TStageSlideShow mNoSlideShow; // answered for a stage outside the list
    PagedBook mBook;
    bool mFreeTravel = false;
    // The first box that places the markers and that the file lacks.
    const char* mMissingPlacement = nullptr;
};

// Every level of the first stage has a best score in the record.
bool FirstStageWon(const TUserProgress& record);

// Closes an open tip, then puts a new map in place of the top screen through
// fader 1. A map its file cannot give is not shown: the player is on the main
// menu, told which file is damaged.
void ShowMapWindow();
