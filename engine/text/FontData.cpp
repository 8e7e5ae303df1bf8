/*
 * Builds a layered bitmap font from a descriptor file. FontData is a DescParserW that splits
 * commands at semicolons, and each command reaching HandleCommand is matched by name and element
 * count in kCommands, then run by its Cmd method. Layers are created by name, owned in mLayers and
 * found through mLayerMap by upper-cased name; later commands name a layer and set its metrics,
 * tags, image, colours or per-character data. Character data sits in pages chosen by the high byte
 * and allocated on first write, and kerning sits in further per-character tables made on demand.
 * After a load the parser's defines are kept only as text.
 */
#include "engine/text/FontData.h"
#include "engine/graphics/SafeTrunc.h"

#include <cmath>
#include <limits>

#include "engine/core/Logger.h"
#include "engine/core/StringUtils.h"

namespace {

const char16_t kBadType[] = u"Invalid Paramater Type";
const char16_t kSizeMismatch[] = u"List Size Mismatch";

}  // namespace

// Kerning tables are indexed by the high byte of the next character, then by its low byte, and a
// missing table means no kerning. Example: next U+0141 reads table 1, entry 0x41; with only table
// 0 present the result is 0.
int CharData::KerningTo(char16_t next) const
{
    const size_t table = next >> 8;
    if (table >= kerning.size() || !kerning[table])
        return 0;
    return (*kerning[table])[next & 0xFF];
}

// Copies every setting except the glyph pages (mPages), so a layer made by CREATELAYERFROM takes
// no characters from its source.
void FontLayer::CopySettingsFrom(const FontLayer& o)
{
    mOwner = o.mOwner;
    mRequiredTags = o.mRequiredTags;
    mExcludedTags = o.mExcludedTags;
    mColorMult = o.mColorMult;
    mColorAdd = o.mColorAdd;
    mImage = o.mImage;
    mDrawMode = o.mDrawMode;
    mOffsetX = o.mOffsetX;
    mOffsetY = o.mOffsetY;
    mSpacing = o.mSpacing;
    mMinPointSize = o.mMinPointSize;
    mMaxPointSize = o.mMaxPointSize;
    mPointSize = o.mPointSize;
    mAscent = o.mAscent;
    mAscentPadding = o.mAscentPadding;
    mHeight = o.mHeight;
    mDefaultHeight = o.mDefaultHeight;
    mLineSpacingOffset = o.mLineSpacingOffset;
    mBaseOrder = o.mBaseOrder;
}

// Returns null only when the character's whole page is unallocated. Once any character of a page
// has been made, every other character of that page also yields an entry, even one that was never
// set.
const CharData* FontLayer::Find(char16_t c) const
{
    const GlyphPage* page = mPages[c >> 8].get();
    return page ? &(*page)[c & 0xFF] : nullptr;
}

// Allocates the character's page on first use, so pages exist only for high bytes that some
// command has written.
CharData& FontLayer::Make(char16_t c)
{
    auto& page = mPages[c >> 8];
    if (!page)
        page = std::make_unique<GlyphPage>();
    return (*page)[c & 0xFF];
}

// One row of the dispatch table: HandleCommand compares the upper-cased first element against name
// and requires exactly count elements before calling run.
struct FontData::Command {
    const char16_t* name;  // upper case
    size_t count;          // elements, the name included
    bool (FontData::*run)(ListDataElement&);
};

