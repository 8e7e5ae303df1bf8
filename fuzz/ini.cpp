// The INI reader and its typed lookups.
#include "engine/core/IniFile.h"
#include "fuzz/FuzzCommon.h"

// The three typed getters run on the same key in turn, so each value text goes through the int,
// float and string readers. The results are thrown away.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniFile_t ini;
    // The input is passed with its length rather than as a terminated string, because fuzz bytes
    // have no trailing zero and may hold zeros inside.
    ini.Parse(reinterpret_cast<const char*>(data), size, true);
    for (IniSectionIter s = ini.SectionsBegin(); s.Differs(ini.SectionsEnd()); s.Next()) {
        IniSection& section = s.Section();
        for (IniKeyIter k = section.KeysBegin(); k.Differs(section.KeysEnd()); k.Next()) {
            section.GetInt(k.Name(), 0);
            section.GetFloat(k.Name(), 0.0f);
            section.GetString(k.Name(), "");
        }
    }
    return 0;
}
