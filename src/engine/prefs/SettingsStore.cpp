#include "engine/prefs/SettingsStore.h"

#include "engine/util/Log.h"

#include <fmt/chrono.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

namespace engine {
namespace {

// How each type is named in the type column; the value column keeps SQLite's own storage
// class (INTEGER, REAL, TEXT), and a read checks both.
constexpr std::string_view IntType = "int";
constexpr std::string_view FloatType = "float";
constexpr std::string_view StringType = "string";

constexpr const char* InMemoryName = "in memory";
// Only a second copy of the game could hold the lock, and then only for one commit.
constexpr int BusyTimeoutMilliseconds = 1000;

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS settings "
    "(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

struct Column {
    std::string_view name;
    std::string_view declaredType;
    int primaryKeyPosition;
};
constexpr std::array<Column, 3> TableShape{
    {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "", 0}}};

// Why a database cannot be used. Only a file that SQLite finds corrupt or not a database, or
// that holds a table we did not write, is moved aside; any other failure (a full disk, a file
// that cannot be read, another running copy of the game) leaves the file where it is.
class OpenError final : public std::runtime_error {
public:
    OpenError(const std::string& message, bool corrupt)
        : std::runtime_error(message), _corrupt(corrupt) {}
    bool Corrupt() const { return _corrupt; }

private:
    bool _corrupt;
};

void Check(int result, std::string_view during) {
    if (result == SQLITE_OK) return;
    const int primary = result & 0xff;
    const bool corrupt = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    throw OpenError(fmt::format("{}: {}", during, sqlite3_errstr(result)), corrupt);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL rather than an empty string.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Whether a row of PRAGMA table_info (cid, name, type, notnull, dflt_value, pk) describes this
// column.
bool IsColumn(sqlite3_stmt* row, const Column& column) {
    return ColumnText(row, 1) == column.name && ColumnText(row, 2) == column.declaredType &&
           sqlite3_column_int(row, 5) == column.primaryKeyPosition;
}

// Clears the bindings too, so that no statement keeps pointing at a caller's string.
void Reset(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// One run of the select statement for a key, reset when it goes out of scope.
class Lookup final {
public:
    Lookup(sqlite3_stmt* select, std::string_view key, const std::string& storeName)
        : _select(select) {
        int result = BindText(select, 1, key);
        if (result == SQLITE_OK) result = sqlite3_step(select);
        _found = result == SQLITE_ROW;
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            Log::Error("settings {}: cannot read '{}': {}", storeName, key, sqlite3_errstr(result));
        }
    }
    ~Lookup() { Reset(_select); }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    bool Found() const { return _found; }
    // True when the row was written by the setter of this type.
    bool Holds(std::string_view type, int storageClass) const {
        return _found && ColumnText(_select, 0) == type &&
               sqlite3_column_type(_select, 1) == storageClass;
    }
    sqlite3_stmt* Row() const { return _select; }

private:
    sqlite3_stmt* _select;
    bool _found = false;
};

// The statement that writes `rows` settings, each a row of three parameters: key, type, value.
std::string WriteSql(size_t rows) {
    std::string sql = "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?, ?, ?)";
    for (size_t row = 1; row < rows; ++row) sql += ", (?, ?, ?)";
    return sql;
}

// Binds a setting to the row of parameters that starts at `first`.
int BindSetting(sqlite3_stmt* write, int first, const SettingsStore::Setting& setting) {
    std::string_view type = StringType;
    int result;
    if (const int* value = std::get_if<int>(&setting.value)) {
        type = IntType;
        result = sqlite3_bind_int(write, first + 2, *value);
    } else if (const float* value = std::get_if<float>(&setting.value)) {
        type = FloatType;
        result = sqlite3_bind_double(write, first + 2, *value);
    } else {
        result = BindText(write, first + 2, std::get<std::string_view>(setting.value));
    }
    if (result == SQLITE_OK) result = BindText(write, first, setting.key);
    if (result == SQLITE_OK) result = BindText(write, first + 1, type);
    return result;
}

std::string QuotedKeys(std::initializer_list<SettingsStore::Setting> settings) {
    std::string keys;
    for (const SettingsStore::Setting& setting : settings) {
        if (!keys.empty()) keys += ", ";
        keys += fmt::format("'{}'", setting.key);
    }
    return keys;
}

// Runs a bound statement, which SQLite commits as one transaction; the statement is reset either
// way.
template <typename Describe>
bool Run(sqlite3_stmt* statement, int bindResult, const std::string& storeName, Describe describe) {
    const int result = bindResult == SQLITE_OK ? sqlite3_step(statement) : bindResult;
    Reset(statement);
    if (result == SQLITE_DONE) return true;
    Log::Error("settings {}: cannot {}: {}", storeName, describe(), sqlite3_errstr(result));
    return false;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// "<file>.corrupt-<UTC time>", with a counter when that name is taken: no earlier copy is ever
// overwritten.
std::filesystem::path MovedAsideName(const std::filesystem::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::string stem =
        fmt::format("{}.corrupt-{:%Y%m%dT%H%M%SZ}", file.string(), fmt::gmtime(now));
    std::filesystem::path name = stem;
    for (int copy = 2; Exists(name); ++copy) name = fmt::format("{}-{}", stem, copy);
    return name;
}

// The WAL and shared-memory files go along under the same new name, so that the copy keeps its
// last commits: SQLite deletes a WAL that it finds beside a new, empty database.
std::error_code MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + suffix;
        if (!Exists(from)) continue;
        std::filesystem::rename(from, aside.string() + suffix, error);
        if (error) break;
    }
    return error;
}

std::unique_ptr<SettingsStore> InMemoryInstead(const std::filesystem::path& file,
                                               std::string_view reason) {
    Log::Error("settings {}: {}; this run keeps its settings in memory only", file.string(),
               reason);
    return SettingsStore::InMemory();
}

// A read-only address of the file; `immutable` reads the database file alone, without the
// locks and shared memory that a full disk can refuse (and without a log left by a crash).
std::string ReadOnlyUri(const std::filesystem::path& file, bool immutable) {
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + (immutable ? "?immutable=1" : "?mode=ro");
}

// Copies one whole database into another in a single transaction.
bool CopyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) return false;
    const int stepped = sqlite3_backup_step(backup, -1);
    return sqlite3_backup_finish(backup) == SQLITE_OK && stepped == SQLITE_DONE;
}

}  // namespace

