// The game space: loading from room text, layers, mouse routing, lookups and
// the one-shot effects.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/RendererInfo.h"
#include "engine/objects/TransparentObject.h"
#include "engine/scene/Effector.h"
#include "engine/scene/ObjectFactory.h"
#include "SpaceTestSupport.h"
#include "UserDataFixture.h"

using namespace spacetest;

namespace {

// The start routine's object factory for the loading tests.
class GameSpaceLoad : public ::testing::Test {
protected:
    // The assert catches a test that left the global factory behind, before this fixture replaces
    // it.
    void SetUp() override
    {
        ASSERT_EQ(ObjectFactory, nullptr);
        ObjectFactory = new TObjectFactory();
    }
    void TearDown() override
    {
        delete ObjectFactory;
        ObjectFactory = nullptr;
    }
};

// Collects the object names in list order, for comparing whole trees.
std::vector<std::string> Ids(const std::vector<TObject*>& objects)
{
    std::vector<std::string> out;
    for (const TObject* o : objects)
        out.push_back(o->mName);
    return out;
}

} // namespace

TEST_F(GameSpaceLoad, ObjectsInDocumentOrderUnknownTypesSkippedWithTheirChildren)
{
    // An unknown type drops the element together with its children, and type names are
    // case-sensitive, so "Transp" is dropped too. The same rule applies inside a container, where
    // d2 is dropped.
    auto space = LoadSpace(R"(<Room><Common name="hall" folder="rooms/hall/"/><Objects>
        <object id="a"/>
        <object type="nosuch" id="b"><object id="b1"/></object>
        <object type="Transp" id="c"/>
        <object type="transp" id="d"><object id="d1"><object id="d11"/></object><object type="x" id="d2"/></object>
        <object type="particle" id="e"/>
    </Objects></Room>)");
    ASSERT_EQ(Ids(space->mObjects), (std::vector<std::string>{"a", "d", "e"}));
    EXPECT_EQ(space->mObjects[0]->GetKind(), kObjectKindPlain) << "no type gives a plain object";
    EXPECT_EQ(space->mObjects[0]->mType, "");
    TObject* d = space->mObjects[1];
    EXPECT_EQ(d->GetKind(), kObjectKindTransparent);
    EXPECT_EQ(d->mType, "transp");
    ASSERT_EQ(Ids(d->mChildren), (std::vector<std::string>{"d1"}));
    EXPECT_EQ(d->mChildren[0]->mParent, d);
    EXPECT_EQ(Ids(d->mChildren[0]->mChildren), (std::vector<std::string>{"d11"}));
    for (TObject* o : {space->mObjects[0], d, d->mChildren[0], d->mChildren[0]->mChildren[0]})
        EXPECT_EQ(o->mOwner, space.get());
    // The five objects created are a, d, d1, d11 and e, so skipped elements add no name.
    EXPECT_EQ(space->mEffectorNames.size(), 5u) << "one effector-name reference per object created";
}

TEST_F(GameSpaceLoad, WithoutAFactoryEveryElementIsAPlainObject)
{
    delete ObjectFactory;
    ObjectFactory = nullptr;
    // With no factory, the unknown type is built as a plain object, and its child is kept.
    auto space = LoadSpace(R"(<Room><Objects><object type="nosuch" id="b"><object id="b1"/></object></Objects></Room>)");
    ASSERT_EQ(Ids(space->mObjects), (std::vector<std::string>{"b"}));
    EXPECT_EQ(space->mObjects[0]->mChildren.size(), 1u);
    // A new factory is made so that TearDown has one to delete, as in every other test.
    ObjectFactory = new TObjectFactory();
}

