#pragma once
// The face a hosting screen sees of a game object: activation, entering and
// leaving, the frame and the input. Every operation does nothing by default;
// the board overrides what it needs. Main thread only.
#include <cstdint>
#include <string>

#include "engine/ui/Window.h"

class TGameBase;

// The owner of a game object (the room window) hears of level changes here.
class TGameBaseListener {
public:
    virtual ~TGameBaseListener() = default;
    // The game left its finished level for the next one.
    virtual void OnNextLevel(TGameBase* game) { (void)game; }
};

class TGameBase {
public:
    TGameBase() = default;
    TGameBase(const TGameBase&) = delete;
    TGameBase& operator=(const TGameBase&) = delete;
    virtual ~TGameBase() = default;

    virtual bool IsBoardGame() const { return false; }
    // The first call runs OnFirstActivate; every call is counted.
    virtual void Activate();
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void Draw() {}
    virtual void DrawOverlay() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void OnMouseMove(const TMouseEvent& event) { (void)event; }
    virtual void OnMouseUp(const TMouseEvent& event) { (void)event; }
    virtual void OnMouseDown(const TMouseEvent& event) { (void)event; }
    // Called by the host with the code of a released key.
    virtual void OnKeyDown(int32_t key) { (void)key; }
    virtual void OnFirstActivate() {}
    virtual void SetLevelForced() { mForcedComplete = true; }

    std::string mName;
    std::string mTitle;
    std::string mComment;
    // Set by the host while it hosts this object.
    bool mEntered = false;
    bool mFirstFlag = true;
    bool mSecondFlag = false;
    bool mForcedComplete = false;
    int32_t mActivateCount = 0;
    // While above 0 the game stands still and the host leaves its own
    // children alone.
    int32_t mPauseCount = 0;
    TGameBaseListener* mListener = nullptr; // the host; not owned
};