void SettingsStore::CloseDatabase::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

void SettingsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return InMemoryInstead(file,
                               fmt::format("cannot create its directory: {}", error.message()));
    }
    std::string reason;
    try {
        return Connect(file.string(), false);
    } catch (const OpenError& failure) {
        if (!failure.Corrupt() || !Exists(file)) return KeptInMemory(file, failure.what());
        reason = failure.what();
    }
    const std::filesystem::path aside = MovedAsideName(file);
    if (const std::error_code moveError = MoveAside(file, aside)) {
        return InMemoryInstead(
            file, fmt::format("{}; cannot move it aside: {}", reason, moveError.message()));
    }
    Log::Error("settings {}: {}; moved it aside to {} and starting afresh", file.string(), reason,
               aside.string());
    try {
        return Connect(file.string(), false);
    } catch (const OpenError& failure) {
        return KeptInMemory(file, failure.what());
    }
}

std::unique_ptr<SettingsStore> SettingsStore::KeptInMemory(const std::filesystem::path& file,
                                                           std::string_view reason) {
    std::unique_ptr<SettingsStore> store = InMemory();
    // What the file holds is played on with and written back; when it cannot even be read, the
    // run's settings start from the defaults and must not overwrite the saved ones.
    const bool read = !Exists(file) || store->ReadFrom(file);
    if (read) store->_waitingFile = file;
    Log::Error("settings {}: {}; keeping the file where it is and this run's settings in memory{}",
               file.string(), reason, read ? " until the file can be written" : "");
    return store;
}

