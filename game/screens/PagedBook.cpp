/*
 * Reads the book file into owned pages of text lines and pictures, each already shifted by its
 * page's DX and DY, then draws one page at a time through a single shared label. Load fills mPages
 * and creates that label. DrawPage fetches its page through Page, which checks the index, and
 * draws nothing until Load has run. NextPage only moves mPageIndex forward and never past the last
 * page.
 */
#include "game/screens/PagedBook.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/File.h"
#include "engine/core/IniFile.h"
#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "engine/ui/SimpleTextImage.h"

namespace {

// The book's one drawing label: every line's text is handed to it as it
// stands, not through a term key.
class TBookLabel : public TSimpleTextImage {
public:
    void ShowText(const std::u16string& text) { mText = text; }
};

bool ReadLine(const std::string& value, PagedBookLine& line)
{
    std::vector<std::string> fields;
    // The count that SplitString returns must reach seven. An eighth field fills extra and a ninth
    // the font; any fields after that are ignored.
    if (SplitString(value, ',', fields) < 7)
        return false;
    line.x = std::atoi(fields[0].c_str());
    line.y = std::atoi(fields[1].c_str());
    line.w = std::atoi(fields[2].c_str());
    line.h = std::atoi(fields[3].c_str());
    line.key = fields[4];
    // The localised text is fetched once, here, and stored in the line. DrawPage never looks the
    // key up again.
    line.text = TTermins::Instance()->GetWText(line.key);
    unsigned argb = 0;
    // A colour field that does not parse as hex becomes 0, so all four colour bytes are zero.
    if (std::sscanf(fields[5].c_str(), "%x", &argb) != 1)
        argb = 0;
    // The packed value is AARRGGBB. For example, 0x80FF2000 gives red 0xFF, green 0x20, blue 0x00
    // and alpha 0x80, passed to SetBytes in r, g, b, a order.
    line.colour.SetBytes((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
    line.align = std::atoi(fields[6].c_str());
    if (fields.size() > 7)
        line.extra = std::atoi(fields[7].c_str());
    if (fields.size() > 8)
        line.font = fields[8];
    return true;
}

bool ReadImage(const std::string& value, PagedBookImage& image)
{
    std::vector<std::string> fields;
    if (SplitString(value, ',', fields) < 3)
        return false;
    image.x = std::atoi(fields[0].c_str());
    image.y = std::atoi(fields[1].c_str());
    image.sprite.SetImage(fields[2]);
    return true;
}

} // namespace

PagedBook::~PagedBook()
{
    Clear();
}

void PagedBook::Clear()
{
    mPages.clear();
    mTextLabel.reset();
}

const PagedBookPage* PagedBook::Page(int32_t index) const
{
    // Negative or too-large indices give null instead of indexing the vector.
    return index >= 0 && index < PageCount() ? mPages[size_t(index)].get() : nullptr;
}

void PagedBook::Load(const std::string& fileName)
{
    // A reload drops the old pages first, so one book never mixes two files.
    mPages.clear();
    mPageIndex = 0;
    std::string bytes;
    IniFile_t ini;
    // When the read fails, ini stays empty and bytes has size 0. The clamp below then makes the
    // page count 0.
    if (ReadWholeFile(fileName, bytes))
        ini.Parse(bytes.data(), bytes.size(), true);
    // Every page costs a section header of at least eight bytes, so a count
    // beyond the file's size names pages that cannot be there.
    int count = ini.GetSection("Main").GetInt("PagesCount", 0);
    if (count > int(bytes.size()))
        count = int(bytes.size());
    for (int p = 0; p < count; ++p) {
        const IniSection& section = ini.GetSection(StringFormat("Page%d", p));
        auto page = std::make_unique<PagedBookPage>();
        page->mDX = section.GetInt("DX", 0);
        page->mDY = section.GetInt("DY", 0);
        // The first empty TextN ends the list. If a file has Text0 and Text2 but no Text1, Text2
        // is never read.
        for (int n = 0;; ++n) {
            const std::string key = StringFormat("Text%d", n);
            const std::string value = section.GetString(key, "");
            if (value.empty())
                break;
            PagedBookLine line;
            if (!ReadLine(value, line)) {
                TLogger::Log("book %s: Page%d %s has fewer than 7 fields, skipped", fileName.c_str(), p, key.c_str());
                // The continue only skips this n, so a malformed line does not end the list the
                // way an empty value does.
                continue;
            }
            // The page offset is added once here, so DrawPage adds only the book's own mX and mY.
            line.x += page->mDX;
            line.y += page->mDY;
            page->mLines.push_back(std::move(line));
        }
        for (int n = 0;; ++n) {
            const std::string key = StringFormat("Image%d", n);
            const std::string value = section.GetString(key, "");
            if (value.empty())
                break;
            auto image = std::make_unique<PagedBookImage>();
            if (!ReadImage(value, *image)) {
                TLogger::Log("book %s: Page%d %s has fewer than 3 fields, skipped", fileName.c_str(), p, key.c_str());
                continue;
            }
            image->x += page->mDX;
            image->y += page->mDY;
            page->mImages.push_back(std::move(image));
        }
        mPages.push_back(std::move(page));
    }
    // The label exists only after a load, so a book that was never loaded draws nothing.
    mTextLabel = std::make_unique<TBookLabel>();
}

void PagedBook::DrawPage(float alpha, int32_t pageIndex)
{
    const PagedBookPage* page = Page(pageIndex);
    if (!page || !mTextLabel)
        return;
    // This cast holds because Load is the only place that creates mTextLabel, and it always
    // creates a TBookLabel.
    auto* label = static_cast<TBookLabel*>(mTextLabel.get());
    for (const PagedBookLine& line : page->mLines) {
        // Every property is set again for each line because the label is shared. Otherwise a line
        // without a font, colour or alignment would inherit the previous line's.
        label->SetFont(line.font.empty() ? "default" : line.font);
        label->mColor = line.colour;
        label->mWrapped = true;
        label->SetRect(mX + line.x, mY + line.y, line.w, line.h);
        label->mAlign = line.align;
        label->ShowText(line.text);
        label->SetAlpha(alpha);
        label->DrawSelf();
    }
    for (const auto& image : page->mImages) {
        TSprite& sprite = image->sprite;
        sprite.mCentered = false;
        sprite.mX = float(mX + image->x);
        sprite.mY = float(mY + image->y);
        sprite.Draw(alpha);
    }
}

bool PagedBook::NextPage()
{
    if (mPageIndex + 1 < PageCount())
        ++mPageIndex;
    // On an empty book mPageIndex stays 0 and the answer is false. On the last page the index
    // holds and the answer stays true.
    return mPageIndex >= 0 && mPageIndex < PageCount();
}
