#include "engine/ui/MessageBox.h"

#include "engine/core/Logger.h"
#include "engine/ui/SimpleTextImage.h"

namespace {

// The child of that name when it is a text label, with the key's text; a
// missing child, or one of another kind, is skipped.
TSimpleTextImage* ShowText(TFlyWindow& box, const char* name, const std::string& key)
{
    TMyWindow* child = box.FindChild(name);
    auto* label = dynamic_cast<TSimpleTextImage*>(child);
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
    if (!captionKey.empty())
        return;
    // Without a caption neither its band nor its empty line shows: the
    // message takes the caption's place as well.
    if (TMyWindow* band = box.FindChild("band"))
        band->Hide();
    if (!caption)
        return;
    caption->Hide();
    if (message && caption->mY < message->mY)
        message->SetRect(message->mX, caption->mY, message->mW, message->mY + message->mH - caption->mY);
}

} // namespace

TMessageBoxOkWindow::TMessageBoxOkWindow(TFlyWindowListener* listener, const std::string& captionKey,
                                         const std::string& messageKey, int32_t windowId)
    : TFlyWindow(listener, kFileName, true)
{
    SetUp(*this, windowId, captionKey, messageKey, mCaption, mMessage);
}

void TMessageBoxOkWindow::OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
{
    (void)parentId, (void)parent, (void)button;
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
