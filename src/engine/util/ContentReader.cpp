#include "engine/util/ContentReader.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>

namespace engine {

nlohmann::json ContentNode::ParseFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw ContentError(fmt::format("{}: cannot be read", file.string()));
    try {
        return nlohmann::json::parse(stream);
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(fmt::format("{}: not valid JSON ({})", file.string(), error.what()));
    }
}

void ContentNode::Fail(std::string_view expected) const {
    const std::string found = _value->is_null() ? "nothing" : _value->dump();
    const std::string shown = found.size() > 60 ? found.substr(0, 57) + "..." : found;
    throw ContentError(fmt::format("{}: {}: expected {}, found {}", _file,
                                   _path.empty() ? "/" : _path, expected, shown));
}

bool ContentNode::Has(std::string_view key) const {
    return _value->is_object() && _value->contains(key);
}

ContentNode ContentNode::operator[](std::string_view key) const {
    Expect(_value->is_object(), fmt::format("an object with \"{}\"", key));
    const auto field = _value->find(key);
    const std::string path = fmt::format("{}/{}", _path, key);
    if (field == _value->end()) {
        throw ContentError(fmt::format("{}: {}: expected a value, but it is missing", _file, path));
    }
    return ContentNode(*field, _file, path);
}

std::vector<ContentNode> ContentNode::Elements() const {
    Expect(_value->is_array(), "a list");
    std::vector<ContentNode> elements;
    for (size_t i = 0; i < _value->size(); ++i) {
        elements.emplace_back((*_value)[i], _file, fmt::format("{}/{}", _path, i));
    }
    return elements;
}

float ContentNode::Float(float min, float max) const {
    Expect(_value->is_number(), "a number");
    const double value = _value->get<double>();
    Expect(std::isfinite(value) && value >= min && value <= max,
           fmt::format("a number from {} to {}", min, max));
    return static_cast<float>(value);
}

int ContentNode::Int(int min, int max) const {
    Expect(_value->is_number_integer(), "a whole number");
    const auto value = _value->get<long long>();
    Expect(value >= min && value <= max, fmt::format("a whole number from {} to {}", min, max));
    return static_cast<int>(value);
}

bool ContentNode::Bool() const {
    Expect(_value->is_boolean(), "true or false");
    return _value->get<bool>();
}

std::string ContentNode::String() const {
    Expect(_value->is_string(), "a text");
    return _value->get<std::string>();
}

glm::vec3 ContentNode::Vec3() const {
    Expect(_value->is_array() && _value->size() == 3, "a list of three numbers [x, y, z]");
    const auto elements = Elements();
    return {elements[0].Float(), elements[1].Float(), elements[2].Float()};
}

glm::vec4 ContentNode::Color() const {
    Expect(_value->is_array() && (_value->size() == 3 || _value->size() == 4),
           "a colour [r, g, b] or [r, g, b, a] with channels from 0 to 1");
    const auto elements = Elements();
    const float alpha = elements.size() == 4 ? elements[3].Float(0, 1) : 1.0f;
    return {elements[0].Float(0, 1), elements[1].Float(0, 1), elements[2].Float(0, 1), alpha};
}

int ContentNode::Choice(std::initializer_list<std::string_view> names) const {
    std::string listed;
    for (std::string_view name : names)
        listed += fmt::format("{}\"{}\"", listed.empty() ? "" : ", ", name);
    Expect(_value->is_string(), "one of " + listed);
    const std::string value = _value->get<std::string>();
    int index = 0;
    for (std::string_view name : names) {
        if (name == value) return index;
        ++index;
    }
    Fail("one of " + listed);
}

float ContentNode::FloatOr(std::string_view key, float fallback, float min, float max) const {
    return Has(key) ? (*this)[key].Float(min, max) : fallback;
}

int ContentNode::IntOr(std::string_view key, int fallback, int min, int max) const {
    return Has(key) ? (*this)[key].Int(min, max) : fallback;
}

}  // namespace engine
