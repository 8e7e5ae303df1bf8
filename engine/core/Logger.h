#pragma once
// The program's log: plain lines to SDL's log and to "log.txt" in the user
// folder, recreated at every start. Safe to call from the audio thread.
#include <mutex>

#include "engine/core/File.h"

class TLogger {
public:
    static TLogger* Instance();
    // Closes the file; the next log call starts a fresh one.
    static void Destroy();

    static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void LogDebug(const char*, ...) {}

    const std::string& FilePath() const { return mFile.Path(); }

private:
    TLogger();
    void Write(const char* text, size_t len);

    static constexpr size_t kLineBufferSize = 10240;
    std::mutex mMutex;
    TFile mFile;
};
