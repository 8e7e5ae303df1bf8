#include "engine/core/Logger.h"

#include <SDL.h>
#include <cstdarg>
#include <cstring>

#include "engine/core/StringUtils.h"

static std::mutex gLoggerCreate;
static TLogger* gLogger = nullptr;

TLogger::TLogger()
{
    // Where the file goes is fixed now: "user:" resolves with the names as they are.
    mFile.Open("user:log.txt", true);
}

TLogger* TLogger::Instance()
{
    std::lock_guard<std::mutex> lock(gLoggerCreate);
    if (!gLogger)
        gLogger = new TLogger();
    return gLogger;
}

void TLogger::Destroy()
{
    std::lock_guard<std::mutex> lock(gLoggerCreate);
    delete gLogger;
    gLogger = nullptr;
}

void TLogger::Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = StringFormatV(format, args);
    va_end(args);
    // One line per call: cut at an embedded zero and at the line buffer's size.
    line.resize(std::strlen(line.c_str()));
    if (line.size() >= kLineBufferSize)
        line.resize(kLineBufferSize - 1);
    Instance()->Write(line.data(), line.size());
}

void TLogger::Write(const char* text, size_t len)
{
    std::lock_guard<std::mutex> lock(mMutex);
    SDL_Log("%s", text);
    if (mFile.IsOpen()) {
        mFile.Write(text, len);
        mFile.Write("\n", 1);
        mFile.Flush();
    }
}
