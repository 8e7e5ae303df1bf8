#pragma once
// The factory entry of the ambient animation objects: frame strips, timed
// walkers, rotators, texture windows, morphs, lights and cloud layers.
#include <string>

class TObject;

// A new object of the ambient class named type, null for any other name.
TObject* CreateAmbientObject(const std::string& type);
