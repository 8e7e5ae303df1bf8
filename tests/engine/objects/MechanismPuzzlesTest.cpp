// The object factory knows every mechanism puzzle by its exact type name.
#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/BallPuzzles.h"
#include "engine/objects/Labyrinth.h"
#include "engine/objects/SlideRotator.h"
#include "engine/objects/TagObject.h"
#include "engine/objects/WeightSystem.h"
#include "engine/scene/ObjectFactory.h"

TEST(MechanismPuzzles, FactoryCreatesEachTypeWithItsKind)
{
    struct Case {
        const char* type;
        int kind;
        // A plain function pointer, which the captureless lambdas below convert to, checks the
        // dynamic type of each made object.
        bool (*is)(TObject*);
    };
    // Each row pairs a type name with the kind the made object reports; gun_ball reports 0.
    const Case cases[] = {
        {"weight_system", 83, [](TObject* o) { return dynamic_cast<TWeightSystemObject*>(o) != nullptr; }},
        {"weight_part", 82, [](TObject* o) { return dynamic_cast<TWeightPartObject*>(o) != nullptr; }},
        {"gun_ball", 0, [](TObject* o) { return dynamic_cast<TGunBallObject*>(o) != nullptr; }},
        {"ball_shooter_object", 16, [](TObject* o) { return dynamic_cast<TBallShooterObject*>(o) != nullptr; }},
        {"shutter_object", 34, [](TObject* o) { return dynamic_cast<TShutterObject*>(o) != nullptr; }},
        {"labyrinth_object", 26, [](TObject* o) { return dynamic_cast<TLabyrinthObject*>(o) != nullptr; }},
        {"tag_object", 38, [](TObject* o) { return dynamic_cast<TTagObject*>(o) != nullptr; }},
        {"slide_rotator", 43, [](TObject* o) { return dynamic_cast<TSlideImageRotator*>(o) != nullptr; }},
        {"case_lock", 44, [](TObject* o) { return dynamic_cast<TCaseLockObject*>(o) != nullptr; }},
    };
    // The loop checks that every listed name gives an object, that it reports the kind in its row,
    // and that it has the class in its row.
    for (const Case& c : cases) {
        std::unique_ptr<TObject> o(CreateSceneObject(c.type));
        ASSERT_NE(o, nullptr) << c.type;
        EXPECT_EQ(o->GetKind(), c.kind) << c.type;
        EXPECT_TRUE(c.is(o.get())) << c.type;
    }
    // Near misses in case, a trailing space, a hyphen for the underscore, or a bare prefix all
    // give null, so matching is exact.
    for (const char* near : {"Weight_System", "tag_object ", "case-lock", "slide"})
        EXPECT_EQ(CreateSceneObject(near), nullptr) << near;
}