// HandleCommand searches this table in order. Each count includes the command name, so DEFINE
// takes a name and one value.
const FontData::Command FontData::kCommands[] = {
    {u"DEFINE", 3, &FontData::CmdDefine},
    {u"CREATEHORZSPANRECTLIST", 4, &FontData::CmdCreateHorzSpanRectList},
    {u"SETDEFAULTPOINTSIZE", 2, &FontData::CmdSetDefaultPointSize},
    {u"SETCHARMAP", 3, &FontData::CmdSetCharMap},
    {u"CREATELAYER", 2, &FontData::CmdCreateLayer},
    {u"CREATELAYERFROM", 3, &FontData::CmdCreateLayerFrom},
    {u"LAYERREQUIRETAGS", 3, &FontData::CmdLayerRequireTags},
    {u"LAYEREXCLUDETAGS", 3, &FontData::CmdLayerExcludeTags},
    {u"LAYERPOINTRANGE", 4, &FontData::CmdLayerPointRange},
    {u"LAYERSETPOINTSIZE", 3, &FontData::CmdLayerSetPointSize},
    {u"LAYERSETIMAGE", 3, &FontData::CmdLayerSetImage},
    {u"LAYERSETDRAWMODE", 3, &FontData::CmdLayerSetDrawMode},
    {u"LAYERSETCOLORMULT", 3, &FontData::CmdLayerSetColorMult},
    {u"LAYERSETCOLORADD", 3, &FontData::CmdLayerSetColorAdd},
    {u"LAYERSETASCENT", 3, &FontData::CmdLayerSetAscent},
    {u"LAYERSETASCENTPADDING", 3, &FontData::CmdLayerSetAscentPadding},
    {u"LAYERSETLINESPACINGOFFSET", 3, &FontData::CmdLayerSetLineSpacingOffset},
    {u"LAYERSETOFFSET", 3, &FontData::CmdLayerSetOffset},
    {u"LAYERSETCHARWIDTHS", 4, &FontData::CmdLayerSetCharWidths},
    {u"LAYERSETSPACING", 3, &FontData::CmdLayerSetSpacing},
    {u"LAYERSETIMAGEMAP", 4, &FontData::CmdLayerSetImageMap},
    {u"LAYERSETCHAROFFSETS", 4, &FontData::CmdLayerSetCharOffsets},
    {u"LAYERSETKERNINGPAIRS", 4, &FontData::CmdLayerSetKerningPairs},
    {u"LAYERSETBASEORDER", 3, &FontData::CmdLayerSetBaseOrder},
    {u"LAYERSETCHARORDERS", 4, &FontData::CmdLayerSetCharOrders},
};

// Commands end at ';' outside quotes. The character map starts as the identity, so a byte never
// named in SETCHARMAP maps to itself.
FontData::FontData() : DescParserW(kSemicolonEnds)
{
    for (size_t i = 0; i < mCharMap.size(); ++i)
        mCharMap[i] = uint8_t(i);
}

FontData::~FontData() = default;

bool FontData::Load(const std::string& fileName)
{
    // A successful load is final: a second call returns false and changes nothing. A failed load
    // leaves mLoaded false, so Load may run again.
    if (mLoaded)
        return false;
    // Clears the command text so that reports made during this load never show a command from
    // outside it.
    ClearCommand();
    mFileName = fileName;
    // The outcome of reading shows only in mLoaded; the return below is true whether or not the
    // file was read.
    mLoaded = LoadFile(fileName);
    // From now on the defines are only asked for as text: keep that and let
    // their thousands of tokens go.
    for (auto& [name, value] : TakeDefines())
        mDefineTexts.emplace(name, DataElementToString(value.get()));
    return true;
}

// Looks up the upper-cased name, because defines are stored under upper-cased names. The pointer
// refers into mDefineTexts and is null for an unknown name.
const std::u16string* FontData::DefineText(const std::u16string& name) const
{
    auto it = mDefineTexts.find(WStrToUpper(name));
    return it == mDefineTexts.end() ? nullptr : &it->second;
}

// Writes one log line naming the file, the line and the running command. Newlines and tabs become
// spaces so the entry stays on one line, and a command over 120 bytes is cut to 117 bytes plus
// "...", 120 in all.
void FontData::Report(const std::string& text)
{
    std::string command = ToUtf8(CommandText());
    for (char& c : command)
        if (c == '\n' || c == '\t')
            c = ' ';
    if (command.size() > 120)
        command = command.substr(0, 117) + "...";
    TLogger::Log("font %s line %d: %s in \"%s\"", mFileName.c_str(), LineNumber(), text.c_str(), command.c_str());
}

// Logs the failure, then lets the base keep the text. The result is always false, so handlers can
// return Error(...) directly.
bool FontData::Error(const std::u16string& text)
{
    Report(ToUtf8(text));
    return DescParserW::Error(text);
}

FontLayer* FontData::FindLayer(const std::u16string& name) const
{
    auto it = mLayerMap.find(WStrToUpper(name));
    return it == mLayerMap.end() ? nullptr : it->second;
}

