// Text and info objects: the text object's label from its "text"
// description, its text and place, its pixels with a shipped font; the info
// switch's current picture drawn and hit-tested, its missing pictures, its
// preview and its saved state.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Xml.h"
#include "engine/objects/MotionTextObjects.h"
#include "engine/objects/TextObjects.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/text/FontManager.h"
#include "engine/ui/SimpleTextImage.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using namespace gfxtest;

namespace {

// Parses xml and loads a fresh T from its root element with the given file prefix. A parse error
// fails the test, but the load still runs.
template <typename T>
std::unique_ptr<T> LoadAs(const std::string& xml, const std::string& prefix = "")
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    EXPECT_FALSE(doc.Error()) << xml;
    auto o = std::make_unique<T>();
    o->LoadFromXml(doc.RootElement(), prefix);
    return o;
}

// Of the two descriptions, only the one named text is used. Its x and y of 500 give way to the
// object's (20, 30), while its w of 80 and flags of 2 carry over.
const char* const kCaption = R"(<object type="text_obj" id="c" x="20" y="30">
    <object type="imagetext" name="other" text="wrong"/>
    <object type="imagetext" name="text" x="500" y="500" w="80" h="20" text="caption" flags="2"/>
</object>)";

} // namespace

TEST(TextObject, TakesTheTextDescriptionAndShowsTextAsWritten)
{
    auto t = LoadAs<TTextObject>(kCaption);
    EXPECT_EQ(t->GetKind(), kObjectKindText);
    ASSERT_NE(t->mLabel, nullptr);
    EXPECT_EQ(t->mLabel->GetTextKey(), "caption");
    EXPECT_EQ(t->mLabel->GetText(), u"caption"); // no term: the key itself
    EXPECT_EQ(t->mLabel->GetW(), 80);
    EXPECT_EQ(t->mLabel->GetX(), 20) << "the object's place, not the description's";
    EXPECT_EQ(t->mLabel->GetY(), 30);
    // flags 2 becomes the label's alignment.
    EXPECT_EQ(t->mLabel->mAlign, 2);

    t->SetText("3/5");
    EXPECT_EQ(t->mLabel->GetText(), u"3/5");
    // Each byte is widened to one UTF-16 unit, so byte 0xE9 becomes U+00E9.
    t->SetText("\xE9t\xE9"); // one byte to one character
    EXPECT_EQ(t->mLabel->GetText(), u"\u00E9t\u00E9");

    // Positions are cut to whole pixels: 40.7 gives 40 and 50.2 gives 50.
    t->SetPosition(40.7f, 50.2f);
    EXPECT_EQ(t->mLabel->GetX(), 40);
    EXPECT_EQ(t->mLabel->GetY(), 50);
}

TEST(TextObject, WithoutATextDescriptionTheLabelIsEmpty)
{
    // The only description is named title, not text, so the label is made but gets no font and no
    // text.
    auto t = LoadAs<TTextObject>(R"(<object type="text_obj" x="5" y="6"><object type="imagetext" name="title" text="x"/></object>)");
    ASSERT_NE(t->mLabel, nullptr);
    EXPECT_EQ(t->mLabel->GetFont(), nullptr);
    EXPECT_TRUE(t->mLabel->GetText().empty());
    // The label still takes the object's x.
    EXPECT_EQ(t->mLabel->GetX(), 5);
    t->Draw(); // no renderer, no font: nothing to do

    // Before LoadFromXml there is no label, and SetText, SetPosition and Draw must all do nothing.
    TTextObject unloaded;
    unloaded.SetText("1/2"); // no label before loading
    unloaded.SetPosition(1.0f, 2.0f);
    unloaded.Draw();
    EXPECT_EQ(unloaded.mLabel, nullptr);
}

TEST(TextObject, InfoObjectsKeepTheirText)
{
    auto i = LoadAs<TTextInfoObject>(R"(<object type="textinfo" text="info_7"/>)");
    EXPECT_EQ(i->GetKind(), kObjectKindTextInfo);
    // The text attribute is kept as written.
    EXPECT_EQ(i->mText, "info_7");
}

