// The real program, started as a child process on a copy of its data with one
// start-up file missing, empty or cut in half (a player file also zero-filled
// at its length), must reach the end of its start
// routine and end cleanly with exit code 0 when asked to quit; damaged player
// files must not cost any player. A file the game cannot go on without ends
// the start at once, with one message naming it. In odd environments (pipes
// for data files, no display, a relative data home, a second instance) it
// starts normally or says at once why it cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utility>
#include <vector>
#include <unistd.h>

#include <tinyxml.h>

#include "engine/core/Buffer.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/core/PlayerFile.h"
#include "engine/core/Settings.h"
#include "engine/core/UserInfo.h"
#include "game/GameApp.h"
#include "game/board/RewardConnector.h"
#include "game/board/Rewards.h"
#include "ProcessWait.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Empty, Half, Zeroed };

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Mirrors the data folder with links, so only the damaged file is a real copy.
void MirrorAssets(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(fs::canonical(entry.path()), target);
    }
}

void DamageFile(const fs::path& file, Damage damage)
{
    std::string content;
    if (fs::exists(file))
        content = ReadFile(file);
    fs::remove(file);
    if (damage == Damage::Missing)
        return;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (damage == Damage::Half)
        out << content.substr(0, content.size() / 2);
    if (damage == Damage::Zeroed)
        out << std::string(content.size(), '\0');
}

struct RunResult {
    bool reachedEnd = false;
    int exitCode = -1;
    std::string log;
    std::string err;
};

// Environment changes for the child: a value to set, or null to unset.
using Env = std::vector<std::pair<std::string, const char*>>;

int ExitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts the program headless on the user folder below home; its stderr goes
// to errFile.
pid_t Spawn(const fs::path& exe, const fs::path& home, const fs::path& errFile, const Env& extra = {})
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        for (const auto& [name, value] : extra) {
            if (value)
                setenv(name.c_str(), value, 1);
            else
                unsetenv(name.c_str());
        }
        if (FILE* err = std::fopen(errFile.c_str(), "w"))
            dup2(fileno(err), 2);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits for the end of the start routine in the log (or in its copy on
// stderr, where no log can be written), or for the program to end; exitCode
// is set when it ended.
bool WaitForStart(pid_t pid, const fs::path& log, int seconds, int& exitCode)
{
    bool started = false;
    testsupport::WaitUntil(
        [&] {
            const std::string text = fs::exists(log) ? ReadFile(log) : "";
            started = text.find("\nint complete\n") != std::string::npos ||
                      text.find("INFO: int complete\n") != std::string::npos;
            int status;
            if (!started && waitpid(pid, &status, WNOHANG) == pid) {
                exitCode = ExitCodeOf(status);
                return true;
            }
            return started;
        },
        {log.parent_path()}, pid, seconds);
    return started;
}

// SDL turns SIGTERM into a quit event: the normal way out.
int Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return ExitCodeOf(status);
}

fs::path UserFolderBelow(const fs::path& home)
{
    return home / "Korrim Games" / "OstravineMahjong2";
}

RunResult RunProgram(const fs::path& exe, const fs::path& home, const Env& extra = {},
                     const fs::path& logOverride = {}, int seconds = 60)
{
    RunResult result;
    const fs::path log = logOverride.empty() ? UserFolderBelow(home) / "log.txt" : logOverride;
    const fs::path err = exe.parent_path() / "stderr.txt";
    // A previous run's log would announce the end of a start that has not happened yet.
    fs::remove(log);
    const pid_t pid = Spawn(exe, home, err, extra);
    result.reachedEnd = WaitForStart(pid, log, seconds, result.exitCode);
    if (result.reachedEnd || result.exitCode < 0)
        result.exitCode = Stop(pid);
    result.log = ReadFile(log);
    result.err = ReadFile(err);
    return result;
}

// A copy of the program beside a mirror of its data, below the test's folder.
fs::path PrepareRoot(const std::string& name)
{
    const fs::path exeDir = fs::canonical("/proc/self/exe").parent_path();
    const fs::path root = fs::path(std::getenv("XDG_DATA_HOME")) / name;
    fs::remove_all(root);
    fs::create_directories(UserFolderBelow(root / "home"));
    MirrorAssets(exeDir / "assets", root / "assets");
    // A link keeps the program's own path, so it finds the mirrored data beside it.
    std::error_code ec;
    fs::create_hard_link(exeDir / "ostravine", root / "ostravine", ec);
    if (ec)
        fs::copy_file(exeDir / "ostravine", root / "ostravine");
    return root;
}

