#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A content file that cannot be used: the message names the file, the place in the document
// and what was expected.
class ContentError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentDocument;

// A value inside a parsed content document, with its path for error messages. Every accessor
// checks the type and range it needs and throws ContentError otherwise. Every key asked for is
// noted, so that the document can refuse the keys nobody reads.
class ContentNode final {
public:
    bool Has(std::string_view key) const;
    ContentNode operator[](std::string_view key) const;
    std::vector<ContentNode> Elements() const;
    // A list with at least one element.
    std::vector<ContentNode> NonEmptyElements(std::string_view what) const;

    float Float(float min, float max) const;
    int Int(int min, int max) const;
    bool Bool() const;
    std::string String() const;
    // Each coordinate from min to max.
    glm::vec3 Vec3(float min, float max) const;
    glm::vec4 Color() const;
    // One of the names; returns its position in the list.
    int Choice(std::initializer_list<std::string_view> names) const;

    // Optional fields: the default when the key is absent, checked when present.
    float FloatOr(std::string_view key, float fallback, float min, float max) const;
    int IntOr(std::string_view key, int fallback, int min, int max) const;

    [[noreturn]] void Fail(std::string_view expected) const;
    const std::string& Path() const { return _path; }

private:
    friend class ContentDocument;
    ContentNode(const nlohmann::json& value, const ContentDocument& document, std::string path)
        : _value(&value), _document(&document), _path(std::move(path)) {}

    void Expect(bool condition, std::string_view expected) const {
        if (!condition) Fail(expected);
    }

    const nlohmann::json* _value;
    const ContentDocument* _document;
    std::string _path;
};

// A whole content document kept alive for its nodes.
class ContentDocument final {
public:
    // Reads and parses the file (see ParseContentFile for what it refuses).
    explicit ContentDocument(const std::filesystem::path& file);
    ContentDocument(const ContentDocument&) = delete;
    ContentDocument& operator=(const ContentDocument&) = delete;

    ContentNode Root() const { return ContentNode(_json, *this, ""); }
    const std::string& File() const { return _file; }

    // Call once the document is read: a key that no reader asked for is a misspelling or a
    // value that would silently do nothing. The error names the nearest key the reader knows.
    void RefuseUnknownKeys() const;

private:
    friend class ContentNode;
    struct AskedKeys {
        const nlohmann::json* object;
        std::string path;
        std::set<std::string, std::less<>> keys;
    };
    void NoteAsked(const ContentNode& object, std::string_view key) const;

    std::string _file;
    nlohmann::json _json;
    // Per object read, in the order first read.
    mutable std::map<const nlohmann::json*, size_t> _askedIndex;
    mutable std::vector<AskedKeys> _asked;
};

}  // namespace engine
