/*
 * Writes a recorded run to a text file and reads it back with strict checks. Save prints the
 * header lines in a fixed order and then the events; Load takes them in that same order through
 * one RecordingReader, which counts lines so that an error can name its place. A fault throws
 * while the recording is still a local of Load, so a half-filled one never reaches the caller.
 */
#include "engine/input/InputRecording.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view Magic = "arcade-input-recording 1";
// Indexed by the numeric value of InputEvent::Kind in both directions, so the order must match the
// enum. Reordering either side alone would make existing files load with the wrong kinds.
constexpr std::array<std::string_view, 4> KindNames = {"press", "move", "release", "screen"};

std::string_view NameOf(InputEvent::Kind kind) {
    return KindNames[static_cast<size_t>(kind)];
}

std::optional<InputEvent::Kind> KindNamed(std::string_view name) {
    for (size_t i = 0; i < KindNames.size(); ++i) {
        if (KindNames[i] == name) return static_cast<InputEvent::Kind>(i);
    }
    return std::nullopt;
}

// Reads "key value" header lines and event lines, naming the line of the first fault.
class RecordingReader final {
public:
    RecordingReader(std::istream& in, const std::filesystem::path& file) : _in(in), _file(file) {}

    // Takes the next line, which must begin with the key, and returns the rest of it for Value to
    // go on reading. The count rises only after a successful read, so for a file that ends early
    // the error names the last line there was.
    std::istringstream Line(std::string_view key) {
        std::string line;
        if (!std::getline(_in, line)) Fail(fmt::format("it ends before \"{}\"", key));
        ++_number;
        std::istringstream fields(line);
        std::string found;
        fields >> found;
        if (found != key) Fail(fmt::format("\"{}\" expected", key));
        return fields;
    }
    template <typename T>
    T Value(std::istringstream& fields, std::string_view what) {
        T value{};
        if (!(fields >> value)) Fail(fmt::format("no {}", what));
        return value;
    }
    double Seconds(std::istringstream& fields) {
        const auto seconds = Value<double>(fields, "time in seconds");
        if (!std::isfinite(seconds) || seconds <= 0.0) Fail("the time is not above 0");
        return seconds;
    }
    // Returns false only when no line is left; a blank line is a fault, as it has no frame.
    bool NextEvent(InputEvent& event, int lastFrame) {
        std::string line;
        if (!std::getline(_in, line)) return false;
        ++_number;
        std::istringstream fields(line);
        event.frame = Value<int>(fields, "frame");
        const auto kind = KindNamed(Value<std::string>(fields, "event kind"));
        if (!kind) Fail("unknown event kind");
        event.kind = *kind;
        event.value.x = Value<float>(fields, "x");
        event.value.y = Value<float>(fields, "y");
        // Equal frames pass, since several events can come in one frame. The first event is
        // compared with 0, which also refuses negative frames.
        if (event.frame < lastFrame) Fail("the frames go backwards");
        if (!std::isfinite(event.value.x) || !std::isfinite(event.value.y)) Fail("not finite");
        return true;
    }
    [[noreturn]] void Fail(std::string_view reason) const {
        throw std::runtime_error(fmt::format("the input recording {} cannot be read: line {}: {}",
                                             _file.string(), _number, reason));
    }

private:
    std::istream& _in;
    const std::filesystem::path& _file;
    int _number = 1;  // the first line, which names the format
};

}  // namespace

void InputRecording::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::trunc);
    out << Magic << '\n';
    // Seventeen significant digits bring a double back exactly, and nine do so for the floats
    // below: 0.1f is written as 0.100000001 and reads back as the same float.
    out << fmt::format("scene {}\nseed {}\nframe-seconds {:.17g}\n", scene, seed, frameSeconds);
    out << fmt::format("frames {}\n", frames);
    for (const InputEvent& event : events) {
        out << fmt::format("{} {} {:.9g} {:.9g}\n", event.frame, NameOf(event.kind),
                           event.value.x, event.value.y);
    }
    // Buffered text may fail only when it reaches the disk, so the flush has to come before the
    // test. A file that did not open is caught here too, as its stream has ignored each write.
    out.flush();
    if (!out) {
        throw std::runtime_error(
            fmt::format("the input recording {} cannot be written", file.string()));
    }
}

InputRecording InputRecording::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    RecordingReader reader(in, file);
    if (!in) reader.Fail("the file cannot be opened");
    std::string magic;
    // Compared as a whole line because the text contains a space, which Line would split. The
    // reader's count already starts at this line.
    if (!std::getline(in, magic) || magic != Magic) reader.Fail("not an input recording");
    InputRecording recording;
    auto sceneLine = reader.Line("scene");
    recording.scene = reader.Value<std::string>(sceneLine, "scene name");
    auto seedLine = reader.Line("seed");
    // Digits only: a stream would read "-1" as the largest seed.
    const auto seedText = reader.Value<std::string>(seedLine, "seed");
    const char* seedEnd = seedText.data() + seedText.size();
    const auto [stop, error] = std::from_chars(seedText.data(), seedEnd, recording.seed);
    // The parse must use up the whole word: "12x" stops at the x, and a number too large for the
    // seed sets the error.
    if (error != std::errc() || stop != seedEnd) reader.Fail("no seed");
    auto frameLine = reader.Line("frame-seconds");
    recording.frameSeconds = reader.Seconds(frameLine);
    auto framesLine = reader.Line("frames");
    recording.frames = reader.Value<int>(framesLine, "frame count");
    if (recording.frames < 0) reader.Fail("a negative frame count");
    InputEvent event;
    while (reader.NextEvent(event, recording.events.empty() ? 0 : recording.events.back().frame)) {
        recording.events.push_back(event);
    }
    return recording;
}

}  // namespace engine