TEST_F(GameSpaceLoad, EffectorsAreClonedPerNamingObjectAndBoundByName)
{
    // Three objects name w: o1, o2 and its child o2c. The effector with an unknown type is
    // dropped, and "missing" names no effector.
    auto space = LoadSpace(R"(<Room><Common name="r"/><Objects>
        <object id="o1" effector="w"/>
        <object id="o2" effector="w"><object id="o2c" effector="w"/></object>
        <object id="o3" effector="missing"/>
        <object id="o4"/>
    </Objects>
    <effector name="w"><key id="x" time="0" value="0"/><key id="x" time="1" value="5"/></effector>
    <effector name="lonely"/>
    <effector type="nosuch" name="w"/>
    </Room>)");
    std::vector<std::string> names;
    for (size_t i = 0; i < space->GetEffectorCount(); ++i)
        names.push_back(space->GetEffector(i)->mName);
    // Each extra naming object gets a clone placed before the original. The first object in
    // document order gets the highest suffix (w_3), and the original goes to the last one (o2c).
    EXPECT_EQ(names, (std::vector<std::string>{"w_3", "w_2", "w", "lonely"}));
    TObject* o1 = space->mObjects[0];
    TObject* o2 = space->mObjects[1];
    TObject* o2c = o2->mChildren[0];
    EXPECT_EQ(o1->mEffectorName, "w_3");
    EXPECT_EQ(o2->mEffectorName, "w_2");
    EXPECT_EQ(o2c->mEffectorName, "w");
    EXPECT_EQ(o1->mEffector, space->GetEffector(0));
    EXPECT_EQ(o2->mEffector, space->GetEffector(1));
    EXPECT_EQ(o2c->mEffector, space->GetEffector(2));
    EXPECT_EQ(space->GetEffector(2)->mOwner, o2c);
    EXPECT_EQ(space->mObjects[2]->mEffector, nullptr) << "an unmatched name stays unbound";
    EXPECT_EQ(space->mObjects[3]->mEffector, nullptr);
    EXPECT_EQ(space->GetEffector(3)->mOwner, nullptr) << "an effector no object names stays unbound";
}

TEST(GameSpaceCommon, AttributesAndMusic)
{
    struct Case {
        const char* common;
        int clip[4];
        bool startMusicNow;
        size_t music;
    };
    // cliprect is dot-separated: missing parts stay 0, and a part that is not a number stops the
    // parse, so "7.x.3.4" keeps only 7. An empty music list leaves StartMusicNow false even when
    // the attribute is true. A list split into two entries sets it when the attribute is absent,
    // and "0" keeps it false.
    const Case cases[] = {
        {R"(<Common cliprect="10.20"/>)", {10, 20, 0, 0}, false, 0},
        {R"(<Common cliprect="1.2.3.4"/>)", {1, 2, 3, 4}, false, 0},
        {R"(<Common cliprect="7.x.3.4"/>)", {7, 0, 0, 0}, false, 0},
        {R"(<Common StartMusicNow="true" music=""/>)", {0, 0, 0, 0}, false, 0},
        {R"(<Common music=" a , b "/>)", {0, 0, 0, 0}, true, 2},
        {R"(<Common StartMusicNow="0" music="a"/>)", {0, 0, 0, 0}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.common);
        auto space = LoadSpace(std::string("<Room>") + c.common + "</Room>");
        EXPECT_EQ(std::vector<int>(space->mClipRect, space->mClipRect + 4), std::vector<int>(c.clip, c.clip + 4));
        EXPECT_EQ(space->mStartMusicNow, c.startMusicNow);
        EXPECT_EQ(space->mMusic.size(), c.music);
    }
    auto space = LoadSpace(R"(<Room><Common name="hall" folder="f/" rules="r" x="5" y="6" w="7" h="8"
        canbeopened="0" helpfontname="small" showsound="s1" hidesound="s2" virtualwidth="9"/></Room>)");
    EXPECT_EQ(space->mName, "hall");
    EXPECT_EQ(space->mFolder, "f/");
    EXPECT_EQ(space->GetRules(), "r");
    EXPECT_EQ(space->GetHelpFontName(), "small");
    EXPECT_FALSE(space->CanBeOpened());
    // With x=5 and w=7 the space covers x 5 to 11, and with y=6 and h=8 it covers y 6 to 13, so
    // (11,13) is inside and (12,13) is not.
    EXPECT_TRUE(space->ContainsPoint(5, 6));
    EXPECT_TRUE(space->ContainsPoint(11, 13));
    EXPECT_FALSE(space->ContainsPoint(12, 13));
    EXPECT_EQ(space->mShowSound, "s1");
    EXPECT_EQ(space->mVirtualWidth, 9);
    // With no helpfontname attribute, the help font falls back to "default16".
    EXPECT_EQ(LoadSpace("<Room/>")->GetHelpFontName(), "default16");
}

