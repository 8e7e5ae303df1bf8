#pragma once
// Text labels: one text in one font of the registry, drawn as a single line
// aligned in the label's rectangle and centred vertically, or word-wrapped
// inside its width. The text usually comes from a localised-term key, looked
// up when the key is set or refreshed, never while drawing. The selectable
// label adds a filled background while selected and an outline. Main thread
// only.
#include <cstdint>
#include <string>

#include "engine/core/Matrix3.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/Window.h"

class ImageFont;

class TSimpleTextImage : public TMyWindow {
public:
    // Alignments (any other value is left).
    static constexpr int32_t kAlignCentre = 0;
    static constexpr int32_t kAlignRight = 1;

    // 300 x 30; with a parent, appended to the parent's children.
    explicit TSimpleTextImage(TMyWindowContainer* parent = nullptr);
    ~TSimpleTextImage() override;

    int32_t GetType() const override { return kWindowTypeText; }
    void DrawSelf() override;
    // With the hand-cursor flag, the cursor "handspot" while hovered.
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    // The text becomes the term of the key (the key itself when it has none,
    // empty for an empty key).
    void RefreshText() override;

    void SetTextKey(const std::string& key);
    // Empties the key and the text; later refreshes keep the text empty.
    void ClearTextKey();
    // A byte text, each byte one character (Latin-1); the key stays, so the
    // next refresh shows its term again.
    void SetText(const std::string& latin1);
    // A UTF-8 text such as a player's name; the key stays as with SetText.
    void SetTextUtf8(const std::string& utf8);
    // The registry's font of that name; none (nothing drawn) when unknown.
    void SetFont(const std::string& name);

    // Alignment, size, position (aligned), font, align flags, colours, text
    // key, wrapping, id, name and hand cursor. Null changes nothing.
    void ApplyDescription(const TUIImageText* description);
    static TSimpleTextImage* CreateFromDescription(const TUIImageText* description, TMyWindowContainer* parent);

    // Lays text out word by word in rect's width from rect's top and draws it
    // with colour (0xAARRGGBB) and align; answers the block's height from the
    // top of the first line to the bottom of the last.
    int DrawWrapped(const TWindowRect& rect, const std::u16string& text, TColor32 colour, int32_t align);
    // Draws count characters of text from from (to the end when count < 0),
    // aligned within width from x, baseline y; answers the line's width.
    // Without draw it only measures.
    int DrawLine(const std::u16string& text, int x, int y, TColor32 colour, int width, int32_t align, bool draw,
                 int from, int count);
    // The height DrawWrapped gives text in that width, drawing nothing.
    int MeasureWrapped(int width, const std::u16string& text);

    const std::u16string& GetText() const { return mText; }
    const std::string& GetTextKey() const { return mTextKey; }
    ImageFont* GetFont() const { return mFont; }

    ImageFont* mFont = nullptr; // the registry's; nothing is drawn without one
    TColorF mColor;             // its alpha is not used: the window's alphas are
    TColorF mOverColor;         // while hovered
    int32_t mAlign = kAlignCentre;
    bool mWrapped = false;

protected:
    // The colour of the state, with the window's drawn alpha.
    TColor32 PackedColour() const;
    int LayOut(const TWindowRect& rect, const std::u16string& text, TColor32 colour, int32_t align, bool draw);

    std::string mTextKey;
    std::u16string mText;
};

// A player label of the profile-choice screen: the owner marks it selected
// and copies the selected or normal text colour into its colour.
class TSimpleTextSelected : public TSimpleTextImage {
public:
    explicit TSimpleTextSelected(TMyWindowContainer* parent = nullptr);
    ~TSimpleTextSelected() override;

    // The background while selected, the outline, then the text.
    void DrawSelf() override;
    // Only the colour follows the pointer, and only while not selected: no
    // sound, no window listener.
    void OnMouseEnter() override;
    void OnMouseLeave() override;

    // The label's rules, then the selectable label's own colours.
    void ApplyDescription(const TUITextSelected* description);
    static TSimpleTextSelected* CreateFromDescription(const TUITextSelected* description,
                                                      TMyWindowContainer* parent);

    TColorF mBackColor = kUIColorNone;  // filled while selected when its alpha is not 0
    TColorF mFrameColor = kUIColorNone; // outline when its alpha is not 0
    TColorF mSelectedTextColor = kUIColorNone;
    TColorF mNormalTextColor = kUIColorNone;
    bool mSelected = false;
};
