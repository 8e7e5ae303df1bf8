#pragma once
// The rules of one difficulty: recharge times of the shuffle, hint and glitter
// buttons, the three rule switches and the seconds allowed per pair for each
// kind of layout. A plain value: the difficulty presets hold one each and the
// player's profile holds its own copy, saved as a 43-byte block.
#include <cstddef>
#include <cstdint>

class TBaseBuffer;
class TiXmlElement;

class TBaseMahjongSettings {
public:
    static constexpr int kLayoutTimeCount = 7;
    static constexpr size_t kBlockSize = 43;
    static constexpr float kDefaultLayoutTime = 5.0f;

    TBaseMahjongSettings();
    virtual ~TBaseMahjongSettings() = default;
    TBaseMahjongSettings(const TBaseMahjongSettings&) = default;
    TBaseMahjongSettings& operator=(const TBaseMahjongSettings&) = default;

    // Reads the block; bytes missing at the end of the buffer read as 0.
    virtual void Load(TBaseBuffer& buffer);
    // Missing switches and recharge times keep their current value; a missing
    // layout time becomes 5.0.
    virtual void ReadXml(const TiXmlElement* element);
    virtual void Save(TBaseBuffer& buffer) const;

    bool showFreeTiles = true;
    bool showBonusTime = true;
    bool useTimer = false;
    int32_t shuffleRecharge = 30;
    int32_t hintRecharge = 30;
    int32_t glitterRecharge = 3;
    // Seconds per pair in seven slots, "layouttime1" to "layouttime7"; the
    // game decides which slot each of its modes reads.
    float layoutTime[kLayoutTimeCount];
};
