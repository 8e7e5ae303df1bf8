#include <gtest/gtest.h>

#include "UserDataFixture.h"

#include <SDL.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Buffer.h"
#include "engine/core/File.h"
#include "engine/core/Logger.h"
#include "engine/core/Platform.h"
#include "engine/core/PlayerFile.h"

namespace fs = std::filesystem;

namespace {

class UserFolderTest : public UserDataFixture {
protected:
};

// While it lives, no file of this process grows past the given size, as on a
// full disk: the writes fail instead of raising the signal. SDL's own log
// output is held back meanwhile, so a stderr sent to a file does not meet it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        mSignal = std::signal(SIGXFSZ, SIG_IGN);
        SDL_LogGetOutputFunction(&mOutput, &mOutputData);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
        rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        SDL_LogSetOutputFunction(mOutput, mOutputData);
        std::signal(SIGXFSZ, mSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mSaved {};
    void (*mSignal)(int) = nullptr;
    SDL_LogOutputFunction mOutput = nullptr;
    void* mOutputData = nullptr;
};

// The data root the password database gives this account, "." when it has no usable home.
std::string AccountDataRoot()
{
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_dir || pw->pw_dir[0] != '/' || pw->pw_dir[1] == '\0' || !fs::is_directory(pw->pw_dir))
        return ".";
    return std::string(pw->pw_dir) + "/.local/share";
}

}  // namespace

TEST_F(UserFolderTest, LogicalPathsResolve)
{
    const std::string user = std::string(std::getenv("XDG_DATA_HOME")) + "/Korrim Games/OstravineMahjong2";
    EXPECT_EQ(TPlatform::Instance()->UserFolder(), user);
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"user:settings.dat", user + "/settings.dat"},
        {"textures/gui/sh1", "assets/textures/gui/sh1"},
        {"assets/x.png", "assets/x.png"},
        {"/data/assets/x.png", "/data/assets/x.png"},
        {"a/user:b", "assets/a/user:b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveLogicalPath(c.in), c.out) << c.in;
}

TEST_F(UserFolderTest, UserFoldersAreCreatedBothLevels)
{
    EXPECT_TRUE(fs::is_directory(TPlatform::Instance()->CompanyFolder()));
    EXPECT_TRUE(fs::is_directory(TPlatform::Instance()->UserFolder()));
}

