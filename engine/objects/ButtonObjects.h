#pragma once
// Buttons placed in rooms: "light_checkbutton", a two-picture toggle that
// stays pushed and may spring back after a time; "light_checkbutton2", the
// same that also springs back when unlocked; "click_button", pressed only
// while the mouse button is held; and "button_seq_control", a code lock whose
// children are buttons pressed in order.
#include <string>
#include <vector>

#include "engine/core/Timer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindButtonSequence = 17;
constexpr int kObjectKindLightCheckButton = 27;
constexpr int kObjectKindLightCheckButton2 = 28;
constexpr int kObjectKindClickButton = 75;

// A button with a normal and a pushed (pressed) picture.
class TTwoPictureButton : public TObject {
public:
    void Draw() override;
    void LoadResources() override;
    void FreeResources() override;

    virtual bool IsDown() const = 0;
    TSprite& Shown() { return IsDown() ? mPushedSprite : mNormalSprite; }

    TSprite mNormalSprite;
    TSprite mPushedSprite;
};

class TLightCheckButtonObject : public TTwoPictureButton {
public:
    bool Update(float dt) override;
    // Pops the button up.
    void Reset() override { mPushed = false; }
    int GetKind() const override { return kObjectKindLightCheckButton; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    // The shown picture's box; no visibility or lock test.
    bool HitTest(int x, int y) override;
    bool IsDown() const override { return mPushed; }

    float mUnpushTime = 0.0f;
    TTween mUnpushTimer;
    bool mPushed = false;
};

class TLCBResetOnUnlockObject : public TLightCheckButtonObject {
public:
    int GetKind() const override { return kObjectKindLightCheckButton2; }
    void Unlock() override;
};

class TClickButtonObject : public TTwoPictureButton {
public:
    int GetKind() const override { return kObjectKindClickButton; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseUp(TMouseEvent& event) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    bool HitTest(int x, int y) override;
    bool IsDown() const override { return mPressed && mHasPressedImage; }

    bool mPressed = false;
    // Without a second "img" the normal picture shows while pressed.
    bool mHasPressedImage = false;
};

class TButtonSequenceControlObject : public TObject {
public:
    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindButtonSequence; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void Unlock() override;
    bool HitTest(int x, int y) override;

    // Unlocks every child and forgets the entered sequence.
    void ResetSequence();
    bool IsSequenceRight() const;

    std::vector<std::string> mRightSequence;
    std::vector<std::string> mEntered;
    std::string mGameStateKey;
    TTimer mWrongOrderTimer;
    float mUnlockTime = 0.5f;
    std::string mHintName;
    std::string mWrongSound;
    TObject* mHoveredChild = nullptr; // not owned
};