// Turns a command argument into a layer. A missing or list argument is reported as a bad type and
// an unknown name as an undefined layer; callers return false on null without reporting again.
FontLayer* FontData::GetLayer(const DataElement* value)
{
    if (!value || value->IsList()) {
        Error(kBadType);
        return nullptr;
    }
    FontLayer* layer = FindLayer(TextOf(value));
    if (!layer)
        Error(u"Undefined Layer");
    return layer;
}

// The element count is checked before the handler runs, so every handler may call At up to its
// count minus one without a bounds check. A matching name with the wrong count ends the search at
// once with an error.
bool FontData::HandleCommand(ListDataElement& cmd)
{
    const std::u16string name = WStrToUpper(TextOf(cmd.At(0)));
    for (const Command& entry : kCommands) {
        if (name != entry.name)
            continue;
        if (cmd.Size() != entry.count)
            return Error(u"Invalid Number of Parameters");
        return (this->*entry.run)(cmd);
    }
    return Error(u"Unknown Command");
}

// Shared ending of the list commands. A bad type outranks a size mismatch, so when both hold, only
// the bad type is reported.
bool FontData::Finish(bool badType, bool sizeMismatch)
{
    if (badType)
        return Error(kBadType);
    if (sizeMismatch)
        return Error(kSizeMismatch);
    return true;
}

// Refuses lists. Names are upper-cased here so that layer and define names match regardless of
// case.
bool FontData::ReadName(const DataElement* value, std::u16string& out)
{
    if (value->IsList())
        return false;
    out = WStrToUpper(TextOf(value));
    return true;
}

bool FontData::ReadInt(const DataElement* value, int& out)
{
    return !value->IsList() && WStrToInt(TextOf(value), out);
}

// The name must not start like an immediate value (digit, sign or quote), since such text is read
// as a value and never as a define name.
bool FontData::CmdDefine(ListDataElement& cmd)
{
    std::u16string name;
    if (!ReadName(cmd.At(1), name) || IsImmediate(name))
        return Error(kBadType);
    // The old define is removed before the new value is resolved, even when the command then
    // fails. A use of the name inside its own new value therefore no longer reaches the old value.
    RemoveDefine(name);
    DataElement* value = cmd.At(2);
    if (value->IsList()) {
        // The command's own list becomes the define.
        auto resolved = std::make_unique<ListDataElement>(std::move(*static_cast<ListDataElement*>(value)));
        // Resolving now stores the list with its define names already replaced, so later
        // redefinitions of those names leave it unchanged.
        if (!ResolveInPlace(*resolved))
            return false;
        SetDefine(name, resolved.release());
        return true;
    }
    // A single name that is a define is copied by value, so redefining the source later leaves
    // this define unchanged. Define names are never immediate, so numbers and quoted text take the
    // literal branch.
    if (const DataElement* def = FindDefine(TextOf(value)))
        SetDefine(name, def->Duplicate());
    else
        SetDefine(name, value->Duplicate());
    return true;
}

// Builds a define of [x y width height] rectangles laid side by side. x starts at rect[0] and
// grows by each width, while y is rect[1] and height is rect[3] for all of them. Example: rect 10
// 20 0 16 with widths 5 7 gives [10 20 5 16] and [15 20 7 16]; no widths gives an empty list.
bool FontData::CmdCreateHorzSpanRectList(ListDataElement& cmd)
{
    std::u16string name;
    if (!ReadName(cmd.At(1), name))
        return Error(kBadType);
    std::vector<int> rect, widths;
    if (!DataToIntVector(cmd.At(2), rect) || rect.size() != 4 || !DataToIntVector(cmd.At(3), widths))
        return Error(kBadType);
    auto list = std::make_unique<ListDataElement>();
    // Summed in long long so that many large widths cannot overflow int before being written as
    // text.
    long long x = rect[0];
    const auto text = [](long long v) { return StrToWStr(std::to_string(v)); };
    for (int w : widths) {
        auto* entry = new ListDataElement();
        entry->Append(new SingleDataElementW(text(x)));
        entry->Append(new SingleDataElementW(text(rect[1])));
        entry->Append(new SingleDataElementW(text(w)));
        entry->Append(new SingleDataElementW(text(rect[3])));
        list->Append(entry);
        x += w;
    }
    SetDefine(name, list.release());
    return true;
}

bool FontData::CmdSetDefaultPointSize(ListDataElement& cmd)
{
    if (!ReadInt(cmd.At(1), mDefaultPointSize))
        return Error(kBadType);
    return true;
}

