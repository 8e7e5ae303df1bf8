#pragma once
// A scene object showing an INI particle effect while it is active: the
// board's endless background ("ui/mainback.xml") and particle objects of the
// rooms (type name "particle"). Its particles come from its own rectangle,
// from a polygon of points, or from the area the particle file gives. Only
// the emitter is drawn; the object's own picture, when it has one, is the
// particles' texture.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Matrix3.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/scene/Object.h"

constexpr int kObjectKindParticle = 47;

class TParticleObject : public TObject {
public:
    // Values of mShapeType that choose the emission area; any other value
    // keeps the particle file's own.
    static constexpr int kShapeRect = 1;
    static constexpr int kShapeFile = 3;
    static constexpr int kShapePolygon = 4;

    TParticleObject();
    ~TParticleObject() override;

    void Draw() override;
    // Runs the emitter only: children, picture, animation, hints, executer
    // and effector of the object are not updated. Never finished.
    bool Update(float dt) override;
    int GetKind() const override { return kObjectKindParticle; }
    void LoadState(TBaseBuffer& stream) override;
    // The object's attributes, then "particle", "particletype" and "points".
    void LoadFromXml(TiXmlElement* element, const std::string& prefix) override;
    void SaveState(TBaseBuffer& stream) override;
    // Starts the effect afresh from a new emitter at the next update; no
    // activation sounds.
    void Activate(int index, int x, int y) override;
    void OnClickAction(int click, int x, int y) override;
    // Inactive from now on; a running emitter runs on until it finishes.
    void Reset() override;

    std::string mEmitterFile;
    std::vector<TIntPoint> mPoints;
    int mShapeType = 0;
    std::unique_ptr<TParticleEmitter> mEmitter;

private:
    // The particle file holds the emitter's section; a file that does not is
    // logged once and leaves the object inert.
    bool EmitterFileReadable();
    void StartEmitter();
    // Deletes a finished emitter and makes the object inactive.
    void DropIfFinished();

    bool mFileChecked = false;
    std::string mCheckedFile;
    bool mCheckedReadable = false;
};

// "points": entries separated by ';', each two integers joined by '.'; an
// entry with any other number of parts is skipped. Appends to out.
void ParseParticlePoints(const std::string& text, std::vector<TIntPoint>& out);
// The box of at least two points, searched from 10000 (smallest) and -10000
// (largest): x, y the smallest, w, h the spans + 1.
void PointsBoundingBox(const std::vector<TIntPoint>& points, float& x, float& y, float& w, float& h);
