#pragma once
// TMapObject ("map_obj"): a marker on an adventure map standing for the room
// of its own name. At every show it takes the room's visited and never-shown
// flags and whether a hint waits there or in its connected rooms; it draws
// the "unavailable" picture for a room never entered, else its "out" picture
// with the "current" picture over it for the visited room. A click on an
// available marker sets the object's "room" link (cleared for the current
// room) before the normal click handling follows it.
#include <string>

#include "engine/graphics/FadeSprite.h"
#include "engine/graphics/Mover.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Object.h"

class TRoom;
class TSimpleTextImage;

constexpr int kObjectKindMap = 53;

class TMapObject : public TObject {
public:
    TMapObject();
    ~TMapObject() override;

    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindMap; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadResources() override;
    void FreeResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnShow() override;
    void OnHide() override;
    // The task picture needs a host profile that allows task markers; none
    // exists here, so nothing is drawn.
    void OnDrawExtra() override {}
    void SetAlpha(float alpha) override;

    bool mCurrent = false;
    bool mHasTask = false;
    bool mUnavailable = true;
    bool mOut = false;
    TSprite mCurrentImage; // "cur_img"
    TSprite mTaskImage; // "task_img"
    TSprite mUnavailableImage; // "unav_img"
    TFadeSprite mOutImage; // "out_img"
    TFadeSprite mPreviewImage; // "prev_img"
    int mLabelOffsetX = 15;
    int mLabelOffsetY = 115;
    float mOutTime = 0.3f; // seconds
    float mPreviewTime = 0.3f; // seconds
    int mPreviewOffset = 10;
    int mPreviewCornerX = 0;
    int mPreviewCornerY = 0;
    TMover mPreviewMover;
    TSimpleTextImage* mLabel = nullptr; // owned
    TRoom* mFoundRoom = nullptr; // not owned; found at the last show
};

// The marker family's creator: null for a type it does not know.
TObject* CreateMapObject(const std::string& type);
