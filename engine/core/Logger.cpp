#include "engine/core/Logger.h"

#include <SDL.h>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/StringUtils.h"

static std::mutex gLoggerCreate;
static TLogger* gLogger = nullptr;

namespace {

// Only a regular file takes the log; a pipe or a device in its place is not waited on.
int OpenRegular(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// All of the bytes at the offset, or false (a full disk, a write error).
bool WriteAt(int fd, const std::string& bytes, size_t offset)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

TLogger::TLogger()
{
    // Where the file goes is fixed now: "user:" resolves with the names as they are.
    mPath = ResolveLogicalPath("user:log.txt");
    mTempPath = mPath + ".tmp";
}

TLogger::~TLogger()
{
    if (mFd >= 0)
        ::close(mFd);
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

std::string TLogger::FilePath() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFd >= 0 ? mPath : mTempPath;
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

// The last run's log is replaced only by a log that holds a line: a full or
// read-only folder must not leave the player with no log at all.
bool TLogger::Begin(const std::string& line)
{
    int fd = OpenRegular(mTempPath, O_CREAT | O_TRUNC);
    if (fd >= 0) {
        if (WriteAt(fd, line, 0) && std::rename(mTempPath.c_str(), mPath.c_str()) == 0) {
            mFd = fd;
            return true;
        }
        ::close(fd);
        std::remove(mTempPath.c_str());
        return false;
    }
    // A folder that takes no new file may still let its log be rewritten in place.
    fd = OpenRegular(mPath, 0);
    if (fd < 0)
        return false;
    if (WriteAt(fd, line, 0) && ::ftruncate(fd, off_t(line.size())) == 0) {
        mFd = fd;
        return true;
    }
    ::close(fd);
    return false;
}

void TLogger::Write(const char* text, size_t len)
{
    std::lock_guard<std::mutex> lock(mMutex);
    SDL_Log("%s", text);
    std::string line(text, len);
    line += '\n';
    if (mFd < 0) {
        if (Begin(line))
            mLength = line.size();
        return;
    }
    // A line that does not fit is dropped whole: no torn line is left behind.
    if (WriteAt(mFd, line, mLength))
        mLength += line.size();
    else if (::ftruncate(mFd, off_t(mLength)) != 0) {
        // Nothing more can be done for a file that refuses even that.
    }
}
