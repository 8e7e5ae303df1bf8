// The shipped tile sets: every set loads completely with a picture of the tile
// size for every entry and a preview, follows the deck convention of the game
// modes that use it, and shows no two near-identical faces.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/Platform.h"
#include "engine/graphics/GraphicsTestSupport.h"
#include "game/board/StageList.h"
#include "game/layouts/TileSet.h"

namespace {

// Special tile types every set for the tile modes carries (the numbers set
// uses types 1 to 19 for its number pictures instead).
const int kSpecialTypes[] = {1, 2, 3, 4, 5, 6, 10, 11, 15, 16};

class ShippedTileSets : public gfxtest::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        TTileSetList::Destroy();
        list = TTileSetList::Instance();
        ASSERT_TRUE(list->Load("tilesets/tilesets.xml"));
    }
    void TearDown() override
    {
        TTileSetList::Destroy();
        RenderFixture::TearDown();
    }
    TTileSet* Set(const char* name)
    {
        TTileSet* set = list->Find(name);
        EXPECT_NE(set, nullptr) << name;
        return set;
    }
    // Type-0 entries in order.
    static std::vector<TTileInfo*> Ordinary(const TTileSet* set)
    {
        std::vector<TTileInfo*> out;
        for (TTileInfo* info : set->entries)
            if (info->type == 0)
                out.push_back(info);
        return out;
    }
    static void ExpectSpecials(const TTileSet* set)
    {
        for (int type : kSpecialTypes) {
            const int index = set->FindTileSetEntryByType(type);
            EXPECT_EQ(set->Entry(index)->type, type) << set->name << " lacks type " << type;
        }
        EXPECT_EQ(set->Entry(set->FindTileSetEntryByType(3))->group, 777) << set->name;
    }
    TTileSetList* list = nullptr;
};

} // namespace

TEST_F(ShippedTileSets, EverySetLoadsCompletely)
{
    ASSERT_GE(list->Count(), 7);
    for (int i = 0; i < list->Count(); ++i) {
        list->Select(i);
        TTileSet* set = list->Current();
        ASSERT_EQ(set, list->At(i));
        EXPECT_FALSE(set->name.empty());
        EXPECT_GE(set->Count(), kStandardDeckFaces) << set->name;
        ASSERT_TRUE(set->Preview().GetTexture()) << set->name;
        EXPECT_GT(set->Preview().GetTexture()->GetWidth(), 0);
        for (int e = 0; e < set->Count(); ++e) {
            const TTileInfo* info = set->Entry(e);
            ASSERT_TRUE(info->picture.GetTexture()) << set->name << " entry " << e << " " << info->spriteName;
            EXPECT_EQ(info->picture.GetTexture()->GetWidth(), 58) << info->spriteName;
            EXPECT_EQ(info->picture.GetTexture()->GetHeight(), 68) << info->spriteName;
        }
    }
    // Every set a stage or a game type names exists.
    TStageList::Destroy();
    ASSERT_TRUE(LoadStages());
    TStageList* stages = TStageList::Instance();
    for (const TGameTypeTilesets& rule : stages->gameTypeTilesets) {
        EXPECT_FALSE(rule.tilesets.empty()) << rule.gameType;
        for (const std::string& name : rule.tilesets)
            EXPECT_NE(list->Find(name), nullptr) << name;
    }
    for (int i = 0; i < stages->CountLevels(); ++i) {
        const std::string& name = stages->GetLevel(i)->tileSet;
        EXPECT_TRUE(name.empty() || list->Find(name)) << name;
    }
    TStageList::Destroy();
}

TEST_F(ShippedTileSets, ClassicLooksHoldTheDeckAndTheTwoFamilies)
{
    for (const char* name : {"ivory", "jade"}) {
        const TTileSet* set = Set(name);
        ASSERT_NE(set, nullptr);
        for (int face = 1; face <= kStandardDeckFaces; ++face) {
            const TTileInfo* info = set->EntryOfFace(face);
            EXPECT_EQ(info->type, 0) << name << " face " << face;
            const int group = face >= 28 && face <= 31 ? 1 : face >= 36 && face <= 39 ? 2 : 0;
            EXPECT_EQ(info->group, group) << name << " face " << face;
        }
        EXPECT_TRUE(set->CanMatch(28, 31));
        EXPECT_TRUE(set->CanMatch(36, 39));
        EXPECT_FALSE(set->CanMatch(31, 36));
        EXPECT_FALSE(set->CanMatch(1, 2));
        ExpectSpecials(set);
    }
    const std::string first = list->At(0)->name;
    EXPECT_EQ(first, "ivory"); // the set made current at start
}

