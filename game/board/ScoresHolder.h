#pragma once
// "scoresholder.xml": numbered pictures, each with two frame strips at their
// own offsets, kept for screens that show the rewards. Read at start-up,
// freed at shutdown; the pictures are not loaded here.
#include <string>
#include <vector>

#include "engine/graphics/CadrImage.h"
#include "engine/graphics/Sprite.h"

class TiXmlElement;

struct TScoresHolderItem {
    int id = 0;
    TSprite sprite;
    TCadrImage topStrip;
    TCadrImage bottomStrip;
    int tsx = 0;
    int tsy = 0;
    int bsx = 0;
    int bsy = 0;
    float alpha = 1.0f;

    void LoadFromXml(TiXmlElement* element, const std::string& folder);
    void PlaceSprites();
};

using TScoresHolderList = std::vector<TScoresHolderItem*>;

// The process-wide list; null before start-up and after shutdown.
extern TScoresHolderList* ScoresHolderItems;

class TScoresHolder {
public:
    // Replaces the list with a new one read from the file (empty for a
    // missing or broken file, logged).
    static void Load(const std::string& path);
    // Deletes every item; with destroy, the list too.
    static void Clear(bool destroy = false);
};
