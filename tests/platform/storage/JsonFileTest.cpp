/*
 * Pins down the contract of the JSON file helper: parsing with located errors, size-capped
 * reading, replacement of whole files and repair of broken UTF-8. Parsing, reading and writing
 * report failure through their result and explain it in an error string that the caller supplies,
 * so the failure tests check both. Messages are matched by fragment, which leaves the rest of the
 * wording free to change. Tests that touch the disk each work in their own temporary folder.
 */
#include "platform/storage/JsonFile.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using emberhold::test::TempDir;
using platform::JsonFile;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(JsonFile, ParsesValidText) {
    std::string error;
    const auto json = JsonFile::Parse(R"({"a": [1, 2.5, "x"]})", error);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["a"][1], 2.5);
    EXPECT_TRUE(error.empty());
}

TEST(JsonFile, ParseErrorsSayWhereAndWhy) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Columns count from 1 and point at the offending character: in {"a":} the closing brace is
    // the sixth, in [1] 2 the extra 2 is the fifth. 1e999 is well-formed but too large for a
    // double, so that case checks the reason instead of the position.
    for (const Case& c : {Case{"", "line 1, column 1"}, Case{R"({"a":})", "line 1, column 6"},
                          Case{"{\n  \"a\": 1,\n  x\n}", "line 3, column 3"},
                          Case{"[1e999]", "number overflow"}, Case{"[1] 2", "line 1, column 5"}}) {
        std::string error;
        EXPECT_FALSE(JsonFile::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " gave: " << error;
        // The JSON library puts its exception id in front of its messages; that prefix must not
        // reach the reader.
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
}

TEST(JsonFile, ReadTextTellsMissingFromUnreadable) {
    TempDir dir;
    // Starts non-empty so that the check below proves a failed read clears the output.
    std::string text = "stale";
    std::string error;
    EXPECT_EQ(JsonFile::ReadText(dir.Path() / "none.json", 100, text, error),
              JsonFile::ReadStatus::Missing);
    EXPECT_TRUE(text.empty());

    // A path that runs through a regular file counts as missing too, although the system reports
    // it differently from an absent name.
    std::ofstream(dir.Path() / "file") << "x";
    EXPECT_EQ(JsonFile::ReadText(dir.Path() / "file" / "below.json", 100, text, error),
              JsonFile::ReadStatus::Missing);

    EXPECT_EQ(JsonFile::ReadText(dir.Path(), 100, text, error), JsonFile::ReadStatus::Failed);
    EXPECT_NE(error.find(dir.Path().string() + " is a folder, not a file"), std::string::npos)
        << error;
}

TEST(JsonFile, ReadTextKeepsEveryByteUpToTheCap) {
    TempDir dir;
    // The explicit length keeps the bytes after the embedded zero; without it the string would end
    // after "a".
    const std::string content("a\0b\xFF\n", 5);
    std::ofstream(dir.Path() / "f", std::ios::binary) << content;
    std::string text;
    std::string error;
    EXPECT_EQ(JsonFile::ReadText(dir.Path() / "f", 5, text, error), JsonFile::ReadStatus::Ok);
    EXPECT_EQ(text, content);
    // The cap is inclusive: five bytes pass with a cap of 5 and fail with 4. The text left by the
    // successful read must be gone afterwards.
    EXPECT_EQ(JsonFile::ReadText(dir.Path() / "f", 4, text, error), JsonFile::ReadStatus::Failed);
    EXPECT_NE(error.find("larger than 4 bytes"), std::string::npos) << error;
    EXPECT_TRUE(text.empty());
}

TEST(JsonFile, WriteAtomicCreatesAndReplacesLeavingNoTemporaryFile) {
    TempDir dir;
    const auto path = dir.Path() / "out.json";
    std::string error;
    ASSERT_TRUE(JsonFile::WriteAtomic(path, "first", error)) << error;
    ASSERT_TRUE(JsonFile::WriteAtomic(path, "second", error)) << error;
    EXPECT_EQ(ReadFile(path), "second");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.json.tmp"));
}

TEST(JsonFile, WriteAtomicFailureNamesTheFileAndLeavesNoTrace) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(JsonFile::WriteAtomic(dir.Path() / "no" / "such" / "out.json", "x", error));
    EXPECT_NE(error.find("out.json.tmp"), std::string::npos) << error;

    const auto folder = dir.Path() / "a folder";
    std::filesystem::create_directory(folder);
    // The temporary file beside the folder can be written, so only the final rename fails, and the
    // temporary file then has to be removed.
    EXPECT_FALSE(JsonFile::WriteAtomic(folder, "x", error)) << "cannot rename over a folder";
    EXPECT_NE(error.find("a folder"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "a folder.tmp"));
}

TEST(JsonFile, Utf8Validation) {
    struct Case {
        std::string text;
        bool valid;
        std::string fixed;
    };
    // In these cases each broken byte yields its own U+FFFD (EF BF BD): the three-byte surrogate
    // gives three, the four bytes above U+10FFFF give four.
    const Case cases[] = {
        {"", true, ""},
        {"plain", true, "plain"},
        {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\xA5", true, "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\xA5"},
        {"\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},                   // U+10FFFF
        {"a\x80z", false, "a\xEF\xBF\xBDz"},                              // stray continuation
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", false,
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"caf\xC3", false, "caf\xEF\xBF\xBD"},                 // cut short
        {"\xFF", false, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonFile::IsValidUtf8(c.text), c.valid) << c.text;
        const std::string fixed = JsonFile::ToValidUtf8(c.text);
        EXPECT_TRUE(JsonFile::IsValidUtf8(fixed)) << c.text;
        EXPECT_EQ(fixed, c.fixed) << c.text;
    }
}

TEST(JsonFile, QuotedEscapesForALogLine) {
    EXPECT_EQ(JsonFile::Quoted("a\"b\n"), R"("a\"b\n")");
    EXPECT_EQ(JsonFile::Quoted("x\xFF"), "\"x\xEF\xBF\xBD\"");
}

}  // namespace
