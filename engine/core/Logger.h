#pragma once
// The program's log: plain lines to SDL's log and to "log.txt" in the user
// folder, a fresh file at every start. Safe to call from the audio thread.
#include <mutex>
#include <string>

#include "engine/core/File.h"

class TLogger {
public:
    static TLogger* Instance();
    // Closes the file; the next log call starts a fresh one.
    static void Destroy();

    static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void LogDebug(const char*, ...) {}

    // The file that holds this run's lines: "log.txt" once a line has reached
    // it; before that a name that does not exist, so it reads as empty.
    std::string FilePath() const;

    ~TLogger();

private:
    TLogger();
    void Write(const char* text, size_t len);
    // Puts the run's first line in place of the last run's log; false when it
    // could not be written, and then the last log is as it was.
    bool Begin(const std::string& line);

    static constexpr size_t kLineBufferSize = 10240;
    mutable std::mutex mMutex;
    std::string mPath;
    std::string mTempPath;
    int mFd = -1;
    size_t mLength = 0;
};
