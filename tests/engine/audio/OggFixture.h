#pragma once
// Ogg Vorbis fixtures written by the tests themselves: quiet sine tones of a
// chosen length and channel count, and a damaged variant whose every page
// leaves a gap in the page numbering, so decoding reports a hole at each.
#include <string>

struct TOggTone {
    int channels = 1;
    int rate = 22050;
    float seconds = 0.5f;
    bool holeAtEveryPage = false;
};

// Writes the file at path (an ordinary file-system path); false on failure.
bool WriteOggTone(const std::string& path, const TOggTone& tone);
// A folder of this test process for fixtures (created on first use).
std::string FixtureFolder();
// Writes the tone into the fixture folder under name and returns its path.
std::string MakeOggFixture(const std::string& name, const TOggTone& tone);
