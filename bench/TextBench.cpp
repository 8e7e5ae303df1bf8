// A paragraph of body text in the shipped fonts: word-wrapped to a panel's
// width by measuring, then drawn line by line, as a help page or a message
// box shows it. Also the read of one shipped font descriptor (the whole
// registry load is in DataBench).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchRenderer.h"
#include "engine/core/StringUtils.h"
#include "engine/text/ImageFont.h"

namespace {

const char kParagraph[] =
    "Remove the tiles in pairs. A tile is free when nothing lies on top of it and at least one of its long "
    "sides, the left or the right, is open. Two free tiles with the same symbol make a pair; seasons match "
    "any season and flowers any flower. When you cannot find a pair, ask for a hint: the lantern lights up "
    "two tiles that belong together. The shuffle button mixes the tiles that remain but keeps the shape of "
    "the layout, and both buttons fill up again while you play. Clear the board before the sand runs out to "
    "earn all three stars, and remember that every move can be undone as often as you like.";

// A shipped font and the panel width its paragraph wraps to, so that the
// wrapped paragraph stays on the screen.
struct TextCase {
    const char* descriptor;
    int width;
};
const TextCase kBody{"fonts/default.txt", 560};
const TextCase kHeading{"fonts/title.txt", 1200};

// Greedy wrap: a word joins the line while the measured line still fits.
std::vector<std::u16string> WrapParagraph(ImageFont& font, const std::u16string& text, int width)
{
    std::vector<std::u16string> lines;
    std::u16string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(u' ', at);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string word = text.substr(at, end - at);
        const std::u16string candidate = line.empty() ? word : line + u' ' + word;
        if (!line.empty() && font.GetTextWidth(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        at = end + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The font of that descriptor, or a reason to skip the benchmark.
bool LoadFont(benchmark::State& state, ImageFont& font)
{
    if (!font.IsLoaded()) {
        state.SkipWithError("the font descriptor did not load");
        return false;
    }
    return true;
}

void BM_TextWrapParagraph(benchmark::State& state, const TextCase& textCase)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    const std::u16string text = Utf8ToWide(kParagraph);
    size_t lines = 0;
    {
        ImageFont font(textCase.descriptor);
        if (!LoadFont(state, font))
            return;
        for (auto _ : state) {
            std::vector<std::u16string> wrapped = WrapParagraph(font, text, textCase.width);
            lines = wrapped.size();
            benchmark::DoNotOptimize(wrapped.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(text.size()));
    state.counters["lines"] = double(lines);
}

void BM_TextDrawParagraph(benchmark::State& state, const TextCase& textCase)
{
    TBenchRenderer target;
    if (!target.Ok()) {
        state.SkipWithError(target.Error().c_str());
        return;
    }
    const std::u16string text = Utf8ToWide(kParagraph);
    int64_t glyphs = 0;
    {
        ImageFont font(textCase.descriptor);
        if (!LoadFont(state, font))
            return;
        const std::vector<std::u16string> lines = WrapParagraph(font, text, textCase.width);
        const int step = font.GetLineHeight() > 0 ? font.GetLineHeight() : font.GetPointSize();
        for (const std::u16string& line : lines)
            glyphs += int64_t(line.size());
        for (auto _ : state) {
            int y = 60 + font.GetAscent();
            for (const std::u16string& line : lines) {
                font.DrawText(80, y, line, TColor32{0xFF2B1D14u}, nullptr, nullptr, nullptr, true);
                y += step;
            }
            target.Flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * glyphs);
}

// One descriptor read into a font of its own: the reader alone, its page
// pictures only sized, not decoded.
void BM_FontDescriptorLoad(benchmark::State& state, const TextCase& textCase)
{
    BenchEnsurePlatform();
    for (auto _ : state) {
        ImageFont font(textCase.descriptor);
        if (!font.IsLoaded()) {
            state.SkipWithError("the font descriptor did not load");
            break;
        }
        benchmark::DoNotOptimize(font.GetHeight());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_FontDescriptorLoad, default, kBody)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FontDescriptorLoad, title, kHeading)->Unit(benchmark::kMicrosecond);

// Body text in one layer; the heading font draws a shadow layer under each glyph.
BENCHMARK_CAPTURE(BM_TextWrapParagraph, default, kBody)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextWrapParagraph, title, kHeading)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextDrawParagraph, default, kBody)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextDrawParagraph, title, kHeading)->Unit(benchmark::kMicrosecond);
