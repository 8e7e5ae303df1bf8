#pragma once
// TPocket, a close-up inside a room: read from a "pocket" element of the room
// file (its settings are the element's own attributes, its objects and
// nested pockets its children). It keeps the rectangle it had after loading
// as its home; its flight in and out belongs to its run time.
#include <cfloat>
#include <string>

#include "engine/spaces/Room.h"

class TPocket : public TRoom {
public:
    int GetSpaceType() const override { return 8; }
    // The room's attributes, then the pocket's own.
    void LoadCommon(TiXmlElement* element) override;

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
    float mStartX = FLT_MAX; // FLT_MAX: none given
    float mStartY = FLT_MAX;
    int mFrameX = 0;
    int mFrameY = 0;
    float mAppearTime = 0.3f;
    float mDisappearTime = 0.3f;
};

class TPocketFactory {
public:
    virtual ~TPocketFactory() = default;
    virtual TPocket* Create(const std::string& type) = 0;
};

extern TPocketFactory* PocketFactory; // not owned; never set here
