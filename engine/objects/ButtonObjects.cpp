/*
 * Draws and drives the room buttons. Each two-picture button draws whichever sprite Shown() picks
 * from its IsDown state. The light check button flips when its shown picture is pressed, and with
 * an unpush time a tween later pops it and runs event 0. The click button is down only from a
 * press its base handler takes until the release, and only when it has a second picture. The
 * sequence control offers each press to its children, records and locks the child that takes it,
 * and runs event 0 when the entry is right. Once every child is locked without a match, it plays a
 * sound and unlocks them all after a timer.
 */
#include "engine/objects/ButtonObjects.h"

#include <algorithm>

#include "engine/core/StringUtils.h"
#include "engine/core/UserInfo.h"
#include "engine/core/Xml.h"
#include "engine/graphics/SafeTrunc.h"
#include "engine/objects/ObjectSupport.h"

namespace {

void DrawSprite(TSprite& sprite)
{
    // A sprite with no texture loaded, or one that is hidden, draws nothing.
    if (sprite.GetTexture() && sprite.mVisible)
        sprite.Draw();
}

void LoadChildSprite(TSprite& sprite, TiXmlElement* element, const char* name, const std::string& prefix)
{
    // The sprite is reset first, so when the element is null only a default sprite remains rather
    // than values from an earlier load.
    sprite = TSprite();
    if (element)
        LoadSpriteFromXml(sprite, element->FirstChildElement(name), prefix);
}

// The sprite's box: its texture's size, from its position.
bool InSpriteBox(const TSprite& sprite, int x, int y)
{
    const CountedPtr<TTexture> texture = sprite.GetTexture();
    const int w = texture ? texture->GetWidth() : 0;
    const int h = texture ? texture->GetHeight() : 0;
    const float left = sprite.mX, top = sprite.mY;
    // The box is half-open from the sprite's top-left. With the sprite at (10, 20) and a 30 by 40
    // texture, x from 10 to 39 and y from 20 to 59 hit, and x = 40 misses. With no texture the box
    // is empty and nothing hits.
    return left <= float(x) && float(x) < left + float(w) && top <= float(y) && float(y) < top + float(h);
}

} // namespace

// ---- two-picture buttons ----

void TTwoPictureButton::Draw()
{
    TObject::Draw();
    // The picture chosen by IsDown is drawn after the base, so it lies over whatever the base
    // draws.
    DrawSprite(Shown());
}

void TTwoPictureButton::LoadResources()
{
    TObject::LoadResources();
    mNormalSprite.SetImage(mNormalSprite.mImageName);
    mPushedSprite.SetImage(mPushedSprite.mImageName);
}

void TTwoPictureButton::FreeResources()
{
    TObject::FreeResources();
    mNormalSprite.ReleaseImage();
    mPushedSprite.ReleaseImage();
}

void TLightCheckButtonObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    LoadChildSprite(mNormalSprite, element, "normal_image", prefix);
    LoadChildSprite(mPushedSprite, element, "pushed_image", prefix);
    mPushed = XmlGetBool(element, "pushed", false);
    mUnpushTime = XmlGetFloat(element, "unpushtime", 0.0f);
}

bool TLightCheckButtonObject::HitTest(int x, int y)
{
    return InSpriteBox(Shown(), x, y);
}

bool TLightCheckButtonObject::OnMouseDown(TMouseEvent& event)
{
    // A locked button ignores the press. The hit uses the shown sprite's own HitTest, not the box
    // test that HitTest uses.
    if (mLocked || !Shown().HitTest(event.x, event.y))
        return false;
    mPushed = !mPushed;
    // Only pushing counts as a click.
    if (mPushed)
        TObject::OnMouseDown(event);
    // The sound plays on both pushing and popping.
    PlayRootSound(*this, mSound);
    // The spring-back tween starts only on a push with a positive time.
    if (mPushed && mUnpushTime > 0.0f)
        mUnpushTimer.Start(0.0f, 1.0f, mUnpushTime, true);
    return true;
}

bool TLightCheckButtonObject::Update(float dt)
{
    // When the tween's Update reports true, the button pops through Reset, so no sound plays, and
    // then event 0 runs.
    if (mUnpushTimer.mRunning && mUnpushTimer.Update(dt)) {
        Reset();
        RunEventReactions(0);
    }
    return TObject::Update(dt);
}

void TLCBResetOnUnlockObject::Unlock()
{
    // Sets the lock field directly and also pops the button, so it comes back up on unlock.
    mLocked = false;
    mPushed = false;
}

void TClickButtonObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    std::vector<TiXmlElement*> images;
    XmlGetChildren(element, "img", images);
    mNormalSprite = TSprite();
    mPushedSprite = TSprite();
    // The first "img" is the normal picture and the second the pressed one; any further ones are
    // ignored.
    if (!images.empty())
        LoadSpriteFromXml(mNormalSprite, images[0], prefix);
    mHasPressedImage = images.size() >= 2;
    if (mHasPressedImage)
        LoadSpriteFromXml(mPushedSprite, images[1], prefix);
}

