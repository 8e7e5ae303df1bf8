#pragma once
// Shared set-up of the tests of the modes with cells below the board: a
// listener that also records the cells' reports, a shipped tile set made
// current, and a row of free tiles with given faces.
#include <filesystem>
#include <fstream>

#include "tests/game/layouts/LayoutModeSupport.h"

namespace celltest {

inline const std::filesystem::path kRoot =
    std::filesystem::path(OM_SOURCE_DIR);

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A test base with the shipped tile sets and mode layouts at hand.
template <typename Base>
class WithShipped : public Base {
protected:
    // Makes the shipped tile set of that name current (its pictures unused).
    static void UseShippedSet(const std::string& name)
    {
        Base::WriteUserFile("cellset.xml", ReadText(kRoot / "assets" / "tilesets" / (name + ".xml")));
        Base::WriteUserFile("cellsets.xml", "<sets><tileset path=\"user:cellset.xml\" name=\"cells\"/></sets>");
        TTileSetList::Destroy();
        TTileSetList::Instance()->Load("user:cellsets.xml");
        TTileSetList::Instance()->Select(0);
    }
    // A shipped mode layout read through the XML reader; false when it gave no tile.
    static bool LoadShippedLayout(Layout_t& layout, const std::string& name)
    {
        const std::string path = Base::WriteUserFile(
            name + ".xml", ReadText(kRoot / "assets" / "layouts" / "modes" / (name + ".xml")));
        return layout.LoadXmlLayout(path) && layout.mTileCount > 0;
    }
};

class CellListener : public layouttest::RecordingListener {
public:
    void OnExtraCellPairTaken(LayoutCell*, int index) override { Cell("CellPairTaken", index); }
    void OnExtraCellCleared(LayoutCell*, int index) override { Cell("CellCleared", index); }
    void OnExtraCellBonusPair(LayoutCell*, int index) override { Cell("CellBonusPair", index); }
    void Cell(const std::string& name, int index) { calls.push_back(name + " " + std::to_string(index)); }
    // The recorded calls whose names start with prefix.
    std::vector<std::string> Only(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }
};

template <typename Mode>
class CellModeFixture : public WithShipped<layouttest::ModeFixture<Mode>> {
protected:
    void SetUp() override
    {
        layouttest::ModeFixture<Mode>::SetUp();
        this->mode.SetListener(&cells);
    }
    // count tiles in one row, apart from one another so every one is free.
    bool LoadFreeRow(int count)
    {
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i)
            items.push_back("0;0;" + std::to_string(4 * i) + ";1;0");
        return this->LoadModeItems(items);
    }
    CellListener cells;
};

} // namespace celltest
