#pragma once
// The difficulty presets and the bounds of the custom difficulty's sliders,
// read once from "settings.xml". Presets by index: 0 casual, 1 normal,
// 2 expert, 3 the starting values of the custom choice.
#include <string>
#include <vector>

#include "engine/core/MahjongSettings.h"

class TiXmlElement;

class TDifficultyTable {
public:
    // Created with every field zero and no preset.
    static TDifficultyTable* Instance();
    static void Destroy();

    // Opens the file as the shared XML document, reads its root when there is
    // one and deletes the document. False when the file gave no root; the
    // table is then unchanged.
    bool LoadFile(const std::string& path);
    // Slider bounds from the root's attributes (missing ones take their
    // defaults), then one preset per child element "settings", in order.
    void Load(TiXmlElement* root);

    // Null when there is no preset of that index.
    const TBaseMahjongSettings* Preset(int index) const;
    int PresetCount() const { return int(presets.size()); }

    int shuffleMin = 0;
    int shuffleMax = 0;
    int hintMin = 0;
    int hintMax = 0;
    int glitterMin = 0;
    int glitterMax = 0;
    std::vector<TBaseMahjongSettings> presets;
};
