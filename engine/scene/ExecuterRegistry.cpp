#include "engine/scene/ExecuterRegistry.h"

#include <array>
#include <string_view>

#include "engine/core/Logger.h"

namespace {

constexpr std::array<std::string_view, 8> kExecuterNames = {
    "xo", "xomiss", "xodouble", "tool", "toolaftertool", "tooltool", "hint", "iteraction",
};

std::array<TExecuter*, kExecuterNames.size()>& Prototypes()
{
    static std::array<TExecuter*, kExecuterNames.size()> prototypes{};
    return prototypes;
}

int IndexOf(const std::string& name)
{
    for (size_t i = 0; i < kExecuterNames.size(); ++i)
        if (kExecuterNames[i] == name)
            return int(i);
    return -1;
}

} // namespace

TExecuter* GetExecuter(const std::string& name)
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : Prototypes()[size_t(i)];
}

bool RegisterExecuter(const std::string& name, TExecuter* prototype)
{
    const int i = IndexOf(name);
    if (i < 0) {
        TLogger::Log("Unknown executer name %s not registered", name.c_str());
        return false;
    }
    Prototypes()[size_t(i)] = prototype;
    return true;
}
