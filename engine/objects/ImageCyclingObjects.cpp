/*
 * Holds objects that step through TFadeSprite images loaded from their "img" children, together
 * with the parents that check those steps. A change-on-click object steps on each press it takes
 * and fades the new image in over the previous one. Its parent runs event 0 when every such child
 * shows its correct index. A change-on-activate object fades its image out when activated, then in
 * Update steps to the next image and fades that one in. Its parent compares its partners with the
 * "idxs" list each frame, runs event 0 once they all match, then locks. The blending object pulses
 * its alpha on activation.
 */
#include "engine/objects/ImageCyclingObjects.h"

#include <cstdlib>

#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"
#include "engine/objects/ObjectSupport.h"

namespace {

void LoadImages(TFadeSprites& images, TiXmlElement* element, const std::string& prefix)
{
    images.clear();
    std::vector<TiXmlElement*> elements;
    XmlGetChildren(element, "img", elements);
    for (TiXmlElement* e : elements) {
        auto sprite = std::make_unique<TFadeSprite>();
        // Each "img" element is loaded with the object's prefix, in document order.
        LoadSpriteFromXml(*sprite, e, prefix);
        images.push_back(std::move(sprite));
    }
}

TFadeSprite* At(const TFadeSprites& images, int index)
{
    // Callers must check for null, because stored indices are not validated on load.
    return index >= 0 && size_t(index) < images.size() ? images[size_t(index)].get() : nullptr;
}

int Next(const TFadeSprites& images, int index)
{
    // Wraps around: with 3 images, index 2 steps to 0; an empty list always gives 0.
    return images.empty() ? 0 : (index + 1) % int(images.size());
}

void LoadTextures(TFadeSprites& images)
{
    for (auto& image : images)
        image->SetImage(image->mImageName);
}

void ReleaseTextures(TFadeSprites& images)
{
    for (auto& image : images)
        image->ReleaseImage();
}

void DrawImage(TFadeSprite* image)
{
    if (image && image->GetTexture() && image->mVisible)
        image->Draw();
}

} // namespace

// ---- change on click ----

TFadeSprite* TChangeOnClickObject::Current() const
{
    return At(mImages, mCurrent);
}

void TChangeOnClickObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    LoadImages(mImages, element, prefix);
    mCorrectIndex = XmlGetInt(element, "correct_idx", 0);
    mMorphingTime = XmlGetFloat(element, "morphing_time", 0.2f);
    // cur_idx is not checked here; an index outside the images makes Current() null, and presses
    // then step nothing.
    mCurrent = XmlGetInt(element, "cur_idx", 0);
    mPrevious = 0;
}

bool TChangeOnClickObject::OnMouseDown(TMouseEvent& event)
{
    if (!TObject::OnMouseDown(event))
        return false;
    // No pictures, or an index outside them: nothing to step.
    if (!Current())
        return true;
    // The previous index is kept so that Draw can show it under the new image while it fades from
    // 0 to 1.
    mPrevious = mCurrent;
    mCurrent = Next(mImages, mCurrent);
    Current()->FadeTo(0.0f, 1.0f, mMorphingTime);
    return true;
}

bool TChangeOnClickObject::Update(float dt)
{
    TObject::Update(dt);
    if (TFadeSprite* current = Current())
        current->Update(dt);
    return false;
}

void TChangeOnClickObject::Draw()
{
    TObject::Draw();
    TFadeSprite* current = Current();
    if (!mVisible || !current)
        return;
    // The previous image is drawn only while the fade-in runs, underneath the current one.
    if (current->mTween.mRunning)
        DrawImage(At(mImages, mPrevious));
    DrawImage(current);
}

bool TChangeOnClickObject::HitTest(int x, int y)
{
    // The current image's own hit test is tried first, then the base rectangle.
    if (TFadeSprite* current = Current(); current && current->HitTest(x, y))
        return true;
    return TObject::HitTest(x, y);
}

void TChangeOnClickObject::LoadResources()
{
    TObject::LoadResources();
    LoadTextures(mImages);
}

void TChangeOnClickObject::FreeResources()
{
    TObject::FreeResources();
    ReleaseTextures(mImages);
}

void TChangeOnClickObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    // Only the index is saved; mPrevious and any running fade are not.
    SaveInt(stream, mCurrent);
}

void TChangeOnClickObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mCurrent = LoadInt(stream);
}

