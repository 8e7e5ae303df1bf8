/*
 * Provides a gtest base fixture for widget tests that run without a window. SetUp resets the
 * logger and platform folders, zeroes the display offset, and points a software renderer at a 400
 * by 120 ARGB surface through TRendererInfo. It then moves the working directory into a fresh
 * temporary folder and loads a cursor set written there as PNGs and XML. Helpers write PNG and
 * text assets, register a fixed-width font, copy files from the starting directory's assets, and
 * read back pixels, the current cursor and the log. TearDown destroys the singletons before
 * restoring the directory, and releases the renderer from the engine before destroying it.
 */
#pragma once
// Headless widget tests: a software renderer on a memory surface adopted as
// the program's renderer, a private working folder whose "assets/" the
// loaders read, a small cursor set ("default", "drag", "text", "hand"), an
// optional fixed-width fixture font registered as "default", and the log read
// back. Everything made here is torn down after each test.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Cursors.h"
#include "engine/text/FontManager.h"
#include "engine/ui/UIInfoHolder.h"
#include "engine/ui/WindowManager.h"
#include "tests/engine/ui/UITestSupport.h"

namespace dialogtest {

// Colour of one pixel with alpha dropped; the defaulted equality and the stream operator below let
// EXPECT_EQ compare and print it.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

class WidgetFixture : public ::testing::Test {
protected:
    // Size of the memory surface, so Pixel coordinates must stay within 0..399 by 0..119.
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 120;

