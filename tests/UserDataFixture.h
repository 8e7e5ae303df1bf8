#pragma once
// A fixture for readers of user-folder files: the user folder exists, the log
// is written into it afresh, and helpers write fixture files and read the log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Logger.h"
#include "engine/core/Platform.h"

class UserDataFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TPlatform::Instance()->SetGameName("OstravineMahjong2");
        TPlatform::Instance()->SetCompanyName("Korrim Games");
        TPlatform::Instance()->CreateUserFolders();
        TLogger::Destroy();
        TLogger::Instance();
    }
    void TearDown() override
    {
        TLogger::Destroy();
        TPlatform::Destroy();
    }
    // Writes bytes to "user:" + name and returns that logical path.
    static std::string WriteUserFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream out(UserPath(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return "user:" + name;
    }
    static std::string ReadUserFile(const std::string& name) { return ReadFile(UserPath(name)); }
    static std::string UserPath(const std::string& name) { return TPlatform::Instance()->UserFolder() + "/" + name; }
    static std::string ReadLog() { return ReadFile(TLogger::Instance()->FilePath()); }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
