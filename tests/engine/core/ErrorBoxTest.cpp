// The system error box draws each line whole: its text is broken into lines
// that fit the screen, at spaces, a word split only when it alone is too long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ErrorBox.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (;;) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            return lines;
        at = end + 1;
    }
}

size_t LetterCount(const std::string& line)
{
    size_t count = 0;
    for (const char c : line)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

TEST(WrapForBox, BreaksAtSpacesAndSplitsOnlyAWordTooLongForALine)
{
    struct Case {
        const char* what;
        std::string text;
        size_t columns;
        std::string wrapped;
    };
    const Case cases[] = {
        {"fits", "Already running.", 20, "Already running."},
        {"at spaces", "one two three four five", 9, "one two\nthree\nfour five"},
        {"a word exactly a line", "abc defghi jk", 6, "abc\ndefghi\njk"},
        {"spaces run together", "one   two  ", 20, "one two"},
        {"own breaks kept", "first line\n\nsecond", 40, "first line\n\nsecond"},
        {"a path after its last slash that fits", "file /usr/share/games/ostravine/ui/mainmenu.xml is damaged", 24,
         "file\n/usr/share/games/\nostravine/ui/\nmainmenu.xml is damaged"},
        {"no slash: split where the line ends", "abcdefghijklmnop", 6, "abcdef\nghijkl\nmnop"},
        {"letters, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", 5,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n\xC3\xA9\xC3\xA9"},
        {"a long word split inside a letter never", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\n\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WrapForBox(c.text, c.columns), c.wrapped);
    }
}

// The refusal the game gives when its user folder cannot be locked, with a
// deep folder: every line fits the box's width, and no word of the sentence
// is broken.
TEST(WrapForBox, TheLockRefusalFitsAnEightHundredPixelScreen)
{
    const std::string path = "/home/a-rather-long-account-name/.local/share/Korrim Games/OstravineMahjong2/"
                             "instance.lock";
    const std::string text = "Ostravine Mahjong 2 cannot check that no other copy is running, so it does not "
                             "start (" + path + ": Not a directory).";
    const std::string wrapped = WrapForBox(text, kErrorBoxColumns);
    std::string joined;
    for (const std::string& line : Lines(wrapped)) {
        EXPECT_LE(LetterCount(line), kErrorBoxColumns) << line;
        EXPECT_FALSE(line.empty());
        joined += (joined.empty() || joined.back() == '/' ? "" : " ") + line;
    }
    EXPECT_GT(Lines(wrapped).size(), 1u);
    // Only the path was split, and only after a slash.
    EXPECT_EQ(joined, text);
}