TEST(GameSpaceNames, FullAndRootNames)
{
    TGameSpace outer, middle, inner;
    outer.mSpaceName = outer.mName = "house";
    middle.mSpaceName = "";
    middle.mName = "";
    inner.mName = "drawer";
    middle.mParentSpace = &outer;
    inner.mParentSpace = &middle;
    // The full name joins every parent's space name with dots, so the empty middle space leaves a
    // double dot. The root name is the outermost space's name, and a space with no parent is its
    // own root.
    EXPECT_EQ(inner.GetFullName(), "house..drawer");
    EXPECT_EQ(inner.GetRootName(), "house");
    EXPECT_EQ(outer.GetRootName(), "house");
}

// An object's save key and sound space: the enclosing spaces outermost first.
TEST(GameSpaceNames, AnObjectInAPocketOfARoom)
{
    TGameSpace hall, pocket;
    hall.mSpaceName = "hall";
    pocket.mSpaceName = "p1";
    pocket.mParentSpace = &hall;
    TObject key;
    key.mName = "key";
    // With no owner, the full name is the bare object name and there is no root space.
    EXPECT_EQ(key.GetFullName(), "key");
    EXPECT_EQ(key.GetRootSpace(), nullptr);
    key.mOwner = &pocket;
    EXPECT_EQ(key.GetFullName(), "hall.p1.key");
    EXPECT_EQ(key.GetRootSpace(), &hall);
    key.mOwner = &hall;
    EXPECT_EQ(key.GetFullName(), "hall.key");
    EXPECT_EQ(key.GetRootSpace(), &hall);
}

// Supplies the user-data helpers WriteUserFile and ReadLog that these tests use.
class GameSpaceFiles : public UserDataFixture {};

TEST_F(GameSpaceFiles, LoadFromFileReadsNameAndFolderOrARandomName)
{
    const std::string named = WriteUserFile("space_named.xml", R"(<Room><Common name="cellar" folder="c/"/></Room>)");
    const std::string anon = WriteUserFile("space_anon.xml", R"(<Room><Common folder="d/"/></Room>)");
    TGameSpace a;
    a.LoadFromFile(named);
    EXPECT_EQ(a.mName, "cellar");
    EXPECT_EQ(a.mFolder, "c/");
    EXPECT_EQ(a.mFilePath, named);
    // Reseeding with 7 before loading lets the test know the first random number, which becomes
    // the name of a space without one.
    EngineSrand(7);
    const int expected = EngineRand();
    EngineSrand(7);
    TGameSpace b;
    b.LoadFromFile(anon);
    EXPECT_EQ(b.mName, std::to_string(expected));
    EXPECT_EQ(b.mFolder, "d/");
}

TEST_F(GameSpaceFiles, LoadResourcesLogsItsDuration)
{
    TGameSpace space;
    space.mName = "logged_space";
    space.LoadResources();
    space.UnloadResources();
    const std::string log = ReadLog();
    // The expected text has two spaces before "=", exactly as the log writes it.
    EXPECT_NE(log.find("loadresource logged_space time  = "), std::string::npos) << log;
    EXPECT_NE(log.find("unloadresource logged_space time  = "), std::string::npos);
}

