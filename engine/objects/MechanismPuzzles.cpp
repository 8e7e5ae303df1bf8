/*
 * Turns the type name of a mechanism puzzle from a scene file into a new object of its class. The
 * name is compared exactly against nine known names in turn.
 */
#include "engine/objects/MechanismPuzzles.h"

#include "engine/audio/SoundManager.h"
#include "engine/objects/BallPuzzles.h"
#include "engine/objects/Labyrinth.h"
#include "engine/objects/PieceSupport.h"
#include "engine/objects/SlideRotator.h"
#include "engine/objects/TagObject.h"
#include "engine/objects/WeightSystem.h"
#include "engine/spaces/GameSpace.h"

// The object comes from new and passes to the caller; an unknown name returns null. A puzzle and
// its part, such as weight_system and weight_part, are separate names with separate classes.
TObject* CreateMechanismPuzzle(const std::string& type)
{
    if (type == "weight_system")
        return new TWeightSystemObject();
    if (type == "weight_part")
        return new TWeightPartObject();
    if (type == "gun_ball")
        return new TGunBallObject();
    if (type == "ball_shooter_object")
        return new TBallShooterObject();
    if (type == "shutter_object")
        return new TShutterObject();
    if (type == "labyrinth_object")
        return new TLabyrinthObject();
    if (type == "tag_object")
        return new TTagObject();
    if (type == "slide_rotator")
        return new TSlideImageRotator();
    if (type == "case_lock")
        return new TCaseLockObject();
    return nullptr;
}
