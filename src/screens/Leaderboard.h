#pragma once
// The win screen's leaderboard: rows of rivals with generated names, random flags and scores
// around the player's own row, whose rank counts up toward 1 after a win. The player's rank is
// a number in the preference store; rivals are made up each time the panel is created.
//
// The climb counts with startRank and the player's rank standing at fromPosition before a climb
// and at toPosition after it. What is shown stays consistent with any number of rows: before a
// climb the rows carry the ranks just above the player's own row; the climb's "play" animation
// slides the player's row onto the row at toPosition while the rank counts, the rivals are
// relabelled (AllRankUp) as the count starts so that row carries the rank counted to, and it
// gives way to the player's row. Rival names are distinct and scores never rise down the board.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "screens/RankItemView.h"

class Leaderboard : public platform::Component {
public:
    /// Preference key (integer) of the player's rank.
    static constexpr const char* PLAYER_RANK_KEY = "PLAYER_RANK_KEY";
    /// Lowest rank a first run may start at.
    static constexpr int32_t FIRST_RANK_MIN = 10000;
    /// First rank above the ranks a first run may start at.
    static constexpr int32_t FIRST_RANK_END = 11000;
    /// Lowest floor under the rank shown (drawn anew at each load).
    static constexpr int32_t FLOOR_MIN = 1000;
    /// First value above the floors that may be drawn.
    static constexpr int32_t FLOOR_END = 1500;
    /// Smallest random extra of a climb.
    static constexpr int32_t CHANGE_MIN = 50;
    /// First value above the random extras of a climb.
    static constexpr int32_t CHANGE_END = 100;
    /// Lowest rival score.
    static constexpr int32_t SCORE_MIN = 20;
    /// First value above the rival scores.
    static constexpr int32_t SCORE_END = 50;

    /// Parent of the rival rows.
    platform::Ref<platform::GameObject> content;
    /// Flag sprite paths for the rival rows ("flags/de").
    std::vector<std::string> flags;
    /// The player's row.
    platform::Ref<RankItemView> playerRankItem;
    /// Row position at which the player's rank stands before a climb.
    int32_t fromPosition = 23;
    /// Row position at which the player's rank stands after a climb.
    int32_t toPosition = 2;
    /// Delay before the rank count starts (s of real time).
    float delayPlayerRankUp = 0.5f;
    /// Duration of the rank count (s of real time).
    float timePlayerRankUp = 1.0f;
    /// The rival rows, found under `content` when the panel is created.
    std::vector<platform::Ref<RankItemView>> rankItems;
    /// The rank shown on the row at position 0.
    int32_t startRank = 0;
    /// The random extra climb of the next GoUp.
    int32_t changeRankAmount = 0;

    /// The player's rank, shared by every panel.
    static int32_t rank;

    /// The player's rank.
    static int32_t Rank() { return rank; }
    /// Sets the player's rank and stores it.
    static void SetRank(int32_t value);
    /// Writes `rank` under PLAYER_RANK_KEY.
    static void SaveRank();
    /// Reads the stored rank (a fresh random one on a first run, or when the stored entry is not
    /// a usable rank: reported), then applies the floor.
    static void LoadRank();
    /// "#" followed by `value` in decimal.
    static std::string RankLabel(int64_t value);

    /// Starts the climb: the player's label counts from fromPosition + startRank down to
    /// startRank + toPosition - changeRankAmount, then the rank is stored. `secondRun` relabels
    /// the rows for the rank reached by the first climb first.
    void GoUp(bool secondRun);
    /// Relabels the rival rows so that the climb's target rank falls on row toPosition.
    void AllRankUp();
    /// The rank the player's label shows now.
    int64_t ShownRank() const { return shownRank; }

    /// Declares the configured fields and the bound methods.
    static void Reflect(platform::TypeBuilder<Leaderboard>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    /// A climb cut short by the screen closing still stores the rank it was heading for.
    void OnDestroy() override;

private:
    struct Climb {
        int32_t from = 0;
        int32_t to = 0;
    };
    /// Stores and traces the pending climb's rank.
    void FinishClimb();

    void FillRows();
    void RelabelRows(int64_t first);
    /// Labels the rows with the ranks just above the player's, and shows every row again.
    void ShowRowsAbovePlayer();
    /// Keeps rival scores at or above `playerScore` above the player's slot, at or below it under.
    void ArrangeScoresAround(int playerScore);
    void ShowPlayerRank(int64_t value);
    void Play();

    int64_t shownRank = 0;
    std::optional<Climb> pendingClimb_;
    glm::vec2 playerHome{0.0f};
    platform::Ref<RankItemView> coveredRow_;
};
