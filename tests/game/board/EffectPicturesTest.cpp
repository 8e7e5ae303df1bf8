// Every picture the board's effects, overlays and banners name is shipped and
// loads, and the frame strips have the frames their users step through.
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/GraphicsTestSupport.h"
#include "engine/graphics/Sprite.h"

using EffectPictures = gfxtest::RenderFixture;

TEST_F(EffectPictures, EveryNamedPictureLoads)
{
    // A picture name with the size it must have.
    struct Named {
        const char* name;
        int width, height; // 0: any size
    };
    // The lightning and sparkle strips are pinned to a width that is a multiple of their height.
    // `over` and `collgrey` are pinned to 58 x 69, the same spacing at which EffectShotsTest lays
    // out its tiles.
    const Named pictures[] = {
        {"textures/rings/ringyellow", 0, 0},
        {"textures/rings/ringblue", 0, 0},
        {"textures/rings/ringgreen", 0, 0},
        {"textures/rings/ringpurple", 0, 0},
        {"textures/effect/particle_lightning", 19 * 20, 20},
        {"textures/effect/sparkle", 14 * 10, 10},
        {"textures/effect/shuffle", 0, 0},
        {"textures/effect/hint", 0, 0},
        {"textures/effect/adot_alpha", 0, 0},
        {"textures/effect/single_particle", 0, 0},
        {"textures/fx/hint", 0, 0},
        {"textures/fx/hintblue", 0, 0},
        {"textures/fx/hintgreen", 0, 0},
        {"textures/over", 58, 69},
        {"textures/collgrey", 58, 69},
        {"textures/loc/levelcompletetext", 0, 0},
        {"textures/loc/timeisover", 0, 0},
        {"textures/loc/loselevel", 0, 0},
        {"textures/loc/timebonus", 0, 0},
        {"textures/loc/show_free_tiles", 0, 0},
    };
    for (const Named& p : pictures) {
        SCOPED_TRACE(p.name);
        // A fresh sprite each pass, so every picture is loaded on its own.
        TSprite sprite;
        sprite.SetImage(p.name);
        // `ASSERT` ends the test at the first picture that fails to load. The trace above names
        // that picture.
        ASSERT_TRUE(sprite.mTexture);
        EXPECT_GT(sprite.mTexture->GetWidth(), 0);
        if (p.width) {
            EXPECT_EQ(sprite.mTexture->GetWidth(), p.width);
            EXPECT_EQ(sprite.mTexture->GetHeight(), p.height);
        }
        // Banners fit the design area.
        EXPECT_LE(sprite.mTexture->GetWidth(), 1360);
    }
}