// Runs f with the test process's own platform record pointed at home.
template <typename F>
void WithUserFolder(const fs::path& home, F f)
{
    const std::string saved = std::getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    TPlatform::Instance()->SetGameName("OstravineMahjong2");
    TPlatform::Instance()->SetCompanyName("Korrim Games");
    TPlatform::Instance()->CreateUserFolders();
    f();
    TSettings::Destroy();
    TUserInfo::Destroy();
    TLogger::Destroy();
    TPlatform::Destroy();
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

constexpr int kCounter = 7;

// "user:settings.dat" with two players (ids 1 and 2), Anna current, and Anna's
// "user:user1" with a counter; each file saved twice, so that each has a
// previous generation as it would after any game.
void WritePlayerFiles(const fs::path& home)
{
    WithUserFolder(home, [] {
        TSettings* settings = TSettings::Create("mysettings");
        ASSERT_TRUE(settings->AddUser("Anna"));
        ASSERT_TRUE(settings->AddUser("Bert"));
        settings->SelectUser(0);
        TUserInfo::Instance()->AddToCounter(kCounter);
        EXPECT_TRUE(settings->SaveCurrentProfile());
        EXPECT_TRUE(settings->SaveCurrentProfile());
        EXPECT_TRUE(settings->Save());
    });
    ASSERT_TRUE(fs::exists(UserFolderBelow(home) / "user1.previous"));
    ASSERT_TRUE(fs::exists(UserFolderBelow(home) / "settings.dat.previous"));
}

// A prepared root whose user folder holds two players' files.
struct PlayersRoot {
    fs::path root, home, folder;
};

PlayersRoot PreparePlayers(const std::string& name)
{
    PlayersRoot p;
    p.root = PrepareRoot(name);
    p.home = p.root / "home";
    p.folder = UserFolderBelow(p.home);
    WritePlayerFiles(p.home);
    return p;
}

// The players the settings hold now, the current one marked, with its counter.
std::string PlayersIn(const fs::path& home)
{
    std::string out;
    WithUserFolder(home, [&out] {
        TSettings* settings = TSettings::Create("mysettings");
        settings->Load();
        settings->LoadCurrentProfile();
        for (int i = 0; i < settings->UserCount(); ++i)
            out += (i == settings->CurrentUserIndex() ? "*" : "") + settings->UserName(i) + " ";
        out += "counter " + std::to_string(TUserInfo::Instance()->Counter());
    });
    return out;
}

const char* const kAllPlayers = "*Anna Bert counter 7";

class DamagedDataStart : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(DamagedDataStart, ReachesTheEndOfStartAndQuitsCleanly)
{
    const std::string file = GetParam();
    const bool playerFile = file.rfind("user:", 0) == 0;
    std::vector<Damage> damages = {Damage::Missing, Damage::Empty, Damage::Half};
    // A zeroed player file passes its checksum: only its contents tell.
    if (playerFile)
        damages.push_back(Damage::Zeroed);
    for (Damage damage : damages) {
        SCOPED_TRACE(file + " damage " + std::to_string(int(damage)));
        const fs::path root = PrepareRoot("run-" + std::to_string(int(damage)));
        const fs::path home = root / "home";
        if (playerFile) {
            // Player files: players with saved profiles, then the file damaged.
            WritePlayerFiles(home);
            DamageFile(UserFolderBelow(home) / file.substr(5), damage);
        } else {
            DamageFile(root / "assets" / file, damage);
        }

        const RunResult run = RunProgram(root / "ostravine", home);
        EXPECT_TRUE(run.reachedEnd) << run.log;
        EXPECT_EQ(run.exitCode, 0) << run.log;
        // The previous generation of a damaged player file brings everyone back.
        if (playerFile) {
            EXPECT_EQ(PlayersIn(home), kAllPlayers) << run.log;
        }
        fs::remove_all(root);
    }
}

// One changed byte anywhere in the settings file, its checksum included. The
// runs go a few at a time, each on its own user folder.
TEST(DamagedSettingsStart, EveryChangedByteBringsBackEveryPlayer)
{
    const fs::path root = PrepareRoot("bytes");
    WritePlayerFiles(root / "home");
    const std::string good = ReadFile(UserFolderBelow(root / "home") / "settings.dat");
    ASSERT_GT(good.size(), 20u);
    constexpr size_t kAtOnce = 4;
    for (size_t first = 0; first < good.size(); first += kAtOnce) {
        std::vector<std::pair<size_t, pid_t>> runs;
        for (size_t i = first; i < std::min(good.size(), first + kAtOnce); ++i) {
            const fs::path home = root / ("home" + std::to_string(i));
            fs::remove_all(home);
            WritePlayerFiles(home);
            std::string bad = good;
            bad[i] = char(bad[i] ^ 0x10);
            std::ofstream(UserFolderBelow(home) / "settings.dat", std::ios::binary) << bad;
            runs.emplace_back(i, Spawn(root / "ostravine", home, home / "stderr.txt"));
        }
        for (const auto& [i, pid] : runs) {
            SCOPED_TRACE("byte " + std::to_string(i));
            const fs::path home = root / ("home" + std::to_string(i));
            const fs::path log = UserFolderBelow(home) / "log.txt";
            int code = -1;
            const bool started = WaitForStart(pid, log, 60, code);
            if (started || code < 0)
                code = Stop(pid);
            EXPECT_TRUE(started) << ReadFile(log);
            EXPECT_EQ(code, 0) << ReadFile(log);
            EXPECT_EQ(PlayersIn(home), kAllPlayers) << ReadFile(log);
            std::string bad = good;
            bad[i] = char(bad[i] ^ 0x10);
            EXPECT_EQ(ReadFile(UserFolderBelow(home) / "settings.dat.damaged"), bad);
            fs::remove_all(home);
        }
    }
    fs::remove_all(root);
}

// Odd places to run in: the program either starts normally or says at once
// why it cannot, and never hangs, runs unseen or spoils another's files.
// Every data file but those the game cannot go on without (their own damage
// has its own test): no loader waits on a pipe.
TEST(OddEnvironmentStart, NamedPipesInPlaceOfEveryDataFile)
{
    const fs::path root = PrepareRoot("pipes");
    const auto& essential = TGameApp::EssentialDataFiles();
    for (const auto& entry : fs::recursive_directory_iterator(root / "assets")) {
        const std::string name = entry.path().lexically_relative(root / "assets").string();
        if (entry.is_symlink() && std::find(essential.begin(), essential.end(), name) == essential.end()) {
            const fs::path p = entry.path();
            fs::remove(p);
            ASSERT_EQ(mkfifo(p.c_str(), 0600), 0) << p;
        }
    }
    const RunResult run = RunProgram(root / "ostravine", root / "home", {}, {}, 30);
    EXPECT_TRUE(run.reachedEnd) << run.log;
    EXPECT_EQ(run.exitCode, 0) << run.log;
    fs::remove_all(root);
}

TEST(OddEnvironmentStart, NoDisplayIsReportedWithAnErrorExit)
{
    const fs::path root = PrepareRoot("nodisplay");
    const RunResult run = RunProgram(root / "ostravine", root / "home",
                                     {{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}},
                                     {}, 30);
    EXPECT_FALSE(run.reachedEnd) << run.log;
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.find("no display") != std::string::npos ||
                run.err.find("no video driver") != std::string::npos)
        << run.err;
    fs::remove_all(root);
}

