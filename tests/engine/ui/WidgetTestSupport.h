/*
 * WidgetFixture::SetUp makes the user folders, writes the glyph image and the font script,
 * registers that script under id "t", points the global journal at the fixture's own journal,
 * sends window sounds to it and saves the display values. TearDown undoes this in reverse: it
 * unhooks the sound player and the journal first, then destroys the window manager, cursors,
 * fonts, terms, logger and platform singletons and restores the display. ButtonJournal,
 * WindowJournal and RecordSound all write through gJournal, so they record only while a fixture is
 * running. RecordingFont keeps a copy of each drawn line and still draws it.
 */
#pragma once
// Fixtures for the widget tests: a software renderer with a private data
// folder (GraphicsTestSupport), a fixture font registered as "t", a cursor set
// with the names the widgets select, terms from a fixture table, window sounds
// and listener calls written to one journal, and a font that records the
// lines it is asked to draw.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/core/Display.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/core/Termins.h"
#include "engine/core/Xml.h"
#include "engine/graphics/Cursors.h"
#include "engine/text/FontManager.h"
#include "engine/text/ImageFont.h"
#include "engine/ui/WidgetListeners.h"
#include "engine/ui/WindowManager.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

namespace widgettest {

using Journal = std::vector<std::string>;

// The fixture font: every letter 10 wide drawn as an 8 x 12 block, 'i' 1 wide
// drawn 1 wide, space 5 wide and blank; ascent 9, ascent padding 1, height 12
// (descent 3), line spacing 2 (line height 14).
inline std::string FixtureFontText()
{
    std::string chars;
    std::string widths;
    std::string rects;
    // The three lists grow in step; for 'a' they gain " 'a'", " 10" and " (0 0 8 12)".
    for (char c = 'a'; c <= 'z'; ++c) {
        chars += std::string(" '") + c + "'";
        widths += c == 'i' ? " 1" : " 10";
        rects += c == 'i' ? " (0 0 1 12)" : " (0 0 8 12)";
    }
    // Space is first in the width list with width 5 but is left out of the image map, so it takes
    // room and draws nothing.
    return "CreateLayer Main; LayerSetImage Main 'glyph.png'; LayerSetAscent Main 9;"
           "LayerSetAscentPadding Main 1; LayerSetLineSpacingOffset Main 2;"
           "LayerSetCharWidths Main (' '" + chars + ") (5" + widths + ");"
           "LayerSetImageMap Main (" + chars + ") (" + rects + ");";
}

// Records every line drawn (not the measuring calls), then draws it.
class RecordingFont : public ImageFont {
public:
    struct Line {
        int x;
        int y;
        std::u16string text;
        uint32_t colour;
        // The defaulted equality lets a test compare whole vectors of Line with EXPECT_EQ.
        bool operator==(const Line&) const = default;
    };
    using ImageFont::ImageFont;
    void DrawLine(int x, int y, const std::u16string& text, TColor32 colour, const FontRect* rect,
                  bool draw) override
    {
        // Measuring calls pass draw false and are not recorded, yet they are still forwarded so
        // the layout stays as it would be.
        if (draw)
            lines.push_back(Line{x, y, text, colour.value});
        ImageFont::DrawLine(x, y, text, colour, rect, draw);
    }
    std::vector<Line> lines;
};

// gtest uses this overload to print a Line when a check fails: any character above 127 shows as
// '?', and the colour is printed in hex.
inline void PrintTo(const RecordingFont::Line& l, std::ostream* os)
{
    *os << "(" << l.x << ", " << l.y << ", \"";
    for (char16_t c : l.text)
        *os << (c < 128 ? char(c) : '?');
    *os << "\", " << std::hex << l.colour << std::dec << ")";
}

// A single inline variable shared by every file that includes this header; while it is null, Note
// throws entries away.
inline Journal* gJournal = nullptr;

inline void Note(const std::string& what)
{
    if (gJournal)
        gJournal->push_back(what);
}

inline void RecordSound(const std::string& name)
{
    Note("sound " + name);
}

// Writes every button notification to the journal; vetoes when told.
class ButtonJournal : public TMyButtonListener {
public:
    void CanClick(int32_t parentId, TMyWindow*, int32_t buttonId, TMyButton*, bool* allow) override
    {
        // The call is written down before the answer; setting mAllow to false vetoes the click.
        Note("can " + Ids(parentId, buttonId));
        *allow = mAllow;
    }
    void OnButtonClick(int32_t parentId, TMyWindow*, int32_t buttonId, TMyButton*) override
    {
        Note("click " + Ids(parentId, buttonId));
    }
    void OnDisabledButtonClick(int32_t parentId, TMyWindow*, int32_t buttonId, TMyButton*) override
    {
        Note("disabled " + Ids(parentId, buttonId));
    }
    void OnButtonDown(int32_t parentId, TMyWindow*, int32_t buttonId, TMyButton*) override
    {
        Note("down " + Ids(parentId, buttonId));
    }
    void OnButtonEnter(int32_t parentId, TMyWindow*, int32_t buttonId, TMyButton*) override
    {
        Note("enter " + Ids(parentId, buttonId));
    }
    void OnButtonLeave(int32_t parentId, TMyWindow*, int32_t buttonId, TMyButton*) override
    {
        Note("leave " + Ids(parentId, buttonId));
    }
    void OnButtonMoveDone(TMyButton*) override { Note("movedone"); }
    void OnButtonMoveStart(TMyButton*) override { Note("movestart"); }
    void OnButtonRawUp(TMyButton*) override { Note("rawup"); }
    void OnButtonRawDown(TMyButton*) override { Note("rawdown"); }
    void OnButtonRawMove(TMyButton*) override { Note("rawmove"); }

