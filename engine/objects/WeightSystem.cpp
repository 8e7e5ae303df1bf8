/*
 * A balance scale. TWeightSystemObject is the beam: when resources load, it finds its children
 * "left", "right", "arrow" and "cover" and the pan covers. Each TWeightPartObject pan lays its
 * items in a row on its plate and weighs the visible ones by their mTag. Rebalance tweens the beam
 * angle toward a tilt set by the weight difference, and each Update places the pans at the two
 * ends of the beam at that angle. Dropping a tool moves the object with the tool's id into a pan
 * and posts kWeightNeedBalance, on which every subscribed scale rebalances. The scale completes
 * once the beam stands still with a total weight equal to "completevalue".
 */
#include "engine/objects/WeightSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/objects/MechanismPuzzles.h"
#include "engine/objects/ObjectSupport.h"
#include "engine/scene/Tool.h"
#include "engine/spaces/GameSpace.h"

// The message name used both to subscribe and to post.
const char* const kWeightNeedBalance = "WeightNeedBalance";

namespace {

constexpr float kPi = 3.1415927f;
// A pan that loses or gains its only weight swings over this time.
constexpr float kOneSidedSwing = 0.3f;

// The object's own box when it has a size, else the smallest rectangle
// holding (0, 0) and every child's rectangle.
TFloatRect BoxOrChildren(const TObject& o, TFloatRect own)
{
    if (o.GetWidth() != 0 || o.GetHeight() != 0)
        return own;
    // The result always includes (0, 0): children at (10, 5, 20, 20) and (−4, 0, 8, 8) give (−4,
    // 0, 34, 25).
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    for (const TObject* child : o.mChildren) {
        const TFloatRect r = child->GetRect();
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w);
        y1 = std::max(y1, r.y + r.h);
    }
    return TFloatRect{x0, y0, x1 - x0, y1 - y0};
}

bool InsideOwnBox(const TObject& o, int x, int y)
{
    const float left = o.GetX(), top = o.GetY();
    const float fx = float(x), fy = float(y);
    // Half-open: the right and bottom edges are outside.
    return left <= fx && fx < left + o.mWidth && top <= fy && fy < top + o.mHeight;
}

// The object itself, or the first of its items, takes the tool. With
// keepOrder an earlier item still waiting for its own tool blocks the rest.
bool SelfOrItemCanUse(TObject& o, TTool* tool, bool keepOrder)
{
    // Qualified calls use TObject's check and bypass any override in the children.
    if (o.TObject::CanUseTool(tool))
        return true;
    for (TObject* child : o.mChildren) {
        if (child->TObject::CanUseTool(tool))
            return true;
        // Example: item A is waiting and cannot take the tool, then item B can. Without keepOrder,
        // B answers true; with it, A stops the search with false.
        if (keepOrder && child->AcceptsTools() && !child->mToolApplied)
            return false;
    }
    return false;
}

} // namespace

// ---- the pan ----

void TWeightPartObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mMaxObj = XmlGetInt(element, "maxobj", mMaxObj);
    mPlateX = XmlGetInt(element, "platex", mPlateX);
    mPlateY = XmlGetInt(element, "platey", mPlateY);
    mPlateW = XmlGetInt(element, "platew", mPlateW);
}

void TWeightPartObject::SetPosition(float x, float y, bool moveChildren)
{
    TObject::SetPosition(x, y, moveChildren);
    // The items follow the pan, and the cover is aligned by matching the mTc points of the two
    // objects.
    PlaceItems();
    if (mCover)
        mCover->SetPosition(x + float(mTcX - mCover->mTcX), y + float(mTcY - mCover->mTcY), true);
}

void TWeightPartObject::OnShow()
{
    TObject::OnFirstShow();
    // Only sets the items' slots. The items move there on the next SetPosition, which the beam's
    // Update calls each frame.
    LayoutItems();
}

