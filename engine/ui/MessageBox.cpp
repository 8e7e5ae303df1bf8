/*
 * Builds the OK and OK/Cancel message boxes from their ui files and reports damaged files to the
 * player. Both constructors call SetUp, which finds the "caption" and "mess" labels, gives them
 * their term keys, and hides the caption when its key is empty. A button click stores the button's
 * id as the close result before the box flies out. The OK box also keeps its two texts apart from
 * the labels, so Text() can still report them when the file lacks a label. TellDamagedFile and
 * AddWindowOrTell use those texts when a window is refused, falling back to TellPlayer when not
 * even an OK box can be shown.
 */
#include "engine/ui/MessageBox.h"

#include <algorithm>

#include "engine/core/ErrorBox.h"
#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Termins.h"
#include "engine/ui/SimpleTextImage.h"
#include "engine/ui/WindowManager.h"

namespace {

// The child of that name when it is a text label, with the key's text; a
// missing child, or one of another kind, is skipped.
TSimpleTextImage* ShowText(TFlyWindow& box, const char* name, const std::string& key)
{
    TMyWindow* child = box.FindChild(name);
    auto* label = dynamic_cast<TSimpleTextImage*>(child);
    // Only a child that exists but is not a label is logged. A missing child is skipped quietly,
    // and null is returned in both cases.
    if (child && !label)
        TLogger::Log("message box: child %s is not a text label", name);
    if (label)
        label->SetTextKey(key);
    return label;
}

void SetUp(TFlyWindow& box, int32_t windowId, const std::string& captionKey, const std::string& messageKey,
           TSimpleTextImage*& caption, TSimpleTextImage*& message)
{
    box.mId = windowId;
    caption = ShowText(box, "caption", captionKey);
    message = ShowText(box, "mess", messageKey);
    // The caption is collapsed only when its key is empty; a caption key with no term still shows.
    if (!captionKey.empty())
        return;
    // Without a caption neither its band nor its empty line shows: the
    // message takes the caption's place as well.
    if (TMyWindow* band = box.FindChild("band"))
        band->Hide();
    if (!caption)
        return;
    caption->Hide();
    // The message grows upward and its bottom stays put: a caption at y 10 and a message at y 40,
    // 60 high, give a message at y 10 that is 90 high.
    if (message && caption->mY < message->mY)
        message->SetRect(message->mX, caption->mY, message->mW, message->mY + message->mH - caption->mY);
}

} // namespace

TMessageBoxOkWindow::TMessageBoxOkWindow(TFlyWindowListener* listener, const std::string& captionKey,
                                         const std::string& messageKey, int32_t windowId)
    : TFlyWindow(listener, kFileName, true)
{
    SetUp(*this, windowId, captionKey, messageKey, mCaption, mMessage);
    // Empty keys leave the stored texts empty, so Text() adds no stray line break for them.
    if (!captionKey.empty())
        mCaptionText = TTermins::Instance()->GetUtf8Text(captionKey);
    if (!messageKey.empty())
        mMessageText = TTermins::Instance()->GetUtf8Text(messageKey);
}

void TMessageBoxOkWindow::SetMessageUtf8(const std::string& text)
{
    // The text is kept even when there is no label, so Text() still reports the message.
    mMessageText = text;
    if (mMessage)
        mMessage->SetTextUtf8(text);
}

std::string TMessageBoxOkWindow::Text() const
{
    std::string text = mCaptionText;
    // Caption "Error" and message "Disk#full" give "Error\nDisk\nfull".
    if (!text.empty() && !mMessageText.empty())
        text += "\n";
    text += mMessageText;
    // A term's '#' breaks its line.
    std::replace(text.begin(), text.end(), '#', '\n');
    return text;
}

void TMessageBoxOkWindow::OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
{
    (void)parentId, (void)parent, (void)button;
    // The result is set before FlyOut, so it is already in place when the box's closing is
    // reported.
    mCloseResult = buttonId;
    FlyOut();
}

TMessageBoxOkCancelWindow::TMessageBoxOkCancelWindow(TFlyWindowListener* listener, const std::string& captionKey,
                                                     const std::string& messageKey, int32_t windowId)
    : TFlyWindow(listener, kFileName, true)
{
    SetUp(*this, windowId, captionKey, messageKey, mCaption, mMessage);
}

void TMessageBoxOkCancelWindow::OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId,
                                              TMyButton* button)
{
    (void)parentId, (void)parent, (void)button;
    mCloseResult = buttonId;
    FlyOut();
}

TMessageBoxOkWindow* TellDamagedFile(TFlyWindowListener* listener, const std::string& file,
                                     const std::string& messageKey, const std::string& lost)
{
    std::string note = TTermins::Instance()->GetUtf8Text(messageKey);
    // The file is named even when the terms lack the text.
    if (note == messageKey)
        note = "The game file %s is damaged. Installing the game again mends it.";
    // Only the first "%s" is replaced.
    if (const size_t at = note.find("%s"); at != std::string::npos)
        note.replace(at, 2, ResolveLogicalPath(file));
    TLogger::Log("the player is told that %s is damaged", file.c_str());
    // When the damaged file is the OK box's own file, another OK box would only be refused again,
    // so the system error box is used directly.
    if (file != TMessageBoxOkWindow::kFileName) {
        auto* box = new TMessageBoxOkWindow(listener, "DamagedFile", "", kDamagedFileBoxId);
        box->SetMessageUtf8(note);
        if (AddWindowIfUsable(box, TMessageBoxOkWindow::kControls))
            return box;
    }
    // The same line-break rule as Text(), so terms read alike in either box.
    std::replace(note.begin(), note.end(), '#', '\n');
    TellPlayer(lost.empty() ? note : lost + "\n\n" + note);
    return nullptr;
}

bool AddWindowOrTell(TClassicWindow* window, std::initializer_list<const char*> controls,
                     TFlyWindowListener* listener, const std::string& messageKey)
{
    // Read before AddWindowIfUsable, because a refused window is not touched afterwards.
    const std::string file = window->GetFileName();
    const auto* box = dynamic_cast<const TMessageBoxOkWindow*>(window);
    const std::string lost = box ? box->Text() : std::string();
    if (AddWindowIfUsable(window, controls))
        return true;
    TellDamagedFile(listener, file, messageKey, lost);
    return false;
}
