/*
 * Writes small JSON files to a temporary directory and checks that a good one reads while a broken
 * one is refused with a ContentError. Refusal can come when the document is opened, when a field
 * is read or at the closing check for unknown keys, so the tests run all three inside one try
 * block. The message must begin with the file's path, name the place of the fault and stay short
 * however large the bad value is.
 */
#include "support/TempDir.h"

#include "engine/util/ContentParsing.h"
#include "engine/util/ContentReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace engine {
namespace {

// The expected text is only a part of the message. Where it starts with a colon, it also ties the
// place to the end of the file name.
struct BadFile {
    const char* name;
    std::string text;
    std::string expected;  // in the error, after the file name
};

// Reads the whole document as a reader would: every field the test knows, then the check for
// keys nobody asked for.
void ReadAll(const ContentDocument& document) {
    const ContentNode root = document.Root();
    for (const ContentNode& element : root["list"].Elements()) element.Int(0, 100);
    root["speed"].Float(0, 10);
    root["speedLimit"].Float(0, 10);
    document.RefuseUnknownKeys();
}

std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The extra text goes in just before the closing brace, so it must bring its own leading comma.
std::string Good(const std::string& extra = "") {
    return R"({"list": [1, 2], "speed": 1.5, "speedLimit": 3)" + extra + "}";
}

TEST(ContentReader, BrokenFile_IsRefusedWithTheFileAndThePlaceBeforeAnythingRecurses) {
    // Deep enough to exhaust the stack if the reader descended into it before checking the depth.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // In the second case the root object is level 1, so 32 brackets inside it reach level 33, one
    // too many. The number 1e309 exceeds the largest double, about 1.8e308. The NUL text is given
    // its length of 3 because a plain literal would end at the NUL. The big unsigned number is 2
    // to the 64th minus 1, which would turn into -1 as a signed value.
    const BadFile cases[] = {
        {"nesting far past the limit", deep, ": /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"},
        {"nesting just past the limit",
         R"({"list": )" + std::string(MaxContentDepth, '[') + std::string(MaxContentDepth, ']') +
             "}",
         ": /list/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper "
         "than 32 levels"},
        {"number beyond a double", Good(R"(, "x": {"y": [1, 1e309]})"),
         ": /x/y/1: a number outside the range of a double"},
        {"duplicate key", R"({"list": [], "speed": 1, "speed": 2})",
         ": /speed: a key given twice in one object"},
        {"NUL byte after the document", Good() + std::string("\0{}", 3),
         ": line 1, column " + std::to_string(Good().size() + 1) + ": a NUL byte"},
        {"too large", std::string(MaxContentBytes + 1, ' '), ": larger than the 1048576 bytes"},
        {"not JSON", "{ \"list\": [ ", ": not valid JSON"},
        {"misspelt key", Good(R"(, "sped": 2)"),
         ": /sped: unknown key; the nearest known key is \"speed\""},
        {"misspelt key between two known ones",
         R"({"list": [], "speed": 1, "speedLimit": 1, "spedLimit": 1})",
         ": /spedLimit: unknown key; the nearest known key is \"speedLimit\""},
        {"unsigned that would wrap", R"({"list": [18446744073709551615]})",
         ": /list/0: expected a whole number from 0 to 100, found 18446744073709551615"},
        {"long text shown as an excerpt", R"({"list": [")" + std::string(100000, 'x') + R"("]})",
         "found \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"..."},
        {"big list shown by its size", R"({"list": [], "speed": [)" + Repeat("1,", 4999) + "1]}",
         ": /speed: expected a number, found a list of 5000 values"},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        const support::TempDir directory;
        const auto file = directory.Path() / "content.json";
        // Binary mode keeps the bytes exactly as given. The unnamed stream closes at the end of
        // this statement, so the file is complete before it is opened for reading.
        std::ofstream(file, std::ios::binary) << bad.text;
        try {
            ReadAll(ContentDocument(file));
            ADD_FAILURE() << "read";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // demands the path as a prefix.
            EXPECT_EQ(message.rfind(file.string(), 0), 0u) << message;
            EXPECT_NE(message.find(bad.expected), std::string::npos) << message;
            EXPECT_LT(message.size(), 400u) << "a short excerpt, never the value";
        }
    }
}

TEST(ContentReader, GoodFile_ReadsAndKnowsEveryKey) {
    const support::TempDir directory;
    const auto file = directory.Path() / "content.json";
    std::ofstream(file) << Good();
    const ContentDocument document(file);
    EXPECT_NO_THROW(ReadAll(document));
    // Values stay readable after the check for unknown keys has run.
    EXPECT_FLOAT_EQ(document.Root()["speed"].Float(0, 10), 1.5f);
}

TEST(ContentReader, SomethingThatIsNotAFile_IsRefusedNamingIt) {
    const support::TempDir directory;
    // A directory exists and a missing file does not, but both must give the same error with the
    // path, and already from the constructor.
    for (const auto& path : {directory.Path(), directory.Path() / "missing.json"}) {
        try {
            ContentDocument document(path);
            ADD_FAILURE() << path;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string() + ": cannot be read"),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace engine