bool TWeightPartObject::HitTest(int x, int y)
{
    return mVisible && mAlpha > 0.0f && InsideOwnBox(*this, x, y);
}

bool TWeightPartObject::IsUnderMouse(int x, int y, bool respectLock)
{
    mHitChild = nullptr;
    // The last child is tested first, and the hit item is kept in mHitChild.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        if ((*it)->IsUnderMouse(x, y, respectLock)) {
            mHitChild = *it;
            return true;
        }
    }
    return InsideOwnBox(*this, x, y);
}

bool TWeightPartObject::CanUseTool(TTool* tool)
{
    return SelfOrItemCanUse(*this, tool, false);
}

void TWeightPartObject::AddChild(TObject* child)
{
    const size_t before = mChildren.size();
    TObject::AddChild(child);
    // The parent is set only when the child was really added.
    if (mChildren.size() != before)
        child->mParent = this;
    LayoutItems();
    PlaceItems();
}

bool TWeightPartObject::RemoveChild(TObject* child)
{
    // The remaining items keep their slots until the next layout.
    TObject::RemoveChild(child);
    return true;
}

TFloatRect TWeightPartObject::GetRect() const
{
    return BoxOrChildren(*this, TObject::GetRect());
}

float TWeightPartObject::RecalcWeight()
{
    mTotal = 0.0f;
    for (const TObject* item : mChildren)
        if (item->IsVisible())
            mTotal += item->mTag;
    return mTotal;
}

void TWeightPartObject::LayoutItems()
{
    int sum = 0;
    for (const TObject* item : mChildren)
        sum += item->GetWidth();
    // Centres the row: plate x 0, plate width 100 and items 20 and 30 wide give slots at 25 and
    // 45. A row wider than the plate overhangs both ends equally.
    int a = mPlateX + TruncToInt(float(mPlateW - sum) * 0.5f);
    for (TObject* item : mChildren) {
        item->mStartX = a;
        // Item bottoms rest on platey.
        item->mStartY = TruncToInt(float(mPlateY - item->GetHeight()));
        a += item->GetWidth();
    }
}

void TWeightPartObject::PlaceItems()
{
    // Slots are relative to the pan's mTc point.
    for (TObject* item : mChildren)
        item->SetPosition(GetX() - float(mTcX) + float(item->mStartX), GetY() + float(item->mStartY), true);
}

// ---- the beam ----

TWeightSystemObject::TWeightSystemObject()
{
    mBeam.mSnap = true;
    // Each scale hears every balance request.
    TMyMessageManager::Instance()->Subscribe(this, kWeightNeedBalance);
}

void TWeightSystemObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mKeepOrder = XmlGetBool(element, "keeporder", mKeepOrder);
    mCheckCoords = XmlGetBool(element, "checkcoords", mCheckCoords);
    mGroup = XmlGetBool(element, "group", mGroup);
    // Degrees to radians: 45 gives about 0.785.
    mMaxAngle = XmlGetFloat(element, "maxangle", 45.0f) * 0.017453292f;
    mMaxWeightDif = XmlGetFloat(element, "maxweightdif", mMaxWeightDif);
    mShoulder = float(XmlGetInt(element, "sholder", TruncToInt(mShoulder)));
    mCompleteValue = XmlGetFloat(element, "completevalue", mCompleteValue);
}

void TWeightSystemObject::LoadResources()
{
    TObject::LoadResources();
    mArrow = FindChild("arrow");
    mLeft = dynamic_cast<TWeightPartObject*>(FindChild("left"));
    mRight = dynamic_cast<TWeightPartObject*>(FindChild("right"));
    mCover = FindChild("cover");
    if (mLeft)
        mLeft->mCover = FindChild("coverleft");
    if (mRight)
        mRight->mCover = FindChild("coverright");
    // Sets the starting tilt from the items already in the pans.
    Rebalance();
}

void TWeightSystemObject::OnMessage(SharedPtr<TMyMessage> message)
{
    // Every scale is subscribed, so each one hearing it rebalances them all.
    if (message && message->GetName() == kWeightNeedBalance)
        Rebalance();
}

