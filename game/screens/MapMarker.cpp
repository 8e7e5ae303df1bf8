/*
 * Draws one level marker of the map and answers hit tests for it. The map sets the marker's
 * position, size, shared sprites and star layout. It then calls Draw each frame, DrawPlate for
 * hovered markers and UpdateHover on pointer moves. The hovered and pressed flags choose the board
 * frame, and while pressed they shift the stars and the preview down and right by kPressedShift.
 * The map places the label once, from PlateCentreX.
 */
#include "game/screens/MapMarker.h"

#include "engine/graphics/Cursors.h"
#include "engine/ui/SimpleTextImage.h"

#include <algorithm>

namespace {

// A sprite counts as drawable only when it exists, has a texture of nonzero width and is visible,
// so a picture that failed to load is skipped.
bool Drawable(const TSprite* sprite)
{
    return sprite && sprite->mTexture && sprite->mTexture->GetWidth() != 0 && sprite->mVisible;
}

} // namespace

int32_t MarkerImageForGameType(int32_t gameType)
{
    return GameModeOf(gameType).markerImage;
}

TMapMarker::TMapMarker() : label(std::make_unique<TSimpleTextImage>())
{
    label->SetFont("default");
    label->mW = kLabelW;
    label->mH = kLabelH;
    label->mAlign = TSimpleTextImage::kAlignCentre;
    label->mColor = TColorF{};
    label->mOverColor = TColorF{};
}

TMapMarker::~TMapMarker() = default;

int32_t TMapMarker::Frame() const
{
    // Pressed takes precedence over hovered, so a pressed marker shows frame 2 even though hovered
    // is also set.
    return pressed ? 2 : (hovered ? 1 : 0);
}

void TMapMarker::StarPosition(int i, int& sx, int& sy) const
{
    const int d = pressed ? kPressedShift : 0;
    sx = x + starX + d;
    sy = y + starY + d;
    // Each earlier star adds its own width plus the gap, and the first `stars` slots use the gold
    // picture. With gold stars 20 px wide and a gap of 4, star 2 starts 48 px right of star 0.
    for (int k = 0; k < i; ++k) {
        const TSprite* star = k < stars ? goldStar : grayStar;
        const int width = star && star->mTexture ? star->mTexture->GetWidth() : 0;
        sx += width + starSpaceX;
    }
}

void TMapMarker::Draw(int ox, int oy)
{
    if (Drawable(board)) {
        const int width = board->mTexture->GetWidth();
        // The board texture stacks three equal frames. With a height of 240, f is 80 and the
        // hovered frame is read from y 80 to 160.
        const int f = board->mTexture->GetHeight() / 3;
        board->mCentered = false;
        board->mX = float(ox + x);
        board->mY = float(oy + y);
        board->mParams.mFlags |= kDrawSourceRect;
        board->mParams.mSrcX = 0.0f;
        board->mParams.mSrcY = float(Frame() * f);
        board->mParams.mSrcW = float(width);
        board->mParams.mSrcH = float(f);
        board->Draw();
    }
    for (int i = 0; i < 3; ++i) {
        TSprite* star = i < stars ? goldStar : grayStar;
        if (!Drawable(star))
            continue;
        int sx = 0, sy = 0;
        StarPosition(i, sx, sy);
        star->mCentered = false;
        star->mX = float(ox + sx);
        star->mY = float(oy + sy);
        star->Draw();
    }
    if (Drawable(&preview)) {
        const int d = pressed ? kPressedShift : 0;
        preview.mCentered = true;
        preview.mX = float(ox + x + previewX + d);
        preview.mY = float(oy + y + previewY + d);
        preview.Draw();
    }
}

int TMapMarker::PlateCentreX() const
{
    int centre = int(float(x) + float(w) * 0.5f);
    const int half = plate && plate->mTexture ? plate->mTexture->GetWidth() / 2 : 0;
    // For example, a marker at x 10 and 100 wide gives a centre of 60. With a half-width of 75 and
    // an area from 0 that is 600 wide, min keeps 60 and max raises it to 75, so the plate's left
    // end meets the area's edge.
    if (plateAreaW > 0 && half > 0) {
        // Left first: a plate wider than the area keeps its left end inside.
        centre = std::min(centre, plateAreaX + plateAreaW - half);
        centre = std::max(centre, plateAreaX + half);
    }
    return centre;
}

void TMapMarker::DrawPlate(int ox, int oy)
{
    if (Drawable(plate)) {
        plate->mCentered = true;
        plate->mX = float(ox + PlateCentreX());
        // The plate sits 14 px below the marker's top, centred on PlateCentreX. The label keeps
        // the place BuildMarkers gave it, and only its draw offset follows the window.
        plate->mY = float(oy + y + 14);
        plate->Draw();
    }
    label->mDrawOffsetX = ox;
    label->mDrawOffsetY = oy;
    label->Draw();
}

bool TMapMarker::Contains(int px, int py) const
{
    return x <= px && px < x + w && y <= py && py < y + h;
}

bool TMapMarker::UpdateHover(int px, int py)
{
    const bool inside = Contains(px, py);
    if (inside) {
        if (TGameCursors* cursors = TGameCursors::Existing())
            cursors->SelectCursor("hand");
    }
    hovered = inside;
    // Moving out of the marker drops a press, so the marker returns to frame 0 instead of staying
    // pushed down.
    if (!inside)
        pressed = false;
    return inside;
}
