// The SpreadsheetML terms table and the INI form of the terms.
#include "engine/core/Termins.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    TTermins* terms = TTermins::Instance();
    terms->LoadXml(FuzzInputAsUserFile("termins.xml", data, size));
    terms->GetWText("gamename");
    terms->GetUtf8Text("GameName");
    terms->LoadIni(FuzzInputAsUserFile("termins.txt", data, size));
    terms->GetText("gamename");
    TTermins::DestroyInstance();
    return 0;
}
