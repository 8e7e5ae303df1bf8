/*
 * Exercises texture loading through TTexture::Get, GetWithAlpha and LoadTextureOrPair against
 * picture files written by the AssetFixture helpers, checking each result's chosen path, size,
 * alpha map and optional colour copy. Two global switches, TextureKeepAlphaMaps and
 * TextureKeepColorCopies, are read at load time to decide which per-pixel maps a texture keeps.
 * Tests flip them around a single load, and TearDown restores their defaults so later tests start
 * the same. The shared TextureCache hands out one texture per name while references live, so the
 * cache tests release every CountedPtr before expecting a reload. Drawing tests scale tiny
 * textures up and read screen pixels back with a tolerance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "GraphicsTestSupport.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureCache.h"
#include "engine/graphics/TextureLoad.h"

using namespace gfxtest;

namespace {

// Pixels are packed with alpha in the top byte, then red, green and blue, the same layout the mask
// lambdas build with (alpha << 24) | (red << 16); each of these constants is fully opaque.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class TextureTest : public AssetFixture {
protected:
    // Restores both switches to their defaults (keep alpha maps, no colour copies) before the base
    // fixture tears down, so a test that stops between flipping a switch and setting it back
    // cannot carry the change into later tests.
    void TearDown() override
    {
        TextureKeepAlphaMaps = true;
        TextureKeepColorCopies = false;
        AssetFixture::TearDown();
    }
};

} // namespace

TEST_F(TextureTest, PngKeepsSizePathAndAlphaMapWithoutRowWrap)
{
    // Row 0 ends transparent, row 1 starts opaque: a read past the row end
    // must not land on the next row.
    WritePng("t/a.png", 4, 2, [](int x, int y) { return y == 0 ? (x < 3 ? 0x80FF0000u : 0x00000000u) : kWhite; });
    // The name has no extension; the loaded path shows it resolved to the .png under the assets
    // folder.
    CountedPtr<TTexture> t = TTexture::Get("t/a");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetWidth(), 4);
    EXPECT_EQ(t->GetHeight(), 2);
    EXPECT_EQ(t->GetName(), "t/a");
    EXPECT_EQ(t->GetLoadedPath(), "assets/t/a.png");
    // 0x80 is the top byte of 0x80FF0000 at column 0; column 3 of row 0 is the fully transparent
    // pixel.
    EXPECT_EQ(t->AlphaAt(0, 0), 0x80);
    EXPECT_EQ(t->AlphaAt(3, 0), 0);
    EXPECT_EQ(t->AlphaAt(0, 1), 255);
    // Column 4 of row 0 would land on row 1's opaque first pixel if the read wrapped, so answering
    // 0 shows out-of-range coordinates are refused rather than wrapped; negative and
    // below-the-bottom reads also answer 0.
    EXPECT_EQ(t->AlphaAt(4, 0), 0);
    EXPECT_EQ(t->AlphaAt(-1, 1), 0);
    EXPECT_EQ(t->AlphaAt(0, 2), 0);
    TRGB c;
    EXPECT_FALSE(t->ColorAt(0, 0, c)); // no colour copy by default
}

TEST_F(TextureTest, JpgIsTriedAfterPngAndIsOpaque)
{
    // Only a .jpg exists, so Get falls through to it after finding no .png.
    WriteJpg("t/photo.jpg", 8, 8, [](int, int) { return 0xFF808080u; });
    CountedPtr<TTexture> t = TTexture::Get("t/photo");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetLoadedPath(), "assets/t/photo.jpg");
    // A JPEG has no alpha channel, so every in-range pixel reports 255.
    EXPECT_EQ(t->AlphaAt(0, 0), 255);
    EXPECT_EQ(t->AlphaAt(7, 7), 255);
}

TEST_F(TextureTest, OpaquePictureAnswersHitTestsByItsSwitches)
{
    WriteJpg("t/o1.jpg", 8, 4, [](int, int) { return kBlue; });
    WriteJpg("t/o2.jpg", 8, 4, [](int, int) { return kBlue; });
    WriteJpg("t/o3.jpg", 8, 4, [](int, int) { return kBlue; });
    // Three identical files give three separate cache entries, so each load sees the switch values
    // set just before it.
    CountedPtr<TTexture> kept = TTexture::Get("t/o1");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->HasAlphaMap());
    // Inside the 8 by 4 picture every pixel is opaque; the last three cases are one past the right
    // edge, one below the bottom and left of the left edge.
    for (const auto& [x, y, alpha] : {std::tuple{0, 0, 255}, {7, 3, 255}, {8, 0, 0}, {0, 4, 0}, {-1, 0, 0}})
        EXPECT_EQ(kept->AlphaAt(x, y), alpha) << x << "," << y;

    // The switch counts only at load time: setting it back right after Get does not give o2 an
    // alpha map, and without a map AlphaAt answers 0 even for an opaque pixel.
    TextureKeepAlphaMaps = false;
    CountedPtr<TTexture> none = TTexture::Get("t/o2");
    TextureKeepAlphaMaps = true;
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->HasAlphaMap());
    EXPECT_EQ(none->AlphaAt(0, 0), 0);

    // With colour copies on, the texture keeps both maps; the loose colour bounds allow for JPEG's
    // lossy coding of the blue.
    TextureKeepColorCopies = true;
    CountedPtr<TTexture> both = TTexture::Get("t/o3");
    TextureKeepColorCopies = false;
    ASSERT_TRUE(both);
    EXPECT_EQ(both->AlphaAt(7, 3), 255);
    TRGB c;
    ASSERT_TRUE(both->ColorAt(7, 3, c));
    EXPECT_LT(c.r, 16);
    EXPECT_GT(c.b, 240);
}

// Every single picture is first tried as a colour + mask pair; without a mask
// file that try must not decode the colour image (its result would be thrown
// away and the picture decoded again). A header too large to decode logs each
// attempt.
TEST_F(TextureTest, SinglePictureIsDecodedOnce)
{
    // Platform setup comes before the load; both the logger and platform singletons are destroyed
    // at the end so later tests start without them.
    TPlatform::Instance()->SetGameName("OstravineMahjong2");
    TPlatform::Instance()->SetCompanyName("Korrim Games");
    TPlatform::Instance()->CreateUserFolders();
    WriteJpg("t/huge.jpg", 8, 8, [](int, int) { return kRed; });
    std::string bytes = ReadText("assets/t/huge.jpg");
    // Two bytes after the found marker are overwritten so the header claims a size far beyond what
    // the loader will decode.
    const size_t frame = bytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    bytes[frame + 5] = bytes[frame + 7] = '\x7F'; // 32 520 pixels a side
    // The edited bytes replace the file in binary mode, so no byte is translated on write.
    std::ofstream("assets/t/huge.jpg", std::ios::binary) << bytes;

    TSprite sprite;
    // SetImage takes the pair-then-single route; the refused decode leaves the sprite with no
    // texture.
    sprite.SetImage("t/huge");
    EXPECT_FALSE(sprite.mTexture);
    const std::string log = ReadText(TLogger::Instance()->FilePath());
    size_t count = 0;
    // Counts each occurrence of the size complaint; a count of two would mean the colour image was
    // decoded once for the pair try and again as a single picture.
    for (size_t at = log.find("t/huge.jpg claims"); at != std::string::npos; at = log.find("t/huge.jpg claims", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << log;
    TLogger::Destroy();
    TPlatform::Destroy();
}

TEST_F(TextureTest, NameWithExtensionIsLoadedAsIs)
{
    WritePng("t/b.png", 2, 2, [](int, int) { return kRed; });
    WriteJpg("t/c.jpg", 2, 2, [](int, int) { return kRed; });
    // With an explicit extension only that exact file is tried.
    CountedPtr<TTexture> png = TTexture::Get("t/b.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->GetLoadedPath(), "assets/t/b.png");
    // "t/c.png" does not exist and no other extension is tried.
    EXPECT_FALSE(TTexture::Get("t/c.png"));
    // Neither a .png nor a .jpg exists for this name, so Get returns an empty pointer.
    EXPECT_FALSE(TTexture::Get("t/missing"));
}

TEST_F(TextureTest, NamesLeavingTheDataFolderAreRefusedAndLogged)
{
    TPlatform::Instance()->SetGameName("OstravineMahjong2");
    TPlatform::Instance()->SetCompanyName("Korrim Games");
    TPlatform::Instance()->CreateUserFolders();
    // A real picture outside the data folder that each name would reach.
    WritePng("../outside.png", 2, 2, [](int, int) { return kRed; });
    const std::string absolute = (mRoot / "outside").string();
    // Covers an absolute path, parent steps with forward and with back slashes, a bare parent and
    // a leading backslash.
    const std::string names[] = {absolute, "../outside", "t/../../outside", "t\\..\\..\\outside", "..", "\\outside"};
    for (const std::string& name : names) {
        EXPECT_FALSE(TTexture::IsDataName(name)) << name;
        EXPECT_FALSE(TTexture::Get(name)) << name;
        EXPECT_FALSE(TTexture::GetWithAlpha(name, name, false)) << name;
        // The _x suffix sends LoadTextureOrPair down its pair route, so the name check is covered
        // there too.
        EXPECT_FALSE(LoadTextureOrPair(name + "_x", false)) << name;
    }
    const std::string log = ReadText(TLogger::Instance()->FilePath());
    // The refusal message quotes the rejected name, and the absolute path also reaches the log.
    EXPECT_NE(log.find("image name outside the data folder, not loaded: ../outside"), std::string::npos) << log;
    EXPECT_NE(log.find(absolute), std::string::npos);
    // Dots that are not a whole path step, a leading-dot name and the empty string all pass;
    // IsDataName judges only the folder rule, since none of these files exists.
    for (const char* ok : {"t/a", "a..b/c", "x/.hidden", "", "..a"})
        EXPECT_TRUE(TTexture::IsDataName(ok)) << ok;
    TLogger::Destroy();
    TPlatform::Destroy();
}

TEST_F(TextureTest, CacheSharesWhileReferencedAndReloadsAfter)
{
    WritePng("t/shared.png", 2, 2, [](int, int) { return kRed; });
    // Two Gets of one name return the same object, and UseCount counts both holders.
    CountedPtr<TTexture> first = TTexture::Get("t/shared");
    ASSERT_TRUE(first);
    CountedPtr<TTexture> second = TTexture::Get("t/shared");
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first.UseCount(), 2);

    // The file changes on disk: the live texture is still handed out...
    WritePng("t/shared.png", 3, 5, [](int, int) { return kRed; });
    // The temporary returned here is released at the end of the statement, leaving only first and
    // second.
    EXPECT_EQ(TTexture::Get("t/shared")->GetWidth(), 2);
    // Both references must go before the entry is dropped; with either still alive the next Get
    // would return the 2 by 2 texture.
    first.Reset();
    second.Reset();
    // ...and once the last reference is gone the file is read again.
    CountedPtr<TTexture> third = TTexture::Get("t/shared");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetWidth(), 3);
    EXPECT_EQ(third->GetHeight(), 5);
    // A count of 1 shows the cache itself holds no counted reference to the new texture.
    EXPECT_EQ(third.UseCount(), 1);
}

TEST_F(TextureTest, FailedLoadsAndBlankTexturesAreNotCached)
{
    // Measured against the count at the start, since the cache is shared by every test.
    const size_t before = TextureCache::Instance().EntryCount();
    EXPECT_FALSE(TTexture::Get("t/nothing"));
    // A blank texture has an empty name and is not added to the cache.
    CountedPtr<TTexture> blank = TTexture::CreateBlank(4, 4, kTextureStatic);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->GetName(), "");
    EXPECT_EQ(TextureCache::Instance().EntryCount(), before);
    // A zero width makes CreateBlank fail.
    EXPECT_FALSE(TTexture::CreateBlank(0, 4, kTextureStatic));
}

TEST_F(TextureTest, PairTakesColourFromJpgOpacityFromMaskRedAndHitMapFromMaskAlpha)
{
    // Colour: left half red, right half blue. Mask red: opaque, half, none,
    // opaque by column band; mask alpha: a different pattern.
    WriteJpg("t/pair.jpg", 16, 8, [](int x, int) { return x < 8 ? kRed : kBlue; });
    WritePng("t/pair.png", 16, 8, [](int x, int) {
        const uint32_t red = x < 4 ? 255u : x < 8 ? 128u : x < 12 ? 0u : 255u;
        // The alpha splits at column 8 instead, a pattern unlike the red bands, so the checks can
        // tell whether AlphaAt reads mask alpha or mask red.
        const uint32_t alpha = x < 8 ? 10u : 200u;
        return (alpha << 24) | (red << 16);
    });
    // The final true is the strict flag: both the colour and the mask file must exist.
    CountedPtr<TTexture> t = TTexture::GetWithAlpha("t/pair", "t/pair", true);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetLoadedPath(), "assets/t/pair.jpg");
    EXPECT_EQ(t->GetMaskPath(), "assets/t/pair.png");
    // Column 1 has mask red 255 but answers 10, so the hit map comes from the mask's alpha byte.
    EXPECT_EQ(t->AlphaAt(1, 1), 10);
    EXPECT_EQ(t->AlphaAt(13, 1), 200);
    // Cached under the colour name: a plain request gets the pair.
    EXPECT_EQ(TTexture::Get("t/pair").Get(), t.Get());

    TDrawParams p;
    // Drawn at the origin scaled by 4, texture column c covers screen x 4c to 4c+3, so x = 6, 22,
    // 38 and 54 sample columns 1, 5, 9 and 13, and y = 16 samples row 4.
    p.Init(TPoint{0, 0}, 1.0f, 4.0f, 0);
    t->Draw(p);
    EXPECT_TRUE(Near(Pixel(6, 16), {255, 0, 0, 255}, 24));   // column 1: opaque red
    EXPECT_TRUE(Near(Pixel(22, 16), {128, 0, 0, 255}, 24));  // column 5: half red over black
    EXPECT_TRUE(Near(Pixel(38, 16), {0, 0, 0, 255}, 24));    // column 9: transparent
    EXPECT_TRUE(Near(Pixel(54, 16), {0, 0, 255, 255}, 24));  // column 13: opaque blue
}

TEST_F(TextureTest, PairVariants)
{
    WritePng("t/maskonly.png", 4, 4, [](int x, int) { return x < 2 ? 0xFFFF0000u : 0xFF000000u; });
    // Strict needs both files; non-strict makes white shaped by the mask.
    EXPECT_FALSE(TTexture::GetWithAlpha("t/maskonly", "t/maskonly", true));
    // Non-strict with no JPEG builds a white picture whose opacity follows mask red; at scale 8,
    // screen x 4 is column 0 (red 255, white) and x 28 is column 3 (red 0, the black background).
    CountedPtr<TTexture> white = TTexture::GetWithAlpha("t/maskonly", "t/maskonly", false);
    ASSERT_TRUE(white);
    TDrawParams p;
    p.Init(TPoint{0, 0}, 1.0f, 8.0f, 0);
    white->Draw(p);
    EXPECT_TRUE(Near(Pixel(4, 4), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(Near(Pixel(28, 4), {0, 0, 0, 255}, 0));

    // Sizes differ: the pair fails.
    WriteJpg("t/odd.jpg", 4, 4, [](int, int) { return kRed; });
    // The mask is one column wider than the colour image.
    WritePng("t/odd.png", 5, 4, [](int, int) { return kWhite; });
    EXPECT_FALSE(TTexture::GetWithAlpha("t/odd", "t/odd", true));
    // A name with an extension makes both paths the same file: fails.
    EXPECT_FALSE(TTexture::GetWithAlpha("t/odd.png", "t/odd.png", false));
}

TEST_F(TextureTest, LoadTextureOrPairChoosesByUnderscore)
{
    WriteJpg("t/page_1.jpg", 4, 4, [](int, int) { return kBlue; });
    WritePng("t/page_1.png", 4, 4, [](int, int) { return 0x7FFF0000u; });
    WritePng("t/page2.png", 4, 4, [](int, int) { return kGreen; });
    // The underscore in page_1 sends LoadTextureOrPair to the pair loader, so the .png becomes the
    // mask and its alpha 0x7F the hit map.
    CountedPtr<TTexture> pair = LoadTextureOrPair("t/page_1", true);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->GetMaskPath(), "assets/t/page_1.png");
    EXPECT_EQ(pair->AlphaAt(0, 0), 0x7F);
    // Without an underscore the single loader runs, finds the .png and leaves the mask path empty.
    CountedPtr<TTexture> single = LoadTextureOrPair("t/page2", true);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->GetMaskPath(), "");
    EXPECT_EQ(single->GetLoadedPath(), "assets/t/page2.png");
}

TEST_F(TextureTest, SwitchesDecideWhichMapsAreKept)
{
    // Column 0 red, column 1 green, column 2 black at alpha 0x40; m2 is the same picture under its
    // own name, so it is a separate load under the default switches.
    WritePng("t/m1.png", 3, 1, [](int x, int) { return x == 0 ? kRed : x == 1 ? kGreen : 0x40000000u; });
    WritePng("t/m2.png", 3, 1, [](int x, int) { return x == 0 ? kRed : x == 1 ? kGreen : 0x40000000u; });
    TextureKeepAlphaMaps = false;
    TextureKeepColorCopies = true;
    // Loaded with alpha maps off and colour copies on; restoring both afterwards leaves this
    // texture as it was loaded.
    CountedPtr<TTexture> t = TTexture::Get("t/m1");
    TextureKeepAlphaMaps = true;
    TextureKeepColorCopies = false;
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->HasAlphaMap());
    EXPECT_EQ(t->AlphaAt(0, 0), 0);
    TRGB c;
    // ColorAt fills c and returns true only inside the picture and only when a colour copy was
    // kept.
    ASSERT_TRUE(t->ColorAt(1, 0, c));
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
    EXPECT_FALSE(t->ColorAt(3, 0, c));
    EXPECT_FALSE(t->ColorAt(-1, 0, c));

    // Defaults apply again: the alpha map is kept and no colour copy is made.
    CountedPtr<TTexture> u = TTexture::Get("t/m2");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->AlphaAt(2, 0), 0x40);
    EXPECT_FALSE(u->HasColorCopy());
}

TEST_F(TextureTest, StreamingBlankLocksAndDraws)
{
    // Only a streaming blank can be locked for writing.
    CountedPtr<TTexture> t = TTexture::CreateBlank(4, 4, kTextureStreaming);
    ASSERT_TRUE(t);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(t->Lock(&pixels, &pitch));
    EXPECT_TRUE(t->IsLocked());
    EXPECT_GE(pitch, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            static_cast<uint32_t*>(pixels)[y * pitch + x] = y < 2 ? kGreen : kBlue;
    t->Unlock();
    EXPECT_FALSE(t->IsLocked());
    TDrawParams p;
    // Drawn at (8, 8) scaled by 4, screen (10, 10) lands in texture row 0 (green) and (20, 20) in
    // row 3 (blue).
    p.Init(TPoint{8, 8}, 1.0f, 4.0f, 0);
    t->Draw(p);
    EXPECT_TRUE(Near(Pixel(10, 10), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(20, 20), {0, 0, 255, 255}, 0));

    CountedPtr<TTexture> still = TTexture::CreateBlank(4, 4, kTextureStatic);
    ASSERT_TRUE(still);
    // A static blank, and a default-constructed texture with nothing loaded, both refuse the lock.
    EXPECT_FALSE(still->Lock(&pixels, &pitch));
    EXPECT_FALSE(still->IsLocked());
    EXPECT_FALSE(TTexture().Lock(&pixels, &pitch));
}

TEST_F(TextureTest, LoaderRunsOnlyOnce)
{
    WritePng("t/once.png", 2, 2, [](int, int) { return kRed; });
    TTexture t;
    // Once a texture has loaded, a second Load or a LoadWithAlpha on it returns false.
    EXPECT_TRUE(t.Load("t/once"));
    EXPECT_FALSE(t.Load("t/once"));
    EXPECT_FALSE(t.LoadWithAlpha("t/once", "t/once", false));
}