TEST_F(ShippedTileSets, ModeSetsFollowTheirDeckConventions)
{
    // Logical pairs: ordinary entries first, an even number of them.
    const TTileSet* pairs = Set("pairs");
    ASSERT_NE(pairs, nullptr);
    const size_t ordinaryPairs = Ordinary(pairs).size();
    EXPECT_GE(ordinaryPairs, 40u);
    EXPECT_EQ(ordinaryPairs % 2, 0u);
    for (size_t i = 0; i < ordinaryPairs; ++i)
        EXPECT_EQ(pairs->Entry(int(i))->type, 0);
    ExpectSpecials(pairs);

    // 52 cards: four suits of 13 ranks ascending, suit bits 1, 2, 4, 8.
    const TTileSet* cards = Set("cards");
    ASSERT_NE(cards, nullptr);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            const TTileInfo* info = cards->Entry(suit * 13 + rank - 1);
            EXPECT_EQ(info->type, 0);
            EXPECT_EQ(info->group, rank);
            EXPECT_EQ(info->mast, 1 << suit);
        }
    EXPECT_EQ(Ordinary(cards).size(), 52u);
    ExpectSpecials(cards);

    // Sum 14: faces 2k-1 and 2k of one suit with ranks adding up to 14.
    const TTileSet* cards14 = Set("cards14");
    ASSERT_NE(cards14, nullptr);
    const std::vector<TTileInfo*> ordinary14 = Ordinary(cards14);
    ASSERT_EQ(ordinary14.size() % 2, 0u);
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < ordinary14.size(); i += 2) {
        EXPECT_EQ(cards14->Entry(int(i)), ordinary14[i]); // ordinary entries come first
        EXPECT_EQ(ordinary14[i]->group + ordinary14[i + 1]->group, 14) << i;
        EXPECT_EQ(ordinary14[i]->mast, ordinary14[i + 1]->mast) << i;
        seen.insert({ordinary14[i]->group, ordinary14[i]->mast});
        seen.insert({ordinary14[i + 1]->group, ordinary14[i + 1]->mast});
    }
    EXPECT_EQ(seen.size(), 52u);
    ExpectSpecials(cards14);

    // Numbers: every number has its complement to ten among the ordinary
    // entries, and the number pictures of types 1 to 19 show their numbers.
    const TTileSet* numbers = Set("numbers");
    ASSERT_NE(numbers, nullptr);
    std::multiset<int> masts;
    for (const TTileInfo* info : Ordinary(numbers))
        masts.insert(info->mast);
    for (int mast : masts) {
        EXPECT_GE(mast, 1);
        EXPECT_LE(mast, 9);
        EXPECT_GT(masts.count(10 - mast), 0u) << mast;
    }
    for (int type = 1; type <= 19; ++type) {
        const TTileInfo* info = numbers->Entry(numbers->FindTileSetEntryByType(type));
        EXPECT_EQ(info->type, type);
        EXPECT_EQ(info->mast, type);
    }

    // Red/blue: mast +1 ordinary entries at faces 1, 2, ... and mast -1 ones
    // from face 43 on, with both families inside each side.
    const TTileSet* redblue = Set("redblue");
    ASSERT_NE(redblue, nullptr);
    int red = 0;
    int blue = 0;
    for (const TTileInfo* info : Ordinary(redblue)) {
        red += info->mast == 1;
        blue += info->mast == -1;
        EXPECT_TRUE(info->mast == 1 || info->mast == -1);
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
    for (int face = 1; face <= red; ++face)
        EXPECT_EQ(redblue->EntryOfFace(face)->mast, 1) << face;
    for (int face = 43; face < 43 + blue; ++face) {
        EXPECT_EQ(redblue->EntryOfFace(face)->mast, -1) << face;
        EXPECT_EQ(redblue->EntryOfFace(face)->type, 0) << face;
    }
    std::map<std::pair<int, int>, int> families;
    for (const TTileInfo* info : Ordinary(redblue))
        if (info->group)
            ++families[{info->mast, info->group}];
    EXPECT_EQ(families.size(), 4u);
    ExpectSpecials(redblue);
}

// Two faces are near-identical when fewer than 1 % of their pixels differ
// clearly (by more than 64 in a channel). Entries of one set that name the
// same picture (the sevens of the sum-14 set) are one face.
TEST_F(ShippedTileSets, NoTwoFacesOfASetAreNearIdentical)
{
    for (int i = 0; i < list->Count(); ++i) {
        const TTileSet* set = list->At(i);
        std::set<std::string> names;
        for (const TTileInfo* info : set->entries)
            names.insert(info->spriteName);
        std::vector<std::pair<std::string, SDL_Surface*>> pictures;
        for (const std::string& name : names) {
            SDL_Surface* loaded = IMG_Load(("assets/" + name + ".png").c_str());
            ASSERT_NE(loaded, nullptr) << name;
            SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(loaded);
            pictures.push_back({name, surface});
        }
        for (size_t a = 0; a < pictures.size(); ++a) {
            for (size_t b = a + 1; b < pictures.size(); ++b) {
                SDL_Surface* sa = pictures[a].second;
                SDL_Surface* sb = pictures[b].second;
                ASSERT_EQ(sa->w, sb->w);
                ASSERT_EQ(sa->h, sb->h);
                int differing = 0;
                for (int y = 0; y < sa->h; ++y) {
                    const uint8_t* pa = static_cast<const uint8_t*>(sa->pixels) + y * sa->pitch;
                    const uint8_t* pb = static_cast<const uint8_t*>(sb->pixels) + y * sb->pitch;
                    for (int x = 0; x < sa->w * 4; x += 4) {
                        int most = 0;
                        for (int c = 0; c < 4; ++c)
                            most = std::max(most, std::abs(int(pa[x + c]) - int(pb[x + c])));
                        differing += most > 64;
                    }
                }
                EXPECT_GE(differing, sa->w * sa->h / 100)
                    << set->name << ": " << pictures[a].first << " and " << pictures[b].first << " look alike";
            }
        }
        for (auto& picture : pictures)
            SDL_FreeSurface(picture.second);
    }
}
