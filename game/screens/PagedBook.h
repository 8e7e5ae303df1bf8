#pragma once
// A book of pages read from an INI-style file and drawn one page at a time:
// "Main" gives "PagesCount"; each "Page%d" gives the page offset "DX", "DY",
// the text lines "Text0", "Text1", ... and the pictures "Image0", ... (the
// first absent or empty key ends each list). A text line is
// "x, y, w, h, term key, AARRGGBB colour, alignment[, number[, font]]"; a
// picture is "x, y, image name". The help window and the stage map draw
// books. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/SimpleTextImage.h"

struct PagedBookLine {
    int32_t x = 0; // page offset included
    int32_t y = 0;
    int32_t w = 0; // the text wraps inside w
    int32_t h = 0;
    std::u16string text; // the localised text of the line's key
    std::string key;     // that term key
    TColorF colour;
    int32_t align = 0; // 0 centred, 1 right, else left
    int32_t extra = 0; // kept, not used
    std::string font;  // empty: "default"
};

struct PagedBookImage {
    TSprite sprite;
    int32_t x = 0; // page offset included; the picture's top-left corner
    int32_t y = 0;
};

struct PagedBookPage {
    int32_t mDX = 0;
    int32_t mDY = 0;
    std::vector<PagedBookLine> mLines;
    std::vector<std::unique_ptr<PagedBookImage>> mImages;
};

class PagedBook {
public:
    PagedBook() = default;
    PagedBook(const PagedBook&) = delete;
    PagedBook& operator=(const PagedBook&) = delete;
    ~PagedBook();

    // Drops the pages, goes to page 0 and reads the file. A missing file is a
    // book without pages; a line with fewer than seven fields or a picture
    // with fewer than three is skipped and logged.
    void Load(const std::string& fileName);
    // The page's texts, then its pictures, at (mX, mY); nothing for an index
    // that is not a page (so nothing at all for a book without pages).
    void DrawPage(float alpha, int32_t pageIndex);
    // Forward one page when there is one; answers whether mPageIndex is a page.
    bool NextPage();
    void Clear();

    int32_t PageCount() const { return int32_t(mPages.size()); }
    const PagedBookPage* Page(int32_t index) const;

    int32_t mX = 0;
    int32_t mY = 0;
    std::vector<std::unique_ptr<PagedBookPage>> mPages;
    int32_t mPageIndex = 0;
    // One label draws every line; made by Load.
    std::unique_ptr<TSimpleTextImage> mTextLabel;
};