void TWeightSystemObject::Rebalance()
{
    if (!mLeft || !mRight)
        return;
    const float l = mLeft->RecalcWeight();
    const float r = mRight->RecalcWeight();
    const float current = mBeam.mValue;
    // When only one pan is empty, the beam swings to the full max angle over kOneSidedSwing; the
    // sign depends on which pan is empty.
    if ((l == 0.0f) != (r == 0.0f)) {
        // Restarted even when the beam already stands there.
        const float target = l == 0.0f ? mMaxAngle : -mMaxAngle;
        mBeam.Start(current, target, kOneSidedSwing, true);
        return;
    }
    // A limit of 0 would divide by zero: such a beam stays level.
    const float d = std::min(l - r, mMaxWeightDif);
    const float f = mMaxWeightDif != 0.0f ? d / mMaxWeightDif * mMaxAngle : 0.0f;
    const float target = -f;
    if (current == target)
        return;
    // One second per full mMaxAngle of swing: from level to −0.2355 at maxangle 0.785 takes 0.3
    // seconds.
    const float duration = mMaxAngle != 0.0f ? std::fabs(current - target) / std::fabs(mMaxAngle) : 0.0f;
    mBeam.Start(current, target, duration, true);
}

float TWeightSystemObject::TotalWeight()
{
    // Finds the pans if LoadResources has not run. The totals are those of the last RecalcWeight.
    if (!mLeft)
        mLeft = dynamic_cast<TWeightPartObject*>(FindChild("left"));
    if (!mRight)
        mRight = dynamic_cast<TWeightPartObject*>(FindChild("right"));
    return (mLeft ? mLeft->mTotal : 0.0f) + (mRight ? mRight->mTotal : 0.0f);
}

bool TWeightSystemObject::Update(float dt)
{
    mBeam.Update(dt);
    mAngle = mBeam.mValue;
    // The arrow and cover stay pinned at the pivot by their mTc points.
    for (TObject* part : {mArrow, mCover})
        if (part)
            part->SetPosition(GetX() - float(part->mTcX), GetY() - float(part->mTcY), true);
    if (mLeft && mRight) {
        const float a = mAngle;
        // The right pan hangs at angle a and the left at a + π, each mShoulder away: shoulder 100,
        // angle 0 and x 300 give anchors at 400 and 200.
        mAnchors[0] = TruncToInt(GetX() + std::cos(a) * mShoulder);
        mAnchors[1] = TruncToInt(GetY() + std::sin(a) * mShoulder);
        mAnchors[2] = TruncToInt(GetX() + std::cos(a + kPi) * mShoulder);
        mAnchors[3] = TruncToInt(GetY() + std::sin(a + kPi) * mShoulder);
        mRight->SetPosition(float(mAnchors[0] - mRight->mTcX), float(mAnchors[1] - mRight->mTcY), true);
        mLeft->SetPosition(float(mAnchors[2] - mLeft->mTcX), float(mAnchors[3] - mLeft->mTcY), true);
    }
    TObject::Update(dt);
    // Fires once, only after the beam has stopped, and only with a nonzero completevalue matched
    // exactly.
    if (!mComplete && mBeam.mDone && mCompleteValue != 0.0f && TotalWeight() == mCompleteValue) {
        mComplete = true;
        IncrementBounded(mToolClickCount, mMaxClicksTool);
        TMouseEvent none;
        HandleTool(none);
    }
    return false;
}

