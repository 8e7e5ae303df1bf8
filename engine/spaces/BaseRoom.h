#pragma once
// TBaseRoom, what rooms and pockets share over the plain game space: they
// update and draw their objects themselves (ghost and infrared objects are
// seen only through a ghost catcher in hand), keep their find lists and
// running one-shot effects, and post the game commands their objects raise.
// Also the render viewport helpers with which spaces draw shifted and zoomed.
#include <string>
#include <vector>

#include "engine/graphics/ObjectsManager.h"
#include "engine/scene/StripEffectors.h"
#include "engine/spaces/GameSpace.h"
#include "engine/spaces/ItemsList.h"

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

    // Whether the ghost catcher in hand shows the object (the hosting
    // inventory and the catcher's shape decide; neither exists here).
    virtual bool CatcherCovers(TObject* object) const;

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
extern bool ShowActiveZones;
