#pragma once
// The caption that explains the board's free-tiles check box: it fades in
// when shown, holds for five seconds (ten again whenever the pointer rests on
// it while it is up) and fades out; the attached control (the check box)
// fades with it. Main thread only.
#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"

class TMyWindow;

class TFreeTilesCaption {
public:
    enum : int { kFadingIn = 0, kFadingOut = 1, kStill = 2 };

    TFreeTilesCaption();

    void SetImage(const std::string& name) { mSprite.SetImage(name); }
    // Fades from the current alpha to 1 over |1 - alpha| seconds.
    void Show();
    // Fades to 0 over alpha seconds.
    void Hide();
    void Update(float dt);
    // While it is up, a pointer on the picture holds it for ten seconds.
    void OnMouseMove(int x, int y);
    // The picture at the tween's alpha, which the attached control takes too.
    void Draw();

    float Alpha() const { return mAlpha.mValue; }
    int Phase() const { return mPhase; }
    float HoldTime() const { return mHold; }

    TSprite mSprite;
    TMyWindow* mControl = nullptr; // not owned

private:
    TTween mAlpha;
    int mPhase = kStill;
    float mHold = 0.0f;
};
