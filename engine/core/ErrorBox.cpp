/*
 * Shows a message to the player on stderr and, unless a headless SDL video driver was chosen, in
 * an SDL message box. For the box, the text is first wrapped at spaces into lines of at most
 * kErrorBoxColumns code points, paragraph by paragraph, keeping its own line breaks.
 */
#include "engine/core/ErrorBox.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <vector>

bool VideoDriverShowsWindows(const char* driver)
{
    // A null driver name counts as drawing nowhere.
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
           std::strcmp(driver, "evdev") != 0;
}

bool HeadlessRequested()
{
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // No hint, or an empty one, counts as wanting windows.
    return chosen && *chosen && !VideoDriverShowsWindows(chosen);
}

namespace {

// The code points of a UTF-8 word, each as its bytes, so that a split never
// falls inside a letter.
std::vector<std::string> Letters(const std::string& word)
{
    std::vector<std::string> letters;
    for (const char c : word) {
        // A byte of the form 10xxxxxx continues the previous letter; a continuation byte at the
        // very start still opens a letter of its own.
        if (letters.empty() || (static_cast<unsigned char>(c) & 0xC0) != 0x80)
            letters.emplace_back();
        letters.back() += c;
    }
    return letters;
}

// One paragraph (no line break in it) wrapped onto out.
void WrapParagraph(const std::string& paragraph, size_t columns, std::string& out)
{
    std::string line;
    size_t lineLetters = 0;
    auto endLine = [&] {
        out += line;
        out += '\n';
        line.clear();
        lineLetters = 0;
    };
    size_t at = 0;
    while (at < paragraph.size()) {
        // Runs of spaces give empty words, which are skipped, so several spaces collapse into one.
        const size_t end = paragraph.find(' ', at);
        const std::string word = paragraph.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? paragraph.size() : end + 1;
        if (word.empty())
            continue;
        std::vector<std::string> letters = Letters(word);
        // The +1 is the space before the word.
        if (lineLetters > 0 && lineLetters + 1 + letters.size() <= columns) {
            line += ' ';
            line += word;
            lineLetters += 1 + letters.size();
            continue;
        }
        if (lineLetters > 0)
            endLine();
        // Too long for a line of its own: split, after the last '/' that fits.
        while (letters.size() > columns) {
            size_t cut = columns;
            // Example with 70 columns: letters 70 down to 36 are searched for '/', and the cut
            // falls just after the first one found; with none, the word is cut at 70.
            for (size_t k = columns; k > columns / 2; --k) {
                if (letters[k - 1] == "/") {
                    cut = k;
                    break;
                }
            }
            for (size_t k = 0; k < cut; ++k)
                line += letters[k];
            endLine();
            letters.erase(letters.begin(), letters.begin() + std::ptrdiff_t(cut));
        }
        for (const std::string& letter : letters)
            line += letter;
        // Whatever is left of the word, at most columns letters, starts the new line.
        lineLetters = letters.size();
    }
    // The last line gets no newline; WrapForBox adds one only between paragraphs.
    out += line;
}

} // namespace

std::string WrapForBox(const std::string& text, size_t columns)
{
    if (columns == 0)
        return text;
    std::string out;
    size_t at = 0;
    for (;;) {
        const size_t end = text.find('\n', at);
        WrapParagraph(text.substr(at, end == std::string::npos ? std::string::npos : end - at), columns, out);
        if (end == std::string::npos)
            break;
        // Puts back the text's own line break between paragraphs.
        out += '\n';
        at = end + 1;
    }
    return out;
}

void TellPlayer(const std::string& text)
{
    // Always written to stderr, even when no box can be shown.
    std::fprintf(stderr, "ostravine: %s\n", text.c_str());
    if (!HeadlessRequested()) {
        const std::string wrapped = WrapForBox(text, kErrorBoxColumns);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ostravine Mahjong 2", wrapped.c_str(), nullptr);
    }
}
