/*
 * Text labels that hold a term key and the wide text shown for it. Key setters look the text up
 * through TTermins, while the direct setters replace only the text and keep the key. DrawSelf
 * draws either one aligned line or a wrapped block. Wrapping goes through LayOut, which breaks
 * lines and either draws them or only measures them, so MeasureWrapped and DrawWrapped always
 * agree on the height. DrawLine measures a slice of text and, when asked, draws it aligned.
 * TSimpleTextSelected draws a fill and an outline at display-shifted coordinates, then the base
 * label's text on top.
 */
#include "engine/ui/SimpleTextImage.h"

#include "engine/core/Display.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "engine/graphics/Cursors.h"
#include "engine/text/FontManager.h"
#include "engine/text/ImageFont.h"

namespace {

void SelectCursor(const char* name)
{
    // Existing() is used, so a missing cursor set leaves the cursor unchanged.
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectCursor(name);
}

} // namespace

// ---- TSimpleTextImage ----

TSimpleTextImage::TSimpleTextImage(TMyWindowContainer* parent) : TMyWindow(parent)
{
    mW = 300;
    mH = 30;
}

TSimpleTextImage::~TSimpleTextImage() = default;

void TSimpleTextImage::RefreshText()
{
    // An empty key gives an empty text, and a key without a term shows the key itself.
    mText = TTermins::Instance()->GetWText(mTextKey);
}

void TSimpleTextImage::SetTextKey(const std::string& key)
{
    mTextKey = key;
    RefreshText();
}

void TSimpleTextImage::ClearTextKey()
{
    mTextKey.clear();
    RefreshText();
}

void TSimpleTextImage::SetText(const std::string& latin1)
{
    // Each byte is widened to one UTF-16 character, so multi-byte UTF-8 input would show as
    // several characters.
    mText = StrToWStr(latin1);
}

void TSimpleTextImage::SetTextUtf8(const std::string& utf8)
{
    mText = Utf8ToWide(utf8);
}

void TSimpleTextImage::SetFont(const std::string& name)
{
    mFont = TFontManager::Instance()->GetFont(name);
}

void TSimpleTextImage::ApplyDescription(const TUIImageText* d)
{
    if (!d)
        return;
    mValign = d->mValign;
    mHalign = d->mHalign;
    mW = d->mW;
    mH = d->mH;
    SetPos(d->mX, d->mY);
    SetFont(d->mFont);
    mAlign = d->mFlags;
    mColor = d->mColor;
    mOverColor = d->mOverColor;
    SetTextKey(d->mText);
    mWrapped = d->mWrapped;
    mId = d->mId;
    mName = d->mName;
    mHandCursor = d->mDoFinger;
}

TSimpleTextImage* TSimpleTextImage::CreateFromDescription(const TUIImageText* description,
                                                          TMyWindowContainer* parent)
{
    auto* label = new TSimpleTextImage(parent);
    label->ApplyDescription(description);
    return label;
}

TColor32 TSimpleTextImage::PackedColour() const
{
    // Only the RGB comes from the colour; alpha comes from the window's draw alpha. For example, a
    // red of 0.5 packs to int(127.5) = 127.
    const TColorF& c = mHovered ? mOverColor : mColor;
    TColor32 packed;
    packed.Set(int(c.r * 255.0f), int(c.g * 255.0f), int(c.b * 255.0f), int(GetDrawAlpha() * 255.0f));
    return packed;
}

