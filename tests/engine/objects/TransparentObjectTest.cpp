// The transparent container: the children get the mouse, the last first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/TransparentObject.h"

namespace {

// A child that takes the event inside its box and records every offer.
class Probe : public TObject {
public:
    Probe(std::string name, int x0, int x1, std::vector<std::string>& log) : mName(std::move(name)), mX0(x0), mX1(x1), mLog(log) {}
    bool Take(const char* what, const TMouseEvent& e)
    {
        mLog.push_back(mName + ":" + what);
        return e.x >= mX0 && e.x < mX1;
    }
    bool OnMouseDown(TMouseEvent& e) override { return Take("down", e); }
    bool OnMouseMove(TMouseEvent& e, bool&) override { return Take("move", e); }
    bool OnMouseUp(TMouseEvent& e) override { return Take("up", e); }
    bool OnMouseDrag(TMouseEvent& e) override { return Take("drag", e); }

    std::string mName;
    int mX0, mX1;
    std::vector<std::string>& mLog;
};

struct Container {
    Container()
    {
        // Added straight to the list: a container walks TObject's own children.
        box.mChildren.push_back(new Probe("early", 0, 100, log));
        box.mChildren.push_back(new Probe("late", 50, 150, log));
    }
    std::vector<std::string> log;
    TTransparentObject box;
};

using Call = bool (*)(TObject&, TMouseEvent&);

struct RouteCase {
    const char* name;
    Call call;
    const char* what;
};

bool Down(TObject& o, TMouseEvent& e) { return o.OnMouseDown(e); }
bool Move(TObject& o, TMouseEvent& e)
{
    bool handled = false;
    return o.OnMouseMove(e, handled);
}
bool Up(TObject& o, TMouseEvent& e) { return o.OnMouseUp(e); }
bool Drag(TObject& o, TMouseEvent& e) { return o.OnMouseDrag(e); }

class TransparentRouting : public ::testing::TestWithParam<RouteCase> {};

} // namespace

TEST_P(TransparentRouting, LaterChildFirstEarlierOnlyWhenItDeclines)
{
    const RouteCase& c = GetParam();
    const std::string w = c.what;
    {
        Container k; // overlap: the later child takes it, the earlier is not asked
        TMouseEvent e{75, 10, 1};
        EXPECT_TRUE(c.call(k.box, e));
        EXPECT_EQ(k.log, (std::vector<std::string>{"late:" + w}));
    }
    {
        Container k; // only the earlier child covers the point
        TMouseEvent e{20, 10, 1};
        EXPECT_TRUE(c.call(k.box, e));
        EXPECT_EQ(k.log, (std::vector<std::string>{"late:" + w, "early:" + w}));
    }
    {
        Container k; // nobody takes it
        TMouseEvent e{500, 10, 1};
        EXPECT_FALSE(c.call(k.box, e));
        EXPECT_EQ(k.log.size(), 2u);
    }
    {
        Container k; // hidden: nothing is passed on
        k.box.SetVisible(false);
        TMouseEvent e{75, 10, 1};
        EXPECT_FALSE(c.call(k.box, e));
        EXPECT_TRUE(k.log.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Events, TransparentRouting,
                         ::testing::Values(RouteCase{"Down", Down, "down"}, RouteCase{"Move", Move, "move"},
                                           RouteCase{"Up", Up, "up"}, RouteCase{"Drag", Drag, "drag"}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });
