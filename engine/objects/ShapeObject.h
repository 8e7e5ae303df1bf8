#pragma once
// "shape": an invisible polygonal hit area. "points" lists the corners as
// "x.y;x.y;..." in the object's own coordinates; the bounding box becomes
// the object's place and size.
#include <vector>

#include "engine/core/Xml.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindShape = 45;

class TShapeObject : public TObject {
public:
    int GetKind() const override { return kObjectKindShape; }
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    bool HitTest(int x, int y) override;

    std::vector<TIntPoint> mPoints;
};
