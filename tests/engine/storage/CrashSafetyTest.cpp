// A child process saves progress through the store as fast as it can and is killed at a
// random moment; after each kill the file opens without a word, passes the integrity
// check, holds at least the last win the child was told was saved, and that win whole:
// never a reset to the first-run values, never a level without its money.
#include "engine/storage/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/detail/SqliteDatabase.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

using namespace zr;
using zr::test::SetAsideCopies;
using zr::test::TempFolder;

namespace
{
constexpr int kCycles = 25;
constexpr int kMostWinsBeforeKill = 12;
constexpr int32_t kMoneyPerLevel = 10;

// The child: from the stored level on, stores each next win and reports its level once
// the store has acknowledged it. Never returns.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file, int report)
{
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
    for (int32_t level = std::max(store->Get("Level"), 1) + 1;; ++level)
    {
        if (!store->SetAll({{"Level", level}, {"Money", level * kMoneyPerLevel}}))
            _exit(2);
        if (write(report, &level, sizeof level) != sizeof level)
            _exit(3);
    }
}

// Waits for `wins` acknowledged wins, kills the child at once and returns the last one.
int32_t KillAfter(pid_t child, int report, int wins)
{
    int32_t acknowledged = 0;
    for (int i = 0; i < wins; ++i)
        if (read(report, &acknowledged, sizeof acknowledged) != sizeof acknowledged)
            break;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return acknowledged;
}

std::string IntegrityReport(const std::filesystem::path& file)
{
    Result<std::unique_ptr<SqliteDatabase>> opened = SqliteDatabase::OpenUnchecked(file);
    if (!opened)
        return opened.Error();
    std::unique_ptr<SqliteDatabase> raw = std::move(opened.Value());
    SqliteStatement check = raw->Prepare("PRAGMA integrity_check");
    SqliteStatement::Use use(check);
    return check.Next() == SqliteStatement::Step::Row ? check.ColumnText(0) : raw->LastError();
}
} // namespace

TEST(CrashSafety, KilledWhileSavingKeepsEveryAcknowledgedWinWhole)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "progress.db";
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> wins(1, kMostWinsBeforeKill);
    int32_t lastAcknowledged = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle)
    {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(pipeEnds[0]);
            SaveUntilKilled(file, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        const int32_t acknowledged = KillAfter(child, pipeEnds[0], wins(random));
        close(pipeEnds[0]);
        lastAcknowledged = std::max(lastAcknowledged, acknowledged);

        EXPECT_EQ(IntegrityReport(file), "ok");
        MemoryLogSink sink;
        std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
        EXPECT_TRUE(sink.lines.empty()) << sink.lines.front().text;
        const int32_t level = store->Get("Level");
        EXPECT_GE(level, lastAcknowledged) << "an acknowledged win is never lost";
        EXPECT_GT(level, 1) << "never a reset";
        EXPECT_EQ(store->Get("Money"), level * kMoneyPerLevel) << "a win is stored whole";
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_TRUE(SetAsideCopies(file).empty());
}

// Two processes that open the same fresh folder at once both get the file, with its
// tables made once; neither takes the other's fresh file for damage.
TEST(CrashSafety, TwoProcessesCreatingTheStoreAtOnceBothUseTheFile)
{
    constexpr int kRaces = 20;
    for (int race = 0; race < kRaces; ++race)
    {
        SCOPED_TRACE("race " + std::to_string(race));
        TempFolder folder;
        const std::filesystem::path file = folder / "progress.db";
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t children[2];
        for (int32_t i = 0; i < 2; ++i)
        {
            children[i] = fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0)
            {
                close(start[1]);
                char go = 0;
                (void)!read(start[0], &go, 1); // returns when the parent closes its end
                std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
                const bool onFile = dynamic_cast<SqliteKeyValueStore*>(store.get()) != nullptr;
                _exit(onFile && store->SetAll({{"Player" + std::to_string(i), i}}) ? 0 : 1);
            }
        }
        close(start[0]);
        close(start[1]);
        for (pid_t child : children)
        {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process lost the file";
        }
        EXPECT_TRUE(SetAsideCopies(file).empty());
        std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file);
        EXPECT_TRUE(store->Has("Player0") && store->Has("Player1"));
        if (::testing::Test::HasFailure())
            break;
    }
}