namespace {

// Reports a fixed size, and counts its LoadResources calls through a reference that outlives the
// object.
class Sized : public TObject {
public:
    Sized(int w, int h, int& loads) : mW(w), mH(h), mLoads(loads) {}
    int GetWidth() const override { return mW; }
    int GetHeight() const override { return mH; }
    void LoadResources() override { ++mLoads; }
    int mW, mH;
    int& mLoads;
};

} // namespace

TEST(GameSpaceTextures, SizedAtTheFirstLoadOnly)
{
    int loads = 0;
    TGameSpace space;
    space.mObjects = {new Sized(300, 40, loads), new Sized(100, 90, loads)};
    space.LoadTextures(false);
    // The first load takes the largest width and the largest height over all objects, here 300 and
    // 90, and loads each object once.
    EXPECT_EQ(space.mRectW, 300);
    EXPECT_EQ(space.mRectH, 90);
    EXPECT_EQ(loads, 2);
    static_cast<Sized*>(space.mObjects[0])->mW = 500;
    space.LoadTextures(false);
    EXPECT_EQ(space.mRectW, 300) << "a second load changes nothing";
    EXPECT_EQ(loads, 2);
    // After unloading, the reload fills only the zero width, with the new 500, and keeps the
    // height of 7 that was set by hand.
    space.UnloadTextures();
    space.mRectW = 0;
    space.mRectH = 7;
    space.LoadTextures(false);
    EXPECT_EQ(space.mRectW, 500) << "after unloading, only a zero size is filled";
    EXPECT_EQ(space.mRectH, 7);
}

TEST(GameSpaceClear, ClearKeepsOrDeletesObjectsAndEffectors)
{
    auto space = LoadSpace(R"(<Room><Objects><object id="a" effector="w"/></Objects><effector name="w"/></Room>)");
    space->mPlayTime = 3.0f;
    space->mCompleted = space->mMarked = true;
    // Clear(false) resets play time, both flags and the effector names, but keeps the objects and
    // effectors; Clear(true) deletes them as well.
    space->Clear(false);
    EXPECT_EQ(space->mPlayTime, 0.0f);
    EXPECT_FALSE(space->mCompleted);
    EXPECT_FALSE(space->mMarked);
    EXPECT_TRUE(space->mEffectorNames.empty());
    EXPECT_EQ(space->mObjects.size(), 1u);
    EXPECT_EQ(space->GetEffectorCount(), 1u);
    space->Clear(true);
    EXPECT_TRUE(space->mObjects.empty());
    EXPECT_EQ(space->GetEffectorCount(), 0u);
}

// ---- layers and effects ----

TEST(GameSpaceDraw, EachLayerDrawsItsObjectsInListOrder)
{
    std::vector<std::string> log;
    TGameSpace space;
    // Draw covers layer 0, DrawMiddleLayer layer 1 and DrawTopLayer layer 2; an object on layer 3
    // is drawn only by DrawLayer(3).
    const int layers[] = {2, 0, 1, 3, 0};
    for (int i = 0; i < 5; ++i) {
        auto* p = new Probe("o" + std::to_string(i), 0, 0, log);
        p->mDrawZ = layers[i];
        space.mObjects.push_back(p);
    }
    space.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"o1:draw", "o4:draw"}));
    log.clear();
    space.DrawMiddleLayer();
    EXPECT_EQ(log, (std::vector<std::string>{"o2:draw"}));
    log.clear();
    space.DrawTopLayer();
    EXPECT_EQ(log, (std::vector<std::string>{"o0:draw"}));
    log.clear();
    space.DrawLayer(3);
    EXPECT_EQ(log, (std::vector<std::string>{"o3:draw"})) << "only an explicit layer 3 pass draws it";
}

namespace {

class Effect : public DrawObject {
public:
    // Counts down one frame per Update and reports finished at zero. The destructor bumps a
    // counter the test holds, so deletions can be counted.
    Effect(int frames, int& deleted) : mLeft(frames), mDeleted(deleted) {}
    ~Effect() override { ++mDeleted; }
    bool Update(float) override
    {
        mFinished = --mLeft <= 0;
        return mFinished;
    }
    int mLeft;
    int& mDeleted;
};

} // namespace

