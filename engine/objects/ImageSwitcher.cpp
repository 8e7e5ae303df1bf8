/*
 * Reads, saves and toggles a two-picture switch. LoadFromXml fills both pictures from consecutive
 * "image" children. The state stream carries the index and then the shown flag, as two bools.
 * GetCenter measures the first picture whatever the index.
 */
#include "engine/objects/ImageSwitcher.h"

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"

namespace {

void LoadPicture(TSprite& sprite, const TiXmlElement* e, const std::string& prefix)
{
    // Resetting first means a missing element leaves the picture empty instead of keeping what an
    // earlier load put there.
    sprite = TSprite();
    if (!e)
        return;
    const char* file = e->Attribute("filename");
    sprite.mImageName = prefix + (file ? file : "");
    sprite.mY = float(XmlGetInt(e, "y", 0));
    sprite.mX = float(XmlGetInt(e, "x", 0));
    sprite.mCentered = false;
}

} // namespace

void TImageSwitcher::LoadState(TBaseBuffer& buffer)
{
    mIndex = buffer.ReadBool();
    mShown = buffer.ReadBool();
}

void TImageSwitcher::SaveState(TBaseBuffer& buffer)
{
    buffer.WriteBool(mIndex);
    buffer.WriteBool(mShown);
}

void TImageSwitcher::GetCenter(int& x, int& y) const
{
    const TSprite& s = mPictures[0];
    const CountedPtr<TTexture> texture = s.GetTexture();
    // A source width above 0 wins over the texture's width; with neither, the size is 0 and the
    // centre falls on the picture's corner.
    const float w = s.mParams.mSrcW > 0.0f ? s.mParams.mSrcW : (texture ? float(texture->GetWidth()) : 0.0f);
    const float h = s.mParams.mSrcH > 0.0f ? s.mParams.mSrcH : (texture ? float(texture->GetHeight()) : 0.0f);
    float left = s.mX, top = s.mY;
    if (s.mCentered) {
        left += s.mParams.mSrcW / 2.0f;
        top += s.mParams.mSrcH / 2.0f;
    }
    x = TruncToInt(left) + TruncToInt(w / 2.0f);
    y = TruncToInt(top) + TruncToInt(h / 2.0f);
}

void TImageSwitcher::LoadFromXml(const TiXmlElement* element, const std::string& prefix)
{
    mIndex = XmlGetBool(element, "flag", false);
    const TiXmlElement* first = element ? element->FirstChildElement("image") : nullptr;
    LoadPicture(mPictures[0], first, prefix);
    LoadPicture(mPictures[1], first ? first->NextSiblingElement("image") : nullptr, prefix);
}

bool TImageSwitcher::Toggle()
{
    // Always reports a change, and leaves the pictures themselves untouched.
    mIndex = !mIndex;
    return true;
}
