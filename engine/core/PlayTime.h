#pragma once
// A play time as text: "1 hours, 2 minutes, 5 secundes", the unit words being
// the localised terms "hours", "minutes" and "secundes". Hosting games that
// record play time write it into the log.
#include <string>

// One play-time record of a profile; the hosting game owns the rest of it.
struct TPlayTimeRecord {
    float seconds = 0.f;
};

// Whole seconds (truncated) split into hours, minutes and seconds; all three
// parts are always written, zeros included.
std::u16string FormatPlayTime(const TPlayTimeRecord& record);
