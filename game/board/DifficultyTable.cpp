/*
 * Holds the difficulty bounds and presets in one table created on first use; Destroy deletes it,
 * and a later Instance builds a fresh, empty one.
 */
#include "game/board/DifficultyTable.h"

#include "engine/core/Xml.h"

static TDifficultyTable* gTable = nullptr;

TDifficultyTable* TDifficultyTable::Instance()
{
    if (!gTable)
        gTable = new TDifficultyTable();
    return gTable;
}

void TDifficultyTable::Destroy()
{
    delete gTable;
    gTable = nullptr;
}

bool TDifficultyTable::LoadFile(const std::string& path)
{
    TiXmlElement* root = XmlOpenShared(path);
    if (root)
        Load(root);
    // The shared document is closed whether or not a root was found.
    XmlCloseShared();
    return root != nullptr;
}

void TDifficultyTable::Load(TiXmlElement* root)
{
    shuffleMin = XmlGetInt(root, "shufflemin", 10);
    shuffleMax = XmlGetInt(root, "shufflemax", 400);
    hintMin = XmlGetInt(root, "hintmin", 10);
    hintMax = XmlGetInt(root, "hintmax", 120);
    glitterMin = XmlGetInt(root, "glittermin", 1);
    glitterMax = XmlGetInt(root, "glittermax", 10);
    std::vector<TiXmlElement*> elements;
    if (root)
        XmlGetChildren(root, "settings", elements);
    // The list ends with exactly one preset per "settings" child; any surplus presets from an
    // earlier load are dropped.
    presets.resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
        presets[i].ReadXml(elements[i]);
}

const TBaseMahjongSettings* TDifficultyTable::Preset(int index) const
{
    // Negative indexes are caught before the size_t cast, which would turn them into huge values.
    if (index < 0 || size_t(index) >= presets.size())
        return nullptr;
    return &presets[size_t(index)];
}
