#pragma once
// A spinner ("spinner") is a wheel of pictures seen through a window: each
// click rolls the previous picture of its list in from above. A spinner
// sequence ("spinner_seq") is a combination lock over its spinner children:
// when each shows its "correct" picture it reports event 0 and locks. A
// spinner echo ("spinner_echo") shows its own picture for the one a named
// spinner shows.
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"
#include "engine/objects/TransparentObject.h"

constexpr int kObjectKindSpinner = 72;
constexpr int kObjectKindSpinnerSequence = 73;
constexpr int kObjectKindSpinnerEcho = 74;

class TSpinnerObject : public TObject {
public:
    struct TImage {
        TSprite mSprite;
        int mClip[4] = {0, 0, 0, 0}; // x, y, w, h; all 0 draws unclipped
    };

    TSpinnerObject();

    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindSpinner; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadResources() override;
    void FreeResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    bool HitTest(int x, int y) override;

    // The picture rolling out while a roll runs, else the one shown; -1 for none.
    int ShownIndex() const;
    bool IsRolling() const { return mPrevious >= 0; }
    // Rolls the picture before the current one in (the first wraps to the last).
    void Roll();

    int mDy = 0;
    float mRollTime = 0.2f;
    TTween mRoll;
    std::vector<TImage> mImages;
    int mCurrent = -1; // -1: none
    int mPrevious = -1; // the picture rolling out; -1 when no roll runs

private:
    bool Has(int index) const { return index >= 0 && size_t(index) < mImages.size(); }
    void EndRoll();
};

class TSpinnerSequenceObject : public TTransparentObject {
public:
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindSpinnerSequence; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnLoaded() override;

    // Every spinner shows its correct picture; a missing entry is a mismatch.
    bool IsSolved() const;

    std::vector<int> mCorrect;
    std::vector<TSpinnerObject*> mSpinners; // children, not owned
};

class TSpinnerEchoObject : public TObject {
public:
    ~TSpinnerEchoObject() override;

    void Draw() override;
    int GetKind() const override { return kObjectKindSpinnerEcho; }
    void LoadResources() override;
    void FreeResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnShow() override;

    std::string mSpinnerPath; // "objname": pocket names, then the object, joined by '.'
    std::vector<TSprite*> mImages; // owned
    TSpinnerObject* mSpinner = nullptr; // not owned; found at the first show

private:
    void ClearImages();
};
