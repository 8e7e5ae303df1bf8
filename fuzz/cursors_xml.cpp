// "cursors.xml" as the cursor set reads it, with its pictures loaded on a
// software renderer and each cursor selected, updated and drawn once.
#include <SDL.h>

#include "engine/core/RendererInfo.h"
#include "engine/graphics/Cursors.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    static SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    static SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!TRendererInfo::Get())
        TRendererInfo::Adopt(renderer);

    TGameCursors* cursors = TGameCursors::Instance();
    cursors->LoadFromFile(FuzzInputAsUserFile("cursors.xml", data, size));
    cursors->SetMouseInside(true);
    cursors->SetMousePos(10, 10);
    for (const char* name : {"default", "hand", "handspot", "drag", "text"}) {
        cursors->SelectCursor(name);
        cursors->Update(0.05f);
        cursors->Draw();
    }
    TGameCursors::Destroy();
    return 0;
}
