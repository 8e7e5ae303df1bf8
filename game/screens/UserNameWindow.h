#pragma once
// The dialog that asks for a new player's name: a text field of at most 10
// letters (Latin, Cyrillic А … я, digits) and OK / Cancel. Window id 101; its
// fly listener hears the closing button's id (1 confirms). Main thread only.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/ui/FlyWindow.h"

class TMyEditWindow;

class TUserNameWindow : public TFlyWindow, public TMyWindowListener {
public:
    static constexpr int32_t kWindowId = 101;
    static constexpr int32_t kConfirmId = 1;
    static constexpr int32_t kMaxNameLength = 10;
    // A name is typed into "edit" and confirmed with "ok".
    static constexpr std::initializer_list<const char*> kControls = {"edit", "ok"};

    explicit TUserNameWindow(TFlyWindowListener* listener);
    // Leaves text input as it was found.
    ~TUserNameWindow() override;

    // 1 closes with 1 only when a name was typed; any other id closes with it.
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;
    bool AcceptChar(int32_t editId, int32_t character) override;

    // The typed name, UTF-8.
    std::string GetName() const;
    TMyEditWindow* GetEdit() const { return mEdit; }

    // The letters a name may hold.
    static bool IsNameChar(int32_t character);

private:
    TMyEditWindow* mEdit = nullptr;
    bool mTextInputWasActive = false;
};

// Constructs the name dialog and adds it as a popup; when its file left it
// unusable, tells the player so with messageKey (see TellDamagedFile) and
// answers null.
TUserNameWindow* ShowUserNameWindow(TFlyWindowListener* listener,
                                    const std::string& messageKey = "DamagedFileText");
