#pragma once
// The checksummed player files ("user:settings.dat", "user:user%d") in two
// generations. Saving turns the good file on disk into the previous
// generation (the name + ".previous") before the new one takes its place.
// Loading a damaged file keeps it aside (the name + ".damaged", logged) and
// loads the previous generation instead, so one bad byte never costs the
// players, and the damaged file is never overwritten with defaults. Anything
// but a regular file at a player file's name (a folder, a pipe, a device, a
// link leading nowhere) is logged and left where it is; the previous
// generation then takes the name again when it can.
#include <functional>
#include <string>

#include "engine/core/Buffer.h"

constexpr const char* kPreviousGenerationSuffix = ".previous";
constexpr const char* kDamagedFileSuffix = ".damaged";

// No player file of ours comes near this: a full player list (six players,
// ten letters of up to two bytes each) is 163 bytes, a profile about 12 bytes
// a level plus a few short pairs (under 2 KB with our stages), a rewards file
// 28 bytes plus one a reward. A larger file is refused from its size before it
// is read, so it can neither hold the start nor fill the memory, and only its
// first bytes are kept (as the damaged copy).
constexpr size_t kMaxPlayerFileBytes = size_t(1) << 20;

// Reads the body of a loaded file; false when it is damaged (then nothing may
// have been changed).
using TPlayerFileReader = std::function<bool(TBufferBin& buffer)>;

// Loads the file at the logical path, else its previous generation, through
// read. True when one of them was read; buffer is then the one read, with its
// read position where read left it. False when neither exists or both are
// damaged; a damaged current file is kept aside either way. previousLoaded,
// when given, tells whether the previous generation was the one read.
bool LoadPlayerFile(const std::string& path, TBufferBin& buffer, const TPlayerFileReader& read,
                    bool* previousLoaded = nullptr);
// The bytes of a regular file within the bound, unchecked; false for anything
// else. Nothing is logged or moved.
bool ReadPlayerFileBytes(const std::string& path, std::string& bytes);
// A regular file within the bound whose checksum holds, with a body; nothing
// is logged or moved.
bool PlayerFileIsGood(const std::string& path);
// Saves buffer with its checksum; the file it replaces becomes the previous
// generation when it is good (a damaged one is left for the next load to keep
// aside). The result of the write.
bool SavePlayerFile(const std::string& path, TBufferBin& buffer);
// Told when a save fails, with the user folder: once, then again only after a
// save has succeeded in between, so a full or read-only folder is reported
// once however often the game tries. Null for none.
using TSaveFailedFn = void (*)(const std::string& folder);
void SetSaveFailedHook(TSaveFailedFn hook);
// Removes the file with its previous generation (a damaged copy stays).
void RemovePlayerFile(const std::string& path);
