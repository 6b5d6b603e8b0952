#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/core/format.hpp"
#include "engine/store/key_value_store.hpp"
#include "tests/support/temp_directory.hpp"

namespace engine {
namespace {

const DateTime kNow = *DateTime::FromCivil(2026, 12, 23, 1, 15, 0);
constexpr std::array<const char*, 3> kKeys = {"user", "race_info", "daily_mission"};
constexpr std::size_t kValueBytes = 64 * 1024;

// Write number n (from 1) goes to this key.
const char* KeyOf(std::uint64_t n) {
    return kKeys[n % kKeys.size()];
}

// 64 KB that only write n produces (a header, then a splitmix64 stream seeded by n), so a
// value torn between two writes or mixed from two cannot pass for either.
std::string ValueOf(std::uint64_t n) {
    std::string value = Format("write {0};", static_cast<std::int64_t>(n));
    std::uint64_t state = n;
    while (value.size() < kValueBytes) {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        for (int digit = 0; digit < 16; ++digit, z >>= 4)
            value += "0123456789abcdef"[z & 15];
    }
    value.resize(kValueBytes);
    return value;
}

// The child: writes n, n+1, ... for ever, reporting each write once SetString has returned.
[[noreturn]] void RunWriter(const std::filesystem::path& path, std::uint64_t first, int report) {
    Database db;
    if (!db.Open(path, kNow).opened)
        _exit(3);
    KeyValueStore store(db);
    for (std::uint64_t n = first;; ++n) {
        if (!store.SetString(KeyOf(n), ValueOf(n)))
            _exit(4);
        if (write(report, &n, sizeof n) != sizeof n)
            _exit(5);
    }
}

// Reads one report; nothing once the writer is gone and the pipe is drained.
std::optional<std::uint64_t> ReadReport(int fd) {
    std::uint64_t n = 0;
    // Reports are 8 bytes, below PIPE_BUF, so they arrive whole.
    if (read(fd, &n, sizeof n) != sizeof n)
        return std::nullopt;
    return n;
}

// A short spin of `loops` iterations, so the kill lands at any point of a write; the wall clock is
// never read.
void Spin(int loops) {
    volatile int sink = 0;
    for (int i = 0; i < loops; ++i)
        sink = i;
    static_cast<void>(sink);
}

TEST(KeyValueStoreDurabilityTest, KilledWriterNeverLosesAReturnedWriteNorTearsAValue) {
    TempDirectory dir;
    const std::filesystem::path path = dir / "game.db";
    std::mt19937 random(20261223);
    // The last write per key known to be durable; 0 while the key was never written.
    std::array<std::uint64_t, kKeys.size()> durable{};
    std::uint64_t next = 1;
    constexpr int kKills = 60;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(Format("kill {0}, first write {1}", kill, static_cast<std::int64_t>(next)));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, next, fds[1]);
        }
        close(fds[1]);

        // Some kills land while the child is still opening (after 0 reports), most mid-write.
        std::uint64_t last = next - 1;
        const int reportsBeforeKill = std::uniform_int_distribution<int>(0, 12)(random);
        for (int r = 0; r < reportsBeforeKill; ++r) {
            const std::optional<std::uint64_t> n = ReadReport(fds[0]);
            ASSERT_TRUE(n) << "the writer stopped on its own";
            last = *n;
        }
        Spin(std::uniform_int_distribution<int>(0, 200000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        while (const std::optional<std::uint64_t> n = ReadReport(fds[0]))
            last = *n;
        close(fds[0]);
        for (std::uint64_t n = next; n <= last; ++n)
            durable[n % kKeys.size()] = n;
        // The write after the last report may have completed before the kill, or not.
        const std::uint64_t inFlight = last + 1;

        Database db;
        const OpenResult opened = db.Open(path, kNow);
        ASSERT_TRUE(opened.opened) << opened.error;
        ASSERT_TRUE(opened.setAside.empty()) << "a crash left a file that reads as damaged";
        const KeyValueStore store(db);
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            SCOPED_TRACE(kKeys[k]);
            const std::optional<std::string> value = store.FindString(kKeys[k]);
            if (inFlight % kKeys.size() == k && value == ValueOf(inFlight)) {
                durable[k] = inFlight;
                continue;
            }
            if (durable[k] == 0) {
                EXPECT_FALSE(value) << "a key never written holds a value";
            } else {
                ASSERT_TRUE(value) << "expected write " << durable[k] << ", the key is missing";
                EXPECT_TRUE(*value == ValueOf(durable[k]))
                    << "expected write " << durable[k] << ", found \"" << value->substr(0, 16)
                    << "...\" of " << value->size() << " bytes";
            }
        }
        next = inFlight + 1;
    }
    // The kills must have landed among writes, not only at start-up.
    EXPECT_GT(next, static_cast<std::uint64_t>(kKills * 3));
}

}  // namespace
}  // namespace engine
