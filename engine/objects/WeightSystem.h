#pragma once
// The balance scale. TWeightSystemObject ("weight_system") is the beam: it
// tilts towards the heavier of its two pans, TWeightPartObject
// ("weight_part") children named "left" and "right", which hang from its
// ends. A tool used on a pan moves the scene object of the tool's id into the
// pan; every scale rebalances on the "WeightNeedBalance" message. The scale
// completes once the beam rests with "completevalue" on both pans together.
#include "engine/core/MessageManager.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindWeightPart = 82;
constexpr int kObjectKindWeightSystem = 83;

// The message that makes every scale rebalance.
extern const char* const kWeightNeedBalance;

class TWeightPartObject : public TObject {
public:
    void SetPosition(float x, float y, bool moveChildren = false) override;
    int GetKind() const override { return kObjectKindWeightPart; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnShow() override;
    bool HitTest(int x, int y) override;
    bool IsUnderMouse(int x, int y, bool respectLock) override;
    bool CanUseTool(TTool* tool) override;
    void AddChild(TObject* child) override;
    bool RemoveChild(TObject* child) override;
    TFloatRect GetRect() const override;

    // Total = sum of the "tag" of the visible items.
    float RecalcWeight();
    // Items side by side, centred on the plate, their bottoms on plate y.
    void LayoutItems();
    // Moves the items to their layout places under the pan.
    void PlaceItems();

    int mMaxObj = 2; // 0: no limit
    int mPlateX = 0;
    int mPlateY = 0;
    int mPlateW = 0;
    float mTotal = 0.0f;
    TObject* mCover = nullptr; // not owned
};

class TWeightSystemObject : public TObject, public TMyMessageListener {
public:
    TWeightSystemObject();

    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindWeightSystem; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    bool IsUnderMouse(int x, int y, bool respectLock) override;
    bool AcceptsTools() const override;
    bool CanUseTool(TTool* tool) override;
    TFloatRect GetRect() const override;
    void OnMessage(SharedPtr<TMyMessage> message) override;

    // Starts the beam towards the angle the weights ask for.
    void Rebalance();
    float TotalWeight();
    // The pan under the point (with "checkcoords"), else the first child.
    TObject* FindPartAt(int x, int y);

    int mAnchors[4] = {0, 0, 0, 0}; // right pan x, y, left pan x, y
    TTween mBeam; // radians
    float mMaxAngle = 45.0f * 0.017453292f;
    float mMaxWeightDif = 45.0f;
    float mShoulder = 45.0f;
    float mCompleteValue = 0.0f; // 0: never completes
    bool mKeepOrder = false;
    bool mCheckCoords = true;
    bool mGroup = false;
    TObject* mArrow = nullptr; // children, not owned
    TWeightPartObject* mLeft = nullptr;
    TWeightPartObject* mRight = nullptr;
    TObject* mCover = nullptr;

private:
    // Moves the weight named by the tool into pan; false when it cannot.
    bool DropWeight(TWeightPartObject& pan, TTool& tool);
};
