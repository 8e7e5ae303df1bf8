/*
 * Builds a screen from a ui file. LoadFromXml reads the file into a fresh info holder, takes its
 * "window" box as the description for background and fade, creates a control per box, then sizes
 * and centres the window. The second constructor instead takes a named description from
 * InterfaceInfo and creates no controls. The fade tween drives mAlpha: OnShow fades in, OnHide
 * fades out, Update advances it, and DrawSelf draws the background at the fade times the parent
 * alpha. Close only records the result and sets mDone.
 */
#include "engine/ui/ClassicWindow.h"

#include <tinyxml.h>

#include "engine/core/Logger.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Cursors.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditWindow.h"
#include "engine/ui/ImageWindow.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WindowManager.h"

TClassicWindow::TClassicWindow(const std::string& fileName, bool load)
{
    mFade.SetValue(1.0f);
    mAlpha = 1.0f;
    mAutoDelete = true;
    if (load)
        LoadFromXml(fileName, false);
}

TClassicWindow::TClassicWindow(const std::string& descriptionName)
{
    mFade.SetValue(1.0f);
    mAlpha = 1.0f;
    mId = kDescriptionWindowId;
    mDescription = FindDescription(InterfaceInfo, descriptionName);
    ApplyWindowInfo(mDescription);
    SizeAndPlace();
}

TClassicWindow::~TClassicWindow()
{
    // The description points into the holder, so it is cleared before the holder is freed.
    mDescription = nullptr;
    mHolder.reset();
    mBackground.ReleaseImage();
}

TUIClassicWindow* TClassicWindow::FindDescription(const TUIInfoHolder& holder, const std::string& name) const
{
    TUIBaseBox* box = holder.FindBox(name);
    // Null without a log when no box has that name; only a box of another class is logged.
    if (!box)
        return nullptr;
    auto* description = dynamic_cast<TUIClassicWindow*>(box);
    if (!description)
        TLogger::Log("TClassicWindow: box %s is not a window description", name.c_str());
    return description;
}

TUIInfoHolder* TClassicWindow::CreateInfoHolder()
{
    // Clears the description before dropping the holder it points into; the caller owns the
    // returned holder.
    mDescription = nullptr;
    mHolder.reset();
    return new TUIInfoHolder;
}

void TClassicWindow::LoadFromXml(const std::string& fileName, bool flag)
{
    (void)flag;
    mFileName = fileName;
    mHolder.reset(CreateInfoHolder());
    // A file that fails to open leaves the holder empty, and XmlCloseShared runs either way.
    if (TiXmlElement* root = XmlOpenShared(fileName))
        mHolder->Load(root);
    XmlCloseShared();
    mFade.SetValue(1.0f);
    mAlpha = 1.0f;
    // Without a "window" box the description stays null, ApplyWindowInfo does nothing, and
    // SizeAndPlace falls back to the design size at the origin.
    mDescription = FindDescription(*mHolder, "window");
    ApplyWindowInfo(mDescription);
    // One control per box in holder order; the returned pointers are not kept here, each control
    // taking this window as its parent.
    for (const auto& box : mHolder->Boxes())
        CreateControl(box.get());
    SizeAndPlace();
}

bool TClassicWindow::CanBeShown(std::initializer_list<const char*> controls) const
{
    // A missing description is reported ahead of any control; otherwise the first missing control
    // in list order is named.
    const char* missing = mDescription ? nullptr : "window";
    for (const char* name : controls) {
        if (!missing && !FindChild(name))
            missing = name;
    }
    if (!missing)
        return true;
    TLogger::Log("window %s could not be shown: it has no \"%s\"", mFileName.c_str(), missing);
    return false;
}

bool AddWindowIfUsable(TClassicWindow* window, std::initializer_list<const char*> controls)
{
    // The window is deleted when unusable, so the caller must not touch the pointer after false.
    if (!window->CanBeShown(controls)) {
        delete window;
        return false;
    }
    TMyWindowManager::Instance()->AddWindow(window);
    return true;
}

TMyWindow* TClassicWindow::CreateControl(TUIBaseBox* box)
{
    if (!box || !box->mCreate)
        return nullptr;
    // The type code names the control; the box's class is checked before it
    // is read as that control's description.
    switch (box->mType) {
    case kUIBoxButton:
        if (auto* description = dynamic_cast<TUIMyButton*>(box)) {
            TMyButton* button = TMyButton::CreateFromDescription(description, this);
            // Buttons, sliders and edit fields report to this window; text and images get no
            // listener.
            button->SetButtonListener(this);
            return button;
        }
        break;
    case kUIBoxImageText:
        if (auto* description = dynamic_cast<TUIImageText*>(box))
            return TSimpleTextImage::CreateFromDescription(description, this);
        break;
    case kUIBoxSlider:
        if (auto* description = dynamic_cast<TUIBaseSlider*>(box)) {
            TBaseSlider* slider = TBaseSlider::CreateFromDescription(description, this);
            slider->SetSliderListener(this);
            return slider;
        }
        break;
    case kUIBoxEdit:
        if (auto* description = dynamic_cast<TUIEdit*>(box)) {
            TMyEditWindow* field = TMyEditWindow::CreateFromDescription(description, this);
            field->SetEditListener(this);
            return field;
        }
        break;
    case kUIBoxImage:
        if (auto* description = dynamic_cast<TUIMyImage*>(box))
            return TMyImage::CreateFromDescription(description, this);
        break;
    default:
        return nullptr;
    }
    // Reached only through a break, when the box's class did not match its type code; unknown
    // types return without a log.
    TLogger::Log("TClassicWindow: box %s of type %d is not of its control's class", box->mName.c_str(),
                 int(box->mType));
    return nullptr;
}