    static std::string Ids(int32_t parentId, int32_t buttonId)
    {
        // Parent 3 and button 7 give "3/7".
        return std::to_string(parentId) + "/" + std::to_string(buttonId);
    }
    bool mAllow = true;
};

// Window listener calls, into the same journal.
class WindowJournal : public TMyWindowListener {
public:
    void OnWindowEnter(TMyWindow*) override { Note("win enter"); }
    void OnWindowLeave(TMyWindow*) override { Note("win leave"); }
    void OnWindowMouseDown(TMyWindow*, const TMouseEvent& e) override { Note("win down " + Point(e)); }
    void OnWindowMouseUp(TMyWindow*, const TMouseEvent& e) override { Note("win up " + Point(e)); }
    void OnWindowMouseMove(TMyWindow*, const TMouseEvent& e) override { Note("win move " + Point(e)); }
    static std::string Point(const TMouseEvent& e) { return std::to_string(e.x) + "," + std::to_string(e.y); }
};

class WidgetFixture : public gfxtest::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        // The names are set before CreateUserFolders so that the folders are made with them.
        TPlatform::Instance()->SetGameName("OstravineMahjong2");
        TPlatform::Instance()->SetCompanyName("Korrim Games");
        TPlatform::Instance()->CreateUserFolders();
        TLogger::Destroy();
        std::filesystem::create_directories("assets/fonts");
        std::filesystem::create_directories("assets/ui");
        // An all-white 8 x 12 image, the same size as the letter rectangle in the image map.
        WritePng("fonts/glyph.png", 8, 12, [](int, int) { return 0xFFFFFFFFu; });
        // Written to the path that the fonts element below names for id "t".
        std::ofstream("assets/fonts/t.txt") << FixtureFontText();
        TiXmlDocument fonts;
        fonts.Parse("<fonts><font id='t' name='fonts/t.txt'/></fonts>");
        TFontManager::Instance()->LoadFromXml(fonts.RootElement());
        // Cleared again in TearDown, because journal is destroyed together with the fixture.
        gJournal = &journal;
        TMyWindow::SetSoundPlayer(&RecordSound);
        // Tests may change Display freely; TearDown puts these values back.
        mSavedDisplay = Display();
    }
    void TearDown() override
    {
        // The sound player and the journal are unhooked first, so nothing destroyed after this
        // point can write into the dying journal.
        TMyWindow::SetSoundPlayer(nullptr);
        gJournal = nullptr;
        TMyWindowManager::Destroy();
        TGameCursors::Destroy();
        TFontManager::Delete();
        TTermins::DestroyInstance();
        Display() = mSavedDisplay;
        XmlCloseShared();
        TLogger::Destroy();
        TPlatform::Destroy();
        AssetFixture::TearDown();
    }

    // Cursors "default", "hand" and "handspot", without pictures.
    static TGameCursors* LoadCursors()
    {
        std::ofstream("assets/cursors.xml") << "<root><cursors>"
                                               "<cursor name='default' filename='none/default'/>"
                                               "<cursor name='hand' filename='none/hand'/>"
                                               "<cursor name='handspot' filename='none/handspot'/>"
                                               "</cursors></root>";
        TGameCursors* cursors = TGameCursors::Instance();
        // EXPECT is used instead of ASSERT because the helper returns a value; a failed load is
        // reported and the cursor set is returned anyway.
        EXPECT_TRUE(cursors->LoadFromFile("cursors.xml"));
        return cursors;
    }
    static std::string CurrentCursor()
    {
        TGameCursors* cursors = TGameCursors::Existing();
        // Gives an empty string when there is no cursor set or no current cursor.
        return cursors && cursors->GetCurrent() ? cursors->GetCurrent()->mName : "";
    }

    // Terms from key / UTF-8 text pairs ('#' in a text is a line break).
    static void LoadTerms(const std::vector<std::pair<std::string, std::string>>& terms)
    {
        std::string rows;
        // The pair {"k", "a#b"} becomes one Row with a key Cell and a text Cell.
        for (const auto& [key, text] : terms)
            rows += "<Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
        std::ofstream("assets/terms.xml")
            << "<Workbook><Worksheet><Table>" << rows << "</Table></Worksheet></Workbook>";
        // A failed ASSERT here returns only from this helper, so the test goes on running after
        // the failure is reported.
        ASSERT_TRUE(TTermins::Instance()->LoadXml("terms.xml"));
    }

    // Reads back the whole log file written by the current logger.
    static std::string Log() { return gfxtest::ReadText(TLogger::Instance()->FilePath()); }

    Journal journal;
    TDisplayValues mSavedDisplay;
};

} // namespace widgettest
