/*
 * Scrolls one or two tiled cloud layers over a still background inside a rectangle read from XML.
 * Loading keeps the XML values apart and copies them into the working rectangle, speeds and
 * direction, and LoadResources then binds the three sprites. Update moves each layer's offset by
 * its speed and wraps it by whole layer sizes. Draw tiles copies from that offset: two stacked
 * copies when moving up, or copies stepping left across the visible screen when moving sideways.
 */
#include "engine/objects/CloudsObject.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Display.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/LoadedSprite.h"

namespace {

// Uses the source rectangle's size when one is set, otherwise the whole texture's size.
float LayerWidth(const TSprite& s)
{
    return s.mParams.mSrcW > 0.0f ? s.mParams.mSrcW : float(s.GetTexture()->GetWidth());
}

float LayerHeight(const TSprite& s)
{
    return s.mParams.mSrcH > 0.0f ? s.mParams.mSrcH : float(s.GetTexture()->GetHeight());
}

// Exactly four integers, nothing else.
bool ReadRect(const std::string& text, int32_t out[4])
{
    // %n counts the characters read, so any text or space after the fourth number fails. On
    // failure, out is left untouched.
    int values[4] = {0, 0, 0, 0};
    int used = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%n", &values[0], &values[1], &values[2], &values[3], &used) != 4 ||
        size_t(used) != text.size())
        return false;
    for (int i = 0; i < 4; ++i)
        out[i] = values[i];
    return true;
}

// Sends the offset back by whole periods once it passes limit, and forward
// once it falls below 0: a layer moving either way keeps covering its
// rectangle.
float Wrap(float offset, float limit, float period)
{
    // A period below 1, or a NaN period or offset, resets the offset to 0.
    if (!(period >= 1.0f) || !std::isfinite(offset))
        return 0.0f;
    const float step = std::trunc(period);
    // Example with limit 500 and period 256: 530 becomes 274, and -10 becomes 246.
    if (offset > limit)
        offset -= step * std::ceil((offset - limit) / step);
    else if (offset < 0.0f)
        offset += step * std::ceil(-offset / step);
    return offset;
}

} // namespace

void TCloudsObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // When rect does not parse, mLoadedRect keeps its previous values and Draw shows nothing.
    mRectValid = ReadRect(XmlGetString(element, "rect", ""), mLoadedRect);
    mBackName = XmlGetString(element, "imgback", "");
    if (!mBackName.empty())
        mBackName = (!prefix.empty() ? prefix : std::string("textures/")) + mBackName;
    const bool useFolder = XmlGetBool(element, "udf", true);
    // The background always takes the prefix when there is one, but the layers take it only if udf
    // is true.
    const std::string layerFolder = !prefix.empty() && useFolder ? prefix : std::string("textures/");
    mLayerNames[0] = XmlGetString(element, "imgclouds", "");
    if (!mLayerNames[0].empty())
        mLayerNames[0] = layerFolder + mLayerNames[0];
    mLoadedSpeeds[0] = XmlGetFloat(element, "speed", 0.0f);
    mLayerNames[1] = XmlGetString(element, "imgclouds2", "");
    if (!mLayerNames[1].empty())
        mLayerNames[1] = layerFolder + mLayerNames[1];
    mLoadedSpeeds[1] = XmlGetFloat(element, "speed2", 0.0f);
    mLoadedUp = XmlGetBool(element, "up", false);
    (void)XmlGetBool(element, "canusefilter", false); // no effect here

    // The working values are reset here from the loaded ones, and the offsets go back to zero.
    for (int i = 0; i < 4; ++i)
        mRect[i] = mLoadedRect[i];
    mSpeeds[0] = mLoadedSpeeds[0];
    mSpeeds[1] = mLoadedSpeeds[1];
    mUp = mLoadedUp;
    mOffsets[0] = mOffsets[1] = 0.0f;
}

void TCloudsObject::LoadResources()
{
    mBack.SetImage(mBackName);
    mBack.mX = float(mRect[0]);
    mBack.mY = float(mRect[1]);
    mBack.mCentered = mCentred;
    // The global flag covers only the layer loads. It is cleared for them when the object checks
    // only bounds, then set to true whatever it was before; the background loads before the
    // switch.
    TextureKeepAlphaMaps = !mCheckOnlyBounds;
    for (int i = 0; i < 2; ++i) {
        mLayers[i].SetImage(mLayerNames[i]);
        mLayers[i].mCentered = mCentred;
    }
    TextureKeepAlphaMaps = true;
}

void TCloudsObject::FreeResources()
{
    mBack.ReleaseImage();
    for (TSprite& layer : mLayers)
        layer.ReleaseImage();
}

bool TCloudsObject::Update(float dt)
{
    // Hidden clouds do not scroll, and their offsets stay where they were.
    if (!mVisible)
        return false;
    for (int i = 0; i < 2; ++i) {
        const TSprite& layer = mLayers[i];
        if (!HasLoadedTexture(layer))
            continue;
        mOffsets[i] += mSpeeds[i] * dt;
        // Upward layers wrap over their own height. Sideways layers wrap past the rectangle's
        // third value, in steps of the layer width.
        if (mUp)
            mOffsets[i] = Wrap(mOffsets[i], LayerHeight(layer), LayerHeight(layer));
        else
            mOffsets[i] = Wrap(mOffsets[i], float(mRect[2]), LayerWidth(layer));
    }
    return false;
}

void TCloudsObject::Draw()
{
    if (!mVisible || !mRectValid)
        return;
    DrawLoadedSprite(mBack);
    // Copies wholly off the screen are skipped.
    const TDisplayValues& display = Display();
    // Screen edges in design units: the left edge is the negated display offset, and the right
    // adds the real width divided by the scale, with a scale of 0 or less taken as 1.
    const double screenLeft = -double(display.offsetX);
    const double screenRight =
        screenLeft + double(display.realWidth) / (display.scaleX > 0.0f ? double(display.scaleX) : 1.0);
    for (int i = 0; i < 2; ++i) {
        TSprite& layer = mLayers[i];
        if (!HasLoadedTexture(layer) || !layer.mVisible)
            continue;
        layer.mParams.mBlendMode = mBlendMode;
        // Copies are spaced by the texture width, not by the source width that Update wraps with.
        const float w = float(layer.GetTexture()->GetWidth());
        if (mUp) {
            const float h = LayerHeight(layer);
            // Whole units, so that the two copies meet without a seam.
            const float top = std::floor(float(mRect[1]) - mOffsets[i]);
            for (float y : {top, top + h}) {
                layer.mX = float(mRect[0]);
                layer.mY = y;
                layer.Draw(mAlpha);
            }
            continue;
        }
        // Whole units, so that neighbouring copies meet without a seam.
        double x = std::floor(double(mRect[0]) + double(mOffsets[i]));
        // The first copy that reaches onto the screen from the right.
        if (x > screenRight)
            x -= double(w) * std::ceil((x - screenRight) / double(w));
        // Copies are drawn leftward only, stopping once one would lie wholly left of design x 0 or
        // of the screen's left edge.
        for (; x > -w && x > screenLeft - w; x -= w) {
            layer.mX = float(x);
            layer.mY = float(mRect[1]);
            layer.Draw(mAlpha);
        }
    }
}
