// The store's identity: one game per store file whatever name reaches it, and start-up
// messages that name the remedy of their own cause.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/store/PrefStore.h"
#include "engine/store/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;

TEST(PrefStoreIdentity, EveryNameOfTheFileMeetsTheLock) {
    enginetest::TempFolder dir;
    const fs::path file = dir / "prefs.sqlite";
    fs::create_directories(dir / "elsewhere");
    std::string error;
    auto first = PrefStore::Open(file, &error);
    ASSERT_TRUE(first) << error;
    ASSERT_TRUE(first->SetString("mine", "yes"));
    struct Case {
        const char* name;
        fs::path path;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"the same path", file, [](const fs::path&) {}},
        {"a hard link beside it", dir / "link.sqlite", [&](const fs::path& p) { fs::create_hard_link(file, p); }},
        {"a hard link in another folder", dir / "elsewhere" / "prefs.sqlite",
         [&](const fs::path& p) { fs::create_hard_link(file, p); }},
        {"a symbolic link", dir / "sym.sqlite", [&](const fs::path& p) { fs::create_symlink(file, p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(c.path);
        error.clear();
        EXPECT_FALSE(PrefStore::Open(c.path, &error));
        EXPECT_NE(error.find("another running game is using it"), std::string::npos) << error;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    }
    // The holder plays on; a tool that only reads still can, beside it (by the holder's name:
    // SQLite names its log after the name it opened).
    EXPECT_TRUE(first->SetString("still", "mine"));
    auto reader = PrefStore::Open(file, &error, PrefStore::Lock::None);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->GetString("still"), "mine");
    reader.reset();
    first.reset();
    auto second = PrefStore::Open(dir / "elsewhere" / "prefs.sqlite", &error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->GetString("still"), "mine");
}

// Runs `body` in a child process and gives what it wrote to the pipe; "" when the child could
// not set itself up.
std::string InChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const std::string said = body();
        [[maybe_unused]] const ssize_t n = ::write(fds[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}

std::string OpenError(const fs::path& file) {
    std::string error;
    auto store = PrefStore::Open(file, &error);
    return store ? "opened" : error;
}

// A file the player may not write (as a player who is not root: root writes through the bits).
std::string ReadOnlyFile(const fs::path& folder) {
    const fs::path file = folder / "prefs.sqlite";
    { PrefStore::Open(file, nullptr)->SetString("k", "v"); }
    fs::remove(folder / "prefs.sqlite.lock");  // the other player makes their own
    fs::permissions(folder, fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return InChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return std::string();
        return OpenError(file);
    });
}

// A disk with no space left: a small memory file system, filled, in a mount namespace of its own.
std::string FullDisk(const fs::path& folder, bool withStore) {
    return InChild([&] {
        if (const uid_t uid = ::geteuid(); uid != 0) {
            // Root of a user namespace of its own, mapped to this user, may mount there.
            if (::unshare(CLONE_NEWUSER) != 0) return std::string();
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        }
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0)
            return std::string();
        const fs::path file = folder / "prefs.sqlite";
        if (withStore) {
            auto store = PrefStore::Open(file, nullptr);
            if (!store) return std::string("could not make the store");
            store->SetString("k", "v");
        }
        {
            std::ofstream fill(folder / "fill", std::ios::binary);
            const std::string block(4096, 'x');
            while (fill.write(block.data(), block.size())) {
            }
        }
        for (const char* side : {"-wal", "-shm"}) fs::remove(folder / ("prefs.sqlite" + std::string(side)));
        return OpenError(file);
    });
}

TEST(PrefStoreIdentity, AStoreThatCannotBeWrittenNamesTheRemedyOfItsCause) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path&)> run;
        const char* what;
        const char* remedy;
    };
    const Case cases[] = {
        {"read-only file", ReadOnlyFile, "the file is read-only", "chmod u+w"},
        {"full disk, new store", [](const fs::path& f) { return FullDisk(f, false); }, "the disk is full",
         "free some space on the disk"},
        {"full disk, a store with data", [](const fs::path& f) { return FullDisk(f, true); }, "the disk is full",
         "free some space on the disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::TempFolder dir;
        const std::string error = c.run(dir.Path());
        ASSERT_FALSE(error.empty()) << "the child could not set up the case";
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        EXPECT_NE(error.find(c.remedy), std::string::npos) << error;
        EXPECT_EQ(error.find("writable"), std::string::npos) << "not the folder's remedy: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
