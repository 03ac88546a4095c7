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

// One committed transaction per set: the cost of saving the player's money after a purchase.
void SettingsStoreSetInt(benchmark::State& state) {
    FileStore file;
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(file.Store().SetInt("money", ++value));
}
BENCHMARK(SettingsStoreSetInt);

void SettingsStoreGetInt(benchmark::State& state) {
    FileStore file;
    file.Store().SetInt("money", 250);
    for (auto _ : state) benchmark::DoNotOptimize(file.Store().GetInt("money"));
}
BENCHMARK(SettingsStoreGetInt);

}  // namespace
