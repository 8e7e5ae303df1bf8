/*
 * Loads a keyframe particle effect into emitters and paths and runs them. LoadFromIni builds one
 * ParticlesFX per "Item" section and one LineBase per "Line" section, then links emitters to paths
 * by their "LineIndex". Each Update first lets every emitter emit, then MoveAll moves emitters
 * that follow a path and moves every emitter's particles. The system owns the paths, and emitters
 * only hold raw pointers to them.
 */
#include "engine/graphics/ParticleSystem.h"

#include "engine/graphics/Texture.h"

void ParticleSystem::LoadFromFile(const std::string& fileName)
{
    IniFile_t ini;
    ini.Load(fileName, true);
    LoadFromIni(ini);
}

void ParticleSystem::LoadFromIni(IniFile_t& ini)
{
    // An ini without sections returns before anything is reset, so the previous effect stays
    // loaded.
    if (ini.SectionCount() == 0)
        return;
    mPointX = 0.0f;
    mPointY = 0.0f;
    mTime = 2.0f;
    IniSectionIter main = ini.FindSection("Main");
    if (main.Differs(ini.SectionsEnd())) {
        mPointX = main.Section().GetFloat("X", 0.0f);
        mPointY = main.Section().GetFloat("Y", 0.0f);
        mTime = main.Section().GetFloat("Time", 2.0f);
    }

    mEmitters.clear();
    // Registers each shape name once; an existing entry is left as it is.
    for (IniSectionIter s = ini.SectionsBegin(); s.Differs(ini.SectionsEnd()); s.Next()) {
        const std::string shape = s.Section().GetString("ShapeName", "");
        if (!shape.empty() && mShapes.find(shape) == mShapes.end())
            mShapes[shape] = ShapeEntry();
    }
    std::vector<const IniSection*> items;
    for (IniSectionIter s = ini.SectionsBegin(); s.Differs(ini.SectionsEnd()); s.Next()) {
        if (s.Name().find("Item") == std::string::npos)
            continue;
        // Section pointers are kept in the same order as the emitters, so items[k] belongs to
        // mEmitters[k] when the links are made below.
        items.push_back(&s.Section());
        auto fx = std::make_unique<ParticlesFX>();
        fx->Load(s.Section());
        fx->mTime = mTime;
        fx->mPointX = mPointX;
        fx->mPointY = mPointY;
        mEmitters.push_back(std::move(fx));
    }
    for (auto& fx : mEmitters) {
        ParticlesFXSettings& c = fx->mSettings;
        if (!c.image.empty())
            fx->mTexture = TTexture::Get(c.image);
        // A texture rectangle of zero width, which is also what a missing or malformed "TextRect"
        // gives, is widened to the whole texture.
        if (c.texRect[2] == 0 && fx->mTexture) {
            c.texRect[2] = fx->mTexture->GetWidth();
            c.texRect[3] = fx->mTexture->GetHeight();
        }
        auto shape = mShapes.find(c.shapeName);
        if (shape != mShapes.end())
            fx->mShapePicture = shape->second.picture;
    }

    // Cleared before the paths are replaced, so no emitter keeps a path pointer unless a valid
    // LineIndex below sets one.
    for (auto& fx : mEmitters)
        fx->mPath = nullptr;
    mPaths.clear();
    for (IniSectionIter s = ini.SectionsBegin(); s.Differs(ini.SectionsEnd()); s.Next()) {
        if (s.Name().find("Line") == std::string::npos)
            continue;
        std::unique_ptr<LineBase> path(LineBase::Create(s.Section().GetInt("Type", 0)));
        if (!path)
            continue;
        path->Parse(s.Section().GetString("Points", ""));
        mPaths.push_back(std::move(path));
    }
    // An index that is negative or past the last path leaves the emitter without a path, and its
    // TrMoveItems is not read.
    for (size_t k = 0; k < items.size(); ++k) {
        const int index = items[k]->GetInt("LineIndex", -1);
        if (index >= 0 && size_t(index) < mPaths.size()) {
            mEmitters[k]->mMoveWithPath = items[k]->GetInt("TrMoveItems", 0) == 1;
            mEmitters[k]->mPath = mPaths[size_t(index)].get();
        }
    }
}

void ParticleSystem::RestartAt(float x, float y)
{
    for (auto& fx : mEmitters)
        fx->RestartAt(x, y);
}

bool ParticleSystem::Update(float dt)
{
    mFinished = true;
    for (auto& fx : mEmitters) {
        fx->Emit(dt);
        if (!fx->IsDone())
            mFinished = false;
    }
    // Particles move by one step per update, whatever dt is.
    MoveAll(1.0f);
    return mFinished;
}

void ParticleSystem::MoveAll(float step)
{
    for (auto& fx : mEmitters) {
        if (LineBase* path = fx->mPath) {
            const float p = fx->Progress();
            // The path's speed and position are only recomputed when the emitter's progress has
            // changed since the last time.
            if (p != path->mLastProgress) {
                path->mSpeed = fx->mSettings.trajectorySpeed.ValueAt(p);
                path->SetProgress(p, true);
            }
            const TIntPoint at = path->GetCurrent();
            fx->MoveTo(float(at.x), float(at.y), fx->mMoveWithPath);
        }
        fx->MoveParticles(step);
    }
}

void ParticleSystem::Draw()
{
    for (auto& fx : mEmitters)
        fx->Draw();
}