TEST(OddEnvironmentStart, RelativeDataHomeFallsBackToAFreshHome)
{
    const fs::path root = PrepareRoot("relative");
    const fs::path home = root / "fresh-home";  // no .local/share in it yet
    const fs::path log = UserFolderBelow(home / ".local/share") / "log.txt";
    const RunResult run = RunProgram(root / "ostravine", root / "unused",
                                     {{"XDG_DATA_HOME", "rel/data"}, {"HOME", home.c_str()}}, log, 30);
    EXPECT_TRUE(run.reachedEnd) << run.err;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(fs::exists(UserFolderBelow(home / ".local/share") / "settings.dat"));
    EXPECT_FALSE(fs::exists(root / "rel"));
    fs::remove_all(root);
}

// A data home that is a file leaves no user folder to make, as a home that
// cannot be made: the game starts all the same, its saves are refused (the
// player is told so in play) and the file stays as it was.
TEST(OddEnvironmentStart, AHomeThatIsAFileStartsAsOneThatCannotBeMade)
{
    const fs::path root = PrepareRoot("filehome");
    const fs::path file = root / "file";
    std::ofstream(file) << "x";
    const fs::path err = root / "stderr.txt";
    const Env homes[] = {{{"XDG_DATA_HOME", file.c_str()}},
                         {{"XDG_DATA_HOME", nullptr}, {"HOME", file.c_str()}},
                         {{"XDG_DATA_HOME", "/proc/om-no-such-home"}}};
    for (const Env& home : homes) {
        SCOPED_TRACE(home.back().first + "=" + (home.back().second ? home.back().second : ""));
        const RunResult run = RunProgram(root / "ostravine", root / "unused", home, err, 30);
        EXPECT_TRUE(run.reachedEnd) << run.err;
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Quitting saves the settings, which cannot be kept.
        EXPECT_NE(run.err.find("could not be saved"), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadFile(file), "x");
    EXPECT_FALSE(fs::exists(root / "unused"));
    fs::remove_all(root);
}

TEST(OddEnvironmentStart, SecondInstanceLeavesTheFirstAlone)
{
    const fs::path root = PrepareRoot("twice");
    const fs::path home = root / "home";
    WritePlayerFiles(home);
    const fs::path log = UserFolderBelow(home) / "log.txt";
    const pid_t first = Spawn(root / "ostravine", home, root / "first.txt");
    int code = -1;
    ASSERT_TRUE(WaitForStart(first, log, 60, code)) << code;
    const std::string firstLog = ReadFile(log);
    // Everything in the user folder but the log, which the first instance writes on.
    const auto folderState = [&home] {
        std::string state;
        for (const auto& entry : fs::directory_iterator(UserFolderBelow(home))) {
            if (entry.path().filename() != "log.txt")
                state += entry.path().filename().string() + " " + ReadFile(entry.path()) + "\n";
        }
        return state;
    };
    const std::string before = folderState();

    const pid_t second = Spawn(root / "ostravine", home, root / "second.txt", {{"DISPLAY", nullptr}});
    bool ended = false;
    int status = 0;
    testsupport::WaitUntil([&] { return ended = waitpid(second, &status, WNOHANG) == second; }, {}, second, 30);
    if (ended) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    } else {
        ADD_FAILURE() << "the second instance kept running";
        Stop(second);
    }
    EXPECT_NE(ReadFile(root / "second.txt").find("already running"), std::string::npos);
    // The first instance's log goes on where it was, with one start in it.
    const std::string logAfter = ReadFile(log);
    EXPECT_EQ(logAfter.rfind(firstLog, 0), 0u) << logAfter;
    EXPECT_EQ(logAfter.find("int start"), logAfter.rfind("int start"));
    EXPECT_EQ(folderState(), before);

    EXPECT_EQ(Stop(first), 0);
    EXPECT_EQ(PlayersIn(home), kAllPlayers);
    fs::remove_all(root);
}

