// Every board effect drawn mid-flight on a test board of 1360 x 768. With
// OM_SHOT_DIR set, the frames are also saved there as PNG pictures to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/Xml.h"
#include "engine/graphics/ObjectsManager.h"
#include "engine/scene/EffectHint.h"
#include "engine/text/FontManager.h"
#include "game/board/BoardAppearEffect2.h"
#include "game/board/EffectBonusChange.h"
#include "game/board/EffectChange3One.h"
#include "game/board/EffectGo.h"
#include "game/board/EffectRemover.h"
#include "game/board/EffectSinus.h"
#include "game/board/MahjongHintEffect.h"
#include "game/board/ScoreEffect2.h"
#include "game/board/SimpleEffect2.h"
#include "game/layouts/EffectShuffle.h"

namespace {

// The size of the offscreen target. `Grab` and `Changed` index pixels as y * kW + x.
constexpr int kW = 1360, kH = 768;
// One update of a 60 Hz frame, so eight steps move an effect about 0.13 s along.
constexpr float kStep = 1.0f / 60.0f;

// Draws through an SDL software renderer onto an ARGB surface, so frames can be read back and
// saved with no window.
class EffectShots : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        mTarget = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(mTarget, nullptr);
        mRenderer = SDL_CreateSoftwareRenderer(mTarget);
        ASSERT_NE(mRenderer, nullptr);
        // The engine draws through this renderer. `TearDown` releases it before the SDL renderer
        // is destroyed.
        TRendererInfo::Adopt(mRenderer);
        TiXmlDocument* doc = nullptr;
        // Fonts are loaded for effects that draw text. When `fonts.xml` cannot be opened, none are
        // loaded and `doc` stays null, which makes the delete harmless.
        if (TiXmlElement* root = XmlOpenDocument("fonts.xml", doc))
            TFontManager::Instance()->LoadFromXml(root);
        delete doc;
        // A fixed seed gives random effect placement the same layout on every run.
        EngineSrand(7);
        mTile.SetImage("textures/over"); // stands in for a tile face
    }

    // Undoes `SetUp` in reverse: images and fonts are released before the renderer that owns their
    // textures goes away.
    void TearDown() override
    {
        mTile.ReleaseImage();
        TFontManager::Delete();
        TRendererInfo::Release();
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mTarget);
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A teak table with rows of ivory tiles: the test board.
    void DrawBoard()
    {
        // With no blending, the clear and the rectangles overwrite pixels outright.
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(mRenderer, 64, 36, 22, 255);
        SDL_RenderClear(mRenderer);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 16; ++col) {
                // Tiles sit 58 px apart across and 69 px down, each 56 x 67, leaving a 2 px gap;
                // the 16 columns run from x 212 to 1138.
                SDL_Rect r{212 + 58 * col, 85 + 69 * row, 56, 67};
                SDL_SetRenderDrawColor(mRenderer, 222, 208, 182, 255);
                SDL_RenderFillRect(mRenderer, &r);
                // The face is inset by 2 px at the left and top and 4 px at the right and bottom.
                SDL_Rect face{r.x + 2, r.y + 2, r.w - 6, r.h - 6};
                SDL_SetRenderDrawColor(mRenderer, 246, 238, 220, 255);
                SDL_RenderFillRect(mRenderer, &face);
            }
    }

    // The centre of a tile, for example column 1 gives 212 + 58 + 28 = 298 and row 1 gives 85 + 69
    // + 33 = 187.
    static int TileX(int col) { return 212 + 58 * col + 28; }
    static int TileY(int row) { return 85 + 69 * row + 33; }

    // Pixels in the box around (x, y) that differ between two frames.
    static int Changed(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int x, int y,
                       int half)
    {
        // The box covers [x − half, x + half) on both axes, clipped to the surface, so half = 60
        // counts at most 120 × 120 = 14400 pixels.
        int count = 0;
        for (int yy = std::max(0, y - half); yy < std::min(kH, y + half); ++yy)
            for (int xx = std::max(0, x - half); xx < std::min(kW, x + half); ++xx)
                count += after[size_t(yy) * kW + size_t(xx)] != before[size_t(yy) * kW + size_t(xx)];
        return count;
    }

    std::vector<uint32_t> Grab()
    {
        std::vector<uint32_t> out(size_t(kW) * kH);
        // The pitch is kW * 4 bytes, since each ARGB8888 pixel takes four bytes.
        SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
        // Alpha is masked off so the comparison only looks at colour.
        for (uint32_t& p : out)
            p &= 0xFFFFFF;
        return out;
    }

    void Save(const char* name)
    {
        // Pictures are saved only when the variable is set and not empty.
        const char* dir = std::getenv("OM_SHOT_DIR");
        if (dir && *dir)
            IMG_SavePNG(mTarget, (std::string(dir) + "/" + name).c_str());
    }

    SDL_Surface* mTarget = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    TSprite mTile;
};

