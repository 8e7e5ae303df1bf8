#pragma once
// The object factory's part for the mechanical puzzle pieces: sliders and
// springs, spinners, clock hands and clocks, conjunct weights and the magnet
// balance.
#include <string>

class TObject;

// A new object of the piece class named by type; null for other names.
TObject* CreateMechanismObject(const std::string& type);