bool TChangeOnClickParentObject::OnMouseDown(TMouseEvent& event)
{
    // A locked parent refuses every press, and the transparent base must also take it.
    if (mLocked || !TTransparentObject::OnMouseDown(event))
        return false;
    bool allRight = true;
    for (TObject* child : mChildren)
        if (child->GetKind() == kObjectKindChangeOnClick)
            if (auto* c = dynamic_cast<TChangeOnClickObject*>(child); c && c->mCurrent != c->mCorrectIndex)
                allRight = false;
    if (allRight)
        RunEventReactions(0);
    return true;
}

// ---- change on activate ----

TFadeSprite* TChangeOnActivateObject::Current() const
{
    return At(mImages, mCurrent);
}

void TChangeOnActivateObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mAlphaTime = XmlGetFloat(element, "alpha_time", 0.1f);
    LoadImages(mImages, element, prefix);
    mCurrent = XmlGetInt(element, "cur_idx", -1);
    // An explicit -1 is treated like the default and becomes 0.
    if (mCurrent == -1)
        mCurrent = 0;
}

void TChangeOnActivateObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    // An activation during a running fade is ignored, so a sequence of fade-out and fade-in is
    // never cut short.
    if (TFadeSprite* current = Current(); current && !current->mTween.mRunning)
        current->FadeTo(current->mAlpha, 0.0f, mAlphaTime);
}

bool TChangeOnActivateObject::Update(float dt)
{
    TObject::Update(dt);
    TFadeSprite* current = Current();
    if (current && current->mTween.mRunning) {
        current->Update(dt);
        // Only a finished fade that reached alpha 0 steps; the fade-in ends at 1, so it does not
        // step again.
        if (current->mTween.mDone && current->mAlpha == 0.0f) {
            mCurrent = Next(mImages, mCurrent);
            Current()->FadeTo(0.0f, 1.0f, mAlphaTime);
        }
    }
    return false;
}

void TChangeOnActivateObject::Draw()
{
    TObject::Draw();
    DrawImage(Current());
}

void TChangeOnActivateObject::LoadResources()
{
    TObject::LoadResources();
    LoadTextures(mImages);
}

void TChangeOnActivateObject::FreeResources()
{
    TObject::FreeResources();
    ReleaseTextures(mImages);
}

void TChangeOnActivateParentObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mTargets.clear();
    std::vector<std::string> items;
    SplitString(XmlGetString(element, "idxs", ""), ',', items);
    for (const std::string& item : items)
        mTargets.push_back(std::atoi(item.c_str()));
}

void TChangeOnActivateParentObject::OnLoaded()
{
    mPartners.clear();
    for (TObject* child : mChildren)
        if (auto* partner = dynamic_cast<TChangeOnActivateObject*>(child))
            mPartners.push_back(partner);
}

bool TChangeOnActivateParentObject::AllOnTarget() const
{
    // A parent without partners never fires.
    if (mPartners.empty())
        return false;
    for (size_t i = 0; i < mPartners.size(); ++i)
        // A partner without an "idxs" entry has no target to be on.
        if (i >= mTargets.size() || mPartners[i]->mCurrent != mTargets[i])
            return false;
    return true;
}

bool TChangeOnActivateParentObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mLocked && AllOnTarget()) {
        RunEventReactions(0);
        // The event runs on the frame the match is first seen, and Lock is called right after it.
        Lock();
    }
    return false;
}

// ---- blending pulse ----

void TBlendingObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mOnShow = XmlGetBool(element, "onshow", false);
    mTime = XmlGetFloat(element, "time", 2.0f);
    // The "active" attribute activates during load; the alpha is then set to 0, so the object
    // starts invisible either way.
    if (XmlGetBool(element, "active", false))
        Activate(0, 0, 0);
    SetAlpha(0.0f);
}

void TBlendingObject::Activate(int index, int x, int y)
{
    TObject::Activate(index, x, y);
    // Each activation restarts the pulse over mTime seconds, even if one is already running.
    mPulse.Start(0.0f, 0.5f, 1.0f, mTime);
}

bool TBlendingObject::Update(float dt)
{
    TObject::Update(dt);
    // A finished pulse leaves the alpha at its last value and runs no more events.
    if (mPulse.mFinished)
        return false;
    const bool finished = mPulse.Update(dt);
    SetAlpha(mPulse.Value());
    // Event 0 runs once, on the frame the pulse finishes.
    if (finished)
        RunEventReactions(0);
    return false;
}

void TBlendingObject::OnShow()
{
    TObject::OnShow();
    if (mOnShow)
        Activate(0, 0, 0);
}

void TBlendingObject::OnHide()
{
    TObject::OnHide();
    // Only objects that activate on show are reset to invisible when hidden.
    if (mOnShow)
        SetAlpha(0.0f);
}
