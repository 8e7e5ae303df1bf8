#pragma once
// The renderer record everything draws through.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL_rect.h>
#include <SDL_blendmode.h>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// One draw of a retained frame, in output pixels.
struct TDrawCommand {
    enum Kind : uint8_t { kCopy, kFill, kClear };
    Kind kind;
    uint8_t flip;
    uint8_t clipped;
    uint8_t color[4]; // copy: colour and alpha modulation; fill, clear: the colour
    uint8_t scaleOnce; // copy: a picture at its own size enlarged by the screen's scale
    SDL_BlendMode blend;
    SDL_Texture* texture;
    uintptr_t version; // the texture's contents
    SDL_Rect src;
    SDL_FRect dst;
    SDL_FPoint center;
    double angle;
    SDL_Rect clip;
    SDL_Rect bounds; // every pixel the draw may touch
};

// What presenting a retained frame did.
enum class TFrameResult { kFull, kPartial, kUnchanged };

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

    // Retained frames (the software renderer, whose window keeps its pixels
    // between presents): the draws of a frame begun with retain are recorded,
    // compared with the last frame shown, and only the rectangles that
    // differ are drawn again and sent to the window; a frame like the last
    // is neither drawn nor presented.
    bool mRetainFrames = false;
    void BeginFrame(bool retain);
    // One copy of a texture as SDL_RenderCopyExF takes it, with the texture's
    // modulation and blend mode as set.
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
              const SDL_FPoint& center, int flip);
    // Draws what the frame needs and presents it.
    TFrameResult PresentFrame();
    // The window's pixels can no longer be trusted (shown again, resized):
    // the next frame is drawn whole.
    void Invalidate() { mLastValid = false; }
    // A texture's pixels were changed in place.
    static void TextureChanged(SDL_Texture* texture);
    // The rectangles the last partial present drew, in output pixels.
    const std::vector<SDL_Rect>& DirtyRects() const { return mDirty; }

    // Pictures drawn at their own size on a screen larger than the design
    // area are enlarged once and kept, so a frame copies them 1:1; the same
    // linear stretch the renderer would make on every draw. Their pixels.
    long long ScaledPixels() const { return mScaledPixels; }

private:
    // One enlarged picture: a texture's source rectangle at an output size.
    struct TScaledKey {
        SDL_Texture* texture;
        SDL_Rect src;
        int w, h;
        bool operator==(const TScaledKey& o) const
        {
            return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
                   src.h == o.src.h && w == o.w && h == o.h;
        }
    };
    struct TScaledKeyHash {
        size_t operator()(const TScaledKey& k) const;
    };
    struct TScaledPicture {
        SDL_Texture* scaled = nullptr; // null: drawn stretched
        uintptr_t version = 0;
        uint64_t used = 0;
    };
    SDL_Texture* ScaledPicture(const TDrawCommand& command, int w, int h);
    void DropScaled(bool unusedOnly);
    std::unordered_map<TScaledKey, TScaledPicture, TScaledKeyHash> mScaled;
    long long mScaledPixels = 0;
    uint64_t mReplayCount = 0;

    void Record(TDrawCommand& command);
    void Replay(const SDL_Rect* area);
    void HashFrame();
    void FindDirtyRects();
    bool mClearPending = false;
    bool mClearSkipped = false;
    unsigned char mClearColor[4] = {0, 0, 0, 255};
    bool mRecording = false;
    bool mLastValid = false;
    std::vector<TDrawCommand> mFrame;
    std::vector<TDrawCommand> mLast;
    std::vector<uint64_t> mFrameHashes;
    std::vector<uint64_t> mLastHashes;
    std::vector<std::pair<uint64_t, size_t>> mLastIndex;
    std::vector<SDL_Rect> mDirty;
    // Per draw of the frame: its enlarged picture, or null.
    std::vector<SDL_Texture*> mFrameScaled;
};

// True when the device folder ("/dev") holds a GPU's device node.
bool HasGpuDevice(const std::string& deviceFolder);

// True for the GL_RENDERER text of a GL implementation that runs on the processor.
bool IsSoftwareRasteriser(const char* glRenderer);

// One-pixel outline of a rectangle; each side drawn only where it starts on screen.
void DrawFrameRect(int x, int y, int w, int h, const float color[4]);
