#pragma once
// Name -> weak texture reference. A texture lives as long as counted
// references to it exist; a dead entry is dropped when its name is asked
// for again. Main thread only.
#include <map>
#include <string>

#include "engine/core/CountedPtr.h"

class TTexture;

class TextureCache {
public:
    static TextureCache& Instance();

    // A new reference to the live texture cached under name, or empty; a dead
    // entry found on the way is erased.
    CountedPtr<TTexture> Find(const std::string& name);
    void Store(const std::string& name, const CountedPtr<TTexture>& texture);
    size_t EntryCount() const { return mEntries.size(); }

private:
    std::map<std::string, WeakCountedPtr<TTexture>> mEntries;
};