bool TWeightSystemObject::OnMouseDown(TMouseEvent& event)
{
    TTool* tool = event.tool;
    for (TWeightPartObject* pan : {mLeft, mRight})
        if (pan)
            pan->mCheckOnlyBounds = tool != nullptr;
    const bool hit = IsUnderMouse(event.x, event.y, true);
    if (!hit)
        return false;
    TLogger::LogDebug("Click on multyobject %s tool %s %d", mName.c_str(),
                      tool ? tool->GetActiveName().c_str() : "", tool ? tool->mCurrentPart : -1);
    if (!tool) {
        // A click without a tool goes to the child under the cursor, else to the beam itself.
        TObject* target = FindChildAt(event.x, event.y, true);
        if (!target)
            target = this;
        IncrementBounded(target->mClickCount, target->mMaxClicks);
        target->HandleClick(event);
    } else if (AcceptsTools()) {
        // An unusable or incomplete tool only sets mWrongToolTried.
        if (!CanUseTool(tool) || !tool->IsComplete()) {
            mWrongToolTried = true;
        } else {
            TLogger::LogDebug("Apply tool %s", tool->GetActiveName().c_str());
            // Without checkcoords this is always the first child; if that child is no pan, the
            // handling ends here.
            auto* pan = dynamic_cast<TWeightPartObject*>(FindPartAt(event.x, event.y));
            if (!pan)
                return false;
            // The drop is tried only when the pan's tool-click count can still be raised. A failed
            // drop skips the group pass.
            if (IncrementBounded(pan->mToolClickCount, pan->mMaxClicksTool) && !DropWeight(*pan, *tool))
                return false;
        }
    }
    // Group scales also pass the event to their children, last first, until one takes it.
    if (mGroup)
        for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
            if ((*it)->OnMouseDown(event))
                break;
    return hit;
}

bool TWeightSystemObject::DropWeight(TWeightPartObject& pan, TTool& tool)
{
    auto* owner = dynamic_cast<TGameSpace*>(mOwner);
    TObject* weight = owner ? owner->FindObject(tool.mId) : nullptr;
    TObject* parent = weight && owner ? owner->FindParentOf(weight) : nullptr;
    // Without a parent the weight cannot be taken out; the pan itself or a
    // holder of it cannot go into the pan.
    if (!weight || !parent || weight == &pan || weight->Contains(&pan)) {
        TLogger::Log("Scale %s: weight %s cannot be put on %s", mName.c_str(), tool.mId.c_str(), pan.mName.c_str());
        return false;
    }
    // maxobj 0 means no limit; with maxobj 3 and three items already in the pan, the drop is
    // refused.
    if (pan.mMaxObj != 0 && int(pan.mChildren.size()) >= pan.mMaxObj)
        return false;
    PlayRootSound(*this, mSoundTool);
    parent->RemoveChild(weight);
    pan.AddChild(weight);
    // The item moves before the message is posted, so the rebalance weighs the new item.
    TMyMessageManager::Instance()->Post(kWeightNeedBalance);
    return true;
}

TObject* TWeightSystemObject::FindPartAt(int x, int y)
{
    // Without checkcoords the position is ignored.
    if (!mCheckCoords)
        return mChildren.empty() ? nullptr : mChildren.front();
    for (TObject* child : mChildren)
        if (child->HitTest(x, y))
            return child;
    return nullptr;
}

bool TWeightSystemObject::IsUnderMouse(int x, int y, bool respectLock)
{
    mHitChild = nullptr;
    // The beam's own area is tested first, then its children, last first.
    if (TObject::IsUnderMouse(x, y, respectLock))
        return true;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        if ((*it)->IsUnderMouse(x, y, respectLock)) {
            mHitChild = *it;
            return true;
        }
    }
    return false;
}

bool TWeightSystemObject::AcceptsTools() const
{
    if (TObject::AcceptsTools())
        return true;
    // The beam accepts tools when any child does.
    return std::any_of(mChildren.begin(), mChildren.end(), [](const TObject* c) { return c->AcceptsTools(); });
}

bool TWeightSystemObject::CanUseTool(TTool* tool)
{
    return SelfOrItemCanUse(*this, tool, mKeepOrder);
}

TFloatRect TWeightSystemObject::GetRect() const
{
    return BoxOrChildren(*this, TObject::GetRect());
}
