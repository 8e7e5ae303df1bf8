/*
 * Implements the piece helpers: XML attributes read into image paths and integer lists, a sound
 * played only when idle, and a sprite drawn inside an optional renderer clip rectangle.
 */
#include "engine/objects/PieceSupport.h"

#include <cstdlib>

#include "engine/audio/SoundManager.h"
#include "engine/core/Display.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/spaces/GameSpace.h"

std::string PieceImagePath(const TiXmlElement* element, const char* name, const std::string& prefix)
{
    const std::string value = XmlGetString(element, name, "");
    // A missing or empty attribute stays empty, so the prefix is never attached to no name.
    return value.empty() ? value : prefix + value;
}

std::vector<int> PieceIntList(const TiXmlElement* element, const char* name)
{
    std::vector<std::string> entries;
    XmlGetStringList(element, name, ',', entries);
    std::vector<int> out;
    // Each entry goes through atoi, so a non-numeric entry becomes 0 instead of being dropped;
    // "3,x,5" gives 3, 0, 5.
    for (const std::string& entry : entries)
        out.push_back(std::atoi(entry.c_str()));
    return out;
}

void PlaySoundUnlessPlaying(const std::string& name)
{
    if (name.empty() || !TSoundManager::Exists())
        return;
    TSoundManager* sounds = TSoundManager::Instance();
    // The check keeps a sound requested repeatedly from being started again over itself.
    if (!sounds->IsSoundPlaying(name))
        sounds->Play(name);
}

void DrawSpriteClipped(TSprite& sprite, const int clip[4])
{
    const CountedPtr<TTexture> texture = sprite.GetTexture();
    if (!texture || texture->GetWidth() == 0 || texture->GetHeight() == 0 || !sprite.mVisible)
        return;
    SDL_Renderer* renderer = TRendererInfo::Get() ? TRendererInfo::Get()->mRenderer : nullptr;
    // Clipping applies only with a renderer and a non-zero rectangle. The clip is cleared after
    // drawing, so later draws are unclipped.
    const bool clipped = renderer && (clip[0] != 0 || clip[1] != 0 || clip[2] != 0 || clip[3] != 0);
    if (clipped) {
        const SDL_Rect r{clip[0] + Display().offsetX, clip[1] + Display().offsetY, clip[2], clip[3]};
        SDL_RenderSetClipRect(renderer, &r);
    }
    sprite.Draw();
    if (clipped)
        SDL_RenderSetClipRect(renderer, nullptr);
}