// Maps source bytes to target bytes, and only the low byte of each one-character string counts, so
// U+0141 and 'A' (0x41) share a slot. Example: "a" to "b" sets mCharMap[0x61] to 0x62.
bool FontData::CmdSetCharMap(ListDataElement& cmd)
{
    std::vector<std::u16string> from, to;
    bool bad = !DataToStringVector(cmd.At(1), from);
    // The second conversion runs even when the first failed, and both failures fold into bad.
    bad = !DataToStringVector(cmd.At(2), to) || bad;
    if (bad || from.size() != to.size())
        return Finish(bad, true);
    for (size_t i = 0; i < from.size(); ++i) {
        // Entries that are not exactly one character are skipped and reported as a bad type at the
        // end; the valid entries still apply.
        if (from[i].size() != 1 || to[i].size() != 1) {
            bad = true;
            continue;
        }
        mCharMap[from[i][0] & 0xFF] = uint8_t(to[i][0] & 0xFF);
    }
    return Finish(bad, false);
}

// A name used again replaces its earlier layer in place, so that no layer
// stays in the list that no command can reach.
FontLayer* FontData::AddLayer(const std::u16string& name, FontLayer* layer)
{
    auto it = mLayerMap.find(name);
    if (it != mLayerMap.end()) {
        // Only logged, not an Error, so loading goes on. The new layer takes the old one's place
        // in mLayers, and the old layer is deleted by reset.
        Report("Layer Already Exists; the earlier layer is replaced");
        for (auto& slot : mLayers) {
            if (slot.get() == it->second) {
                slot.reset(layer);
                break;
            }
        }
        it->second = layer;
        return layer;
    }
    mLayers.emplace_back(layer);
    mLayerMap.emplace(name, layer);
    return layer;
}

bool FontData::CmdCreateLayer(ListDataElement& cmd)
{
    std::u16string name;
    if (!ReadName(cmd.At(1), name))
        return Error(kBadType);
    AddLayer(name, new FontLayer(this));
    return true;
}

bool FontData::CmdCreateLayerFrom(ListDataElement& cmd)
{
    std::u16string name;
    if (!ReadName(cmd.At(1), name))
        return Error(kBadType);
    // The source is looked up and copied before AddLayer runs, because when the new name equals
    // the source's name, AddLayer deletes the source as it replaces it.
    const FontLayer* source = GetLayer(cmd.At(2));
    if (!source)
        return false;
    auto* layer = new FontLayer(this);
    layer->CopySettingsFrom(*source);
    AddLayer(name, layer);
    return true;
}

// Appends upper-cased tags, so repeated commands for one layer add to its tags instead of
// replacing them. The caller picks the field through a member pointer.
bool FontData::ReadTags(ListDataElement& cmd, std::vector<std::u16string> FontLayer::*field)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    std::vector<std::u16string> tags;
    if (!DataToStringVector(cmd.At(2), tags))
        return Error(kBadType);
    for (const auto& t : tags)
        (layer->*field).push_back(WStrToUpper(t));
    return true;
}

bool FontData::CmdLayerRequireTags(ListDataElement& cmd)
{
    return ReadTags(cmd, &FontLayer::mRequiredTags);
}

bool FontData::CmdLayerExcludeTags(ListDataElement& cmd)
{
    return ReadTags(cmd, &FontLayer::mExcludedTags);
}

bool FontData::SetLayerInt(ListDataElement& cmd, int FontLayer::*field)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    // The value is read before the layer is touched, so a failed command leaves the field as it
    // was.
    int value = 0;
    if (!ReadInt(cmd.At(2), value))
        return Error(kBadType);
    layer->*field = value;
    return true;
}

bool FontData::CmdLayerPointRange(ListDataElement& cmd)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    // Both bounds are read before either one is stored.
    int lo = 0, hi = 0;
    if (!ReadInt(cmd.At(2), lo) || !ReadInt(cmd.At(3), hi))
        return Error(kBadType);
    layer->mMinPointSize = lo;
    layer->mMaxPointSize = hi;
    return true;
}

bool FontData::CmdLayerSetPointSize(ListDataElement& cmd)
{
    return SetLayerInt(cmd, &FontLayer::mPointSize);
}

