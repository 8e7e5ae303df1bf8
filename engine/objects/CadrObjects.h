#pragma once
// Frame-animation objects: TCadrObject ("cadrobj") plays a frame strip over
// the object; TDoubleHOCadrObject ("doublescorecounter") shows its strip only
// while a countdown runs, with a ticking clock; TCadrItemsObject
// ("cadritemsobj") shows its children one at a time, one per period, for a
// number of cycles and then reports event 0; TAnimFileObject ("animfile")
// holds the objects of one of the room's anim files and passes the mouse on.
#include <cstdint>
#include <string>

#include "engine/core/SharedPtr.h"
#include "engine/graphics/CadrImage.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"
#include "engine/scene/StripEffectors.h"

enum : int {
    kObjectKindCadr = 18,
    kObjectKindCadrItems = 19,
    kObjectKindDoubleHOCadr = 69,
};

class TCadrObject : public TObject, public TFrameStripHolder {
public:
    TCadrObject();

    TCadrImage& FrameStrip() override { return *mStrip; }

    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindCadr; }
    void LoadResources() override;
    void FreeResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void OnFirstShow() override;
    void Activate(int index, int x, int y) override;
    void Deactivate(int index, int x, int y) override;

    // Places the strip's sprite on the object, at its horizontal scale.
    void PlaceStrip();

    SharedPtr<TCadrImage> mStrip;
    std::string mAnimSound;
    int32_t mLoopCount = 1; // -1 endless
};

class TDoubleHOCadrObject : public TCadrObject {
public:
    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindDoubleHOCadr; }
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void Activate(int index, int x, int y) override;
    void Deactivate(int index, int x, int y) override;
    bool IsActive() const override { return mRemaining > 0.0f; }

    float mRemaining = 0.0f; // seconds; 0 idle
    float mTime = 0.0f;      // countdown length
};

class TCadrItemsObject : public TObject {
public:
    TCadrItemsObject();

    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindCadrItems; }
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void OnFirstShow() override;
    void Activate(int index, int x, int y) override;
    void Deactivate(int index, int x, int y) override;

    // Makes child index the only visible child.
    void ShowOnly(int32_t index);

    TTween mPeriod;
    float mSpeed = 0.0f; // period, seconds
    int32_t mCount = 1;  // cycles; -1 endless
    int32_t mIndex = 0;
    int32_t mCycles = 0;
    bool mShowOnFirstEnter = true;
};

class TAnimFileObject : public TObject {
public:
    int GetKind() const override { return kObjectKindAnimFile; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    bool OnMouseDrag(TMouseEvent& event) override;
};
