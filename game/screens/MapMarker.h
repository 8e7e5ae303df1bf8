#pragma once
// A level's clickable tile on the stage map: a framed picture chosen by the
// level's game mode (three frames stacked: normal, hovered, pressed), up to
// three stars for the player's best result, the layout's preview and, while
// hovered, a plate with the mode's name. The map owns the markers and shares
// its pictures with them. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/graphics/Sprite.h"
#include "game/layouts/GameModes.h"

class TSimpleTextImage;

// The number n of the marker picture "textures/map/level<n>" (1 to 7) of a
// game type.
int32_t MarkerImageForGameType(int32_t gameType);

class TMapMarker {
public:
    static constexpr int32_t kLabelW = 300;
    static constexpr int32_t kLabelH = 20;
    static constexpr int32_t kPressedShift = 2;

    // Everything zero; the label in the "default" font, 300 x 20, centred,
    // white.
    TMapMarker();
    ~TMapMarker();
    TMapMarker(const TMapMarker&) = delete;
    TMapMarker& operator=(const TMapMarker&) = delete;

    // The marker's frame for its state, the stars and the preview, with the
    // map window drawn at (ox, oy).
    void Draw(int ox, int oy);
    // The plate centred on the marker's top and the mode's name over it.
    void DrawPlate(int ox, int oy);
    // The x the plate and its label are centred on: the marker's middle,
    // moved only as far as keeps the plate inside the plate area.
    int PlateCentreX() const;
    // Hover test at a point of the map window: inside selects the cursor
    // "hand"; outside also ends a press. Answers inside.
    bool UpdateHover(int px, int py);
    bool Contains(int px, int py) const;
    // The top-left corner of star i (0 to 2) as drawn.
    void StarPosition(int i, int& sx, int& sy) const;
    // The frame of the board picture the state draws (0 normal, 1 hovered,
    // 2 pressed).
    int32_t Frame() const;

    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    TSprite* board = nullptr; // the map's, shared
    TSprite* goldStar = nullptr;
    TSprite* grayStar = nullptr;
    TSprite* plate = nullptr;
    TSprite preview;
    bool hovered = false;
    bool pressed = false;
    int32_t stars = 0;
    int32_t starX = 0;
    int32_t starY = 0;
    int32_t starSpaceX = 0;
    int32_t previewX = 0;
    int32_t previewY = 0;
    int32_t plateAreaX = 0; // columns the plate stays within; width 0: none
    int32_t plateAreaW = 0;
    std::unique_ptr<TSimpleTextImage> label; // not a child window
};