void TSimpleTextImage::DrawSelf()
{
    // Nothing is drawn without a text, a font and visibility, so an empty label costs no
    // measuring.
    if (mText.empty() || !mFont || !mVisible)
        return;
    const TColor32 colour = PackedColour();
    if (mWrapped) {
        // The block is centred vertically: a 30-high label with a 20-high block starts (30 - 20) /
        // 2 - 1 = 4 below the top.
        const int block = MeasureWrapped(mW, mText);
        DrawWrapped(TWindowRect{GetDrawX(), GetDrawY() + (mH - block) / 2 - 1, mW, mH}, mText, colour, mAlign);
        return;
    }
    // Measured first: the ascent is the one of the font's current layout.
    const int width = mFont->GetTextWidth(mText);
    int ox = 0;
    // In a 300-wide label, a 100-wide text starts 100 in when centred and 200 in when
    // right-aligned. Any other alignment keeps the offset at 0.
    if (mAlign == kAlignCentre)
        ox = (mW - width) / 2;
    else if (mAlign == kAlignRight)
        ox = mW - width;
    // The baseline sits at (ascent + mH) / 2 - 1: an ascent of 16 in a 30-high label gives 22.
    mFont->DrawLine(GetDrawX() + ox, GetDrawY() + (mFont->GetAscent() + mH) / 2 - 1, mText, colour, nullptr, true);
}

int TSimpleTextImage::DrawLine(const std::u16string& text, int x, int y, TColor32 colour, int width,
                               int32_t align, bool draw, int from, int count)
{
    // A start just past the end is allowed and gives an empty line; a start beyond that answers 0.
    if (!mFont || from < 0 || size_t(from) > text.size())
        return 0;
    const std::u16string line =
        count < 0 ? text.substr(size_t(from)) : text.substr(size_t(from), size_t(count));
    int lineWidth = 0;
    mFont->DrawText(x, y, line, colour, nullptr, nullptr, &lineWidth, false);
    // When only measuring, the alignment offset is never computed; the width returned is the same
    // either way.
    if (!draw)
        return lineWidth;
    if (align == kAlignCentre)
        x += (width - lineWidth) / 2;
    else if (align == kAlignRight)
        x += width - lineWidth;
    mFont->DrawLine(x, y, line, colour, nullptr, true);
    return lineWidth;
}

int TSimpleTextImage::DrawWrapped(const TWindowRect& rect, const std::u16string& text, TColor32 colour,
                                  int32_t align)
{
    return LayOut(rect, text, colour, align, true);
}

int TSimpleTextImage::MeasureWrapped(int width, const std::u16string& text)
{
    // The same breaking runs with drawing off, so the height matches what DrawWrapped would give
    // for that width.
    return LayOut(TWindowRect{0, 0, width, 0}, text, TColor32{0}, kAlignCentre, false);
}

int TSimpleTextImage::LayOut(const TWindowRect& r, const std::u16string& text, TColor32 colour, int32_t align,
                             bool draw)
{
    if (!mFont)
        return 0;
    mFont->EnsureLayers(); // the metrics are those of the current layout
    const int lineHeight = mFont->GetLineHeight();
    // The first baseline, measured from the rectangle's top, is the ascent less its padding.
    int top = mFont->GetAscent() - mFont->GetAscentPadding();
    const size_t n = text.size();

    size_t lineStart = 0;
    size_t i = 0;
    // Index of the last space or newline in the current line; -1 when the line has none yet.
    long lastBreak = -1;
    bool breakAtSpace = false;
    int run = 0;
    char16_t previous = 0;
    while (i < n) {
        const char16_t c = text[i];
        bool forced = false;
        if (c == u' ') {
            lastBreak = long(i);
            breakAtSpace = true;
        } else if (c == u'\n') {
            lastBreak = long(i);
            breakAtSpace = false;
            forced = true;
        }
        // Widths add up per character, each advance taken against the previous character so pairs
        // are accounted for.
        run += mFont->GetCharAdvance(c, previous);
        previous = c;
        // A line ends when a character overflows the width or is a newline.
        if (run <= r.w && !forced) {
            ++i;
            continue;
        }
        size_t next;
        // With no break point, the line is cut just before the overflowing character. In a 50-wide
        // line of 20-wide characters, the third character overflows and two are drawn. A lone
        // character wider than the line still takes one, so the loop always advances.
        if (lastBreak < 0) {
            // A word wider than the line is cut, one character at the least.
            const size_t count = i > lineStart ? i - lineStart : 1;
            DrawLine(text, r.x, r.y + top, colour, r.w, align, draw, int(lineStart), int(count));
            next = lineStart + count;
        } else {
            // The break character itself is never drawn.
            DrawLine(text, r.x, r.y + top, colour, r.w, align, draw, int(lineStart),
                     int(size_t(lastBreak) - lineStart));
            next = size_t(lastBreak) + 1;
            // Spaces after a space break are skipped, but not after a newline, so "\n\n" leaves an
            // empty line.
            if (breakAtSpace) {
                while (next < n && text[next] == u' ')
                    ++next;
            }
        }
        top += lineHeight;
        run = 0;
        previous = 0;
        lastBreak = -1;
        lineStart = next;
        i = next;
    }
    // The text left after the last break is drawn as the final line.
    if (lineStart < n) {
        DrawLine(text, r.x, r.y + top, colour, r.w, align, draw, int(lineStart), -1);
        top += lineHeight;
    }
    // top has run one line height past the last baseline, so that height is taken back and the
    // descent added. With ascent 16, padding 2, line height 20 and descent 4, two lines give 4 +
    // 54 - 20 = 38.
    return mFont->GetDescent() + top - lineHeight;
}

