#pragma once
// A small flip-book: named images, each with its own offset, read from an XML
// file and shown one at a time in turn at a fixed interval.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"

class TiXmlElement;

struct TSpriteListItem {
    std::string mName;
    TSprite mSprite;
    int32_t mX = 0;  // offset from the list's position
    int32_t mY = 0;
    int32_t mListX = 0;  // the list's position, copied
    int32_t mListY = 0;
    bool mCentred = false;
};

class TSpriteList {
public:
    TSpriteList() = default;
    TSpriteList(const TSpriteList&) = delete;
    TSpriteList& operator=(const TSpriteList&) = delete;
    ~TSpriteList() { Clear(); }

    // A missing or malformed file leaves the list as it was.
    bool LoadFromFile(const std::string& logicalPath, bool loadImages);
    void ReadFromXml(TiXmlElement* element, bool loadImages);
    void SetPosition(float x, float y, bool centred);
    void Update(float dt);
    void Draw(float alphaMultiplier);
    void Clear();

    float mAlpha = 1.0f;
    bool mPlaying = false;  // set by the owner
    float mItemTime = 0.0f;
    float mElapsed = 0.0f;
    int32_t mCurrent = 0;
    int32_t mCount = 0;
    float mX = 0.0f;
    float mY = 0.0f;
    std::vector<TSpriteListItem*> mItems;
    bool mStayOnLast = false;

private:
    void ReadItem(TiXmlElement* element);
};
