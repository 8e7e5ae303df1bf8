/*
 * Implements a font over one FontData shared by reference count. Each ImageFont adds its own point
 * size, scale and upper-cased tags, and picks its active layers from them; the layers are rebuilt
 * lazily after a change. Widths take, per character, the largest advance among the active layers
 * that hold it. Drawing first queues every glyph into a static pool, chained into 256 buckets by
 * draw order, then draws the buckets from lowest to highest.
 */
#include "engine/text/ImageFont.h"
#include "engine/graphics/SafeTrunc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/StringUtils.h"

namespace {

// Saturates a 64-bit sum to the int range, so pens and widths built from large offsets stop at the
// limit instead of wrapping.
int Clamp(long long v)
{
    return int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// value x S / E in single precision, truncated.
int ScaleBy(int value, float s, float e)
{
    // Example: a width of 10 from a layer made at 12 points, shown at 18 with scale 1, gives 10 ×
    // 18 / 12 = 15.
    return TruncToInt(float(value) * s / e);
}

// One queued glyph; next chains it to the glyph queued after it in the same bucket.
struct GlyphRecord {
    const FontImage* image;
    int x, y;
    int srcX, srcY, srcW, srcH;
    float scale;
    int drawMode;
    TColor32 colour;
    GlyphRecord* next;
};

// Shared by every draw call; filled and drawn within one call.
GlyphRecord gGlyphPool[ImageFont::kGlyphPoolSize];
// Head and tail of one order's chain; appending at the tail keeps glyphs of equal order in layout
// order.
struct Bucket {
    GlyphRecord* first;
    GlyphRecord* last;
};
Bucket gBuckets[256];

uint32_t Channel(uint32_t colour, int shift)
{
    return (colour >> shift) & 0xFF;
}

// Each channel, alpha included, is mult × given / 255 + add, capped at 255. Mult 0xFF with add 0
// returns the given channel unchanged; mult 0x80, given 0xFF and add 0x10 give 144.
TColor32 LayerColour(const FontLayer& layer, TColor32 given)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t v = Channel(layer.mColorMult.value, shift) * Channel(given.value, shift) / 255 +
                     Channel(layer.mColorAdd.value, shift);
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return TColor32{out};
}

}  // namespace

// The new data starts with this font as its only user. After a failed load, RebuildLayers returns
// at once and Draw lays out nothing.
ImageFont::ImageFont(const std::string& fileName) : mData(new FontData())
{
    ++mData->mUseCount;
    mData->Load(fileName);
    mPointSize = mData->DefaultPointSize();
    RebuildLayers();
    mLayersValid = true;
}

// Copies share the FontData and take its active layers as they are. Their layer pointers stay
// valid because the data lives until its last font goes.
ImageFont::ImageFont(const ImageFont& other)
    : TMyFont(other),
      mData(other.mData),
      mPointSize(other.mPointSize),
      mTags(other.mTags),
      mLayersValid(other.mLayersValid),
      mActive(other.mActive),
      mScale(other.mScale)
{
    ++mData->mUseCount;
}

ImageFont::~ImageFont()
{
    if (--mData->mUseCount == 0)
        delete mData;
}

ImageFont* ImageFont::Clone() const
{
    return new ImageFont(*this);
}

// A layer is active when the point size lies in its range (a maximum of -1 means no upper limit),
// the font carries every tag the layer requires, and the layer excludes none of the font's tags.
// Ascent and height become the greatest scaled values among the active layers.
void ImageFont::RebuildLayers()
{
    if (!mData->IsLoaded())
        return;
    mActive.clear();
    mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
    for (const auto& owned : mData->Layers()) {
        const FontLayer& layer = *owned;
        if (mPointSize < layer.mMinPointSize || (layer.mMaxPointSize != -1 && mPointSize > layer.mMaxPointSize))
            continue;
        const auto has = [](const std::vector<std::u16string>& list, const std::u16string& tag) {
            return std::find(list.begin(), list.end(), tag) != list.end();
        };
        bool skip = false;
        for (const auto& tag : layer.mRequiredTags)
            skip = skip || !has(mTags, tag);
        for (const auto& tag : mTags)
            skip = skip || has(layer.mExcludedTags, tag);
        if (skip)
            continue;

        ActiveFontLayer& active = mActive.emplace_back();
        active.layer = &layer;
        // Scaled layers draw from the layer's own image, each glyph scaled, so
        // the active layer always keeps the source rectangles.
        active.image = layer.mImage;
        // s / e is the glyph scale, for example s = 18 and e = 12 for a layer made at 12 points
        // shown at 18. A layer with no point size uses the scale alone.
        float s = mScale, e = 1.0f;
        const bool unchanged = mScale == 1.0f && (layer.mPointSize == 0 || layer.mPointSize == mPointSize);
        if (!unchanged && layer.mPointSize != 0) {
            s = float(mPointSize) * mScale;
            e = float(layer.mPointSize);
        }
        // Only pages the layer has get rectangles. Draw indexes this table only after Find located
        // the character, so the page it reads is always filled.
        for (int p = 0; p < 256; ++p) {
            const GlyphPage* page = layer.Page(p);
            if (!page)
                continue;
            auto& rects = active.pages[size_t(p)];
            rects.resize(256);
            for (size_t i = 0; i < 256; ++i) {
                const CharData& ch = (*page)[i];
                auto& r = rects[i];
                r.x = ch.x;
                r.y = ch.y;
                r.w = ch.w;
                r.h = ch.h;
                r.outW = unchanged ? ch.w : ScaleBy(ch.w, s, e);
                r.outH = unchanged ? ch.h : ScaleBy(ch.h, s, e);
            }
        }

        mAscent = std::max(mAscent, ScaleBy(layer.mAscent, s, e));
        mHeight = std::max(mHeight, ScaleBy(layer.mHeight ? layer.mHeight : layer.mDefaultHeight, s, e));
        // Ascent padding and line spacing offset stay unscaled. The first active layer sets them;
        // later layers keep the smallest padding and the largest offset.
        if (mActive.size() == 1) {
            mAscentPadding = layer.mAscentPadding;
            mLineSpacingOffset = layer.mLineSpacingOffset;
        } else {
            mAscentPadding = std::min(mAscentPadding, layer.mAscentPadding);
            mLineSpacingOffset = std::max(mLineSpacingOffset, layer.mLineSpacingOffset);
        }
    }
}

