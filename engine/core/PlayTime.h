#pragma once
// A play time as text: "1 hours, 2 minutes, 5 secundes", the unit words
// localised. Written into the log by hosting games that record play time.
#include <string>

// One play-time record of a profile; the hosting game owns the rest of it.
struct TPlayTimeRecord {
    float seconds = 0.f;
};

// The three unit words, in the order hours, minutes, seconds.
struct TPlayTimeUnits {
    std::u16string hours = u"hours";
    std::u16string minutes = u"minutes";
    std::u16string seconds = u"secundes";
};

// Whole seconds (truncated) split into hours, minutes and seconds; all three
// parts are always written, zeros included.
std::u16string FormatPlayTime(const TPlayTimeRecord& record, const TPlayTimeUnits& units);
