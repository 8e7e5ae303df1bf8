/*
 * Runs the red/blue balance layout. Deal fills pairs with alternating red and blue faces. CanMatch
 * lets two tiles match only when they share a mast and also share group 1, share group 2, or are
 * the same entry. AfterPairRemoved adds the removed pair's mast to mBalance, logs it in mTips
 * against the undo-history size, and steps the slider. Undo takes back a tip only when the last
 * history entry is that pair's move. UpdateExtraCells advances the slider's tween and
 * AnimateExtraCells draws it. IsTimeOver returns true once the balance reaches the limit and the
 * tween has stopped.
 */
#include "game/layouts/LayoutBalanceRedBlue.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/ui/UIBox.h"
#include "engine/ui/UIInfoHolder.h"
#include "game/layouts/TileSet.h"

namespace {

// Red faces for the even pairs of an attempt, blue ones for the odd pairs,
// each list read at the count of pairs dealt over all attempts.
class TRedBlueFaces : public Layout_t::TDealFaces {
public:
    // Holds references to the layout's face lists, so those lists must outlive this object; Deal
    // keeps it local to one DealWith call.
    TRedBlueFaces(const std::vector<int>& red, const std::vector<int>& blue) : mRed(red), mBlue(blue) {}
    void StartAttempt() override { mPairInAttempt = 0; }
    std::pair<int, int> PairFaces(int k, int n) override
    {
        (void)k, (void)n;
        return Next(true);
    }
    // The first tile of an aside pair does not advance the counters; only the second does, so both
    // tiles get the same face.
    std::pair<int, int> AsideFaces(bool second) override { return Next(second); }

private:
    // A lone last tile takes the next pair's face without counting a pair.
    std::pair<int, int> Next(bool count)
    {
        // Colour alternates within an attempt: pairs 0, 2, 4 are red and pairs 1, 3 are blue.
        const std::vector<int>& faces = mPairInAttempt % 2 == 0 ? mRed : mBlue;
        // The index runs across all attempts. With 3 red faces, the sixth pair dealt overall
        // (mPairs 5) reads red[5 % 3] = red[2]. An empty list gives face 1.
        const int face = faces.empty() ? 1 : faces[mPairs % faces.size()];
        if (count) {
            ++mPairInAttempt;
            ++mPairs;
        }
        return {face, face};
    }

    const std::vector<int>& mRed;
    const std::vector<int>& mBlue;
    int mPairInAttempt = 0;
    size_t mPairs = 0;
};

int SpriteWidth(const TSprite& sprite)
{
    // A source rectangle, when set, gives the drawn width; otherwise the whole texture's width is
    // used, or 0 with no texture.
    if (sprite.mParams.mSrcW > 0.0f && (sprite.mParams.mFlags & kDrawSourceRect))
        return int(sprite.mParams.mSrcW);
    return sprite.mTexture ? sprite.mTexture->GetWidth() : 0;
}

} // namespace

// ---------------------------------------------------------------- slider

TSliderRedBlue::TSliderRedBlue()
{
    mMoveTween.mSnap = true;
    mMoveTween.SetValue(0.0f);
    mMoveTween.mListener = this;
}

bool TSliderRedBlue::InitFromBox(const TUIBaseBox* box)
{
    const auto* slider = dynamic_cast<const TUIBaseSlider*>(box);
    if (!slider)
        return false;
    // Copies the box's layout so the slider draws in the box's place without being a window
    // itself.
    mRestValue = slider->mValue;
    mTrackYOffset = slider->mYOffset;
    mXOffset = slider->mXOffset;
    mThumbYOffset = slider->mYThumbOffset;
    mTrack.SetImage(slider->mImage);
    mThumb.SetImage(slider->mThumb);
    mPosX = slider->mX;
    mPosY = slider->mY;
    mTrackW = SpriteWidth(mTrack);
    mThumbW = slider->mThumbW;
    mThumbH = slider->mThumbH;
    // A positive thumb width crops the thumb picture to its top-left mThumbW x mThumbH, so
    // SpriteWidth then returns that width.
    if (mThumbW > 0) {
        mThumb.mParams.mFlags |= kDrawSourceRect;
        mThumb.mParams.mSrcX = 0.0f;
        mThumb.mParams.mSrcY = 0.0f;
        mThumb.mParams.mSrcW = float(mThumbW);
        mThumb.mParams.mSrcH = float(mThumbH);
    }
    return true;
}

