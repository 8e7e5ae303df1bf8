#pragma once
// The records that scene-object list attributes fill, and the parsers of
// their grammar: ';' between groups, ',' between items, '.' between the parts
// of an item; every piece is trimmed of spaces and empty pieces are dropped,
// so group i is the i-th non-empty group (used at click, tool-click or event
// index i).
#include <cstdint>
#include <string>
#include <vector>

class TObject;
class TiXmlElement;

// An object named by a dotted reference: "object", "space.object" or
// "space.subspace.object".
struct TObjectRef {
    std::string mSpace;
    std::string mSubSpace;
    std::string mObject;
};

// A game command raised by a click: name, delay in milliseconds, parameter.
struct TFlagEntry {
    std::string mName;
    int mDelay = 0;
    std::string mParam;
};

// A key and value written to the player's profile.
struct TStateEntry {
    std::string mName;
    std::string mValue;
};

// A tool an object hands out. mDone is set once it was handed out and is part
// of the saved state. Copied freely (the list of handed-out tools holds copies).
struct TToolRecord {
    TToolRecord() = default;
    TToolRecord(const std::string& name, int mode, const std::string& param, TObject* owner)
        : mName(name), mParam(param), mMode(mode), mOwner(owner)
    {
    }

    std::string mName;
    std::string mParam;
    int mMode = 0;
    bool mDone = false;
    TObject* mOwner = nullptr; // not owned
};

// Hint texts for one particular wrong tool.
struct TWrongToolHint {
    // Reads one "wrongtoolhint" element: "tool" and the "hints" list.
    void Load(const TiXmlElement* element);

    std::string mTool;
    std::vector<std::string> mHints;
};

// One frame of an object's image, in texture pixels.
struct TFrameRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const TFrameRect&) const = default;
};

// x, y, width, height.
struct TFloatRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool operator==(const TFloatRect&) const = default;
};

using TObjectRefGroup = std::vector<TObjectRef>;
using TObjectRefGroups = std::vector<TObjectRefGroup>;
using TNameGroup = std::vector<std::string>;
using TNameGroups = std::vector<TNameGroup>;
using TFlagGroup = std::vector<TFlagEntry>;
using TFlagGroups = std::vector<TFlagGroup>;
using TStateGroup = std::vector<TStateEntry>;
using TStateGroups = std::vector<TStateGroup>;

// Frame i of a strip of fw x fh frames laid out row by row over a texture
// texw pixels wide. Callers make sure fw > 0 and texw >= fw.
TFrameRect GetFrameRect(int index, int frameWidth, int frameHeight, int textureWidth);

// Empties out, then reads longText, or shortText when longText is empty.
// An item of four or more parts gives a reference with three empty strings.
void ParseObjectRefGroups(TObjectRefGroups& out, const std::string& shortText, const std::string& longText);
// An empty text leaves out as it was; otherwise out is replaced.
void ParseNameGroups(TNameGroups& out, const std::string& text);
// "name", "name.delay" (a non-zero integer) or "name.param", "name.delay.param";
// four or more parts give an empty entry. An empty text leaves out as it was.
void ParseFlagGroups(TFlagGroups& out, const std::string& text);
// "key.value"; any other number of parts gives an empty entry. An empty text
// leaves out as it was.
void ParseStateGroups(TStateGroups& out, const std::string& text);
// "tools": records split at ';', items at ',': name, mode text, parameter.
// Mode 0 for a missing, empty or "true" mode text, 1 for "false", else 2.
void ParseGiveTools(std::vector<TToolRecord>& out, const std::string& text, TObject* owner);
// "toolsae": only records of exactly two items (name, mode text) are taken;
// mode 1 for "true", else 0; no parameter, no owner.
void ParseGiveToolsAfterEvent(std::vector<TToolRecord>& out, const std::string& text);
