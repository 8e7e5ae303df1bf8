#pragma once
// The bitmap font: selects the active layers of its descriptor by point size
// and tags, derives the line metrics, measures text and draws one line by
// collecting a glyph per character and layer and drawing them by order.
// Main thread only: one glyph pool serves every draw call.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/text/Font.h"
#include "engine/text/FontData.h"

struct FontRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const FontRect&) const = default;
};

// One selected layer and where its glyphs are cut from.
struct ActiveFontLayer {
    struct GlyphRect {
        int x = 0, y = 0, w = 0, h = 0;  // source in the image
        int outW = 0, outH = 0;          // size at the font's point size and scale
    };

    const FontLayer* layer = nullptr;
    FontImage image;
    // By high byte; empty where the layer has no glyph page.
    std::array<std::vector<GlyphRect>, 256> pages;
};

class ImageFont : public TMyFont {
public:
    static constexpr int kGlyphPoolSize = 4096;

    // Loads the descriptor at once; a descriptor that fails gives a font that
    // measures 0 and draws nothing.
    explicit ImageFont(const std::string& fileName);
    ~ImageFont() override;
    ImageFont& operator=(const ImageFont&) = delete;

    int GetTextWidth8(const std::u16string& text) override;
    int GetTextWidth(const std::u16string& text) override;
    int GetCharWidth(char16_t c) override;
    int GetCharAdvance(char16_t c, char16_t previous) override;
    ImageFont* Clone() const override;

    virtual void RebuildLayers();
    // x, y: pen start and baseline. rect is not used. rects receives one
    // rectangle per collected glyph, widthOut the width of the line; with
    // draw false the call only measures. colour is 0xAARRGGBB.
    virtual void DrawText8(int x, int y, const std::u16string& text, TColor32 colour, const FontRect* rect,
                           std::vector<FontRect>* rects, int* widthOut, bool draw);
    virtual void DrawText(int x, int y, const std::u16string& text, TColor32 colour, const FontRect* rect,
                          std::vector<FontRect>* rects, int* widthOut, bool draw);
    virtual int GetLayerCharWidth8(char16_t c);
    virtual int GetLayerCharAdvance8(char16_t c, char16_t previous);
    virtual void DrawLine8(int x, int y, const std::u16string& text, TColor32 colour, const FontRect* rect,
                           bool draw);
    virtual void DrawLine(int x, int y, const std::u16string& text, TColor32 colour, const FontRect* rect,
                          bool draw);
    virtual void SetPointSize(int size);
    virtual int GetPointSize() const { return mPointSize; }
    virtual void SetScale(float scale);
    virtual int GetDefaultPointSize() const { return mData->DefaultPointSize(); }
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag) const;
    virtual void GetDefineText(std::u16string& out, const std::string& name) const;
    virtual void EnsureLayers();

    float GetScale() const { return mScale; }
    bool IsLoaded() const { return mData->IsLoaded(); }
    const std::vector<ActiveFontLayer>& ActiveLayers() const { return mActive; }

private:
    ImageFont(const ImageFont& other);

    char16_t Map(char16_t c, bool eightBit) const;
    int Advance(char16_t c, char16_t previous, bool eightBit);
    int TextWidth(const std::u16string& text, bool eightBit);
    void Draw(int x, int y, const std::u16string& text, TColor32 colour, std::vector<FontRect>* rects,
              int* widthOut, bool draw, bool eightBit);

    FontData* mData;
    int mPointSize = 0;
    std::vector<std::u16string> mTags;
    bool mLayersValid = false;
    std::vector<ActiveFontLayer> mActive;
    float mScale = 1.0f;
};
