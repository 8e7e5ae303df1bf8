// What may reach the browser opener and the cursor loader.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/OsServices.h"

TEST(OsServicesTest, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char* text;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.org/games", true},
        {"https://example.org/?a=1&b=2", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {" http://example.org", false},
        {"http://example.org/\nrm", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOpenableAddress(c.text), c.openable) << c.text;
        if (!c.openable) {
            EXPECT_FALSE(OpenWithShell(c.text)) << c.text;
        }
    }
}

TEST(OsServicesTest, CursorPicturesStayInTheDataFolder)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const char* refused[] = {"../secret", "/etc/hostname", "cursors/../../x", "..", "", "no/such/cursor"};
    for (const char* name : refused)
        EXPECT_FALSE(SetOsCursorFromPng(name, 0, 0)) << name;
    ReleaseOsCursor();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
