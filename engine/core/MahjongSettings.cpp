/*
 * Fills one difficulty's settings from a binary block or an XML element and writes the block back.
 */
#include "engine/core/MahjongSettings.h"

#include "engine/core/Buffer.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"

TBaseMahjongSettings::TBaseMahjongSettings()
{
    // Every layout slot starts at 5.0; the other members take their in-class values.
    for (float& t : layoutTime)
        t = kDefaultLayoutTime;
}

void TBaseMahjongSettings::Load(TBaseBuffer& buffer)
{
    shuffleRecharge = buffer.ReadInt32();
    hintRecharge = buffer.ReadInt32();
    glitterRecharge = buffer.ReadInt32();
    // The flags are stored in another order than the members.
    useTimer = buffer.ReadBool();
    showFreeTiles = buffer.ReadBool();
    showBonusTime = buffer.ReadBool();
    for (float& t : layoutTime)
        t = buffer.ReadFixed1000();
}

void TBaseMahjongSettings::ReadXml(const TiXmlElement* element)
{
    showFreeTiles = XmlGetBool(element, "showfreetiles", showFreeTiles);
    showBonusTime = XmlGetBool(element, "showbonustime", showBonusTime);
    useTimer = XmlGetBool(element, "usetimer", useTimer);
    shuffleRecharge = XmlGetInt(element, "shufflerecharge", shuffleRecharge);
    hintRecharge = XmlGetInt(element, "hintrecharge", hintRecharge);
    glitterRecharge = XmlGetInt(element, "glitterrecharge", glitterRecharge);
    for (int i = 0; i < kLayoutTimeCount; ++i)
        layoutTime[i] = XmlGetFloat(element, StringFormat("layouttime%d", i + 1), kDefaultLayoutTime);
}

void TBaseMahjongSettings::Save(TBaseBuffer& buffer) const
{
    // Three int32 values, then the flags in the order Load reads them, then seven layout times:
    // with four-byte numbers and one-byte flags, 12 + 3 + 28 = 43 bytes.
    buffer.WriteInt32(shuffleRecharge);
    buffer.WriteInt32(hintRecharge);
    buffer.WriteInt32(glitterRecharge);
    buffer.WriteBool(useTimer);
    buffer.WriteBool(showFreeTiles);
    buffer.WriteBool(showBonusTime);
    for (float t : layoutTime)
        buffer.WriteFloat(t);
}
