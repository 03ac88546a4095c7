#include "engine/prefs/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using engine::SettingsStore;

// A store in a file of its own under the temporary directory, removed afterwards.
class FileStore final {
public:
    FileStore()
        : _dir(std::filesystem::temp_directory_path() /
               ("settings-bench-" + std::to_string(getpid()))),
          _store(SettingsStore::Open(_dir / "settings.db")) {}
    ~FileStore() {
        _store.reset();
        std::error_code error;
        std::filesystem::remove_all(_dir, error);
    }
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    SettingsStore& Store() { return *_store; }

private:
    std::filesystem::path _dir;
    std::unique_ptr<SettingsStore> _store;
};

// The in-memory store that the game benchmarks play with.
class MemoryStore final {
public:
    MemoryStore() : _store(SettingsStore::InMemory()) {}
    SettingsStore& Store() { return *_store; }

private:
    std::unique_ptr<SettingsStore> _store;
};

// One committed transaction per set: the cost of saving the player's money after a purchase.
template <typename Where>
void SettingsStoreSetInt(benchmark::State& state) {
    Where where;
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(where.Store().SetInt("money", ++value));
}
BENCHMARK_TEMPLATE(SettingsStoreSetInt, MemoryStore);
BENCHMARK_TEMPLATE(SettingsStoreSetInt, FileStore);

// What the wallet saves at every change of its balance: a float and its exact text, one commit.
template <typename Where>
void SettingsStoreSetWallet(benchmark::State& state) {
    Where where;
    float value = 0.0f;
    for (auto _ : state) {
        value += 1.0f;
        const std::string exact = std::to_string(value);
        benchmark::DoNotOptimize(
            where.Store().SetAll({{"money", value}, {"money-exact", std::string_view(exact)}}));
    }
}
BENCHMARK_TEMPLATE(SettingsStoreSetWallet, MemoryStore);
BENCHMARK_TEMPLATE(SettingsStoreSetWallet, FileStore);

template <typename Where>
void SettingsStoreGetInt(benchmark::State& state) {
    Where where;
    where.Store().SetInt("money", 250);
    for (auto _ : state) benchmark::DoNotOptimize(where.Store().GetInt("money"));
}
BENCHMARK_TEMPLATE(SettingsStoreGetInt, MemoryStore);
BENCHMARK_TEMPLATE(SettingsStoreGetInt, FileStore);

}  // namespace
