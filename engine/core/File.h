#pragma once
// Logical paths and the shared file handle. "user:name" lives in the user
// folder; a path holding "assets/" is used as it is; anything else is read
// from "assets/".
#include <cstdio>
#include <string>

#include "engine/core/CountedPtr.h"

std::string ResolveLogicalPath(const std::string& path);
// True for a regular file that can be read; a folder, a named pipe or a
// device in place of a data file counts as missing.
bool FileExists(const std::string& path);
// The same test on a path already resolved, for readers that open files
// themselves.
bool IsRegularFile(const std::string& path);

struct TFileHandle {
    std::FILE* handle = nullptr;
    explicit TFileHandle(std::FILE* f) : handle(f) {}
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    ~TFileHandle()
    {
        if (handle)
            std::fclose(handle);
    }
};

// Copies share the open handle; the last holder to close it closes the file.
class TFile {
public:
    TFile() = default;
    // Only regular files open: anything else fails without waiting.
    bool Open(const std::string& path, bool write);
    void Close();
    bool IsOpen() const { return !mHandle.IsNull(); }
    // Size in bytes of the file at the stored path, -1 when closed.
    int Size() const;
    // 1 when all n bytes were read, 0 otherwise, -1 when closed.
    int Read(void* buffer, size_t n);
    // Bytes written; 0 when closed.
    size_t Write(const void* data, size_t n);
    bool Flush();
    // Reads the rest of the file into out; false when closed or on a read error.
    bool ReadAll(std::string& out);
    const std::string& Path() const { return mPath; }
    bool IsWrite() const { return mWrite; }
    std::FILE* Handle() const { return mHandle.IsNull() ? nullptr : mHandle->handle; }

private:
    CountedPtr<TFileHandle> mHandle;
    std::string mPath;
    bool mWrite = false;
};

// Reads a whole file by logical path; false when it does not open.
bool ReadWholeFile(const std::string& logicalPath, std::string& out);
// Writes a whole file by logical path through a temporary file in the same
// folder, flushed and renamed over the old one, so the old file stays valid
// until the new one is complete.
bool WriteFileAtomic(const std::string& logicalPath, const void* data, size_t n);