void TClassicWindow::ApplyWindowInfo(TUIClassicWindow* description)
{
    if (!description)
        return;
    // A background is never hit-tested: keep no alpha map for it.
    TextureKeepAlphaMaps = false;
    mBackground.SetImage(description->mImage);
    // Set back right after, so later loads keep their alpha maps.
    TextureKeepAlphaMaps = true;
    mBackground.mX = 0.0f;
    mBackground.mY = 0.0f;
    mBackground.mCentered = false;
    // Without a fade time the window is fully visible at once; otherwise the fade keeps its value
    // until OnShow starts it.
    if (description->mAlphaTime == 0.0f)
        mFade.SetValue(1.0f);
    mAlpha = mFade.mValue;
}

void TClassicWindow::SizeAndPlace()
{
    const bool givenW = mDescription && mDescription->mW > 0;
    const bool givenH = mDescription && mDescription->mH > 0;
    int backW = 0;
    int backH = 0;
    // A source rectangle on the background gives its size in preference to the whole texture.
    if (mBackground.mParams.mFlags & kDrawSourceRect) {
        backW = int(mBackground.mParams.mSrcW);
        backH = int(mBackground.mParams.mSrcH);
    } else if (mBackground.mTexture) {
        backW = mBackground.mTexture->GetWidth();
        backH = mBackground.mTexture->GetHeight();
    }
    // Each axis chooses separately: description width 0, an 800 x 600 background and description
    // height 500 give 800 x 500.
    const int w = givenW ? mDescription->mW : (backW > 0 ? backW : kDesignWidth);
    const int h = givenH ? mDescription->mH : (backH > 0 ? backH : kDesignHeight);
    mW = w;
    mH = h;
    if (mDescription) {
        // The description's point is the centre: at (680, 384) an 800 x 500 window gets x 280, y
        // 134.
        mX = mDescription->mX - w / 2;
        mY = mDescription->mY - h / 2;
    } else {
        mX = 0;
        mY = 0;
    }
}

bool TClassicWindow::Update(float dt)
{
    // The children's answer is returned unchanged; the fade only sets the alpha.
    const bool done = TMyWindow::Update(dt);
    mFade.Update(dt);
    mAlpha = mFade.mValue;
    return done;
}

void TClassicWindow::DrawSelf()
{
    if (!mBackground.mTexture || !mBackground.mVisible)
        return;
    // The background lies under the window wherever the window stands, so
    // it stays under the controls of a window that is not at the origin.
    mBackground.mX = float(GetDrawX());
    mBackground.mY = float(GetDrawY());
    // Drawn at the fade times the parent's alpha.
    mBackground.Draw(mFade.mValue * GetParentAlpha());
}

void TClassicWindow::OnShow()
{
    TMyWindow::OnShow();
    // Always starts from 0, so showing again restarts the fade.
    if (mDescription && mDescription->mAlphaTime > 0.0f)
        mFade.Start(0.0f, 1.0f, mDescription->mAlphaTime, true);
    else
        mFade.SetValue(1.0f);
    mAlpha = mFade.mValue;
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectDefault();
}

void TClassicWindow::OnHide()
{
    TMyWindow::OnHide();
    const float from = mFade.mValue;
    // The duration scales with the current alpha, keeping the same rate: alphatime 0.4 at half
    // faded-in takes 0.2 s; a window already invisible jumps to 0.
    if (mDescription && mDescription->mAlphaTime > 0.0f && from != 0.0f)
        mFade.Start(from, 0.0f, mDescription->mAlphaTime * from, true);
    else
        mFade.SetValue(0.0f);
    mAlpha = mFade.mValue;
}

void TClassicWindow::PlaceAt(int x, int y)
{
    // Offsets by half the size so that (x, y) becomes the centre, as SizeAndPlace does with the
    // description's point.
    SetPos(x - mW / 2, y - mH / 2);
}

void TClassicWindow::SetButtonListener(TMyButtonListener* listener)
{
    for (TMyWindow* child : mChildren) {
        // The type code filters before the cast, so only children reporting the button type are
        // considered.
        if (child->GetType() != kWindowTypeButton)
            continue;
        if (auto* button = dynamic_cast<TMyButton*>(child))
            button->SetButtonListener(listener);
    }
}

void TClassicWindow::Close(int32_t result)
{
    // The result is stored before mDone, so it is in place by the time the window counts as done.
    mCloseResult = result;
    mDone = true;
}
