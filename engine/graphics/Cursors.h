#pragma once
// The mouse pointer: game-drawn cursors (an image, possibly an animated grid
// of frames, drawn over everything at the mouse position) or operating-system
// colour cursors, read from "cursors.xml". Windows ask for a cursor by name;
// the player's option chooses which kind is in use. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"


class TGameCursor {
public:
    TGameCursor() = default;
    TGameCursor(const TGameCursor&) = delete;
    TGameCursor& operator=(const TGameCursor&) = delete;
    virtual ~TGameCursor() = default;

    virtual void LoadImage();
    // Advances the frame once the elapsed time reaches the speed.
    virtual void Update(float dt);
    // Back to frame 0.
    virtual void Activate();
    // The hotspot lands on (mouseX, mouseY).
    virtual void Draw(int mouseX, int mouseY);
    // Centred on (x, y).
    virtual void DrawAt(int x, int y);

    // Frame i of a grid (more than one frame: cells of the rectangle's size
    // from the image's top-left corner, left to right, top to bottom), else
    // the rectangle when it has a width, else the whole image (w = h = 0).
    void GetFrameRect(int frame, int& x, int& y, int& w, int& h) const;
    // False for a file entry the cursor cannot be drawn from.
    bool IsWellFormed() const;

    std::string mName;
    std::string mFileName;
    int32_t mRect[4] = {0, 0, 0, 0}; // x, y, width, height
    int32_t mHotspotX = 0;
    int32_t mHotspotY = 0;
    int32_t mFrames = 1;
    float mSpeed = 0.0f; // seconds per frame
    bool mSystem = false;
    float mElapsed = 0.0f;
    int32_t mCurrentFrame = 0;
    TSprite mSprite;

protected:
    void SetSourceToFrame(int frame);
    void DrawSprite();
};

// An operating-system colour cursor, made from its PNG each time it becomes
// current (the one made before is freed then).
class TSystemGameCursor : public TGameCursor {
public:
    TSystemGameCursor() { mSystem = true; }

    // Nothing to load ahead: the picture is read when the cursor is set.
    void LoadImage() override {}
    void Update(float) override {}
    // A missing picture leaves the OS cursor as it was.
    void Activate() override;
    void Draw(int, int) override {}
};

class TGameCursors {
public:
    // Made on first use; Destroy deletes it with every cursor.
    static TGameCursors* Instance();
    // The set when it exists, else null (never creates it).
    static TGameCursors* Existing();
    static void Destroy();

    TGameCursors(const TGameCursors&) = delete;
    TGameCursors& operator=(const TGameCursors&) = delete;
    ~TGameCursors();

    // Appends the cursors of the file (those read before stay), loads every
    // image and selects "default". False when the file gave no document.
    bool LoadFromFile(const std::string& path);
    // The first cursor of the current mode's kind with exactly that name.
    TGameCursor* FindByName(const std::string& name) const;
    // "default" of the current mode becomes current; without one there is no
    // current cursor.
    void SelectDefault();
    // A cursor of that name in the current mode, when it is not current yet,
    // becomes current and is activated; otherwise nothing changes.
    void SelectCursor(const std::string& name);
    // Game-drawn cursors (on) or system cursors (off); the current cursor's
    // namesake of the new kind takes over when there is one. The OS cursor
    // shows exactly when no game cursor is drawn (see DrawsPointer).
    void SetCustomCursor(bool on);
    bool IsCustomCursor() const { return mGameCursorMode; }
    // True when a game cursor with a picture is current in game-cursor mode;
    // otherwise the system pointer stands in, so there is always a pointer.
    bool DrawsPointer() const;

    // Per frame, from the main loop: while the mouse is inside, the current
    // cursor advances; the OS cursor is hidden exactly while DrawsPointer().
    void Update(float dt);
    // Per frame, last: the current cursor at the mouse position while inside.
    void Draw();

    // From the input dispatcher, in design units.
    void SetMousePos(int x, int y)
    {
        mMouseX = x;
        mMouseY = y;
    }
    void SetMouseInside(bool inside) { mMouseInside = inside; }
    int GetMouseX() const { return mMouseX; }
    int GetMouseY() const { return mMouseY; }
    bool IsMouseInside() const { return mMouseInside; }

    TGameCursor* GetCurrent() const { return mCurrent; }
    const std::vector<TGameCursor*>& GetCursors() const { return mCursors; }

private:
    TGameCursors() = default;

    std::vector<TGameCursor*> mCursors; // owned, in file order
    TGameCursor* mCurrent = nullptr;
    int mMouseX = 0;
    int mMouseY = 0;
    bool mMouseInside = true;
    bool mGameCursorMode = true;
};