// The files the game cannot go on without, damaged as a copy or a download
// may leave them: the start ends at once with a non-zero code, the player is
// told once, on stderr and in the log, which file it is (its whole path), and
// no player is lost.
namespace {

// Every element under the root taken out, or only the elements pick chooses.
std::string WithoutElements(const std::string& good, const std::function<bool(const TiXmlElement&)>& pick)
{
    TiXmlDocument doc;
    doc.Parse(good.c_str());
    TiXmlElement* root = doc.RootElement();
    if (!root)
        return "no root";
    for (TiXmlElement* e = root->FirstChildElement(); e;) {
        TiXmlElement* next = e->NextSiblingElement();
        if (pick(*e))
            root->RemoveChild(e);
        e = next;
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return printer.Str();
}

// The styles the shipped ui files name without defining them: the shared ones.
std::set<std::string> SharedStylesNamed(const fs::path& ui)
{
    std::set<std::string> named, shared;
    for (const auto& entry : fs::directory_iterator(ui)) {
        if (entry.path().extension() != ".xml" || entry.path().filename() == "interface.xml")
            continue;
        TiXmlDocument doc;
        if (!doc.LoadFile(entry.path().c_str()) || !doc.RootElement())
            continue;
        std::set<std::string> own;
        for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("style"); e; e = e->NextSiblingElement("style"))
            own.insert(e->Attribute("name") ? e->Attribute("name") : "");
        for (const TiXmlElement* e = doc.RootElement()->FirstChildElement("object"); e;
             e = e->NextSiblingElement("object")) {
            if (const char* style = e->Attribute("style"); style && !own.count(style))
                shared.insert(style);
        }
    }
    return shared;
}

struct EssentialCase {
    std::string what;
    std::string file;
    std::function<std::string(const std::string&)> damage;  // nullptr: the file removed
};

std::vector<EssentialCase> EssentialCases(const fs::path& assets)
{
    const auto all = [](const TiXmlElement&) { return true; };
    std::vector<EssentialCase> cases;
    for (const std::string& file : TGameApp::EssentialDataFiles()) {
        cases.push_back({"cut", file, [](const std::string& good) { return good.substr(0, good.size() / 2); }});
        cases.push_back({"not XML", file, [](const std::string&) { return std::string("404 Not Found\n"); }});
        cases.push_back({"stripped", file, [all](const std::string& good) { return WithoutElements(good, all); }});
        cases.push_back({"missing", file, nullptr});
    }
    cases.push_back({"without its buttons", "ui/mainmenu.xml", [](const std::string& good) {
                         return WithoutElements(good, [](const TiXmlElement& e) {
                             return e.Attribute("type") && std::string(e.Attribute("type")) == "button";
                         });
                     }});
    // Each style another window takes from the shared file, and each font a
    // shared style names.
    for (const std::string& style : SharedStylesNamed(assets / "ui")) {
        cases.push_back({"without style " + style, "ui/interface.xml", [style](const std::string& good) {
                             return WithoutElements(good, [&style](const TiXmlElement& e) {
                                 return e.ValueStr() == "style" && e.Attribute("name") && e.Attribute("name") == style;
                             });
                         }});
    }
    for (const char* font : {"default", "default1", "title"}) {
        cases.push_back({std::string("without font ") + font, "fonts.xml", [font](const std::string& good) {
                             return WithoutElements(good, [font](const TiXmlElement& e) {
                                 return e.Attribute("id") && std::string(e.Attribute("id")) == font;
                             });
                         }});
    }
    return cases;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(EssentialDataStart, ADamagedFileEndsTheStartWithOneMessageNamingIt)
{
    const fs::path exeAssets = fs::canonical("/proc/self/exe").parent_path() / "assets";
    const std::vector<EssentialCase> cases = EssentialCases(exeAssets);
    // Each case on a root of its own, a few at a time.
    constexpr size_t kAtOnce = 4;
    for (size_t first = 0; first < cases.size(); first += kAtOnce) {
        std::vector<std::pair<size_t, pid_t>> runs;
        for (size_t i = first; i < std::min(cases.size(), first + kAtOnce); ++i) {
            const EssentialCase& c = cases[i];
            const fs::path root = PrepareRoot("essential" + std::to_string(i - first));
            WritePlayerFiles(root / "home");
            const fs::path file = root / "assets" / c.file;
            const std::string good = ReadFile(file);
            fs::remove(file);
            if (c.damage)
                std::ofstream(file, std::ios::binary) << c.damage(good);
            fs::remove(UserFolderBelow(root / "home") / "log.txt");
            runs.emplace_back(i, Spawn(root / "ostravine", root / "home", root / "stderr.txt"));
        }
        for (const auto& [i, pid] : runs) {
            const EssentialCase& c = cases[i];
            SCOPED_TRACE(c.file + " " + c.what);
            const fs::path root = fs::path(std::getenv("XDG_DATA_HOME")) / ("essential" + std::to_string(i - first));
            const fs::path log = UserFolderBelow(root / "home") / "log.txt";
            int code = -1;
            const bool started = WaitForStart(pid, log, 60, code);
            if (started || code < 0)
                code = Stop(pid);
            const std::string err = ReadFile(root / "stderr.txt");
            const std::string logText = ReadFile(log);
            EXPECT_FALSE(started) << logText;
            EXPECT_EQ(code, 1) << logText;
            // One line for the player, with the file's whole path (the log's
            // own copy of it on stderr aside).
            const std::string told = "Ostravine Mahjong 2 cannot start: its file " +
                                     (root / "assets" / c.file).string() + " is damaged";
            EXPECT_EQ(CountOf(err, "ostravine: "), 1u) << err;
            EXPECT_EQ(CountOf(err, "ostravine: " + told), 1u) << err;
            EXPECT_EQ(CountOf(logText, told), 1u) << logText;
            EXPECT_EQ(PlayersIn(root / "home"), kAllPlayers) << logText;
            fs::remove_all(root);
        }
    }
}

// Hostile and damaged player files: no player is lost, nothing is read
// through something that is not a file or far larger than any of ours, each
// refusal is logged and every stored value is one the game can write.
namespace {

// The players with their ids, the current one marked, and its counter.
std::string ListIn(const fs::path& home)
{
    std::string out;
    WithUserFolder(home, [&out] {
        auto* settings = static_cast<TMySettings*>(TSettings::Create("mysettings"));
        settings->Load();
        settings->LoadCurrentProfile();
        for (int i = 0; i < settings->UserCount(); ++i)
            out += (i == settings->CurrentUserIndex() ? "*" : "") + std::to_string(settings->Players()[size_t(i)].id) +
                   ":" + settings->UserName(i) + " ";
        out += "counter " + std::to_string(TUserInfo::Instance()->Counter());
    });
    return out;
}

const char* const kListed = "*1:Anna 2:Bert counter 7";

// Anna's rewards file in both generations, beside the players of WritePlayerFiles.
void WriteRewards(const fs::path& home)
{
    WithUserFolder(home, [] {
        TRewardConnector stats;
        stats.mTotalScore = 1234;
        TRewardList none;
        ASSERT_TRUE(SaveRewardsFile(RewardsFilePath(1), stats, none));
        ASSERT_TRUE(SaveRewardsFile(RewardsFilePath(1), stats, none));
    });
}

std::string Le16(int v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}

std::string Str(const std::string& s)
{
    return Le16(int(s.size())) + s;
}

// body behind its CRC-32, as the game writes its player files.
std::string Checked(const std::string& body)
{
    TBufferBin b;
    for (char c : body)
        b.PutByte(uint8_t(c));
    const uint32_t crc = b.Checksum(0);
    return std::string{char(crc & 0xFF), char((crc >> 8) & 0xFF), char((crc >> 16) & 0xFF), char(crc >> 24)} + body;
}

// A settings body: options as a first start leaves them, then the list.
std::string SettingsBody(int current, int lastId, const std::vector<std::pair<int, std::string>>& players)
{
    std::string body = std::string("\xE8\x03\0\0", 4) + std::string("\0\0\1\0\1", 5) + Le16(current) + Le16(lastId) +
                       Le16(int(players.size()));
    for (const auto& [id, name] : players)
        body += Le16(id) + Str(name);
    return body;
}

void WriteBothGenerations(const fs::path& folder, const std::string& name, const std::string& content)
{
    for (const char* suffix : {"", ".previous"}) {
        fs::remove(folder / (name + suffix));
        std::ofstream(folder / (name + suffix), std::ios::binary) << content;
    }
}

// The largest regular file in the folder but the log.
uintmax_t LargestFile(const fs::path& folder)
{
    uintmax_t largest = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "log.txt" && fs::is_regular_file(fs::symlink_status(entry.path())))
            largest = std::max(largest, fs::file_size(entry.path()));
    return largest;
}

// As RunProgram, but once started it waits for the log to hold line (the
// program logs each box it shows) before asking the program to quit.
RunResult RunUntilLogged(const fs::path& exe, const fs::path& home, const std::string& line)
{
    RunResult result;
    const fs::path log = UserFolderBelow(home) / "log.txt";
    fs::remove(log);
    const pid_t pid = Spawn(exe, home, exe.parent_path() / "stderr.txt");
    result.reachedEnd = WaitForStart(pid, log, 60, result.exitCode);
    if (result.reachedEnd)
        testsupport::WaitUntil([&] { return ReadFile(log).find(line) != std::string::npos; }, {log.parent_path()}, pid,
                               30);
    if (result.reachedEnd || result.exitCode < 0)
        result.exitCode = Stop(pid);
    result.log = ReadFile(log);
    return result;
}

enum class Thing { Folder, Pipe, DeviceLink, SelfLink, Huge };

void PutThing(const fs::path& p, Thing thing)
{
    fs::remove_all(p);
    switch (thing) {
    case Thing::Folder:
        fs::create_directories(p / "inside");
        break;
    case Thing::Pipe:
        ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
        break;
    case Thing::DeviceLink:
        fs::create_symlink("/dev/zero", p);
        break;
    case Thing::SelfLink:
        fs::create_symlink(p.filename(), p);
        break;
    case Thing::Huge:
        // Sparse: a gigabyte that costs no disk.
        std::ofstream(p, std::ios::binary) << "x";
        fs::resize_file(p, uintmax_t(1) << 30);
        break;
    }
}

}  // namespace

// Something other than a regular file, or a file far too large, at the name
// of each player file: the previous generation keeps every player and their
// progress, the thing is logged, and no copy larger than a player file stays.
TEST(HostilePlayerFiles, NotAFileOrFarTooLargeKeepsThePreviousGeneration)
{
    struct Kind {
        Thing thing;
        const char* logged;
    };
    const Kind kinds[] = {
        {Thing::Folder, "is a folder, not a file"},
        {Thing::Pipe, "is a named pipe, not a file"},
        {Thing::DeviceLink, "is a device, not a file"},
        {Thing::SelfLink, "is a link that leads to itself, not a file"},
        {Thing::Huge, "is larger than any player file"},
    };
    for (const char* file : {"settings.dat", "user1", "rewards1"}) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(file) + " " + kind.logged);
            const PlayersRoot prepared = PreparePlayers("hostile");
            const fs::path &root = prepared.root, &home = prepared.home, &folder = prepared.folder;
            WriteRewards(home);
            const std::string kept = ReadFile(folder / (std::string(file) + ".previous"));
            PutThing(folder / file, kind.thing);

