#include "engine/core/PlayerFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"

namespace {

enum class TBytes { Missing, NotRegular, Unreadable, Oversized, Read };
enum class TRead { Missing, NotAFile, Unreadable, Oversized, Damaged, Good };

TSaveFailedFn gSaveFailed = nullptr;
bool gFailureTold = false;

// What stands at the name when it is not a regular file; null for a regular
// file (or a link to one).
const char* NotRegularKind(const struct stat& own, const std::string& file)
{
    struct stat st = own;
    if (S_ISLNK(own.st_mode) && ::stat(file.c_str(), &st) != 0)
        return errno == ELOOP ? "a link that leads to itself" : "a link that leads nowhere";
    if (S_ISREG(st.st_mode))
        return nullptr;
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISFIFO(st.st_mode))
        return "a named pipe";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "a device";
    return "not a file";
}

// Reads a player file by logical path, never more than the bound: a larger
// file gives its first kMaxPlayerFileBytes. Nothing but a regular file is
// opened, and that without waiting.
TBytes ReadBytes(const std::string& path, std::string& bytes, std::string& why)
{
    bytes.clear();
    const std::string file = ResolveLogicalPath(path);
    struct stat own {};
    if (::lstat(file.c_str(), &own) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return TBytes::Missing;
        why = std::strerror(errno);
        return TBytes::Unreadable;
    }
    if (const char* kind = NotRegularKind(own, file)) {
        why = kind;
        return TBytes::NotRegular;
    }
    TFile f;
    if (!f.Open(path, false)) {
        why = std::strerror(errno);
        return TBytes::Unreadable;
    }
    struct stat st {};
    const bool oversized = ::fstat(fileno(f.Handle()), &st) == 0 && uint64_t(st.st_size) > kMaxPlayerFileBytes;
    char chunk[65536];
    while (bytes.size() <= kMaxPlayerFileBytes) {
        const size_t want = std::min(sizeof chunk, kMaxPlayerFileBytes + 1 - bytes.size());
        const size_t got = std::fread(chunk, 1, want, f.Handle());
        bytes.append(chunk, got);
        if (got < want)
            break;
    }
    if (std::ferror(f.Handle())) {
        why = "read error";
        return TBytes::Unreadable;
    }
    if (oversized || bytes.size() > kMaxPlayerFileBytes) {
        bytes.resize(std::min(bytes.size(), kMaxPlayerFileBytes));
        return TBytes::Oversized;
    }
    return TBytes::Read;
}

TRead ReadOne(const std::string& path, TBufferBin& buffer, const TPlayerFileReader& read, std::string& head)
{
    std::string why;
    switch (ReadBytes(path, head, why)) {
    case TBytes::Missing:
        return TRead::Missing;
    case TBytes::NotRegular:
        TLogger::Log("%s is %s, not a file: left as it is", path.c_str(), why.c_str());
        return TRead::NotAFile;
    case TBytes::Unreadable:
        TLogger::Log("%s could not be read (%s): left as it is", path.c_str(), why.c_str());
        return TRead::Unreadable;
    case TBytes::Oversized:
        TLogger::Log("%s is larger than any player file (over %zu bytes): refused unread", path.c_str(),
                     kMaxPlayerFileBytes);
        return TRead::Oversized;
    case TBytes::Read:
        break;
    }
    TBufferBin candidate;
    // Every file we write holds at least its format marker.
    if (!candidate.LoadFromBytes(head, true, 0) || candidate.Size() == 0 || !read(candidate))
        return TRead::Damaged;
    buffer = candidate;
    return TRead::Good;
}

// Only the first bytes of an oversized file stay: as its damaged copy for the
// current generation, in its place for the previous one. Written as a new
// file, so a link's target is never touched.
void KeepHead(const std::string& path, const std::string& head, bool current)
{
    if (!current) {
        if (WriteFileAtomic(path, head.data(), head.size()))
            TLogger::Log("%s cut to its first %zu bytes", path.c_str(), head.size());
        return;
    }
    const std::string damaged = path + kDamagedFileSuffix;
    const bool kept = WriteFileAtomic(damaged, head.data(), head.size());
    const std::string file = ResolveLogicalPath(path);
    if (std::remove(file.c_str()) != 0)
        TLogger::Log("%s could not be removed", path.c_str());
    else if (kept)
        TLogger::Log("%s removed, its first %zu bytes kept as %s", path.c_str(), head.size(), damaged.c_str());
    else
        TLogger::Log("%s removed", path.c_str());
}

}  // namespace

bool LoadPlayerFile(const std::string& path, TBufferBin& buffer, const TPlayerFileReader& read, bool* previousLoaded)
{
    if (previousLoaded)
        *previousLoaded = false;
    std::string head;
    const TRead current = ReadOne(path, buffer, read, head);
    if (current == TRead::Good)
        return true;
    if (current == TRead::Damaged) {
        const std::string from = ResolveLogicalPath(path);
        const std::string to = from + kDamagedFileSuffix;
        if (std::rename(from.c_str(), to.c_str()) == 0)
            TLogger::Log("%s is damaged, kept as %s%s", path.c_str(), path.c_str(), kDamagedFileSuffix);
        else
            TLogger::Log("%s is damaged and could not be kept aside", path.c_str());
    } else if (current == TRead::Oversized) {
        KeepHead(path, head, true);
    }
    const std::string previous = path + kPreviousGenerationSuffix;
    switch (ReadOne(previous, buffer, read, head)) {
    case TRead::Good:
        TLogger::Log("%s: the previous generation %s was loaded", path.c_str(), previous.c_str());
        if (previousLoaded)
            *previousLoaded = true;
        // Something that is not a file holds the name: the good generation
        // takes it back, or the player hears at once that saving fails.
        if (current == TRead::NotAFile && !SavePlayerFile(path, buffer))
            TLogger::Log("%s: the previous generation could not take its place", path.c_str());
        return true;
    case TRead::Oversized:
        KeepHead(previous, head, false);
        [[fallthrough]];
    case TRead::Damaged:
        TLogger::Log("%s is damaged too", previous.c_str());
        break;
    case TRead::NotAFile:
    case TRead::Unreadable:
    case TRead::Missing:
        break;
    }
    buffer.Clear();
    return false;
}

bool ReadPlayerFileBytes(const std::string& path, std::string& bytes)
{
    std::string why;
    if (ReadBytes(path, bytes, why) == TBytes::Read)
        return true;
    bytes.clear();
    return false;
}

bool PlayerFileIsGood(const std::string& path)
{
    std::string bytes, why;
    TBufferBin body;
    return ReadBytes(path, bytes, why) == TBytes::Read && body.LoadFromBytes(bytes, true, 0) && body.Size() > 0;
}

bool SavePlayerFile(const std::string& path, TBufferBin& buffer)
{
    if (PlayerFileIsGood(path)) {
        // A second name for the file on disk: the current name keeps it until
        // the new file is renamed over it, so a failed save loses nothing.
        const std::string current = ResolveLogicalPath(path);
        const std::string previous = current + kPreviousGenerationSuffix;
        std::remove(previous.c_str());
        if (::link(current.c_str(), previous.c_str()) != 0) {
            TBufferBin old;
            if (old.LoadFromFile(path, true, 0))
                old.SaveToFile(path + kPreviousGenerationSuffix, true, 0);
        }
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
