/*
 * Checks the pocket zoom effector and the frame-strip effector. Once started and bound to a
 * DrawObject, the zoom effector tweens the owner's scale and shifts its position so a chosen point
 * keeps its place on screen, and tells its listener when done; Stop jumps to the end values. The
 * strip effector reads frame and strip sizes from attributes and behaves as a plain keyframe
 * effector on an owner of another type.
 */
#include <gtest/gtest.h>

#include <memory>

#include <tinyxml.h>

#include "engine/scene/Object.h"
#include "engine/scene/StripEffectors.h"

namespace {

// Counts completion calls and keeps the effector that made the last one.
class ZoomListener : public TShowPocketEffectorListener {
public:
    void OnShowPocketEffectorDone(TShowPocketEffector* e) override
    {
        ++mCalls;
        mLast = e;
    }
    int mCalls = 0;
    TShowPocketEffector* mLast = nullptr;
};

// The pocket's opening: mode 0, 0.2 -> 1.0.
void SetUpOpening(TShowPocketEffector& e, float x0, float y0, float x1, float y1)
{
    e.mMode = 0;
    e.mStartX = x0;
    e.mStartY = y0;
    e.mEndX = x1;
    e.mEndY = y1;
    e.mDuration = 1.0f;
}

} // namespace

TEST(ShowPocketEffector, ZoomKeepsTheCentreInPlace)
{
    DrawObject pocket;
    ZoomListener listener;
    TShowPocketEffector e;
    SetUpOpening(e, 100, 50, 100, 50);
    e.mListener = &listener;
    e.Start();
    e.SetOwner(&pocket);
    e.Update(0.5f);
    EXPECT_FLOAT_EQ(pocket.mScaleX, 0.6f);
    EXPECT_FLOAT_EQ(pocket.mScaleY, 0.6f);
    // The point (100, 50) maps to itself: x + s * 100 = 100.
    EXPECT_FLOAT_EQ(pocket.mX + pocket.mScaleX * 100, 100.0f);
    EXPECT_FLOAT_EQ(pocket.mY + pocket.mScaleY * 50, 50.0f);
    EXPECT_EQ(listener.mCalls, 0);
    e.Update(0.5f);
    EXPECT_FLOAT_EQ(pocket.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(pocket.mX, 0.0f);
    EXPECT_EQ(listener.mCalls, 1);
    e.Update(0.1f);
    EXPECT_EQ(listener.mCalls, 2) << "told on every update until detached";
    EXPECT_EQ(listener.mLast, &e);

    // Closing: mode 1, 1.0 -> 0.2; the full scale is the start scale.
    DrawObject closing;
    // Closing to 0.2 around (40, 30): the end position is (1 - 0.2) * 40 = 32, which keeps that
    // point in place.
    TShowPocketEffector c;
    c.mMode = 1;
    c.mStartScaleX = c.mStartScaleY = 1.0f;
    c.mEndScaleX = c.mEndScaleY = 0.2f;
    c.mStartX = c.mEndX = 40;
    c.mStartY = c.mEndY = 30;
    c.mDuration = 1.0f;
    c.Start();
    c.SetOwner(&closing);
    c.Update(1.0f);
    EXPECT_FLOAT_EQ(closing.mScaleX, 0.2f);
    EXPECT_FLOAT_EQ(closing.mX, 0.8f * 40);
    EXPECT_FLOAT_EQ(closing.mY, 0.8f * 30);
}

// Stop marks the zoom finished and sets the mover and tweens to their end values without calling
// anyone; the next Update, even with dt 0, applies them and calls the listener.
TEST(ShowPocketEffector, StopJumpsToTheEnd)
{
    DrawObject pocket;
    ZoomListener listener;
    TShowPocketEffector e;
    SetUpOpening(e, 0, 0, 200, 100);
    e.mListener = &listener;
    e.Start();
    e.SetOwner(&pocket);
    e.Update(0.5f);
    e.Stop();
    EXPECT_TRUE(e.mZoomFinished);
    EXPECT_EQ(listener.mCalls, 0) << "stopping tells nobody";
    EXPECT_FLOAT_EQ(e.mPointMover.mX, 200.0f);
    EXPECT_FLOAT_EQ(e.mScaleXTween.mValue, 1.0f);
    e.Update(0.0f);
    EXPECT_FLOAT_EQ(pocket.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(pocket.mScaleY, 1.0f);
    EXPECT_EQ(listener.mCalls, 1);

    // The clone copies the listener pointer, the end point and the finished flag.
    std::unique_ptr<TEffector> copy(e.Clone());
    auto* clone = dynamic_cast<TShowPocketEffector*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->mListener, &listener);
    EXPECT_FLOAT_EQ(clone->mEndX, 200.0f);
    EXPECT_TRUE(clone->mZoomFinished);

    // Without SetOwner, Update does nothing, so the zoom never finishes.
    TShowPocketEffector unbound;
    unbound.Start();
    unbound.Update(1.0f); // nothing without an owner
    EXPECT_FALSE(unbound.mZoomFinished);
}

// With a plain TObject owner the opacity keys from 0 to 1 over 1 s apply as usual, giving 0.5 at
// 0.5 s.
TEST(CadrEffector, AttributesAndBaseBehaviour)
{
    TiXmlDocument doc;
    doc.Parse(R"(<effector name="flap" cadr_width="32" cadr_height="16" frames="8" speed="0.1" tw="128" th="32">
                   <key id="o" time="0" value="0"/><key id="o" time="1" value="1"/></effector>)");
    TCadrEffector e;
    e.Load(doc.RootElement());
    EXPECT_EQ(e.mFrameWidth, 32);
    EXPECT_EQ(e.mFrameHeight, 16);
    EXPECT_EQ(e.mFrameCount, 8);
    EXPECT_FLOAT_EQ(e.mFrameTime, 0.1f);
    EXPECT_EQ(e.mStripWidth, 128);
    EXPECT_EQ(e.mStripHeight, 32);
    TObject o;
    e.SetOwner(&o);
    e.Update(0.5f);
    EXPECT_FLOAT_EQ(o.mAlpha, 0.5f) << "another owner gets the base behaviour";

    // Missing attributes give -1 for frame size and count and 0 for the strip size.
    TCadrEffector defaults;
    TiXmlElement empty("effector");
    defaults.Load(&empty);
    EXPECT_EQ(defaults.mFrameWidth, -1);
    EXPECT_EQ(defaults.mFrameCount, -1);
    EXPECT_EQ(defaults.mStripWidth, 0);

    std::unique_ptr<TEffector> copy(e.Clone());
    auto* clone = dynamic_cast<TCadrEffector*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->mFrameCount, 8);
    EXPECT_EQ(clone->mName, "flap");
}
