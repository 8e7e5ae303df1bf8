#include "engine/core/ProcessState.h"

#include <algorithm>
#include <vector>

namespace {

// Made on first use: the registrations run during static initialisation, in
// whatever order the program's files are initialised.
std::vector<TResettable*>& Registered()
{
    static std::vector<TResettable*> registered;
    return registered;
}

} // namespace

TResettable::TResettable()
{
    Registered().push_back(this);
}

TResettable::~TResettable()
{
    auto& registered = Registered();
    registered.erase(std::remove(registered.begin(), registered.end(), this), registered.end());
}

namespace ProcessState {

void ResetAll()
{
    auto& registered = Registered();
    for (size_t i = 0; i < registered.size(); ++i)
        registered[i]->ResetToFresh();
}

} // namespace ProcessState