bool TClickButtonObject::OnMouseDown(TMouseEvent& event)
{
    // Pressed only if the base handler took the press; it is cleared on every new press and on
    // release.
    mPressed = false;
    const bool taken = TObject::OnMouseDown(event);
    if (taken)
        mPressed = true;
    return taken;
}

bool TClickButtonObject::OnMouseUp(TMouseEvent& event)
{
    mPressed = false;
    return TObject::OnMouseUp(event);
}

bool TClickButtonObject::HitTest(int x, int y)
{
    // Either the base's own area or the shown picture counts as a hit.
    return TObject::HitTest(x, y) || Shown().HitTest(x, y);
}

// ---- sequence lock ----

void TButtonSequenceControlObject::LoadFromXml(TiXmlElement* element, const std::string& prefix)
{
    TObject::LoadFromXml(element, prefix);
    // right_seq lists child names, comma separated, and is compared with the names of the pressed
    // children.
    SplitString(XmlGetString(element, "right_seq", ""), ',', mRightSequence);
    mUnlockTime = XmlGetFloat(element, "unlock_time", 0.5f);
    mHintName = XmlGetString(element, "ehint", "");
    mWrongSound = XmlGetString(element, "wrongsound", "");
    mGameStateKey = XmlGetString(element, "hasgamestate", "");
}

void TButtonSequenceControlObject::ResetSequence()
{
    for (TObject* child : mChildren)
        child->Unlock();
    mEntered.clear();
}

bool TButtonSequenceControlObject::IsSequenceRight() const
{
    // With no game-state key, the entered names must match the list exactly, order included. With
    // a key, every child must have been pressed once and the user info must hold the key paired
    // with "true"; the order is not compared.
    if (mGameStateKey.empty())
        return mEntered == mRightSequence;
    return mEntered.size() == mChildren.size() && TUserInfo::Instance()->HasPair(mGameStateKey, "true");
}

bool TButtonSequenceControlObject::OnMouseDown(TMouseEvent& event)
{
    if (mLocked || !mVisible)
        return false;
    // The base handler runs first, and its result is ignored.
    TObject::OnMouseDown(event);
    TObject* pressed = OfferFirstLast(*this, [&](TObject& c) { return c.OnMouseDown(event); });
    if (!pressed)
        return false;
    mEntered.push_back(pressed->mName);
    // A pressed child stays locked, so each button counts once until ResetSequence unlocks them.
    pressed->Lock();
    // Event 0 runs as soon as the entered names form the right sequence. A wrong entry is judged
    // only once every child is locked. For example, with children A, B and C and right_seq
    // "A,B,C", pressing B, A, C locks all three without a match, so the wrong sound plays and the
    // timer starts.
    if (IsSequenceRight()) {
        RunEventReactions(0);
    } else if (std::all_of(mChildren.begin(), mChildren.end(), [](const TObject* c) { return c->IsLocked(); })) {
        // The host's tip manager would show "ehint" here; none is installed.
        PlayManagerSound(mWrongSound);
        // A zero or negative unlock time leaves the buttons locked.
        if (mUnlockTime > 0.0f)
            mWrongOrderTimer.Start(mUnlockTime);
    }
    return true;
}

bool TButtonSequenceControlObject::Update(float dt)
{
    TObject::Update(dt);
    if (mWrongOrderTimer.mRunning) {
        // The timer is advanced here by hand. Once the unlock time has passed, it stops, every
        // child is unlocked, the entry and click count are cleared, and a default-constructed
        // event goes to HandleClick.
        mWrongOrderTimer.mElapsed += dt;
        if (mWrongOrderTimer.mElapsed >= mWrongOrderTimer.mDuration) {
            mWrongOrderTimer.mRunning = false;
            ResetSequence();
            mClickCount = 0;
            TMouseEvent none;
            HandleClick(none);
        }
    }
    return false;
}

void TButtonSequenceControlObject::Unlock()
{
    mLocked = false;
    ResetSequence();
}

void TButtonSequenceControlObject::Draw()
{
    if (mVisible)
        TObject::Draw();
}

bool TButtonSequenceControlObject::HitTest(int x, int y)
{
    // Children are tested before the object's own area.
    for (TObject* child : mChildren)
        if (child->HitTest(x, y))
            return true;
    return TObject::HitTest(x, y);
}

bool TButtonSequenceControlObject::OnMouseMove(TMouseEvent& event, bool& handled)
{
    // Remembers which child, if any, took the move. The base is asked too, and either one counts.
    mHoveredChild = OfferFirstLast(*this, [&](TObject& c) { return c.OnMouseMove(event, handled); });
    const bool over = TObject::OnMouseMove(event, handled);
    return over || mHoveredChild;
}
