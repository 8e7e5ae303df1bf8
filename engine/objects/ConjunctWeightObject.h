#pragma once
// Linked sliding weights: a conjunct weight ("conjunct_weight") steps one
// point along its rail per click, back and forth, and every weight named in
// its "objs" takes a step of its own with it. Their parent
// ("conjunct_weightp") reports event 0 and locks when every weight stands at
// the point index "cor_pos".
#include <string>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/graphics/Mover.h"
#include "engine/objects/TransparentObject.h"

constexpr int kObjectKindConjunctWeight = 79;
constexpr int kObjectKindConjunctWeightParent = 80;

class TConjunctWeightObject : public TObject {
public:
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindConjunctWeight; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnShow() override;
    bool HitTest(int x, int y) override;

    // One point on along the rail (turning at its ends); nothing while moving
    // or on a rail that has no step to take.
    void Step();
    // Each linked weight that is not moving takes its own step.
    void StepLinked();
    bool IsMoving() const { return mMover.mActive; }

    bool mForward = true;
    float mMoveTime = 0.2f;
    TMover mMover;
    std::vector<std::string> mLinkedNames;
    std::vector<TConjunctWeightObject*> mLinked; // not owned; found at every show
    std::vector<TIntPoint> mRail;
    int mCurrent = 0;

private:
    bool CanStep() const;
};

class TConjunctWeightParentObject : public TTransparentObject {
public:
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindConjunctWeightParent; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnLoaded() override;

    int mCorrectIndex = 0;
    std::vector<TConjunctWeightObject*> mWeights; // children, not owned
};
