#pragma once
// The magnet balance ("balance_object"): three magnet sliders ("magnet1" to
// "magnet3"), a magnet turned like a clock hand ("magnet4") and two sliders
// that draw the pans ("balance_left", "balance_right"). A weighted sum of the
// magnets' settings gives a total; the pans show total / the maximum. Event 0
// when the total is half the maximum, event 2 when, after an activation, the
// turned magnet is put down near its upper bound, event 1 on an effector
// signal.
#include <string>
#include <vector>

#include "engine/graphics/Mover.h"
#include "engine/graphics/Tween.h"
#include "engine/objects/TransparentObject.h"

class TLimitedArrowObject;
class TSliderObject;

constexpr int kObjectKindBalance = 15;

class TBalanceObject : public TTransparentObject {
public:
    TBalanceObject();

    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindBalance; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void OnShow() override;
    void Activate(int index, int x, int y) override;
    void OnEffectorSignal(int channel) override;

    // The direct child with that id, first match; null when there is none.
    TObject* FindPart(const std::string& name) const;
    // The total of the magnets' settings, shown on the pans.
    void Recompute(bool animated);
    void SetBalance(int total, bool animated);

    TSliderObject* mMagnets[3] = {nullptr, nullptr, nullptr}; // not owned
    TLimitedArrowObject* mArrow = nullptr; // not owned
    TSliderObject* mLeftPan = nullptr; // not owned
    TSliderObject* mRightPan = nullptr; // not owned
    // Weights of magnets 1-3, weight of the turned magnet, maximum total.
    std::vector<int> mValues;
    TTween mPanTween;
    TMover mBallMover; // stays idle; kept in the saved state
    bool mArrowPending = false;
    bool mLevelReported = false;

private:
    bool HasValues() const { return mValues.size() >= 5; }
    void ShowOnPans(float right);
};