void TSimpleTextImage::OnMouseEnter()
{
    // The base handler may end with the label deleted; the watch reports whether it still exists
    // before its flag is read.
    TWindowWatch self(this);
    TMyWindow::OnMouseEnter();
    if (self.Get() && mHandCursor)
        SelectCursor("handspot");
}

void TSimpleTextImage::OnMouseLeave()
{
    // The cursor is reset before the base handler runs, while the label is certainly still alive.
    if (mHandCursor)
        SelectCursor("default");
    TMyWindow::OnMouseLeave();
}

// ---- TSimpleTextSelected ----

TSimpleTextSelected::TSimpleTextSelected(TMyWindowContainer* parent) : TSimpleTextImage(parent)
{
}

TSimpleTextSelected::~TSimpleTextSelected() = default;

void TSimpleTextSelected::DrawSelf()
{
    if (!mVisible)
        return;
    const int x = GetDrawX();
    const int y = GetDrawY();
    // Shifted on screen like the text, so fill, outline and text line up on
    // every display.
    const int sx = x + Display().offsetX;
    const int sy = y + Display().offsetY;
    // The fill needs selection, a visible back colour and a non-negative draw position.
    if (mSelected && mBackColor.a != 0.0f && x >= 0 && y >= 0) {
        if (TRendererInfo* info = TRendererInfo::Get()) {
            const int rect[4] = {sx, sy, mW, mH};
            const float colour[4] = {mBackColor.r, mBackColor.g, mBackColor.b, mBackColor.a};
            info->FillRect(rect, colour);
        }
    }
    if (mFrameColor.a != 0.0f) {
        const float colour[4] = {mFrameColor.r, mFrameColor.g, mFrameColor.b, mFrameColor.a};
        DrawFrameRect(sx, sy, mW, mH, colour);
    }
    // The text is drawn last, so it sits over the fill.
    TSimpleTextImage::DrawSelf();
}

void TSimpleTextSelected::OnMouseEnter()
{
    // The base handlers are not called, so the hover colour shows by being copied into mColor
    // itself. While selected, the colour the owner set stays.
    if (!mSelected)
        mColor = mOverColor;
}

void TSimpleTextSelected::OnMouseLeave()
{
    // The normal colour is restored, not whatever mColor held before the pointer entered.
    if (!mSelected)
        mColor = mNormalTextColor;
}

void TSimpleTextSelected::ApplyDescription(const TUITextSelected* d)
{
    if (!d)
        return;
    TSimpleTextImage::ApplyDescription(d);
    // This replaces the hover colour the base rules just set.
    mOverColor = d->mSelectOverColor;
    mBackColor = d->mBackColor;
    mSelectedTextColor = d->mSelectSelectedColor;
    mNormalTextColor = d->mNormalColor;
    mFrameColor = d->mFrameColor;
}

TSimpleTextSelected* TSimpleTextSelected::CreateFromDescription(const TUITextSelected* description,
                                                                TMyWindowContainer* parent)
{
    auto* label = new TSimpleTextSelected(parent);
    label->ApplyDescription(description);
    return label;
}
