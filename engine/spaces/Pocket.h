#pragma once
// TPocket, a close-up inside a room: read from a "pocket" element of the room
// file (its settings are the element's own attributes, its objects and
// nested pockets its children). It keeps the rectangle it had after loading
// as its home. Opened by a link, it flies in from the clicked point (its
// show effector zooms it), takes the mouse inside its rectangle and draws
// its frame and its layer-3 objects over itself; closing flies it back.
#include <cfloat>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/graphics/Sprite.h"
#include "engine/spaces/Room.h"

class TMyWindow;

class TPocket : public TRoom {
public:
    // Pockets point no hint at a back arrow unless their file asks.
    TPocket() { mCanShowBackHint = false; }
    int GetSpaceType() const override { return 8; }
    // The room's attributes, then the pocket's own; makes the show effector.
    void LoadCommon(TiXmlElement* element) override;

    // --- the pocket's run time ---
    // Loads its images, shows it as a room, zooms a zooming owner and starts
    // the flight in.
    void Show() override;
    // Starts the flight out, closes its own open pockets, hides as a base
    // room and records ("PH", owner.pocket).
    void Hide() override;
    void ApplyStates() override;
    bool OnMouseDown(TMouseEvent& event) override;
    // Only inside the pocket's rectangle; always false.
    bool OnMouseMove(TMouseEvent& event) override;
    void LoadTextures(bool flag) override;
    void UnloadTextures() override;
    void MoveObjectsBy(int dx, int dy) override;
    void PlaceBackImage(TiXmlElement* element) override;
    // Itself for its own name, else the first of its own pockets so named.
    TPocket* FindPocket(const std::string& name) override;
    void Draw() override;
    // The home rectangle, with each 0 of it taken from the box round the
    // visible top-level objects.
    void FitToObjects();

    // "owner.pocket", the value of the "PH" and "PD" pairs.
    std::string OwnerDotName() const;

    TRoom* mOwnerRoom = nullptr; // not owned
    std::string mPocketFullName;
    int mHomeRect[4] = {0, 0, 0, 0};
    bool mLoadTexturesOnLoadOwner = false;
    std::string mBoxObject; // "boxobj"
    int mBackImageX = 0;
    int mBackImageY = 0;
    bool mAllowEffectorShow = true;
    std::string mEffectorType = "showpocket";
    bool mActivateShadow = true;
    std::string mFrame;
    TSprite mFrameSprite;
    float mStartX = FLT_MAX; // FLT_MAX: taken from the opening click
    float mStartY = FLT_MAX;
    int mFrameX = 0;
    int mFrameY = 0;
    float mAppearTime = 0.3f;
    float mDisappearTime = 0.3f;
    bool mClosingFlight = false; // the flight out started by the last Hide
};

class TPocketFactory {
public:
    virtual ~TPocketFactory() = default;
    virtual TPocket* Create(const std::string& type) = 0;
};

extern TProcessValue<TPocketFactory*> PocketFactory; // not owned; never set here

// A hosting game's window that open pockets place and draw as their back
// picture; never set here.
extern TProcessValue<TMyWindow*> PocketBackImage;
