#pragma once
// The campaign: stages, each a list of levels, their backdrop records and the
// tile sets each game type may use, read once at start-up from "stages.xml".
// One process-wide list, main thread only; records never change after loading.
#include <string>
#include <vector>

class TiXmlElement;

// Level kinds by the "type" attribute.
enum : int {
    kLevelM3 = 0,
    kLevelXo = 1,
    kLevelClick = 2,
    kLevelMahjong = 3,
};

class TLevelInfo {
public:
    explicit TLevelInfo(int levelKind) : kind(levelKind) {}
    virtual ~TLevelInfo() = default;
    // File name = folder + "filename".
    virtual void Load(TiXmlElement* element, const std::string& folder);

    int kind;
    std::string fileName;
    std::string name;
    std::string tileSet;
};

class TLevelInfoMahjong : public TLevelInfo {
public:
    TLevelInfoMahjong() : TLevelInfo(kLevelMahjong) {}
    // The base fields, then "laytype", "name", "time", the layout base name
    // and "tileset".
    void Load(TiXmlElement* element, const std::string& folder) override;

    int layoutType = 0; // the game-type code
    float time = 20.0f; // kept; the time limit comes from the difficulty
    std::string layoutBaseName; // names the preview "textures/layouts/" + this
};

class TStageInfo {
public:
    TStageInfo() = default;
    ~TStageInfo();
    TStageInfo(const TStageInfo&) = delete;
    TStageInfo& operator=(const TStageInfo&) = delete;

    // Reads the three strings and every usable "level" child in order; a level
    // without "filename" or of an unknown "type" is skipped and logged.
    void Load(TiXmlElement* element, const std::string& folder);

    std::vector<TLevelInfo*> levels; // owned, file order
    std::string mapImage;
    std::string slideshow;
    std::string templeInfo;
};

struct TStageBack {
    void Load(TiXmlElement* element);

    std::string day;
    std::string heroDay;
    std::string night;
    std::string heroNight;
    int heroX = 0;
    int heroY = 0;
};

struct TGameTypeTilesets {
    void Load(TiXmlElement* element);

    int gameType = 0;
    bool canChange = false; // kept, not used
    bool needReshuffle = false;
    std::vector<std::string> tilesets;
};

class TStageList {
public:
    static TStageList* Instance();
    // Deletes every stage with its levels and frees the back and tile-set lists.
    static void Destroy();

    // The folder, every "stage" (appended), then the "back" and "tilesets"
    // lists (replaced). A null element reads nothing.
    void Load(TiXmlElement* element);

    // Levels of all stages together.
    int CountLevels() const;
    // The level at a running position over all stages; null outside.
    TLevelInfo* GetLevel(int globalIndex) const;
    // Levels of the stages before stage, plus level; for a stage outside the
    // list, the total number of levels.
    int GlobalLevelIndex(int stage, int level) const;
    // The first entry of that game type, or null.
    const TGameTypeTilesets* FindGameTypeTilesets(int gameType) const;

    int StageCount() const { return int(stages.size()); }
    // Null outside the list.
    TStageInfo* Stage(int index) const;
    // The backdrop record of a stage; a stage without one gets an empty record
    // (logged).
    const TStageBack& Back(int stage) const;

    std::vector<TStageInfo*> stages; // owned, file order
    std::vector<TStageBack> backs;
    std::vector<TGameTypeTilesets> gameTypeTilesets;

private:
    TStageList() = default;
    ~TStageList();
};

// Opens "stages.xml" as the shared document and loads its "stages" element.
// False when the file gave no root.
bool LoadStages();
