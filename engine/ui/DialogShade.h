#pragma once
// The dimming a screen or dialog lays over itself while a dialog of its own is
// up: it rises as the dialog flies in, rests, and falls as the dialog leaves.
// A dialog that opens the next one as it closes (name, then difficulty) leaves
// it dimmed for that one. The owner forwards its fly-listener calls, updates
// it and draws it over its children. Main thread only.
#include <memory>

#include "engine/graphics/Shadow.h"

class TFlyWindow;
class TFlyWindowListener;

class TDialogShade {
public:
    // With restart every dialog shown starts the rise again from clear;
    // without, a shade that is up or rising stays as it is.
    TDialogShade(float targetAlpha, bool restart) : mTargetAlpha(targetAlpha), mRestart(restart) {}

    // From the owner's OnFlyWindowShow and OnFlyWindowHide.
    void OnDialogShow();
    void OnDialogHide(const TFlyWindowListener* owner, const TFlyWindow* dialog);
    // Drops the shade once its fall has ended.
    void Update(float dt);
    void Draw();

    // Null while nothing is dimmed.
    TShadow* Get() const { return mShadow.get(); }

private:
    float mTargetAlpha;
    bool mRestart;
    std::unique_ptr<TShadow> mShadow;
};