            const RunResult run = kind.thing == Thing::Folder
                                      ? RunUntilLogged(root / "ostravine", home, "progress cannot be saved")
                                      : RunProgram(root / "ostravine", home);
            EXPECT_TRUE(run.reachedEnd) << run.log;
            EXPECT_EQ(run.exitCode, 0) << run.log;
            EXPECT_NE(run.log.find(std::string("user:") + file + " " + kind.logged), std::string::npos) << run.log;
            EXPECT_NE(run.log.find(std::string("the previous generation user:") + file + ".previous was loaded"),
                      std::string::npos)
                << run.log;
            EXPECT_LE(LargestFile(folder), kMaxPlayerFileBytes);
            if (kind.thing == Thing::Folder) {
                // Nothing can take the folder's place: the player is told at once.
                EXPECT_TRUE(fs::is_directory(folder / file));
                EXPECT_NE(run.log.find("progress cannot be saved"), std::string::npos) << run.log;
            } else if (kind.thing == Thing::Huge) {
                EXPECT_EQ(fs::file_size(folder / (std::string(file) + ".damaged")), kMaxPlayerFileBytes);
            } else {
                // The good generation took its name back; the device was never touched.
                // The quit writes the profile and the rewards held in memory
                // again, and the one taken back becomes its previous generation.
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / file)));
                if (std::string(file) != "settings.dat") {
                    EXPECT_EQ(ReadFile(folder / (std::string(file) + ".previous")), kept);
                }
            }
            EXPECT_EQ(ListIn(home), kListed) << run.log;
            fs::remove_all(root);
        }
    }
}