bool FontData::CmdLayerSetImage(ListDataElement& cmd)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    std::u16string name;
    if (!DataToString(cmd.At(2), name))
        return Error(kBadType);
    // The image path is taken relative to the font file's directory and loaded once per path, so
    // later layers naming the same path share the cached image. A failed load is not cached, so
    // the next command naming that path tries again.
    const std::string path = CombinePath(WStrToStr(name), DirName(mFileName, false));
    auto cached = mImageCache.find(path);
    if (cached != mImageCache.end()) {
        layer->mImage = cached->second;
        return true;
    }
    FontImage image = FontImage::Load(path);
    if (image.IsNull())
        return Error(u"Failed to Load Image");
    layer->mImage = image;
    mImageCache.emplace(path, image);
    return true;
}

bool FontData::CmdLayerSetDrawMode(ListDataElement& cmd)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    int mode = 0;
    // Only modes 0 and 1 are accepted; any other value is a bad type.
    if (!ReadInt(cmd.At(2), mode) || (mode != 0 && mode != 1))
        return Error(kBadType);
    layer->mDrawMode = mode;
    return true;
}

bool FontData::ReadColor(const DataElement* value, TColor32& out)
{
    std::vector<float> c;
    if (!DataToFloatVector(value, c) || c.size() != 4)
        return false;
    out.Set(TruncToInt(c[0] * 255.0f), TruncToInt(c[1] * 255.0f), TruncToInt(c[2] * 255.0f),
            TruncToInt(c[3] * 255.0f));
    return true;
}

bool FontData::CmdLayerSetColorMult(ListDataElement& cmd)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    // Error always returns false, so the command fails exactly when the colour cannot be read.
    return ReadColor(cmd.At(2), layer->mColorMult) || Error(kBadType);
}

bool FontData::CmdLayerSetColorAdd(ListDataElement& cmd)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    return ReadColor(cmd.At(2), layer->mColorAdd) || Error(kBadType);
}

bool FontData::CmdLayerSetAscent(ListDataElement& cmd)
{
    return SetLayerInt(cmd, &FontLayer::mAscent);
}

bool FontData::CmdLayerSetAscentPadding(ListDataElement& cmd)
{
    return SetLayerInt(cmd, &FontLayer::mAscentPadding);
}

bool FontData::CmdLayerSetLineSpacingOffset(ListDataElement& cmd)
{
    return SetLayerInt(cmd, &FontLayer::mLineSpacingOffset);
}

bool FontData::CmdLayerSetOffset(ListDataElement& cmd)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    std::vector<int> v;
    if (!DataToIntVector(cmd.At(2), v) || v.size() != 2)
        return Error(kBadType);
    layer->mOffsetX = v[0];
    layer->mOffsetY = v[1];
    return true;
}

// Shared by the width and order commands. Each one-character string gets its value, and its page
// is created if needed; other strings are skipped and reported as a bad type after the rest are
// applied.
bool FontData::SetCharInts(ListDataElement& cmd, int CharData::*field)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    std::vector<std::u16string> chars;
    std::vector<int> values;
    bool bad = !DataToStringVector(cmd.At(2), chars);
    bad = !DataToIntVector(cmd.At(3), values) || bad;
    if (bad || chars.size() != values.size())
        return Finish(bad, true);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].size() != 1) {
            bad = true;
            continue;
        }
        layer->Make(chars[i][0]).*field = values[i];
    }
    return Finish(bad, false);
}

bool FontData::CmdLayerSetCharWidths(ListDataElement& cmd)
{
    return SetCharInts(cmd, &CharData::width);
}

bool FontData::CmdLayerSetCharOrders(ListDataElement& cmd)
{
    return SetCharInts(cmd, &CharData::order);
}

bool FontData::CmdLayerSetSpacing(ListDataElement& cmd)
{
    return SetLayerInt(cmd, &FontLayer::mSpacing);
}

bool FontData::CmdLayerSetBaseOrder(ListDataElement& cmd)
{
    return SetLayerInt(cmd, &FontLayer::mBaseOrder);
}

