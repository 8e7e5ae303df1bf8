// Tools as room files declare them: loading, completion, the hand and
// inventory pictures, the lists they fill and their saved state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/scene/Tool.h"

namespace {

// Parses xml and reads its root element into a fresh tool.
std::unique_ptr<TTool> LoadTool(const std::string& xml)
{
    // EXPECT rather than ASSERT: a parse error is reported with the offending xml, and the tool is
    // still built from whatever root element the document holds.
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    EXPECT_FALSE(doc.Error()) << xml;
    auto tool = std::make_unique<TTool>();
    tool->LoadFromXml(doc.RootElement());
    return tool;
}

// The tools of a room file's "tools" element.
struct ToolList {
    // Owns the raw tool pointers that LoadTools appends, and the destructor deletes them. Load may
    // run more than once on one list, each call adding to the same vector;
    // TexturesLoadAndUnloadByOwner uses this to mix owners.
    std::vector<TTool*> tools;
    ~ToolList()
    {
        for (TTool* tool : tools)
            delete tool;
    }
    // The owner defaults to "hall"; the lists test shows it is stored only when global is true.
    void Load(const std::string& xml, bool global, const std::string& owner = "hall")
    {
        TiXmlDocument doc;
        doc.Parse(xml.c_str());
        EXPECT_FALSE(doc.Error()) << xml;
        LoadTools(tools, doc.RootElement(), global, owner);
    }
};

} // namespace