// The setters only clear mLayersValid, so several changes in a row cost one rebuild at the next
// measure or draw.
void ImageFont::EnsureLayers()
{
    if (mLayersValid)
        return;
    RebuildLayers();
    mLayersValid = true;
}

void ImageFont::SetPointSize(int size)
{
    mPointSize = size;
    mLayersValid = false;
}

void ImageFont::SetScale(float scale)
{
    mScale = scale;
    mLayersValid = false;
}

// Tags are kept upper-cased, so adding, removing and testing ignore letter case. A tag that is
// already present is refused.
bool ImageFont::AddTag(const std::string& tag)
{
    if (HasTag(tag))
        return false;
    mTags.push_back(WStrToUpper(StrToWStr(tag)));
    mLayersValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag)
{
    auto it = std::find(mTags.begin(), mTags.end(), WStrToUpper(StrToWStr(tag)));
    if (it == mTags.end())
        return false;
    mTags.erase(it);
    mLayersValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag) const
{
    return std::find(mTags.begin(), mTags.end(), WStrToUpper(StrToWStr(tag))) != mTags.end();
}

void ImageFont::GetDefineText(std::u16string& out, const std::string& name) const
{
    const std::u16string* text = mData->DefineText(StrToWStr(name));
    out = text ? *text : std::u16string();
}

// In eight-bit mode every character is mapped by its low byte, so 0x0141 maps as 0x41. Otherwise
// characters from 256 up pass through unchanged.
char16_t ImageFont::Map(char16_t c, bool eightBit) const
{
    if (eightBit)
        return mData->MapChar(c & 0xFF);
    return c < 256 ? mData->MapChar(c) : c;
}

// q is the preceding character, or 0 for none. Each active layer holding c (and, when q is given,
// q's page) offers c's scaled advance plus the scaled spacing and q's kerning before c. The
// largest offer wins, and the result is 0 when no layer has c. Example: width 10 and spacing 2 at
// 12 points, with the font at 18, gives 15 + 3 = 18.
int ImageFont::Advance(char16_t c, char16_t q, bool eightBit)
{
    EnsureLayers();
    c = Map(c, eightBit);
    if (q != 0)
        q = Map(q, eightBit);
    int best = 0;
    for (const ActiveFontLayer& active : mActive) {
        const FontLayer& layer = *active.layer;
        const CharData* ch = layer.Find(c);
        if (!ch || (q != 0 && !layer.HasPage(q)))
            continue;
        float s = mScale, e = 1.0f;
        if (layer.mPointSize != 0) {
            s = float(mPointSize) * mScale;
            e = float(layer.mPointSize);
        }
        long long candidate = ScaleBy(ch->width, s, e);
        if (q != 0)
            candidate += ScaleBy(Clamp((long long)layer.mSpacing + layer.Find(q)->KerningTo(c)), s, e);
        best = std::max(best, Clamp(candidate));
    }
    return best;
}

// Each character is measured against its raw predecessor, which Advance maps itself; the first
// character gets no spacing or kerning.
int ImageFont::TextWidth(const std::u16string& text, bool eightBit)
{
    long long width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += Advance(text[i], i ? text[i - 1] : 0, eightBit);
    return Clamp(width);
}

int ImageFont::GetCharAdvance(char16_t c, char16_t previous)
{
    return Advance(c, previous, false);
}

int ImageFont::GetCharWidth(char16_t c)
{
    return Advance(c, 0, false);
}

int ImageFont::GetTextWidth(const std::u16string& text)
{
    return TextWidth(text, false);
}

int ImageFont::GetLayerCharAdvance8(char16_t c, char16_t previous)
{
    return Advance(c, previous, true);
}

