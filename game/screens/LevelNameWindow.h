#pragma once
// The title card that flies in at the start of every level with the stage and
// level numbers and the name of the level's game mode. When it has flown out,
// its fly listener (the board) deals the level. Main thread only.
#include <cstdint>
#include <string>

#include "engine/ui/FlyWindow.h"
#include "game/board/BoardScreens.h"

class TSimpleTextImage;

class TLevelNameWindow : public TFlyWindow {
public:
    static constexpr int32_t kWindowId = TWindowIds::kLevelName;

    // From "ui/levelname.xml"; a label missing from the file leaves its text out.
    explicit TLevelNameWindow(TFlyWindowListener* listener);
    ~TLevelNameWindow() override;

    // Numbers count from 1; the words "Stage" and "Level" are looked up anew
    // every time, and the game-type key shows as its localised title.
    void SetCaption(int stageNumber, int levelNumber, const std::string& gameTypeKey);

    TSimpleTextImage* GetStageLabel() const { return mStageLabel; }
    TSimpleTextImage* GetGameTypeLabel() const { return mGameTypeLabel; }

private:
    TSimpleTextImage* mStageLabel = nullptr;    // child "levelname_stage"
    TSimpleTextImage* mGameTypeLabel = nullptr; // child "levelname_gametype"
};
