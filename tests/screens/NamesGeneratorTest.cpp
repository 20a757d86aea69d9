/*
 * Checks the parsing of a JSON names list and the drawing of random names from it.
 * Utils::namesList is shared static state: it is filled on first use, and tests that need known
 * names replace it through ScopedNames.
 */
#include <gtest/gtest.h>

#include <set>

#include "screens/AINamesGenerator/Utils.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;
using AINamesGenerator::NamesList;
using AINamesGenerator::Utils;

namespace {

// Installs a names list for one test and lets the shipped one load again afterwards.
struct ScopedNames {
    explicit ScopedNames(std::vector<std::string> names) { Utils::namesList = NamesList{names}; }
    // Clears the list instead of putting an earlier one back, so no test depends on what ran
    // before it.
    ~ScopedNames() { Utils::namesList.reset(); }
};

}  // namespace

TEST(NamesList, ReadsNamesAndDropsWhatIsNotOne) {
    struct Case {
        const char* text;
        std::optional<std::vector<std::string>> names;
        size_t problems;
    };
    const std::string longName(65, 'a');
    // Kept in a named string because the case below stores just a pointer into it.
    const std::string longText = R"({"names":["ok",")" + longName + R"("]})";
    // Two kinds of bad input are told apart. A bad entry inside the array is dropped and counted,
    // so 3, null and the object make three problems. A wrong overall shape, a broken UTF-8 byte or
    // empty text gives no list at all and adds no problem.
    for (const Case& c : {
             Case{R"({"names":["Ann","Bo"]})", std::vector<std::string>{"Ann", "Bo"}, 0},
             Case{R"({"names":["Ann",3,null,{"a":1},"Bo"]})", std::vector<std::string>{"Ann", "Bo"},
                  3},
             Case{R"({"names":[],"other":1})", std::vector<std::string>{}, 0},
             Case{longText.c_str(), std::vector<std::string>{"ok"}, 1},
             Case{R"({"names":"Ann"})", std::nullopt, 0},
             Case{R"({"list":["Ann"]})", std::nullopt, 0},
             Case{R"(["Ann"])", std::nullopt, 0},
             Case{"{\"names\":[\"\xff\"]}", std::nullopt, 0},
             Case{"", std::nullopt, 0},
         }) {
        std::vector<std::string> problems;
        const auto list = NamesList::FromJson(c.text, problems);
        EXPECT_EQ(list.has_value(), c.names.has_value()) << c.text;
        if (list && c.names) {
            EXPECT_EQ(list->names, *c.names) << c.text;
        }
        EXPECT_EQ(problems.size(), c.problems) << c.text;
    }
}

TEST(NamesGenerator, ShippedListLoadsOnceWithoutComplaint) {
    SceneFixture f;
    Utils::namesList.reset();
    LogCapture logs;
    const NamesList& list = Utils::CurrentNamesList();
    EXPECT_GE(list.names.size(), 50u);
    // The same address twice shows that the second call reused the loaded list.
    EXPECT_EQ(&Utils::CurrentNamesList(), &list);
    EXPECT_TRUE(logs.errors.empty());
    EXPECT_FALSE(Utils::GetRandomName().empty());
}

TEST(NamesGenerator, RandomNamesAreDistinctDrawsFromTheList) {
    SceneFixture f;
    ScopedNames names({"a", "b", "c", "d", "e"});
    const auto drawn = Utils::GetRandomNames(5);
    ASSERT_TRUE(drawn);
    // The set removes duplicates, so five entries left from five draws means that no name came
    // twice.
    EXPECT_EQ(std::set<std::string>(drawn->begin(), drawn->end()).size(), 5u);
    EXPECT_EQ(Utils::GetRandomNames(0)->size(), 0u);
    LogCapture logs;
    EXPECT_FALSE(Utils::GetRandomNames(6));
    EXPECT_EQ(logs.errors,
              std::vector<std::string>{"Asking for more random names than there actually are!"});
    std::set<std::string> seen;
    // With even draws, the chance of missing one of five names in 100 tries is about 5 * 0.8^100,
    // near one in a billion.
    for (int i = 0; i < 100; ++i) seen.insert(Utils::GetRandomName());
    EXPECT_EQ(seen.size(), 5u);
}

TEST(NamesGenerator, EmptyListGivesEmptyNames) {
    SceneFixture f;
    ScopedNames names({});
    EXPECT_EQ(Utils::GetRandomName(), "");
}
