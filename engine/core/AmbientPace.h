#pragma once
// Decoration that animates on its own (the menu's backdrop life, the board's
// drifting particles) moves in steps of a tenth of a second once the player
// has left the game alone for a few seconds, so that an untouched screen
// changes ten times a second instead of every frame; a click, a key or a
// window event brings it back to every frame, the pointer moving on its own
// does not. A step carries all the time gathered since the last one, so
// every speed stays per second. All decoration steps on the same frames,
// which lets the main loop sleep between them.
#include <cstdint>

namespace AmbientPace {

constexpr uint32_t kPacedAfterMs = 3000;
constexpr uint32_t kStepMs = 100;

// Called by the main loop before each update with the current tick and the
// tick of the player's last input that wakes the decoration.
void BeginFrame(uint32_t now, uint32_t lastInput);
bool Paced();
// Whether decoration moves on this frame: every frame at full rate; while
// paced, the first frame of each step.
bool StepDue();
// Milliseconds from now to the next step (paced or not).
uint32_t UntilNextStep(uint32_t now);

} // namespace AmbientPace

// One piece of decoration's share of time.
class TAmbientClock {
public:
    // The time to move the decoration by on this frame: dt at full rate;
    // while paced, 0 between steps and everything gathered on a step.
    float Take(float dt);

private:
    float mGathered = 0.0f;
};
