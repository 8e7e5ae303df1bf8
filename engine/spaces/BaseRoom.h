#pragma once
// TBaseRoom, what rooms and pockets share over the plain game space: they
// update and draw their objects themselves (ghost and infrared objects are
// seen only through a ghost catcher in hand), keep their find lists and
// running one-shot effects, and post the game commands their objects raise.
// Also the render viewport helpers with which spaces draw shifted and zoomed.
#include <string>
#include <vector>

#include "engine/core/CountedPtr.h"
#include "engine/core/ProcessState.h"
#include "engine/graphics/ObjectsManager.h"
#include "engine/scene/StripEffectors.h"
#include "engine/spaces/GameSpace.h"
#include "engine/spaces/ItemsList.h"

class TEffector;
class TTexture;

// The ghost catcher's shape as a room shows it over the scene: its picture
// and its rectangle in design units.
struct TCatcherShape {
    CountedPtr<TTexture> mTexture;
    float mX = 0.0f, mY = 0.0f, mW = 0.0f, mH = 0.0f;
};

// Moves the renderer's origin to (x, y) and zooms by (sx, sy) over the
// display's own scale.
void SetViewportTransform(float x, float y, float sx, float sy);
// The display's scale and origin (0, 0).
void ResetViewportTransform();

// Sets a viewport transform for its lifetime and puts the viewport and scale
// back as it found them.
class TViewportScope {
public:
    TViewportScope(float x, float y, float sx, float sy);
    ~TViewportScope();
    TViewportScope(const TViewportScope&) = delete;
    TViewportScope& operator=(const TViewportScope&) = delete;

private:
    int mViewport[4] = {0, 0, 0, 0};
    float mScaleX = 1.0f, mScaleY = 1.0f;
    int mOriginX = 0, mOriginY = 0;
    bool mValid = false;
};

class TBaseRoom : public TGameSpace,
                  public TItemsListListener,
                  public ObjectsManagerListener,
                  public TShowPocketEffectorListener {
public:
    TBaseRoom();
    ~TBaseRoom() override;

    int GetSpaceType() const override { return 1; }
    void Clear(bool destroy) override;
    void LoadObjects(TBaseBuffer& buffer) override;
    void SaveObjects(TBaseBuffer& buffer) override;
    void Show() override;
    void Hide() override;
    bool OnMouseWheel(TMouseEvent& event) override;
    virtual void MoveObjectsBy(int dx, int dy);
    virtual void MarkObjects(bool flag);

    bool Update(float dt) override;
    // Layer 0 inside the clip rectangle, the hint effects and the effects.
    void Draw() override;

    void PostCommandRecord(const TFlagEntry& flag, TObject* object) override;
    void PostCommand(const std::string& name, int delayMs, TObject* object) override;

    void OnListCompleted(ItemsList* list) override;

    ItemsList* GetCurrentList();

    // Rooms hear their pockets' flights end.
    void OnShowPocketEffectorDone(TShowPocketEffector* effector) override { (void)effector; }

    // The shape of the ghost catcher in hand placed at its place on screen;
    // false when no catcher is shown (that place is the hosting inventory's,
    // which does not exist here).
    virtual bool PlaceCatcherShape(TCatcherShape& out) const;
    // Whether the placed catcher shape overlaps the object.
    bool CatcherCovers(TObject* object) const;
    // Ghosts and infrared objects: masked by the shape and updated while it
    // covers them, unmasked and standing still otherwise.
    void UpdateSeenThroughCatcher(TObject* object, float dt);

    ItemsList* mCurrentList = nullptr; // one of mLists
    int mCurrentListIndex = 0; // -1: none
    std::vector<ItemsList*> mLists; // owned
    bool mHasLists = false;
    std::string mCloseFlag, mTool, mSubTool;
    std::string mHintOnShow;
    bool mDuplicatedCursor = false;
    ObjectsManager mEffects{true};
};

// Set by an options screen to show the objects' active zones; never set here.
extern TProcessValue<bool> ShowActiveZones;
