// Strict number parsers, path joining and the UTF-8 codec over arbitrary text.
#include <string>

#include "engine/core/StringUtils.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    int i;
    float f;
    StrToInt(text, i);
    StrToFloat(text, f);
    const std::u16string wide = Utf8ToWide(text);
    WStrToInt(wide, i);
    WStrToFloat(wide, f);
    // A valid UTF-16 text survives a round trip through UTF-8.
    if (Utf8ToWide(ToUtf8(wide)) != wide)
        __builtin_trap();
    const size_t cut = size / 2;
    CombinePath(text.substr(0, cut), text.substr(cut));
    DirName(text, true);
    BaseNameNoExt(text);
    std::vector<std::string> parts;
    SplitString(text, ';', parts);
    return 0;
}
