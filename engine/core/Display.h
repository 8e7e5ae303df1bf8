#pragma once
// Process-wide picture of the screen: design area, desktop, chosen sizes and
// the design-to-window mapping (design x = window x / scaleX - offsetX).
// Main thread only.
struct TDisplayValues {
    int designWidth = 1280;
    int designHeight = 768;
    int desktopWidth = 0;
    int desktopHeight = 0;
    // The desktop less panels and docks; 0 when unknown.
    int usableWidth = 0;
    int usableHeight = 0;
    int realWidth = 1280;
    int realHeight = 768;
    int windowedWidth = 0;
    int windowedHeight = 0;
    unsigned largestWidth = 1280;
    unsigned largestHeight = 768;
    bool portrait = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int offsetX = 0;
    int offsetY = 0;
    // Design units across the window, set with the scale (a 4:3 screen shows
    // 1024 of them); 0 until then: the whole design width.
    int shownWidth = 0;
};

// The design columns [left, right) the window shows, within 0 … designWidth.
struct TShownColumns {
    int left = 0;
    int right = 0;
};
TShownColumns ShownColumns(int designWidth);

TDisplayValues& Display();
