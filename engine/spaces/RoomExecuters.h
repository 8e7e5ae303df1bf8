#pragma once
// The named executers of the spaces: finds on a room's find list, misses,
// interactions and tools handed out on a click or a tool. RegisterExecuters
// puts them, with the hint executer, in the registry once at program start,
// before anything is loaded; ClearExecuters deletes them at exit.
#include "engine/scene/Executer.h"

class DrawObject;

// The find-list executers act only on objects of a room.
// Finds the item of the room's current find list that holds the object.
class TXOExecuter : public TExecuter {
public:
    bool OnClick(TObject* object, TMouseEvent& event) override;
};

// A click that finds nothing: the host hears of the miss.
class TXOMissExecuter : public TExecuter {
public:
    bool OnClick(TObject* object, TMouseEvent& event) override;
};

// Found whatever the list holds (double-score items).
class TXODoubleScoresExecuter : public TExecuter {
public:
    bool OnClick(TObject* object, TMouseEvent& event) override;
};

// Hands out the object's tools on a click.
class TGiveTool : public TExecuter {
public:
    bool OnClick(TObject* object, TMouseEvent& event) override;
};

// Hands out the object's tools when a tool is applied to it.
class TGiveToolAfterTool : public TExecuter {
public:
    bool OnToolApplied(TObject* object, TMouseEvent& event) override;
};

// Hands out the object's tools on a click and on a tool application.
class TToolToolExecuter : public TExecuter {
public:
    bool OnClick(TObject* object, TMouseEvent& event) override;
    bool OnToolApplied(TObject* object, TMouseEvent& event) override;
};

// Interaction with an item of the room's current find list.
class TIteractionExecuter : public TExecuter {
public:
    bool OnClick(TObject* object, TMouseEvent& event) override;
};

// Whether a room's hint effect marks the object; installed with the hint
// effects, until then no effect is taken for a find's.
extern bool (*HintEffectMarks)(DrawObject* effect, TObject* object);

void RegisterExecuters();
