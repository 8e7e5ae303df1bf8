// Drawing of scene objects: the clip rectangle on a software renderer, and
// the order of an object and its children.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/RendererInfo.h"
#include "engine/scene/Object.h"

namespace {

// Fills the whole render target white; stands in for a hint effect.
class TFillEverything : public DrawObject {
public:
    void Draw() override
    {
        SDL_Renderer* r = TRendererInfo::Get()->mRenderer;
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderFillRect(r, nullptr);
    }
};

// Holds a 64 by 48 ARGB surface whose software renderer is made current through TRendererInfo
// while the canvas lives. The destructor releases the renderer there before destroying it.
class TCanvas {
public:
    TCanvas()
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        TRendererInfo::Adopt(renderer);
    }
    ~TCanvas()
    {
        TRendererInfo::Release();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool White(int x, int y) const
    {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        // Alpha is masked off, and the pixel counts as white only if red, green and blue are all
        // full.
        return (reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF) == 0xFFFFFF;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

class TOrderObject : public TObject {
public:
    TOrderObject(std::string name, std::vector<std::string>& log) : mLog(log) { mName = std::move(name); }
    void DrawSelf() override { mLog.push_back(mName); }
    std::vector<std::string>& mLog;
};

} // namespace

TEST(ObjectDraw, DrawSelfClipsToItsRectangleShiftedByTheDisplayOffset)
{
    for (int offset : {0, 20}) {
        TCanvas canvas;
        ASSERT_NE(canvas.renderer, nullptr);
        // The offset is set only for the draw and reset before the checks, so later tests see 0.
        Display().offsetX = offset;
        TObject o;
        // The clip is at x 4, y 5, with width 10 and height 6. White must span x 4 to 13 and y 5
        // to 10, shifted right by the offset.
        o.mClipRect[0] = 4, o.mClipRect[1] = 5, o.mClipRect[2] = 10, o.mClipRect[3] = 6;
        // The hint effect draws inside DrawSelf's clip, so a full-target fill shows exactly the
        // clipped area.
        o.mHintEffect = new TFillEverything();
        o.DrawSelf();
        Display().offsetX = 0;
        EXPECT_TRUE(canvas.White(4 + offset, 5)) << offset;
        EXPECT_TRUE(canvas.White(13 + offset, 10)) << offset;
        EXPECT_FALSE(canvas.White(14 + offset, 10)) << offset;
        EXPECT_FALSE(canvas.White(4 + offset, 11)) << offset;
        EXPECT_FALSE(canvas.White(3 + offset, 5)) << offset;
        // DrawSelf turns clipping off again once it has drawn.
        EXPECT_FALSE(SDL_RenderIsClipEnabled(canvas.renderer)) << "the clip is cleared after drawing";
    }
}

TEST(ObjectDraw, ChildrenAfterTheParentOrBeforeWithDrawChildsFirst)
{
    for (bool childsFirst : {false, true}) {
        std::vector<std::string> log;
        TOrderObject parent("p", log);
        parent.mDrawChildsFirst = childsFirst;
        parent.AddChild(new TOrderObject("a", log));
        parent.AddChild(new TOrderObject("b", log));
        parent.Draw();
        const std::vector<std::string> expected =
            childsFirst ? std::vector<std::string>{"a", "b", "p"} : std::vector<std::string>{"p", "a", "b"};
        EXPECT_EQ(log, expected);
        log.clear();
        // An invisible parent draws neither itself nor its children.
        parent.mVisible = false;
        parent.Draw();
        EXPECT_TRUE(log.empty());
    }
}
