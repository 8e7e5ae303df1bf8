/*
 * Tests for TSprite and its helpers against a 100 x 50 test picture: the transform built from
 * position, centring, scale and offsets; drawing around the position with alpha; hit tests read
 * from the alpha map under scaling, source rectangles, turning and mirroring; image loading,
 * sharing and release by name; XML attributes; colour unpacking; and TDrawParams::Init. The
 * fixture writes the picture before each test and afterwards restores the display offsets and
 * TextureKeepAlphaMaps, which some tests change.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cmath>

#include "GraphicsTestSupport.h"
#include "engine/core/Display.h"
#include "engine/graphics/Sprite.h"

using namespace gfxtest;

namespace {

// 100 x 50 picture whose alpha depends on the column: opaque below 50,
// clear to 80, 62 to 90 (just below the hit threshold), 63 from 90.
uint32_t BandAlpha(int x, int)
{
    const uint32_t a = x < 50 ? 255u : x < 80 ? 0u : x < 90 ? 62u : 63u;
    return (a << 24) | 0x00FFFFFFu;
}

class SpriteTest : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        WritePng("t/band.png", 100, 50, BandAlpha);
    }
    void TearDown() override
    {
        Display().offsetX = 0;
        Display().offsetY = 0;
        TextureKeepAlphaMaps = true;
        AssetFixture::TearDown();
    }
};

} // namespace

TEST_F(SpriteTest, TransformPlacesAndCentres)
{
    // Expected values for the picture placed at (200, 100): centring subtracts half the size, 200
    // - 50 = 150 and 100 - 25 = 75; at scale 2 the half size doubles, giving (100, 50) while the
    // centre stays (50, 25) in picture pixels; a 40 x 20 source rectangle centres at (180, 90); a
    // custom centre (10, 5) at scale 2 gives 200 - 20 = 180; the last case adds the offset 3 and
    // the display shift -168 to 150, giving -15.
    struct Case {
        const char* what;
        bool centred, customCentre, source;
        float scale;
        int offsetX, displayOffsetX;
        float wantX, wantY, wantCx, wantCy;
        bool wantCentreFlag;
    } cases[] = {
        {"top-left placement", false, false, false, 1, 0, 0, 200, 100, 0, 0, false},
        {"centred on the texture", true, false, false, 1, 0, 0, 150, 75, 50, 25, true},
        {"centred and scaled", true, false, false, 2, 0, 0, 100, 50, 50, 25, true},
        {"centred on the source rectangle", true, false, true, 1, 0, 0, 180, 90, 20, 10, false},
        {"custom centre lands on the position", false, true, false, 2, 0, 0, 180, 90, 10, 5, true},
        {"pixel offset and screen shift", true, false, false, 1, 3, -168, -15, 75, 50, 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Display().offsetX = c.displayOffsetX;
        TSprite s;
        s.SetImage("t/band");
        ASSERT_TRUE(s.mTexture);
        s.mX = 200;
        s.mY = 100;
        s.mCentered = c.centred;
        s.mScaleX = s.mScaleY = c.scale;
        s.mOffsetX = c.offsetX;
        if (c.customCentre) {
            s.mCustomCenter = true;
            s.mParams.mCenterX = 10;
            s.mParams.mCenterY = 5;
            s.mParams.mFlags |= kDrawCenter;
        }
        if (c.source) {
            s.mParams.mFlags |= kDrawSourceRect;
            s.mParams.mSrcW = 40;
            s.mParams.mSrcH = 20;
        }
        s.UpdateTransform();
        EXPECT_FLOAT_EQ(s.mParams.mTransform.m[2][0], c.wantX);
        EXPECT_FLOAT_EQ(s.mParams.mTransform.m[2][1], c.wantY);
        EXPECT_FLOAT_EQ(s.mParams.mTransform.m[0][0], c.scale);
        EXPECT_FLOAT_EQ(s.mParams.mCenterX, c.wantCx);
        EXPECT_FLOAT_EQ(s.mParams.mCenterY, c.wantCy);
        // The centre flag ends up set for a sprite centred on the whole texture or with a custom
        // centre, but not for the source-rectangle case.
        EXPECT_EQ((s.mParams.mFlags & kDrawCenter) != 0, c.wantCentreFlag);
    }
}

// The 10 x 6 picture centred at (20, 20) covers x 15 to 24 and y 17 to 22; the corner checks sit
// just inside and just outside.
TEST_F(SpriteTest, CentredSpriteDrawsAroundItsPosition)
{
    WritePng("t/solid.png", 10, 6, [](int, int) { return 0xFF00FF00u; });
    TSprite s;
    s.SetImage("t/solid");
    s.mCentered = true;
    s.mX = 20;
    s.mY = 20;
    s.Draw();
    EXPECT_TRUE(Near(Pixel(15, 17), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(24, 22), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(14, 17), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(25, 23), {0, 0, 0, 255}, 0));

    // Half alpha times a half factor: a quarter of the green.
    Clear(0, 0, 0);
    s.mAlpha = 0.5f;
    s.Draw(0.5f);
    EXPECT_TRUE(Near(Pixel(20, 20), {0, 64, 0, 255}, 3));
    Clear(0, 0, 0);
    s.mVisible = false;
    s.Draw();
    EXPECT_TRUE(Near(Pixel(20, 20), {0, 0, 0, 255}, 0));
}

TEST_F(SpriteTest, HitTestFollowsTheDrawnPicture)
{
    // Centred at (200, 100) the picture spans x 150 to 249, so screen x reads column x - 150: 210
    // is column 60 (clear), 235 column 85 (alpha 62, a miss) and 245 column 95 (alpha 63, a hit).
    // At scale 2 it spans 100 to 299 and 230 lands in column 65. The 50-pixel source rectangle is
    // centred over 175 to 224, so 174 and 226 fall outside.
    struct Case {
        const char* what;
        bool centred;
        float scale;
        bool source;         // source rectangle = the right half (50, 0, 50, 50)
        bool turnAboutCorner; // custom centre (0, 0), a quarter turn
        uint32_t mirror;
        int x, y;
        bool hit;
    } cases[] = {
        {"top-left corner of a centred sprite", true, 1, false, false, 0, 150, 75, true},
        {"last pixel", true, 1, false, false, 0, 249, 124, true},
        {"right of the picture", true, 1, false, false, 0, 250, 100, false},
        {"left of the picture", true, 1, false, false, 0, 149, 75, false},
        {"clear band", true, 1, false, false, 0, 210, 100, false},
        {"alpha 62", true, 1, false, false, 0, 235, 100, false},
        {"alpha 63", true, 1, false, false, 0, 245, 100, true},
        {"top-left of a placed sprite", false, 1, false, false, 0, 200, 100, true},
        {"placed sprite, above", false, 1, false, false, 0, 200, 99, false},
        {"scaled: far corner inside", true, 2, false, false, 0, 299, 149, true},
        {"scaled: first pixel", true, 2, false, false, 0, 100, 50, true},
        {"scaled: clear band", true, 2, false, false, 0, 230, 100, false},
        {"scaled: outside", true, 2, false, false, 0, 300, 100, false},
        {"source: left edge reads column 50", true, 1, true, false, 0, 176, 100, false},
        {"source: right edge reads column 99", true, 1, true, false, 0, 224, 100, true},
        {"source: beyond the drawn rectangle", true, 1, true, false, 0, 226, 100, false},
        {"source: before the drawn rectangle", true, 1, true, false, 0, 174, 100, false},
        {"turned: opaque part below-left", false, 1, false, true, 0, 190, 105, true},
        {"turned: alpha 63 far down", false, 1, false, true, 0, 190, 195, true},
        {"turned: clear band", false, 1, false, true, 0, 190, 160, false},
        {"turned: right of the pivot", false, 1, false, true, 0, 210, 105, false},
        {"mirrored: left edge shows column 99", true, 1, false, false, kDrawMirrorX, 150, 75, true},
        {"mirrored: column 89 has alpha 62", true, 1, false, false, kDrawMirrorX, 160, 75, false},
        {"mirrored: right part opaque", true, 1, false, false, kDrawMirrorX, 245, 75, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSprite s;
        s.SetImage("t/band");
        s.mCentered = c.centred;
        s.mX = 200;
        s.mY = 100;
        s.mScaleX = s.mScaleY = c.scale;
        // With kDrawMirrorX screen x reads column 249 - x: 150 reads column 99, 160 column 89 and
        // 245 column 4.
        s.mParams.mFlags |= c.mirror;
        if (c.source) {
            s.mParams.mFlags |= kDrawSourceRect;
            s.mParams.mSrcX = 50;
            s.mParams.mSrcW = 50;
            s.mParams.mSrcH = 50;
        }
        // With the pivot at the top-left corner and a quarter turn, picture pixel (u, v) lands at
        // (200 - v, 100 + u): (190, 105) is column 5, (190, 195) column 95, (190, 160) column 60,
        // and x 210 would need a negative v.
        if (c.turnAboutCorner) {
            s.mCustomCenter = true;
            s.mParams.mFlags |= kDrawCenter;
            s.mAngle = float(M_PI / 2);
        }
        EXPECT_EQ(s.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    }
}

// The sprite is drawn shifted by -168, at x 32, but the hit test uses its unshifted position.
TEST_F(SpriteTest, HitTestIgnoresTheScreenShift)
{
    Display().offsetX = -168;
    TSprite s;
    s.SetImage("t/band");
    s.mX = 200;
    s.mY = 100;
    EXPECT_TRUE(s.HitTest(200, 100));
    EXPECT_FALSE(s.HitTest(32, 100));
}

TEST_F(SpriteTest, SpritesWithoutPictureOrHitMapAreNeverHit)
{
    TSprite missing;
    // A name with no picture behind it is kept, but without a texture the sprite neither hits nor
    // draws.
    missing.SetImage("t/none");
    EXPECT_EQ(missing.mImageName, "t/none");
    EXPECT_FALSE(missing.mTexture);
    EXPECT_FALSE(missing.HitTest(0, 0));
    missing.Draw();
    EXPECT_TRUE(Near(Pixel(0, 0), {0, 0, 0, 255}, 0));

    // Turning the flag off only while the image loads gives a texture without an alpha map, which
    // then reports no hit.
    TextureKeepAlphaMaps = false;
    TSprite noMap;
    noMap.SetImage("t/band");
    TextureKeepAlphaMaps = true;
    ASSERT_TRUE(noMap.mTexture);
    EXPECT_FALSE(noMap.HitTest(10, 10));

    TSprite refused;
    // A path climbing out with .. loads nothing.
    refused.SetImage("../t/band");
    EXPECT_FALSE(refused.mTexture);
}

// With a JPG and a PNG under one name the texture uses the PNG as its mask, so alpha comes from
// the PNG's 0x20; a PNG alone has no mask path.
TEST_F(SpriteTest, SetImagePrefersThePairThenTheSinglePicture)
{
    WriteJpg("t/both.jpg", 4, 4, [](int, int) { return 0xFFFF0000u; });
    WritePng("t/both.png", 4, 4, [](int, int) { return 0x20FFFFFFu; });
    TSprite pair;
    pair.SetImage("t/both");
    ASSERT_TRUE(pair.mTexture);
    EXPECT_EQ(pair.mTexture->GetMaskPath(), "assets/t/both.png");
    EXPECT_EQ(pair.mTexture->AlphaAt(0, 0), 0x20);

    TSprite single;
    single.SetImage("t/band");
    ASSERT_TRUE(single.mTexture);
    EXPECT_EQ(single.mTexture->GetMaskPath(), "");
}

TEST_F(SpriteTest, TexturesAreSharedAndReleasedByName)
{
    TSprite a;
    a.SetImage("t/band");
    ASSERT_TRUE(a.mTexture);
    {
        // A copied sprite shares the texture, raising its use count to 2 until the copy goes out
        // of scope.
        TSprite copy = a;
        EXPECT_EQ(copy.mTexture.Get(), a.mTexture.Get());
        EXPECT_EQ(a.mTexture.UseCount(), 2);
    }
    EXPECT_EQ(a.mTexture.UseCount(), 1);

    TSprite nameless;
    // ShareTexture takes the texture but leaves the image name empty.
    nameless.ShareTexture(a);
    EXPECT_EQ(nameless.mImageName, "");
    nameless.ReleaseImage(); // no name: the shared texture stays
    EXPECT_TRUE(nameless.mTexture);
    nameless.SetImage("t/none"); // another image replaces it
    EXPECT_FALSE(nameless.mTexture);

    EXPECT_EQ(a.GetTexture().Get(), a.mTexture.Get());
    // Releasing a named image drops the texture but keeps the name.
    a.ReleaseImage();
    EXPECT_FALSE(a.mTexture);
    EXPECT_EQ(a.mImageName, "t/band");
}

// The centre is the position plus half the source size, truncated: 10.7 + 9 / 2 = 15.2 gives 15
// and 20.2 + 4 / 2 = 22.2 gives 22; with a zero source size centring changes nothing.
TEST_F(SpriteTest, CentreReportsTable)
{
    TSprite s;
    s.mX = 10.7f;
    s.mY = 20.2f;
    EXPECT_EQ(s.GetCenterX(), 10);
    EXPECT_EQ(s.GetCenterY(), 20);
    s.mCentered = true;
    EXPECT_EQ(s.GetCenterX(), 10);
    s.mParams.mSrcW = 9;
    s.mParams.mSrcH = 4;
    EXPECT_EQ(s.GetCenterX(), 15);
    EXPECT_EQ(s.GetCenterY(), 22);
    EXPECT_FALSE(s.IsOpaqueAt(0, 0, 0)); // no texture
}

// Each row gives the state after loading: the name is the base path plus filename, '12px' reads as
// 12, an angle of 90 becomes radians, scx alone leaves both scales at 1, v='0' hides unless
// visible='true' is also given, 'TRUE' in capitals reads as not visible, a custom centre needs
// both tcx and tcy, and additive picks kBlendAdd or kBlendAlpha.
TEST(SpriteXmlTest, AttributesTable)
{
    struct Case {
        const char* xml;
        const char* name;
        bool centred;
        float x, y, angle, alpha, scaleX, scaleY;
        bool visible, customCentre;
        int32_t blend;
    } cases[] = {
        {"<s/>", "base/", false, 0, 0, 0, 1.0f, 1, 1, true, false, kBlendModulate},
        {"<s filename='a/b' pos_is_center='1' x='12px' y='-3' angle='90' alpha='0.25'/>", "base/a/b", true, 12, -3,
         1.5707963f, 0.25f, 1, 1, true, false, kBlendModulate},
        {"<s scx='2'/>", "base/", false, 0, 0, 0, 1.0f, 1, 1, true, false, kBlendModulate},
        {"<s scx='2' scy='0.5'/>", "base/", false, 0, 0, 0, 1.0f, 2, 0.5f, true, false, kBlendModulate},
        {"<s v='0'/>", "base/", false, 0, 0, 0, 1.0f, 1, 1, false, false, kBlendModulate},
        {"<s visible='true' v='0'/>", "base/", false, 0, 0, 0, 1.0f, 1, 1, true, false, kBlendModulate},
        {"<s visible='TRUE'/>", "base/", false, 0, 0, 0, 1.0f, 1, 1, false, false, kBlendModulate},
        {"<s tcx='4' tcy='6'/>", "base/", false, 0, 0, 0, 1.0f, 1, 1, true, true, kBlendModulate},
        {"<s tcx='4'/>", "base/", false, 0, 0, 0, 1.0f, 1, 1, true, false, kBlendModulate},
        {"<s additive='true'/>", "base/", false, 0, 0, 0, 1.0f, 1, 1, true, false, kBlendAdd},
        {"<s additive='0'/>", "base/", false, 0, 0, 0, 1.0f, 1, 1, true, false, kBlendAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        TiXmlDocument doc;
        doc.Parse(c.xml);
        ASSERT_NE(doc.RootElement(), nullptr);
        TSprite s;
        s.mParams.mBlendMode = kBlendModulate; // kept unless "additive" is present
        LoadSpriteFromXml(s, doc.RootElement(), "base/");
        EXPECT_EQ(s.mImageName, c.name);
        EXPECT_EQ(s.mCentered, c.centred);
        EXPECT_FLOAT_EQ(s.mX, c.x);
        EXPECT_FLOAT_EQ(s.mY, c.y);
        EXPECT_FLOAT_EQ(s.mAngle, c.angle);
        EXPECT_FLOAT_EQ(s.mAlpha, c.alpha);
        EXPECT_FLOAT_EQ(s.mScaleX, c.scaleX);
        EXPECT_FLOAT_EQ(s.mScaleY, c.scaleY);
        EXPECT_EQ(s.mVisible, c.visible);
        EXPECT_EQ(s.mCustomCenter, c.customCentre);
        EXPECT_EQ((s.mParams.mFlags & kDrawCenter) != 0, c.customCentre);
        if (c.customCentre) {
            EXPECT_FLOAT_EQ(s.mParams.mCenterX, 4);
            EXPECT_FLOAT_EQ(s.mParams.mCenterY, 6);
        }
        EXPECT_EQ(s.mParams.mBlendMode, c.blend);
        EXPECT_FALSE(s.mTexture); // the picture is loaded later
    }
    TSprite untouched;
    untouched.mX = 5;
    // A null element leaves the sprite as it was.
    LoadSpriteFromXml(untouched, nullptr, "base/");
    EXPECT_FLOAT_EQ(untouched.mX, 5);
}

TEST(ColorTest, PackedColourToFloats)
{
    // Bytes are read as alpha, red, green, blue from the top: the 0x80 alpha becomes 128 / 255.
    const TColorF c = ColorFromPacked(0x80FF3300u);
    EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
}

TEST(DrawParamsTest, InitFillsTheRecord)
{
    TDrawParams p;
    p.mColor = TColorF{0, 0, 0, 0};
    p.mSrcW = 7;
    p.mAngle = 1;
    p.mBlendMode = kBlendAdd;
    // Init overwrites everything set above: the point becomes the translation, the scale fills the
    // diagonal, the colour turns opaque white, the source size and angle go to 0 and the blend
    // mode to kBlendAlpha.
    p.Init(TPoint{3, 4}, 0.5f, 2.0f, kDrawMirrorX);
    EXPECT_FLOAT_EQ(p.mTransform.m[0][0], 2);
    EXPECT_FLOAT_EQ(p.mTransform.m[1][1], 2);
    EXPECT_FLOAT_EQ(p.mTransform.m[0][1], 0);
    EXPECT_FLOAT_EQ(p.mTransform.m[2][0], 3);
    EXPECT_FLOAT_EQ(p.mTransform.m[2][1], 4);
    EXPECT_FLOAT_EQ(p.mTransform.m[2][2], 1);
    EXPECT_FLOAT_EQ(p.mColor.r, 1);
    EXPECT_FLOAT_EQ(p.mColor.a, 1);
    EXPECT_FLOAT_EQ(p.mAlpha, 0.5f);
    EXPECT_FLOAT_EQ(p.mSrcW, 0);
    EXPECT_EQ(p.mFlags, kDrawMirrorX);
    EXPECT_FLOAT_EQ(p.mAngle, 0);
    EXPECT_EQ(p.mBlendMode, kBlendAlpha);
}
