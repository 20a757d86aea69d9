/*
 * Checks the parser that turns a flat JSON object into a table of strings, from text with `Parse`
 * and from disk with `ReadFile`. Both return an empty result on failure and put the cause in
 * `error`. The first two tests run through tables of accepted and rejected texts, and the others
 * look at the error position and at the limits on files.
 */
#include "platform/sdk/JsonStringTable.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using platform::JsonStringTable;
using platform::StringTable;

TEST(JsonStringTableTest, ScalarMembersBecomeText) {
    struct Case {
        const char* text;
        StringTable expected;
    };
    const Case cases[] = {
        {R"({})", {}},
        {R"({"fs_time": "20"})", {{"fs_time", "20"}}},
        {R"({"fs_time": 20, "ratio": 0.5, "big": 18446744073709551615})",
         {{"fs_time", "20"}, {"ratio", "0.5"}, {"big", "18446744073709551615"}}},
        {R"({"use_timer": true, "off": false, "neg": -3})",
         {{"use_timer", "true"}, {"off", "false"}, {"neg", "-3"}}},
        {R"({"af_status": "Non-organic", "af_message": null})", {{"af_status", "Non-organic"}}},
        {R"({"a": "1", "a": "2"})", {{"a", "2"}}},
        {"\xEF\xBB\xBF{\"bom\": \"x\"}", {{"bom", "x"}}},
        {R"({"": "empty key", "uni": "\u00e9"})", {{"", "empty key"}, {"uni", "\xC3\xA9"}}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto table = JsonStringTable::Parse(c.text, error);
        // Stops the test on failure, since the next line dereferences the result.
        ASSERT_TRUE(table) << c.text << ": " << error;
        EXPECT_EQ(*table, c.expected) << c.text;
    }
}

TEST(JsonStringTableTest, AnythingElseIsRejectedWithTheCause) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // The byte 0xFF can never occur in UTF-8, so that text counts as invalid JSON. In the last
    // case one nested member rejects the whole object, although "ok" could have been converted.
    const Case cases[] = {
        {"", "not valid JSON"},
        {R"({"fs_time": "20")", "not valid JSON"},
        {R"({"fs_time": "20"} trailing)", "not valid JSON"},
        {"{\"bad\": \"\xff\"}", "not valid JSON"},
        {R"(["fs_time", 20])", "expected a JSON object, found array"},
        {R"("text")", "expected a JSON object, found string"},
        {R"(null)", "expected a JSON object, found null"},
        {R"({"fs_time": [20]})",
         "key 'fs_time': expected a string, number or boolean, found array"},
        {R"({"ok": 1, "nested": {"a": 1}})", "key 'nested'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonStringTable::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(JsonStringTableTest, BadJsonIsPlacedByLineAndColumn) {
    std::string error;
    EXPECT_FALSE(JsonStringTable::Parse("{\n  \"fs_time\": \"\\ud800\"\n}", error));
    EXPECT_NE(error.find("line 2, column"), std::string::npos) << error;
    EXPECT_NE(error.find("surrogate"), std::string::npos) << error;
    EXPECT_FALSE(JsonStringTable::Parse("{\"a\": 1,\n\"b\" 2}", error));
    // In the second line, `"b" 2}`, the 2 stands at column 5, where a colon was due.
    EXPECT_NE(error.find("line 2, column 5"), std::string::npos) << error;
}

TEST(JsonStringTableTest, ReadFileReportsMissingAndOversizedFiles) {
    emberhold::test::TempDir dir;
    std::string error;
    EXPECT_FALSE(JsonStringTable::ReadFile(dir.File("absent.json"), error));
    EXPECT_EQ(error, "cannot be opened");

    {
        std::ofstream big(dir.File("big.json"));
        // The filler alone reaches the limit and the 9 characters around it go past it. The text
        // is valid JSON, so size is the only ground for refusal.
        big << "{\"k\": \"" << std::string(JsonStringTable::MAX_FILE_BYTES, 'x') << "\"}";
    }
    EXPECT_FALSE(JsonStringTable::ReadFile(dir.File("big.json"), error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;

    // A folder with the name of a config file gets a message of its own instead of a general read
    // error.
    std::filesystem::create_directory(dir.File("remote_config.json"));
    EXPECT_FALSE(JsonStringTable::ReadFile(dir.File("remote_config.json"), error));
    EXPECT_NE(error.find("is a folder, not a file"), std::string::npos) << error;

    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // it is read.
    std::ofstream(dir.File("good.json")) << R"({"level_ab": 2})";
    const auto table = JsonStringTable::ReadFile(dir.File("good.json"), error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->at("level_ab"), "2");
}

}  // namespace