TEST(MotionTextFactory, EveryTypeNameGivesItsClass)
{
    struct Case {
        const char* type;
        int kind;
    };
    // Each type name must give the expected kind number through the scene factory; mover and
    // finder_mover both give 0.
    for (const Case& c : {Case{"mover", 0}, Case{"finder_mover", 0}, Case{"target", 85}, Case{"arc_mover", 13},
                          Case{"udflex", 25}, Case{"text_obj", 68}, Case{"textinfo", 49}, Case{"textinfoswitch", 50}}) {
        std::unique_ptr<TObject> o(CreateSceneObject(c.type));
        ASSERT_NE(o, nullptr) << c.type;
        EXPECT_EQ(o->GetKind(), c.kind) << c.type;
    }
    // The motion-text factory matches names exactly: a change of case, a shorter name, a trailing
    // space or an extra character all give null.
    for (const char* other : {"Mover", "flex", "udflex ", "text", "textinfoswitch2"})
        EXPECT_EQ(CreateMotionTextObject(other), nullptr) << other;
}

// ---- drawing with the game's own font ----

namespace {

class LabelPixels : public ::testing::Test {
protected:
    // A 200 by 100 ARGB surface drawn through SDL's software renderer, so pixels can be read
    // straight back.
    static constexpr int kW = 200, kH = 100;
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
        ASSERT_NE(mRenderer, nullptr);
        // The engine draws through this renderer; TearDown releases it before the renderer is
        // destroyed.
        TRendererInfo::Adopt(mRenderer);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        TiXmlDocument* doc = nullptr;
        // The test owns the document handed back through doc and deletes it once the font manager
        // has loaded from it.
        TiXmlElement* root = XmlOpenDocument("fonts.xml", doc);
        ASSERT_NE(root, nullptr);
        TFontManager::Instance()->LoadFromXml(root);
        delete doc;
    }
    void TearDown() override
    {
        // Teardown undoes SetUp in reverse: fonts, then the engine's renderer, then the SDL
        // objects.
        TFontManager::Delete();
        TRendererInfo::Release();
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool Lit(int x, int y) const
    {
        const auto* row = static_cast<const uint8_t*>(mSurface->pixels) + y * mSurface->pitch;
        // Alpha is masked off, so any non-black colour counts as lit.
        return (reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF) != 0;
    }
    // The lit pixels' bounds; false when none is lit.
    bool LitBounds(int& x0, int& y0, int& x1, int& y1) const
    {
        // Bounds start inverted so the first lit pixel sets all four; x1 stays -1 when nothing is
        // lit.
        x0 = kW, y0 = kH, x1 = -1, y1 = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (Lit(x, y)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        return x1 >= 0;
    }
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

} // namespace

TEST_F(LabelPixels, TheLabelIsDrawnAtTheObjectsPlace)
{
    auto t = LoadAs<TTextObject>(R"(<object type="text_obj" x="30" y="40">
        <object type="imagetext" name="text" w="120" h="30" font="default" color="255.255.255.255" flags="2"/>
    </object>)");
    ASSERT_NE(t->mLabel->GetFont(), nullptr);
    t->SetText("3/5");
    t->Draw();
    int x0, y0, x1, y1;
    ASSERT_TRUE(LitBounds(x0, y0, x1, y1));
    EXPECT_GE(x0, 30);
    EXPECT_LE(x0, 34) << "left-aligned from the object's x";
    // 3/5 is short, so its right edge stays within 60 pixels of the start.
    EXPECT_LT(x1, 30 + 60);
    EXPECT_GE(y0, 40);
    EXPECT_LT(y1, 40 + 30);
    EXPECT_GT(y1 - y0, 8) << "a line of text, not a speck";

    // Moved with the object; a hidden object draws no label.
    SDL_RenderClear(mRenderer);
    // Moving to (100, 5) must move the text; its bottom stays inside the 30-pixel height, above y
    // 35.
    t->SetPosition(100.0f, 5.0f);
    t->Draw();
    ASSERT_TRUE(LitBounds(x0, y0, x1, y1));
    EXPECT_GE(x0, 100);
    EXPECT_LT(y1, 35);
    SDL_RenderClear(mRenderer);
    // A hidden object draws nothing at all.
    t->SetVisible(false);
    t->Draw();
    EXPECT_FALSE(LitBounds(x0, y0, x1, y1));
}

TEST_F(LabelPixels, WithoutADescriptionNothingIsDrawn)
{
    // With no description there is no font, so SetText leaves nothing to draw.
    auto t = LoadAs<TTextObject>(R"(<object type="text_obj" x="30" y="40"/>)");
    t->SetText("3/5");
    t->Draw();
    int x0, y0, x1, y1;
    EXPECT_FALSE(LitBounds(x0, y0, x1, y1));
}

// ---- the info switch ----

namespace {

class SwitchTest : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        // Two solid pictures that Colour tells apart, under the t/ folder that the switch's prefix
        // points at.
        WritePng("t/red.png", 20, 20, [](int, int) { return 0xFFFF0000u; });
        WritePng("t/green.png", 20, 20, [](int, int) { return 0xFF00FF00u; });
    }
    std::unique_ptr<TTextInfoSwitchImageObject> Switch(const std::string& inner, const std::string& attributes = "")
    {
        // Wraps the inner XML in a textinfoswitch with text info, loads it with prefix t/ and
        // loads its textures.
        auto s = LoadAs<TTextInfoSwitchImageObject>(
            "<object type=\"textinfoswitch\" text=\"info\" " + attributes + ">" + inner + "</object>", "t/");
        s->LoadResources();
        return s;
    }
    // Red, green or nothing drawn at (x, y).
    char Colour(int x, int y)
    {
        const Rgba p = Pixel(x, y);
        // A red channel over 200 reads as red; otherwise a green channel over 200 reads as green;
        // otherwise nothing.
        return p.r > 200 ? 'r' : p.g > 200 ? 'g' : '-';
    }
};

// The flag chooses the current picture. Red is at x 0 and green at x 30, leaving a 10-pixel gap
// between the 20-pixel pictures.
const char* const kTwoPictures =
    R"(<image_switcher flag="%s"><image filename="red" x="0" y="0"/><image filename="green" x="30" y="0"/></image_switcher>)";

std::string Pictures(const char* flag)
{
    std::string s = kTwoPictures;
    // Replaces the single %s placeholder with the flag.
    s.replace(s.find("%s"), 2, flag);
    return s;
}

} // namespace