// Both generations of the player list lost while the players' profiles are on
// disk: the players come back from their profiles with their ids (names where
// a damaged copy still holds them), and the first of them is current.
TEST(HostilePlayerFiles, BothListGenerationsLostBringPlayersBackFromTheirProfiles)
{
    struct Case {
        const char* what;
        int damage;  // 0 empty, 1 zeros, 2 random bytes, 3 half, 4 last bytes cut, 5 missing, 6 far too large
        const char* listed;
    };
    const Case cases[] = {
        {"empty", 0, "*1:Player1 2:Player2 counter 7"},
        {"zero-filled", 1, "*1:Player1 2:Player2 counter 7"},
        {"random bytes", 2, "*1:Player1 2:Player2 counter 7"},
        {"cut in half", 3, "*1:Player1 2:Player2 counter 7"},
        {"last bytes cut", 4, "*1:Anna 2:Player2 counter 7"},
        {"missing", 5, "*1:Player1 2:Player2 counter 7"},
        {"far too large", 6, "*1:Player1 2:Player2 counter 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayersRoot prepared = PreparePlayers("lostlist");
        const fs::path &root = prepared.root, &home = prepared.home, &folder = prepared.folder;
        const std::string anna = ReadFile(folder / "user1");
        const std::string bert = ReadFile(folder / "user2");
        const std::string good = ReadFile(folder / "settings.dat");
        std::string bad;
        switch (c.damage) {
        case 1: bad.assign(good.size(), '\0'); break;
        case 2: for (size_t i = 0; i < good.size(); ++i) bad += char((i * 97 + 13) & 0xFF); break;
        case 3: bad = good.substr(0, good.size() / 2); break;
        case 4: bad = good.substr(0, good.size() - 3); break;
        default: break;
        }
        WriteBothGenerations(folder, "settings.dat", bad);
        if (c.damage == 5) {
            fs::remove(folder / "settings.dat");
            fs::remove(folder / "settings.dat.previous");
        } else if (c.damage == 6) {
            PutThing(folder / "settings.dat", Thing::Huge);
            PutThing(folder / "settings.dat.previous", Thing::Huge);
        }

        const RunResult run = RunProgram(root / "ostravine", home);
        EXPECT_TRUE(run.reachedEnd) << run.log;
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_NE(run.log.find("players brought back from their profiles"), std::string::npos) << run.log;
        // The list is on disk again before anything else reads it.
        EXPECT_TRUE(fs::is_regular_file(folder / "settings.dat"));
        // Anna, the current player, is written again at quit: her profile as
        // it was is its previous generation.
        EXPECT_EQ(ReadFile(folder / "user1.previous"), anna);
        EXPECT_EQ(ReadFile(folder / "user2"), bert);
        EXPECT_LE(LargestFile(folder), kMaxPlayerFileBytes);
        EXPECT_EQ(ListIn(home), c.listed) << run.log;
        fs::remove_all(root);
    }
}

// The list written when Dave was added lists four players, its previous
// generation three: one changed byte in the newest list, and the start brings
// Dave back from the profile with his name, listed and written back.
TEST(HostilePlayerFiles, APlayerAddedLastComesBackWhenTheNewestListIsDamaged)
{
    const fs::path root = PrepareRoot("newest");
    const fs::path home = root / "home";
    const fs::path folder = UserFolderBelow(home);
    WithUserFolder(home, [] {
        TSettings* settings = TSettings::Create("mysettings");
        for (const char* name : {"Alice", "Bob", "Carol", "Dave"})
            ASSERT_TRUE(settings->AddUser(name));
    });
    std::string bad = ReadFile(folder / "settings.dat");
    const size_t letter = bad.find("Bob");
    ASSERT_NE(letter, std::string::npos);
    bad[letter] = char(bad[letter] ^ 0x10);
    std::ofstream(folder / "settings.dat", std::ios::binary | std::ios::trunc) << bad;

    const RunResult run = RunProgram(root / "ostravine", home);
    EXPECT_TRUE(run.reachedEnd) << run.log;
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("players brought back from their profiles: 4:Dave\n"), std::string::npos) << run.log;
    EXPECT_EQ(ReadFile(folder / "settings.dat.damaged"), bad);
    EXPECT_EQ(ListIn(home), "1:Alice 2:Bob *3:Carol 4:Dave counter 0") << run.log;
    fs::remove_all(root);
}