TEST(GameSpaceUpdate, TweensObjectsAndEffectsDeletedInTheUpdateTheyFinish)
{
    std::vector<std::string> log;
    int deleted = 0;
    TGameSpace space;
    space.mObjects.push_back(new Probe("a", 0, 0, log));
    space.mObjects.push_back(new Probe("b", 0, 0, log));
    space.mHintEffect = new Effect(1, deleted);
    space.mHintEffect2 = new Effect(2, deleted);
    space.mOverlayEffect = new Effect(1, deleted);
    space.mTweenX.Start(0.0f, 100.0f, 1.0f, true);
    // One update deletes the two one-frame effects and nulls their pointers, while the two-frame
    // one survives. The tween from 0 to 100 over 1 second reaches 50 after 0.5.
    EXPECT_FALSE(space.Update(0.5f));
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update"}));
    EXPECT_EQ(space.mHintEffect, nullptr);
    EXPECT_NE(space.mHintEffect2, nullptr);
    EXPECT_EQ(space.mOverlayEffect, nullptr);
    EXPECT_EQ(deleted, 2);
    EXPECT_NEAR(space.GetX(), 50.0f, 0.01f);
    // With object updates turned off, the objects are skipped, but the remaining effect still
    // finishes and the tween still reaches 100.
    space.mUpdateObjects = false;
    log.clear();
    space.Update(0.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(space.mHintEffect2, nullptr);
    EXPECT_EQ(deleted, 3);
    EXPECT_NEAR(space.GetX(), 100.0f, 0.01f);
}

namespace {

// Fills the whole target in one colour.
class Filler : public TObject {
public:
    // Fills the whole render target, so only the renderer's clip rect limits what it colours.
    explicit Filler(SDL_Color c) : mColor(c) {}
    void Draw() override
    {
        SDL_Renderer* r = TRendererInfo::Get()->mRenderer;
        SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, 255);
        SDL_RenderFillRect(r, nullptr);
    }
    SDL_Color mColor;
};

uint32_t PixelAt(SDL_Surface* s, int x, int y)
{
    // Pitch is in bytes, so dividing it by 4 gives the row stride in 32-bit pixels; the mask drops
    // the top byte and keeps the RGB.
    return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
}

} // namespace

