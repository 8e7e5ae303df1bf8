/*
 * Implements the one-line edit field. Keys and characters the listener accepts go into
 * HandleInput, which edits mText and moves mCaret and mAnchor. It then clamps and scrolls, and
 * asks the listener to accept the result before it records an undo step. The selection is the span
 * between the caret and mAnchor, and -1 means no selection. Screen positions come from TextWidth
 * differences measured from mScroll, so scrolling, caret drawing and mouse hits all rely on the
 * label's font. A listener call or base handler that may delete the window is wrapped in a
 * TWindowWatch.
 */
#include "engine/ui/EditWindow.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <utility>

#include "engine/core/Display.h"
#include "engine/core/RendererInfo.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Termins.h"
#include "engine/graphics/Cursors.h"
#include "engine/text/ImageFont.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/UIStyle.h"

namespace {

void SelectCursor(const char* name)
{
    // Never creates the cursor set: at teardown it is gone before the windows.
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectCursor(name);
}

// Fills {x, y, w, h} of the design area, shifted by the display offset.
void FillDesignRect(int x, int y, int w, int h, const TColorF& colour)
{
    TRendererInfo* info = TRendererInfo::Get();
    if (!info)
        return;
    const int rect[4] = {x + Display().offsetX, y + Display().offsetY, w, h};
    const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
    info->FillRect(rect, rgba);
}

// A code point that fits one UTF-16 unit and is not half of a pair.
bool IsSingleUnit(int32_t code)
{
    // The range 0xD800–0xDFFF holds the surrogate halves. Code 0 is excluded, so a key-only call,
    // which passes character 0, is never printable.
    return code > 0 && code <= 0xFFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

} // namespace

// mColors starts with one entry per kEditColor index, so indexing it is valid before any
// description is applied.
TMyEditWindow::TMyEditWindow(TMyWindowContainer* parent)
    : TMyWindow(parent), mColors(5, kUIColorNone)
{
    mW = 300;
    mH = 100;
    mLabel = new TSimpleTextImage();
    mLabel->SetFont("default");
    mLabel->mAlign = -1;
}

TMyEditWindow::~TMyEditWindow()
{
    delete mLabel;
    mLabel = nullptr;
}

// Both ends are clamped into the text, so an out-of-range span measures its valid part: for "abc",
// TextWidth(1, 5) measures "bc". A missing font or an empty span gives 0.
int TMyEditWindow::TextWidth(int from, int to) const
{
    const int length = int(mText.size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, 0, length);
    if (!mLabel->mFont || to <= from)
        return 0;
    return mLabel->mFont->GetTextWidth(mText.substr(size_t(from), size_t(to - from)));
}

// Either end may come first. With no anchor (-1), start clamps to 0 and the range runs from 0 to
// the caret, which is why callers check HasSelection first.
void TMyEditWindow::SelectionRange(int& start, int& end) const
{
    const int length = int(mText.size());
    start = std::clamp(std::min(mAnchor, mCaret), 0, length);
    end = std::clamp(std::max(mAnchor, mCaret), 0, length);
}

void TMyEditWindow::DeleteSelection()
{
    int start = 0;
    int end = 0;
    SelectionRange(start, end);
    mText.erase(size_t(start), size_t(end - start));
    // The caret lands at the start of the removed span, whichever end it was on.
    mCaret = start;
}

bool TMyEditWindow::IsWordChar(int32_t c) const
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

void TMyEditWindow::HandleInput(int32_t key, int32_t character)
{
    // The state before the step is used twice: it is restored if the listener rejects the new
    // text, and it becomes the undo state when the step is new.
    const std::u16string oldText = mText;
    const int32_t oldCaret = mCaret;
    const int32_t oldAnchor = mAnchor;
    // newStep starts a new undo step. Consecutive edits at adjacent positions stay in one step, so
    // the undo state keeps the text from before the whole run.
    bool newStep = false;
    bool clearSelection = true;

    // Undo swaps the current and saved states and sets no new step, so a second undo reverses the
    // first. The selection is kept as it was saved.
    if (character == kEditCharUndo) {
        mLastEditPos = -1;
        std::swap(mText, mUndoText);
        mCaret = mUndoCaret;
        mAnchor = mUndoAnchor;
        mUndoCaret = oldCaret;
        mUndoAnchor = oldAnchor;
        clearSelection = false;
    } else if (key == kEditKeyBackspace || key == kEditKeyDelete) {
        if (!mText.empty()) {
            if (HasSelection()) {
                DeleteSelection();
                newStep = true;
            } else if (key == kEditKeyBackspace) {
                // At caret 0 nothing is erased, and the caret's -1 is clamped back to 0 below. A
                // run continues while each press is one left of the last: a backspace at 5 leaves
                // mLastEditPos 3 and the caret at 4, so the next press at 4 equals 3 + 1.
                if (mCaret > 0 && mCaret <= int(mText.size()))
                    mText.erase(size_t(mCaret - 1), 1);
                newStep = mCaret != mLastEditPos + 1;
                mLastEditPos = mCaret - 2;
                --mCaret;
            } else {
                // Delete leaves the caret in place, so repeated deletes at one position share a
                // single step.
                if (mCaret >= 0 && mCaret < int(mText.size()))
                    mText.erase(size_t(mCaret), 1);
                newStep = mCaret != mLastEditPos;
                mLastEditPos = mCaret;
            }
        }
    } else if (key == kEditKeyEnter) {
        // The listener may delete the field while handling Enter; the step then ends before
        // touching any member.
        if (mEditListener) {
            TWindowWatch self(this);
            mEditListener->OnEditEnter(mEditId, mText);
            if (!self.Get())
                return;
        }
    } else if (key == kEditKeyHome) {
        mCaret = 0;
    } else if (key == kEditKeyEnd) {
        mCaret = int(mText.size());
    } else if (key == kEditKeyRight) {
        // With an anchor, Right and Left collapse the selection to its right or left end instead
        // of moving. Without one, the caret moves one step and is clamped below.
        mCaret = mAnchor == -1 ? mCaret + 1 : std::max(mCaret, mAnchor);
    } else if (key == kEditKeyLeft) {
        mCaret = mAnchor == -1 ? mCaret - 1 : std::min(mCaret, mAnchor);
    } else {
        // A character without a width in the font (also the 0 of a key) is
        // not text.
        ImageFont* font = mLabel->mFont;
        // Only a single-unit code point whose glyph is at least 1 wide is inserted, and the
        // listener can still refuse it here. A refused or unprintable character keeps the
        // selection.
        const bool printable = IsSingleUnit(character) && font && font->GetCharWidth(char16_t(character)) >= 1;
        if (!printable || (mEditListener && !mEditListener->AcceptChar(mEditId, character))) {
            clearSelection = false;
        } else {
            const char16_t unit = char16_t(character);
            if (HasSelection()) {
                DeleteSelection();
                // Typing over a selection replaces it and always starts a new undo step.
                mText.insert(size_t(mCaret), 1, unit);
                ++mCaret;
                newStep = true;
            } else {
                // Typing continues a step while the caret sits just after the previous insert: an
                // insert at 3 sets mLastEditPos to 3 and the caret to 4, so the next insert at 4
                // equals 3 + 1.
                mCaret = std::clamp(mCaret, 0, int(mText.size()));
                newStep = mCaret != mLastEditPos + 1;
                mLastEditPos = mCaret;
                mText.insert(size_t(mCaret), 1, unit);
                ++mCaret;
            }
            ScrollToCaret(false);
        }
    }

    // Text past mMaxLength is cut from the end, wherever the new character went. With the default
    // limit of 10, inserting at 0 into a 10-character text drops its last character; the caret is
    // then clamped into the shortened text.
    if (mMaxLength >= 0 && int(mText.size()) > mMaxLength)
        mText.resize(size_t(mMaxLength));
    mCaret = std::clamp(mCaret, 0, int(mText.size()));
    // Any caret move restarts the blink with the caret showing.
    if (mCaret != oldCaret) {
        mBlinkTime = 0.0f;
        mCaretVisible = true;
    }
    ScrollToCaret(true);
    // An anchor that ends up on the caret is not a selection, so it is cleared.
    if (clearSelection || mAnchor == mCaret)
        mAnchor = -1;

    // The listener judges the final text. A rejection restores the text, caret and anchor and
    // records no undo step. The watch covers the case where the listener deletes the field.
    if (mEditListener) {
        TWindowWatch self(this);
        const bool accepted = mEditListener->AcceptText(mEditId, mText);
        if (!self.Get())
            return;
        if (!accepted) {
            mText = oldText;
            mCaret = oldCaret;
            mAnchor = oldAnchor;
            return;
        }
    }
    // Only a new step overwrites the undo state; a continued run keeps the state from before its
    // first edit.
    if (newStep) {
        mUndoText = oldText;
        mUndoCaret = oldCaret;
        mUndoAnchor = oldAnchor;
    }
}

// Does nothing when the caret is at or past the end. The anchor walks left over word characters
// and the caret walks right over them, then one character further. For "ab cd" with the caret on
// 'b', this selects 0 to 3, "ab ".
void TMyEditWindow::SelectWord()
{
    const int length = int(mText.size());
    if (mCaret < 0 || mCaret >= length)
        return;
    mAnchor = mCaret;
    while (mAnchor > 0 && IsWordChar(mText[size_t(mAnchor - 1)]))
        --mAnchor;
    while (mCaret < length && IsWordChar(mText[size_t(mCaret)]))
        ++mCaret;
    if (mCaret < length)
        ++mCaret;
}

void TMyEditWindow::SetText(const std::string& text, bool resetScroll)
{
    SetTextSelected(GetTermins()->Widen(text), resetScroll);
}

void TMyEditWindow::SetTextSelected(const std::u16string& text, bool resetScroll)
{
    mText = text;
    mCaret = int(mText.size());
    // Anchor 0 with the caret at the end selects the whole text, so typing replaces it. An empty
    // text leaves anchor equal to caret, which is no selection. Neither mMaxLength nor the undo
    // state is applied here.
    mAnchor = 0;
    if (resetScroll)
        mScroll = 0;
    else
        ScrollToCaret(true);
}

// Walks the visible characters from mScroll, where b is the width up to and including character i.
// An x at or past that character's midpoint plus 5 puts the caret after it. With 10-unit glyphs
// and scroll 0, x 10 or more gives index 1. The index returned counts from the start of mText.
int TMyEditWindow::CaretIndexAt(int x, int y)
{
    (void)y;
    const int length = int(mText.size());
    // A scroll at or past the end shows nothing, so every x maps to 0.
    if (mScroll >= length)
        return 0;
    int result = 0;
    int a = 0;
    for (int i = std::max(mScroll, 0); i < length; ++i) {
        const int b = TextWidth(mScroll, i + 1);
        if (x >= (a + b) / 2 + 5)
            result = i + 1;
        a = b;
    }
    return result;
}

// First steps left until mScroll is at or before the caret, never below 0; a fast step of 10 can
// overshoot by up to 9 characters. Then, for a field at least 9 wide, it steps right while the
// caret's pixel distance from mScroll reaches the inner width mW - 8, never past the last
// character.
void TMyEditWindow::ScrollToCaret(bool fast)
{
    const int step = fast ? 10 : 1;
    while (mCaret < mScroll) {
        mScroll -= step;
        if (mScroll < 0)
            mScroll = 0;
    }
    if (mW < 9)
        return;
    // For empty text last is -1, so the right scroll never runs.
    const int last = int(mText.size()) - 1;
    while (TextWidth(0, mCaret) - TextWidth(0, mScroll) >= mW - 8 && mScroll < last)
        mScroll = std::min(mScroll + step, last);
}

// Time beyond the period is dropped, not carried over, so each blink phase lasts at least
// mBlinkPeriod.
bool TMyEditWindow::Update(float dt)
{
    TMyWindow::Update(dt);
    mBlinkTime += dt;
    if (mBlinkTime >= mBlinkPeriod) {
        mBlinkTime = 0.0f;
        mCaretVisible = !mCaretVisible;
    }
    return false;
}

void TMyEditWindow::DrawLabel()
{
    // The label covers the field, shifted 4 units right; not clipped.
    mLabel->mX = mX;
    mLabel->mY = mY;
    mLabel->mW = mW;
    mLabel->mH = mH;
    mLabel->mDrawOffsetX = mDrawOffsetX + 4;
    mLabel->mDrawOffsetY = mDrawOffsetY;
    mLabel->DrawSelf();
}

// The label receives only the text from mScroll on. The caret x is the width from mScroll to the
// caret, clamped to the inner width, and the caret is drawn 4 units in and 5 units down, 10 units
// shorter than the field, in the outline colour.
void TMyEditWindow::DrawSelf()
{
    const int px = GetDrawX();
    const int py = GetDrawY();
    const TColorF& outline = mColors[kEditColorOutline];
    const std::u16string shown = mScroll < int(mText.size()) ? mText.substr(size_t(std::max(mScroll, 0))) : u"";
    mLabel->SetTextUtf8(ToUtf8(shown));
    mLabel->mColor = mColors[kEditColorText];
    DrawLabel();
    if (mCaretVisible && py + 5 > 0) {
        const int cx = std::clamp(TextWidth(0, mCaret) - TextWidth(0, mScroll), 0, std::max(mW - 8, 0));
        FillDesignRect(px + cx + 4, py + 5, 1, mH - 10, outline);
    }
    DrawLabel();
    if (mDrawOutline) {
        // An edge is skipped when its row is at or above y 0 of the design area. A field pushed
        // partly off the top therefore keeps only its bottom edge.
        if (py > 0)
            FillDesignRect(px, py, mW, 1, outline);
        if (py + mH > 0)
            FillDesignRect(px, py + mH, mW, 1, outline);
        if (py > 0) {
            FillDesignRect(px, py, 1, mH, outline);
            FillDesignRect(px + mW, py, 1, mH, outline);
        }
    }
}

// The base handler may delete the window. Otherwise a press drops any selection and puts the caret
// at the hit index.
void TMyEditWindow::OnMouseDown(const TMouseEvent& event)
{
    TWindowWatch self(this);
    TMyWindow::OnMouseDown(event);
    if (!self.Get())
        return;
    mAnchor = -1;
    mCaret = CaretIndexAt(event.x, event.y);
    ScrollToCaret(false);
}

void TMyEditWindow::OnMouseDrag(const TMouseEvent& event)
{
    // The first drag event anchors the selection where the press left the caret.
    if (mAnchor == -1)
        mAnchor = mCaret;
    mCaret = CaretIndexAt(event.x, event.y);
    ScrollToCaret(false);
}

void TMyEditWindow::OnMouseUp(const TMouseEvent& event)
{
    TWindowWatch self(this);
    TMyWindow::OnMouseUp(event);
    // A drag that ends where it began leaves anchor equal to caret, which is turned back into no
    // selection.
    if (self.Get() && mAnchor == mCaret)
        mAnchor = -1;
}

void TMyEditWindow::OnMouseEnter()
{
    TWindowWatch self(this);
    TMyWindow::OnMouseEnter();
    if (self.Get())
        SelectCursor("text");
}

void TMyEditWindow::OnMouseLeave()
{
    TWindowWatch self(this);
    TMyWindow::OnMouseLeave();
    if (self.Get())
        SelectCursor("default");
}

bool TMyEditWindow::OnKeyDown(const TKeyEvent& event)
{
    int32_t key = event.key;
    // Keypad Enter is mapped before the listener sees it, so the listener only ever gets
    // kEditKeyEnter. A key the listener refuses is still reported as handled.
    if (key == SDLK_KP_ENTER)
        key = kEditKeyEnter;
    if (mEditListener && !mEditListener->AcceptKey(mEditId, key))
        return true;
    // Ctrl+Z brings no text event; it is the undo character.
    if (key == SDLK_z && (event.modifiers & KMOD_CTRL) != 0)
        HandleInput(0, kEditCharUndo);
    else
        HandleInput(key, 0);
    return true;
}

void TMyEditWindow::OnTextInput(int32_t code)
{
    // A character the listener refuses never reaches HandleInput.
    if (mEditListener && !mEditListener->AcceptChar(mEditId, code))
        return;
    HandleInput(0, code);
}

void TMyEditWindow::ApplyDescription(const TUIEdit& d)
{
    mX = d.mX;
    mY = d.mY;
    mW = d.mW;
    mH = d.mH;
    mLabel->mX = d.mX;
    mLabel->mY = d.mY;
    mLabel->mW = d.mW;
    mLabel->mH = d.mH;
    mLabel->SetFont(d.mFont);
    mLabel->mAlign = d.mFlags;
    mLabel->mColor = d.mColor;
    mEditId = d.mId;
    mName = d.mName;
    mHandCursor = d.mDoFinger;
    mDrawOutline = d.mDrawOutline;
    // The order follows the kEditColor indexes. The description's flags become the label's
    // alignment.
    mColors = {d.mBackColor, d.mOutlineColor, d.mTextColor, d.mHiliteColor, d.mHiliteTextColor};
}

TMyEditWindow* TMyEditWindow::CreateFromDescription(const TUIEdit* description, TMyWindowContainer* parent)
{
    if (!description)
        return nullptr;
    auto* field = new TMyEditWindow(parent);
    field->ApplyDescription(*description);
    return field;
}
