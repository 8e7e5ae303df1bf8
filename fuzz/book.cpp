// The paged-book reader: every page, line and picture of any INI text.
#include "engine/core/Termins.h"
#include "fuzz/FuzzCommon.h"
#include "game/screens/PagedBook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInitOnce();
    const std::string path = FuzzInputAsUserFile("book.txt", data, size);
    PagedBook book;
    book.Load(path);
    while (book.NextPage() && book.mPageIndex + 1 < book.PageCount()) {
    }
    for (int p = 0; p < book.PageCount(); ++p)
        (void)book.Page(p)->mLines.size();
    return 0;
}
