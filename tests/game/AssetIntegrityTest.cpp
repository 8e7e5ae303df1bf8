// Every file the game ships loads with the reader that will read it: pictures
// decode, XML parses, Ogg streams open and INI files hold sections. Fonts,
// cursors, sounds, particles and ui files have tests of their own that load
// everything they name.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <filesystem>
#include <tinyxml.h>
#include <vorbis/vorbisfile.h>

#include "UserDataFixture.h"
#include "engine/core/IniFile.h"
#include "engine/core/Xml.h"

namespace fs = std::filesystem;

namespace {

class AssetIntegrity : public UserDataFixture {
protected:
    static std::vector<fs::path> Files(const std::string& extension)
    {
        std::vector<fs::path> out;
        for (const auto& entry : fs::recursive_directory_iterator("assets"))
            if (entry.is_regular_file() && entry.path().extension() == extension)
                out.push_back(entry.path());
        return out;
    }
};

} // namespace

TEST_F(AssetIntegrity, PicturesDecode)
{
    size_t count = 0;
    for (const char* ext : {".png", ".jpg"}) {
        for (const fs::path& file : Files(ext)) {
            SDL_Surface* surface = IMG_Load(file.c_str());
            EXPECT_NE(surface, nullptr) << file << ": " << IMG_GetError();
            if (surface) {
                EXPECT_GT(surface->w, 0) << file;
                SDL_FreeSurface(surface);
            }
            ++count;
        }
        // One name, one picture: a .png and a .jpg of one name mean a colour + mask pair.
        for (const fs::path& file : Files(ext)) {
            fs::path other = file;
            other.replace_extension(std::string(ext) == ".png" ? ".jpg" : ".png");
            if (fs::exists(other))
                ADD_FAILURE() << file << " exists as both .png and .jpg";
        }
    }
    EXPECT_GT(count, 0u);
}

TEST_F(AssetIntegrity, XmlFilesParse)
{
    for (const fs::path& file : Files(".xml")) {
        TiXmlDocument* doc = nullptr;
        EXPECT_NE(XmlOpenDocument(file.string(), doc), nullptr) << file;
        delete doc;
    }
}

TEST_F(AssetIntegrity, OggStreamsOpen)
{
    for (const fs::path& file : Files(".ogg")) {
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(file.c_str(), &vf), 0) << file;
        const vorbis_info* info = ov_info(&vf, -1);
        ASSERT_NE(info, nullptr) << file;
        EXPECT_LE(info->channels, 2) << file;
        EXPECT_GT(ov_pcm_total(&vf, -1), 0) << file;
        ov_clear(&vf);
    }
}

TEST_F(AssetIntegrity, IniFilesHoldSections)
{
    for (const fs::path& file : Files(".ini")) {
        IniFile_t ini;
        ini.Load(file.string(), true);
        EXPECT_GT(ini.SectionCount(), 0u) << file;
    }
}
