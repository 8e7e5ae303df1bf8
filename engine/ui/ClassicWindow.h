#pragma once
// The base of every screen and dialog: a window built from one ui file. Its
// "window" box gives the background, size, centre and fade; the other boxes
// give its controls, whose buttons, sliders and edit fields report to the
// window itself. The listener operations do nothing here; screens override
// the ones they need. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Tween.h"
#include "engine/ui/UIInfoHolder.h"
#include "engine/ui/UIWindowInfo.h"
#include "engine/ui/WidgetListeners.h"
#include "engine/ui/Window.h"

class TClassicWindow : public TMyWindow,
                       public TMyButtonListener,
                       public TBaseSliderListener,
                       public TMyEditListener {
public:
    static constexpr int kDesignWidth = 1360;
    static constexpr int kDesignHeight = 768;
    static constexpr int32_t kDescriptionWindowId = 4;

    // Auto-delete; with load, the file is read at once. A subclass that
    // replaces the holder or the control factory constructs without load and
    // calls LoadFromXml itself, since its overrides are not in place yet here.
    TClassicWindow(const std::string& fileName, bool load);
    // From the description of that name in InterfaceInfo: id 4, no controls,
    // not auto-delete.
    explicit TClassicWindow(const std::string& descriptionName);
    ~TClassicWindow() override;

    // Answered by the window and by its button-listener face alike.
    int32_t GetType() const override { return kWindowTypeClassic; }

    // Children, then the fade; the alpha follows the fade. Answers done.
    bool Update(float dt) override;
    void DrawSelf() override;
    // Fades in over the description's "alphatime", or shows at once.
    void OnShow() override;
    // Fades out from the current alpha, in proportion to it.
    void OnHide() override;
    // Centres the window on (x, y).
    void PlaceAt(int x, int y) override;

    virtual void LoadFromXml(const std::string& fileName, bool flag);
    // The control of a box; null for none, for "create" false and for types
    // that name no control.
    virtual TMyWindow* CreateControl(TUIBaseBox* box);
    // Drops the current holder and answers a new empty one.
    virtual TUIInfoHolder* CreateInfoHolder();
    virtual void ApplyWindowInfo(TUIClassicWindow* description);
    // Every direct child button reports to listener instead.
    virtual void SetButtonListener(TMyButtonListener* listener);
    // Stores the result and asks the window manager to remove the window.
    virtual void Close(int32_t result);

    // Whether the file gave the window its "window" description and each of
    // the named controls it cannot be used without: built without them it
    // would cover the screen with nothing to close it by. When not, logs that
    // the window could not be shown and the first part missing.
    bool CanBeShown(std::initializer_list<const char*> controls) const;

    TUIInfoHolder* GetHolder() const { return mHolder.get(); }
    TUIClassicWindow* GetDescription() const { return mDescription; }
    int32_t GetCloseResult() const { return mCloseResult; }
    // The ui file it was built from, for what the player is told.
    const std::string& GetFileName() const { return mFileName; }
    const TSprite& GetBackground() const { return mBackground; }
    const TTween& GetFade() const { return mFade; }

protected:
    // The "window" box of holder when it is a window description; another
    // class under that name is logged and counts as none.
    TUIClassicWindow* FindDescription(const TUIInfoHolder& holder, const std::string& source) const;
    // Size from the description, else the background, else the design area;
    // centred on the description's point.
    void SizeAndPlace();

    TTween mFade;
    TUIClassicWindow* mDescription = nullptr; // owned by the holder or InterfaceInfo
    float mStayTimer = 0.0f;                  // for windows that fly
    TSprite mBackground;
    int32_t mCloseResult = -1;
    std::unique_ptr<TUIInfoHolder> mHolder;
    std::string mFileName; // the file last loaded, for the log
};

// Adds window to the window manager when CanBeShown(controls); otherwise
// deletes it. True when it was added.
bool AddWindowIfUsable(TClassicWindow* window, std::initializer_list<const char*> controls);
