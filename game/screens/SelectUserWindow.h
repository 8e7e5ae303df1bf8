#pragma once
// The profile dialog: six name slots, one per player, a pick by click, and
// "create" (through the name dialog), "delete" (after a warning) and "ok".
// Creations and deletions take effect in the settings at once; the pick is
// applied by the opener, which reads GetSelected when told the dialog closed
// (window id 305, result 0) and IsChanged says so. Main thread only.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/ui/DialogShade.h"
#include "engine/ui/FlyWindow.h"

class TSimpleTextSelected;

class TSelectUserWindow : public TFlyWindow, public TFlyWindowListener, public TMyWindowListener {
public:
    static constexpr int32_t kWindowId = 305;
    static constexpr int kSlots = 6;
    static constexpr int32_t kCreateId = 1;
    static constexpr int32_t kDeleteId = 2;
    static constexpr int32_t kDeleteWarningId = 1;
    static constexpr int32_t kRefusedBoxId = -1;
    // Without "ok" nothing closes the list.
    static constexpr std::initializer_list<const char*> kControls = {"ok"};

    // A dialog opened over this one stands lower, so that the list's top
    // and the title stay in sight, and this one darkens under it.
    static constexpr int kNestedCentreY = 592;

    explicit TSelectUserWindow(TFlyWindowListener* listener);
    ~TSelectUserWindow() override;

    bool Update(float dt) override;
    void DrawOverChildren() override;
    void OnFlyWindowShow(TFlyWindow* window, int32_t windowId) override;
    void OnFlyWindowHide(TFlyWindow* window, int32_t windowId) override;

    TMyWindow* CreateControl(TUIBaseBox* box) override;
    TUIInfoHolder* CreateInfoHolder() override;
    void OnButtonClick(int32_t parentId, TMyWindow* parent, int32_t buttonId, TMyButton* button) override;
    void OnFlyWindowClosed(TFlyWindow* window, int32_t windowId, int32_t result) override;
    void OnWindowMouseUp(TMyWindow* window, const TMouseEvent& event) override;

    int32_t GetSelected() const { return mSelected; }
    bool IsChanged() const { return mChanged; }
    TSimpleTextSelected* GetNameLabel(int slot) const { return mNameLabels[size_t(slot)]; }
    const TShadow* GetShadow() const { return mShadow.Get(); }

private:
    void RefreshNames();
    void ShowSelection();
    // Players shown: a settings file may hold more than there are slots.
    int ShownPlayers() const;
    // Adds the dialog, lower down, when CanBeShown(controls); otherwise the
    // player is told which file is damaged.
    void OpenNested(TFlyWindow* dialog, std::initializer_list<const char*> controls);

    TMyButton* mDeleteButton = nullptr;
    TMyButton* mOkButton = nullptr;
    TMyButton* mCreateButton = nullptr;
    std::array<TSimpleTextSelected*, kSlots> mNameLabels{};
    int32_t mSelected = -1;
    bool mChanged = false;
    // While a dialog of its own is open; a second one keeps the dimming up.
    TDialogShade mShadow{0.5f, false};
};