int ImageFont::GetLayerCharWidth8(char16_t c)
{
    return Advance(c, 0, true);
}

int ImageFont::GetTextWidth8(const std::u16string& text)
{
    return TextWidth(text, true);
}

// The buckets are globals shared by every call, so they are cleared both on entry and on exit.
void ImageFont::Draw(int x, int y, const std::u16string& text, TColor32 colour, std::vector<FontRect>* rects,
                     int* widthOut, bool draw, bool eightBit)
{
    for (Bucket& b : gBuckets)
        b.first = b.last = nullptr;
    if (rects)
        rects->clear();
    if (!mData->IsLoaded()) {
        if (widthOut)
            *widthOut = 0;
        return;
    }
    EnsureLayers();

    int used = 0;
    long long pen = x;
    // The pen moves, once per character, to the farthest of pen + advance + spacing and kerning
    // toward the next character over the layers holding it. A character that no layer holds leaves
    // the pen where it is.
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = Map(text[i], eightBit);
        const char16_t n = i + 1 < text.size() ? Map(text[i + 1], eightBit) : 0;
        long long end = pen;
        for (const ActiveFontLayer& active : mActive) {
            const FontLayer& layer = *active.layer;
            const float f = layer.mPointSize != 0 ? float(mPointSize) / float(layer.mPointSize) * mScale : mScale;
            const CharData* ch = layer.Find(c);
            if (!ch)
                continue;
            const long long spaceKern = n ? (long long)layer.mSpacing + ch->KerningTo(n) : 0;
            long long gx, gy, w, k;
            if (f == 1.0f) {
                gx = pen + (long long)ch->offsetX + layer.mOffsetX;
                gy = (long long)y + ch->offsetY + layer.mOffsetY - layer.mAscent;
                w = ch->width;
                k = spaceKern;
            } else {
                gx = pen + TruncToInt(float((long long)ch->offsetX + layer.mOffsetX) * f);
                gy = y - (long long)TruncToInt(float((long long)layer.mAscent - ch->offsetY - layer.mOffsetY) * f);
                w = TruncToInt(float(ch->width) * f);
                k = n ? TruncToInt(float(spaceKern) * f) : 0;
            }
            // Shifting by 128 maps orders onto buckets: order 0 with base 0 lands in bucket 128,
            // and any total below -128 lands in bucket 0.
            const int order = int(std::clamp<long long>((long long)ch->order + layer.mBaseOrder + 128, 0, 255));
            // Once the pool is full, later glyphs are dropped. A dropped glyph never moves end, so
            // the pen and the reported width stop at the last queued glyph.
            if (used == kGlyphPoolSize)
                break;
            const ActiveFontLayer::GlyphRect& r = active.pages[c >> 8][c & 0xFF];
            GlyphRecord& g = gGlyphPool[used++];
            g.image = &active.image;
            g.x = Clamp(gx);
            g.y = Clamp(gy);
            g.srcX = r.x;
            g.srcY = r.y;
            g.srcW = r.w;
            g.srcH = r.h;
            g.scale = f;
            g.drawMode = layer.mDrawMode;
            g.colour = LayerColour(layer, colour);
            g.next = nullptr;
            Bucket& bucket = gBuckets[order];
            if (bucket.last)
                bucket.last->next = &g;
            else
                bucket.first = &g;
            bucket.last = &g;
            if (rects)
                rects->push_back(FontRect{g.x, g.y, r.outW, r.outH});
            end = std::max(end, pen + w + k);
        }
        pen = end;
    }
    if (widthOut)
        *widthOut = Clamp(pen - x);

    if (draw) {
        // Buckets are drawn from 0 upward, so glyphs of higher order cover lower ones. A null page
        // has width 0 and is skipped.
        for (const Bucket& bucket : gBuckets) {
            for (const GlyphRecord* g = bucket.first; g; g = g->next) {
                if (g->image->Width() != 0)
                    g->image->DrawGlyph(g->x, g->y, g->srcX, g->srcY, g->srcW, g->srcH, g->scale, g->colour);
            }
        }
    }
    for (Bucket& b : gBuckets)
        b.first = b.last = nullptr;
}

void ImageFont::DrawText(int x, int y, const std::u16string& text, TColor32 colour, const FontRect*,
                         std::vector<FontRect>* rects, int* widthOut, bool draw)
{
    Draw(x, y, text, colour, rects, widthOut, draw, false);
}

void ImageFont::DrawText8(int x, int y, const std::u16string& text, TColor32 colour, const FontRect*,
                          std::vector<FontRect>* rects, int* widthOut, bool draw)
{
    Draw(x, y, text, colour, rects, widthOut, draw, true);
}

void ImageFont::DrawLine(int x, int y, const std::u16string& text, TColor32 colour, const FontRect* rect, bool draw)
{
    DrawText(x, y, text, colour, rect, nullptr, nullptr, draw);
}

void ImageFont::DrawLine8(int x, int y, const std::u16string& text, TColor32 colour, const FontRect* rect,
                          bool draw)
{
    DrawText8(x, y, text, colour, rect, nullptr, nullptr, draw);
}