bool SettingsStore::ReadFrom(const std::filesystem::path& file) {
    for (const bool immutable : {false, true}) {
        sqlite3* source = nullptr;
        const int result = sqlite3_open_v2(ReadOnlyUri(file, immutable).c_str(), &source,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const std::unique_ptr<sqlite3, CloseDatabase> closing(source);
        if (result == SQLITE_OK && CopyDatabase(source, _database.get())) {
            try {
                CheckTableShape();
                Check(sqlite3_exec(_database.get(), CreateTableSql, nullptr, nullptr, nullptr),
                      "cannot create the settings table");
                return true;
            } catch (const OpenError&) {
                break;
            }
        }
    }
    // Whatever was copied goes: the store starts empty.
    Check(sqlite3_exec(_database.get(), "DROP TABLE IF EXISTS settings", nullptr, nullptr, nullptr),
          "cannot clear the copy");
    Check(sqlite3_exec(_database.get(), CreateTableSql, nullptr, nullptr, nullptr),
          "cannot create the settings table");
    return false;
}

void SettingsStore::WriteBackToFile() {
    if (_waitingFile.empty()) return;
    std::unique_ptr<SettingsStore> file;
    try {
        file = Connect(_waitingFile.string(), false);
    } catch (const OpenError&) {
        return;  // said once already; tried again at the next change
    }
    if (!CopyDatabase(_database.get(), file->_database.get())) return;
    Log::Info("settings {}: written again, with the settings this run kept in memory",
              _waitingFile.string());
    _waitingFile.clear();
    std::swap(_name, file->_name);
    std::swap(_database, file->_database);
    std::swap(_statements, file->_statements);
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return Connect(InMemoryName, true);
}

std::filesystem::path SettingsStore::DefaultDataDirectory() {
    // The base directory rules say a relative XDG_DATA_HOME is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "arcade";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "arcade";
    }
    return ".";
}

std::unique_ptr<SettingsStore> SettingsStore::Connect(const std::string& name, bool inMemory) {
    return std::unique_ptr<SettingsStore>(new SettingsStore(name, inMemory));
}

SettingsStore::SettingsStore(const std::string& name, bool inMemory) : _name(name) {
    sqlite3* database = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                      (inMemory ? SQLITE_OPEN_MEMORY : 0);
    const int result = sqlite3_open_v2(name.c_str(), &database, flags, nullptr);
    // Even a failed open returns a handle to close.
    _database.reset(database);
    Check(result, "cannot open");
    // Closing would copy the WAL into the database file; a file that fails its checks and is
    // moved aside must be kept as it was found.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Configure(inMemory);
    _statements.select = Prepare("SELECT type, value FROM settings WHERE key = ?1");
    _statements.writes.push_back(Prepare(WriteSql(1).c_str()));
    _statements.remove = Prepare("DELETE FROM settings WHERE key = ?1");
    _statements.removeAll = Prepare("DELETE FROM settings");
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

SettingsStore::~SettingsStore() = default;

// Checks come before anything that writes, so that a file which is moved aside is kept exactly
// as it was found.
void SettingsStore::Configure(bool inMemory) {
    sqlite3* database = _database.get();
    sqlite3_busy_timeout(database, BusyTimeoutMilliseconds);
    // The file is outside input: a crafted schema must not run unsafe functions.
    sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (const std::string verdict = PragmaValue("PRAGMA quick_check(1)"); verdict != "ok") {
        std::string oneLine = verdict;
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        throw OpenError("integrity check failed: " + oneLine, true);
    }
    CheckTableShape();
    // A WAL commit appends to the log with write() and is whole once that returns; NORMAL skips
    // only the fsync, which matters for power loss, not for a killed process; a power cut may
    // then drop the last commits but never corrupts. A rollback journal needs FULL for that.
    const std::string mode = PragmaValue("PRAGMA journal_mode=WAL");
    if (!inMemory && mode != "wal") {
        Log::Error("settings {}: no WAL journal here ({}); committing with full sync", _name, mode);
    }
    const bool wal = inMemory || mode == "wal";
    Check(sqlite3_exec(database, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL",
                       nullptr, nullptr, nullptr),
          "cannot set synchronous");
    Check(sqlite3_exec(database, CreateTableSql, nullptr, nullptr, nullptr),
          "cannot create the settings table");
}

// A table we did not write (another program's, or an older layout) is not read as ours.
void SettingsStore::CheckTableShape() {
    const Statement columns = Prepare("PRAGMA table_info(settings)");
    std::size_t count = 0;
    bool matches = true;
    int result;
    while ((result = sqlite3_step(columns.get())) == SQLITE_ROW) {
        matches =
            matches && count < TableShape.size() && IsColumn(columns.get(), TableShape[count]);
        ++count;
    }
    Check(result == SQLITE_DONE ? SQLITE_OK : result, "cannot read the table layout");
    // No rows: a new database, whose table is yet to be created.
    if (count != 0 && (!matches || count != TableShape.size())) {
        throw OpenError("the settings table has another layout", true);
    }
}

std::string SettingsStore::PragmaValue(const char* sql) {
    const Statement statement = Prepare(sql);
    const int result = sqlite3_step(statement.get());
    Check(result == SQLITE_ROW ? SQLITE_OK : result, sql);
    return std::string(ColumnText(statement.get(), 0));
}

SettingsStore::Statement SettingsStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v3(_database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT,
                                          &statement, nullptr);
    Statement owned(statement);
    Check(result, sql);
    return owned;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const Lookup lookup(_statements.select.get(), key, _name);
    if (!lookup.Holds(IntType, SQLITE_INTEGER)) return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(lookup.Row(), 1);
    // Only a file edited by hand holds more than an int.
    if (value < INT_MIN || value > INT_MAX) return defaultValue;
    return static_cast<int>(value);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Lookup lookup(_statements.select.get(), key, _name);
    if (!lookup.Holds(FloatType, SQLITE_FLOAT)) return defaultValue;
    const double value = sqlite3_column_double(lookup.Row(), 1);
    // Only a file edited by hand holds a float that is not finite or past a float's range.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        Log::Error("settings {}: '{}' holds {}, which is no finite float; reading {}", _name, key,
                   value, defaultValue);
        return defaultValue;
    }
    return static_cast<float>(value);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Lookup lookup(_statements.select.get(), key, _name);
    if (!lookup.Holds(StringType, SQLITE_TEXT)) return std::string(defaultValue);
    return std::string(ColumnText(lookup.Row(), 1));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Lookup(_statements.select.get(), key, _name).Found();
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return SetAll({{key, value}});
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    return SetAll({{key, value}});
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return SetAll({{key, value}});
}

