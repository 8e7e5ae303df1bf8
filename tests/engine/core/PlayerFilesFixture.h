#pragma once
// A fixture for the settings file and the player profiles: a clean user
// folder, a fresh profile and no stage list, plus helpers that build the
// files' bytes by hand.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Buffer.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "UserDataFixture.h"

// A stage list given as its level counts.
class TTestStages : public TStageLevelCounts {
public:
    explicit TTestStages(std::vector<int> levels) : mLevels(std::move(levels)) {}
    int StageCount() const override { return int(mLevels.size()); }
    int LevelCount(int stage) const override
    {
        return stage >= 0 && size_t(stage) < mLevels.size() ? mLevels[size_t(stage)] : 0;
    }

private:
    std::vector<int> mLevels;
};

class PlayerFilesFixture : public UserDataFixture {
protected:
    void SetUp() override
    {
        UserDataFixture::SetUp();
        ClearUserFolder();
        ResetGlobals();
    }
    void TearDown() override
    {
        ResetGlobals();
        ClearUserFolder();
        UserDataFixture::TearDown();
    }
    static void ResetGlobals()
    {
        TSettings::Destroy();
        TSettings::SetVolumeHook(nullptr);
        TUserInfo::SetStageList(nullptr);
        TUserInfo::SetTotalScoreSink(nullptr);
        TUserInfo::Destroy();
    }
    // Everything but the log.
    static void ClearUserFolder()
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(TPlatform::Instance()->UserFolder(), ec))
            if (entry.path().filename() != "log.txt")
                fs::remove_all(entry.path(), ec);
    }
    static bool UserFileExists(const std::string& name) { return std::filesystem::exists(UserPath(name)); }

    // Writes body behind its CRC-32, as the program does.
    static void WriteChecked(const std::string& name, const std::string& body)
    {
        TBufferBin b;
        for (char c : body)
            b.PutByte(uint8_t(c));
        ASSERT_TRUE(b.SaveToFile("user:" + name, true, 0));
    }
    // The body of a checksummed file (after its 4 CRC bytes).
    static std::string BodyOf(const std::string& name) { return ReadUserFile(name).substr(4); }

    static std::string Le16(int v)
    {
        const uint16_t u = uint16_t(v);
        return std::string{char(u & 0xFF), char(u >> 8)};
    }
    static std::string Le32(int64_t v)
    {
        const uint32_t u = uint32_t(v);
        std::string s;
        for (int shift = 0; shift < 32; shift += 8)
            s += char((u >> shift) & 0xFF);
        return s;
    }
    static std::string Str(const std::string& s) { return Le16(int(s.size())) + s; }
    static std::string Bytes(std::initializer_list<int> values)
    {
        std::string s;
        for (int v : values)
            s += char(v);
        return s;
    }
    // The 43-byte rules block of a record with the constructor's defaults.
    static std::string DefaultRulesBlock()
    {
        std::string s = Le32(30) + Le32(30) + Le32(3) + Bytes({0, 1, 1});
        for (int i = 0; i < 7; ++i)
            s += Le32(5000);
        return s;
    }
};