TEST_F(SwitchTest, OnlyTheCurrentPictureIsDrawnAndHit)
{
    struct Case {
        const char* flag;
        char left, right;
    };
    // Flag 0 makes red current and flag 1 green; the other picture is neither drawn nor hit.
    for (const Case& c : {Case{"0", 'r', '-'}, Case{"1", '-', 'g'}}) {
        SCOPED_TRACE(c.flag);
        Clear(0, 0, 0);
        auto s = Switch(Pictures(c.flag));
        EXPECT_EQ(s->GetKind(), kObjectKindTextInfoSwitch);
        EXPECT_EQ(s->mText, "info");
        s->Draw();
        EXPECT_EQ(Colour(5, 5), c.left);
        EXPECT_EQ(Colour(35, 5), c.right);
        EXPECT_EQ(s->IsUnderMouse(5, 5, true), c.left != '-');
        EXPECT_EQ(s->IsUnderMouse(35, 5, true), c.right != '-');
        // x 25 lies in the gap between the pictures, so it never hits.
        EXPECT_FALSE(s->IsUnderMouse(25, 5, true));
    }
}

TEST_F(SwitchTest, HiddenOrNotShownDrawsNothing)
{
    auto s = Switch(Pictures("0"));
    // There are three ways to draw nothing: the switch not shown, the object hidden, or the
    // current picture's alpha at 0.
    s->mSwitch.SetShown(false);
    s->Draw();
    EXPECT_EQ(Colour(5, 5), '-');
    s->mSwitch.SetShown(true);
    s->SetVisible(false);
    s->Draw();
    EXPECT_EQ(Colour(5, 5), '-');
    s->SetVisible(true);
    s->mSwitch.Current().mAlpha = 0.0f;
    s->Draw();
    EXPECT_EQ(Colour(5, 5), '-') << "drawn with the picture's own alpha";
}

