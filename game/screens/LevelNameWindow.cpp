/*
 * Loads the title card layout, finds its two labels once, and on SetCaption fills them with
 * localised words, the stage and level numbers, and the game-type key.
 */
#include "game/screens/LevelNameWindow.h"

#include <cstdio>

#include "engine/core/Logger.h"
#include "engine/core/Termins.h"
#include "engine/ui/SimpleTextImage.h"

namespace {

TSimpleTextImage* FindLabel(TMyWindow* window, const char* name)
{
    // The cast yields null both for a missing child and for one that is not a text label; either
    // case is logged, and the caption skips that label.
    auto* label = dynamic_cast<TSimpleTextImage*>(window->FindChild(name));
    if (!label)
        TLogger::Log("TLevelNameWindow: no label %s", name);
    return label;
}

} // namespace

TLevelNameWindow::TLevelNameWindow(TFlyWindowListener* listener)
    : TFlyWindow(listener, "ui/levelname.xml", true)
{
    mId = kWindowId;
    mStageLabel = FindLabel(this, "levelname_stage");
    mGameTypeLabel = FindLabel(this, "levelname_gametype");
}

TLevelNameWindow::~TLevelNameWindow() = default;

void TLevelNameWindow::SetCaption(int stageNumber, int levelNumber, const std::string& gameTypeKey)
{
    if (mStageLabel) {
        TTermins* terms = TTermins::Instance();
        const std::string stage = terms->GetUtf8Text("Stage");
        const std::string level = terms->GetUtf8Text("Level");
        char text[256];
        // For stage 2, level 5 this gives "<Stage> 2-<Level> 5" with the localised words; snprintf
        // cuts anything past 255 bytes.
        std::snprintf(text, sizeof(text), "%s %d-%s %d", stage.c_str(), stageNumber, level.c_str(), levelNumber);
        mStageLabel->SetTextUtf8(text);
    }
    if (mGameTypeLabel) {
        mGameTypeLabel->SetTextKey(gameTypeKey);
        mGameTypeLabel->RefreshText();
    }
}