TEST(AppDataFolder, NeverTheFileSystemRoot)
{
    const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(GetAppDataFolder(), AccountDataRoot());
    setenv("HOME", "/", 1);
    EXPECT_EQ(GetAppDataFolder(), AccountDataRoot());
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(GetAppDataFolder(), AccountDataRoot());
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(GetAppDataFolder(), "/home/p/.local/share");
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

// Started with no environment at all, the game keeps its files in the
// account's home, not beside an executable a system-wide install cannot write.
TEST(AppDataFolder, WithoutHomeTheAccountsHomeIsUsed)
{
    if (AccountDataRoot() == ".")
        GTEST_SKIP() << "this account has no home folder in the password database";
    const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const std::string root = GetAppDataFolder();
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(root, std::string(getpwuid(getuid())->pw_dir) + "/.local/share");
}

TEST_F(UserFolderTest, FileCopiesShareTheHandle)
{
    TFile writer;
    ASSERT_TRUE(writer.Open("user:data.bin", true));
    EXPECT_EQ(writer.Write("abcd", 4), 4u);
    writer.Close();

    TFile a;
    ASSERT_TRUE(a.Open("user:data.bin", false));
    EXPECT_EQ(a.Size(), 4);
    TFile b = a;
    a.Close();
    EXPECT_FALSE(a.IsOpen());
    ASSERT_TRUE(b.IsOpen());
    char buf[4];
    EXPECT_EQ(b.Read(buf, 4), 1);
    EXPECT_EQ(b.Read(buf, 1), 0);
    b.Close();
    EXPECT_EQ(b.Read(buf, 1), -1);
    EXPECT_EQ(b.Size(), -1);

    TFile missing;
    EXPECT_FALSE(missing.Open("user:nothing-here", false));
    EXPECT_FALSE(FileExists("user:nothing-here"));
    EXPECT_TRUE(FileExists("user:data.bin"));
}

TEST_F(UserFolderTest, AtomicWriteReplacesWholeFile)
{
    ASSERT_TRUE(WriteFileAtomic("user:a.dat", "first", 5));
    ASSERT_TRUE(WriteFileAtomic("user:a.dat", "second!", 7));
    std::string text;
    ASSERT_TRUE(ReadWholeFile("user:a.dat", text));
    EXPECT_EQ(text, "second!");
    EXPECT_FALSE(FileExists("user:a.dat.tmp"));
    EXPECT_FALSE(WriteFileAtomic("user:no/such/folder/x", "x", 1));
}

TEST_F(UserFolderTest, LogHoldsExactlyTheLinesOfTheLastRun)
{
    TLogger::Log("first run %d", 1);
    TLogger::Destroy();
    TLogger::Log("second run %s", "a");
    TLogger::Log("100%% sure %c!", 'x');
    TLogger::Log("%s", std::string(20000, 'w').c_str());
    const std::string path = TLogger::Instance()->FilePath();
    EXPECT_EQ(path, TPlatform::Instance()->UserFolder() + "/log.txt");
    const std::string text = ReadFile(path);
    EXPECT_EQ(text, "second run a\n100% sure x!\n" + std::string(10239, 'w') + "\n");
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

// The last run's log is replaced only by a new log that holds a line: a full
// folder, or one that takes no new file (read-only), keeps a log to read.
TEST_F(UserFolderTest, TheLastLogStaysUntilTheNewOneHoldsALine)
{
    const std::string log = UserPath("log.txt");
    const std::string temp = log + ".tmp";
    struct Case {
        const char* what;
        bool takesNoNewFile;  // the temporary name cannot be made
        bool full;
        const char* afterFirstLine;
        const char* afterRoomAgain;
    } cases[] = {
        {"full", false, true, "last run\n", "later\n"},
        {"takes no new file", true, false, "new run\n", "new run\nlater\n"},
        {"full and takes no new file", true, true, "last run\n", "later\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLogger::Destroy();
        std::ofstream(log, std::ios::binary | std::ios::trunc) << "last run\n";
        if (c.takesNoNewFile)
            fs::create_directory(temp);
        {
            std::optional<FileSizeLimit> full;
            if (c.full)
                full.emplace(0);
            TLogger::Log("new run");
        }
        EXPECT_EQ(ReadFile(log), c.afterFirstLine);
        EXPECT_EQ(fs::exists(temp), c.takesNoNewFile);  // only the blocking folder
        TLogger::Log("later");
        EXPECT_EQ(ReadFile(log), c.afterRoomAgain);
        EXPECT_EQ(TLogger::Instance()->FilePath(), log);
        fs::remove(temp);
    }
}

// A line that does not fit is left out whole: the log never ends in half a line.
TEST_F(UserFolderTest, ALineThatDoesNotFitIsLeftOutWhole)
{
    TLogger::Destroy();
    {
        FileSizeLimit room(16);
        TLogger::Log("a line too long for the room");
        TLogger::Log("fits");
        TLogger::Log("no room for this");
        TLogger::Log("ok");
    }
    EXPECT_EQ(ReadLog(), "fits\nok\n");
    EXPECT_FALSE(fs::exists(UserPath("log.txt.tmp")));
}

// The player deleted the user folder while playing: the next save makes both
// levels again and keeps the progress.
TEST_F(UserFolderTest, ADeletedUserFolderIsMadeAgainAtTheNextSave)
{
    fs::remove_all(TPlatform::Instance()->CompanyFolder());
    TBufferBin saved;
    saved.WriteByte(7);
    EXPECT_TRUE(SavePlayerFile("user:settings.dat", saved));
    EXPECT_TRUE(fs::is_directory(TPlatform::Instance()->UserFolder()));
    TBufferBin loaded;
    EXPECT_TRUE(LoadPlayerFile("user:settings.dat", loaded, [](TBufferBin& b) { return b.ReadByte() == 7; }));
}

// Setting the window's mode logs SDL's error only when one of its calls failed.
TEST_F(UserFolderTest, AWindowModeThatWorkedLogsNoError)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    TPlatform::Instance()->SetWindow(window);
    SDL_SetError("an older error");
    TPlatform::Instance()->SetDisplayMode(800, 600, false);
    TPlatform::Instance()->SetWindow(nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const std::string log = ReadLog();
    EXPECT_NE(log.find("set window size: w=800 h=600"), std::string::npos) << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

// A relative XDG_DATA_HOME is passed over for ~/.local/share, and every
// missing level of that is made; nothing is made from the relative value.
TEST(AppDataFolder, EveryMissingLevelIsMadeAndNothingFromARelativeValue)
{
    const std::string savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const fs::path scratch = fs::path(savedXdg) / "levels";
    const fs::path cwd = scratch / "cwd";
    fs::create_directories(cwd);
    const fs::path savedCwd = fs::current_path();
    fs::current_path(cwd);
    setenv("XDG_DATA_HOME", "rel/data", 1);
    setenv("HOME", (scratch / "home").c_str(), 1);  // holds nothing yet

    TPlatform platform;
    platform.SetGameName("OstravineMahjong2");
    platform.SetCompanyName("Korrim Games");
    platform.CreateUserFolders();
    EXPECT_TRUE(fs::is_directory(scratch / "home/.local/share/Korrim Games/OstravineMahjong2"));
    EXPECT_FALSE(fs::exists(cwd / "rel"));
    EXPECT_TRUE(fs::is_empty(cwd));

    fs::current_path(savedCwd);
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    fs::remove_all(scratch);
}

// Only one process at a time holds a user folder; the claim ends with its holder.
TEST_F(UserFolderTest, OneHolderOfTheUserFolderAtATime)
{
    auto* first = new TPlatform();
    TPlatform second;
    for (TPlatform* p : {first, &second}) {
        p->SetGameName("OstravineMahjong2");
        p->SetCompanyName("Korrim Games");
    }
    using R = TPlatform::TLockResult;
    EXPECT_EQ(first->LockUserFolder(), R::Taken);
    EXPECT_EQ(first->LockUserFolder(), R::Taken);  // asking again changes nothing
    EXPECT_EQ(second.LockUserFolder(), R::HeldByAnother);
    delete first;
    EXPECT_EQ(second.LockUserFolder(), R::Taken);
    second.UnlockUserFolder();
}

// A home where no user folder can be made, because a file stands where a
// folder should be or a level cannot be made at all: the game plays, with
// nothing to guard and every save refused (which the player is told).
TEST_F(UserFolderTest, AHomeThatIsAFilePlaysLikeAHomeThatCannotBeMade)
{
    const std::string savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const fs::path scratch = fs::path(savedXdg) / "file-homes";
    fs::create_directories(scratch / "home" / "Korrim Games");
    std::ofstream(scratch / "file") << "x";
    std::ofstream(scratch / "home" / "Korrim Games" / "OstravineMahjong2") << "x";
    struct Case {
        const char* what;
        std::string xdg;  // empty: unset
        std::string home;
    } cases[] = {
        {"XDG_DATA_HOME names a file", scratch / "file", savedHome},
        {"HOME names a file, XDG_DATA_HOME unset", "", scratch / "file"},
        {"a file in the user folder's place", scratch / "home", savedHome},
        {"a home under a file", scratch / "file" / "below", savedHome},
        {"a home that cannot be made", "/proc/om-no-such-home", savedHome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.xdg.empty())
            setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home.c_str(), 1);
        TPlatform* platform = TPlatform::Instance();
        platform->CreateUserFolders();
        EXPECT_EQ(platform->LockUserFolder(), TPlatform::TLockResult::Taken) << platform->LockProblem();
        EXPECT_EQ(platform->LockProblem(), "");
        TBufferBin saved;
        saved.WriteByte(7);
        EXPECT_FALSE(SavePlayerFile("user:settings.dat", saved));
        platform->UnlockUserFolder();
    }
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(ReadFile((scratch / "file").string()), "x");
    fs::remove_all(scratch);
}

namespace {

// Two holders in turn of a user folder that takes no new file, first without
// a lock file in it, then with one left there; the user folder is made below
// XDG_DATA_HOME. Answers what each claim gave, or why none was tried.
std::string ClaimsOnAReadOnlyUserFolder()
{
    TPlatform maker;
    maker.SetGameName("OstravineMahjong2");
    maker.SetCompanyName("Korrim Games");
    maker.CreateUserFolders();
    const std::string folder = maker.UserFolder();
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(folder.c_str(), W_OK) == 0) {
        fs::permissions(folder, fs::perms::owner_all);
        return "permissions do not stop this account: a read-only folder cannot be made";
    }
    const auto name = [](TPlatform::TLockResult r) {
        return r == TPlatform::TLockResult::Taken           ? "taken"
               : r == TPlatform::TLockResult::HeldByAnother ? "held by another"
                                                            : "cannot take";
    };
    std::string claims;
    for (bool withLockFile : {false, true}) {
        if (withLockFile) {
            fs::permissions(folder, fs::perms::owner_all);
            std::ofstream(folder + "/" + TPlatform::kLockFileName);
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
        TPlatform first;
        TPlatform second;
        for (TPlatform* p : {&first, &second}) {
            p->SetGameName("OstravineMahjong2");
            p->SetCompanyName("Korrim Games");
        }
        claims += withLockFile ? "with a lock file: " : "without a lock file: ";
        claims += name(first.LockUserFolder());
        claims += std::string(", ") + name(second.LockUserFolder()) + "\n";
    }
    fs::permissions(folder, fs::perms::owner_all);
    return claims;
}

// Runs f in a child process that has dropped to the account "nobody", with
// XDG_DATA_HOME a fresh folder of that account's under /tmp; answers what f
// answered there, or what went wrong.
std::string AsNobody(const std::function<std::string()>& f)
{
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        return "no account \"nobody\"";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    char pattern[] = "/tmp/om-nobody-XXXXXX";
    if (!mkdtemp(pattern))
        return "no folder under /tmp";
    const std::string home = pattern;
    int pipeFds[2];
    if (::chown(home.c_str(), uid, gid) != 0 || ::pipe(pipeFds) != 0) {
        fs::remove_all(home);
        return "the folder could not be handed over";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string answer;
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::getuid() == 0)
            answer = "could not become nobody";
        else {
            setenv("XDG_DATA_HOME", home.c_str(), 1);
            answer = f();
        }
        size_t done = 0;
        while (done < answer.size()) {
            const ssize_t n = ::write(pipeFds[1], answer.data() + done, answer.size() - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        _exit(0);
    }
    ::close(pipeFds[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    fs::remove_all(home);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        answer += "(the child ended with status " + std::to_string(status) + ")";
    return answer;
}

}  // namespace

// A folder that takes no new file is guarded all the same: by a lock file
// already there, else by the folder itself. Root writes anywhere, so as root
// (CI) the claims are tried by a child that has become "nobody".
TEST_F(UserFolderTest, AReadOnlyUserFolderHasOneHolderToo)
{
    const std::string claims = ::geteuid() == 0 ? AsNobody(ClaimsOnAReadOnlyUserFolder) : ClaimsOnAReadOnlyUserFolder();
    EXPECT_EQ(claims, "without a lock file: taken, held by another\n"
                      "with a lock file: taken, held by another\n");
}

// The compose cache goes in a closed folder of the user folder, unless the
// player named one.
TEST_F(UserFolderTest, ComposeCacheFolder)
{
    const char* saved = std::getenv("XCOMPOSECACHE");
    const std::string savedValue = saved ? saved : "";
    const std::string folder = TPlatform::Instance()->UserFolder() + "/compose-cache";

    setenv("XCOMPOSECACHE", "/elsewhere", 1);
    TPlatform::Instance()->UseComposeCache();
    EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/elsewhere");
    EXPECT_FALSE(fs::exists(folder));

    unsetenv("XCOMPOSECACHE");
    TPlatform::Instance()->UseComposeCache();
    ASSERT_NE(std::getenv("XCOMPOSECACHE"), nullptr);
    EXPECT_EQ(std::string(std::getenv("XCOMPOSECACHE")), folder);
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    if (saved)
        setenv("XCOMPOSECACHE", savedValue.c_str(), 1);
    else
        unsetenv("XCOMPOSECACHE");
}

// A named pipe, a folder or a device in place of a data file reads as a
// missing file, at once: opening a pipe would wait for a writer forever.
TEST_F(UserFolderTest, OnlyRegularFilesOpen)
{
    const std::string folder = TPlatform::Instance()->UserFolder();
    ASSERT_EQ(::mkfifo((folder + "/pipe.xml").c_str(), 0600), 0);
    fs::create_directory(folder + "/folder.xml");
    fs::create_symlink("/dev/zero", folder + "/zero.xml");
    for (const char* name : {"user:pipe.xml", "user:folder.xml", "user:zero.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FileExists(name));
        TFile file;
        EXPECT_FALSE(file.Open(name, false));
        std::string bytes;
        EXPECT_FALSE(ReadWholeFile(name, bytes));
    }
    TFile write;
    EXPECT_FALSE(write.Open("user:pipe.xml", true));
    EXPECT_TRUE(WriteFileAtomic("user:ok.txt", "x", 1));
    EXPECT_TRUE(FileExists("user:ok.txt"));
    TFile read;
    ASSERT_TRUE(read.Open("user:ok.txt", false));
    EXPECT_EQ(read.Size(), 1);
}
