#pragma once
// The one-line text entry: a UTF-16 text with a caret, a selection anchor,
// horizontal scrolling and a one-step undo, shown through an internal text
// label, with a blinking caret and an optional outline. Its listener is asked
// before a key, a character or a new text is taken, and told of Enter.
// Typed characters arrive as Unicode code points through OnTextInput.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/ui/WidgetListeners.h"
#include "engine/ui/Window.h"

class TSimpleTextImage;
class TUIEdit;

// Indexes of TMyEditWindow::mColors.
enum : int32_t {
    kEditColorBack = 0,
    kEditColorOutline = 1,
    kEditColorText = 2,
    kEditColorHilite = 3,
    kEditColorHiliteText = 4,
};

// Key codes the field acts on (SDL key codes; Backspace, Enter and Delete are
// their characters).
enum : int32_t {
    kEditKeyBackspace = 8,
    kEditKeyEnter = 13,
    kEditKeyDelete = 127,
    kEditKeyHome = 0x4000004A,
    kEditKeyEnd = 0x4000004D,
    kEditKeyRight = 0x4000004F,
    kEditKeyLeft = 0x40000050,
    kEditCharUndo = 26, // the character of Ctrl+Z
};

class TMyEditWindow : public TMyWindow {
public:
    // 300 x 100; with a parent, appended to the parent's children. The label
    // takes the font "default", left-aligned.
    explicit TMyEditWindow(TMyWindowContainer* parent = nullptr);
    // Deletes the label.
    ~TMyEditWindow() override;

    // Children, then the caret blink. Never done.
    bool Update(float dt) override;
    // Text from the first visible character, caret, outline.
    void DrawSelf() override;
    void OnMouseDown(const TMouseEvent& event) override;
    void OnMouseUp(const TMouseEvent& event) override;
    // Selects from the pressed point.
    void OnMouseDrag(const TMouseEvent& event) override;
    // The "text" cursor while over the field.
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    // Every key the listener accepts is one editing step; keypad Enter is
    // Enter and Ctrl+Z undoes. Always true: the key stops at the field.
    bool OnKeyDown(const TKeyEvent& event) override;
    // One Unicode code point; characters outside the 16-bit range are not taken.
    void OnTextInput(int32_t code) override;

    // One editing step: a key (character 0) or a character (key 0).
    virtual void HandleInput(int32_t key, int32_t character);
    // Selects the word around the caret and the character after it.
    virtual void SelectWord();
    // The whole text becomes the content, selected, with the caret at its end;
    // bytes are widened one to one. No listener is asked.
    virtual void SetText(const std::string& text, bool resetScroll);
    virtual void SetTextSelected(const std::u16string& text, bool resetScroll);
    virtual bool IsWordChar(int32_t character) const;
    // The caret index for a local x (y is not used).
    virtual int CaretIndexAt(int x, int y);
    // Brings the caret into view, 10 characters a step when fast, else 1.
    virtual void ScrollToCaret(bool fast);

    // Position and size as given (no alignment), the label's font, alignment
    // and colour, id, name, hand cursor, outline and the five colours.
    void ApplyDescription(const TUIEdit& description);
    // A new field attached to parent with the description applied; null for a
    // null description.
    static TMyEditWindow* CreateFromDescription(const TUIEdit* description, TMyWindowContainer* parent);

    void SetEditListener(TMyEditListener* listener) { mEditListener = listener; }
    TMyEditListener* GetEditListener() const { return mEditListener; }
    const std::u16string& GetText() const { return mText; }
    bool HasSelection() const { return mAnchor != -1 && mAnchor != mCaret; }
    // Width of the characters from … to − 1 in the label's font.
    int TextWidth(int from, int to) const;
    // The internal label that shows the text (not a child window).
    TSimpleTextImage* GetLabel() const { return mLabel; }

    std::vector<TColorF> mColors; // back, outline, text, highlight, highlight text
    int32_t mEditId = 0;          // passed to every listener call
    std::u16string mText;
    TMyEditListener* mEditListener = nullptr; // not owned
    bool mCaretVisible = true;
    int32_t mCaret = 0;  // insertion index, 0 … length
    int32_t mAnchor = -1; // other end of the selection; -1 none
    float mBlinkTime = 0.0f;   // seconds since the last blink change
    float mBlinkPeriod = 1.0f; // seconds
    int32_t mScroll = 0;       // first visible character
    int32_t mMaxLength = 10;   // -1: no limit
    std::u16string mUndoText;
    int32_t mUndoCaret = 0;
    int32_t mUndoAnchor = 0;
    int32_t mLastEditPos = 0; // a new undo step begins away from it
    bool mDrawOutline = true;

private:
    // The selection as [start, end), clamped to the text.
    void SelectionRange(int& start, int& end) const;
    void DeleteSelection();
    // The visible text drawn once in the text colour, 4 units in.
    void DrawLabel();

    // Owned; font "default", left-aligned unless the description says
    // otherwise (the caret arithmetic assumes left).
    TSimpleTextImage* mLabel = nullptr;
};
