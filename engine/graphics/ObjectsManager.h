#pragma once
// The list of running one-shot effects: each is updated once per frame, the
// started ones are drawn in insertion order, and an effect is deleted in the
// update in which it reports finished. Held by value by its owner.
#include <cstdint>
#include <string>
#include <vector>

class DrawObject;

class ObjectsManagerListener {
public:
    virtual ~ObjectsManagerListener() = default;
    virtual void OnObjectAdded(DrawObject*) {}
    // Told before the manager deletes the effect, so it is still valid here.
    virtual void OnObjectRemoved(DrawObject*) {}
    virtual void OnAllObjectsRemoved() {}
};

class ObjectsManager {
public:
    explicit ObjectsManager(bool ownsEffects = true) : mOwnsEffects(ownsEffects) {}
    ObjectsManager(const ObjectsManager&) = delete;
    ObjectsManager& operator=(const ObjectsManager&) = delete;
    ~ObjectsManager();

    // Appends an effect that waits startDelay updates before it is first
    // updated. A null effect or one already in the list is refused (false):
    // the list must hold each effect once, or it would be deleted twice.
    bool Add(DrawObject* effect, int32_t startDelay = 0);
    void Update(float dt);
    void Draw();
    // Takes the effect out without deleting it; false when it is not listed.
    bool Remove(DrawObject* effect);
    DrawObject* FindByName(const std::string& name) const;
    bool Contains(const DrawObject* effect) const;
    // Deletes every effect, owned or not; the listener is not told.
    void Clear();

    size_t Size() const { return mEntries.size(); }
    bool IsEmpty() const { return mEntries.empty(); }

    ObjectsManagerListener* mListener = nullptr;

private:
    struct Entry {
        int32_t waited = 0;
        int32_t delay = 0;
        DrawObject* effect = nullptr;
        bool started = true;
    };
    // Index of the entry holding effect, or -1.
    std::ptrdiff_t IndexOf(const DrawObject* effect) const;

    std::vector<Entry> mEntries;
    bool mOwnsEffects = true;
};