// A fixed count of equal updates, so each effect reaches the same point on every run.
void Step(DrawObject& effect, int updates)
{
    for (int i = 0; i < updates; ++i)
        effect.Update(kStep);
}

} // namespace

TEST_F(EffectShots, TileEffectsMidFlight)
{
    DrawBoard();
    const std::vector<uint32_t> bare = Grab();

    // Each effect is stepped a different number of frames before anything is drawn, so all of them
    // are caught part way through.
    EffectChange3One ring(TileX(1), TileY(1), 0, 0, 3.0f, 0.3f);
    ring.mRepeats = -1;
    Step(ring, 8);
    EffectChange3One bonusRing(TileX(4), TileY(1), 5, -5, 2.0f, 0.7f);
    bonusRing.mRepeats = -1;
    Step(bonusRing, 20);
    EffectBonusChange change({{float(TileX(7)), float(TileY(1))}}, nullptr, nullptr);
    Step(change, 12);
    SimpleEffect2 vanish(TileX(10), TileY(1), mTile.mTexture, nullptr, 0.0f, 0.25f);
    Step(vanish, 8);
    TScoreEffect2 score(TScoreEffectRecord{0, 40, TileX(13), TileY(1)});
    Step(score, 20);
    // One remover aimed from a tile at three others. Its spot is read later from the first bolt's
    // position at that moment.
    EffectRemover remover(TileX(2), TileY(4), {{TileX(8), TileY(3)}, {TileX(9), TileY(6)}, {TileX(4), TileY(7)}},
                          nullptr, nullptr);
    Step(remover, 50);
    // Two flights between the same two tiles in opposite directions, both sharing the tile
    // picture, make a swap.
    EffectSinus flightA(nullptr, nullptr, TileX(11), TileY(4), TileX(15), TileY(4));
    flightA.mSprite.ShareTexture(mTile);
    EffectSinus flightB(nullptr, nullptr, TileX(15), TileY(4), TileX(11), TileY(4));
    flightB.mSprite.ShareTexture(mTile);
    Step(flightA, 15);
    Step(flightB, 15);
    // The stars are kept in `unique_ptr`s so they stay alive until they are drawn below.
    std::vector<std::unique_ptr<EffectShuffle>> stars;
    for (int col = 10; col < 16; ++col) {
        stars.push_back(std::make_unique<EffectShuffle>(float(TileX(col) + 5), float(TileY(6) - 5)));
        Step(*stars.back(), 50);
    }
    // Two glows at the same place, built with 1 and −1.
    MahjongHintEffect glowA(TileX(1) + 5, TileY(6) - 5, 1), glowB(TileX(1) + 5, TileY(6) - 5, -1);
    Step(glowA, 40);
    Step(glowB, 40);
    EffectHint sceneHint(TileX(6), TileY(6), nullptr);
    Step(sceneHint, 45);

    // Everything is drawn over the board left in the renderer by `DrawBoard`. `Save` and `Grab`
    // then see the same frame.
    for (DrawObject* e : std::initializer_list<DrawObject*>{&ring, &bonusRing, &change, &vanish, &score, &remover,
                                                            &flightA, &flightB, &glowA, &glowB, &sceneHint})
        e->Draw();
    for (auto& s : stars)
        s->Draw();
    Save("tile_effects.png");
    const std::vector<uint32_t> drawn = Grab();

    struct Spot {
        const char* what;
        int x, y, half, least;
    };
    // Each spot gives a box and the least number of pixels that must differ from the bare board.
    // The remover and swap spots follow those effects' current positions because they move.
    const Spot spots[] = {
        {"ring", TileX(1), TileY(1), 60, 200},
        {"bonus ring", TileX(4) + 5, TileY(1) - 5, 60, 200},
        {"change flash", TileX(7), TileY(1), 60, 100},
        {"vanish", TileX(10), TileY(1), 30, 200},
        {"score", TileX(13) + 10, TileY(1) - 5, 30, 20},
        {"remover sparks", int(remover.mBolts[0]->mPosX), int(remover.mBolts[0]->mPosY), 40, 40},
        {"swap", int(flightA.mRun->mPosX), int(flightA.mRun->mPosY), 35, 200},
        {"shuffle star", TileX(12) + 5, TileY(6) - 5, 40, 200},
        {"hint glow", TileX(1) + 5, TileY(6) - 5, 45, 400},
        {"scene hint", TileX(6), TileY(6), 75, 40},
    };
    for (const Spot& s : spots)
        EXPECT_GE(Changed(bare, drawn, s.x, s.y, s.half), s.least) << s.what;
}

