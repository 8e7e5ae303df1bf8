#pragma once
// The renderer record everything draws through.
struct SDL_Renderer;
struct SDL_Window;

struct TRendererInfo {
    SDL_Renderer* mRenderer = nullptr;
    int mDrawOffsetX = 0;
    int mDrawOffsetY = 0;
    bool mIsDirect3D = false;

    // The current record, null before one is created.
    static TRendererInfo* Get();
    // Makes the process-wide record from an existing renderer (tests and tools),
    // replacing and freeing the old record but not destroying its renderer.
    static void Adopt(SDL_Renderer* renderer);
    static void Release();
};
