/*
 * Maps logical paths onto real ones and opens only regular files, checked with fstat before stdio
 * takes the descriptor. TFile and both whole-file helpers resolve through ResolveLogicalPath and
 * open through OpenRegularFile. TFile keeps the resolved path and a shared stream, and
 * WriteFileAtomic renames a temporary file over the target.
 */
#include "engine/core/File.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Platform.h"

std::string ResolveLogicalPath(const std::string& path)
{
    // The five-character "user:" prefix is cut: "user:save.dat" becomes the user folder plus
    // "/save.dat", "gfx/assets/a.png" is kept, and "a.png" becomes "assets/a.png".
    if (path.rfind("user:", 0) == 0)
        return TPlatform::Instance()->UserFolder() + "/" + path.substr(5);
    if (path.find("assets/") != std::string::npos)
        return path;
    return "assets/" + path;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileExists(const std::string& path)
{
    const std::string resolved = ResolveLogicalPath(path);
    return IsRegularFile(resolved) && ::access(resolved.c_str(), R_OK) == 0;
}

// A named pipe would block the open and a device would never end: the file is
// opened without waiting and kept only when it is a regular file.
static std::FILE* OpenRegularFile(const std::string& path, bool write)
{
    const int flags = write ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, write ? "wb" : "rb");
    if (!f)
        ::close(fd);
    return f;
}

bool TFile::Open(const std::string& path, bool write)
{
    // Closing first drops any earlier handle even when this open fails; mPath and mWrite stay set
    // after a failure.
    Close();
    mPath = ResolveLogicalPath(path);
    mWrite = write;
    if (std::FILE* f = OpenRegularFile(mPath, write))
        mHandle.Reset(new TFileHandle(f));
    return IsOpen();
}

void TFile::Close()
{
    mHandle.Reset();
    mPath.clear();
}

int TFile::Size() const
{
    if (!IsOpen())
        return -1;
    struct stat st {};
    // Measured through the stored path, not the handle; a size past 0x7FFFFFFF does not fit the
    // int and gives -1.
    if (::stat(mPath.c_str(), &st) != 0 || st.st_size > 0x7FFFFFFF)
        return -1;
    return int(st.st_size);
}

int TFile::Read(void* buffer, size_t n)
{
    if (!IsOpen())
        return -1;
    // One element of n bytes, so fread gives 1 only for a complete read and 0 for a short one or n
    // == 0.
    return int(std::fread(buffer, n, 1, mHandle->handle));
}

size_t TFile::Write(const void* data, size_t n)
{
    if (!IsOpen() || n == 0)
        return 0;
    return std::fwrite(data, 1, n, mHandle->handle);
}

bool TFile::Flush()
{
    return IsOpen() && std::fflush(mHandle->handle) == 0;
}

bool TFile::ReadAll(std::string& out)
{
    out.clear();
    if (!IsOpen())
        return false;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, mHandle->handle)) > 0)
        out.append(chunk, got);
    // The loop ends on end of file and on error alike; ferror tells them apart.
    return !std::ferror(mHandle->handle);
}

bool ReadWholeFile(const std::string& logicalPath, std::string& out)
{
    TFile f;
    if (!f.Open(logicalPath, false)) {
        out.clear();
        return false;
    }
    return f.ReadAll(out);
}

bool WriteFileAtomic(const std::string& logicalPath, const void* data, size_t n)
{
    const std::string target = ResolveLogicalPath(logicalPath);
    const std::string temp = target + ".tmp";
    std::FILE* f = OpenRegularFile(temp, true);
    if (!f && errno == ENOENT && logicalPath.rfind("user:", 0) == 0) {
        // The user folder went away while the game ran: made again, as at start.
        TPlatform::Instance()->CreateUserFolders();
        f = OpenRegularFile(temp, true);
    }
    if (!f)
        return false;
    bool ok = n == 0 || std::fwrite(data, 1, n, f) == n;
    // Each call stands before the &&, so it runs even after an earlier failure: the stream is
    // always flushed, synced and closed.
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    // On any failure the old target is untouched and the temporary file is removed.
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
