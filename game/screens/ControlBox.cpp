/*
 * Places a list of windows inside a rectangle copied from a ui box, using integer gaps. The
 * vertical pass runs first and the horizontal pass second, and each moves only its own coordinate.
 */
#include "game/screens/ControlBox.h"

#include "engine/ui/UIBox.h"
#include "engine/ui/Window.h"

TControlBox::TControlBox(const TUIBaseBox* box)
{
    if (!box)
        return;
    x = box->mX;
    y = box->mY;
    w = box->mW;
    h = box->mH;
}

void TControlBox::Arrange(bool noTopMargin, bool noLeftMargin)
{
    std::vector<TMyWindow*> list;
    for (TMyWindow* control : controls)
        if (control)
            list.push_back(control);
    if (list.empty())
        return;
    const int32_t count = int32_t(list.size());

    int32_t sumH = 0;
    for (TMyWindow* control : list)
        sumH += control->GetH();
    const int32_t rows = count + (noTopMargin ? 0 : 1);
    // Example: h 300, three controls of height 60 and a top margin give 4 rows and a gap of 30, so
    // the controls sit at y+30, y+120 and y+210.
    const int32_t gap = h > sumH ? (h - sumH) / rows : 0;
    const int32_t y0 = noTopMargin ? y : y + gap;
    int32_t cur = y0;
    for (TMyWindow* control : list) {
        control->SetPos(control->GetX(), cur);
        // Past the box's end the rest stay where the last one went.
        if (cur + control->GetH() + gap < y0 + h)
            cur += control->GetH() + gap;
    }

    int32_t sumW = 0;
    for (TMyWindow* control : list)
        sumW += control->GetW();
    const int32_t columns = count + (noLeftMargin ? 0 : 1);
    int32_t gapX = 0;
    if (w > sumW)
        gapX = (w - sumW) / columns;
    else if (columns != 0)
        gapX = (w - list.front()->GetW()) / 2;
    const int32_t x0 = noLeftMargin ? x : x + gapX;
    int32_t curX = x0;
    for (TMyWindow* control : list) {
        control->SetPos(curX, control->GetY());
        if (sumW < w)
            curX += control->GetW() + gapX;
    }
}