TEST_F(SwitchTest, MissingPicturesAreEmpty)
{
    struct Case {
        const char* name;
        std::string inner;
    };
    // No switcher, an empty switcher, and a flag pointing past the only picture all leave nothing
    // to draw.
    const Case cases[] = {
        {"no switcher", ""},
        {"no images", R"(<image_switcher flag="1"/>)"},
        {"one image, second current", R"(<image_switcher flag="1"><image filename="red"/></image_switcher>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(0, 0, 0);
        auto s = Switch(c.inner);
        s->Draw();
        for (int x : {1, 5, 19, 35})
            EXPECT_EQ(Colour(x, 5), '-') << x;
        // Nothing is hit either, and Toggle and FreeResources must cope with the empty switch.
        EXPECT_FALSE(s->IsUnderMouse(5, 5, false));
        s->mSwitch.Toggle();
        s->FreeResources();
    }
}

TEST_F(SwitchTest, PreviewNameAndPlace)
{
    auto s = Switch(Pictures("0"), R"(preview="green" previewx="4" previewy="9")");
    // The preview name gets the t/ prefix with no extension added, and its texture still loads.
    EXPECT_EQ(s->mPreview.mImageName, "t/green");
    EXPECT_TRUE(s->mPreview.GetTexture());
    EXPECT_FLOAT_EQ(s->mPreview.mX, 4.0f);
    EXPECT_FLOAT_EQ(s->mPreview.mY, 9.0f);
    s->FreeResources();
    // FreeResources drops the preview's texture and the pictures' textures.
    EXPECT_FALSE(s->mPreview.GetTexture());
    EXPECT_FALSE(s->mSwitch.mPictures[0].GetTexture());

    auto plain = LoadAs<TTextInfoSwitchImageObject>(R"(<object preview="p/x"/>)");
    // Without a prefix, the preview name is placed under textures/.
    EXPECT_EQ(plain->mPreview.mImageName, "textures/p/x");
    int x = 0, y = 0;
    s->LoadResources();
    // Once the textures are loaded again, the centre of the current 20 by 20 picture at (0, 0) is
    // (10, 10).
    s->mSwitch.GetCenter(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
}

TEST_F(SwitchTest, StateRoundTrips)
{
    auto s = Switch(Pictures("0"));
    // Toggle reports a change, moving the index from 0 to 1.
    EXPECT_TRUE(s->mSwitch.Toggle());
    s->mSwitch.SetShown(false);
    TBaseBuffer saved;
    s->SaveState(saved);

    auto copy = Switch(Pictures("0"));
    copy->LoadState(saved);
    // LoadState reads exactly what SaveState wrote, leaving the buffer at its end.
    EXPECT_TRUE(saved.AtEnd());
    EXPECT_TRUE(copy->mSwitch.mIndex);
    EXPECT_FALSE(copy->mSwitch.IsShown());
    TBaseBuffer again;
    copy->SaveState(again);
    // Saving the loaded copy gives the same bytes.
    EXPECT_EQ(again.Bytes(), saved.Bytes());
    const std::vector<uint8_t>& bytes = saved.Bytes();
    ASSERT_GE(bytes.size(), 2u);
    // The record ends with the index byte, 1, then the shown byte, 0.
    EXPECT_EQ(bytes[bytes.size() - 2], 1) << "index";
    EXPECT_EQ(bytes[bytes.size() - 1], 0) << "shown";
}
