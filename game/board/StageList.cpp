/*
 * Builds the campaign records from "stages.xml". LoadStages hooks the profile to the stage counts,
 * opens the shared document and hands its root to the single TStageList. The list creates the
 * stage records with their typed level records and copies the back and tile-set lists. The lookup
 * methods turn a stage and level pair into a running index over all stages, and back again. Stages
 * and levels are heap records owned by their parents and deleted in the destructors.
 */
#include "game/board/StageList.h"

#include "engine/core/UserInfo.h"

#include <tinyxml.h>

#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"

void TLevelInfo::Load(TiXmlElement* element, const std::string& folder)
{
    fileName = folder + XmlGetString(element, "filename", "");
}

void TLevelInfoMahjong::Load(TiXmlElement* element, const std::string& folder)
{
    TLevelInfo::Load(element, folder);
    layoutType = XmlGetInt(element, "laytype", 0);
    name = XmlGetString(element, "name", "");
    time = XmlGetFloat(element, "time", 20.0f);
    // Runs after the base Load, so it works on the folder-prefixed file name.
    layoutBaseName = BaseNameNoExt(fileName);
    tileSet = XmlGetString(element, "tileset", "");
}

// The record for a level's "type", or null for a type the game does not know.
static TLevelInfo* MakeLevel(const std::string& type)
{
    // A level without "type" counts as mahjong; only the mahjong record reads more than the file
    // name.
    if (type.empty() || type == "mahjong")
        return new TLevelInfoMahjong();
    if (type == "xo")
        return new TLevelInfo(kLevelXo);
    if (type == "click")
        return new TLevelInfo(kLevelClick);
    if (type == "m3")
        return new TLevelInfo(kLevelM3);
    return nullptr;
}

TStageInfo::~TStageInfo()
{
    for (TLevelInfo* level : levels)
        delete level;
}

void TStageInfo::Load(TiXmlElement* element, const std::string& folder)
{
    mapImage = XmlGetString(element, "mapimage", "");
    slideshow = XmlGetString(element, "slideshow", "");
    templeInfo = XmlGetString(element, "templeinfo", "");
    // Loading again replaces the earlier levels, deleting them first.
    for (TLevelInfo* level : levels)
        delete level;
    levels.clear();
    std::vector<TiXmlElement*> elements;
    XmlGetChildren(element, "level", elements);
    for (TiXmlElement* child : elements) {
        const std::string type = XmlGetString(child, "type", "");
        // Checked before the type, so a level lacking both is logged once, for the missing file
        // name.
        if (!child->Attribute("filename")) {
            TLogger::Log("stages: level without filename skipped");
            continue;
        }
        TLevelInfo* level = MakeLevel(type);
        if (!level) {
            TLogger::Log("stages: level of unknown type %s skipped", type.c_str());
            continue;
        }
        level->Load(child, folder);
        levels.push_back(level);
    }
}

void TStageBack::Load(TiXmlElement* element)
{
    day = XmlGetString(element, "day", "");
    heroDay = XmlGetString(element, "heroday", "");
    night = XmlGetString(element, "night", "");
    heroNight = XmlGetString(element, "heronight", "");
    heroX = XmlGetInt(element, "herox", 0);
    heroY = XmlGetInt(element, "heroy", 0);
}

void TGameTypeTilesets::Load(TiXmlElement* element)
{
    gameType = XmlGetInt(element, "gametype", 0);
    canChange = XmlGetBool(element, "canchange", false);
    needReshuffle = XmlGetBool(element, "needreshuffle", false);
    XmlGetStringList(element, "tilesets", ',', tilesets);
}

static TStageList* gStages = nullptr;

namespace {

// The profile's view of the campaign: its level results follow the stages of
// the list that exists at the time (none while it does not).
class TStageListCounts : public TStageLevelCounts {
public:
    // Reads gStages on each call instead of keeping a pointer, so it answers zero before Instance
    // creates the list and after Destroy deletes it.
    int StageCount() const override { return gStages ? gStages->StageCount() : 0; }
    int LevelCount(int stage) const override
    {
        const TStageInfo* info = gStages ? gStages->Stage(stage) : nullptr;
        return info ? int(info->levels.size()) : 0;
    }
};

// An object with no state, so its address can be handed to the profile before the list exists.
const TStageListCounts gStageCounts;

} // namespace