bool FontData::CmdLayerSetImageMap(ListDataElement& cmd)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    std::vector<std::u16string> chars;
    ListDataElement holder;
    bool bad = !DataToStringVector(cmd.At(2), chars);
    // ListOf reads a define's list in place without copying it; holder keeps a resolved list alive
    // when the argument is not a define.
    const ListDataElement* rects = ListOf(cmd.At(3), holder);
    bad = !rects || bad;
    if (bad || chars.size() != rects->Size())
        return Finish(bad, true);
    // The image must be set first, because each rectangle is checked against its size.
    if (layer->mImage.IsNull())
        return Error(u"Layer image not set");
    // Sizes are held as long long so that x + w is summed without int overflow. Example: in an
    // image 256 wide, [250 0 10 8] reaches 260 and ends the whole command, with earlier characters
    // already set.
    const long long imageW = layer->mImage.Width();
    const long long imageH = layer->mImage.Height();
    std::vector<int> r;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].size() != 1 || !DataToIntVector(rects->At(i), r) || r.size() != 4) {
            bad = true;
            continue;
        }
        // Negative sizes are refused too: they would cut outside the image.
        if (r[0] < 0 || r[1] < 0 || r[2] < 0 || r[3] < 0 || r[0] + (long long)r[2] > imageW ||
            r[1] + (long long)r[3] > imageH)
            return Error(u"Image rectangle out of bounds");
        CharData& ch = layer->Make(chars[i][0]);
        ch.x = r[0];
        ch.y = r[1];
        ch.w = r[2];
        ch.h = r[3];
    }
    // The default height is the largest h + offsetY over every entry of every allocated page,
    // including entries set by earlier commands. It never falls below 0 and is capped at INT_MAX.
    // Offsets set by a later LAYERSETCHAROFFSETS do not update it.
    long long tallest = 0;
    for (const auto& page : layer->mPages) {
        if (!page)
            continue;
        for (const CharData& ch : *page)
            tallest = std::max(tallest, (long long)ch.h + ch.offsetY);
    }
    layer->mDefaultHeight = int(std::min<long long>(tallest, std::numeric_limits<int>::max()));
    return Finish(bad, false);
}

// Same list shape as LAYERSETIMAGEMAP but with [x y] pairs; it does not recompute the layer's
// default height.
bool FontData::CmdLayerSetCharOffsets(ListDataElement& cmd)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    std::vector<std::u16string> chars;
    ListDataElement holder;
    bool bad = !DataToStringVector(cmd.At(2), chars);
    const ListDataElement* offsets = ListOf(cmd.At(3), holder);
    bad = !offsets || bad;
    if (bad || chars.size() != offsets->Size())
        return Finish(bad, true);
    std::vector<int> v;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].size() != 1 || !DataToIntVector(offsets->At(i), v) || v.size() != 2) {
            bad = true;
            continue;
        }
        CharData& ch = layer->Make(chars[i][0]);
        ch.offsetX = v[0];
        ch.offsetY = v[1];
    }
    return Finish(bad, false);
}

// Each entry is a two-character string, the first character then the next one. Its value is stored
// as one signed byte, so 200 becomes -56 and -3 stays -3.
bool FontData::CmdLayerSetKerningPairs(ListDataElement& cmd)
{
    FontLayer* layer = GetLayer(cmd.At(1));
    if (!layer)
        return false;
    std::vector<std::u16string> pairs;
    std::vector<int> values;
    bool bad = !DataToStringVector(cmd.At(2), pairs);
    bad = !DataToIntVector(cmd.At(3), values) || bad;
    if (bad || pairs.size() != values.size())
        return Finish(bad, true);
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].size() != 2) {
            bad = true;
            continue;
        }
        const char16_t first = pairs[i][0], second = pairs[i][1];
        // Checks only that the first character's page exists, not the glyph itself. When the page
        // is missing, the command ends with a logged note and success, and later pairs are left
        // unapplied.
        if (!layer->HasPage(first)) {
            Report("kerning stops at pair " + std::to_string(i) + ": its first character has no glyph");
            return true;
        }
        CharData& ch = layer->Make(first);
        // The table for the second character's high byte is made on demand, growing the vector so
        // that index exists; KerningTo reads it back the same way.
        const size_t table = second >> 8;
        if (ch.kerning.size() <= table)
            ch.kerning.resize(table + 1);
        if (!ch.kerning[table])
            ch.kerning[table] = std::make_unique<std::array<int8_t, 256>>();
        (*ch.kerning[table])[second & 0xFF] = int8_t(uint8_t(values[i] & 0xFF));
    }
    return Finish(bad, false);
}
