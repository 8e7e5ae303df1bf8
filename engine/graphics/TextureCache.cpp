/*
 * Keeps a process-wide map from name to weak texture reference, created on the first Instance
 * call.
 */
#include "engine/graphics/TextureCache.h"

#include "engine/graphics/Texture.h"

TextureCache& TextureCache::Instance()
{
    static TextureCache cache;
    return cache;
}

CountedPtr<TTexture> TextureCache::Find(const std::string& name)
{
    auto it = mEntries.find(name);
    if (it == mEntries.end())
        return CountedPtr<TTexture>();
    if (it->second.IsAlive())
        return it->second.Lock();
    // An expired reference is erased on lookup, so dead entries remain only until their name is
    // asked for again.
    mEntries.erase(it);
    return CountedPtr<TTexture>();
}

void TextureCache::Store(const std::string& name, const CountedPtr<TTexture>& texture)
{
    mEntries[name] = WeakCountedPtr<TTexture>(texture);
}
