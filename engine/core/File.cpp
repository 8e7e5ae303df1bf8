#include "engine/core/File.h"

#include <cstdio>
#include <unistd.h>

#include "engine/core/Platform.h"

std::string ResolveLogicalPath(const std::string& path)
{
    if (path.rfind("user:", 0) == 0)
        return TPlatform::Instance()->UserFolder() + "/" + path.substr(5);
    if (path.find("assets/") != std::string::npos)
        return path;
    return "assets/" + path;
}

bool FileExists(const std::string& path)
{
    std::FILE* f = std::fopen(ResolveLogicalPath(path).c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

bool TFile::Open(const std::string& path, bool write)
{
    Close();
    mPath = ResolveLogicalPath(path);
    mWrite = write;
    std::FILE* f = std::fopen(mPath.c_str(), write ? "wb" : "rb");
    if (f)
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
    std::FILE* f = std::fopen(mPath.c_str(), "rb");
    if (!f)
        return -1;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return size < 0 ? -1 : int(size);
}

int TFile::Read(void* buffer, size_t n)
{
    if (!IsOpen())
        return -1;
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
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = n == 0 || std::fwrite(data, 1, n, f) == n;
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
