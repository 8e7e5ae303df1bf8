/*
 * Fades a board's tile pictures in, each after its own random delay, and tells a listener when all
 * have finished. The constructor builds one fading sprite per textured picture, and each sprite
 * reports the end of its delay back to this object, which then plays a landing sound. Update
 * advances the sprites and Draw paints them.
 */
#include "game/board/BoardAppearEffect2.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Random.h"

namespace {
constexpr const char* kAppearSound = "collappear";
constexpr float kFadeSeconds = 0.3f;
constexpr float kMaxDelay = 1.5f;
} // namespace

BoardAppearEffect2::BoardAppearEffect2(const std::vector<const TSprite*>& tilePictures,
                                       BoardAppearEffect2Listener* listener)
    : mListener(listener)
{
    for (const TSprite* picture : tilePictures) {
        // Pictures without a texture get no sprite; with none left, the first Update reports the
        // effect finished at once.
        if (!picture || !picture->mTexture)
            continue;
        auto sprite = std::make_unique<TFadeSprite>();
        sprite->ShareTexture(*picture);
        sprite->mCentered = true;
        sprite->mX = float(picture->GetCenterX());
        sprite->mY = float(picture->GetCenterY());
        sprite->SetAlpha(0.0f);
        sprite->FadeTo(0.0f, 1.0f, kFadeSeconds);
        // A fraction times kMaxDelay: a draw of 0.5 waits 0.75 s before its 0.3 s fade.
        sprite->mDelay = EngineRandFraction() * kMaxDelay;
        sprite->mListener = this;
        mSprites.push_back(std::move(sprite));
    }
}

BoardAppearEffect2::~BoardAppearEffect2() = default;

void BoardAppearEffect2::OnDelayOver()
{
    // Tiles land close together: one clatter at a time, not a pile of them.
    if (!IsAppearSoundPlaying())
        PlayAppearSound();
}

bool BoardAppearEffect2::StopPingPong(float)
{
    return false;
}

bool BoardAppearEffect2::IsAppearSoundPlaying() const
{
    return TSoundManager::Exists() && TSoundManager::Instance()->IsSoundPlaying(kAppearSound);
}

void BoardAppearEffect2::PlayAppearSound()
{
    if (TSoundManager::Exists())
        TSoundManager::Instance()->Play(kAppearSound);
}

void BoardAppearEffect2::Update(float dt)
{
    bool running = false;
    for (const auto& sprite : mSprites)
        if (!sprite->mTween.mDone)
            running = true;
    if (running) {
        // A sprite's Update answering false means it is still fading, so any such sprite keeps the
        // effect running.
        running = false;
        for (const auto& sprite : mSprites)
            if (!sprite->Update(dt))
                running = true;
    }
    if (!running && mListener)
        mListener->OnAppearFinished();
}

void BoardAppearEffect2::Draw()
{
    for (const auto& sprite : mSprites)
        sprite->Draw();
}
