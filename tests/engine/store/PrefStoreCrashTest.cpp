/*
 * Kills a writing process with SIGKILL and checks that the store it leaves behind still holds what
 * it had confirmed. A forked child writes numbered keys and sends each number through a pipe; the
 * parent collects the numbers, kills the child, then reopens the file and compares.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"
#include "engine/store/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;

std::string ValueFor(int32_t i) { return "value-" + std::to_string(i) + "-" + std::string(1500, 'x'); }

// The child acknowledges each set on the pipe only after the set returned; the parent kills it
// mid-stream. Everything acknowledged must be there after reopening, however the kill fell.
TEST(PrefStoreCrash, EveryAcknowledgedSetSurvivesAKill) {
    enginetest::TempFolder dir;
    const fs::path file = dir / "prefs.sqlite";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // Opened after the fork, because a SQLite connection must not be carried into a child
        // process.
        auto store = PrefStore::Open(file, nullptr);
        // _exit skips the exit handlers and stream buffers inherited from the test runner.
        if (!store) ::_exit(2);
        for (int32_t i = 0; i < 10'000'000; ++i) {
            const std::string key = "k" + std::to_string(i);
            const bool ok = (i % 3 == 0) ? store->SetInt(key, i) : store->SetString(key, ValueFor(i));
            if (!ok || ::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(fds[1]);

    // Enough sets that the log has been checkpointed into the file at least once.
    constexpr int32_t kKillAfter = 4000;
    std::vector<int32_t> acked;
    int32_t i = 0;
    // Reading goes on after the kill to collect numbers still in the pipe; it ends once the dead
    // child's write end is closed.
    while (::read(fds[0], &i, sizeof i) == sizeof i) {
        acked.push_back(i);
        if (acked.size() == kKillAfter) ::kill(child, SIGKILL);
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
    ASSERT_GE(acked.size(), static_cast<size_t>(kKillAfter));

    std::string error;
    auto store = PrefStore::Open(file, &error);
    ASSERT_TRUE(store) << error;
    // A store set aside as broken would mean the reopened one started empty.
    for (const auto& e : fs::directory_iterator(dir.Path())) {
        EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
    }
    for (size_t n = 0; n < acked.size(); ++n) {
        ASSERT_EQ(acked[n], static_cast<int32_t>(n));
        const std::string key = "k" + std::to_string(n);
        // Must match the child's choice of kind: multiples of 3 are integers, the rest text.
        if (n % 3 == 0) {
            ASSERT_EQ(store->Get(key), PrefStore::Value(int64_t(n))) << key;
        } else {
            ASSERT_EQ(store->Get(key), PrefStore::Value(ValueFor(static_cast<int32_t>(n)))) << key;
        }
    }
}

}  // namespace
