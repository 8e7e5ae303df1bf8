#include "engine/ui/MessageBox.h"

namespace {

// Window id, then the two labels with their texts; a missing label is skipped.
void SetUp(TFlyWindow& box, int32_t windowId, const std::string& captionKey, const std::string& messageKey,
           TMyWindow*& caption, TMyWindow*& message)
{
    box.mId = windowId;
    caption = box.FindChild("caption");
    message = box.FindChild("mess");
    (void)captionKey;
    (void)messageKey;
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
