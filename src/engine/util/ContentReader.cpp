/*
 * Gives typed, range-checked access to a parsed JSON document and turns each mismatch into a
 * ContentError with the file, the path and the value found. A ContentNode only points into the
 * JSON tree its ContentDocument owns, so the document must outlive its nodes. Lookups by key go
 * through Has or operator[], which report the key to the document through NoteAsked.
 * RefuseUnknownKeys later compares those notes with the keys present; called before reading is
 * finished, it would refuse keys that were merely not read yet.
 */
#include "engine/util/ContentReader.h"

#include "engine/util/ContentParsing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace engine {

namespace {

constexpr size_t ExcerptLength = 40;

// What the error shows of a value: never more than a short excerpt, and containers only by
// their size, so that printing a value costs nothing however large it is.
std::string Excerpt(const nlohmann::json& value) {
    if (value.is_null()) return "nothing";
    if (value.is_object()) return fmt::format("an object of {} keys", value.size());
    if (value.is_array()) {
        // A short run of numbers is shown in full, since its values explain a wrong length: [1,2]
        // where three were expected. An empty list passes all_of and shows as [].
        const bool shortNumbers =
            value.size() <= 4 &&
            std::all_of(value.begin(), value.end(),
                        [](const nlohmann::json& element) { return element.is_number(); });
        return shortNumbers ? value.dump() : fmt::format("a list of {} values", value.size());
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const bool cut = text.size() > ExcerptLength;
        const nlohmann::json shown = cut ? text.substr(0, ExcerptLength) : text;
        // The cut counts bytes and can split a UTF-8 character; the replace handler substitutes
        // the broken piece where the default one would throw. Dumping also adds the quotes and
        // escapes line breaks.
        return shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               (cut ? "..." : "");
    }
    return value.dump();
}

// Levenshtein distance in a single row: after pass i, row[j] is the cost of turning the first i
// characters of a into the first j of b. For "ab" and "b" the row goes from 0 1 to 1 1 to 2 1, so
// the distance is 1.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs it as its diagonal.
            const size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0u : 1u)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Needs a non-empty set, as the result of min_element is dereferenced; NoteAsked ensures that by
// adding a key to each entry it creates. A tie goes to the first key in the set's order.
std::string Nearest(std::string_view key, const std::set<std::string, std::less<>>& known) {
    return *std::min_element(known.begin(), known.end(), [key](const auto& a, const auto& b) {
        return EditDistance(key, a) < EditDistance(key, b);
    });
}

}  // namespace

ContentDocument::ContentDocument(const std::filesystem::path& file)
    : _file(file.string()), _json(ParseContentFile(file)) {}

void ContentDocument::NoteAsked(const ContentNode& object, std::string_view key) const {
    // The map holds an index, not a pointer, since _asked may reallocate as it grows. Using the
    // JSON value's address as key merges what different nodes ask of the same object.
    const auto [entry, added] = _askedIndex.try_emplace(object._value, _asked.size());
    if (added) _asked.push_back({object._value, object._path, {}});
    _asked[entry->second].keys.emplace(key);
}

// Visits just the objects that were asked for some key, and stops at the first unknown one.
void ContentDocument::RefuseUnknownKeys() const {
    for (const AskedKeys& asked : _asked) {
        for (const auto& [key, value] : asked.object->items()) {
            if (asked.keys.contains(key)) continue;
            throw ContentError(
                fmt::format("{}: {}/{}: unknown key; the nearest known key is \"{}\"", _file,
                            asked.path, key, Nearest(key, asked.keys)));
        }
    }
}

void ContentNode::Fail(std::string_view expected) const {
    throw ContentError(fmt::format("{}: {}: expected {}, found {}", _document->File(),
                                   _path.empty() ? "/" : _path, expected, Excerpt(*_value)));
}

bool ContentNode::Has(std::string_view key) const {
    if (!_value->is_object()) return false;
    // Noted even when absent, so that an optional key left out can still be suggested for a
    // misspelled one.
    _document->NoteAsked(*this, key);
    return _value->contains(key);
}

ContentNode ContentNode::operator[](std::string_view key) const {
    Expect(_value->is_object(), fmt::format("an object with \"{}\"", key));
    _document->NoteAsked(*this, key);
    const auto field = _value->find(key);
    const std::string path = fmt::format("{}/{}", _path, key);
    if (field == _value->end()) {
        throw ContentError(
            fmt::format("{}: {}: expected a value, but it is missing", _document->File(), path));
    }
    return ContentNode(*field, *_document, path);
}

std::vector<ContentNode> ContentNode::Elements() const {
    Expect(_value->is_array(), "a list");
    std::vector<ContentNode> elements;
    for (size_t i = 0; i < _value->size(); ++i) {
        elements.push_back(ContentNode((*_value)[i], *_document, fmt::format("{}/{}", _path, i)));
    }
    return elements;
}

std::vector<ContentNode> ContentNode::NonEmptyElements(std::string_view what) const {
    std::vector<ContentNode> elements = Elements();
    if (elements.empty()) Fail(fmt::format("at least one {}", what));
    return elements;
}

float ContentNode::Float(float min, float max) const {
    Expect(_value->is_number(), "a number");
    const double value = _value->get<double>();
    // Compared as a double, before narrowing: with a maximum of 1, 1.00000001 is refused here
    // although it would round to 1.0f.
    Expect(std::isfinite(value) && value >= min && value <= max,
           fmt::format("a number from {} to {}", min, max));
    return static_cast<float>(value);
}

int ContentNode::Int(int min, int max) const {
    Expect(_value->is_number_integer(), "a whole number");
    // Compared as the parser stored it: a large unsigned value must not wrap into range.
    const long double value = _value->is_number_unsigned()
                                  ? static_cast<long double>(_value->get<std::uint64_t>())
                                  : static_cast<long double>(_value->get<std::int64_t>());
    // With a maximum of 10, 4294967301 fails here; cast to a 32-bit int first, it would become 5.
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

glm::vec3 ContentNode::Vec3(float min, float max) const {
    Expect(_value->is_array() && _value->size() == 3, "a list of three numbers [x, y, z]");
    const auto elements = Elements();
    return {elements[0].Float(min, max), elements[1].Float(min, max), elements[2].Float(min, max)};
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

// Has is false for a value that is not an object, so that yields the fallback too. A key present
// with null is not absent: Float then fails with "found nothing".
float ContentNode::FloatOr(std::string_view key, float fallback, float min, float max) const {
    return Has(key) ? (*this)[key].Float(min, max) : fallback;
}

int ContentNode::IntOr(std::string_view key, int fallback, int min, int max) const {
    return Has(key) ? (*this)[key].Int(min, max) : fallback;
}

}  // namespace engine
