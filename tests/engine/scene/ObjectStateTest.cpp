/*
 * Checks the byte records SaveState writes and LoadState reads, parent first and then each child
 * in order. An object writes an 8-byte position when it is moveable or names an effector, then a
 * fixed 21-byte part, then one byte per give-tool record with no count, so the loading definition
 * must have the same tree and record numbers. LoadState leaves any field the data does not fully
 * cover at its XML value and logs each object whose record ends early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "UserDataFixture.h"
#include "engine/core/Buffer.h"
#include "engine/scene/Object.h"

using scenetest::Bytes;
using scenetest::BufferOf;
using scenetest::LoadObject;
using scenetest::SavedBytes;

namespace {

// The 21 bytes of a visible object at alpha 1, draw type 0, counters -1.
const std::vector<uint8_t> kFreshRecord =
    Bytes({0x01, 0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00,
           0x00, 0x00, 0x00, 0x00});

} // namespace

// A default object and a loaded one that is not moveable write the same 21 bytes, and saving fills
// mFullName from the id.
TEST(SceneObjectState, FreshObjectRecord)
{
    TObject o;
    EXPECT_EQ(SavedBytes(o), kFreshRecord);
    auto loaded = LoadObject(R"(<object id="vase" x="5" y="6"/>)");
    EXPECT_EQ(SavedBytes(*loaded), kFreshRecord) << "an object that is not moveable saves no position";
    EXPECT_EQ(loaded->mFullName, "vase") << "the save key is filled on first use";
}

TEST(SceneObjectState, MoveablePositionLeadsTheRecord)
{
    auto o = LoadObject(R"(<object moveable="1" x="12.3456" y="-2.5"/>)");
    const std::vector<uint8_t> bytes = SavedBytes(*o);
    ASSERT_EQ(bytes.size(), 29u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              Bytes({0x39, 0x30, 0x00, 0x00, 0x3C, 0xF6, 0xFF, 0xFF}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.end()), kFreshRecord);

    auto back = LoadObject(R"(<object moveable="1"/>)");
    TBaseBuffer in = BufferOf(bytes);
    back->LoadState(in);
    EXPECT_FLOAT_EQ(back->mX, 12.345f);
    EXPECT_FLOAT_EQ(back->mY, -2.5f);
    EXPECT_TRUE(in.AtEnd());

    auto effectorBound = LoadObject(R"(<object effector="sway" x="1" y="2"/>)");
    EXPECT_EQ(SavedBytes(*effectorBound).size(), 29u) << "an effector name saves the position too";
}

// Each click counter takes two bytes at offsets 12 to 15. The 9999-of-10000 row writes the same
// bytes as the unlimited row, so both load as 99999999; 70000 keeps only 70000 - 65536 = 4464.
TEST(SceneObjectState, Counters)
{
    struct Case {
        int count, limit;
        uint8_t lo, hi;
        int loaded;
    } cases[] = {
        {99999999, 99999999, 0x0F, 0x27, 99999999},
        {49, 50, 0x31, 0x00, 49},
        {-1, 99999999, 0xFF, 0xFF, -1},
        {-1, 3, 0xFF, 0xFF, -1},
        {99999999, 50, 0xFF, 0xE0, -7937}, // only the low 16 bits of a limited counter
        {70000, 99999999, 0x70, 0x11, 4464}, // sign-extended low 16 bits
        {9999, 10000, 0x0F, 0x27, 99999999}, // a real 9999 reads back as unlimited
    };
    for (const auto& c : cases) {
        TObject o;
        o.mClickCount = c.count;
        o.mMaxClicks = c.limit;
        o.mToolClickCount = c.count;
        o.mMaxClicksTool = c.limit;
        const std::vector<uint8_t> bytes = SavedBytes(o);
        ASSERT_EQ(bytes.size(), 21u);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 16), Bytes({c.lo, c.hi, c.lo, c.hi}))
            << c.count << " of " << c.limit;

        TObject back;
        TBaseBuffer in = BufferOf(bytes);
        back.LoadState(in);
        EXPECT_EQ(back.mClickCount, c.loaded) << c.count;
        EXPECT_EQ(back.mToolClickCount, c.loaded) << c.count;
    }
}

// Bytes 17 to 20 hold the two hint indices, two bytes each, so 0x12345 returns as 0x2345 while -2
// survives; then come the done flags of the two give-tool records and of the one after-event
// record.
TEST(SceneObjectState, ToolRecordDoneFlagsFollowTheHintIndices)
{
    auto o = LoadObject(R"(<object tools="key;rope" toolsae="gem,true"/>)");
    ASSERT_EQ(o->mGiveTools.size(), 2u);
    o->mGiveTools[1].mDone = true;
    o->mHintIndex = 0x12345;
    o->mHintIndex2 = -2;
    const std::vector<uint8_t> bytes = SavedBytes(*o);
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 17, bytes.end()), Bytes({0x45, 0x23, 0xFE, 0xFF, 0x00, 0x01, 0x00}));

    auto back = LoadObject(R"(<object tools="key;rope" toolsae="gem,true"/>)");
    TBaseBuffer in = BufferOf(bytes);
    back->LoadState(in);
    EXPECT_FALSE(back->mGiveTools[0].mDone);
    EXPECT_TRUE(back->mGiveTools[1].mDone);
    EXPECT_FALSE(back->mGiveToolsAfterEvent[0].mDone);
    EXPECT_EQ(back->mHintIndex, 0x2345);
    EXPECT_EQ(back->mHintIndex2, -2);
}

// Every changed field, including 1000.5 and -0.001 in positions, survives a load into a fresh copy
// of the same tree, and saving that copy gives identical bytes.
TEST(SceneObjectState, RoundTripOfATree)
{
    const char* xml = R"(<object id="desk" moveable="1" tools="key,false;rope">
                           <object id="drawer" tools="coin" toolsae="a,true;b,false">
                             <object id="note" effector="flutter"/>
                           </object>
                           <object id="lamp"/>
                         </object>)";
    auto o = LoadObject(xml);
    o->mX = -40.25f;
    o->mY = 1000.5f;
    o->mVisible = false;
    o->mAlpha = 0.5f;
    o->mLocked = true;
    o->mComplete = true;
    o->mToolApplied = true;
    o->mDrawType = 4;
    o->mClickCount = 1;
    o->mToolClickCount = 99999999;
    o->mActive = true;
    o->mHintIndex = 3;
    o->mHintIndex2 = -7;
    o->mGiveTools[0].mDone = true;
    TObject* drawer = o->mChildren[0];
    drawer->mGiveToolsAfterEvent[1].mDone = true;
    drawer->mClickCount = 5;
    TObject* note = drawer->mChildren[0];
    note->mX = 3.5f;
    note->mY = -0.001f;
    o->mChildren[1]->mAlpha = 0.25f;

    const std::vector<uint8_t> bytes = SavedBytes(*o);
    // desk 8 + 21 + 2, drawer 21 + 1 + 2, note 8 + 21, lamp 21
    EXPECT_EQ(bytes.size(), 105u);

    auto back = LoadObject(xml);
    TBaseBuffer in = BufferOf(bytes);
    back->LoadState(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(SavedBytes(*back), bytes);
    EXPECT_FLOAT_EQ(back->mX, -40.25f);
    EXPECT_FLOAT_EQ(back->mY, 1000.5f);
    EXPECT_FALSE(back->mVisible);
    EXPECT_FLOAT_EQ(back->mAlpha, 0.5f);
    EXPECT_TRUE(back->mLocked && back->mComplete && back->mToolApplied && back->mActive);
    EXPECT_EQ(back->mDrawType, 4);
    EXPECT_EQ(back->mClickCount, 1);
    EXPECT_EQ(back->mToolClickCount, 99999999);
    EXPECT_EQ(back->mHintIndex, 3);
    EXPECT_EQ(back->mHintIndex2, -7);
    EXPECT_TRUE(back->mGiveTools[0].mDone);
    EXPECT_FALSE(back->mGiveTools[1].mDone);
    EXPECT_TRUE(back->mChildren[0]->mGiveToolsAfterEvent[1].mDone);
    EXPECT_EQ(back->mChildren[0]->mClickCount, 5);
    EXPECT_FLOAT_EQ(back->mChildren[0]->mChildren[0]->mX, 3.5f);
    EXPECT_FLOAT_EQ(back->mChildren[0]->mChildren[0]->mY, -0.001f);
    EXPECT_FLOAT_EQ(back->mChildren[1]->mAlpha, 0.25f);
}

TEST(SceneObjectState, RecordsHoldNoCounts)
{
    // Saved with one tool record, loaded into a definition with two: the
    // second record takes the first byte of what follows.
    TBaseBuffer in;
    auto saved = LoadObject(R"(<object tools="key"/>)");
    saved->mGiveTools[0].mDone = false;
    saved->SaveState(in);
    in.PutByte(0x01);
    auto back = LoadObject(R"(<object tools="key;rope"/>)");
    back->LoadState(in);
    EXPECT_FALSE(back->mGiveTools[0].mDone);
    EXPECT_TRUE(back->mGiveTools[1].mDone);
    EXPECT_TRUE(in.AtEnd());
}

class SceneObjectShortState : public UserDataFixture {};

// full holds box's 30 bytes (8 position, 21 fixed, 1 tool record) followed by lid's 21.
TEST_F(SceneObjectShortState, ShortRecordLeavesTheRestAsLoaded)
{
    const char* xml = R"(<object id="box" moveable="1" x="7" y="8" a="0.5" locked="1" tools="key">
                           <object id="lid" a="0.25"/>
                         </object>)";
    auto o = LoadObject(xml);
    o->mX = 70.0f;
    o->mVisible = false;
    o->mAlpha = 0.75f;
    o->mLocked = false;
    o->mClickCount = 3;
    o->mGiveTools[0].mDone = true;
    o->mChildren[0]->mAlpha = 1.0f;
    const std::vector<uint8_t> full = SavedBytes(*o);

    struct Case {
        size_t keep;
        float x, alpha;
        bool visible, locked;
        int clicks;
        bool done;
        float childAlpha;
    } cases[] = {
        {0, 7.0f, 0.5f, true, true, -1, false, 0.25f},
        {6, 70.0f, 0.5f, true, true, -1, false, 0.25f},  // x read, y cut in the middle
        {13, 70.0f, 0.75f, false, true, -1, false, 0.25f}, // alpha read, locked missing
        {27, 70.0f, 0.75f, false, false, 3, false, 0.25f}, // up to the hint indices
        {29, 70.0f, 0.75f, false, false, 3, false, 0.25f},
        {30, 70.0f, 0.75f, false, false, 3, true, 0.25f}, // own record whole, child missing
        {33, 70.0f, 0.75f, false, false, 3, true, 0.25f}, // child cut inside its alpha
        {full.size(), 70.0f, 0.75f, false, false, 3, true, 1.0f},
    };
    // A field is taken only when all its bytes are present, so at keep 6 x is read and the partial
    // y keeps 8; the whole buffer is consumed even when it ends inside a field.
    for (const auto& c : cases) {
        auto back = LoadObject(xml);
        TBaseBuffer in = BufferOf(std::vector<uint8_t>(full.begin(), full.begin() + long(c.keep)));
        back->LoadState(in);
        EXPECT_FLOAT_EQ(back->mX, c.x) << c.keep;
        EXPECT_FLOAT_EQ(back->mY, 8.0f) << c.keep;
        EXPECT_EQ(back->mVisible, c.visible) << c.keep;
        EXPECT_FLOAT_EQ(back->mAlpha, c.alpha) << c.keep;
        EXPECT_EQ(back->mLocked, c.locked) << c.keep;
        EXPECT_EQ(back->mClickCount, c.clicks) << c.keep;
        EXPECT_EQ(back->mGiveTools[0].mDone, c.done) << c.keep;
        EXPECT_FLOAT_EQ(back->mChildren[0]->mAlpha, c.childAlpha) << c.keep;
        EXPECT_TRUE(in.AtEnd()) << c.keep;
    }
    // Both cut records, parent's and child's, are named in the log.
    const std::string log = ReadLog();
    EXPECT_NE(log.find("Saved state of object box ends early"), std::string::npos) << log;
    EXPECT_NE(log.find("Saved state of object lid ends early"), std::string::npos) << log;
}

TEST(SceneObjectState, LoadedValuesSaveAgainUnchanged)
{
    // In single precision n / 1000 x 1000 can fall just short of n (-65.534
    // gives -65533.996); such a value still saves as n, so repeated saves and
    // loads never drift.
    struct Case {
        float value;
        int32_t saved;
    } cases[] = {
        {-65.534f, -65534}, {65.534f, 65534}, {12.3456f, 12345}, {-2.5f, -2500}, {0.001f, 1}, {0.0f, 0},
    };
    for (const auto& c : cases) {
        TObject o;
        // mMoveable puts the position in the record, so the first 4 bytes read back are x in
        // thousandths.
        o.mMoveable = true;
        o.mX = c.value;
        o.mAlpha = c.value;
        std::vector<uint8_t> bytes = SavedBytes(o);
        TBaseBuffer in = BufferOf(bytes);
        EXPECT_EQ(in.ReadInt32(), c.saved) << c.value;
        // Three rounds of load and save must each reproduce the same bytes.
        for (int round = 0; round < 3; ++round) {
            TObject back;
            back.mMoveable = true;
            TBaseBuffer again = BufferOf(bytes);
            back.LoadState(again);
            EXPECT_EQ(SavedBytes(back), bytes) << c.value << " round " << round;
            bytes = SavedBytes(back);
        }
    }
}
