// The column layout of the menus: equal gaps down the box, a box too small
// for its controls, controls that fit side by side, and the centring of the
// first control.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/Window.h"
#include "game/screens/ControlBox.h"

namespace {

struct Case {
    const char* what;
    int x, y, w, h;
    std::vector<std::pair<int, int>> sizes; // w, h of each control
    bool noTop, noLeft;
    std::vector<std::pair<int, int>> placed; // x, y of each control after
};

} // namespace

TEST(ControlBoxTest, ArrangesControlsInTheirBox)
{
    const Case cases[] = {
        // 4 x 56 = 224 in 280: gap (280 - 224) / 4 = 14, from the top, at the box's left.
        {"menu column", 560, 406, 240, 280, {{240, 56}, {240, 56}, {240, 56}, {240, 56}}, true, true,
         {{560, 406}, {560, 476}, {560, 546}, {560, 616}}},
        // with a top margin: gap 56 / 5 = 11 (truncated), first at y + 11; all
        // at the x that centres the first (widths 240 + 200 > 240).
        {"game menu column", 100, 100, 240, 280, {{240, 56}, {200, 56}, {240, 56}, {240, 56}}, false, false,
         {{100, 111}, {100, 178}, {100, 245}, {100, 312}}},
        // 3 x 50 in 100: no gap; the next step would leave the box, so the
        // rest stay on the last place.
        {"box too small", 0, 0, 100, 100, {{80, 50}, {80, 50}, {80, 50}}, true, true,
         {{0, 0}, {0, 50}, {0, 50}}},
        // 2 x 100 in 400 fit side by side: gapX (400 - 200) / 3 = 66.
        {"row", 10, 0, 400, 40, {{100, 40}, {100, 40}}, true, false, {{76, 0}, {242, 0}}},
        // one control wider than the box: centred on it (may start left of it).
        {"wide single", 100, 0, 200, 50, {{300, 50}}, true, false, {{50, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<TMyWindow>> windows;
        TControlBox box;
        box.x = c.x;
        box.y = c.y;
        box.w = c.w;
        box.h = c.h;
        for (auto [w, h] : c.sizes) {
            windows.push_back(std::make_unique<TMyWindow>());
            windows.back()->SetRect(-5, -5, w, h);
            box.controls.push_back(windows.back().get());
        }
        box.Arrange(c.noTop, c.noLeft);
        for (size_t i = 0; i < windows.size(); ++i) {
            EXPECT_EQ(windows[i]->GetX(), c.placed[i].first) << i;
            EXPECT_EQ(windows[i]->GetY(), c.placed[i].second) << i;
        }
    }
}

TEST(ControlBoxTest, EmptyListAndMissingControlsAreSkipped)
{
    TControlBox empty;
    empty.Arrange(false, false); // nothing to do, nothing to crash on
    TMyWindow only;
    only.SetRect(0, 0, 50, 20);
    TControlBox box;
    box.w = 100;
    box.h = 100;
    box.controls = {nullptr, &only, nullptr};
    box.Arrange(true, true);
    EXPECT_EQ(only.GetX(), 0);
    EXPECT_EQ(only.GetY(), 0);
}
