/*
 * Parses the list attributes of scene objects into grouped records. SplitGroups cuts the text at
 * ';' and each group at ','; FillGroups then sizes the output to match and runs a per-item parser,
 * which cuts the item at '.' and picks fields by how many parts it has. On an empty text,
 * ParseObjectRefGroups still clears its output, while the other group parsers leave theirs
 * untouched. The two tool parsers append one record per group instead. GetFrameRect separately
 * maps a frame index to its texture rectangle.
 */
#include "engine/scene/ObjectRecords.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/StringUtils.h"
#include "engine/core/Xml.h"

namespace {

// The text's leading integer as atoi reads it, held to the int range.
int LeadingInt(const std::string& text)
{
    // With no end pointer, text without leading digits gives 0. The clamp saturates large values:
    // "99999999999" gives 2147483647.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return int(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// Splits text at ';' into groups and each group at ',' into items.
std::vector<std::vector<std::string>> SplitGroups(const std::string& text)
{
    std::vector<std::string> groups;
    SplitString(text, ';', groups);
    std::vector<std::vector<std::string>> out(groups.size());
    for (size_t i = 0; i < groups.size(); ++i)
        SplitString(groups[i], ',', out[i]);
    return out;
}

TObjectRef ParseObjectRef(const std::string& item)
{
    std::vector<std::string> parts;
    SplitString(item, '.', parts);
    TObjectRef ref;
    switch (parts.size()) {
    case 1:
        ref.mObject = parts[0];
        break;
    case 2:
        ref.mSpace = parts[0];
        ref.mObject = parts[1];
        break;
    case 3:
        ref.mSpace = parts[0];
        ref.mSubSpace = parts[1];
        ref.mObject = parts[2];
        break;
    default:
        break;
    }
    return ref;
}

TFlagEntry ParseFlag(const std::string& item)
{
    std::vector<std::string> parts;
    SplitString(item, '.', parts);
    TFlagEntry flag;
    switch (parts.size()) {
    case 1:
        flag.mName = parts[0];
        break;
    case 2: {
        flag.mName = parts[0];
        // A second part that reads as a non-zero integer is a delay, and anything else is the
        // parameter: "go.500" gives delay 500, "go.left" gives param "left", and "go.0" gives
        // param "0" with delay 0.
        const int delay = LeadingInt(parts[1]);
        if (delay != 0)
            flag.mDelay = delay;
        else
            flag.mParam = parts[1];
        break;
    }
    case 3:
        flag.mName = parts[0];
        // With three parts the middle one is always taken as the delay, so a non-numeric middle
        // gives delay 0.
        flag.mDelay = LeadingInt(parts[1]);
        flag.mParam = parts[2];
        break;
    default:
        break;
    }
    return flag;
}

TStateEntry ParseState(const std::string& item)
{
    std::vector<std::string> parts;
    SplitString(item, '.', parts);
    TStateEntry state;
    if (parts.size() == 2) {
        state.mName = parts[0];
        state.mValue = parts[1];
    }
    return state;
}

// Fills out group by group with parse(item), replacing what it held.
template <typename Group, typename Parse>
void FillGroups(std::vector<Group>& out, const std::string& text, Parse parse)
{
    const auto groups = SplitGroups(text);
    // Every slot is resized and then assigned, so nothing earlier survives: out ends with exactly
    // one group per piece that SplitGroups returned.
    out.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        out[g].resize(groups[g].size());
        for (size_t i = 0; i < groups[g].size(); ++i)
            out[g][i] = parse(groups[g][i]);
    }
}

} // namespace

void TWrongToolHint::Load(const TiXmlElement* element)
{
    mTool = XmlGetString(element, "tool", "");
    XmlGetStringList(element, "hints", ',', mHints);
}

TFrameRect GetFrameRect(int index, int frameWidth, int frameHeight, int textureWidth)
{
    TFrameRect r;
    // A non-positive frame width would divide by zero below; the all-zero rectangle is returned
    // instead.
    if (frameWidth <= 0)
        return r;
    const int columns = textureWidth / frameWidth;
    // A texture narrower than one frame gives 0 columns, which would make the modulo below
    // undefined.
    if (columns <= 0)
        return r;
    // Widened: a tall frame far down a long strip must not overflow.
    const auto clamp32 = [](long long v) { return int32_t(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); };
    // Example: index 5, frame 64x32, texture 256 wide gives 4 columns, so left 64, top 32, right
    // 128, bottom 64.
    const long long left = (long long)frameWidth * (index % columns);
    const long long top = (long long)frameHeight * (index / columns);
    r.left = clamp32(left);
    r.top = clamp32(top);
    r.right = clamp32(left + frameWidth);
    r.bottom = clamp32(top + frameHeight);
    return r;
}

void ParseObjectRefGroups(TObjectRefGroups& out, const std::string& shortText, const std::string& longText)
{
    out.clear();
    // longText wins whenever it is non-empty; shortText is read only as a fallback.
    const std::string& text = longText.empty() ? shortText : longText;
    if (text.empty())
        return;
    FillGroups(out, text, ParseObjectRef);
}

void ParseNameGroups(TNameGroups& out, const std::string& text)
{
    if (text.empty())
        return;
    FillGroups(out, text, [](const std::string& item) { return item; });
}

void ParseFlagGroups(TFlagGroups& out, const std::string& text)
{
    if (text.empty())
        return;
    FillGroups(out, text, ParseFlag);
}

void ParseStateGroups(TStateGroups& out, const std::string& text)
{
    if (text.empty())
        return;
    FillGroups(out, text, ParseState);
}

void ParseGiveTools(std::vector<TToolRecord>& out, const std::string& text, TObject* owner)
{
    for (const auto& items : SplitGroups(text)) {
        // An empty group still yields a record, with an empty name.
        const std::string name = items.empty() ? std::string() : items[0];
        int mode = 0;
        // Examples: "key" or "key,true" give mode 0, "key,false" gives 1, and "key,yes" gives 2.
        if (items.size() > 1 && items[1] != "true")
            mode = items[1] == "false" ? 1 : 2;
        const std::string param = items.size() > 2 ? items[2] : std::string();
        out.emplace_back(name, mode, param, owner);
    }
}

void ParseGiveToolsAfterEvent(std::vector<TToolRecord>& out, const std::string& text)
{
    for (const auto& items : SplitGroups(text)) {
        // Groups of one item, or of three or more, are skipped. Here "true" maps to 1, unlike in
        // ParseGiveTools, where it maps to 0.
        if (items.size() != 2)
            continue;
        out.emplace_back(items[0], items[1] == "true" ? 1 : 0, std::string(), nullptr);
    }
}
