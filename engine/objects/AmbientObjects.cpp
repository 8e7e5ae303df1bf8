/*
 * Maps a type name from room data to a newly allocated ambient object. It tests the names one
 * after another, and the caller receives the new object. Matching is exact, so a name that differs
 * only in letter case is not recognised.
 */
#include "engine/objects/AmbientObjects.h"

#include "engine/objects/AnimObjects.h"
#include "engine/objects/CadrObjects.h"
#include "engine/objects/CloudsObject.h"
#include "engine/objects/LightObjects.h"
#include "engine/objects/MorphObjects.h"
#include "engine/objects/RotatingObjects.h"
#include "engine/objects/UVObjects.h"

TObject* CreateAmbientObject(const std::string& type)
{
    if (type == "cadrobj")
        return new TCadrObject();
    if (type == "doublescorecounter")
        return new TDoubleHOCadrObject();
    if (type == "cadritemsobj")
        return new TCadrItemsObject();
    if (type == "animfile")
        return new TAnimFileObject();
    if (type == "anim")
        return new TAnimObject();
    if (type == "animlinemover")
        return new TLineMovingAnimObject();
    if (type == "rotator")
        return new TRotatorObject();
    if (type == "asterix")
        return new TAsterixObject();
    if (type == "uv_obj")
        return new TUVObject();
    if (type == "uvspin_obj")
        return new TUVSpinObject();
    if (type == "morph_obj")
        return new TMorphingObject();
    if (type == "double_morph_obj")
        return new TDoubleMorphingObject();
    if (type == "morph_obj2")
        return new TMorphingObject2();
    // Both names build the same class, so "light_obj" and "fading_video" objects differ only in
    // the data they load.
    if (type == "light_obj" || type == "fading_video")
        return new TLightObject();
    if (type == "focuser")
        return new TFocuserObject();
    if (type == "cloud")
        return new TCloudsObject();
    // Null answers any name not listed above, the empty name included.
    return nullptr;
}