TEST(GameSpaceDraw, ClipRectCutsTheLayerAtTheDisplayOffsetAndIsResetAfter)
{
    for (int offset : {0, 40}) {
        SCOPED_TRACE(offset);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        TRendererInfo::Adopt(renderer);
        // The global display values are saved here and restored at the end, so the offset set for
        // this case does not leak into other tests.
        const TDisplayValues saved = Display();
        Display().offsetX = offset;
        Display().offsetY = 0;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);

        auto space = LoadSpace(R"(<Room><Common cliprect="100.50.200.100"/></Room>)");
        space->mObjects.push_back(new Filler({255, 0, 0, 255}));
        space->Draw();
        SDL_Rect clip{1, 1, 1, 1};
        SDL_RenderGetClipRect(renderer, &clip);
        EXPECT_TRUE(SDL_RectEmpty(&clip)) << "no clip is left set";
        SDL_RenderPresent(renderer);
        const int x0 = 100 + offset;
        EXPECT_EQ(PixelAt(surface, x0, 50), 0xFF0000u);
        EXPECT_EQ(PixelAt(surface, x0 + 199, 149), 0xFF0000u);
        EXPECT_EQ(PixelAt(surface, x0 - 1, 60), 0u);
        EXPECT_EQ(PixelAt(surface, x0 + 200, 60), 0u);
        EXPECT_EQ(PixelAt(surface, x0 + 10, 49), 0u);
        EXPECT_EQ(PixelAt(surface, x0 + 10, 150), 0u);

        // After the layer is drawn the clip is gone, so this fill reaches pixel (0,0).
        Filler after({0, 255, 0, 255}); // drawing after the layer is not clipped
        after.Draw();
        SDL_RenderPresent(renderer);
        EXPECT_EQ(PixelAt(surface, 0, 0), 0x00FF00u);

        Display() = saved;
        TRendererInfo::Release();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

// ---- mouse routing and lookups ----

namespace {

// Two probes, with the later one in the list treated as the topmost.
struct Routing {
    Routing()
    {
        space.mObjects.push_back(new Probe("early", 0, 100, log));
        space.mObjects.push_back(new Probe("late", 50, 150, log));
    }
    std::vector<std::string> log;
    TGameSpace space;
};

} // namespace

TEST(GameSpaceInput, MouseDownTopmostFirstWithTheClickLimitFilter)
{
    {
        Routing r;
        // Down is offered to the topmost object first and stops at the first one that takes it;
        // that object becomes the pressed object.
        TMouseEvent e{75, 0, 1};
        EXPECT_TRUE(r.space.OnMouseDown(e));
        EXPECT_EQ(r.log, (std::vector<std::string>{"late:down"}));
        EXPECT_EQ(r.space.mPressedObject, r.space.mObjects[1]);
    }
    {
        Routing r; // the later refuses, the earlier is asked
        TMouseEvent e{20, 0, 1};
        EXPECT_TRUE(r.space.OnMouseDown(e));
        EXPECT_EQ(r.log, (std::vector<std::string>{"late:down", "early:down"}));
        EXPECT_EQ(r.space.mPressedObject, r.space.mObjects[0]);
    }
    {
        Routing r; // clicks used up: not asked
        // With mMaxClicks 3, a click count of 2 already takes the object out of routing, while a
        // count of 1 still lets it be asked.
        r.space.mObjects[1]->mMaxClicks = 3;
        r.space.mObjects[1]->mClickCount = 2;
        TMouseEvent e{75, 0, 1};
        EXPECT_TRUE(r.space.OnMouseDown(e));
        EXPECT_EQ(r.log, (std::vector<std::string>{"early:down"}));
        r.log.clear();
        r.space.mObjects[1]->mClickCount = 1;
        EXPECT_TRUE(r.space.OnMouseDown(e));
        EXPECT_EQ(r.log, (std::vector<std::string>{"late:down"}));
    }
    {
        // An object that accepts tools is judged by its tool clicks, and with mMaxClicksTool 1 and
        // a tool count of 0 it is skipped.
        Routing r; // a tool taker counts tool clicks
        TObject* late = r.space.mObjects[1];
        late->mAcceptTools = {"key"};
        late->mMaxClicksTool = 1;
        late->mToolClickCount = 0;
        late->mClickCount = 0;
        TMouseEvent e{75, 0, 1};
        r.space.OnMouseDown(e);
        EXPECT_EQ(r.log, (std::vector<std::string>{"early:down"}));
    }
    {
        Routing r; // nobody: false and no pressed object
        // A press that no object takes returns false and clears a pressed object left from before.
        r.space.mPressedObject = r.space.mObjects[0];
        TMouseEvent e{500, 0, 1};
        EXPECT_FALSE(r.space.OnMouseDown(e));
        EXPECT_EQ(r.space.mPressedObject, nullptr);
    }
    TGameSpace empty;
    TMouseEvent e{1, 1, 1};
    EXPECT_FALSE(empty.OnMouseDown(e));
    EXPECT_FALSE(empty.OnMouseMove(e));
    EXPECT_FALSE(empty.OnMouseUp(e));
    EXPECT_FALSE(empty.OnMouseWheel(e));
}

TEST(GameSpaceInput, MouseUpStopsMouseMoveReachesAll)
{
    Routing r;
    TMouseEvent e{75, 0, 1};
    // Up, like down, stops at the first taker, whereas move goes to every object, topmost first.
    EXPECT_TRUE(r.space.OnMouseUp(e));
    EXPECT_EQ(r.log, (std::vector<std::string>{"late:up"}));
    r.log.clear();
    EXPECT_TRUE(r.space.OnMouseMove(e));
    EXPECT_EQ(r.log, (std::vector<std::string>{"late:move", "early:move"}));
    EXPECT_EQ(r.space.FindMarkedObject(), r.space.mObjects[1]) << "the topmost under the pointer is hovered";
    EXPECT_FALSE(r.space.mObjects[0]->mMouseInside);
}

TEST(GameSpaceLookups, FindObjectAtTopmostHiddenAndLocked)
{
    Routing r;
    EXPECT_EQ(r.space.FindObjectAt(75, 0), r.space.mObjects[1]);
    EXPECT_EQ(r.space.FindObjectAt(20, 0), r.space.mObjects[0]);
    EXPECT_EQ(r.space.FindObjectAt(500, 0), nullptr);
    r.space.mObjects[1]->mLocked = true;
    // Passing true skips locked objects, so the locked topmost gives way to the one below; false
    // still returns it.
    EXPECT_EQ(r.space.FindObjectAt(true, 75, 0), r.space.mObjects[0]);
    EXPECT_EQ(r.space.FindObjectAt(false, 75, 0), r.space.mObjects[1]);
    // A hit child answers for its parent unless sub-objects are ignored.
    auto* child = new Probe("child", 0, 0, r.log);
    TObject* early = r.space.mObjects[0];
    early->mChildren.push_back(child);
    early->mHitChild = child;
    // A parent whose hit child is set answers with that child, unless it ignores sub-objects.
    EXPECT_EQ(r.space.FindObjectAt(20, 0), child);
    early->mIgnoreSubObjects = true;
    EXPECT_EQ(r.space.FindObjectAt(20, 0), early);
    EXPECT_EQ(r.space.FindParentOf(child), early);
    EXPECT_EQ(r.space.FindObject("late"), r.space.mObjects[1]);
    EXPECT_EQ(r.space.FindObject("none"), nullptr);
}

TEST(GameSpaceLookups, CursorNames)
{
    struct Case {
        const char* name;
        void (*setup)(TObject&);
        bool answer;
        const char* cursor;
    };
    // Hidden and locked objects give no answer. Pocket and dialog links show "glass" and a room
    // link shows nothing. In the last case the object accepts tools, gives tools and has reached
    // its click limit, and the answer is glass rather than tool or active.
    const Case cases[] = {
        {"nothing there", [](TObject& o) { o.SetVisible(false); }, false, ""},
        {"locked", [](TObject& o) { o.mLocked = true; }, false, ""},
        {"own cursor", [](TObject& o) { o.mCursor = "hand"; }, true, "hand"},
        {"tools to hand out", [](TObject& o) { o.mGiveTools.resize(1); }, true, "active"},
        {"plain", [](TObject&) {}, true, ""},
        {"pocket link", [](TObject& o) { o.mPocket = "p"; }, true, "glass"},
        {"dialog link", [](TObject& o) { o.mDialog = "d"; }, true, "glass"},
        {"room link gives no glass", [](TObject& o) { o.mRoom = "r"; }, true, ""},
        {"needs a tool", [](TObject& o) { o.mAcceptTools = {"key"}; }, true, "tool"},
        {"limit reached",
         [](TObject& o) {
             o.mAcceptTools = {"key"};
             o.mGiveTools.resize(1);
             o.mMaxClicks = 1;
             o.mClickCount = 0;
             o.mRoomXo = "x";
         },
         true, "glass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        TGameSpace space;
        auto* p = new Probe("p", 0, 100, log);
        c.setup(*p);
        space.mObjects.push_back(p);
        // Starting from "stale" shows that the output is always overwritten, with "" when nothing
        // answers.
        std::string out = "stale";
        EXPECT_EQ(space.GetCursorNameAt(10, 10, out), c.answer);
        EXPECT_EQ(out, c.cursor);
    }
}
