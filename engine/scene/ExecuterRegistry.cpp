/*
 * Maps executer names to prototypes held in a function-local static map. RegisterExecuter accepts
 * only the eight fixed names and stores the prototype without taking it. KeepExecuter accepts any
 * name and takes ownership. Storing under a name already present replaces the entry, deleting the
 * old prototype only when it was owned; storing null just removes the entry.
 */
#include "engine/scene/ExecuterRegistry.h"

#include <array>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Logger.h"
#include "engine/scene/Executer.h"

namespace {

constexpr std::array<std::string_view, 8> kExecuterNames = {
    "xo", "xomiss", "xodouble", "tool", "toolaftertool", "tooltool", "hint", "iteraction",
};

struct Entry {
    TExecuter* prototype = nullptr;
    bool owned = false;
};

std::map<std::string, Entry>& Registry()
{
    // A function-local static is built on first use, so lookups work even from other static
    // initialisers.
    static std::map<std::string, Entry> registry;
    return registry;
}

bool IsExecuterName(const std::string& name)
{
    for (std::string_view known : kExecuterNames)
        if (known == name)
            return true;
    return false;
}

void Store(const std::string& name, TExecuter* prototype, bool owned)
{
    auto it = Registry().find(name);
    if (it != Registry().end()) {
        if (it->second.owned)
            delete it->second.prototype;
        Registry().erase(it);
    }
    if (prototype)
        Registry()[name] = Entry{prototype, owned};
}

} // namespace

void KeepExecuter(const std::string& name, TExecuter* prototype)
{
    Store(name, prototype, true);
}

void ClearExecuters()
{
    // Deletes owned prototypes only; those passed to RegisterExecuter are left to whoever made
    // them. Later lookups return null.
    for (auto& [name, entry] : Registry())
        if (entry.owned)
            delete entry.prototype;
    Registry().clear();
}

TExecuter* GetExecuter(const std::string& name)
{
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        // An unknown name is logged at debug level and yields null, so callers must check the
        // result.
        TLogger::LogDebug("Wrong executer %s", name.c_str());
        return nullptr;
    }
    return it->second.prototype;
}

bool RegisterExecuter(const std::string& name, TExecuter* prototype)
{
    if (!IsExecuterName(name)) {
        TLogger::Log("Unknown executer name %s not registered", name.c_str());
        return false;
    }
    Store(name, prototype, false);
    return true;
}
