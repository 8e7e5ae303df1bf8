#pragma once
// A two-picture switch: one of its two pictures is current; it keeps which
// one and whether it is shown as its saved state. Held by value by the info
// object that draws it.
#include <string>

#include "engine/graphics/Sprite.h"

class TBaseBuffer;
class TiXmlElement;

// Something with a saved state of its own; saves nothing by itself.
class TSaveable {
public:
    virtual ~TSaveable() = default;
    virtual void LoadState(TBaseBuffer& buffer) { (void)buffer; }
    virtual void SaveState(TBaseBuffer& buffer) { (void)buffer; }
};

// A tool-like part of a mini-game.
class TMinigameTool : public TSaveable {};

class TImageSwitcher : public TMinigameTool {
public:
    // A byte for the index, a byte for shown.
    void LoadState(TBaseBuffer& buffer) override;
    void SaveState(TBaseBuffer& buffer) override;
    virtual void SetShown(bool shown) { mShown = shown; }
    virtual bool IsShown() const { return mShown; }
    // The middle of the first picture.
    virtual void GetCenter(int& x, int& y) const;
    // "flag" is the index; the first "image" child and the next "image" after
    // it give the two pictures ("filename" after prefix, "x", "y"). A missing
    // picture stays empty: it draws nothing and is never hit.
    virtual void LoadFromXml(const TiXmlElement* element, const std::string& prefix);
    virtual bool Toggle();

    TSprite& Current() { return mPictures[mIndex ? 1 : 0]; }

    TSprite mPictures[2];
    bool mIndex = false; // false: the first picture is current
    bool mShown = true;
};
