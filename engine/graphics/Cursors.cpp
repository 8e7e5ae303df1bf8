/*
 * Manages the program's mouse cursors, read from an XML list, and the single process-wide
 * TGameCursors that owns them. Each cursor is either a sprite the program draws or an OS cursor
 * set from a PNG. LoadFromFile builds and checks each cursor, loads the images, drops grids wider
 * than their picture and selects "default". Lookup by name only considers cursors whose system
 * flag differs from the custom-cursor mode. Update steps the current cursor's frames and shows or
 * hides the OS pointer depending on whether the program draws one, and Draw places the sprite so
 * that its hotspot lies on the mouse.
 */
#include "engine/graphics/Cursors.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Logger.h"
#include "engine/core/OsServices.h"
#include "engine/core/Xml.h"

namespace {

// Created by Instance on first use and deleted by Destroy; Existing never creates it.
TGameCursors* gCursors = nullptr;

} // namespace

// ---- TGameCursor ----

bool TGameCursor::IsWellFormed() const
{
    if (mSystem)
        return true;
    if (mFrames < 1)
        return false;
    // A grid needs a cell to divide the image by.
    return mFrames == 1 || (mRect[2] > 0 && mRect[3] > 0);
}

void TGameCursor::GetFrameRect(int frame, int& x, int& y, int& w, int& h) const
{
    // Grid example: an image 128 wide with 32-wide cells has 4 columns, so frame 5 sits at x 32,
    // one cell height down.
    if (mFrames != 1) {
        const int cellW = mRect[2];
        const int cellH = mRect[3];
        const int imageW = mSprite.mTexture ? mSprite.mTexture->GetWidth() : 0;
        const int columns = cellW > 0 ? imageW / cellW : 0;
        w = cellW;
        h = cellH;
        if (columns <= 0) {
            // No picture to lay the grid on: the first cell.
            x = 0;
            y = 0;
            return;
        }
        x = cellW * (frame % columns);
        y = cellH * (frame / columns);
        return;
    }
    if (mRect[2] > 0) {
        x = mRect[0];
        y = mRect[1];
        w = mRect[2];
        h = mRect[3];
        return;
    }
    // A single frame without a rectangle gets zeros, which SetSourceToFrame turns into drawing the
    // whole image.
    x = y = w = h = 0;
}

void TGameCursor::SetSourceToFrame(int frame)
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    GetFrameRect(frame, x, y, w, h);
    TDrawParams& p = mSprite.mParams;
    if (w > 0 && h > 0) {
        p.mSrcX = float(x);
        p.mSrcY = float(y);
        p.mSrcW = float(w);
        p.mSrcH = float(h);
        p.mFlags |= kDrawSourceRect;
    } else {
        p.mSrcX = p.mSrcY = p.mSrcW = p.mSrcH = 0.0f;
        p.mFlags &= ~uint32_t(kDrawSourceRect);
    }
}

void TGameCursor::LoadImage()
{
    mSprite.SetImage(mFileName);
    // The image must be set first, because the grid columns come from the texture width.
    SetSourceToFrame(mCurrentFrame);
}

void TGameCursor::Update(float dt)
{
    mElapsed += dt;
    // At most one frame per call. A speed of 0 advances on every update.
    if (mElapsed < mSpeed)
        return;
    ++mCurrentFrame;
    if (mCurrentFrame >= mFrames)
        mCurrentFrame = 0;
    mElapsed = 0.0f;
    SetSourceToFrame(mCurrentFrame);
}

void TGameCursor::Activate()
{
    mElapsed = 0.0f;
    mCurrentFrame = 0;
    SetSourceToFrame(0);
}

void TGameCursor::Draw(int mouseX, int mouseY)
{
    const TDrawParams& p = mSprite.mParams;
    const bool source = (p.mFlags & kDrawSourceRect) != 0;
    const int imageW = mSprite.mTexture ? mSprite.mTexture->GetWidth() : 0;
    const int imageH = mSprite.mTexture ? mSprite.mTexture->GetHeight() : 0;
    const int w = source && p.mSrcW > 0.0f ? int(p.mSrcW) : imageW;
    const int h = source && p.mSrcH > 0.0f ? int(p.mSrcH) : imageH;
    mSprite.mVisible = true;
    mSprite.mCentered = true;
    // The sprite is drawn centred, so adding half its size and subtracting the hotspot puts the
    // hotspot on the mouse. For example, a 32×32 cursor with hotspot 0,0 and the mouse at 100,100
    // is centred at 116,116.
    mSprite.mX = float(mouseX + w / 2 - mHotspotX);
    mSprite.mY = float(mouseY + h / 2 - mHotspotY);
    DrawSprite();
}

void TGameCursor::DrawAt(int x, int y)
{
    mSprite.mVisible = true;
    mSprite.mCentered = true;
    mSprite.mX = float(x);
    mSprite.mY = float(y);
    DrawSprite();
}

void TGameCursor::DrawSprite()
{
    if (mSprite.mTexture && mSprite.mTexture->GetWidth() > 0 && mSprite.mVisible)
        mSprite.Draw();
}

// ---- TSystemGameCursor ----

void TSystemGameCursor::Activate()
{
    // The OS draws this cursor; its frames are not reset.
    SetOsCursorFromPng(mFileName, mHotspotX, mHotspotY);
}

