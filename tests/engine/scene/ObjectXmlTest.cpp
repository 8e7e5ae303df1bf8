/*
 * Checks how scene objects read their XML: the list parsers for object references, names, flags,
 * states and given tools, frame rectangles in a texture strip, and LoadFromXml's handling of each
 * attribute with its short aliases, defaults and derived values. The Show helpers flatten parsed
 * groups into bracketed strings, so each case can state its expected result as text. Most tests
 * load through scenetest::LoadObject. Those needing preset fields call LoadFromXml on a bare
 * element. The executer test fills a global registry and resets every entry it set to null at its
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "UserDataFixture.h"
#include "engine/scene/ExecuterRegistry.h"
#include "engine/scene/Object.h"

using scenetest::LoadObject;

namespace {

// Each group is rendered in brackets and each reference as (space|subspace|object). An empty list
// renders as nothing and an empty group as [].
std::string Show(const TObjectRefGroups& groups)
{
    std::string s;
    for (const auto& g : groups) {
        s += "[";
        for (const auto& r : g)
            s += "(" + r.mSpace + "|" + r.mSubSpace + "|" + r.mObject + ")";
        s += "]";
    }
    return s;
}

// Names inside a group are joined by commas without spaces.
std::string Show(const TNameGroups& groups)
{
    std::string s;
    for (const auto& g : groups) {
        s += "[";
        for (size_t i = 0; i < g.size(); ++i)
            s += (i ? "," : "") + g[i];
        s += "]";
    }
    return s;
}

// The delay is printed as an integer, giving (name|delay|param).
std::string Show(const TFlagGroups& groups)
{
    std::string s;
    for (const auto& g : groups) {
        s += "[";
        for (const auto& f : g)
            s += "(" + f.mName + "|" + std::to_string(f.mDelay) + "|" + f.mParam + ")";
        s += "]";
    }
    return s;
}

std::string Show(const TStateGroups& groups)
{
    std::string s;
    for (const auto& g : groups) {
        s += "[";
        for (const auto& e : g)
            s += "(" + e.mName + "=" + e.mValue + ")";
        s += "]";
    }
    return s;
}

// The mode is printed as its number, and mDone as done or -.
std::string Show(const std::vector<TToolRecord>& records)
{
    std::string s;
    for (const auto& r : records)
        s += "(" + r.mName + "|" + std::to_string(r.mMode) + "|" + r.mParam + "|" + (r.mDone ? "done" : "-") + ")";
    return s;
}

} // namespace

// ---- list grammars ----

TEST(SceneObjectLists, ObjectReferences)
{
    struct Case {
        const char* shortText;
        const char* longText;
        const char* want;
    } cases[] = {
        {"", "room2.pocket1.box", "[(room2|pocket1|box)]"},
        {"", "box", "[(||box)]"},
        {"", "hall.box", "[(hall||box)]"},
        {"", "a.b.c.d", "[(||)]"},
        {"", "a;;b", "[(||a)][(||b)]"},
        {"", " a , b ; ; c ", "[(||a)(||b)][(||c)]"},
        {"", "...", "[(||)]"},
        {"", "a..b", "[(a||b)]"},
        {"", ";;", ""},
        {"", ",", "[]"},
        {"door", "chest", "[(||chest)]"},
        {"door", "", "[(||door)]"},
        {"", "", ""},
    };
    // Groups split at ';' and references at ','. Blank groups are dropped, but a lone ',' keeps
    // one empty group. One dotted part is an object, two are space and object, three add the
    // subspace, and four or more give an all-empty reference. A non-empty long text wins over the
    // short one.
    for (const auto& c : cases) {
        // The list is prefilled with a stale entry to show the parser replaces it; even two empty
        // texts leave an empty list.
        TObjectRefGroups out = {{TObjectRef{"old", "", "x"}}};
        ParseObjectRefGroups(out, c.shortText, c.longText);
        EXPECT_EQ(Show(out), c.want) << "short '" << c.shortText << "' long '" << c.longText << "'";
    }
}

TEST(SceneObjectLists, NameGroups)
{
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"open", "[open]"},
        {"a, b ;c", "[a,b][c]"},
        {"a;;b;", "[a][b]"},
        {"a.b", "[a.b]"},
        {"", "[old]"}, // an empty text leaves the list alone
        {" ; ", ""},
    };
    for (const auto& c : cases) {
        // Unlike references, an empty text keeps the old list, while blanks and ';' alone clear
        // it. Dots are not split.
        TNameGroups out = {{"old"}};
        ParseNameGroups(out, c.text);
        EXPECT_EQ(Show(out), c.want) << "'" << c.text << "'";
    }
}

TEST(SceneObjectLists, FlagGroups)
{
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"open.500;show.panel;go.250.x", "[(open|500|)][(show|0|panel)][(go|250|x)]"},
        {"open.0", "[(open|0|0)]"},
        {"open", "[(open|0|)]"},
        {"open.-20", "[(open|-20|)]"},
        {"open.12ms", "[(open|12|)]"},
        {"go.x.y", "[(go|0|y)]"},
        {"a.b.c.d", "[(|0|)]"},
        {"a, b.5 ;; c", "[(a|0|)(b|5|)][(c|0|)]"},
        {"..", "[(|0|)]"},
        {"", "[(old|1|)]"},
    };
    // With two parts, a nonzero leading number is the delay, and anything else, even 0, becomes
    // the param: open.0 gives param 0 and open.12ms gives delay 12. With three parts the middle is
    // read as a number, so x gives 0. Four or more parts give an empty entry, and an empty text
    // keeps the old list.
    for (const auto& c : cases) {
        TFlagGroups out = {{TFlagEntry{"old", 1, ""}}};
        ParseFlagGroups(out, c.text);
        EXPECT_EQ(Show(out), c.want) << "'" << c.text << "'";
    }
}

TEST(SceneObjectLists, StateGroups)
{
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"door.open,box", "[(door=open)(=)]"},
        {"a.1;b.2", "[(a=1)][(b=2)]"},
        {"a.b.c", "[(=)]"},
        {"", "[(old=1)]"},
    };
    // Entries need exactly name.value; one part or three parts leave both fields empty. An empty
    // text keeps the old list.
    for (const auto& c : cases) {
        TStateGroups out = {{TStateEntry{"old", "1"}}};
        ParseStateGroups(out, c.text);
        EXPECT_EQ(Show(out), c.want) << "'" << c.text << "'";
    }
}

TEST(SceneObjectLists, ToolRecords)
{
    TObject owner;
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"key;rope,false;gem,other,red", "(key|0||-)(rope|1||-)(gem|2|red|-)"},
        {"key,true,a,b", "(key|0|a|-)"},
        {" key , FALSE ", "(key|2||-)"},
        {";;", ""},
        {"", ""},
    };
    // The second field maps true or an absent value to mode 0, false to 1 and any other word to 2.
    // The match is case-sensitive after trimming, so FALSE gives 2. The third field is the param,
    // and further fields are dropped. Every record points to the owner passed in.
    for (const auto& c : cases) {
        std::vector<TToolRecord> out;
        ParseGiveTools(out, c.text, &owner);
        EXPECT_EQ(Show(out), c.want) << "'" << c.text << "'";
        for (const auto& r : out)
            EXPECT_EQ(r.mOwner, &owner);
    }

    struct AeCase {
        const char* text;
        const char* want;
    } aeCases[] = {
        {"key,true;rope;gem,x,y", "(key|1||-)"},
        {"key,false;rope,yes", "(key|0||-)(rope|0||-)"},
        {"", ""},
    };
    // The after-event form keeps only entries of exactly two fields, with mode 1 for true and 0
    // otherwise, and sets no owner.
    for (const auto& c : aeCases) {
        std::vector<TToolRecord> out;
        ParseGiveToolsAfterEvent(out, c.text);
        EXPECT_EQ(Show(out), c.want) << "'" << c.text << "'";
        for (const auto& r : out)
            EXPECT_EQ(r.mOwner, nullptr);
    }
}

TEST(SceneObjectLists, FrameRectsRunRowByRow)
{
    const TFrameRect want[] = {{0, 0, 64, 32}, {64, 0, 128, 32}, {0, 32, 64, 64}, {64, 32, 128, 64}, {0, 64, 64, 96}};
    // Frames fill a row of texw / w columns, here 128 / 64 = 2, before moving down. Frame 3 is
    // column 1 of row 1, so left is 64 and top is 32.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetFrameRect(i, 64, 32, 128), want[i]) << i;
    // Zero width, or a texture narrower than one frame, yields an empty rectangle.
    EXPECT_EQ(GetFrameRect(3, 0, 32, 128), TFrameRect{}) << "no frame width";
    EXPECT_EQ(GetFrameRect(3, 64, 32, 63), TFrameRect{}) << "no full column";
    // Row 4000 at a height of 2000000000 exceeds the int range, so top is clamped rather than
    // wrapped.
    const TFrameRect far = GetFrameRect(4000, 1, 2000000000, 1);
    EXPECT_EQ(far.top, INT32_MAX) << "held to the int range";
}

// ---- the attributes of one object ----

TEST(SceneObjectXml, ImagePathFromNameAndFolder)
{
    struct Case {
        const char* xml;
        const char* prefix;
        const char* want;
    } cases[] = {
        {R"(<object name="bg"/>)", "rooms/hall/", "rooms/hall/bg"},
        {R"(<object name="bg" udf="0"/>)", "rooms/hall/", "textures/bg"},
        {R"(<object name="bg"/>)", "", "textures/bg"},
        {R"(<object name="bg" udf="true"/>)", "rooms/hall", "rooms/hallbg"},
        {R"(<object name=""/>)", "rooms/hall/", ""},
        {R"(<object/>)", "rooms/hall/", ""},
    };
    // The prefix is used as given, with no separator added, unless udf is 0 or the prefix is
    // empty; both fall back to textures/. An empty or missing name gives no path.
    for (const auto& c : cases)
        EXPECT_EQ(LoadObject(c.xml, c.prefix)->mImageName, c.want) << c.xml << " in '" << c.prefix << "'";
}

TEST(SceneObjectXml, DerivedSettings)
{
    struct Case {
        const char* xml;
        int testAlpha, maxClicks, maxClicksTool;
        float blink;
    } cases[] = {
        {R"(<object/>)", 63, 99999999, 99999999, 0.0f},
        {R"(<object testalpha="50"/>)", 127, 99999999, 99999999, 0.0f},
        {R"(<object testalpha="0"/>)", 0, 99999999, 99999999, 0.0f},
        {R"(<object testalpha="-10"/>)", -25, 99999999, 99999999, 0.0f},
        {R"(<object testalpha="2000000000"/>)", 2147483647, 99999999, 99999999, 0.0f},
        {R"(<object tool="key"/>)", 63, 99999999, 1, 0.0f},
        {R"(<object tool="key" maxclickstool="5"/>)", 63, 99999999, 5, 0.0f},
        {R"(<object tools="key;rope,false;gem,other,red"/>)", 63, 3, 99999999, 3.0f},
        {R"(<object tools="key" maxclicks="7"/>)", 63, 7, 99999999, 3.0f},
        {R"(<object c="hand"/>)", 63, 99999999, 99999999, 3.0f},
        {R"(<object cursor="hand" blink="0.5"/>)", 63, 99999999, 99999999, 0.5f},
        {R"(<object blink="2"/>)", 63, 99999999, 99999999, 2.0f},
    };
    // testalpha is scaled by 255/100 and truncated toward zero: the fresh value 25 gives 63, 50
    // gives 127, -10 gives -25, and huge values clamp to the int maximum. A single tool sets
    // maxclickstool to 1, and given tools set maxclicks to their record count, 3 here, unless
    // these are stated. Given tools or a cursor make blink 3 unless blink is set.
    for (const auto& c : cases) {
        auto o = LoadObject(c.xml);
        EXPECT_EQ(o->mTestAlpha, c.testAlpha) << c.xml;
        EXPECT_EQ(o->mMaxClicks, c.maxClicks) << c.xml;
        EXPECT_EQ(o->mMaxClicksTool, c.maxClicksTool) << c.xml;
        EXPECT_FLOAT_EQ(o->mBlink, c.blink) << c.xml;
    }
}

TEST(SceneObjectXml, ExecuterNames)
{
    // Distinct addresses stand for the registered prototypes.
    static char tool, toolAfterTool, hint, xo;
    // The pointers are only compared, never used as executers.
    auto* pTool = reinterpret_cast<TExecuter*>(&tool);
    auto* pToolAfterTool = reinterpret_cast<TExecuter*>(&toolAfterTool);
    auto* pHint = reinterpret_cast<TExecuter*>(&hint);
    auto* pXo = reinterpret_cast<TExecuter*>(&xo);
    ASSERT_TRUE(RegisterExecuter("tool", pTool));
    ASSERT_TRUE(RegisterExecuter("toolaftertool", pToolAfterTool));
    ASSERT_TRUE(RegisterExecuter("hint", pHint));
    ASSERT_TRUE(RegisterExecuter("xo", pXo));
    // Only the fixed names can be registered; any other name is refused and stays unregistered.
    EXPECT_FALSE(RegisterExecuter("mine", pXo));
    EXPECT_EQ(GetExecuter("mine"), nullptr);

    struct Case {
        const char* xml;
        TExecuter* exe;
        TExecuter* hintExe;
    } cases[] = {
        {R"(<object/>)", nullptr, pHint},
        {R"(<object tools="key"/>)", pTool, pHint},
        {R"(<object tools="key" tool="rope"/>)", pToolAfterTool, pHint},
        {R"(<object tools="key" exe="xo"/>)", pXo, pHint},
        {R"(<object exe="xo" hintexe="xo"/>)", pXo, pXo},
        {R"(<object exe="nosuch" hintexe="nosuch"/>)", nullptr, nullptr},
        {R"(<object hintexe=""/>)", nullptr, pHint},
    };
    // Without exe, the executer follows the tool lists: tools alone pick tool, tools plus tool
    // pick toolaftertool, and neither leaves null. An explicit exe overrides this, and an unknown
    // name yields null. hintexe falls back to hint only when empty or absent.
    for (const auto& c : cases) {
        auto o = LoadObject(c.xml);
        EXPECT_EQ(o->mExecuter, c.exe) << c.xml;
        EXPECT_EQ(o->mHintExecuter, c.hintExe) << c.xml;
    }

    // An empty name keeps the executer the object already had.
    TObject o;
    o.mExecuter = pXo;
    TiXmlElement e("object");
    o.LoadFromXml(&e, "");
    EXPECT_EQ(o.mExecuter, pXo);

    // Resets the shared registry so later tests see no entries from this one.
    for (const char* name : {"tool", "toolaftertool", "hint", "xo"})
        RegisterExecuter(name, nullptr);
}

TEST(SceneObjectXml, AliasesAndDefaults)
{
    struct Case {
        const char* xml;
        bool visible, dummy, locked, cob;
        int freeze, freezeTool;
        float alpha;
        const char* cursor;
    } cases[] = {
        {R"(<object/>)", true, false, false, false, 99999999, 1, 1.0f, ""},
        {R"(<object v="0" d="1" l="true" checkonlybounds="1" fc="3" ftc="4" alpha="0.5" cursor="hand"/>)", false,
         true, true, true, 3, 4, 0.5f, "hand"},
        {R"(<object visible="0" v="1" dummy="1" d="" locked="0" l="1" cob="0" checkonlybounds="1"
                    freezeclicks="2" fc="9" a="0.25" alpha="0.75" c="arrow" cursor="hand"/>)",
         true, true, false, false, 2, 1, 0.25f, "arrow"},
        {R"(<object v="yes" c="" cursor="hand"/>)", false, false, false, false, 99999999, 1, 1.0f, "hand"},
    };
    // In the third case v, cob, a and c win over visible, checkonlybounds, alpha and cursor, while
    // locked and freezeclicks win over l and fc. An empty d or c yields to its long name, and
    // v="yes" reads as false.
    for (const auto& c : cases) {
        auto o = LoadObject(c.xml);
        EXPECT_EQ(o->mVisible, c.visible) << c.xml;
        EXPECT_EQ(o->mDummy, c.dummy) << c.xml;
        EXPECT_EQ(o->mLocked, c.locked) << c.xml;
        EXPECT_EQ(o->mCheckOnlyBounds, c.cob) << c.xml;
        EXPECT_EQ(o->mFreezeClicks, c.freeze) << c.xml;
        EXPECT_EQ(o->mFreezeToolClicks, c.freezeTool) << c.xml;
        EXPECT_FLOAT_EQ(o->mAlpha, c.alpha) << c.xml;
        EXPECT_EQ(o->mCursor, c.cursor) << c.xml;
    }
}

TEST(SceneObjectXml, CurrentValueDefaultsKeepWhatTheObjectHad)
{
    TObject o;
    o.mParentHint = false;
    o.mActive = true;
    o.mMoveable = true;
    o.mHideAfterTakeTool = false;
    o.mDrawType = 2;
    o.mCacheRgb = true;
    o.mAlpha = 0.5f;
    o.mCanRunXoEffect = true;
    o.mDrawChildsFirst = true;
    o.mDrawZ = 2;
    o.mAllowClickWithTool = true;
    o.mCanBeWrongClickXo = false;
    o.mHintMode = 2;
    o.mOnClick = false;
    TiXmlElement e("object");
    e.SetAttribute("hint_mod", "No_Hint"); // not a mode: unchanged
    // Every field checked below keeps its preset value when its attribute is absent, apart from
    // onclick.
    o.LoadFromXml(&e, "");
    EXPECT_FALSE(o.mParentHint);
    EXPECT_TRUE(o.mActive);
    EXPECT_TRUE(o.mMoveable);
    EXPECT_FALSE(o.mHideAfterTakeTool);
    EXPECT_EQ(o.mDrawType, 2);
    EXPECT_TRUE(o.mCacheRgb);
    EXPECT_FLOAT_EQ(o.mAlpha, 0.5f);
    EXPECT_TRUE(o.mCanRunXoEffect);
    EXPECT_TRUE(o.mDrawChildsFirst);
    EXPECT_EQ(o.mDrawZ, 2);
    EXPECT_TRUE(o.mAllowClickWithTool);
    EXPECT_FALSE(o.mCanBeWrongClickXo);
    EXPECT_EQ(o.mHintMode, 2);
    EXPECT_TRUE(o.mOnClick) << "onclick defaults to true, not to the current value";

    // The three mode names map to 2, 1 and 0, and each reload overwrites the previous mode.
    for (const auto& [text, mode] : {std::pair{"show_hint", 2}, {"no_hint", 1}, {"default", 0}}) {
        e.SetAttribute("hint_mod", text);
        o.LoadFromXml(&e, "");
        EXPECT_EQ(o.mHintMode, mode) << text;
    }
    e.RemoveAttribute("hint_mod");
    o.mHintMode = 2;
    o.LoadFromXml(&e, "");
    EXPECT_EQ(o.mHintMode, 0) << "a missing hint_mod reads as default";
}

TEST(SceneObjectXml, PlainAttributes)
{
    auto o = LoadObject(R"(<object id="chest" room="hall" roomxo="hallxo" pocket="p" minigame="m" dialog="d1"
        dialog2="d2" roomaftertool="r2" roomxoaftertool="rx2" pocketaftertool="p2" minigameaftertool="m2"
        dialogaftertool="da" dialogaftertool2="da2" sound="creak" soundmouseenter="in" soundmouseleave="out"
        sounda="hum, buzz,," effector="wobble" param1="one" param2="two" tooltoopenpocket="lens"
        tooltoopenminigame="pick" hint="h1,h2" hintlocked="hl" hinttool="ht" delayclick="0.5"
        holdtoolafteruse="2" setvisibleaftertemptool="0" hideonclick="1" angle="90" scale="2" scalex="3"
        hpx="4" hpy="5" blendmode="additive" bx="6" by="7" x="10.5" y="20" w="30" h="40" tag="1.5"
        toolpower="0.75" tcx="3" tcy="-2" ignoresubobjects="1" skipowneroffset="true" cliprect="1.2.3.4"
        drawz="1" aobjafterclick="a1, a2" robjaftertool="r" cobjafterevent="c1;c2" tasks="t1,t2;t3"
        ttasksr="tr" flags="open.500" tstates="k.v" eflags="go" estates="a.b">
          <wrongtoolhint tool="axe" hints="no, never"/>
          <wrongtoolhint tool="saw"/>
        </object>)");
    EXPECT_EQ(o->mName, "chest");
    EXPECT_EQ(o->mRoom + o->mRoomXo + o->mPocket + o->mMinigame + o->mDialog + o->mDialog2, "hallhallxopmd1d2");
    EXPECT_EQ(o->mRoomAfterTool + o->mRoomXoAfterTool + o->mPocketAfterTool + o->mMinigameAfterTool +
                  o->mDialogAfterTool + o->mDialogAfterTool2,
              "r2rx2p2m2dada2");
    EXPECT_EQ(o->mSound, "creak");
    // The tool sounds get fixed defaults when not given.
    EXPECT_EQ(o->mSoundTool, "drop_tool");
    EXPECT_EQ(o->mSoundNeedTool, "need_tool");
    EXPECT_EQ(o->mSoundMouseEnter + o->mSoundMouseLeave, "inout");
    // Split at ',', trimmed, with empty items dropped.
    EXPECT_EQ(o->mActivateSounds, (std::vector<std::string>{"hum", "buzz"}));
    EXPECT_EQ(o->mEffectorName, "wobble");
    EXPECT_EQ(o->mParam1 + o->mParam2, "onetwo");
    EXPECT_EQ(o->mToolToOpenPocket, std::vector<std::string>{"lens"});
    EXPECT_EQ(o->mToolToOpenMinigame, std::vector<std::string>{"pick"});
    EXPECT_EQ(o->mHints, (std::vector<std::string>{"h1", "h2"}));
    EXPECT_EQ(o->mHintsLocked, std::vector<std::string>{"hl"});
    EXPECT_EQ(o->mHintsTool, std::vector<std::string>{"ht"});
    ASSERT_EQ(o->mWrongToolHints.size(), 2u);
    EXPECT_EQ(o->mWrongToolHints[0].mTool, "axe");
    EXPECT_EQ(o->mWrongToolHints[0].mHints, (std::vector<std::string>{"no", "never"}));
    EXPECT_EQ(o->mWrongToolHints[1].mTool, "saw");
    EXPECT_TRUE(o->mWrongToolHints[1].mHints.empty());
    EXPECT_FLOAT_EQ(o->mClickDelay, 0.5f);
    EXPECT_EQ(o->mHoldToolAfterUse, 2);
    EXPECT_FALSE(o->mSetVisibleAfterTempTool);
    EXPECT_TRUE(o->mHideOnClick);
    // The angle is stored in radians: degrees times pi/180.
    EXPECT_FLOAT_EQ(o->mAngle, 90.0f * 0.017453292f);
    // scalex overrides scale on x only; y keeps scale's 2.
    EXPECT_FLOAT_EQ(o->mScaleX, 3.0f);
    EXPECT_FLOAT_EQ(o->mScaleY, 2.0f);
    EXPECT_EQ(o->mHotPointX * 10 + o->mHotPointY, 45);
    EXPECT_EQ(o->mBlendMode, 2);
    EXPECT_EQ(o->mBlinkX * 10 + o->mBlinkY, 67);
    // The drawn rectangle is moved by "tcx" and "tcy".
    EXPECT_EQ(o->GetRect(), (TFloatRect{10.5f + 3.0f, 20.0f - 2.0f, 30.0f, 40.0f}));
    // The start position is the integer part of x and y, without the tc offsets.
    EXPECT_EQ(o->mStartX, 10);
    EXPECT_EQ(o->mStartY, 20);
    EXPECT_FLOAT_EQ(o->mTag, 1.5f);
    EXPECT_FLOAT_EQ(o->mToolPower, 0.75f);
    EXPECT_EQ(o->mTcX, 3);
    EXPECT_EQ(o->mTcY, -2);
    EXPECT_TRUE(o->mIgnoreSubObjects);
    EXPECT_TRUE(o->mSkipOwnerOffset);
    // cliprect is read as four dotted integers.
    EXPECT_EQ(std::vector<int>(o->mClipRect, o->mClipRect + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(o->mDrawZ, 1);
    EXPECT_EQ(o->mAObjAfterClick, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(o->mRObjAfterTool, std::vector<std::string>{"r"});
    EXPECT_EQ(o->mCObjAfterEvent, std::vector<std::string>{"c1;c2"}) << "name lists split at ',' only";
    EXPECT_EQ(Show(o->mTasks), "[t1,t2][t3]");
    EXPECT_EQ(Show(o->mToolTasksR), "[tr]");
    // There is no tasksr attribute, so ttasksr fills only the tool list.
    EXPECT_TRUE(o->mTasksR.empty());
    EXPECT_EQ(Show(o->mFlags), "[(open|500|)]");
    EXPECT_EQ(Show(o->mEventFlags), "[(go|0|)]");
    EXPECT_EQ(Show(o->mToolStates), "[(k=v)]");
    EXPECT_EQ(Show(o->mEventStates), "[(a=b)]");
}

TEST(SceneObjectXml, ScalesBlendModesAndClipRect)
{
    struct Case {
        const char* xml;
        float sx, sy;
        int blend;
        int clip[4];
    } cases[] = {
        {R"(<object scale="2" scalex="1"/>)", 2, 2, 1, {0, 0, 0, 0}},
        {R"(<object scale="2" scalex="3"/>)", 3, 2, 1, {0, 0, 0, 0}},
        {R"(<object scaley="0.5" blendmode="multiplicative"/>)", 1, 0.5f, 3, {0, 0, 0, 0}},
        {R"(<object blendmode="Additive" cliprect="5.6"/>)", 1, 1, 1, {5, 6, 0, 0}},
    };
    // A scalex of 1 does not override scale, so 2 stays on both axes. Blend names are
    // case-sensitive, and Additive falls back to 1. A short cliprect fills its first fields and
    // leaves the rest 0.
    for (const auto& c : cases) {
        auto o = LoadObject(c.xml);
        EXPECT_FLOAT_EQ(o->mScaleX, c.sx) << c.xml;
        EXPECT_FLOAT_EQ(o->mScaleY, c.sy) << c.xml;
        EXPECT_EQ(o->mBlendMode, c.blend) << c.xml;
        EXPECT_EQ(std::vector<int>(o->mClipRect, o->mClipRect + 4), std::vector<int>(c.clip, c.clip + 4)) << c.xml;
    }
}

TEST(SceneObjectXml, ReactionListsTakeTheLongNameFirst)
{
    // Every reaction list with its short and long attribute names.
    struct Row {
        const char* shortName;
        const char* longName;
        TObjectRefGroups TObject::*member;
    } rows[] = {
        {"uae", "unlockafterevent", &TObject::mUnlockAfterEvent},
        {"uat", "unlockaftertool", &TObject::mUnlockAfterTool},
        {"uac", "unlockafterclick", &TObject::mUnlockAfterClick},
        {"dae", "deactivateafterevent", &TObject::mDeactivateAfterEvent},
        {"dat", "deactivateaftertool", &TObject::mDeactivateAfterTool},
        {"dac", "deactivateafterclick", &TObject::mDeactivateAfterClick},
        {"aae", "activateafterevent", &TObject::mActivateAfterEvent},
        {"aat", "activateaftertool", &TObject::mActivateAfterTool},
        {"aac", "activateafterclick", &TObject::mActivateAfterClick},
        {"vae", "visibleafterevent", &TObject::mVisibleAfterEvent},
        {"vat", "visibleaftertool", &TObject::mVisibleAfterTool},
        {"vac", "visibleafterclick", &TObject::mVisibleAfterClick},
        {"hae", "hideafterevent", &TObject::mHideAfterEvent},
        {"hat", "hideaftertool", &TObject::mHideAfterTool},
        {"hac", "hideafterclick", &TObject::mHideAfterClick},
        {"vatcf", "visibleaftertoolcf", &TObject::mVisibleAfterToolCf},
        {"vaccf", "visibleafterclickcf", &TObject::mVisibleAfterClickCf},
        {"hatcf", "hideaftertoolcf", &TObject::mHideAfterToolCf},
        {"haccf", "hideafterclickcf", &TObject::mHideAfterClickCf},
        {"lae", "lockafterevent", &TObject::mLockAfterEvent},
        {"lat", "lockaftertool", &TObject::mLockAfterTool},
        {"lac", "lockafterclick", &TObject::mLockAfterClick},
        {"eat", "effaftertool", &TObject::mEffAfterTool},
        {"eac", "effafterclick", &TObject::mEffAfterClick},
        {"eae", "effafterevent", &TObject::mEffAfterEvent},
        {"esae", "effsafterevent", &TObject::mEffsAfterEvent},
        {"esat", "effsaftertool", &TObject::mEffsAfterTool},
        {"esac", "effsafterclick", &TObject::mEffsAfterClick},
    };
    // Guards the table against losing a row.
    ASSERT_EQ(std::size(rows), 28u);
    for (const auto& r : rows) {
        TiXmlElement e("object");
        // With both names set, the long one must win while it is non-empty.
        e.SetAttribute(r.shortName, "door");
        e.SetAttribute(r.longName, "chest");
        TObject o;
        o.LoadFromXml(&e, "");
        EXPECT_EQ(Show(o.*r.member), "[(||chest)]") << r.longName;
        // Emptying the long name lets the short one take over on reload.
        e.SetAttribute(r.longName, "");
        o.LoadFromXml(&e, "");
        EXPECT_EQ(Show(o.*r.member), "[(||door)]") << r.shortName;
        // Only this list was filled.
        for (const auto& other : rows) {
            if (other.member != r.member) {
                EXPECT_TRUE((o.*other.member).empty()) << r.shortName << " filled " << other.longName;
            }
        }
    }
}

TEST(SceneObjectXml, FrameBlock)
{
    auto o = LoadObject(
        R"(<object texrects="0.0.64.32" frames="5" texw="128" startframe="2" framedelay="0.1" animmode="loop"/>)");
    // Five rects are built from the first rectangle's size, laid out two per row as in
    // GetFrameRect.
    const std::vector<TFrameRect> want = {
        {0, 0, 64, 32}, {64, 0, 128, 32}, {0, 32, 64, 64}, {64, 32, 128, 64}, {0, 64, 64, 96}};
    EXPECT_EQ(o->mFrameRects, want);
    EXPECT_EQ(o->mFrame, 2);
    EXPECT_FLOAT_EQ(o->mFrameDelay, 0.1f);
    EXPECT_EQ(o->mAnimMode, 1);

    struct Case {
        const char* xml;
        size_t rects;
        int frame, animMode;
    } cases[] = {
        {R"(<object texrects="0.0.64" frames="5" texw="128" startframe="2" animmode="loop"/>)", 0, 0, 0},
        {R"(<object texrects="0.0.64.32" frames="5" texw="63" startframe="1" animmode="noloop"/>)", 0, 1, 2},
        {R"(<object texrects="0.0.0.32" frames="5" texw="128" animmode="other"/>)", 0, 0, 0},
        {R"(<object texrects="0.0.64.32" frames="0" texw="128"/>)", 0, 0, 0},
        {R"(<object texrects="0.0.64.32" frames="-3" texw="128"/>)", 0, 0, 0},
        {R"(<object texrects="0.0.64.32" frames="2000000000" texw="128"/>)", 0, 0, 0},
        {R"(<object texrects="1.1.8.8" frames="3" texw="8"/>)", 3, 0, 0},
    };
    // An invalid texrects drops the whole block, even startframe and animmode. A valid one with a
    // texture narrower than a frame still sets them but yields no rects. Frame counts of zero,
    // negative or very large give none. animmode maps loop to 1, noloop to 2 and anything else to
    // 0.
    for (const auto& c : cases) {
        auto p = LoadObject(c.xml);
        EXPECT_EQ(p->mFrameRects.size(), c.rects) << c.xml;
        EXPECT_EQ(p->mFrame, c.frame) << c.xml;
        EXPECT_EQ(p->mAnimMode, c.animMode) << c.xml;
    }
}

// The fixture gives access to the written log through ReadLog.
class SceneObjectXmlLog : public UserDataFixture {};

TEST_F(SceneObjectXmlLog, OutOfRangeFrameCountsAndStartFramesAreLogged)
{
    // A start frame equal to the frame count is logged, but the rects are still built.
    auto a = LoadObject(R"(<object id="strip" texrects="0.0.8.8" frames="3" texw="8" startframe="3"/>)");
    EXPECT_EQ(a->mFrameRects.size(), 3u);
    // An oversized frame count is logged and produces no rects.
    auto b = LoadObject(R"(<object id="huge" texrects="0.0.8.8" frames="100000" texw="8"/>)");
    EXPECT_TRUE(b->mFrameRects.empty());
    const std::string log = ReadLog();
    EXPECT_NE(log.find("Object strip: start frame 3 outside its 3 frames"), std::string::npos) << log;
    EXPECT_NE(log.find("Object huge: 100000 frames"), std::string::npos) << log;
}
