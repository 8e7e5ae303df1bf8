#pragma once
// Places puzzles: tiles that the player picks up as tools and drops on each
// other to swap their pictures, and the handles that hold them and fire
// event 0 once every tile shows its own picture. "places_object" tiles swap
// image names; "placesitems_object" tiles swap which of their children shows.
#include <string>

#include "engine/graphics/Mover.h"
#include "engine/graphics/Sprite.h"
#include "engine/objects/TransparentObject.h"

constexpr int kObjectKindPlacesHandle = 32;
constexpr int kObjectKindPlaces = 33;

class TPlacesHandleBase;

// What both kinds of tile share: the done picture shown once a right tile
// locks itself, the taken mark and the handle's pointer.
class TPlacesTileBase : public TObject {
public:
    void Draw() override;
    void LoadResources() override;
    void FreeResources() override;
    void Activate(int index, int x, int y) override;
    void Unlock() override;
    bool GiveTool(int index, std::vector<TToolRecord>& records) override;
    bool IsPositionSaved() const override { return true; }
    void GetWrongToolReaction(std::string& out, TTool* tool) override;

    // The tile shows its own picture (or was activated).
    virtual bool IsRight() const = 0;
    // Takes the final state of a right tile: locked with the done picture
    // when "lock_after_set" is set.
    void Place();

    bool mTaken = false;
    TPlacesHandleBase* mHandle = nullptr; // set by the handle at every show; not owned
    bool mActivated = false;
    bool mPlaced = false;
    bool mLockAfterSet = false;
    TSprite mDoneSprite;
    std::string mTakeSound;

protected:
    // The picture the tile hands to the tool's flight sprite.
    virtual std::string ShownImage() const = 0;
    virtual bool DoneSpriteCentred() const = 0;
    // Locks a tile restored as placed and shows its done picture.
    void RestorePlaced();
    void LoadDoneSprite(TiXmlElement* element, const std::string& prefix);
};

class TPlacesObject : public TPlacesTileBase {
public:
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindPlaces; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    bool IsRight() const override;

    // Swaps pictures with the source tile, which glides its new one home.
    void ExchangeWith(TPlacesObject& source);

    std::string mNeededImage;
    TMover mMover;

protected:
    std::string ShownImage() const override;
    bool DoneSpriteCentred() const override { return false; }
};

class TPlacesItemsObject : public TPlacesTileBase {
public:
    int GetKind() const override { return kObjectKindPlaces; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    void OnShow() override;
    bool IsRight() const override;

    // Shows child n alone and takes its place and size.
    void SetIndex(int n);

    int mIndex = 0;
    int mCorrectIndex = 0;

protected:
    std::string ShownImage() const override;
    bool DoneSpriteCentred() const override { return mDrawType == 1; }
};

// The container of the tiles: offers the mouse to them first to last and
// fires event 0 when every tile of its own kind is right.
class TPlacesHandleBase : public TTransparentObject {
public:
    void Draw() override;
    int GetKind() const override { return kObjectKindPlacesHandle; }
    bool OnMouseDown(TMouseEvent& event) override;
    bool OnMouseMove(TMouseEvent& event, bool& handled) override;
    bool OnMouseUp(TMouseEvent& event) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnShow() override;
    void Unlock() override;
    void Lock() override;

    // Every tile right; places each right tile on the way (no early stop).
    bool CheckAllRight();
    // CheckAllRight, then event 0 while the handle is unlocked.
    void CheckAndFire();

    float mMovingTime = 0.001f; // seconds per pixel of glide
    bool mAlignToCenter = false;

protected:
    virtual TPlacesTileBase* AsTile(TObject* child) const = 0;
};

class TPlacesHandleObject : public TPlacesHandleBase {
protected:
    TPlacesTileBase* AsTile(TObject* child) const override { return dynamic_cast<TPlacesObject*>(child); }
};

class TPlacesItemsHandleObject : public TPlacesHandleBase {
public:
    // Centres every child's picture in place when "align_to_center" is set.
    void OnFirstShow() override;

protected:
    TPlacesTileBase* AsTile(TObject* child) const override { return dynamic_cast<TPlacesItemsObject*>(child); }
};
