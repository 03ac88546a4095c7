/*
 * Gives a test a uniquely named directory for as long as one object lives, and deletes the whole
 * tree when that object goes out of scope.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::testing {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir final {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
        // mkdtemp replaces the six trailing X characters in place, so it needs a writable buffer,
        // and the path is stored only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload does not report a failed removal by throwing, which would end
        // the program from inside a destructor.
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace engine::testing
