#pragma once
// The parsed form of one ui file: its description boxes in file order and
// its named styles. Boxes that name a style this file lacks take it from
// InterfaceInfo, the shared holder of "ui/interface.xml". Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIBox.h"
#include "engine/ui/UIStyle.h"

class TiXmlElement;

class TUIInfoHolder {
public:
    TUIInfoHolder() = default;
    TUIInfoHolder(const TUIInfoHolder&) = delete;
    TUIInfoHolder& operator=(const TUIInfoHolder&) = delete;
    virtual ~TUIInfoHolder();

    // Reads a root element: every "style" child first, then every "object"
    // child; appends to what the holder has. Null reads nothing.
    void Load(const TiXmlElement* root);
    // The first box of that exact name; null when none.
    TUIBaseBox* FindBox(const std::string& name) const;
    // This holder's own style of that name; null when none.
    const TUIStyle* FindStyle(const std::string& name) const;
    // Boxes and styles are deleted; the holder is empty again.
    void Clear();

    // Factories by "type"; null for a type they do not list.
    virtual TUIBaseBox* CreateBox(const std::string& type);
    virtual TUIStyle* CreateStyle(const std::string& type);

    const std::vector<std::unique_ptr<TUIBaseBox>>& Boxes() const { return mBoxes; }
    size_t StyleCount() const { return mStyles.size(); }

private:
    std::vector<std::unique_ptr<TUIBaseBox>> mBoxes;
    std::map<std::string, std::unique_ptr<TUIStyle>> mStyles; // first of a name wins
};

// The profile-choice screen's holder: also knows "textselectuser".
class TUIInfoHolderSelectUser : public TUIInfoHolder {
public:
    TUIBaseBox* CreateBox(const std::string& type) override;
    TUIStyle* CreateStyle(const std::string& type) override;
};

// The shared descriptions and styles of "ui/interface.xml", loaded at start-up
// and only read afterwards.
extern TUIInfoHolder InterfaceInfo;