void TSliderRedBlue::SetValue(float value, bool immediate)
{
    if (value < mMinValue)
        value = mMinValue;
    if (value > mMaxValue)
        value = mMaxValue;
    // Immediate sets the resting value and leaves any running move alone. Reset relies on this
    // before zeroing the tween.
    if (immediate) {
        mRestValue = value;
    } else if (mMoveTween.mRunning) {
        // A step during a move lengthens it by one step and moves its end.
        mMoveTween.mTo += value - mRestValue;
        mMoveTween.mDuration += mStepTime;
    } else {
        mMoveTween.Start(mRestValue, value, std::fabs(mStepTime), true);
    }
}

void TSliderRedBlue::OnValueDone(TTween* tween)
{
    // The tween's end value goes back through SetValue, which clamps it to the range and makes it
    // the resting value.
    SetValue(tween->mValue, true);
}

void TSliderRedBlue::Reset(float value)
{
    SetValue(value, true);
    mMoveTween.SetValue(0.0f);
}

int TSliderRedBlue::ThumbX() const
{
    const float range = mMaxValue - mMinValue;
    // The fraction runs from 0 at the max to 1 at the min. With range plus or minus 3, a shown
    // value of 3 gives |6/6|... rather, 3 gives |(3-3)/6| = 0, 0 gives 0.5, and -3 gives |-6/6| =
    // 1.
    const float f = range == 0.0f ? 0.0f : std::fabs((ShownValue() + mMinValue) / range);
    const int w = SpriteWidth(mThumb);
    // Centres the thumb on its point along the track inside the side margins. With a track 200
    // wide, margin 10, f 0.5 and thumb 20, the left edge is at mPosX + 90.
    return int(float(mTrackW - 2 * mXOffset) * f) - w / 2 + mPosX + mXOffset;
}

void TSliderRedBlue::Draw()
{
    mTrack.mCentered = false;
    mTrack.mX = float(mPosX);
    mTrack.mY = float(mPosY + mTrackYOffset);
    mTrack.mVisible = true;
    mTrack.Draw(mOpacity);
    mThumb.mCentered = false;
    mThumb.mX = float(ThumbX());
    mThumb.mY = float(mPosY + mThumbYOffset);
    mThumb.mVisible = true;
    mThumb.Draw(mOpacity);
}

// ---------------------------------------------------------------- layout

LayoutBalanceRedBlue_t::LayoutBalanceRedBlue_t()
{
    if (!mSlider.InitFromBox(InterfaceInfo.FindBox("redblueslider")))
        TLogger::Log("LayoutBalanceRedBlue: no slider box \"redblueslider\" in ui/interface.xml; "
                     "the balance is played without its slider");
    mBalanceLimit = 3;
    mBalance = 0;
    // The slider's range equals the balance limit, so the thumb reaches an end just as
    // IsTimeOver's limit is hit.
    mSlider.mMinValue = -float(mBalanceLimit);
    mSlider.mMaxValue = float(mBalanceLimit);
    mSlider.Reset(0.0f);
}

int LayoutBalanceRedBlue_t::MastOfFace(int face)
{
    const TTileSet* set = GetTileSet();
    const TTileInfo* entry = set ? set->EntryOfFace(face) : nullptr;
    return entry ? entry->mast : 0;
}

bool LayoutBalanceRedBlue_t::CanMatch(int a, int b, bool byFace)
{
    const TTileInfo* ea = nullptr;
    const TTileInfo* eb = nullptr;
    // EntriesOf must find both entries, and a differing mast never matches.
    if (!EntriesOf(a, b, byFace, ea, eb) || ea->mast != eb->mast)
        return false;
    return (ea->group == 1 && eb->group == 1) || (ea->group == 2 && eb->group == 2) || ea == eb;
}