// ---- TGameCursors ----

TGameCursors* TGameCursors::Instance()
{
    if (!gCursors)
        gCursors = new TGameCursors();
    return gCursors;
}

TGameCursors* TGameCursors::Existing()
{
    return gCursors;
}

void TGameCursors::Destroy()
{
    delete gCursors;
    gCursors = nullptr;
}

TGameCursors::~TGameCursors()
{
    mCurrent = nullptr;
    for (TGameCursor* cursor : mCursors)
        delete cursor;
}

bool TGameCursors::LoadFromFile(const std::string& path)
{
    TiXmlElement* root = XmlOpenShared(path);
    if (!root) {
        // The shared document is closed on failure as well.
        XmlCloseShared();
        return false;
    }
    TiXmlElement* list = root->FirstChildElement("cursors");
    for (TiXmlElement* e = list ? list->FirstChildElement("cursor") : nullptr; e;
         e = e->NextSiblingElement("cursor")) {
        TGameCursor* cursor = XmlGetBool(e, "system", false) ? new TSystemGameCursor() : new TGameCursor();
        cursor->mName = XmlGetString(e, "name", "");
        cursor->mFileName = XmlGetString(e, "filename", "");
        // The return value is ignored; on a malformed rect the parts read before the mismatch are
        // written, and the rest keep their earlier values.
        XmlGetInt4(cursor->mRect, ",", e, "rect");
        const std::string hotspot = XmlGetString(e, "hotspot", "");
        int hx = 0;
        int hy = 0;
        // The hotspot is taken only when both numbers are read.
        if (std::sscanf(hotspot.c_str(), "%d,%d", &hx, &hy) == 2) {
            cursor->mHotspotX = hx;
            cursor->mHotspotY = hy;
        }
        cursor->mFrames = XmlGetInt(e, "frames", 1);
        cursor->mSpeed = XmlGetFloat(e, "speed", 0.0f);
        if (!cursor->IsWellFormed()) {
            TLogger::Log("cursor %s refused: %d frames need a cell of positive size", cursor->mName.c_str(),
                         int(cursor->mFrames));
            delete cursor;
            continue;
        }
        mCursors.push_back(cursor);
    }

    // Images are loaded only after parsing, so the width check below can see each texture.
    for (TGameCursor* cursor : mCursors)
        cursor->LoadImage();
    // A grid whose cell is wider than its picture has no column to step through.
    for (size_t i = mCursors.size(); i-- > 0;) {
        TGameCursor* cursor = mCursors[i];
        const int imageW = cursor->mSprite.mTexture ? cursor->mSprite.mTexture->GetWidth() : 0;
        if (cursor->mSystem || cursor->mFrames == 1 || imageW == 0 || imageW >= cursor->mRect[2])
            continue;
        TLogger::Log("cursor %s refused: its cell is wider than %s", cursor->mName.c_str(),
                     cursor->mFileName.c_str());
        if (mCurrent == cursor)
            mCurrent = nullptr;
        mCursors.erase(mCursors.begin() + long(i));
        delete cursor;
    }

    // Every attribute has been copied into strings, so closing the shared document after selection
    // leaves nothing pointing into it.
    SelectDefault();
    XmlCloseShared();
    return true;
}

TGameCursor* TGameCursors::FindByName(const std::string& name) const
{
    for (TGameCursor* cursor : mCursors) {
        if (cursor->mSystem != mGameCursorMode && cursor->mName == name)
            return cursor;
    }
    return nullptr;
}

void TGameCursors::SelectDefault()
{
    if (mCursors.empty())
        return;
    // Without a "default", mCurrent stays null and nothing is drawn.
    mCurrent = FindByName("default");
    if (mCurrent)
        mCurrent->Activate();
    else
        TLogger::Log("no cursor named default: the pointer is not drawn");
}

void TGameCursors::SelectCursor(const std::string& name)
{
    TGameCursor* cursor = FindByName(name);
    // Reselecting the current cursor does not re-activate it, so its animation carries on.
    if (cursor && cursor != mCurrent) {
        mCurrent = cursor;
        cursor->Activate();
    }
}

void TGameCursors::SetCustomCursor(bool on)
{
    mGameCursorMode = on;
    if (mCurrent) {
        // Switches to the same-named cursor of the other kind; if there is none, the current
        // cursor stays.
        TGameCursor* cursor = FindByName(mCurrent->mName);
        if (cursor && cursor != mCurrent) {
            mCurrent = cursor;
            cursor->Activate();
        }
    }
    // The OS pointer is hidden only while the program draws its own.
    SDL_ShowCursor(DrawsPointer() ? SDL_DISABLE : SDL_ENABLE);
}

bool TGameCursors::DrawsPointer() const
{
    return mGameCursorMode && mCurrent && !mCurrent->mSystem && mCurrent->mSprite.mTexture &&
           mCurrent->mSprite.mTexture->GetWidth() > 0;
}

void TGameCursors::Update(float dt)
{
    // Frames advance only while the mouse is inside.
    if (mMouseInside && mCurrent)
        mCurrent->Update(dt);
    SDL_ShowCursor(DrawsPointer() ? SDL_DISABLE : SDL_ENABLE);
}

void TGameCursors::Draw()
{
    if (mMouseInside && mCurrent)
        mCurrent->Draw(mMouseX, mMouseY);
}
