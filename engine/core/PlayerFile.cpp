#include "engine/core/PlayerFile.h"

#include <cstdio>
#include <unistd.h>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"

namespace {

enum class TRead { Missing, Damaged, Good };

TSaveFailedFn gSaveFailed = nullptr;
bool gFailureTold = false;

TRead ReadOne(const std::string& path, TBufferBin& buffer, const TPlayerFileReader& read)
{
    TBufferBin candidate;
    if (!candidate.LoadFromFile(path, true, 0))
        return candidate.HasError() ? TRead::Damaged : TRead::Missing;
    // Every file we write holds at least its format marker.
    if (candidate.Size() == 0 || !read(candidate))
        return TRead::Damaged;
    buffer = candidate;
    return TRead::Good;
}

}  // namespace

bool LoadPlayerFile(const std::string& path, TBufferBin& buffer, const TPlayerFileReader& read)
{
    const TRead current = ReadOne(path, buffer, read);
    if (current == TRead::Good)
        return true;
    if (current == TRead::Damaged) {
        const std::string from = ResolveLogicalPath(path);
        const std::string to = from + kDamagedFileSuffix;
        if (std::rename(from.c_str(), to.c_str()) == 0)
            TLogger::Log("%s is damaged, kept as %s%s", path.c_str(), path.c_str(), kDamagedFileSuffix);
        else
            TLogger::Log("%s is damaged and could not be kept aside", path.c_str());
    }
    const std::string previous = path + kPreviousGenerationSuffix;
    switch (ReadOne(previous, buffer, read)) {
    case TRead::Good:
        TLogger::Log("%s: the previous generation %s was loaded", path.c_str(), previous.c_str());
        return true;
    case TRead::Damaged:
        TLogger::Log("%s is damaged too", previous.c_str());
        break;
    case TRead::Missing:
        break;
    }
    buffer.Clear();
    return false;
}

bool SavePlayerFile(const std::string& path, TBufferBin& buffer)
{
    TBufferBin old;
    if (old.LoadFromFile(path, true, 0) && old.Size() > 0) {
        // A second name for the file on disk: the current name keeps it until
        // the new file is renamed over it, so a failed save loses nothing.
        const std::string current = ResolveLogicalPath(path);
        const std::string previous = current + kPreviousGenerationSuffix;
        std::remove(previous.c_str());
        if (::link(current.c_str(), previous.c_str()) != 0)
            old.SaveToFile(path + kPreviousGenerationSuffix, true, 0);
    }
    const bool saved = buffer.SaveToFile(path, true, 0);
    if (saved) {
        gFailureTold = false;
    } else if (!gFailureTold && gSaveFailed) {
        gFailureTold = true;
        gSaveFailed(TPlatform::Instance()->UserFolder());
    }
    return saved;
}

void SetSaveFailedHook(TSaveFailedFn hook)
{
    gSaveFailed = hook;
    gFailureTold = false;
}

void RemovePlayerFile(const std::string& path)
{
    const std::string file = ResolveLogicalPath(path);
    std::remove(file.c_str());
    std::remove((file + kPreviousGenerationSuffix).c_str());
}
