#pragma once
// The working folder's data mirrored with links, one file of it a damaged copy:
// cut to half its size, stripped of its buttons, or not XML at all. The
// program reads from the mirror until it goes, so a test can start the
// program on sound data and damage a file only for what it opens next.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

#include <unistd.h>

namespace brokenfile {

namespace fs = std::filesystem;

enum class Damage { Half, NoButtons, NotXml };

inline const char* DamageName(Damage damage)
{
    switch (damage) {
    case Damage::Half:
        return "Cut";
    case Damage::NoButtons:
        return "NoButtons";
    case Damage::NotXml:
        return "NotXml";
    }
    return "?";
}

inline void PrintTo(Damage damage, std::ostream* os)
{
    *os << DamageName(damage);
}

// Every damage, for a table of cases crossed with them.
inline auto EveryDamage()
{
    return ::testing::Values(Damage::Half, Damage::NoButtons, Damage::NotXml);
}

// "<case name>_<damage>" for a table of (case, damage) pairs.
template <typename Info>
std::string CaseAndDamageName(const Info& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + DamageName(std::get<1>(info.param));
}

inline std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The ui file good without its "object" elements of type "button"; empty
// when it had none, so that a test never takes an undamaged file for damaged.
inline std::string WithoutButtons(const std::string& good)
{
    TiXmlDocument doc;
    doc.Parse(good.c_str());
    TiXmlElement* root = doc.RootElement();
    if (!root)
        return std::string();
    bool removed = false;
    for (TiXmlElement* e = root->FirstChildElement("object"); e;) {
        TiXmlElement* next = e->NextSiblingElement("object");
        const char* type = e->Attribute("type");
        if (type && std::string(type) == "button") {
            root->RemoveChild(e);
            removed = true;
        }
        e = next;
    }
    if (!removed)
        return std::string();
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return printer.CStr();
}

class MirrorWithBrokenFile {
public:
    explicit MirrorWithBrokenFile(const std::string& broken, Damage damage = Damage::Half)
        : mCwd(fs::current_path())
    {
        std::string pattern = std::string(std::getenv("XDG_DATA_HOME")) + "/window-files-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return;
        mRoot = pattern;
        Mirror(mCwd / "assets", mRoot / "assets", fs::path(broken));
        const std::string good = ReadFile(mCwd / "assets" / broken);
        std::string bad;
        switch (damage) {
        case Damage::Half:
            bad = good.substr(0, good.size() / 2);
            break;
        case Damage::NoButtons:
            bad = WithoutButtons(good);
            if (bad.empty()) {
                Remove();
                return;
            }
            break;
        case Damage::NotXml:
            bad = "\x89PNG\r\n\x1a\n not a ui file at all\n";
            break;
        }
        std::ofstream(mRoot / "assets" / broken, std::ios::binary) << bad;
        fs::current_path(mRoot);
    }
    ~MirrorWithBrokenFile()
    {
        std::error_code ec;
        fs::current_path(mCwd, ec);
        Remove();
    }
    MirrorWithBrokenFile(const MirrorWithBrokenFile&) = delete;
    MirrorWithBrokenFile& operator=(const MirrorWithBrokenFile&) = delete;

    bool Made() const { return !mRoot.empty(); }

private:
    void Remove()
    {
        std::error_code ec;
        if (!mRoot.empty())
            fs::remove_all(mRoot, ec);
        mRoot.clear();
    }

    // Links to every entry; the folders on the way to the broken file are
    // made, so that only that file is the mirror's own.
    static void Mirror(const fs::path& from, const fs::path& to, const fs::path& broken)
    {
        fs::create_directories(to);
        const std::string first = broken.begin()->string();
        for (const auto& entry : fs::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            if (name != first)
                fs::create_symlink(fs::canonical(entry.path()), to / name);
            else if (entry.is_directory())
                Mirror(entry.path(), to / name, broken.lexically_relative(first));
        }
    }

    fs::path mCwd;
    fs::path mRoot;
};

} // namespace brokenfile