void LayoutBalanceRedBlue_t::BuildMastFaces(std::vector<int>& faces, int mast, int first)
{
    faces.clear();
    const TTileSet* set = GetTileSet();
    int count = 0;
    // Counts the set's ordinary entries of this mast. With no tile set the list stays empty, and
    // the dealer then falls back to face 1.
    if (set)
        for (const TTileInfo* entry : set->entries)
            count += entry->type == kTileOrdinary && entry->mast == mast ? 1 : 0;
    for (int i = 1; i <= count; ++i)
        faces.push_back(first + i);
}

void LayoutBalanceRedBlue_t::Deal(bool mustHaveMove)
{
    BuildMastFaces(mRedFaces, 1, 0);
    // Blue faces are numbered from 43 upward while red ones start at 1.
    BuildMastFaces(mBlueFaces, -1, 42);
    ShuffleList(mRedFaces);
    ShuffleList(mBlueFaces);
    TRedBlueFaces faces(mRedFaces, mBlueFaces);
    DealWith(faces, mustHaveMove, true);
}

void LayoutBalanceRedBlue_t::AfterPairRemoved(int second, int first)
{
    (void)first;
    // The mast is read from the second tile's face. An index outside the board tips by 0 but still
    // logs a tip.
    const int mast = second >= 0 && second < kMaxTiles ? MastOfFace(mCells[second][0].face) : 0;
    mBalance += mast;
    // Stores the history size before the move is closed. The pair's own move then sits at exactly
    // this index, which Undo checks.
    mTips.emplace_back(mUndoHistory.size(), mast);
    mSlider.SetValue(mSlider.mRestValue + float(mast), false);
}

void LayoutBalanceRedBlue_t::Undo()
{
    // Reverses the tip only if the entry about to be undone is the pair's move. Other undone moves
    // leave the balance untouched.
    if (!mUndoHistory.empty() && !mTips.empty() && mTips.back().first == mUndoHistory.size() - 1) {
        const int mast = mTips.back().second;
        mTips.pop_back();
        mBalance -= mast;
        mSlider.SetValue(mSlider.mRestValue - float(mast), false);
    }
    Layout_t::Undo();
}

bool LayoutBalanceRedBlue_t::IsTimeOver()
{
    // Waiting for the tween keeps the level going until the thumb has visibly reached the end.
    return std::abs(mBalance) >= mBalanceLimit && !mSlider.mMoveTween.mRunning;
}

void LayoutBalanceRedBlue_t::ResetSelection()
{
    Layout_t::ResetSelection();
    mBalance = 0;
    mTips.clear();
    mSlider.Reset(0.0f);
}

void LayoutBalanceRedBlue_t::UpdateExtraCells(float dt)
{
    if (mSlider.mMoveTween.mRunning)
        mSlider.mMoveTween.Update(dt);
}

void LayoutBalanceRedBlue_t::AnimateExtraCells()
{
    mSlider.Draw();
}

const std::vector<TIntPoint>& LayoutBalanceRedBlue_t::GetCurrentHint() const
{
    if (mBalance == 0)
        return Layout_t::GetCurrentHint();
    // A pair of the other side, chosen at random among them.
    const int side = mBalance > 0 ? 1 : -1;
    std::vector<size_t> others;
    const TTileSet* set = const_cast<LayoutBalanceRedBlue_t*>(this)->GetTileSet();
    for (size_t i = 0; i < mPairs.size(); ++i) {
        if (mPairs[i].empty())
            continue;
        const int tile = mPairs[i][0].x;
        // Only the first tile of each pair is checked; its face decides the pair's colour.
        const TTileInfo* entry = set && tile >= 0 && tile < kMaxTiles ? set->EntryOfFace(mCells[tile][0].face) : nullptr;
        if (entry && entry->mast != side)
            others.push_back(i);
    }
    if (others.empty())
        return Layout_t::GetCurrentHint();
    // Picks among the qualifying pairs with DealRand, so repeated hint requests can differ.
    return mPairs[others[size_t(DealRand()) % others.size()]];
}