TStageList* TStageList::Instance()
{
    if (!gStages)
        gStages = new TStageList();
    return gStages;
}

void TStageList::Destroy()
{
    delete gStages;
    gStages = nullptr;
}

TStageList::~TStageList()
{
    for (TStageInfo* stage : stages)
        delete stage;
}

void TStageList::Load(TiXmlElement* element)
{
    if (!element)
        return;
    const std::string folder = XmlGetString(element, "folder", "");
    std::vector<TiXmlElement*> elements;
    XmlGetChildren(element, "stage", elements);
    for (TiXmlElement* child : elements) {
        TStageInfo* stage = new TStageInfo();
        stage->Load(child, folder);
        stages.push_back(stage);
    }
    elements.clear();
    XmlGetChildren(element, "back", elements);
    // assign replaces whatever an earlier Load left, unlike the stages, which are appended.
    backs.assign(elements.size(), TStageBack());
    for (size_t i = 0; i < elements.size(); ++i)
        backs[i].Load(elements[i]);
    elements.clear();
    XmlGetChildren(element, "tilesets", elements);
    gameTypeTilesets.assign(elements.size(), TGameTypeTilesets());
    for (size_t i = 0; i < elements.size(); ++i)
        gameTypeTilesets[i].Load(elements[i]);
}

int TStageList::CountLevels() const
{
    int count = 0;
    for (const TStageInfo* stage : stages)
        count += int(stage->levels.size());
    return count;
}

TLevelInfo* TStageList::GetLevel(int globalIndex) const
{
    if (globalIndex < 0)
        return nullptr;
    // Walks the stages, subtracting each one's level count. Example: with counts 3 and 5, index 4
    // skips the first stage (rest 1) and returns the second stage's second level; index 8 runs
    // past both and gives null.
    size_t rest = size_t(globalIndex);
    for (const TStageInfo* stage : stages) {
        if (rest < stage->levels.size())
            return stage->levels[rest];
        rest -= stage->levels.size();
    }
    return nullptr;
}

int TStageList::GlobalLevelIndex(int stage, int level) const
{
    // level is not checked against the stage's size, so a level past the stage's end yields an
    // index in a later stage.
    if (stage < 0 || stage >= StageCount())
        return CountLevels();
    int index = 0;
    for (int i = 0; i < stage; ++i)
        index += int(stages[size_t(i)]->levels.size());
    return index + level;
}

const TGameTypeTilesets* TStageList::FindGameTypeTilesets(int gameType) const
{
    for (const TGameTypeTilesets& entry : gameTypeTilesets)
        if (entry.gameType == gameType)
            return &entry;
    return nullptr;
}

TStageInfo* TStageList::Stage(int index) const
{
    if (index < 0 || index >= StageCount())
        return nullptr;
    return stages[size_t(index)];
}

const TStageBack& TStageList::Back(int stage) const
{
    // A function-local static, so the returned reference stays valid after the call.
    static const TStageBack empty;
    if (stage < 0 || size_t(stage) >= backs.size()) {
        TLogger::Log("stages: no backdrop for stage %d", stage);
        return empty;
    }
    return backs[size_t(stage)];
}

bool LoadStages()
{
    // The profile's level results follow the campaign from now on.
    TUserInfo::SetStageList(&gStageCounts);
    TiXmlElement* root = XmlOpenShared("stages.xml");
    if (root) {
        // The document's element "stages"; any other root holds no stages.
        TStageList::Instance()->Load(root->ValueStr() == "stages" ? root : nullptr);
    }
    XmlCloseShared();
    // The document is closed even without a root; the result says only whether the file gave a
    // root, not whether any stage was found.
    return root != nullptr;
}
