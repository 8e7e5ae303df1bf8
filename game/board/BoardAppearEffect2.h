#pragma once
// The tiles of a freshly dealt layout fading in one by one, each after its
// own random delay, with the clatter of a landing tile. The board draws it in
// place of the layout until it reports the end.
#include <memory>
#include <vector>

#include "engine/graphics/FadeSprite.h"

class BoardAppearEffect2Listener {
public:
    virtual ~BoardAppearEffect2Listener() = default;
    // Never called by the effect; kept so the board's listener has its shape.
    virtual void OnAppearReserved1() {}
    virtual void OnAppearReserved2() {}
    // Every tile is in; told on every update until the board deletes the effect.
    virtual void OnAppearFinished() {}
};

class BoardAppearEffect2 : public AlphaStaticImageListener {
public:
    // tilePictures: the pictures of the tiles to show, in draw order (the
    // board passes the present tiles of type 0); those without a texture are
    // skipped. Each fading sprite shares its tile's texture.
    BoardAppearEffect2(const std::vector<const TSprite*>& tilePictures, BoardAppearEffect2Listener* listener);
    ~BoardAppearEffect2() override;

    void OnDelayOver() override;
    bool StopPingPong(float alpha) override;

    void Update(float dt);
    void Draw();

    BoardAppearEffect2Listener* mListener = nullptr;
    std::vector<std::unique_ptr<TFadeSprite>> mSprites;

protected:
    // "collappear", unless it is still playing from an earlier tile.
    virtual bool IsAppearSoundPlaying() const;
    virtual void PlayAppearSound();
};
