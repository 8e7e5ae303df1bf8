/*
 * Declares the callback interfaces for buttons, fly windows, sliders and edit fields. Each method
 * has an inline default: notifications do nothing, CanClick leaves the click allowed, and each
 * Accept method returns true. An owner that overrides nothing therefore lets every click, key,
 * character and text through, and it overrides only the calls it cares about.
 */
#pragma once
// The interfaces through which widgets and dialogs report to their owners.
// Every operation has a default, so an owner overrides only what it needs.
// The parent id is the id of the widget's parent window, or -1 without one.
#include <cstdint>
#include <string>

// Forward declarations are enough, since these types appear only as pointers in the signatures.
class TMyWindow;
class TMyButton;
class TFlyWindow;
class TBaseSlider;

class TMyButtonListener {
public:
    // Virtual destructor, so an owner can be deleted through a listener pointer.
    virtual ~TMyButtonListener() = default;
    // A window that implements this answers its own window type code.
    virtual int32_t GetType() const { return 0; }
    // Clear *allow to veto the click.
    virtual void CanClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button, bool* allow)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
        // allow may be null; the default writes true only through a non-null pointer, and an
        // override that vetoes must write false through it.
        if (allow)
            *allow = true;
    }
    virtual void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    virtual void OnDisabledButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    virtual void OnButtonDown(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    virtual void OnButtonEnter(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    virtual void OnButtonLeave(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    // These callbacks take only the button, without parent or ids, so an owner telling buttons
    // apart must compare the pointer.
    virtual void OnButtonMoveDone(TMyButton* button) { (void)button; }
    virtual void OnButtonMoveStart(TMyButton* button) { (void)button; }
    virtual void OnButtonRawUp(TMyButton* button) { (void)button; }
    virtual void OnButtonRawDown(TMyButton* button) { (void)button; }
    virtual void OnButtonRawMove(TMyButton* button) { (void)button; }
};

class TFlyWindowListener {
public:
    // Each fly window callback takes the window and its id; OnFlyWindowClosed adds the result the
    // window closed with.
    virtual ~TFlyWindowListener() = default;
    virtual void OnFlyInStart(TFlyWindow* window, int32_t windowId) { (void)window, (void)windowId; }
    virtual void OnFlyWindowShown(TFlyWindow* window, int32_t windowId) { (void)window, (void)windowId; }
    virtual void OnFlyWindowClosed(TFlyWindow* window, int32_t windowId, int32_t result)
    {
        (void)window, (void)windowId, (void)result;
    }
    // Takes the same four parameters as TMyButtonListener::OnButtonClick.
    virtual void OnFlyWindowButton(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button)
    {
        (void)parentId, (void)parent, (void)buttonId, (void)button;
    }
    virtual void OnFlyOutStart(TFlyWindow* window, int32_t windowId) { (void)window, (void)windowId; }
    virtual void OnFlyWindowShow(TFlyWindow* window, int32_t windowId) { (void)window, (void)windowId; }
    virtual void OnFlyWindowHide(TFlyWindow* window, int32_t windowId) { (void)window, (void)windowId; }
};

class TBaseSliderListener {
public:
    virtual ~TBaseSliderListener() = default;
    // Both slider callbacks get the slider's id, its value as a float and the slider itself.
    virtual void OnSliderChanging(int32_t sliderId, float value, TBaseSlider* slider)
    {
        (void)sliderId, (void)value, (void)slider;
    }
    virtual void OnSliderChanged(int32_t sliderId, float value, TBaseSlider* slider)
    {
        (void)sliderId, (void)value, (void)slider;
    }
};

// Texts are UTF-16; characters are Unicode code points.
class TMyEditListener {
public:
    virtual ~TMyEditListener() = default;
    // The text is UTF-16, so a character outside the basic plane takes two units of it.
    virtual void OnEditEnter(int32_t editId, const std::u16string& text) { (void)editId, (void)text; }
    virtual bool AcceptKey(int32_t editId, int32_t key)
    {
        (void)editId, (void)key;
        return true;
    }
    // character is a full code point in an int32_t, so values above 0xFFFF fit, unlike a single
    // UTF-16 unit.
    virtual bool AcceptChar(int32_t editId, int32_t character)
    {
        (void)editId, (void)character;
        return true;
    }
    // The default accepts any text, including an empty one.
    virtual bool AcceptText(int32_t editId, const std::u16string& text)
    {
        (void)editId, (void)text;
        return true;
    }
};
