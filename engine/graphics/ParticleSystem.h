#pragma once
// A keyframe particle effect: the emitters and paths of a particle-effect
// file (INI form). "Main" gives the emitter point ("X", "Y") and the timeline
// length ("Time"); every section whose name contains "Item" is an emitter and
// every one containing "Line" a path, both in byte order of the names.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CountedPtr.h"
#include "engine/core/IniFile.h"
#include "engine/graphics/DrawObject.h"
#include "engine/graphics/LineBase.h"
#include "engine/graphics/ParticlesFX.h"
#include "engine/graphics/Texture.h"

class ParticleSystem : public DrawObject {
public:
    struct ShapeEntry {
        bool flag = true;
        CountedPtr<TTexture> picture; // nothing ever attaches one
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem() override = default;

    // A file that does not open or has no section leaves the system as it was.
    void LoadFromFile(const std::string& fileName);
    // The same for a file already read.
    void LoadFromIni(IniFile_t& ini);
    void RestartAt(float x, float y);
    // Every emitter emits and ages its particles, then everything moves; true
    // once every emitter is done (at once without emitters).
    bool Update(float dt) override;
    virtual void MoveAll(float step);
    void Draw() override;

    const std::vector<std::unique_ptr<ParticlesFX>>& Emitters() const { return mEmitters; }
    const std::vector<std::unique_ptr<LineBase>>& Paths() const { return mPaths; }
    float GetTime() const { return mTime; }
    float GetPointX() const { return mPointX; }
    float GetPointY() const { return mPointY; }

private:
    float mPointX = 0.0f;
    float mPointY = 0.0f;
    std::vector<std::unique_ptr<ParticlesFX>> mEmitters;
    std::map<std::string, ShapeEntry> mShapes;
    float mTime = 0.0f;
    std::vector<std::unique_ptr<LineBase>> mPaths;
};
