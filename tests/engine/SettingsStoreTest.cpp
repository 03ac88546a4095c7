/*
 * Tests the settings store, which keeps typed values under string keys in an SQLite file or in
 * memory. Most checks follow one path: set values, open the store again on the same file and read
 * them back, so that what is compared came from the disk. Forked children stand in for other
 * processes, writers killed halfway and processes whose disk is full; they report through exit
 * codes or a pipe, since a failed expectation in a child would not reach the test runner. Damaged
 * and hand-edited files are written directly, and LogCapture shows whether the store reported an
 * error.
 */
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include "engine/prefs/SettingsStore.h"

#include "engine/util/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::SettingsStore;

using support::TempDir;

// MovedAsideFiles looks for copies whose names begin with this file name, so the two have to
// change together.
fs::path StoreIn(const TempDir& dir) {
    return dir.Path() / "settings.db";
}

// A file that does not exist reads as an empty string, which lets a log that should be absent be
// compared like one that is there.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs body in a forked child, which exits with body's result and never returns into the test
// runner; gives that exit code, or -1 when the child did not exit normally.
int InChild(const std::function<int()>& body) {
    // The body returns before _exit, so its local stores are closed as usual, while the test's own
    // objects, copied by the fork, are not destroyed a second time and the runner's exit handlers
    // do not run. An exit code has 8 bits, so bodies return small numbers; a child killed by a
    // signal gives -1.
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Entry {
    std::string key;
    std::variant<int, float, std::string> value;
};

// Keys and values are bound parameters: none of these may change the statement they go into.
const std::vector<Entry>& Entries() {
    // The numbers are the ends of the int and float ranges, compared later with ==, so a rounded
    // value would show. The value with a zero byte is built with its length, 3, because a plain
    // literal would end at "a".
    static const std::vector<Entry> entries = {
        {"level", 12},
        {"money", INT_MAX},
        {"debt", INT_MIN},
        {"volume", 0.35f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"largest", FLT_MAX},
        {"lowest", -FLT_MAX},
        {"name", std::string("Player")},
        {"it's \"quoted\"", std::string("O'Brien said \"hi\"")},
        {"x'); DROP TABLE settings; --", std::string("'; DELETE FROM settings; --")},
        {"?1 :key @value", std::string("%s %n {} ?2")},
        {"ключ 🎮", std::string("värde ✓ 日本語")},
        {"", std::string("the empty key")},
        {"empty", std::string()},
        {"nul", std::string("a\0b", 3)},
    };
    return entries;
}

bool Set(SettingsStore& store, const Entry& entry) {
    // get_if gives null unless the variant holds that type, so the held type picks the setter. A
    // type added to Entry without a branch here would make std::get throw.
    if (const int* value = std::get_if<int>(&entry.value)) return store.SetInt(entry.key, *value);
    if (const float* value = std::get_if<float>(&entry.value)) {
        return store.SetFloat(entry.key, *value);
    }
    return store.SetString(entry.key, std::get<std::string>(entry.value));
}

bool SetAll(SettingsStore& store) {
    return std::all_of(Entries().begin(), Entries().end(),
                       [&](const Entry& entry) { return Set(store, entry); });
}

void ExpectAll(const SettingsStore& store) {
    for (const Entry& entry : Entries()) {
        SCOPED_TRACE("key '" + entry.key + "'");
        EXPECT_TRUE(store.HasKey(entry.key));
        if (const int* value = std::get_if<int>(&entry.value)) {
            // None of the entries holds -7 or "default", so a key that is missing or has another
            // type cannot pass for a match.
            EXPECT_EQ(store.GetInt(entry.key, -7), *value);
        } else if (const float* value = std::get_if<float>(&entry.value)) {
            EXPECT_EQ(store.GetFloat(entry.key, -7.0f), *value);
        } else {
            EXPECT_EQ(store.GetString(entry.key, "default"), std::get<std::string>(entry.value));
        }
    }
}

TEST(SettingsStore, ValuesRoundTripInOneStore) {
    const auto store = SettingsStore::InMemory();
    ASSERT_TRUE(SetAll(*store));
    ExpectAll(*store);
    // An empty view may have no data at all; it is still the empty string, not SQL NULL.
    ASSERT_TRUE(store->SetString(std::string_view(), std::string_view()));
    EXPECT_EQ(store->GetString("", "default"), "");
}

TEST(SettingsStore, ValuesSetByAnotherProcessAreReadBack) {
    TempDir dir;
    // The store is a temporary: it is destroyed, and the file closed, before the child exits. The
    // parent then has nothing but the file to read from.
    ASSERT_EQ(InChild([&] { return SetAll(*SettingsStore::Open(StoreIn(dir))) ? 0 : 1; }), 0);
    LogCapture log;
    const auto store = SettingsStore::Open(StoreIn(dir));
    EXPECT_FALSE(log.HasError());
    ExpectAll(*store);
}

TEST(SettingsStore, ReadsGiveTheDefaultUnlessTheKeyHoldsThatType) {
    using Setup = std::function<void(SettingsStore&)>;
    struct Case {
        const char* name;
        Setup setup;
        bool present;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // A key holds one type at a time, and a read of another type gives the default with no
    // conversion: 4.0f is not read as the int 4, nor the string "12" as the number 12. A later set
    // replaces type and value together.
    const Case cases[] = {
        {"missing", [](SettingsStore&) {}, false, -1, -1.5f, "default"},
        {"int", [](SettingsStore& s) { s.SetInt("k", 3); }, true, 3, -1.5f, "default"},
        {"float", [](SettingsStore& s) { s.SetFloat("k", 2.5f); }, true, -1, 2.5f, "default"},
        {"whole float", [](SettingsStore& s) { s.SetFloat("k", 4.0f); }, true, -1, 4.0f, "default"},
        {"numeric string", [](SettingsStore& s) { s.SetString("k", "12"); }, true, -1, -1.5f, "12"},
        {"int replaced by string",
         [](SettingsStore& s) {
             s.SetInt("k", 3);
             s.SetString("k", "three");
         },
         true, -1, -1.5f, "three"},
        {"string replaced by float",
         [](SettingsStore& s) {
             s.SetString("k", "three");
             s.SetFloat("k", 0.25f);
         },
         true, -1, 0.25f, "default"},
        {"deleted",
         [](SettingsStore& s) {
             s.SetInt("k", 3);
             s.DeleteKey("k");
         },
         false, -1, -1.5f, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = SettingsStore::InMemory();
        c.setup(*store);
        EXPECT_EQ(store->HasKey("k"), c.present);
        EXPECT_EQ(store->GetInt("k", -1), c.asInt);
        EXPECT_EQ(store->GetFloat("k", -1.5f), c.asFloat);
        EXPECT_EQ(store->GetString("k", "default"), c.asString);
    }
    const auto store = SettingsStore::InMemory();
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
}

TEST(SettingsStore, DeletesAreKeptAcrossReopening) {
    TempDir dir;
    auto store = SettingsStore::Open(StoreIn(dir));
    ASSERT_TRUE(store->SetInt("level", 5));
    ASSERT_TRUE(store->SetString("name", "Player"));
    ASSERT_TRUE(store->SetFloat("volume", 0.5f));
    EXPECT_TRUE(store->DeleteKey("level"));
    // Deleting a key that is not there counts as success; false is left for a delete that failed.
    EXPECT_TRUE(store->DeleteKey("never set"));

    // The right-hand side is evaluated first, so the new store opens while the old one is still
    // open, and the assignment then closes the old one. The delete must already be visible to a
    // second connection at that point.
    store = SettingsStore::Open(StoreIn(dir));
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->GetInt("level", -1), -1);
    EXPECT_EQ(store->GetString("name"), "Player");
    EXPECT_TRUE(store->DeleteAll());

    store = SettingsStore::Open(StoreIn(dir));
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_FALSE(store->HasKey("volume"));
    EXPECT_TRUE(store->SetInt("level", 1));
}

// Reads the child's reports of returned sets until there are limit of them or the pipe is
// closed; false when one comes out of order.
bool ReadReports(int pipe, int& returned, int limit) {
    // returned is both the count so far and the number expected next, and it carries over from
    // call to call. A limit of 0 reads nothing. An int is small enough for a pipe to pass it
    // whole, so a shorter read means that the pipe is closed or has failed.
    for (int set; returned < limit && read(pipe, &set, sizeof set) == sizeof set; ++returned) {
        if (set != returned) return false;
    }
    return true;
}

// The child sets keys round after round and reports each set once it has returned. It is killed
// a random moment after a random number of reports, which lands in a commit, in a checkpoint
// (one every thousand or so sets) or, in every fifth run, in its open. Set number s writes
// round s / Keys + 1 to key s % Keys.
TEST(SettingsStore, KilledWriterLosesNoSetThatReturned) {
    constexpr int Runs = 25;
    constexpr int Keys = 50;
    constexpr int MaxSetsBeforeKill = 2500;
    constexpr int MaxPauseMicroseconds = 2000;
    const auto key = [](int index) { return "k" + std::to_string(index); };
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> setsBeforeKill(1, MaxSetsBeforeKill);
    std::uniform_int_distribution<int> pauseBeforeKill(0, MaxPauseMicroseconds);
    for (int run = 0; run < Runs; ++run) {
        TempDir dir;
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            const auto store = SettingsStore::Open(StoreIn(dir));
            for (int set = 0;; ++set) {
                if (!store->SetInt(key(set % Keys), set / Keys + 1)) _exit(1);
                if (write(reports[1], &set, sizeof set) != sizeof set) _exit(1);
            }
        }
        // The parent has to give up its own copy of the write end. With it open, the pipe would
        // not end at the child's death, and the last ReadReports would wait for ever.
        close(reports[1]);
        int returned = 0;
        // Every fifth run waits for no report, so that the kill can land while the store is still
        // being opened.
        bool inOrder = ReadReports(reports[0], returned, run % 5 == 0 ? 0 : setsBeforeKill(random));
        const int pause = pauseBeforeKill(random);
        usleep(static_cast<useconds_t>(pause));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child may have reported more sets between the last read and the kill, and those
        // reports are still in the pipe. ReadReports stands on the left of && so that it runs, and
        // returned is brought up to date, even if inOrder is already false.
        inOrder = ReadReports(reports[0], returned, INT_MAX) && inOrder;
        close(reports[0]);
        SCOPED_TRACE(testing::Message() << "run " << run << ": killed " << pause << " us after "
                                        << "a report, with " << returned << " sets returned");
        ASSERT_TRUE(inOrder);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: a set failed";

        LogCapture log;
        const auto store = SettingsStore::Open(StoreIn(dir));
        EXPECT_FALSE(log.HasError());
        // With 50 keys and 120 sets returned, key 19 was written by sets 19, 69 and 119: (120 - 1
        // - 19) / 50 + 1 = 3, and it must hold 3. Key 20 had sets 20 and 70, so rounds is 2. Set
        // 120 is also key 20's, as 120 % 50 = 20, and it may have been committed without being
        // reported, so 3 is accepted there too.
        for (int index = 0; index < Keys; ++index) {
            // The last round that returned for this key, and the set in flight at the kill.
            const int rounds = returned > index ? (returned - 1 - index) / Keys + 1 : 0;
            const bool inFlight = returned % Keys == index;
            const int value = store->GetInt(key(index), 0);
            if (!(value == rounds || (inFlight && value == rounds + 1))) {
                ADD_FAILURE() << key(index) << " holds " << value << ", expected " << rounds
                              << (inFlight ? " or the set in flight" : "");
            }
        }
    }
}

std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

std::string WholeDatabase(const fs::path& file) {
    {
        // The inner block closes the store before the file is read; until then part of the data
        // may still be in the log. The values add up to 60,000 bytes, so half of the file is far
        // from a complete database.
        const auto store = SettingsStore::Open(file);
        for (int i = 0; i < 200; ++i) {
            store->SetString("key" + std::to_string(i),
                             std::string(300, static_cast<char>('a' + i % 26)));
        }
    }
    return ReadFile(file);
}

std::vector<fs::path> MovedAsideFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        // The log and shared-memory files moved along with a store are left out, so the result has
        // one path for each store moved aside. It is sorted because a directory is listed in no
        // particular order.
        const std::string name = entry.path().filename().string();
        if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The log of a writer that died before its last set reached the database file.
std::string PendingWal(const fs::path& file) {
    InChild([&] {
        // Left open: closing would move the log into the database file.
        SettingsStore* store = SettingsStore::Open(file).release();
        return store->SetInt("level", 99) ? 0 : 1;
    });
    return ReadFile(file.string() + "-wal");
}

// Each bad file is met twice in a row, within the same second: the second one must not
// overwrite the first one's moved-aside copy.
TEST(SettingsStore, CorruptFileIsMovedAsideAndAFreshStoreOpens) {
    TempDir scratch;
    const std::string whole = WholeDatabase(scratch.Path() / "whole.db");
    // The log comes from a store opened on the same bytes as whole, so it belongs to that
    // database. The last but one case puts it beside a truncated copy.
    const fs::path logged = scratch.Path() / "logged.db";
    WriteFile(logged, whole);
    const std::string wal = PendingWal(logged);
    ASSERT_FALSE(wal.empty());
    // Edits to the stored schema that keep its length keep the file a valid database.
    const auto withSchemaEdit = [&](const std::string& from, const std::string& to) {
        // The replacement texts are as long as "type TEXT", so nothing in the file shifts and
        // SQLite can still read it; it is the table's definition that no longer fits. If the
        // schema's wording changes, the lookup throws, so a case cannot go on with an unedited
        // file.
        std::string bytes = whole;
        const std::size_t at = bytes.find(from);
        if (at == std::string::npos) throw std::logic_error("no '" + from + "' in the schema");
        return bytes.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string wal;
        bool movedAside;
    };
    const Case cases[] = {
        {"random bytes", RandomBytes(8192, 1), "", true},
        {"header then random bytes", std::string("SQLite format 3\0", 16) + RandomBytes(4080, 2),
         "", true},
        {"truncated database", whole.substr(0, whole.size() / 2), "", true},
        {"table without the type column", withSchemaEdit("type TEXT", "kind TEXT"), "", true},
        {"column of another type", withSchemaEdit("type TEXT", "type BLOB"), "", true},
        {"truncated database beside its WAL", whole.substr(0, whole.size() / 2), wal, true},
        {"empty file, which is an empty database", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path storeWal = StoreIn(dir).string() + "-wal";
        for (int time = 1; time <= 2; ++time) {
            WriteFile(StoreIn(dir), c.bytes);
            if (!c.wal.empty()) WriteFile(storeWal, c.wal);
            LogCapture log;
            auto store = SettingsStore::Open(StoreIn(dir));
            EXPECT_EQ(log.HasError("moved it aside"), c.movedAside);
            EXPECT_EQ(store->Name(), StoreIn(dir).string());
            // The log case carries level = 99 in its WAL. Finding no "level" shows that the old
            // log was not applied to the fresh store.
            EXPECT_FALSE(store->HasKey("level"));
            ASSERT_TRUE(store->SetInt("level", time));
            store = SettingsStore::Open(StoreIn(dir));
            EXPECT_EQ(store->GetInt("level"), time);

            const std::vector<fs::path> aside = MovedAsideFiles(dir.Path());
            // One copy after the first round and two after the second. The loop below compares
            // both with the bad bytes, so an overwritten copy would show.
            ASSERT_EQ(aside.size(), c.movedAside ? static_cast<std::size_t>(time) : 0u);
            for (const fs::path& file : aside) {
                EXPECT_TRUE(ReadFile(file) == c.bytes) << file;
                EXPECT_TRUE(ReadFile(file.string() + "-wal") == c.wal) << file;
            }
        }
    }
}

TEST(SettingsStore, UnusablePathFallsBackToMemory) {
    TempDir dir;
    // A plain file where a directory is needed makes creating the directory fail whatever rights
    // the test runs with.
    const fs::path blocker = dir.Path() / "not-a-directory";
    WriteFile(blocker, "keep me");
    LogCapture log;
    const auto store = SettingsStore::Open(blocker / "settings.db");
    EXPECT_TRUE(log.HasError("cannot create its directory"));
    EXPECT_EQ(store->Name(), "in memory");
    EXPECT_TRUE(store->SetInt("level", 3));
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(ReadFile(blocker), "keep me");
}

// Limits the size of the files this process writes, without the signal, which makes the disk
// full for it alone; gives the limit it had, or nothing when it cannot.
std::optional<rlimit> LimitFileSize(rlim_t bytes) {
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit before = limit;
    // The soft limit alone is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::nullopt;
    return before;
}

TEST(SettingsStore, FailedSetReturnsFalseAndKeepsTheOldValue) {
    {
        LogCapture log;
        const auto store = SettingsStore::InMemory();
        ASSERT_TRUE(store->SetFloat("volume", 0.5f));
        // Not-a-number and both infinities are refused, and the value set before is still read
        // after each attempt.
        for (const float notFinite : {std::nanf(""), std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity()}) {
            SCOPED_TRACE(notFinite);
            EXPECT_FALSE(store->SetFloat("volume", notFinite));
            EXPECT_TRUE(log.HasError("cannot save 'volume'"));
            EXPECT_EQ(store->GetFloat("volume"), 0.5f);
        }
    }
    // A file size limit makes the disk full for the child alone. Its exit code names the
    // first check that failed.
    TempDir dir;
    const int failedCheck = InChild([&] {
        LogCapture log;
        const auto store = SettingsStore::Open(StoreIn(dir));
        if (!store->SetString("save", "before")) return 1;
        // The limit leaves 256 KiB for a file, enough for the small values, while the 1 MiB string
        // below cannot fit.
        const std::optional<rlimit> unlimited = LimitFileSize(256 * 1024);
        if (!unlimited) return 2;
        if (store->SetString("save", std::string(1 << 20, 'x'))) return 3;
        if (!log.HasError("cannot save 'save'")) return 4;
        if (store->GetString("save") != "before") return 5;
        // Lifting the limit in the same process shows that the failed write has not left the open
        // store stuck: the next set has to succeed, and the parent has to find it in the file.
        if (setrlimit(RLIMIT_FSIZE, &*unlimited) != 0) return 6;
        if (!store->SetString("save", "after")) return 7;
        return 0;
    });
    ASSERT_EQ(failedCheck, 0);
    LogCapture log;
    const auto store = SettingsStore::Open(StoreIn(dir));
    EXPECT_FALSE(log.HasError());
    EXPECT_EQ(store->GetString("save"), "after");
}

// A setting that cannot be saved, or a commit that fails, leaves every key of the set as it was.
TEST(SettingsStore, SetAllSetsEveryKeyOrNone) {
    LogCapture log;
    const auto store = SettingsStore::InMemory();
    const auto expectFirst = [&] {
        EXPECT_EQ(store->GetInt("level"), 3);
        EXPECT_EQ(store->GetFloat("volume"), 0.5f);
        EXPECT_EQ(store->GetString("name"), "Player");
    };
    ASSERT_TRUE(store->SetAll({{"level", 3}, {"volume", 0.5f}, {"name", "Player"}}));
    expectFirst();
    // The value that cannot be saved stands in the middle, so one key comes before it and one
    // after. Both must keep their old values, as must the key itself.
    EXPECT_FALSE(store->SetAll({{"level", 4}, {"volume", std::nanf("")}, {"name", "Other"}}));
    EXPECT_TRUE(log.HasError("cannot save 'volume'"));
    expectFirst();
    EXPECT_TRUE(store->SetAll({}));
    // A key given twice is no error; the later value wins.
    EXPECT_TRUE(store->SetAll({{"name", "Again"}, {"name", "Last"}}));
    EXPECT_EQ(store->GetString("name"), "Last");
    // A single set still works after the failed SetAll, so no half-done transaction is left
    // behind.
    EXPECT_TRUE(store->SetInt("level", 5));
    EXPECT_EQ(store->GetInt("level"), 5);

    // The disk filling up under the second write, which fails the commit; the child's exit
    // code names the first check that failed.
    TempDir dir;
    const int failedCheck = InChild([&] {
        LogCapture childLog;
        const auto file = SettingsStore::Open(StoreIn(dir));
        if (!file->SetAll({{"small", "before"}, {"save", "before"}})) return 1;
        const std::optional<rlimit> unlimited = LimitFileSize(256 * 1024);
        if (!unlimited) return 2;
        const std::string big(1 << 20, 'x');
        // The small value would fit and the big one does not, so a store that wrote them one by
        // one would leave "small" changed. Check 5 reads both keys.
        if (file->SetAll({{"small", "after"}, {"save", big}})) return 3;
        if (!childLog.HasError()) return 4;
        if (file->GetString("small") != "before" || file->GetString("save") != "before") return 5;
        if (setrlimit(RLIMIT_FSIZE, &*unlimited) != 0) return 6;
        if (!file->SetAll({{"small", "after"}})) return 7;
        return 0;
    });
    ASSERT_EQ(failedCheck, 0);
    const auto reopened = SettingsStore::Open(StoreIn(dir));
    EXPECT_EQ(reopened->GetString("small"), "after");
    EXPECT_EQ(reopened->GetString("save"), "before");
}

// A writer killed at a random moment while it sets two keys together round after round: the
// reopened store holds one round in both.
TEST(SettingsStore, KilledWriterLeavesNoSetAllHalfDone) {
    constexpr int Runs = 10;
    constexpr int MaxPauseMicroseconds = 20000;
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> pauseBeforeKill(0, MaxPauseMicroseconds);
    for (int run = 0; run < Runs; ++run) {
        TempDir dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const auto store = SettingsStore::Open(StoreIn(dir));
            // Both keys carry the same round number, one as an int and one as text, so a round
            // written by half would show as a difference. No reports are needed, since which round
            // survives does not matter.
            for (int round = 1;; ++round) {
                const std::string text = std::to_string(round);
                if (!store->SetAll({{"round", round}, {"text", text}})) _exit(1);
            }
        }
        const int pause = pauseBeforeKill(random);
        usleep(static_cast<useconds_t>(pause));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        SCOPED_TRACE(testing::Message() << "run " << run << ": killed after " << pause << " us");
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: a set failed";

        LogCapture log;
        const auto store = SettingsStore::Open(StoreIn(dir));
        EXPECT_FALSE(log.HasError());
        // The kill may come before the first commit. Then both reads give their defaults, 0 and
        // "0", which agree as well.
        const int round = store->GetInt("round", 0);
        EXPECT_EQ(store->GetString("text", "0"), std::to_string(round));
    }
}

// Writes a value into the store's file as a hand edit would, past the store's own checks.
void EditByHand(const fs::path& file, const std::string& key, const std::string& type,
                const std::string& valueSql) {
    sqlite3* database = nullptr;
    // An ASSERT leaves this function alone, and the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    // The key and type go between quotes as they are, so they must contain no quote themselves.
    // valueSql is placed unquoted and has to be an SQL literal, such as 1e39.
    const std::string sql = "INSERT OR REPLACE INTO settings (key, type, value) VALUES ('" + key +
                            "', '" + type + "', " + valueSql + ")";
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

TEST(SettingsStore, HandEditedFloatThatIsNotAFiniteFloat_ReadsAsTheDefaultWithAnError) {
    struct Case {
        const char* stored;
        float read;
        bool error;
    };
    // 9e999 is too large even for a double, and SQLite takes it as infinity. 1e39 is a finite
    // double but lies above the largest float, about 3.4e38, so it is refused too, while 3e38
    // still fits. Numbers in range are read without an error.
    const Case cases[] = {
        {"9e999", 150.0f, true},    {"-9e999", 150.0f, true}, {"1e39", 150.0f, true},
        {"-1e39", 150.0f, true},    {"-1e30", -1e30f, false}, {"3e38", 3e38f, false},
        {"1234.0", 1234.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempDir dir;
        // Opening the store creates the file and its table, and the temporary closes it at once,
        // so the edit below has a table to write to.
        SettingsStore::Open(StoreIn(dir));
        EditByHand(StoreIn(dir), "MoneyCount", "float", c.stored);
        LogCapture log;
        const auto store = SettingsStore::Open(StoreIn(dir));
        EXPECT_EQ(store->GetFloat("MoneyCount", 150.0f), c.read);
        EXPECT_EQ(log.HasError("'MoneyCount' holds"), c.error);
    }
}

// A filesystem that refuses writes: a small tmpfs mounted on the directory and filled up, or,
// where mounting is not allowed, a file size limit of nothing for this process.
class FullDisk final {
public:
    explicit FullDisk(const fs::path& directory)
        : _directory(directory),
          _mounted(mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=512k") == 0) {
        // Saved in both modes, because Free puts this limit back whether or not the mount
        // succeeded.
        getrlimit(RLIMIT_FSIZE, &_limit);
    }
    ~FullDisk() {
        // The filler goes and the limit is restored before the unmount. MNT_DETACH takes the mount
        // out of the directory tree even while files on it are still open.
        Free();
        if (_mounted) umount2(_directory.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void Fill() {
        if (!_mounted) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit none = _limit;
            // With a limit of 0 no write to a regular file succeeds, though existing files can
            // still be read. This holds for the whole test process until Free is called.
            none.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &none);
            return;
        }
        std::ofstream filler(Filler(), std::ios::binary);
        // Each block is flushed so that it reaches the filesystem instead of waiting in the
        // stream's buffer. Once a flush fails, the stream is in error, the next write reports it
        // and the loop ends.
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    void Free() {
        // Works in both modes and may be called twice, as by a test and then the destructor: the
        // limit is set to the same value again, and a missing filler is ignored.
        setrlimit(RLIMIT_FSIZE, &_limit);
        std::error_code ignored;
        fs::remove(Filler(), ignored);
    }

private:
    fs::path Filler() const { return _directory / "filler"; }

    fs::path _directory;
    bool _mounted;
    rlimit _limit{};
};

TEST(SettingsStore, FullDisk_KeepsTheFilePlaysOnInMemoryAndWritesOnceThereIsSpace) {
    TempDir dir;
    // Declared after dir, so it is destroyed first and the mount is gone before the directory is
    // cleaned up.
    FullDisk disk(dir.Path());
    ASSERT_TRUE(SettingsStore::Open(StoreIn(dir))->SetFloat("MoneyCount", 1234.0f));
    const std::string saved = ReadFile(StoreIn(dir));
    disk.Fill();
    {
        LogCapture log;
        // A disk that refuses writes must not be taken for a corrupt file: the store stays where
        // it is, and the saved 1234 can still be read through it.
        const auto store = SettingsStore::Open(StoreIn(dir));
        EXPECT_FALSE(log.HasError("moved it aside"));
        EXPECT_TRUE(log.HasError("keeping the file where it is"));
        EXPECT_EQ(store->GetFloat("MoneyCount", 150.0f), 1234.0f);
    }
    disk.Free();
    EXPECT_TRUE(MovedAsideFiles(dir.Path()).empty());
    EXPECT_EQ(ReadFile(StoreIn(dir)), saved);
    EXPECT_EQ(SettingsStore::Open(StoreIn(dir))->GetFloat("MoneyCount", 150.0f), 1234.0f);

    // Changes made while the disk is full are played with, said once, and written with the
    // first change after space is freed.
    disk.Fill();
    LogCapture log;
    auto store = SettingsStore::Open(StoreIn(dir));
    // The set succeeds although nothing can be written: the value is held in memory and read from
    // there.
    EXPECT_TRUE(store->SetFloat("MoneyCount", 1300.0f));
    EXPECT_TRUE(store->SetInt("Level", 4));
    EXPECT_EQ(store->GetFloat("MoneyCount", 150.0f), 1300.0f);
    const auto errors = [&] {
        const std::vector<engine::LogLine> lines = log.Lines();
        return std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& line) {
            return line.level == engine::LogLevel::Error;
        });
    };
    // Opening the store and two changes on a full disk give one error between them, and the count
    // is still 1 after the recovery.
    EXPECT_EQ(errors(), 1);
    disk.Free();
    // The first change after space is freed also writes what was held back: the reopened store has
    // the 1300 set while the disk was full, along with this 5.
    EXPECT_TRUE(store->SetInt("Level", 5));
    EXPECT_TRUE(log.HasInfo("written again"));
    EXPECT_EQ(errors(), 1);
    EXPECT_EQ(store->Name(), StoreIn(dir).string());
    EXPECT_TRUE(store->SetString("name", "Player"));
    store = SettingsStore::Open(StoreIn(dir));
    EXPECT_EQ(store->GetFloat("MoneyCount", 150.0f), 1300.0f);
    EXPECT_EQ(store->GetInt("Level"), 5);
    EXPECT_EQ(store->GetString("name"), "Player");
    EXPECT_TRUE(MovedAsideFiles(dir.Path()).empty());
}

TEST(SettingsStore, DefaultDataDirectoryFollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME wins, with or without HOME. A relative one is passed over as if it
    // were not set, and the directory is then built under HOME. With neither variable set, the
    // result is the current directory.
    const Case cases[] = {
        {"/data", "/home/player", "/data/arcade"},
        {"/data", std::nullopt, "/data/arcade"},
        {std::nullopt, "/home/player", "/home/player/.local/share/arcade"},
        {"", "/home/player", "/home/player/.local/share/arcade"},
        {"relative/data", "/home/player", "/home/player/.local/share/arcade"},
        {std::nullopt, "", "."},
        {std::nullopt, std::nullopt, "."},
    };
    // Both variables are set again for each case, so the results do not depend on the environment
    // the tests are started in.
    const support::ScopedEnvironment dataHome("XDG_DATA_HOME", std::nullopt);
    const support::ScopedEnvironment home("HOME", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        dataHome.Set(c.dataHome);
        home.Set(c.home);
        EXPECT_EQ(SettingsStore::DefaultDataDirectory(), fs::path(c.expected));
    }
}

}  // namespace