    void SetUp() override
    {
        // Any logger left from an earlier test is destroyed so the instance created below is made
        // only after the names and user folders are set.
        TLogger::Destroy();
        TPlatform::Instance()->SetGameName("OstravineMahjong2");
        TPlatform::Instance()->SetCompanyName("Korrim Games");
        TPlatform::Instance()->CreateUserFolders();
        TLogger::Instance();

        // Drawn where placed: no display shift left by an earlier test.
        mOldDisplay = Display();
        Display().offsetX = 0;
        Display().offsetY = 0;

        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        // ARGB8888 matches the format Pixel asks for when reading back, so channel order is the
        // same both ways.
        mTarget = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(mTarget, nullptr);
        mRenderer = SDL_CreateSoftwareRenderer(mTarget);
        ASSERT_NE(mRenderer, nullptr) << SDL_GetError();
        // Hands the renderer to the engine so widget drawing lands on mTarget; TearDown calls
        // Release before SDL_DestroyRenderer.
        TRendererInfo::Adopt(mRenderer);
        Clear();

        mOldCwd = std::filesystem::current_path();
        const char* home = std::getenv("XDG_DATA_HOME");
        // The folder goes under XDG_DATA_HOME when it is set and non-empty, otherwise under /tmp;
        // mkdtemp replaces the six X characters in place, which is why pattern is read back after
        // the call.
        std::string pattern = std::string(home && *home ? home : "/tmp") + "/widgets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        std::filesystem::create_directories(mRoot / "assets" / "t");
        // From here relative paths resolve inside the temporary folder, so mOldCwd is the only
        // route back to the starting directory's assets, used by CopyShipped.
        std::filesystem::current_path(mRoot);

        // Each cursor is a 4 by 4 opaque white PNG; cursors.xml names them by path without the
        // .png suffix, e.g. t/cursordefault for assets/t/cursordefault.png.
        for (const char* name : {"default", "drag", "text", "hand"})
            WritePng(std::string("t/cursor") + name + ".png", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
        WriteText("cursors.xml", "<root><cursors>"
                                 "<cursor name=\"default\" filename=\"t/cursordefault\"/>"
                                 "<cursor name=\"drag\" filename=\"t/cursordrag\"/>"
                                 "<cursor name=\"text\" filename=\"t/cursortext\"/>"
                                 "<cursor name=\"hand\" filename=\"t/cursorhand\"/>"
                                 "</cursors></root>");
        ASSERT_TRUE(TGameCursors::Instance()->LoadFromFile("cursors.xml"));
    }

    void TearDown() override
    {
        // Singletons that may hold fonts, cursors or windows go first, while the renderer still
        // exists; the error_code overload keeps a failed folder removal from throwing.
        TMyWindowManager::Destroy();
        TGameCursors::Destroy();
        TFontManager::Delete();
        TTermins::DestroyInstance();
        InterfaceInfo.Clear();
        std::filesystem::current_path(mOldCwd);
        std::error_code ec;
        std::filesystem::remove_all(mRoot, ec);
        TRendererInfo::Release();
        if (mRenderer)
            SDL_DestroyRenderer(mRenderer);
        if (mTarget)
            SDL_FreeSurface(mTarget);
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        TLogger::Destroy();
        TPlatform::Destroy();
        // Restores the display values saved in SetUp, including the offsets zeroed there.
        Display() = mOldDisplay;
    }

    void Clear()
    {
        // Blending is off so the clear writes opaque black outright; tests compare untouched
        // pixels against (0,0,0).
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
    }

    Rgb Pixel(int x, int y)
    {
        SDL_Rect rect{x, y, 1, 1};
        uint32_t p = 0;
        // Reads one pixel with a pitch of 4 bytes; if the read fails the expectation fails and p
        // stays 0, which returns black.
        EXPECT_EQ(SDL_RenderReadPixels(mRenderer, &rect, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0) << SDL_GetError();
        // Drops alpha and splits the channels, e.g. 0xFF10FF20 gives (16,255,32).
        return Rgb{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }

    // Writes assets/<name> from f(x, y) = 0xAARRGGBB.
    void WritePng(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& f)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y) {
            // Rows are addressed through pitch, which may exceed w times 4.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x)
                row[x] = f(x, y);
        }
        ASSERT_EQ(IMG_SavePNG(s, ("assets/" + name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    void WriteText(const std::string& name, const std::string& text)
    {
        const std::filesystem::path p = std::filesystem::path("assets") / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // Registers a font "default" in which every character of chars (UTF-8)
    // is width wide, with no spacing and no kerning: text widths are width
    // times the length.
    void RegisterFixedFont(const std::u16string& chars, int width)
    {
        // Builds the description as UTF-16 text with each character quoted, quote and backslash
        // escaped, and one width per character; chars u"ab" with width 10 gives Define Chars ('a'
        // 'b' ) and LayerSetCharWidths Main Chars (10 10 ).
        std::u16string desc = u"SetDefaultPointSize 20;\nDefine Chars (";
        std::u16string widths;
        for (char16_t c : chars) {
            desc += u"'";
            if (c == u'\'' || c == u'\\')
                desc += u'\\';
            desc += c;
            desc += u"' ";
            widths += Utf8ToWide(std::to_string(width)) + u" ";
        }
        desc += u");\nCreateLayer Main;\nLayerSetAscent Main 15;\nLayerSetCharWidths Main Chars (" + widths + u");\n";
        // Written as UTF-16 little-endian behind a byte-order mark: each code unit contributes its
        // low byte, then its high byte.
        std::string bytes = "\xFF\xFE";
        for (char16_t c : desc) {
            bytes += char(c & 0xFF);
            bytes += char(c >> 8);
        }
        WriteText("fonts/fixed.txt", bytes);
        TiXmlDocument doc;
        doc.Parse(R"(<fonts><font id="default" name="fonts/fixed.txt"/></fonts>)");
        TFontManager::Instance()->LoadFromXml(doc.RootElement());
    }

    // Copies the game's own assets/<name> into the private assets folder.
    void CopyShipped(const std::string& name)
    {
        const std::filesystem::path to = std::filesystem::path("assets") / name;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(mOldCwd / "assets" / name, to, std::filesystem::copy_options::overwrite_existing);
    }

    // Copies these shipped files, then loads the shared styles, the terms and
    // the fonts of the private assets folder.
    void LoadShippedUi(const std::vector<std::string>& files)
    {
        for (const std::string& name : files)
            CopyShipped(name);
        // A missing interface.xml is skipped, but XmlCloseShared runs either way; a missing
        // termins.xml fails the test.
        if (TiXmlElement* root = XmlOpenShared("ui/interface.xml"))
            InterfaceInfo.Load(root);
        XmlCloseShared();
        ASSERT_TRUE(TTermins::Instance()->LoadXml("termins.xml"));
        TiXmlDocument* fonts = nullptr;
        // The opened document comes back through fonts and is freed once the fonts are loaded; if
        // it stays null the delete does nothing.
        if (TiXmlElement* root = XmlOpenDocument("fonts.xml", fonts))
            TFontManager::Instance()->LoadFromXml(root);
        delete fonts;
    }

    std::string CurrentCursor() const
    {
        const TGameCursor* c = TGameCursors::Instance()->GetCurrent();
        // Empty string when no cursor is current.
        return c ? c->mName : std::string();
    }

    static std::string Log()
    {
        // Reads the whole log file in binary so tests can search its exact text.
        std::ifstream in(TLogger::Instance()->FilePath(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    SDL_Surface* mTarget = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    TDisplayValues mOldDisplay;
    std::filesystem::path mOldCwd;
    std::filesystem::path mRoot;
};

} // namespace dialogtest
