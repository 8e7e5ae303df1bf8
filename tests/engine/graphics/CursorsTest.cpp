#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/graphics/Cursors.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

namespace {

class CursorsTest : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        // Grid of four 32 x 32 cells: red, green / blue, white.
        WritePng("t/grid.png", 64, 64, [](int x, int y) {
            static const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
            return colours[(y / 32) * 2 + x / 32];
        });
        // 8 x 8 blue with a red dot at (3, 5).
        WritePng("t/dot.png", 8, 8, [](int x, int y) { return x == 3 && y == 5 ? 0xFFFF0000u : 0xFF0000FFu; });
    }

    void TearDown() override
    {
        TGameCursors::Destroy();
        AssetFixture::TearDown();
    }

    void WriteXml(const std::string& cursors)
    {
        std::ofstream out("assets/cursors.xml");
        out << "<root><cursors>" << cursors << "</cursors></root>";
    }

    TGameCursors* Load(const std::string& cursors)
    {
        WriteXml(cursors);
        TGameCursors* set = TGameCursors::Instance();
        EXPECT_TRUE(set->LoadFromFile("cursors.xml"));
        return set;
    }

    static std::pair<int, int> Source(const TGameCursor* c)
    {
        return {int(c->mSprite.mParams.mSrcX), int(c->mSprite.mParams.mSrcY)};
    }
};

} // namespace

TEST_F(CursorsTest, GridFramesAndSpeed)
{
    TGameCursors* set = Load(R"(<cursor name="default" filename="t/grid" rect="9,9,32,32" frames="4" speed="0.1"/>)");
    TGameCursor* c = set->GetCurrent();
    ASSERT_NE(c, nullptr);
    // Frames run left to right, top to bottom; the rectangle's x and y are not used.
    const std::pair<int, int> expected[] = {{0, 0}, {32, 0}, {0, 32}, {32, 32}, {0, 0}};
    EXPECT_EQ(Source(c), expected[0]);
    for (int i = 1; i < 5; ++i) {
        c->Update(0.1f);
        EXPECT_EQ(Source(c), expected[i]) << i;
        EXPECT_EQ(c->mSprite.mParams.mSrcW, 32.0f);
    }

    // With a frame every 16 ms the change comes on the update that first
    // reaches 0.1 s, then the count starts again from 0.
    c->Activate();
    int changedAt[2] = {0, 0};
    int changes = 0;
    for (int update = 1; update <= 14 && changes < 2; ++update) {
        const int before = c->mCurrentFrame;
        c->Update(0.016f);
        if (c->mCurrentFrame != before)
            changedAt[changes++] = update;
    }
    EXPECT_EQ(changedAt[0], 7);
    EXPECT_EQ(changedAt[1], 14);
}

TEST_F(CursorsTest, SingleFrameUsesItsRectangleOrTheWholeImage)
{
    TGameCursors* set = Load(R"(<cursor name="default" filename="t/grid" rect="32,0,32,32"/>)"
                             R"(<cursor name="whole" filename="t/grid"/>)");
    TGameCursor* c = set->GetCurrent();
    EXPECT_EQ(Source(c), std::make_pair(32, 0));
    EXPECT_TRUE(c->mSprite.mParams.mFlags & kDrawSourceRect);
    set->SelectCursor("whole");
    EXPECT_FALSE(set->GetCurrent()->mSprite.mParams.mFlags & kDrawSourceRect);
}

// The hotspot lands on the mouse position; only the current frame is drawn;
// nothing is drawn while the mouse is outside the window.
TEST_F(CursorsTest, HotspotPlacement)
{
    TGameCursors* set = Load(R"(<cursor name="default" filename="t/dot" hotspot="3,5"/>)"
                             R"(<cursor name="grid" filename="t/grid" rect="0,0,32,32" frames="4" hotspot="0,0"/>)");
    set->SetMousePos(20, 30);
    set->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(20, 30), {255, 0, 0, 255}, 8));
    EXPECT_TRUE(gfxtest::Near(Pixel(19, 30), {0, 0, 255, 255}, 8));
    EXPECT_TRUE(gfxtest::Near(Pixel(17, 25), {0, 0, 255, 255}, 8)); // the picture's top-left corner
    EXPECT_TRUE(gfxtest::Near(Pixel(16, 25), {0, 0, 0, 255}, 8));
    EXPECT_TRUE(gfxtest::Near(Pixel(17, 24), {0, 0, 0, 255}, 8));

    Clear(0, 0, 0);
    set->SelectCursor("grid");
    set->GetCurrent()->Update(0.0f); // speed 0: next frame (green) on every update
    set->SetMousePos(10, 10);
    set->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(10, 10), {0, 255, 0, 255}, 8));
    EXPECT_TRUE(gfxtest::Near(Pixel(41, 41), {0, 255, 0, 255}, 8));
    EXPECT_TRUE(gfxtest::Near(Pixel(42, 42), {0, 0, 0, 255}, 8));

    Clear(0, 0, 0);
    set->SetMouseInside(false);
    set->Update(0.5f); // not advanced while outside
    set->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(10, 10), {0, 0, 0, 255}, 8));
    EXPECT_EQ(set->GetCurrent()->mCurrentFrame, 1);
    set->SetMouseInside(true);
    set->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(10, 10), {0, 255, 0, 255}, 8));
}

