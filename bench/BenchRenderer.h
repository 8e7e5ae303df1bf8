#pragma once
// What every drawing benchmark stands on: a software renderer drawing into a
// memory surface of the design size, adopted as the program's renderer, and
// the user folder the log writes into. Main thread only.
#include <string>

#include "engine/core/CountedPtr.h"
#include "engine/core/Display.h"
#include "engine/graphics/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

// A real window of a screen's size with the software renderer on its own
// surface, as the game has it without a GPU: the display values map the
// design area onto it the way the game does full screen, and a frame is
// drawn through the retained frames and presented. The previous display
// values come back when it goes.
class TBenchScreen {
public:
    TBenchScreen(int width, int height);
    ~TBenchScreen();
    TBenchScreen(const TBenchScreen&) = delete;
    TBenchScreen& operator=(const TBenchScreen&) = delete;

    bool Ok() const { return mRenderer != nullptr; }
    const std::string& Error() const { return mError; }

    // One frame of the window manager: whole (as after the window was
    // uncovered) or only what changed since the last one. True when
    // something was presented.
    bool Frame(bool whole);

private:
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    TDisplayValues mSaved;
    std::string mError;
};

class TBenchRenderer {
public:
    static constexpr int kWidth = 1360;
    static constexpr int kHeight = 768;

    TBenchRenderer();
    ~TBenchRenderer();
    TBenchRenderer(const TBenchRenderer&) = delete;
    TBenchRenderer& operator=(const TBenchRenderer&) = delete;

    // False when SDL could not make the surface or the renderer; the reason is
    // in Error().
    bool Ok() const { return mRenderer != nullptr; }
    const std::string& Error() const { return mError; }
    SDL_Renderer* Renderer() const { return mRenderer; }

    void Clear();
    // Carries out every queued draw, so that a timed loop pays for the pixels
    // and not just for queuing the commands.
    void Flush();

private:
    SDL_Surface* mTarget = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::string mError;
};

// Names the game and makes its user folder, as the program's entry does, so
// that log lines go to the benchmark's temporary home. Safe to call again
// after a benchmark has shut the program down.
void BenchEnsurePlatform();

// A tile-sized picture made in memory: an ivory face with a darker rim and
// soft, partly transparent corners, so that alpha blending has work to do.
CountedPtr<TTexture> BenchMakeTileTexture(int width, int height);

// An opaque picture of the given size made in memory: a teak-to-jade
// gradient, like a screen's backdrop.
CountedPtr<TTexture> BenchMakeBackdropTexture(int width, int height);
