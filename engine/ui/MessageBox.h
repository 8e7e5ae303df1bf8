#pragma once
// The two message boxes: fly windows with a caption, a message and one (OK)
// or two (OK, Cancel) buttons, laid out entirely by their ui files. The
// opener gives the two texts as term keys and a window id, adds the box to
// the window manager and learns the clicked button's id from its fly
// listener's OnFlyWindowClosed. An empty caption key hides the caption, its
// band (the child "band", when the file has one) and moves the message up
// into their place. A box is added only when its file left it usable
// (AddOkBox, AddWindowOrTell); a refusal tells the player which file is
// damaged. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/ui/FlyWindow.h"

class TSimpleTextImage;

class TMessageBoxOkWindow : public TFlyWindow {
public:
    static constexpr const char* kFileName = "ui/mbok.xml";
    // What the box cannot be used without: its text and the button that closes it.
    static constexpr std::initializer_list<const char*> kControls = {"mess", "ok"};

    // Loads the file (the listener hears the start of the flight in with
    // window id 0), then takes the window id and shows the two texts.
    TMessageBoxOkWindow(TFlyWindowListener* listener, const std::string& captionKey, const std::string& messageKey,
                        int32_t windowId);

    // The button's id becomes the result and the box flies out; neither the
    // hook nor the listener hears of the click itself.
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;

    TSimpleTextImage* GetCaption() const { return mCaption; }
    TSimpleTextImage* GetMessage() const { return mMessage; }
    // The message in place of the message key's term, UTF-8.
    void SetMessageUtf8(const std::string& text);
    // The caption and the message as the box shows them, on lines of their
    // own, whether or not the file gave it the labels to show them.
    std::string Text() const;

protected:
    // The text labels named "caption" and "mess", owned as children; null
    // when missing or not a label.
    TSimpleTextImage* mCaption = nullptr;
    TSimpleTextImage* mMessage = nullptr;
    std::string mCaptionText;
    std::string mMessageText;
};

class TMessageBoxOkCancelWindow : public TFlyWindow {
public:
    static constexpr const char* kFileName = "ui/mbokcancel.xml";
    // The box closes with the id of its button: "ok" 1, "cancel" 2.
    static constexpr int32_t kOk = 1;
    // A question is not asked without its text or either answer.
    static constexpr std::initializer_list<const char*> kControls = {"mess", "ok", "cancel"};

    TMessageBoxOkCancelWindow(TFlyWindowListener* listener, const std::string& captionKey,
                              const std::string& messageKey, int32_t windowId);

    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;

    TSimpleTextImage* GetCaption() const { return mCaption; }
    TSimpleTextImage* GetMessage() const { return mMessage; }

protected:
    TSimpleTextImage* mCaption = nullptr;
    TSimpleTextImage* mMessage = nullptr;
};

// The window id of the box that names a damaged file.
constexpr int32_t kDamagedFileBoxId = 401;

// Tells the player that file is damaged, so what they asked for cannot be
// shown: messageKey's term, its "%s" the file, in the game's OK box, which
// listener hears of as window kDamagedFileBoxId. When that box's own file is
// damaged too, the system error box says it instead, after lost: the text
// the refused window was to show, if any. Logged either way. The box added,
// or null when the system box told it.
TMessageBoxOkWindow* TellDamagedFile(TFlyWindowListener* listener, const std::string& file,
                                     const std::string& messageKey = "DamagedFileText",
                                     const std::string& lost = std::string());

// Adds window when TClassicWindow::CanBeShown(controls); otherwise deletes it
// and tells the player which file is damaged (TellDamagedFile with
// messageKey; a refused OK box's own text goes with it). True when it was
// added: only then does listener hear of the window again.
bool AddWindowOrTell(TClassicWindow* window, std::initializer_list<const char*> controls,
                     TFlyWindowListener* listener, const std::string& messageKey = "DamagedFileText");
