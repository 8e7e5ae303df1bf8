#pragma once
// Collections of a hosting game: "collection_item" collects its entry when
// clicked, "note_collection" shows a collection's picture (dimmed until
// something of it is collected) and "note_collection_item" one entry's
// picture with a points label that fades in under the pointer. The list and
// the host's collection effect are supplied by a host; this program installs
// neither, so every lookup finds nothing here.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MessageManager.h"
#include "engine/core/ProcessState.h"
#include "engine/graphics/Tween.h"
#include "engine/scene/Object.h"

class TSimpleTextImage;

constexpr int kObjectKindNoteCollection = 65;
constexpr int kObjectKindNoteCollectionItem = 66;

struct TCollectionEntry {
    std::string mName;
    std::string mImageName;
    int32_t mPoints = 0;
    bool mCollected = false;
};

struct TCollection {
    std::string mName;
    std::vector<TCollectionEntry*> mEntries; // not owned
    std::string mImageName;
};

class TCollectionList {
public:
    // The first entry of that name, searching the collections in order.
    TCollectionEntry* FindItem(const std::string& name) const;
    TCollection* FindCollection(const std::string& name) const;
    static bool HasCollectedItem(const TCollection& collection);

    std::vector<TCollection*> mCollections; // not owned
};

// The host's list; stays null in this program.
extern TProcessValue<TCollectionList*> CollectionList;

// The host's side of a collected entry: the flying effect and its end.
class TCollectionEffectHost {
public:
    virtual ~TCollectionEffectHost() = default;
    virtual void StartCollectionEffect(int x, int y, const std::string& image, float value,
        const std::string& doneMessage, int points, const std::string& itemId) = 0;
    virtual void FinishCollection(const std::string& itemId) = 0;
};

// Stays null in this program.
extern TProcessValue<TCollectionEffectHost*> CollectionEffectHost;

class TCollectionItemObject : public TObject, public TMyMessageListener {
public:
    ~TCollectionItemObject() override;
    int GetKind() const override { return kObjectKindCollectionItem; }
    bool OnMouseDown(TMouseEvent& event) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnMessage(SharedPtr<TMyMessage> message) override;

    std::string mItemId;
};

class TNoteCollectionObject : public TObject {
public:
    int GetKind() const override { return kObjectKindNoteCollection; }
    void LoadResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    // a x the factor, when that lies within 0 ... 1.
    void SetAlpha(float alpha) override;

    float mAlphaFactor = 0.0f;
};

class TNoteCollectionItemObject : public TObject {
public:
    TNoteCollectionItemObject();
    ~TNoteCollectionItemObject() override;
    void Draw() override;
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindNoteCollectionItem; }
    void LoadResources() override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void OnMouseEnter(int x, int y) override;
    void OnMouseLeave(int x, int y) override;
    void SetAlpha(float alpha) override;

    float mAlphaFactor = 0.0f;
    std::unique_ptr<TSimpleTextImage> mLabel;
    TTween mTextFade;
    float mTextAlphaTime = 0.2f;
    TCollectionEntry* mEntry = nullptr; // the host's; not owned
};