// The headless video driver makes no OS cursors, so this follows which
// cursor is current and whether the OS cursor shows.
TEST_F(CursorsTest, SwitchingBetweenGameAndSystemCursors)
{
    WritePng("t/sys.png", 16, 16, [](int, int) { return 0xFF102030u; });
    TGameCursors* set = Load(R"(<cursor name="default" filename="t/dot" hotspot="1,1"/>)"
                             R"(<cursor name="hand" filename="t/dot"/>)"
                             R"(<cursor name="default" filename="t/sys" hotspot="4,4" system="true"/>)");
    ASSERT_EQ(set->GetCursors().size(), 3u);
    TGameCursor* gameDefault = set->GetCursors()[0];
    TGameCursor* gameHand = set->GetCursors()[1];
    TGameCursor* sysDefault = set->GetCursors()[2];
    EXPECT_TRUE(sysDefault->mSystem);
    EXPECT_EQ(sysDefault->mHotspotX, 4);
    EXPECT_EQ(set->GetCurrent(), gameDefault);

    set->SetCustomCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    // No system "hand": the game hand stays current while the OS cursor shows.
    set->SelectCursor("hand");
    set->SetCustomCursor(false);
    EXPECT_EQ(set->GetCurrent(), gameHand);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // In system mode only system cursors are found by name.
    set->SelectCursor("default");
    EXPECT_EQ(set->GetCurrent(), sysDefault);
    set->SelectCursor("hand");
    EXPECT_EQ(set->GetCurrent(), sysDefault);
    // The system cursor is not drawn by the game.
    set->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(0, 0), {0, 0, 0, 255}, 0));

    // Back to the game's own: its "default" takes over, the OS cursor hides.
    set->SetCustomCursor(true);
    EXPECT_EQ(set->GetCurrent(), gameDefault);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // The frame update keeps the OS cursor's visibility to the mode.
    SDL_ShowCursor(SDL_ENABLE);
    set->Update(0.016f);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    // Loading again appends and selects the first "default" of the mode.
    set->SelectCursor("hand");
    set->LoadFromFile("cursors.xml");
    EXPECT_EQ(set->GetCursors().size(), 6u);
    EXPECT_EQ(set->GetCurrent(), gameDefault);
}

// Whenever the game has no cursor to draw, the system pointer stays visible.
TEST_F(CursorsTest, SystemPointerStandsInWhenNoGameCursorCanBeMade)
{
    const char* const kFiles[] = {
        nullptr,                                                           // no cursors.xml at all
        "<cursor",                                                         // malformed
        R"(<cursor name="default" filename="t/missing"/>)",                // its picture is missing
        R"(<cursor name="arrow" filename="t/dot"/>)",                      // no "default"
        R"(<cursor name="default" filename="t/dot" system="1"/>)",         // system cursors only
    };
    for (const char* file : kFiles) {
        SCOPED_TRACE(file ? file : "no file");
        TGameCursors::Destroy();
        if (file)
            WriteXml(file);
        else
            std::remove("assets/cursors.xml");
        TGameCursors* set = TGameCursors::Instance();
        set->LoadFromFile("cursors.xml");
        set->SetCustomCursor(true);
        EXPECT_FALSE(set->DrawsPointer());
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        SDL_ShowCursor(SDL_DISABLE);
        set->Update(0.016f);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    }
    // A drawable game cursor hides it again.
    TGameCursors::Destroy();
    TGameCursors* set = Load(R"(<cursor name="default" filename="t/dot"/>)");
    set->SetCustomCursor(true);
    EXPECT_TRUE(set->DrawsPointer());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(CursorsTest, DamagedEntriesAreRefusedOrSkipped)
{
    TGameCursors* set = Load(
        R"(<cursor name="flat" filename="t/grid" rect="0,0,0,32" frames="4"/>)"  // no cell width
        R"(<cursor name="none" filename="t/grid" rect="0,0,32,32" frames="0"/>)" // no frames
        R"(<cursor name="wide" filename="t/grid" rect="0,0,128,32" frames="2"/>)" // cell wider than the image
        R"(<cursor name="lost" filename="t/missing" hotspot="x"/>)"
        R"(<cursor name="hand" filename="t/missing" system="1"/>)"
        R"(<cursor name="escape" filename="../outside" system="1"/>)");
    ASSERT_EQ(set->GetCursors().size(), 3u);
    EXPECT_EQ(set->GetCursors()[0]->mName, "lost");
    EXPECT_EQ(set->GetCursors()[0]->mHotspotX, 0);
    // No "default": no current cursor, and every per-frame use is safe.
    EXPECT_EQ(set->GetCurrent(), nullptr);
    set->Update(0.1f);
    set->Draw();
    set->SetCustomCursor(false);
    EXPECT_EQ(set->GetCurrent(), nullptr);
    // A missing system picture leaves the OS cursor alone.
    SDL_Cursor* before = SDL_GetCursor();
    set->SelectCursor("hand");
    ASSERT_NE(set->GetCurrent(), nullptr);
    EXPECT_EQ(SDL_GetCursor(), before);
    // A missing game picture draws nothing.
    set->SetCustomCursor(true);
    set->SelectCursor("lost");
    set->Draw();
    EXPECT_TRUE(gfxtest::Near(Pixel(0, 0), {0, 0, 0, 255}, 0));

    // A missing file adds nothing and keeps what was there.
    EXPECT_FALSE(set->LoadFromFile("nothere.xml"));
    EXPECT_EQ(set->GetCursors().size(), 3u);
}
