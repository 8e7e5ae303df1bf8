#pragma once
// Scene objects that carry texts or info pictures. TTextObject ("text_obj")
// shows one line through a text label laid out by the "text" description
// inside its own element; other objects change the text at run time.
// TTextInfoObject ("textinfo") only holds an info text id, and
// TTextInfoSwitchImageObject ("textinfoswitch") adds a two-picture switch,
// whose current picture is drawn and hit-tested, and a preview picture kept
// for a host that shows info panels.
#include <memory>
#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/objects/ImageSwitcher.h"
#include "engine/scene/Object.h"

class TSimpleTextImage;
class TUIInfoHolder;

constexpr int kObjectKindTextInfo = 49;
constexpr int kObjectKindTextInfoSwitch = 50;
constexpr int kObjectKindText = 68;

class TTextObject : public TObject {
public:
    TTextObject();
    ~TTextObject() override;

    void Draw() override;
    // The label follows to the truncated point.
    void SetPosition(float x, float y, bool moveChildren = false) override;
    int GetKind() const override { return kObjectKindText; }
    // The element's ui "style" and "object" children are read; a new label
    // takes the "imagetext" description named "text" and the object's place.
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;

    // Shows text as written, one byte to a character, without a term lookup.
    void SetText(const std::string& text);

    std::unique_ptr<TSimpleTextImage> mLabel; // none before loading
    std::unique_ptr<TUIInfoHolder> mDescriptions;
};

class TTextInfoObject : public TObject {
public:
    int GetKind() const override { return kObjectKindTextInfo; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;

    std::string mText; // "text"
};

class TTextInfoSwitchImageObject : public TTextInfoObject {
public:
    void Draw() override;
    int GetKind() const override { return kObjectKindTextInfoSwitch; }
    void LoadResources() override;
    void FreeResources() override;
    void LoadState(TBaseBuffer& stream) override;
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    // Only the current picture counts.
    bool HitTest(int x, int y) override;

    TSprite mPreview;
    TImageSwitcher mSwitch;
};