// Answers the effect's sound query with true whatever is actually playing.
struct NoAppearSound : BoardAppearEffect2 {
    using BoardAppearEffect2::BoardAppearEffect2;
    bool IsAppearSoundPlaying() const override { return true; }
};

TEST_F(EffectShots, AppearAndBannerMidFlight)
{
    // A plain table with no tiles, so every tile the effect draws counts as changed.
    SDL_SetRenderDrawColor(mRenderer, 64, 36, 22, 255);
    SDL_RenderClear(mRenderer);
    const std::vector<uint32_t> bare = Grab();
    // `tiles` owns the sprites and `pictures` hands raw pointers to the effect, so `tiles` must
    // outlive `appear`.
    std::vector<std::unique_ptr<TSprite>> tiles;
    std::vector<const TSprite*> pictures;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 16; ++col) {
            auto s = std::make_unique<TSprite>();
            s->ShareTexture(mTile);
            s->mCentered = true;
            s->mX = float(TileX(col));
            s->mY = float(TileY(row));
            pictures.push_back(s.get());
            tiles.push_back(std::move(s));
        }
    NoAppearSound appear(pictures, nullptr);
    // Twenty updates, about a third of a second.
    for (int i = 0; i < 20; ++i)
        appear.Update(kStep);
    appear.Draw();
    EffectGo banner("textures/loc/levelcompletetext", kW / 2, kH / 2, 0.5f, nullptr, 1, 1.5f);
    Step(banner, 90); // growing
    banner.Draw();
    Save("appear_and_banner.png");
    // A half of 200 is a 400 × 400 box of 160000 pixels, of which at least 5000 must change.
    EXPECT_GE(Changed(bare, Grab(), kW / 2, kH / 2, 200), 5000);
    // Some tiles in, some still out, part way.
    int in = 0, out = 0;
    // Only an alpha of exactly 1 or exactly 0 is counted, so tiles still fading count as neither.
    for (const auto& s : appear.mSprites) {
        in += s->mAlpha == 1.0f;
        out += s->mAlpha == 0.0f;
    }
    EXPECT_GT(in, 0);
    EXPECT_GT(out, 0);
}
