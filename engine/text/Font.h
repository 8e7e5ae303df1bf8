#pragma once
// The font interface every text is measured and drawn through. The metric
// getters return the values of the implementation's last layout.
#include <string>

class TMyFont {
public:
    TMyFont() = default;
    virtual ~TMyFont() = default;

    virtual int GetAscent() const { return mAscent; }
    virtual int GetAscentPadding() const { return mAscentPadding; }
    virtual int GetDescent() const { return mHeight - mAscent; }
    virtual int GetHeight() const { return mHeight; }
    virtual int GetLineSpacing() const { return mLineSpacingOffset; }
    virtual int GetLineHeight() const { return mHeight + mLineSpacingOffset; }

    // Width counting only the low byte of each character.
    virtual int GetTextWidth8(const std::u16string&) { return 0; }
    virtual int GetCharWidth8(char16_t c) { return GetTextWidth8(std::u16string(1, c)); }
    virtual int GetCharAdvance8(char16_t c, char16_t /*previous*/) { return GetCharWidth8(c); }
    virtual int GetTextWidth(const std::u16string&) { return 0; }
    virtual int GetCharWidth(char16_t c) { return GetTextWidth(c ? std::u16string(1, c) : std::u16string()); }
    // Advance of c after previous (0 for none), spacing and kerning included.
    virtual int GetCharAdvance(char16_t c, char16_t /*previous*/) { return GetCharWidth8(c); }
    // A copy sharing the font's data; null when the font cannot be copied.
    virtual TMyFont* Clone() const { return nullptr; }

protected:
    TMyFont(const TMyFont&) = default;
    TMyFont& operator=(const TMyFont&) = default;

    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
};
