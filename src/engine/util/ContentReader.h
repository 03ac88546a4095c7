#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A content file that cannot be used: the message names the file, the place in the document
// and what was expected there.
class ContentError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value inside a parsed content document, with its path for error messages. Every accessor
// checks the type and range it needs and throws ContentError otherwise.
class ContentNode final {
public:
    ContentNode(const nlohmann::json& value, std::string file, std::string path)
        : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

    // Reads a file; a missing file or one that is not JSON is a ContentError.
    static nlohmann::json ParseFile(const std::filesystem::path& file);

    bool Has(std::string_view key) const;
    ContentNode operator[](std::string_view key) const;
    std::vector<ContentNode> Elements() const;

    float Float(float min = -1e30f, float max = 1e30f) const;
    int Int(int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max()) const;
    bool Bool() const;
    std::string String() const;
    glm::vec3 Vec3() const;
    glm::vec4 Color() const;
    // One of the names; returns its position in the list.
    int Choice(std::initializer_list<std::string_view> names) const;

    // Optional fields: the default when the key is absent, checked when present.
    float FloatOr(std::string_view key, float fallback, float min = -1e30f,
                  float max = 1e30f) const;
    int IntOr(std::string_view key, int fallback, int min = 0,
              int max = std::numeric_limits<int>::max()) const;

    [[noreturn]] void Fail(std::string_view expected) const;
    const std::string& Path() const { return _path; }

private:
    void Expect(bool condition, std::string_view expected) const {
        if (!condition) Fail(expected);
    }

    const nlohmann::json* _value;
    std::string _file;
    std::string _path;
};

// A whole content document kept alive for its nodes.
class ContentDocument final {
public:
    explicit ContentDocument(const std::filesystem::path& file)
        : _file(file.string()), _json(ContentNode::ParseFile(file)) {}

    ContentNode Root() const { return ContentNode(_json, _file, ""); }

private:
    std::string _file;
    nlohmann::json _json;
};

}  // namespace engine
