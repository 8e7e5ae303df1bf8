#pragma once
// The more-games screen from "ui/moregames.xml": button 10 opens the address
// in the "param" of the box "wgp", button 11 the one of "wgc" (in the
// desktop's browser), button 1 goes back to the main menu. The screen holds
// no address of its own. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/ui/ClassicWindow.h"

class TMoreGamesWindow : public TClassicWindow {
public:
    static constexpr const char* kFileName = "ui/moregames.xml";
    // Without its back button the screen has no way back.
    static constexpr std::initializer_list<const char*> kControls = {"moregames_back"};

    // A missing box gives an empty target, which the opener refuses.
    TMoreGamesWindow();
    ~TMoreGamesWindow() override;

    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;

    const std::string& Target(int index) const { return mTargets[index]; }

private:
    std::string mTargets[2];
};
