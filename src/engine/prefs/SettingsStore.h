#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's saved progress and options: integers, floats and strings by key, in one SQLite
// file. Every set is committed to disk before it returns, so a killed process loses nothing that
// was set. Reads go to the database, which never claims a value the disk does not have.
// Main thread only.
class SettingsStore final {
public:
    // One key and the value to set it to, for SetAll.
    struct Setting {
        std::string_view key;
        std::variant<int, float, std::string_view> value;
    };

    // Never fails for a bad file: one that SQLite finds corrupt or not a database is moved aside
    // to "<name>.corrupt-<UTC time>" with an error in the log and a fresh store takes its place.
    // A file that cannot be used for another reason (a full disk, no permission) stays where it
    // is: the store plays on in memory with what it could read from it, says so once, and writes
    // it all to the file at the first change after the file can be written again. Creates the
    // parent directory.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<SettingsStore> InMemory();

    // $XDG_DATA_HOME/arcade, else $HOME/.local/share/arcade, else the current directory.
    static std::filesystem::path DefaultDataDirectory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A missing key, or one that holds another type, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Each returns true once the change is committed; on failure the error is logged and the
    // store keeps what it had. A set replaces the key whatever type it held. A float that is
    // not finite is refused, and reads as the default with an error.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // Sets them all in one statement, committed as one transaction: on failure none of them is
    // set, and the error is logged as for a single set. A key set twice takes the last value.
    bool SetAll(std::initializer_list<Setting> settings);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // The file path, or "in memory".
    const std::string& Name() const { return _name; }

private:
    struct CloseDatabase {
        void operator()(sqlite3* database) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
    struct Statements {
        Statement select;
        // writes[n - 1] writes n settings; made at the first set of that many.
        std::vector<Statement> writes;
        Statement remove;
        Statement removeAll;
    };

    // Both throw OpenError (see the source) when the database cannot be used.
    static std::unique_ptr<SettingsStore> Connect(const std::string& name, bool inMemory);
    SettingsStore(const std::string& name, bool inMemory);
    static std::unique_ptr<SettingsStore> KeptInMemory(const std::filesystem::path& file,
                                                       std::string_view reason);
    // Copies the file's settings into this store; false (and empty) when it cannot be read.
    bool ReadFrom(const std::filesystem::path& file);
    // Once the file that could not be used opens, it takes this store's settings and the store
    // goes on with the file.
    void WriteBackToFile();
    bool Changed(bool committed);

    void Configure(bool inMemory);
    void CheckTableShape();
    std::string PragmaValue(const char* sql);
    Statement Prepare(const char* sql);
    // Writes the settings with one statement, which commits them together; false (logged) on
    // failure.
    bool Write(std::initializer_list<Setting> settings);
    // The statement that writes `count` settings; null (logged) when it cannot be made.
    sqlite3_stmt* WriteStatement(size_t count);

    std::string _name;
    // The file this in-memory store writes to once it can; empty when there is none.
    std::filesystem::path _waitingFile;
    // Declared before the statements, so that they are finalized before it closes.
    std::unique_ptr<sqlite3, CloseDatabase> _database;
    Statements _statements;
};

}  // namespace engine
