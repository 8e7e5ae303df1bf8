#pragma once
// Invisible objects that room files chain reactions with: "counter" fires
// after a number of activations, "timer" runs its click handling a time after
// each activation, "delay_loops_sound" plays a sound after each of a list of
// delays, "seq_show" shows its children one after another, "sound_obj" plays
// the sound named by its id while its room is shown and unlocked, and
// "dialog_obj" clicks itself when its room is shown after it was activated.
#include <string>
#include <vector>

#include "engine/core/Timer.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindActivateCounter = 48;
constexpr int kObjectKindSoundObject = 54;
constexpr int kObjectKindDialogObject = 56;
constexpr int kObjectKindDelayLoopsSound = 62;

class TActivateCounter : public TObject {
public:
    int GetKind() const override { return kObjectKindActivateCounter; }
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;

    int32_t mCount = 1;
};

class TTimerObject : public TObject {
public:
    bool Update(float dt) override;
    // A timer loads no picture.
    void LoadResources() override {}
    void FreeResources() override {}
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;
    void ResetObject() override;

    float mTime = 0.0f;
    float mElapsed = 0.0f;
    int32_t mActivations = 0;
    int32_t mMaxActivations = 1; // kept and saved; limits nothing
};

class TDelayLoopsSoundObject : public TObject, public TTimerListener {
public:
    TDelayLoopsSoundObject() { mTimer.mListener = this; }
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindDelayLoopsSound; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void Activate(int index, int x, int y) override;
    void OnTimer() override;

    // Takes the first delay again and starts the timer with it.
    void RestartDelays();

    std::vector<float> mDelays;
    size_t mNextDelay = 0;
    std::string mSound;
    TTimer mTimer;
    int32_t mLoop = 1; // -1 repeats the delays forever
};

class TShowSequenceObject : public TObject {
public:
    enum : int32_t { kIdle = 0, kShowing = 1, kPause = 2 };

    bool Update(float dt) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnLoaded() override {}
    void ActivateDefault() override;

    // Shows child n alone; n outside the children hides all.
    void ShowChild(int n);

    float mShowTime = 1.0f;
    float mDelayTime = 0.5f;
    TTween mPhaseTimer;
    int32_t mPhase = kIdle;
    int32_t mCurrentChild = -1;
    int32_t mPassesWanted = 1; // -1 endless
    int32_t mPassesDone = 0;
    bool mSequenceActive = false;
};

class TSoundObject : public TObject {
public:
    int GetKind() const override { return kObjectKindSoundObject; }
    void OnShow() override;
    void OnHide() override;
    void Unlock() override;
    void Lock() override;
};

class TDialogObject : public TObject {
public:
    int GetKind() const override { return kObjectKindDialogObject; }
    void LoadState(TBaseBuffer& stream) override;
    void SaveState(TBaseBuffer& stream) override;
    void OnShow() override;
    void Activate(int index, int x, int y) override;

    bool mActivated = false;
};