// Values under a right checksum that the game itself never writes: each is
// mended to what the game would show, logged, and the list on disk follows.
TEST(HostilePlayerFiles, ValuesTheGameNeverWritesAreMended)
{
    std::vector<std::pair<int, std::string>> many;
    for (int id = 1; id <= 400; ++id)
        many.emplace_back(id, id == 1 ? "Anna" : "P" + std::to_string(id));
    struct Case {
        const char* what;
        std::string settings;
        const char* listed;
    };
    const Case cases[] = {
        {"current beyond the list", SettingsBody(5, 2, {{1, "Anna"}, {2, "Bert"}}), kListed},
        {"no current player", SettingsBody(-1, 2, {{1, "Anna"}, {2, "Bert"}}), kListed},
        {"current below -1", SettingsBody(-7, 2, {{1, "Anna"}, {2, "Bert"}}), kListed},
        {"name of 3000 letters", SettingsBody(0, 2, {{1, std::string(3000, 'A')}, {2, "Bert"}}),
         "*1:AAAAAAAAAA 2:Bert counter 7"},
        {"name with a zero byte", SettingsBody(0, 2, {{1, std::string("An\0na", 5)}, {2, "Bert"}}), kListed},
        {"name with letters the dialog refuses", SettingsBody(0, 2, {{1, "Anna"}, {2, "B\xC3\xA9rt \t!"}}),
         "*1:Anna 2:Brt counter 7"},
        {"empty name", SettingsBody(0, 2, {{1, "Anna"}, {2, ""}}), "*1:Anna 2:Player2 counter 7"},
        {"a name twice", SettingsBody(0, 2, {{1, "Anna"}, {2, "ANNA"}}), "*1:Anna 2:ANNA2 counter 7"},
        {"400 players", SettingsBody(0, 400, many), "*1:Anna 2:P2 3:P3 4:P4 5:P5 6:P6 counter 7"},
        {"400 players, current beyond the sixth", SettingsBody(200, 400, many),
         "1:Anna 2:P2 3:P3 4:P4 5:P5 *201:P201 counter 0"},
        {"one id for two players", SettingsBody(0, 1, {{1, "Anna"}, {1, "Bert"}}), "*1:Anna 3:Bert counter 7"},
        {"an id no player can have", SettingsBody(0, 2, {{1, "Anna"}, {-5, "Bert"}}), "*1:Anna 3:Bert counter 7"},
        {"last id below the players' ids", SettingsBody(0, 0, {{1, "Anna"}, {2, "Bert"}}), kListed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayersRoot prepared = PreparePlayers("values");
        const fs::path &root = prepared.root, &home = prepared.home, &folder = prepared.folder;
        WriteBothGenerations(folder, "settings.dat", Checked(c.settings));

        const RunResult run = RunProgram(root / "ostravine", home);
        EXPECT_TRUE(run.reachedEnd) << run.log;
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_NE(run.log.find("\nsettings: "), std::string::npos) << run.log;
        // The mended list was written back: read again, it needs no mending.
        const std::string saved = ReadFile(folder / "settings.dat");
        WithUserFolder(home, [] { TSettings::Create("mysettings")->Load(); });
        EXPECT_EQ(ReadFile(folder / "settings.dat"), saved);
        EXPECT_EQ(ListIn(home), c.listed) << run.log;
        fs::remove_all(root);
    }
}

// Without its single-copy guard two copies would save over each other: a lock
// file that cannot be used (here a folder in its place) stops the start, and
// the player is told why.
TEST(OddEnvironmentStart, AnUnusableLockFileStopsTheStartWithAMessage)
{
    const fs::path root = PrepareRoot("lockfolder");
    const fs::path lock = UserFolderBelow(root / "home") / "instance.lock";
    fs::create_directory(lock);
    const RunResult run = RunProgram(root / "ostravine", root / "home", {}, {}, 30);
    EXPECT_FALSE(run.reachedEnd) << run.log;
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(lock.string()), std::string::npos) << run.err;
    EXPECT_NE(run.log.find(lock.string()), std::string::npos) << run.log;
    fs::remove_all(root);
}

// The start-up files the game can go on without.
std::vector<std::string> DispensableStartupFiles()
{
    std::vector<std::string> files;
    const auto& essential = TGameApp::EssentialDataFiles();
    for (const std::string& file : TGameApp::StartupDataFiles())
        if (std::find(essential.begin(), essential.end(), file) == essential.end())
            files.push_back(file);
    return files;
}

INSTANTIATE_TEST_SUITE_P(StartupFiles, DamagedDataStart, ::testing::ValuesIn(DispensableStartupFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
