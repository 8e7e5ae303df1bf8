/*
 * Checks what LoadResources does for objects loaded from XML: each object in the tree gets a
 * sprite even when its picture is missing, the picture supplies any width or height the XML leaves
 * out, the sprite takes the object's look, and animated objects start on their start frame. The
 * fixture writes a 128 x 64 PNG whose left 64 columns hold one colour and whose right half is all
 * zero. FreeResources drops the sprites of the whole tree.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneTestSupport.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Object.h"
#include "engine/graphics/GraphicsTestSupport.h"

using scenetest::LoadObject;

namespace {

class SceneObjectResources : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        // The folder is created before WritePng writes into it; objects naming pic.png load it as
        // textures/pic.png.
        std::filesystem::create_directories("assets/textures");
        WritePng("textures/pic.png", 128, 64, [](int x, int) { return x < 64 ? 0xFFFF0000u : 0x00000000u; });
    }
};

} // namespace

// Each axis comes from the picture only when the XML leaves it out; a missing picture or no name
// gives 0 but still a sprite.
TEST_F(SceneObjectResources, SizeComesFromThePictureWhenNotGiven)
{
    struct Case {
        const char* xml;
        float w, h;
    } cases[] = {
        {R"(<object name="pic.png"/>)", 128, 64},
        {R"(<object name="pic.png" w="100"/>)", 100, 64},
        {R"(<object name="pic.png" h="10"/>)", 128, 10},
        {R"(<object name="missing.png"/>)", 0, 0},
        {R"(<object name="missing.png" w="5" h="6"/>)", 5, 6},
        {R"(<object/>)", 0, 0},
    };
    for (const auto& c : cases) {
        auto o = LoadObject(c.xml);
        o->LoadResources();
        ASSERT_NE(o->mSprite, nullptr) << c.xml;
        EXPECT_FLOAT_EQ(o->mWidth, c.w) << c.xml;
        EXPECT_FLOAT_EQ(o->mHeight, c.h) << c.xml;
    }
}

TEST_F(SceneObjectResources, LoadingTwiceKeepsOneSpriteAndFreeingDropsTheTree)
{
    auto o = LoadObject(R"(<object name="pic.png" x="3" y="4" a="0.5" scale="2" blendmode="additive" tcx="1">
                             <object name="pic.png" x="9"/>
                           </object>)");
    o->LoadResources();
    o->LoadResources(); // the first sprite is deleted (the leak checker of the sanitizer build sees it)
    ASSERT_NE(o->mSprite, nullptr);
    ASSERT_NE(o->mChildren[0]->mSprite, nullptr);
    EXPECT_EQ(o->mSprite->mImageName, "textures/pic.png");
    EXPECT_TRUE(o->mSprite->GetTexture());
    // The sprite carries the object's look.
    EXPECT_FLOAT_EQ(o->mSprite->mX, 3.0f + 1.0f); // the drawn position includes "tcx"
    EXPECT_FLOAT_EQ(o->mSprite->mY, 4.0f);
    EXPECT_FLOAT_EQ(o->mSprite->mAlpha, 0.5f);
    EXPECT_FLOAT_EQ(o->mSprite->mScaleX, 2.0f);
    EXPECT_EQ(o->mSprite->mParams.mBlendMode, 2);
    EXPECT_EQ(o->mSprite->mOffsetX, 1);
    EXPECT_FALSE(o->mSprite->mCentered);
    // The child's sprite uses its own x of 9, not offset by the parent's 3.
    EXPECT_FLOAT_EQ(o->mChildren[0]->mSprite->mX, 9.0f);

    o->FreeResources();
    EXPECT_EQ(o->mSprite, nullptr);
    EXPECT_EQ(o->mChildren[0]->mSprite, nullptr);
}

// d="1" keeps the sprite at x 0 instead of 3, yet the width still comes from the picture.
TEST_F(SceneObjectResources, DummyObjectsGetASpriteButNoSync)
{
    auto o = LoadObject(R"(<object name="pic.png" d="1" x="3"/>)");
    o->LoadResources();
    ASSERT_NE(o->mSprite, nullptr);
    EXPECT_FLOAT_EQ(o->mSprite->mX, 0.0f);
    EXPECT_FLOAT_EQ(o->mWidth, 128.0f);
}

// cob="1" loads without alpha map or colour copy, cachergb="1" with both; afterwards the global
// keep flags are back at alpha maps on, colour copies off.
TEST_F(SceneObjectResources, ImageOptionsFollowTheObjectAndAreRestored)
{
    WritePng("textures/bounds.png", 8, 8, [](int, int) { return 0xFF00FF00u; });
    WritePng("textures/rgb.png", 8, 8, [](int, int) { return 0xFF00FF00u; });
    auto bounds = LoadObject(R"(<object name="bounds.png" cob="1"/>)");
    bounds->LoadResources();
    EXPECT_FALSE(bounds->mSprite->GetTexture()->HasAlphaMap());
    EXPECT_FALSE(bounds->mSprite->GetTexture()->HasColorCopy());
    auto rgb = LoadObject(R"(<object name="rgb.png" cachergb="1"/>)");
    rgb->LoadResources();
    EXPECT_TRUE(rgb->mSprite->GetTexture()->HasAlphaMap());
    EXPECT_TRUE(rgb->mSprite->GetTexture()->HasColorCopy());
    EXPECT_TRUE(TextureKeepAlphaMaps);
    EXPECT_FALSE(TextureKeepColorCopies);
}

// With 32 x 16 frames in a 128-wide texture there are 4 per row, so frame 5 sits at column 1, row
// 1, giving (32, 16). Start frame 8, equal to frames, or -1, or no animmode leaves the source
// rectangle off.
TEST_F(SceneObjectResources, AnimatedObjectShowsItsStartFrame)
{
    struct Case {
        const char* xml;
        bool sourceRect;
        float x, y, w, h;
    } cases[] = {
        {R"(<object name="pic.png" texrects="0.0.32.16" frames="8" texw="128" startframe="5" animmode="loop"/>)",
         true, 32, 16, 32, 16},
        {R"(<object name="pic.png" texrects="0.0.32.16" frames="8" texw="128" startframe="8" animmode="loop"/>)",
         false, 0, 0, 0, 0},
        {R"(<object name="pic.png" texrects="0.0.32.16" frames="8" texw="128" startframe="-1" animmode="noloop"/>)",
         false, 0, 0, 0, 0},
        {R"(<object name="pic.png" texrects="0.0.32.16" frames="8" texw="128" startframe="5"/>)", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto o = LoadObject(c.xml);
        o->LoadResources();
        const TDrawParams& p = o->mSprite->mParams;
        EXPECT_EQ((p.mFlags & kDrawSourceRect) != 0, c.sourceRect) << c.xml;
        EXPECT_FLOAT_EQ(p.mSrcX, c.x) << c.xml;
        EXPECT_FLOAT_EQ(p.mSrcY, c.y) << c.xml;
        EXPECT_FLOAT_EQ(p.mSrcW, c.w) << c.xml;
        EXPECT_FLOAT_EQ(p.mSrcH, c.h) << c.xml;
        EXPECT_FLOAT_EQ(o->mWidth, 128.0f) << "sized before the frame is chosen: " << c.xml;
    }
}
