/*
 * Shared setup for the layout tests. LayoutFixture::SetUp fills the layout tables, copies the
 * fixture tile set into the user folder under a one-entry set list, rebuilds the tile set list
 * singleton, selects that set, seeds the engine random and attaches the listener. Tests then load
 * a fixture file through Load or LoadInto, or build a key/value layout from item lines with
 * LoadItems. After that they set faces with SetFaces and read FreeFlags. RecordingListener turns
 * each callback into one string in calls, so tests can compare the exact order of events.
 */
#pragma once
// Shared set-up of the layout tests: the layout tables, a small tile set made
// current, the fixture layouts of tests/fixtures/layouts copied into the user
// folder, and a listener that records every call in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UserDataFixture.h"
#include "engine/core/Random.h"
#include "game/layouts/Layout.h"
#include "game/layouts/TileSet.h"

namespace layouttest {

// Faces of the fixture tile set tiles.xml: 1..42 are the deck's (group 1:
// faces 28..31, group 2: faces 36..39), then one entry per tile type.
constexpr int kFaceSwap = 43;
constexpr int kFaceChange = 44;
constexpr int kFaceRemover = 45;
constexpr int kFaceGlitter = 46;
constexpr int kFaceTarget = 48; // the later of the two type-6 entries
constexpr int kFaceFrame = 49;
constexpr int kFaceRun = 50;
constexpr int kFaceLocked = 51;
constexpr int kFaceType3 = 52;

// Reads the whole fixture from the source tree in binary mode, so line endings reach the
// user-folder copy unchanged.
inline std::string FixtureText(const std::string& name)
{
    const auto path = std::filesystem::path(OM_SOURCE_DIR) / "tests" / "fixtures" /
                      "layouts" / name;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every call as one line: the operation and its tile indices.
class RecordingListener : public LayoutListener {
public:
    std::vector<std::string> calls;

    void Add(const std::string& name, const LayoutCell* tile = nullptr)
    {
        // With a tile the line is the name plus its index, e.g. "PairRemoved 5". Without one it is
        // the name alone.
        calls.push_back(tile ? name + " " + std::to_string(tile->index) : name);
    }
    void Clear() { calls.clear(); }

    void OnPairRemoved(LayoutCell* second, Layout_t*) override { Add("PairRemoved", second); }
    void OnPairRejected() override { Add("PairRejected"); }
    // Records the tile index stored in the undo record, as there is no cell pointer here.
    void OnTileRestored(const TUndoRecord& r) override { calls.push_back("TileRestored " + std::to_string(r.tile)); }
    // A null tile becomes "TileSelected -", so a deselection is told apart from a selection.
    void OnTileSelected(LayoutCell* tile, Layout_t*) override { Add(tile ? "TileSelected" : "TileSelected -", tile); }
    void OnTilePointed(LayoutCell* tile) override { Add(tile ? "TilePointed" : "TilePointed -", tile); }
    void OnBlockedTileClicked() override { Add("BlockedTileClicked"); }
    void OnRunRemoved() override { Add("RunRemoved"); }
    void OnPairDone() override { Add("PairDone"); }
    void OnSwapBonus(LayoutCell* a, LayoutCell* b, LayoutCell* bonus, Layout_t*) override
    {
        // A missing bonus is written as -1, e.g. "SwapBonus 2 3 -1".
        calls.push_back("SwapBonus " + std::to_string(a->index) + " " + std::to_string(b->index) + " " +
                        std::to_string(bonus ? bonus->index : -1));
    }
    void OnRemoverBonus(const LayoutCellList& tiles, LayoutCell* bonus, Layout_t*) override
    {
        // Tiles come first, then the bonus after a slash, e.g. "RemoverBonus 3 4 / 7".
        calls.push_back("RemoverBonus" + List(tiles) + " / " + std::to_string(bonus->index));
    }
    void OnChangeBonus(const LayoutCellList& tiles, LayoutCell* bonus, Layout_t*) override
    {
        calls.push_back("ChangeBonus" + List(tiles) + " / " + std::to_string(bonus ? bonus->index : -1));
    }
    void OnSwapBonusOtherTile() override { Add("SwapBonusOtherTile"); }
    void OnChangeBonusOtherTile() override { Add("ChangeBonusOtherTile"); }
    void OnShuffleMidpoint() override { Add("ShuffleMidpoint"); }
    void OnFacesSwapped() override { Add("FacesSwapped"); }
    void OnFacesChanged() override { Add("FacesChanged"); }
    void OnShuffleFinished() override { Add("ShuffleFinished"); }
    void OnBonusStarted(int mode, LayoutCell* bonus) override { Add("BonusStarted " + std::to_string(mode), bonus); }
    void OnBonusEnded(int mode, LayoutCell* tile) override { Add("BonusEnded " + std::to_string(mode), tile); }
    void OnRingTileEvent(int layer) override { calls.push_back("Ring " + std::to_string(layer)); }
    void OnTileEffectsEvent(LayoutCell* tile, Layout_t*) override { Add("TileEffects", tile); }
    void OnQuickPairs(int count, LayoutCell* second) override { Add("QuickPairs " + std::to_string(count), second); }
    void OnTimeBonus(LayoutCell* second) override { Add("TimeBonus", second); }

    // Each index gets a leading space, so an empty list adds nothing and the text reads
    // "ChangeBonus / 7".
    static std::string List(const LayoutCellList& tiles)
    {
        std::string s;
        for (const LayoutCell* t : tiles)
            s += " " + std::to_string(t->index);
        return s;
    }
};

class LayoutFixture : public UserDataFixture {
protected:
    void SetUp() override
    {
        UserDataFixture::SetUp();
        Layout_t::InitLayoutTables();
        WriteUserFile("layouttiles.xml", FixtureText("tiles.xml"));
        WriteUserFile("layoutsets.xml", "<sets><tileset path=\"user:layouttiles.xml\" name=\"test\"/></sets>");
        // Destroying first drops any sets an earlier test loaded; Select(0) then makes the single
        // test set current.
        TTileSetList::Destroy();
        TTileSetList::Instance()->Load("user:layoutsets.xml");
        TTileSetList::Instance()->Select(0);
        // A fixed seed makes deals and shuffles repeat from run to run.
        EngineSrand(7);
        layout.SetListener(&listener);
    }
    void TearDown() override
    {
        // The list is destroyed here so the next test reloads it from scratch.
        TTileSetList::Destroy();
        UserDataFixture::TearDown();
    }

    // Loads tests/fixtures/layouts/<name> (XML or key/value by its extension).
    bool Load(const std::string& name) { return LoadInto(layout, name); }
    static bool LoadInto(Layout_t& target, const std::string& name)
    {
        const std::string path = WriteUserFile(name, FixtureText(name));
        // Only a name longer than four characters that ends in lower-case ".ini" takes the
        // key/value loader. "a.ini" does, while ".ini" or "a.INI" goes to the XML loader.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ini") == 0)
            return target.LoadIniLayout(path);
        return target.LoadXmlLayout(path);
    }
    // A key/value layout from its item lines ("layer;row;col;type+1;key").
    bool LoadItems(const std::vector<std::string>& items, int layers = 1, int rows = 24, int cols = 40)
    {
        std::ostringstream out;
        // For two items this writes ITEMSCOUNT=2, then the lines "0=…" and "1=…". Each call
        // overwrites inline.ini.
        out << "[info]\nLAYOUTNAME=inline\nITEMSCOUNT=" << items.size() << "\nLAYERCOUNT=" << layers
            << "\nROWCOUNT=" << rows << "\nCOLCOUNT=" << cols << "\n";
        for (size_t i = 0; i < items.size(); ++i)
            out << i << "=" << items[i] << "\n";
        return layout.LoadIniLayout(WriteUserFile("inline.ini", out.str()));
    }
    void SetFaces(const std::vector<int>& faces)
    {
        // Face i goes to tile i. Tiles past the end of the list keep their faces.
        for (size_t i = 0; i < faces.size(); ++i)
            layout.SetTileFace(int(i), faces[i]);
    }
    std::vector<bool> FreeFlags()
    {
        std::vector<bool> flags;
        // One flag per tile index, from 0 to mTileCount - 1, taken in that order.
        for (int t = 0; t < layout.mTileCount; ++t)
            flags.push_back(layout.IsTileFree(t));
        return flags;
    }

    Layout_t layout;
    RecordingListener listener;
};

} // namespace layouttest
