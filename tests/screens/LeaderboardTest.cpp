/*
 * Checks how the leaderboard settles the player's rank, labels and scores the rival rows, and
 * moves the player up. A test sets any preference or country code it needs before it loads the
 * scene, because the board takes them in during the load. Climbs start with GoUp and run frame by
 * frame through f.Step, 60 frames to the second. Results are read back from the label texts, the
 * static Rank() and the preference store. Expected ranks are computed from amounts the board draws
 * at random, so tests copy those amounts before a climb replaces them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "platform/scene/Lifetime.h"
#include "platform/ui/RectTransform.h"
#include "screens/Leaderboard.h"
#include "screens/TickingNumber.h"
#include "services/Ads.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;

namespace {

// Turns a label such as "#10492" into 10492. A wrong first character fails the test without
// stopping it, while text with no number after it makes std::stoll throw.
int64_t RankOf(const platform::Ref<platform::Text>& label) {
    EXPECT_EQ(label->text.front(), '#') << label->text;
    return std::stoll(label->text.substr(1));
}

// Loads the scene afresh, so the rank comes from the preferences as they stand at this call. The
// reference points into that scene: call this again after another load instead of keeping it.
Leaderboard& LoadBoard(SceneFixture& f) {
    f.LoadScene("MetaScreens");
    Leaderboard* board = platform::FindObjectOfType<Leaderboard>();
    EXPECT_NE(board, nullptr);
    return *board;
}

std::string PlayerFlag(Leaderboard& board) {
    return board.playerRankItem->flagImage->sprite;
}

}  // namespace

TEST(Leaderboard, FirstRunRanksAroundAFreshRankWithGeneratedRivals) {
    SceneFixture f;
    Leaderboard& board = LoadBoard(f);
    const int32_t rank = Leaderboard::Rank();
    EXPECT_GE(rank, 10000);
    EXPECT_LT(rank, 11000);
    EXPECT_EQ(board.playerRankItem->rankText->text, Leaderboard::RankLabel(rank));
    ASSERT_EQ(board.rankItems.size(), 8u);  // the inactive row too
    // Drawn from the scene's two flags by the fixture's seeded random source.
    const std::array<const char*, 8> flags{"de", "fr", "fr", "de", "fr", "fr", "de", "fr"};
    std::set<std::string> names;
    for (size_t i = 0; i < board.rankItems.size(); ++i) {
        const RankItemView& row = *board.rankItems[i];
        // With rank 10500 the eight rows read 10492 to 10499, so the last of them is directly
        // ahead of the player.
        EXPECT_EQ(RankOf(row.rankText), rank - 8 + static_cast<int64_t>(i));  // just above YOU
        EXPECT_FALSE(row.nameText->text.empty());
        names.insert(row.nameText->text);
        const int score = std::stoi(row.scoreText->text);
        EXPECT_GE(score, 20);
        EXPECT_LT(score, 50);
        EXPECT_EQ(row.flagImage->sprite, std::string("flags/") + flags[i]) << i;
    }
    // Names are drawn at random, so this asks for two different ones at least, not for eight.
    EXPECT_GT(names.size(), 1u);
    EXPECT_GE(board.changeRankAmount, 50);
    EXPECT_LT(board.changeRankAmount, 100);
    EXPECT_FALSE(f.Prefs().HasKey(Leaderboard::PLAYER_RANK_KEY));  // stored after a climb
}

TEST(Leaderboard, StoredRankIsFlooredAnewAtEveryLoad) {
    SceneFixture f;
    std::set<int32_t> shown;
    for (int load = 0; load < 5; ++load) {
        // Written again on each pass so that each of the five loads starts from 500. That is below
        // the floor, which is itself a draw from 1000 to 1499, hence the check below that the
        // results differ.
        f.Prefs().SetInt(Leaderboard::PLAYER_RANK_KEY, 500);
        LoadBoard(f);
        EXPECT_GE(Leaderboard::Rank(), 1000);
        EXPECT_LT(Leaderboard::Rank(), 1500);
        shown.insert(Leaderboard::Rank());
    }
    EXPECT_GT(shown.size(), 1u);
    // 4321 lies above the highest possible floor and below the upper limit, so it has to come back
    // unchanged.
    f.Prefs().SetInt(Leaderboard::PLAYER_RANK_KEY, 4321);
    LoadBoard(f);
    EXPECT_EQ(Leaderboard::Rank(), 4321);
}

TEST(Leaderboard, DamagedStoredRankIsReportedAndReplacedByAFreshOne) {
    struct Case {
        std::function<void(platform::PreferenceStore&)> store;
        const char* problem;
    };
    const char* key = Leaderboard::PLAYER_RANK_KEY;
    for (const Case& c : {
             // Two values of the wrong type, then two integers that are too large. 11000 sits just
             // past 10999, the highest rank a fresh draw gives.
             Case{[key](auto& p) { p.SetString(key, "../../1"); }, "not an integer"},
             Case{[key](auto& p) { p.SetFloat(key, 12.5f); }, "not an integer"},
             Case{[key](auto& p) { p.SetInt(key, INT32_MAX); }, "above"},
             Case{[key](auto& p) { p.SetInt(key, 11000); }, "above"},
         }) {
        SceneFixture f;
        c.store(f.Prefs());
        // Capturing has to begin before the load, since that is when the stored rank is read and
        // reported.
        LogCapture logs;
        Leaderboard& board = LoadBoard(f);
        EXPECT_TRUE(logs.HasError({key, c.problem})) << c.problem;
        EXPECT_GE(Leaderboard::Rank(), 10000);
        EXPECT_LT(Leaderboard::Rank(), 11000);
        // The last row stands one rank ahead of the player, which shows that the rows were built
        // around the replacement and not around the damaged value.
        EXPECT_EQ(RankOf(board.rankItems.back()->rankText), Leaderboard::Rank() - 1);
    }
    SceneFixture f;
    f.Prefs().SetInt(key, INT32_MIN);  // below the floor: the floor answers, no message
    LogCapture logs;
    LoadBoard(f);
    EXPECT_TRUE(logs.errors.empty());
    EXPECT_GE(Leaderboard::Rank(), 1000);
    EXPECT_LT(Leaderboard::Rank(), 1500);
}

TEST(Leaderboard, ClimbCountsThroughEachRankOnceAndStoresTheNewRank) {
    SceneFixture f;
    Leaderboard& board = LoadBoard(f);
    const int32_t rank0 = Leaderboard::Rank();
    // Copied before GoUp, because a finished climb has already drawn the next amount. With rank0
    // 10500 and c 60 the target is 10500 - 21 - 60 = 10419.
    const int32_t c = board.changeRankAmount;
    const int64_t to = rank0 - 21 - c;
    const glm::vec2 slot =
        board.rankItems[2]->Owner().GetComponent<platform::RectTransform>()->Rect().min;
    board.GoUp(false);
    f.Step(29);  // the count waits half a second
    EXPECT_EQ(RankOf(board.playerRankItem->rankText), rank0);
    std::vector<int64_t> seen{rank0};
    for (int frame = 0; frame < 80; ++frame) {
        f.Step();
        const int64_t now = RankOf(board.playerRankItem->rankText);
        // Only changes are recorded. The strict decrease checked below then means that the label
        // neither repeats a rank nor turns back on its way.
        if (now != seen.back()) seen.push_back(now);
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), to);
    EXPECT_EQ(Leaderboard::Rank(), to);
    EXPECT_EQ(f.Prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1), to);
    // The drawn amount runs from 50 to 99; with the fixed 21 that makes a climb of 71 to 120
    // ranks.
    EXPECT_GE(rank0 - to, 71);
    EXPECT_LE(rank0 - to, 120);
    // The rivals were relabelled for the climb and the player's row took row 2's place.
    EXPECT_EQ(RankOf(board.rankItems[2]->rankText), to);
    // Edge to edge, though the player's row has its pivot at the bottom and the rows at the top.
    const glm::vec2 at =
        board.playerRankItem->Owner().GetComponent<platform::RectTransform>()->Rect().min;
    EXPECT_NEAR(at.y, slot.y, 0.01f);
    // The next climb draws a new extra and counts from the shifted rows.
    EXPECT_EQ(board.startRank, rank0 - 23 - board.changeRankAmount);
}

TEST(Leaderboard, AClimbCutShortByAReloadStillStoresItsRank) {
    SceneFixture f;
    Leaderboard& board = LoadBoard(f);
    const int32_t to = Leaderboard::Rank() - 21 - board.changeRankAmount;
    board.GoUp(false);
    // Ten frames fall inside the half-second wait, so the label still shows the old rank. The
    // stored value therefore cannot depend on the count reaching its end.
    f.Step(10);  // the count has not started
    f.LoadScene("MetaScreens");
    f.Step();
    EXPECT_EQ(f.Prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1), to);
}

// What the board shows after a climb reads as one ranking: consecutive ranks, each name once,
// scores never rising down the board, the player's row in the place of the row it covers.
TEST(Leaderboard, ShownRowsStayConsistentAfterEachClimb) {
    SceneFixture f;
    Leaderboard& board = LoadBoard(f);
    for (const bool second : {false, true}) {
        // 54 is above the 20 to 49 that rivals are given at load, so the rows above the player
        // need higher scores for the order to hold.
        RankItemView::SetText(board.playerRankItem->scoreText, "54");
        board.GoUp(second);
        f.Step(120);
        struct Shown {
            int64_t rank;
            std::string name;
            int score;
        };
        std::vector<Shown> shown;
        auto add = [&](const RankItemView& row) {
            shown.push_back(
                {RankOf(row.rankText), row.nameText->text, std::stoi(row.scoreText->text)});
        };
        const auto slot = static_cast<size_t>(board.toPosition);
        auto position = [](const RankItemView& row) {
            return row.Owner().GetComponent<platform::RectTransform>()->Rect().min;
        };
        EXPECT_EQ(position(*board.playerRankItem), position(*board.rankItems[slot]));
        EXPECT_FALSE(board.rankItems[slot]->Owner().ActiveSelf());  // it gave way
        // Walks the rows from top to bottom as a player sees them: the player's row stands in for
        // the rival it covers, and inactive rows are left out.
        for (size_t i = 0; i < board.rankItems.size(); ++i) {
            if (i == slot)
                add(*board.playerRankItem);
            else if (board.rankItems[i]->Owner().ActiveInHierarchy())
                add(*board.rankItems[i]);
        }
        std::set<std::string> names;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(names.insert(shown[i].name).second) << shown[i].name;
            if (i == 0) continue;
            EXPECT_GE(shown[i - 1].score, shown[i].score) << "row " << i;
            // The fixture's inactive row leaves one gap in the ranks.
            EXPECT_LE(shown[i].rank - shown[i - 1].rank, 2) << "row " << i;
            EXPECT_GT(shown[i].rank, shown[i - 1].rank) << "row " << i;
        }
        EXPECT_EQ(RankOf(board.playerRankItem->rankText), Leaderboard::Rank());
    }
}

TEST(Leaderboard, SecondClimbAfterTheRewardGoesFurther) {
    SceneFixture f;
    Leaderboard& board = LoadBoard(f);
    const int32_t rank0 = Leaderboard::Rank();
    board.GoUp(false);
    f.Step(120);
    const int32_t rank1 = Leaderboard::Rank();
    const int32_t c2 = board.changeRankAmount;
    board.GoUp(true);
    EXPECT_EQ(RankOf(board.rankItems[0]->rankText), rank1 - 8);  // relabelled for rank1 first
    f.Step(120);
    // After the first climb startRank has c2 taken off once already, and the second climb takes it
    // off again. With rank0 10500 and c2 70 the result is 10500 - 21 - 140 = 10339.
    EXPECT_EQ(Leaderboard::Rank(), rank0 - 21 - 2 * c2);
    EXPECT_EQ(f.Prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1), rank0 - 21 - 2 * c2);
}

TEST(Leaderboard, PlayerFlagComesFromTheCountryWhenThereIsOne) {
    struct Case {
        const char* code;
        const char* flag;
        bool warned;
    };
    // Case does not matter, and an unknown or empty code falls back quietly. Codes with path
    // characters fall back with a warning instead of ending up in the sprite path.
    for (const Case& c : {
             Case{"de", "flags/de", false},
             Case{"DE", "flags/de", false},
             Case{"zz", "flags/unknown", false},
             Case{"", "flags/unknown", false},
             Case{"..", "flags/unknown", true},
             Case{"../../x", "flags/unknown", true},
         }) {
        SceneFixture f;
        // This is static state, so it is set before the load that uses it and cleared after the
        // loop; otherwise later tests would inherit the last case.
        Ads::UserCountryCode = c.code;
        LogCapture logs;
        Leaderboard& board = LoadBoard(f);
        EXPECT_EQ(PlayerFlag(board), c.flag) << c.code;
        const bool warned = std::any_of(
            logs.warnings.begin(), logs.warnings.end(),
            [](const std::string& w) { return w.find("country") != std::string::npos; });
        EXPECT_EQ(warned, c.warned) << c.code;
    }
    Ads::UserCountryCode.clear();
}

TEST(Leaderboard, AllRankUpPutsTheClimbTargetOnItsRow) {
    SceneFixture f;
    Leaderboard& board = LoadBoard(f);
    // Continuing the numbers above, startRank 10477, row 2 and amount 60 give 10477 + 2 - 60 =
    // 10419, so row 0 has to read 10417. The labels change within AllRankUp itself, without a
    // frame in between.
    const int64_t to = int64_t{board.startRank} + board.toPosition - board.changeRankAmount;
    board.AllRankUp();
    for (size_t i = 0; i < board.rankItems.size(); ++i)
        EXPECT_EQ(RankOf(board.rankItems[i]->rankText), to - 2 + static_cast<int64_t>(i));
}

// The player's score may still be counting up when the climb starts: the rivals make room for
// the score it counts to, not for the number on the label at that moment.
TEST(Leaderboard, RivalsAreArrangedAroundTheScoreThePlayersRowCountsTo) {
    SceneFixture f;
    Leaderboard& board = LoadBoard(f);
    platform::Text& score = *board.playerRankItem->scoreText;
    auto& ticker = score.Owner().AddComponent<TickingNumber>();
    ticker.duration = 1.5f;
    TickingNumber::Show(score, 0, false);
    TickingNumber::Show(score, 60, true);
    f.Step(3);
    // Guards the premise: if the label had already reached 60, the test could not tell the target
    // score from the shown one.
    ASSERT_LT(ticker.Shown(), 60);
    board.AllRankUp();
    const auto slot = static_cast<size_t>(board.toPosition);
    int above = 0, below = 0;
    for (size_t i = 0; i < board.rankItems.size(); ++i) {
        if (!board.rankItems[i]->Owner().ActiveSelf()) continue;  // the row the player takes
        const int rival = std::stoi(board.rankItems[i]->scoreText->text);
        if (i < slot) {
            ++above;
            // Rivals above must beat 60 outright, while a rival below may tie with it.
            EXPECT_GT(rival, 60) << "row " << i;
        } else {
            ++below;
            EXPECT_LE(rival, 60) << "row " << i;
        }
    }
    EXPECT_GT(above, 0) << "no rival shown above the player";
    EXPECT_GT(below, 0) << "no rival shown below the player";
    // 90 frames cover the whole 1.5 s count, so the label must still finish at 60 after the rows
    // were rearranged.
    f.Step(90);
    EXPECT_EQ(score.text, "60");
}
