/*
 * Tests for TSpriteList: reading its items from XML or a file, cycling the current item by elapsed
 * time only while playing, holding on the last item, and passing a truncated position down to
 * every item.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/graphics/SpriteList.h"

namespace {

void Read(TSpriteList& list, const char* xml)
{
    TiXmlDocument doc;
    doc.Parse(xml);
    list.ReadFromXml(doc.RootElement(), false);
}

// Records mCurrent after each of n updates.
std::vector<int> Steps(TSpriteList& list, float dt, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        list.Update(dt);
        out.push_back(list.mCurrent);
    }
    return out;
}

TEST(SpriteListTest, ShowsEachItemInTurn)
{
    TSpriteList list;
    Read(list, R"(<combo x="5" y="6"><item name="a" x="1"/><item/><item name="c" y="2"/></combo>)");
    ASSERT_EQ(list.mCount, 3);
    // Without a time attribute each item is shown for 0.2 s; the list's y of 6 is copied into
    // every item.
    EXPECT_FLOAT_EQ(list.mItemTime, 0.2f);
    EXPECT_EQ(list.mItems[1]->mName, "") << "an item without a name still takes its turn";
    EXPECT_EQ(list.mItems[0]->mX, 1);
    EXPECT_EQ(list.mItems[2]->mListY, 6);

    EXPECT_EQ(Steps(list, 0.25f, 2), (std::vector<int>{0, 0})) << "nothing advances while not playing";
    list.mPlaying = true;
    // With 0.2 s per item and 0.1 s steps the item changes every second update, wrapping from item
    // 2 back to 0 after 0.6 s.
    EXPECT_EQ(Steps(list, 0.1f, 8), (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1}));
    list.mStayOnLast = true;
    // From item 1 at 0.8 s, the next 0.2 s step reaches the last item, where mStayOnLast holds it.
    EXPECT_EQ(Steps(list, 0.2f, 4), (std::vector<int>{2, 2, 2, 2}));
}

TEST(SpriteListTest, SetPositionTruncatesAndCentres)
{
    TSpriteList list;
    Read(list, R"(<combo time="0.5"><item name="a"/><item name="b"/></combo>)");
    EXPECT_FLOAT_EQ(list.mItemTime, 0.5f);
    // 100.7 and 50.2 are truncated to 100 and 50 for every item.
    list.SetPosition(100.7f, 50.2f, true);
    for (const TSpriteListItem* item : list.mItems) {
        EXPECT_EQ(item->mListX, 100);
        EXPECT_EQ(item->mListY, 50);
        EXPECT_TRUE(item->mCentred);
    }
    list.mPlaying = true;
    list.Draw(1.0f);
    EXPECT_TRUE(list.mItems[0]->mSprite.mCentered);
    EXPECT_FLOAT_EQ(list.mItems[0]->mSprite.mX, 100.0f);
}

TEST(SpriteListTest, EmptyListDoesNothing)
{
    TSpriteList list;
    list.mPlaying = true;
    list.mStayOnLast = true;
    list.Update(1.0f);
    list.Draw(1.0f);
    EXPECT_EQ(list.mCurrent, 0);
}

TEST(SpriteListTest, LoadsFromAFile)
{
    TPlatform::Instance()->SetGameName("OstravineMahjong2");
    TPlatform::Instance()->SetCompanyName("Korrim Games");
    TPlatform::Instance()->CreateUserFolders();
    const std::string xml = R"(<combo time="0.1"><item name="x"/></combo>)";
    ASSERT_TRUE(WriteFileAtomic("user:list.xml", xml.data(), xml.size()));
    TSpriteList list;
    // A missing file returns false and leaves the list empty.
    EXPECT_FALSE(list.LoadFromFile("user:missing.xml", false));
    EXPECT_EQ(list.mCount, 0);
    EXPECT_TRUE(list.LoadFromFile("user:list.xml", false));
    EXPECT_EQ(list.mCount, 1);
    EXPECT_FLOAT_EQ(list.mItemTime, 0.1f);
    TLogger::Destroy();
    TPlatform::Destroy();
}

} // namespace
