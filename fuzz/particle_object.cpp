// Particle scene objects read from XML: the "points" list and the shape it
// gives, a few updates of the emitter, and a save/load round trip.
#include <cstdlib>
#include <memory>
#include <vector>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Xml.h"
#include "engine/scene/ParticleObject.h"
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<TiXmlDocument> doc;
    const std::vector<TiXmlElement*> elements = FuzzObjectElements("particle.xml", data, size, doc);
    {
        for (TiXmlElement* e : elements) {
            TParticleObject object;
            object.LoadFromXml(e, "textures/");
            if (object.mPoints.size() >= 2 && !(object.mPoints.front() == object.mPoints.back()))
                std::abort(); // a polygon is always closed
            for (int i = 0; i < 3; ++i)
                object.Update(1.0f / 60.0f);
            object.Update(0.0f);
            TBaseBuffer saved;
            object.SaveState(saved);
            TParticleObject again;
            again.LoadFromXml(e, "textures/");
            again.LoadState(saved);
            if (again.mActive != object.mActive)
                std::abort();
        }
    }
    return 0;
}