TEST(ToolLoad, ImageNamesFollowTheFolder)
{
    struct Case {
        const char* xml;
        const char* main;
        std::vector<std::string> inventory;
        std::vector<std::string> flight;
    };
    // No folder: the main name is "/wnd" and the single inventory name is empty. A folder prefixes
    // "textures/tools/<folder>" to names that start with a slash and supplies "/wnd" and "/inv"
    // defaults. Names without a slash get "textures/" in the image lists, while img='k' stays "k".
    // Empty entries such as the trailing ",," are dropped, and spaces after commas are trimmed. A
    // child tool appends its own inventory and flight names after the parent's, but its img leaves
    // the parent's main name alone.
    const Case cases[] = {
        {"<tool id='key'/>", "/wnd", {""}, {}},
        {"<tool id='key' folder='key'/>", "textures/tools/key/wnd", {"textures/tools/key/inv"}, {}},
        {"<tool id='key' folder='key' img='/big' imginv='/a, /b' imgfly='/f'/>", "textures/tools/key/big",
         {"textures/tools/key/a", "textures/tools/key/b"}, {"textures/tools/key/f"}},
        {"<tool id='key' img='k' imgfly='fly/k,,'/>", "k", {""}, {"textures/fly/k"}},
        {"<tool id='lamp'><tool id='wick' imginv='p/wick' imgfly='p/wf' img='p/w'/><tool id='glass'/></tool>",
         "/wnd", {"", "textures/p/wick"}, {"textures/p/wf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        auto tool = LoadTool(c.xml);
        EXPECT_EQ(tool->mImageName, c.main);
        EXPECT_EQ(tool->mInventoryImages, c.inventory);
        EXPECT_EQ(tool->mFlightImages, c.flight);
        // One sprite slot per name, the empty inventory name included.
        EXPECT_EQ(tool->mInventorySprites.size(), c.inventory.size());
        EXPECT_EQ(tool->mFlightSprites.size(), c.flight.size());
    }
}

TEST(ToolLoad, AttributesPartsAndDefaults)
{
    auto plain = LoadTool("<tool/>");
    EXPECT_EQ(plain->mId, "");
    EXPECT_EQ(plain->mUses, 1);
    EXPECT_EQ(plain->mPartsNeeded, 1);
    EXPECT_TRUE(plain->mHideConnected);
    EXPECT_TRUE(plain->mScaling);
    EXPECT_FLOAT_EQ(plain->mPower.mValue, 1.0f);
    EXPECT_TRUE(plain->mPower.mDone);
    // Without miny the lower bound is -10000: values from there up pass unchanged and -10001 is
    // raised to -10000.
    for (int y : {-10000, -5, 0, 700})
        EXPECT_EQ(plain->ClampY(y), y);
    EXPECT_EQ(plain->ClampY(-10001), -10000);

    auto lamp = LoadTool("<tool id='lamp' parts='2' miny='40' power='0.5' hx='3' hy='4' handx='5' handy='6'"
                         " rtaa='a, b,,c' tool='x,y' soundtake='take' sound='apply'>"
                         "<tool id='wick' param2='p' hx='7' hy='8' handx='9' handy='10' img='l/w'/>"
                         "<tool id='glass'/></tool>");
    EXPECT_EQ(lamp->mPartsNeeded, 2);
    // miny='40' raises any smaller y to 40, so 10 becomes 40.
    EXPECT_EQ(lamp->ClampY(10), 40);
    // The power attribute sets mFrom, the value a power run starts from, rather than mValue.
    EXPECT_FLOAT_EQ(lamp->mPower.mFrom, 0.5f);
    // List attributes are split on commas, trimmed and stripped of empty entries: "a, b,,c" gives
    // three names. mToolFlags holds one zero per name in the tool attribute.
    EXPECT_EQ(lamp->mRtaa, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(lamp->mToolNames, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(lamp->mToolFlags, (std::vector<int32_t>{0, 0}));
    // Each child tool element becomes a part, in order; a part's img gets the "textures/" prefix,
    // and a part without one keeps an empty name.
    ASSERT_EQ(lamp->mParts.size(), 2u);
    EXPECT_EQ(lamp->mParts[0].mImageName, "textures/l/w");
    EXPECT_EQ(lamp->mParts[0].mParam2, "p");
    EXPECT_EQ(lamp->mParts[1].mImageName, "");
    // Hot and hand points start with the tool's own hx/hy and handx/handy, then one per part, so
    // two parts give three points; glass sets none and gets (0,0).
    EXPECT_EQ(lamp->mHotPoints, (std::vector<TIntPoint>{{3, 4}, {7, 8}, {0, 0}}));
    EXPECT_EQ(lamp->mHandPoints, (std::vector<TIntPoint>{{5, 6}, {9, 10}, {0, 0}}));
    EXPECT_EQ(lamp->mTakeSound, "take");
    EXPECT_EQ(lamp->mApplySound, "apply");
    // Not connected: the name of the part at mCurrentPart, here 0, so "wick". Once connected, the
    // tool's own id.
    EXPECT_EQ(lamp->GetActiveName(), "wick");
    lamp->mConnected = true;
    EXPECT_EQ(lamp->GetActiveName(), "lamp");
}

TEST(ToolLoad, SubtoolGroupsOfThreeOnly)
{
    // Groups split on ';' and each needs exactly three comma fields, name then first and second
    // image: n2 has two and n3 four, so only n1 and n4 survive. Slash names join the folder path.
    auto tool = LoadTool("<tool id='map' folder='map' subtools='n1, /a1, /b1; n2,/a2; n3,/a3,/b3,/c3; n4,/a4,/b4'/>");
    ASSERT_EQ(tool->mSubParts.size(), 2u);
    EXPECT_EQ(tool->mSubParts[0].mName, "n1");
    EXPECT_EQ(tool->mSubParts[0].mFirst.mImageName, "textures/tools/map/a1");
    EXPECT_EQ(tool->mSubParts[0].mSecond.mImageName, "textures/tools/map/b1");
    EXPECT_EQ(tool->mSubParts[1].mName, "n4");
    // Without a folder a plain name gets only the "textures/" prefix.
    auto bare = LoadTool("<tool id='map' subtools='n,a,b'/>");
    ASSERT_EQ(bare->mSubParts.size(), 1u);
    EXPECT_EQ(bare->mSubParts[0].mSecond.mImageName, "textures/b");
}

TEST(ToolCompletion, PartsSubPartsAndGlobal)
{
    // With parts='3' the tool is one part short after two collects and complete after the third.
    auto tool = LoadTool("<tool id='jar' parts='3'/>");
    tool->CollectPart("");
    EXPECT_FALSE(tool->WillCompleteWithOneMore());
    tool->CollectPart("");
    EXPECT_TRUE(tool->WillCompleteWithOneMore());
    EXPECT_FALSE(tool->IsComplete());
    tool->CollectPart("");
    EXPECT_TRUE(tool->IsComplete());

    // With subtools the count alone does not decide: collecting a and b completes the tool.
    // UncollectPart clears a's flag but leaves mCollectedParts at 2, and an unknown name still
    // raises the count to 3 without completing, since a is missing.
    auto split = LoadTool("<tool id='map' parts='1' subtools='a,x,y;b,x,y'/>");
    split->CollectPart("a");
    split->CollectPart("b");
    EXPECT_TRUE(split->IsComplete());
    split->UncollectPart("a");
    EXPECT_FALSE(split->IsComplete());
    EXPECT_EQ(split->mCollectedParts, 2);
    split->CollectPart("nothing");
    EXPECT_EQ(split->mCollectedParts, 3);
    EXPECT_FALSE(split->IsComplete());

    auto fresh = LoadTool("<tool id='jar' parts='3'/>");
    // MakeComplete finishes a tool with nothing collected.
    fresh->MakeComplete();
    EXPECT_TRUE(fresh->IsComplete());
}

TEST(ToolLists, GlobalToolsAreCompleteAndDuplicatesKeepTheFirst)
{
    ToolList list;
    // The second "key" is dropped, so key keeps maxclicks='2' as mUses. Ids compare
    // case-sensitively: "Key" is a third tool and "KEY" finds nothing. Global tools are complete
    // at once despite parts='4', and take the given owner.
    list.Load("<room><tools><tool id='key' parts='4' maxclicks='2'/><tool id='lamp'/>"
              "<tool id='key' maxclicks='9'/><tool id='Key'/></tools></room>",
              true, "hall");
    ASSERT_EQ(list.tools.size(), 3u);
    TTool* key = FindToolByName(list.tools, "key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->mUses, 2);
    EXPECT_TRUE(key->mGlobal);
    EXPECT_EQ(key->mOwner, "hall");
    EXPECT_TRUE(key->IsComplete());
    EXPECT_EQ(FindToolByName(list.tools, "Key"), list.tools[2]);
    EXPECT_EQ(FindToolByName(list.tools, "KEY"), nullptr);

    ToolList own;
    // Non-global: the default owner "hall" is not stored, and the four parts still have to be
    // collected.
    own.Load("<room><tools><tool id='key' parts='4'/></tools></room>", false);
    ASSERT_EQ(own.tools.size(), 1u);
    EXPECT_FALSE(own.tools[0]->mGlobal);
    EXPECT_EQ(own.tools[0]->mOwner, "");
    EXPECT_FALSE(own.tools[0]->IsComplete());

    ToolList none;
    // Only tool elements inside a "tools" child count; a loose tool and one under "globaltools"
    // are ignored.
    none.Load("<room><tool id='loose'/><globaltools><tool id='x'/></globaltools></room>", true);
    EXPECT_TRUE(none.tools.empty());
}

TEST(ToolLists, HostFactoryMakesTheTools)
{
    struct Made : TTool {
        // A distinct type tells factory-made tools from plain ones.
        int GetToolType() const override { return 7; }
    };
    struct Factory : THostToolFactory {
        std::vector<std::string> types;
        // Records every type it is asked for; returning nullptr for "none" checks that such a tool
        // is left out.
        TTool* Create(const std::string& type) override
        {
            types.push_back(type);
            return type == "none" ? nullptr : new Made();
        }
    } factory;
    HostToolFactory = &factory;
    ToolList list;
    list.Load("<r><tools><tool id='a' type='odd'/><tool id='b' type='none'/><tool id='c'/></tools></r>", false);
    // Reset straight after loading, so a failed assertion below cannot leave the global pointing
    // at this stack object.
    HostToolFactory = nullptr;
    // A tool without a type attribute is requested with "", and "none" yields no tool, leaving two
    // of the three.
    EXPECT_EQ(factory.types, (std::vector<std::string>{"odd", "none", ""}));
    ASSERT_EQ(list.tools.size(), 2u);
    EXPECT_EQ(list.tools[0]->GetToolType(), 7);

    // With no host factory set, CreateTool gives a plain TTool whatever the type name.
    std::unique_ptr<TTool> plain(CreateTool("anything"));
    EXPECT_EQ(plain->GetToolType(), 0);
}

TEST(ToolState, RoundTripAndSubPartsFromTheElement)
{
    const char* xml = "<tool id='map' subtools='a,x,y;b,x,y;c,x,y'><tool id='p1'/><tool id='p2'/></tool>";
    auto tool = LoadTool(xml);
    // These values show that width and sign survive: 70000 needs more than 16 bits, and -1 and -3
    // are negative. Collecting a and c sets their flags and brings mCollectedParts to 2.
    tool->mConnected = true;
    tool->mCurrentPart = 1;
    tool->mUses = -3;
    tool->mSavedA = 70000;
    tool->mSavedB = -1;
    tool->CollectPart("a");
    tool->CollectPart("c");
    TBufferBin buffer;
    tool->SaveState(buffer);
    // Written as one byte, five four-byte values and three more bytes; the tool has three
    // subparts.
    EXPECT_EQ(buffer.Size(), 1u + 5 * 4 + 3);

    // The subparts come from the xml, so the state goes into a tool built from the same element;
    // LoadState restores only which of them are collected.
    auto back = LoadTool(xml);
    back->LoadState(buffer);
    EXPECT_TRUE(back->mConnected);
    EXPECT_EQ(back->mCurrentPart, 1);
    EXPECT_EQ(back->mCollectedParts, 2);
    EXPECT_EQ(back->mUses, -3);
    EXPECT_EQ(back->mSavedA, 70000);
    EXPECT_EQ(back->mSavedB, -1);
    EXPECT_TRUE(back->mSubParts[0].mCollected);
    EXPECT_FALSE(back->mSubParts[1].mCollected);
    EXPECT_TRUE(back->mSubParts[2].mCollected);
}

// A saved current part outside the parts names the tool itself.
TEST(ToolState, RestoredPartOutsideThePartsGivesTheId)
{
    auto tool = LoadTool("<tool id='lamp'><tool id='wick'/></tool>");
    // The tool has one part, index 0: 1 is one past it, -1 below it and 1 << 30 far outside, and
    // each gives the id "lamp".
    for (int32_t part : {1, -1, 1 << 30}) {
        tool->mCurrentPart = part;
        EXPECT_EQ(tool->GetActiveName(), "lamp") << part;
    }
}

// The selected flight position may lie outside the points: point 0 stands in.
TEST(ToolPictures, HandAndHotPointsStayInsideThePoints)
{
    auto tool = LoadTool("<tool id='lamp' imgfly='a,b,c,d' hx='1' hy='1' handx='2' handy='2'>"
                         "<tool id='w' hx='3' hy='3' handx='4' handy='4'/></tool>");
    // Two hand points, the tool's (2,2) and part w's (4,4), against four flight images.
    ASSERT_EQ(tool->mHandPoints.size(), 2u);
    struct Case {
        int flightIndex;
        bool connected;
        TIntPoint hand, hot;
    };
    // Indexes 0 and 1 pick their own points. 3 and -2 lie outside the two points and fall back to
    // point 0. A connected tool uses point 0 whatever the index.
    const Case cases[] = {
        {0, false, {2, 2}, {1, 1}},
        {1, false, {4, 4}, {3, 3}},
        {3, false, {2, 2}, {1, 1}}, // flight sprites - 1 = 3 is outside too
        {-2, false, {2, 2}, {1, 1}},
        {1, true, {2, 2}, {1, 1}},
    };
    for (const Case& c : cases) {
        tool->mFlightIndex = c.flightIndex;
        tool->mConnected = c.connected;
        EXPECT_EQ(tool->GetHandPoint(), c.hand) << c.flightIndex;
        EXPECT_EQ(tool->GetHotPoint(), c.hot) << c.flightIndex;
    }
    // Two flight images, three hand points: index 9 is held to the last flight image, 1, which
    // lies inside the points, so w's 4 comes back rather than point 0's 2.
    auto two = LoadTool("<tool id='k' imgfly='a,b' handx='2'><tool id='w' handx='4'/><tool id='v' handx='6'/></tool>");
    two->mFlightIndex = 9;
    EXPECT_EQ(two->GetHandPoint().x, 4); // the last flight sprite's point
}

TEST(ToolPictures, InventorySpriteFallsBackToTheFirst)
{
    // With subpurtsdraw='1' the inventory picture follows the collected subparts, showing a
    // subtool's third field, its second image.
    auto tool = LoadTool("<tool id='map' imginv='i0,i1' subtools='a,x,s1;b,x,s2' subpurtsdraw='1'/>");
    tool->LoadTextures(); // the sprites take their names
    EXPECT_EQ(tool->GetInventorySprite("").mImageName, "i0"); // nothing collected
    tool->CollectPart("a");
    EXPECT_EQ(tool->GetInventorySprite("").mImageName, "textures/s1");
    tool->CollectPart("b");
    // With a and b both collected, b's picture is shown.
    EXPECT_EQ(tool->GetInventorySprite("").mImageName, "textures/s2");
    tool->CollectPart("");
    // One more collect with no name, and the first inventory image is back.
    EXPECT_EQ(tool->GetInventorySprite("").mImageName, "i0");

    auto named = LoadTool("<tool id='map' imginv='i0,i1' subtools='a,x,s1'/>");
    named->LoadTextures();
    // Without subpurtsdraw a subpart's picture still comes by name; an unknown name falls back to
    // the first inventory image.
    EXPECT_EQ(named->GetInventorySprite("a").mImageName, "textures/s1");
    EXPECT_EQ(named->GetInventorySprite("zz").mImageName, "i0");
    named->CollectPart("");
    named->CollectPart("");
    // With two parts collected the second inventory image is returned; with no imgfly the flight
    // sprite is that same picture.
    EXPECT_EQ(named->GetInventorySprite("").mImageName, "i1");
    EXPECT_EQ(named->GetFlySprite().mImageName, "i1");
}

TEST(ToolPower, RunsDownAndRests)
{
    // powertime='-2' gives a duration of 2. SetPower(1) and then one second of UpdatePower leaves
    // 1 - 1/2 = 0.5.
    auto tool = LoadTool("<tool id='lamp' powertime='-2'/>");
    tool->SetPower(1.0f);
    EXPECT_FLOAT_EQ(tool->mPower.mFrom, 1.0f);
    EXPECT_FLOAT_EQ(tool->mPower.mDuration, 2.0f);
    tool->UpdatePower(1.0f);
    EXPECT_NEAR(tool->mPower.mValue, 0.5f, 1e-4);
    // Release drops the power to 0 and ends the run, and setting 0 afterwards leaves it done.
    tool->Release();
    EXPECT_FLOAT_EQ(tool->mPower.mValue, 0.0f);
    EXPECT_TRUE(tool->mPower.mDone);
    tool->SetPower(0.0f);
    EXPECT_TRUE(tool->mPower.mDone);
}

TEST(ToolPower, NamedEffectsGiveEachToolItsOwnInstance)
{
    // A local class may use a static local without capturing it; the counter tracks the live Glow
    // instances.
    static int alive = 0;
    struct Glow : TToolEffect {
        Glow() { ++alive; }
        ~Glow() override { --alive; }
    };
    // Each lookup of "glow" runs this lambda, so each tool gets a new Glow.
    NamedEffects()["glow"] = [] { return new Glow(); };
    {
        // a makes a take effect in OnTake and an apply effect in OnApply, and b makes one in
        // SetPower: three Glows, with a's and b's being different objects.
        auto a = LoadTool("<tool id='a' effect='glow' effectapply='glow' powertime='1'/>");
        auto b = LoadTool("<tool id='b' effect='glow'/>");
        a->OnTake();
        a->OnApply(0, 0, 0);
        b->SetPower(1.0f);
        EXPECT_EQ(alive, 3);
        EXPECT_NE(a->mTakeEffect, b->mTakeEffect);
        a->UpdatePower(2.0f); // power run down: the take effect goes
        EXPECT_EQ(a->mTakeEffect, nullptr);
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(a->mHandState, 0);
    }
    // Destroying the two tools deletes their remaining effects.
    EXPECT_EQ(alive, 0);
    // Cleared so that "glow", with its static counter, is not seen by later tests.
    NamedEffects().clear();
}

TEST(ToolPictures, TexturesLoadAndUnloadByOwner)
{
    ToolList list;
    // Two loads into one list: a and b owned by "hall", c by "yard".
    list.Load("<r><tools><tool id='a' imgfly='x'/><tool id='b'/></tools></r>", true, "hall");
    list.Load("<r><tools><tool id='c'/></tools></r>", true, "yard");
    // An empty owner loads no textures; "hall" then loads just its two tools.
    LoadToolTextures(list.tools, true, "");
    for (TTool* tool : list.tools)
        EXPECT_FALSE(tool->mImagesLoaded);
    LoadToolTextures(list.tools, true, "hall");
    EXPECT_TRUE(list.tools[0]->mImagesLoaded);
    EXPECT_TRUE(list.tools[1]->mImagesLoaded);
    EXPECT_FALSE(list.tools[2]->mImagesLoaded);
    // Loading gives the flight sprite its "textures/" name. Unloading with false and an empty
    // owner unloads all three tools but keeps the names.
    EXPECT_EQ(list.tools[0]->mFlightSprites[0].mImageName, "textures/x");
    UnloadToolTextures(list.tools, false, "");
    for (TTool* tool : list.tools)
        EXPECT_FALSE(tool->mImagesLoaded);
    EXPECT_EQ(list.tools[0]->mFlightSprites[0].mImageName, "textures/x");
}
