#pragma once
// The renderer record everything draws through.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

struct TRendererInfo {
    SDL_Renderer* mRenderer = nullptr;
    int mDrawOffsetX = 0;
    int mDrawOffsetY = 0;
    bool mIsDirect3D = false;
    // Whether presenting is meant to wait for the display, and the display's
    // refresh rate in Hz; the main loop paces itself by these when it does not.
    bool mPresentWaits = false;
    int mRefreshRate = 60;

    // The current record, null before one is created.
    static TRendererInfo* Get();
    // Makes the process-wide record from an existing renderer (tests and tools),
    // replacing and freeing the old record but not destroying its renderer.
    static void Adopt(SDL_Renderer* renderer);
    // Frees the record without destroying its renderer.
    static void Release();

    // Makes the record for the window: accelerated with vsync and render
    // targets first, then step by step down to the software renderer. False
    // (and no record) when none could be made.
    static bool Create(SDL_Window* window);
    // Destroys the current record and its renderer, then creates one for the
    // platform's stored window.
    static bool Recreate();
    // Destroys the renderer and the record.
    static void Destroy();

    // Fills a rectangle {x, y, w, h} with a colour of four 0…1 channels,
    // keeping the renderer's draw colour.
    void FillRect(const int rect[4], const float color[4]);

    // The frame's clear waits for its first draw into the window: when that
    // draw replaces every pixel (a full-screen opaque backdrop) the clear is
    // left out, which on the software renderer saves a fill of the whole
    // window each frame. BeginFrame takes the clear colour from the draw
    // colour; EndFrame clears a frame nothing was drawn into.
    void BeginFrame();
    // Whether the frame's clear still waits for a draw.
    bool ClearPending() const { return mClearPending; }
    // Called before each draw; covers: the draw writes every output pixel.
    void BeforeDraw(bool covers);
    void EndFrame();
    // Whether a copy to dst (logical units, current scale and viewport)
    // reaches every pixel of the window.
    bool CoversOutput(float x, float y, float w, float h) const;
    // Whether the last frame's clear was left out.
    bool ClearSkipped() const { return mClearSkipped; }

private:
    bool mClearPending = false;
    bool mClearSkipped = false;
    unsigned char mClearColor[4] = {0, 0, 0, 255};
};

// True when the device folder ("/dev") holds a GPU's device node.
bool HasGpuDevice(const std::string& deviceFolder);

// True for the GL_RENDERER text of a GL implementation that runs on the processor.
bool IsSoftwareRasteriser(const char* glRenderer);

// One-pixel outline of a rectangle; each side drawn only where it starts on screen.
void DrawFrameRect(int x, int y, int w, int h, const float color[4]);
