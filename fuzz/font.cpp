// The font descriptor reader, its commands and the layout of the font built from it.
#include "engine/text/ImageFont.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    ImageFont font(FuzzInputAsUserFile("font.txt", data, size));
    const std::u16string text = u"AV a.\u0416\u0101";
    font.GetTextWidth(text);
    font.GetTextWidth8(text);
    std::vector<FontRect> rects;
    int width = 0;
    font.DrawText(0, 0, text, TColor32{0xFFFFFFFFu}, nullptr, &rects, &width, false);
    font.SetScale(1.5f);
    font.SetPointSize(font.GetDefaultPointSize() + 3);
    font.AddTag("shadow");
    font.DrawText8(0, 0, text, TColor32{0x80FF0000u}, nullptr, &rects, &width, false);
    std::u16string define;
    font.GetDefineText(define, "chars");
    return 0;
}
