/*
 * Checks the generated list of names in Texts/NamesList.json: its JSON shape, its size, and the
 * spelling, variety and wording of its entries. Every test reads the file afresh through
 * LoadNamesFile, so they are independent of each other. The shape test looks at the raw document,
 * while the others use LoadNames, which quietly reduces it to the strings it can find.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/GeneratedAssets.h"

namespace emberhold::test {
namespace {

// Does not throw on bad input: an unreadable file records a failure and gives a null value, and
// malformed JSON gives a discarded one. Callers must check the shape before using the result.
nlohmann::json LoadNamesFile() {
    auto bytes = GeneratedAssets::Read("Texts/NamesList.json");
    if (!bytes) {
        ADD_FAILURE() << "Texts/NamesList.json cannot be read";
        return {};
    }
    return nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
}

// A document of the wrong shape gives an empty list and entries that are not strings are dropped.
// Tests that only loop over the names then pass without checking anything, so the shape and size
// tests have to catch that case.
std::vector<std::string> LoadNames() {
    nlohmann::json doc = LoadNamesFile();
    std::vector<std::string> names;
    if (!doc.is_object() || !doc.contains("names") || !doc["names"].is_array()) return names;
    for (const auto& entry : doc["names"]) {
        if (entry.is_string()) names.push_back(entry.get<std::string>());
    }
    return names;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(NamesList, IsAnObjectWithOnlyANamesArrayOfStrings) {
    nlohmann::json doc = LoadNamesFile();
    ASSERT_FALSE(doc.is_discarded()) << "not valid JSON";
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc.size(), 1u);
    ASSERT_TRUE(doc.contains("names") && doc["names"].is_array());
    for (const auto& entry : doc["names"]) EXPECT_TRUE(entry.is_string()) << entry.dump();
}

// Rivals are drawn at random from the list: duplicates (even by case) would show twice.
TEST(NamesList, HoldsAtLeast600NamesThatDifferEvenIgnoringCase) {
    std::vector<std::string> names = LoadNames();
    std::set<std::string> distinct;
    // insert reports false when the lowered name is already present: after "Max", "MAX" fails and
    // is the one printed.
    for (const std::string& n : names) EXPECT_TRUE(distinct.insert(Lower(n)).second) << n;
    EXPECT_GE(names.size(), 600u);
}

TEST(NamesList, NamesAre3To14LettersDigitsOrUnderscoresStartingWithALetter) {
    for (const std::string& n : LoadNames()) {
        EXPECT_GE(n.size(), 3u) << n;
        EXPECT_LE(n.size(), 14u) << n;
        // Explicit ranges keep the accepted set to ASCII whatever the locale.
        bool charset = std::all_of(n.begin(), n.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_';
        });
        EXPECT_TRUE(charset && !n.empty() && std::isalpha(static_cast<unsigned char>(n[0]))) << n;
    }
}

TEST(NamesList, MixesPlainNamesWithNumberedAndUnderscoredOnes) {
    std::vector<std::string> names = LoadNames();
    // share divides by the number of names, so an empty list must stop the test here.
    ASSERT_FALSE(names.empty());
    auto share = [&](auto predicate) {
        return double(std::count_if(names.begin(), names.end(), predicate)) / double(names.size());
    };
    auto hasDigit = [](const std::string& n) {
        return std::any_of(n.begin(), n.end(), [](char c) { return std::isdigit(c) != 0; });
    };
    auto lettersOnly = [](const std::string& n) {
        return std::all_of(n.begin(), n.end(), [](char c) { return std::isalpha(c) != 0; });
    };
    // The groups may overlap, as "max_7" counts for both digits and underscores. For 600 names the
    // minimums are 60 with a digit, 30 with an underscore and 240 of letters only.
    EXPECT_GE(share(hasDigit), 0.1);
    EXPECT_GE(share([](const std::string& n) { return n.find('_') != std::string::npos; }), 0.05);
    EXPECT_GE(share(lettersOnly), 0.4);
}

TEST(NamesList, ContainsNoVulgarFragment) {
    const char* blocked[] = {"fuck", "shit", "cunt",  "dick", "cock", "nig", "nazi", "rape",
                             "porn", "slut", "whore", "piss", "anal", "sex", "ass",  "fag"};
    for (const std::string& n : LoadNames()) {
        // This is a plain substring search, so a harmless name is refused too if it contains a
        // fragment: "Cassie" contains "ass".
        for (const char* bad : blocked) EXPECT_EQ(Lower(n).find(bad), std::string::npos) << n;
    }
}

}  // namespace
}  // namespace emberhold::test
