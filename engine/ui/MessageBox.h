#pragma once
// The two message boxes: fly windows with a caption, a message and one (OK)
// or two (OK, Cancel) buttons, laid out entirely by their ui files. The
// opener gives the two texts as term keys and a window id, adds the box to
// the window manager and learns the clicked button's id from its fly
// listener's OnFlyWindowClosed. An empty caption key hides the caption, its
// band (the child "band", when the file has one) and moves the message up
// into their place. Main thread only.
#include <cstdint>
#include <string>

#include "engine/ui/FlyWindow.h"

class TSimpleTextImage;

class TMessageBoxOkWindow : public TFlyWindow {
public:
    static constexpr const char* kFileName = "ui/mbok.xml";

    // Loads the file (the listener hears the start of the flight in with
    // window id 0), then takes the window id and shows the two texts.
    TMessageBoxOkWindow(TFlyWindowListener* listener, const std::string& captionKey, const std::string& messageKey,
                        int32_t windowId);

    // The button's id becomes the result and the box flies out; neither the
    // hook nor the listener hears of the click itself.
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;

    TSimpleTextImage* GetCaption() const { return mCaption; }
    TSimpleTextImage* GetMessage() const { return mMessage; }

protected:
    // The text labels named "caption" and "mess", owned as children; null
    // when missing or not a label.
    TSimpleTextImage* mCaption = nullptr;
    TSimpleTextImage* mMessage = nullptr;
};

class TMessageBoxOkCancelWindow : public TFlyWindow {
public:
    static constexpr const char* kFileName = "ui/mbokcancel.xml";
    // The box closes with the id of its button: "ok" 1, "cancel" 2.
    static constexpr int32_t kOk = 1;

    TMessageBoxOkCancelWindow(TFlyWindowListener* listener, const std::string& captionKey,
                              const std::string& messageKey, int32_t windowId);

    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;

    TSimpleTextImage* GetCaption() const { return mCaption; }
    TSimpleTextImage* GetMessage() const { return mMessage; }

protected:
    TSimpleTextImage* mCaption = nullptr;
    TSimpleTextImage* mMessage = nullptr;
};
