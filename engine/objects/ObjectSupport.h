#pragma once
// Small helpers shared by the interaction objects: sounds by name, offering a
// mouse event to the children in either order, and the library's state fields.
#include <cstdint>
#include <string>

#include "engine/core/Buffer.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/Object.h"

// Where the objects' sounds go. Null: the sound manager, when one exists.
// Tests install a recorder here.
class TObjectSoundSink {
public:
    virtual ~TObjectSoundSink() = default;
    virtual void Play(const std::string& name) = 0;
    virtual void Stop(const std::string& name) = 0;
};
extern TProcessValue<TObjectSoundSink*> ObjectSoundSink;

// Plays straight through the sound manager; an empty name plays nothing.
void PlayManagerSound(const std::string& name);
void StopManagerSound(const std::string& name);
// Plays through the object's top-most space; nothing without one.
void PlayRootSound(const TObject& object, const std::string& name);

// Offers an event to the children from the last (drawn on top) to the
// first; the first child that takes it, or null.
template <typename Offer>
TObject* OfferLastFirst(TObject& object, Offer offer)
{
    for (auto it = object.mChildren.rbegin(); it != object.mChildren.rend(); ++it)
        if (offer(**it))
            return *it;
    return nullptr;
}

// The same from the first child to the last.
template <typename Offer>
TObject* OfferFirstLast(TObject& object, Offer offer)
{
    for (TObject* child : object.mChildren)
        if (offer(*child))
            return child;
    return nullptr;
}

// A container's own lock or unlock, then every child's.
void LockWithChildren(TObject& object);
void UnlockWithChildren(TObject& object);

// The library's saved fields: a flag is one byte, an int32 four bytes lowest
// first, a float the int32 of value x 1000, a string a 16-bit length and bytes.
inline void SaveFlag(TBaseBuffer& b, bool v) { b.PutByte(v ? 1 : 0); }
inline bool LoadFlag(TBaseBuffer& b) { return b.GetByte() != 0; }
void SaveInt(TBaseBuffer& b, int32_t v);
int32_t LoadInt(TBaseBuffer& b);
void SaveFloat(TBaseBuffer& b, float v);
float LoadFloat(TBaseBuffer& b);

// The click limit of TObject: the tool counter against "maxclickstool" for
// an object with a "tool" list, else the click counter against "maxclicks".
inline bool IsBelowClickLimit(const TObject& o) { return !o.IsClickLimitReached(); }
