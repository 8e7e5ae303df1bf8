/*
 * Implements the text and info scene objects declared with these classes. A TTextObject rebuilds
 * its description holder and label on each XML load and keeps the label at its own truncated
 * position. A TTextInfoSwitchImageObject adds an image switcher and a preview sprite to the info
 * text, whose picture loading follows the object's resource calls. Only the switcher's state is
 * saved beside the base state.
 */
#include "engine/objects/TextObjects.h"

#include <tinyxml.h>

#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIInfoHolder.h"

// ---- TTextObject ----

TTextObject::TTextObject() : mDescriptions(std::make_unique<TUIInfoHolder>()) {}

TTextObject::~TTextObject() = default;

void TTextObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // Clearing first keeps descriptions from an earlier load from mixing with the new ones.
    mDescriptions->Clear();
    mDescriptions->Load(element);
    // Each load replaces the label, dropping any text set before.
    mLabel = std::make_unique<TSimpleTextImage>();
    mLabel->ApplyDescription(dynamic_cast<const TUIImageText*>(mDescriptions->FindBox("text")));
    mLabel->SetPos(TruncToInt(mX), TruncToInt(mY));
}

void TTextObject::SetText(const std::string& text)
{
    if (mLabel)
        mLabel->SetText(text);
}

void TTextObject::Draw()
{
    TObject::Draw();
    if (mVisible && mLabel)
        mLabel->DrawSelf();
}

void TTextObject::SetPosition(float x, float y, bool moveChildren)
{
    TObject::SetPosition(x, y, moveChildren);
    // A move to (10.7, 4.2) places the label at (10, 4).
    if (mLabel)
        mLabel->SetPos(TruncToInt(x), TruncToInt(y));
}

// ---- TTextInfoObject ----

void TTextInfoObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    mText = XmlGetString(element, "text", "");
}

// ---- TTextInfoSwitchImageObject ----

void TTextInfoSwitchImageObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TTextInfoObject::LoadFromXml(element, prefix);
    mSwitch.LoadFromXml(element ? element->FirstChildElement("image_switcher") : nullptr, prefix);
    mPreview = TSprite();
    // With an empty prefix, the preview is looked up under "textures/".
    mPreview.mImageName = (prefix.empty() ? std::string("textures/") : prefix) + XmlGetString(element, "preview", "");
    mPreview.mY = float(XmlGetInt(element, "previewy", 0));
    mPreview.mX = float(XmlGetInt(element, "previewx", 0));
}

void TTextInfoSwitchImageObject::Draw()
{
    TObject::Draw();
    // Nothing is drawn while the object or the switcher is hidden; textures that have not loaded
    // or are zero-width are skipped.
    if (!mVisible || !mSwitch.IsShown())
        return;
    TSprite& picture = mSwitch.Current();
    const CountedPtr<TTexture> texture = picture.GetTexture();
    if (texture && texture->GetWidth() > 0 && picture.mVisible)
        picture.Draw();
}

void TTextInfoSwitchImageObject::LoadResources()
{
    TObject::LoadResources();
    for (TSprite& picture : mSwitch.mPictures)
        picture.SetImage(picture.mImageName);
    mPreview.SetImage(mPreview.mImageName);
}

void TTextInfoSwitchImageObject::FreeResources()
{
    mPreview.ReleaseImage();
    TObject::FreeResources();
    for (TSprite& picture : mSwitch.mPictures)
        picture.ReleaseImage();
}

void TTextInfoSwitchImageObject::SaveState(TBaseBuffer& stream)
{
    TObject::SaveState(stream);
    mSwitch.SaveState(stream);
}

// Reads in the same order SaveState writes: base state first, then the switcher.
void TTextInfoSwitchImageObject::LoadState(TBaseBuffer& stream)
{
    TObject::LoadState(stream);
    mSwitch.LoadState(stream);
}

bool TTextInfoSwitchImageObject::HitTest(int x, int y)
{
    // Ignores the object's visibility and tests the current picture alone.
    return mSwitch.Current().HitTest(x, y);
}