bool SettingsStore::SetAll(std::initializer_list<Setting> settings) {
    return Changed(Write(settings));
}

bool SettingsStore::Write(std::initializer_list<Setting> settings) {
    if (settings.size() == 0) return true;
    for (const Setting& setting : settings) {
        // SQLite would store NaN as NULL, and an infinity would read back as the default.
        const float* value = std::get_if<float>(&setting.value);
        if (value != nullptr && !std::isfinite(*value)) {
            Log::Error("settings {}: cannot save '{}': {} is not a finite number", _name,
                       setting.key, *value);
            return false;
        }
    }
    sqlite3_stmt* write = WriteStatement(settings.size());
    if (write == nullptr) return false;
    int result = SQLITE_OK;
    int first = 1;
    for (const Setting& setting : settings) {
        if (result == SQLITE_OK) result = BindSetting(write, first, setting);
        first += 3;
    }
    return Run(write, result, _name, [&] { return "save " + QuotedKeys(settings); });
}

sqlite3_stmt* SettingsStore::WriteStatement(size_t count) {
    std::vector<Statement>& writes = _statements.writes;
    if (writes.size() < count) writes.resize(count);
    Statement& write = writes[count - 1];
    if (write == nullptr) {
        sqlite3_stmt* made = nullptr;
        const int result = sqlite3_prepare_v3(_database.get(), WriteSql(count).c_str(), -1,
                                              SQLITE_PREPARE_PERSISTENT, &made, nullptr);
        write.reset(made);
        if (result != SQLITE_OK) {
            Log::Error("settings {}: cannot save {} keys at once: {}", _name, count,
                       sqlite3_errstr(result));
            write.reset();
        }
    }
    return write.get();
}

bool SettingsStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* remove = _statements.remove.get();
    return Changed(Run(remove, BindText(remove, 1, key), _name,
                       [&] { return fmt::format("delete '{}'", key); }));
}

bool SettingsStore::DeleteAll() {
    return Changed(Run(_statements.removeAll.get(), SQLITE_OK, _name,
                       [] { return std::string("delete every key"); }));
}

bool SettingsStore::Changed(bool committed) {
    if (committed) WriteBackToFile();
    return committed;
}

}  // namespace engine
