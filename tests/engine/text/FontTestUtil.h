#pragma once
// A private working folder with its own "assets/" for font fixtures; the test
// runs inside it and the previous working folder comes back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/text/ImageFont.h"

inline void PrintTo(const FontRect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

class FontFixtureDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        TLogger::Destroy();  // a log opened before the names were set
        TPlatform::Instance()->SetGameName("OstravineMahjong2");
        TPlatform::Instance()->SetCompanyName("Korrim Games");
        TPlatform::Instance()->CreateUserFolders();
        mOldCwd = std::filesystem::current_path();
        mRoot = TPlatform::Instance()->UserFolder() + "/fixture";
        std::filesystem::create_directories(mRoot + "/assets/fonts");
        std::filesystem::current_path(mRoot);
    }
    void TearDown() override
    {
        std::filesystem::current_path(mOldCwd);
        std::error_code ec;
        std::filesystem::remove_all(mRoot, ec);
        TLogger::Destroy();
        TPlatform::Destroy();
    }
    // Writes bytes to assets/<name>.
    void WriteAsset(const std::string& name, const std::string& bytes)
    {
        std::filesystem::path p = std::filesystem::path("assets") / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string ReadLog()
    {
        std::ifstream in(TPlatform::Instance()->UserFolder() + "/log.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path mOldCwd;
    std::string mRoot;
};
