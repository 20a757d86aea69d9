/*
 * Fills a board with made-up rivals and animates the player's row up it. Awake loads the rank,
 * derives startRank and fills the rows; GoUp then runs two tweens side by side, one sliding the
 * row and one counting the rank. The counted target and the rivals' new labels are both computed
 * from startRank and changeRankAmount, so neither may change between GoUp and the count's start.
 * The new rank waits in pendingClimb_ until the count completes or the panel is destroyed.
 */
#include "screens/Leaderboard.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "infra/SoundManager.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/Trace.h"
#include "platform/scene/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Random.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/RectTransform.h"
#include "screens/AINamesGenerator/Utils.h"
#include "screens/TickingNumber.h"
#include "services/Ads.h"

using platform::Log;
using platform::PreferenceStore;
using platform::Random;

// Holds this value until the first LoadRank or SetRank.
int32_t Leaderboard::rank = 10000;

namespace {

constexpr float RANK_SOUND_VOLUME = 0.5f;

// Accepts lower case only, so the code must go through Lower first. The casts matter because
// islower is undefined for negative char values.
bool IsCountryCode(const std::string& code) {
    return code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
           std::islower(static_cast<unsigned char>(code[1]));
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string Leaderboard::RankLabel(int64_t value) {
    return fmt::format("#{}", value);
}

void Leaderboard::SetRank(int32_t value) {
    rank = value;
    SaveRank();
}

void Leaderboard::SaveRank() {
    PreferenceStore::Current().SetInt(PLAYER_RANK_KEY, rank);
}

void Leaderboard::LoadRank() {
    // Drawn up front because it serves both a first run and the two rejected cases below. It is
    // not written back here, so until a rank is stored each load draws another.
    const int32_t fresh = Random::Range(FIRST_RANK_MIN, FIRST_RANK_END);
    int32_t stored = fresh;
    const PreferenceStore& prefs = PreferenceStore::Current();
    if (prefs.HasKey(PLAYER_RANK_KEY)) {
        // Two different defaults tell an integer entry from an entry of another type.
        const int32_t a = prefs.GetInt(PLAYER_RANK_KEY, 0);
        const int32_t b = prefs.GetInt(PLAYER_RANK_KEY, 1);
        if (a != b) {
            Log::Error("stored {} is not an integer; starting from rank {}", PLAYER_RANK_KEY,
                       fresh);
        } else if (a >= FIRST_RANK_END) {
            // Ranks only fall from the first draw; a higher one is damage, and would overflow.
            Log::Error("stored {} {} is above {}; starting from rank {}", PLAYER_RANK_KEY, a,
                       FIRST_RANK_END - 1, fresh);
        } else {
            stored = a;
        }
    }
    const int32_t floor = Random::Range(FLOOR_MIN, FLOOR_END);
    // A small or negative stored rank is lifted to the floor: a stored 300 with a floor of 1200
    // gives 1200. Only the static rank changes; the preference entry stays as it was.
    rank = std::max(stored, floor);
}

void Leaderboard::Awake() {
    // Must run first, since startRank, the player's label and the row labels all derive from rank.
    LoadRank();
    changeRankAmount = Random::Range(CHANGE_MIN, CHANGE_END);
    // With rank 10000 and fromPosition 23 this is 9977, so that startRank + fromPosition gives the
    // rank back.
    startRank = rank - fromPosition;
    if (RankItemView* player = playerRankItem.Get())
        if (auto* rect = player->Owner().GetComponent<platform::RectTransform>())
            playerHome = rect->anchoredPosition;
    ShowPlayerRank(rank);
    FillRows();
}

void Leaderboard::FillRows() {
    rankItems.clear();
    if (platform::GameObject* parent = content.Get())
        for (RankItemView* row : parent->GetComponentsInChildren<RankItemView>(true))
            rankItems.emplace_back(row);
    const auto count = static_cast<int>(rankItems.size());
    // Distinct names when the list has enough, and scores that never rise down the board.
    const auto names = AINamesGenerator::Utils::GetRandomNames(count);
    std::vector<int> scores;
    for (int i = 0; i < count; ++i) scores.push_back(Random::Range(SCORE_MIN, SCORE_END));
    // Sorting through reverse iterators puts the highest score in row 0.
    std::sort(scores.rbegin(), scores.rend());
    for (size_t i = 0; i < rankItems.size(); ++i) {
        RankItemView* row = rankItems[i].Get();
        // Without enough names for a distinct set, each row draws its own and repeats become
        // possible.
        RankItemView::SetText(row->nameText,
                              names ? (*names)[i] : AINamesGenerator::Utils::GetRandomName());
        RankItemView::SetText(row->scoreText, std::to_string(scores[i]));
        // An empty flag list leaves the rows' configured pictures; it would also give the draw
        // below an empty range.
        if (!flags.empty()) {
            const auto at = static_cast<size_t>(Random::Range(0, static_cast<int>(flags.size())));
            if (platform::Image* flag = row->flagImage.Get()) flag->sprite = flags[at];
        }
    }
    ShowRowsAbovePlayer();
}

void Leaderboard::ShowRowsAbovePlayer() {
    // Undoes the hiding done by AllRankUp, so a second climb starts with the full set of rows.
    if (RankItemView* covered = coveredRow_.Get()) covered->Owner().SetActive(true);
    coveredRow_ = nullptr;
    // With rank 10000 and 10 rows the labels run from 9990 to 9999, ending just above the player.
    RelabelRows(static_cast<int64_t>(rank) - static_cast<int64_t>(rankItems.size()));
}

void Leaderboard::ArrangeScoresAround(int playerScore) {
    const size_t slot = static_cast<size_t>(std::max(toPosition, 0));
    for (size_t i = 0; i < rankItems.size(); ++i) {
        RankItemView* row = rankItems[i].Get();
        const platform::Text* label = row ? row->scoreText.Get() : nullptr;
        if (!label) continue;
        const int score = TickingNumber::Value(*label);
        // Rows above the slot get at least one point more than the player for each step up, which
        // keeps the order strict there. With slot 2 and a player score of 45, scores 48, 40, 38
        // become 48, 46, 38.
        const int kept = i < slot ? std::max(score, playerScore + static_cast<int>(slot - i))
                                  : std::min(score, playerScore);
        RankItemView::SetText(row->scoreText, std::to_string(kept));
    }
}

void Leaderboard::OnEnable() {
    const std::string code = Lower(Ads::UserCountryCode);
    if (code.empty()) return;
    // Only a two-letter code may become part of a resource path.
    if (!IsCountryCode(code)) {
        Log::Warn("leaderboard: country code \"{}\" is not two letters; kept the configured flag",
                  code.substr(0, 8));
        return;
    }
    const std::string path = "flags/" + code;
    // A country without a picture keeps the configured flag.
    if (!platform::Resources::Find(path, ".png")) return;
    if (RankItemView* player = playerRankItem.Get())
        if (platform::Image* flag = player->flagImage.Get()) flag->sprite = path;
}

void Leaderboard::ShowPlayerRank(int64_t value) {
    shownRank = value;
    if (RankItemView* player = playerRankItem.Get())
        RankItemView::SetText(player->rankText, RankLabel(value));
}

void Leaderboard::RelabelRows(int64_t first) {
    for (size_t i = 0; i < rankItems.size(); ++i)
        if (RankItemView* row = rankItems[i].Get())
            RankItemView::SetText(row->rankText, RankLabel(static_cast<int64_t>(i) + first));
}

void Leaderboard::GoUp(bool secondRun) {
    if (secondRun) ShowRowsAbovePlayer();
    Play();
    const double from = static_cast<double>(fromPosition) + startRank;
    // With startRank 9977, toPosition 2 and an extra of 60 the target is 9919. The sum is done in
    // 64 bits and narrowed only after clamping.
    const int64_t to = static_cast<int64_t>(startRank) + toPosition - changeRankAmount;
    const double span = static_cast<double>(to) - from;
    // Set before the tween starts, so that OnDestroy can store the result even if the count never
    // begins.
    pendingClimb_ =
        Climb{rank, static_cast<int32_t>(std::clamp<int64_t>(to, INT32_MIN, INT32_MAX))};
    // The callbacks may run after the panel is gone, so they go through a Ref and test it.
    platform::Ref<Leaderboard> self(this);
    // Real time: the result screen keeps its pace through a barrel's slow motion.
    platform::Engine::Current()
        .Tweens()
        .Float(0.0f, 1.0f, timePlayerRankUp,
               [self, from, span](float p) {
                   Leaderboard* board = self.Get();
                   if (!board) return;
                   // Rounding up keeps a falling count from showing a rank before it is reached:
                   // halfway from 10000 to 9919 is 9959.5, shown as 9960. The full target appears
                   // only at the end.
                   const auto shown = static_cast<int64_t>(std::ceil(from + span * p));
                   if (shown != board->shownRank) board->ShowPlayerRank(shown);
               })
        ->SetDelay(delayPlayerRankUp)
        .SetRealTime()
        .SetTarget(Owner())
        .OnStart([self] {
            if (SoundManager* sounds = SoundManager::Instance())
                sounds->PlaySFX("rank", RANK_SOUND_VOLUME);
            if (Leaderboard* board = self.Get()) board->AllRankUp();
        })
        .OnComplete([self] {
            Leaderboard* board = self.Get();
            if (!board) return;
            board->changeRankAmount = Random::Range(CHANGE_MIN, CHANGE_END);
            board->startRank -= board->changeRankAmount;
            board->FinishClimb();
        });
}

void Leaderboard::FinishClimb() {
    if (!pendingClimb_) return;
    const Climb climb = *pendingClimb_;
    // Cleared before storing, so a climb is stored and traced once even though both completion and
    // OnDestroy call this.
    pendingClimb_.reset();
    SetRank(climb.to);
    platform::Trace::Emit("rank", {{"from", climb.from}, {"to", climb.to}});
}

void Leaderboard::OnDestroy() {
    FinishClimb();
}

void Leaderboard::AllRankUp() {
    // Uses the same extra as GoUp's target, before completion draws a new one: 9977 - 60 puts 9917
    // on row 0 and the target 9919 on row 2.
    RelabelRows(static_cast<int64_t>(startRank) - changeRankAmount);
    // The player's row lands on the row that carries its new rank: that row gives way.
    const bool hasSlot = toPosition >= 0 && static_cast<size_t>(toPosition) < rankItems.size();
    RankItemView* covered = hasSlot ? rankItems[static_cast<size_t>(toPosition)].Get() : nullptr;
    if (!covered) return;
    // Kept so that ShowRowsAbovePlayer can show the row again.
    coveredRow_ = covered;
    covered->Owner().SetActive(false);
    const RankItemView* player = playerRankItem.Get();
    const platform::Text* score = player ? player->scoreText.Get() : nullptr;
    // A score still counting up is arranged by the number it is counting to.
    ArrangeScoresAround(score ? TickingNumber::Value(*score) : 0);
}

void Leaderboard::Play() {
    RankItemView* player = playerRankItem.Get();
    platform::RectTransform* rect =
        player ? player->Owner().GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    // Put back before the start position is read; otherwise a second climb would begin on the slot
    // where the first one ended.
    rect->anchoredPosition = playerHome;
    // The sign is tested before the cast, which would turn a negative position into a huge index.
    // Without a usable slot the row stays at home and only the rank counts.
    const bool hasSlot = toPosition >= 0 && static_cast<size_t>(toPosition) < rankItems.size();
    RankItemView* slot = hasSlot ? rankItems[static_cast<size_t>(toPosition)].Get() : nullptr;
    const platform::RectTransform* slotRect =
        slot ? slot->Owner().GetComponent<platform::RectTransform>() : nullptr;
    if (!slotRect) return;
    // Rectangles meet edge to edge whatever the two rows' pivots are.
    const glm::vec2 from = rect->Position();
    // Finds where the player's pivot must be for its minimum corner to meet the slot's. A slot
    // corner at (100, 200), a player size of (400, 80) and a centred pivot give (300, 240).
    const glm::vec2 to = slotRect->Rect().min + rect->Rect().size * rect->pivot;
    platform::Ref<platform::RectTransform> moved(rect);
    // Starts at once and lasts the count's delay plus its duration, so the row arrives as the
    // count ends: 0.5 + 1.0 = 1.5 s by default.
    platform::Engine::Current()
        .Tweens()
        .Float(0.0f, 1.0f, delayPlayerRankUp + timePlayerRankUp,
               [moved, from, to](float v) {
                   if (platform::RectTransform* r = moved.Get())
                       r->SetPosition(from + (to - from) * v);
               })
        ->SetRealTime()
        .SetTarget(Owner());
}

void Leaderboard::Reflect(platform::TypeBuilder<Leaderboard>& t) {
    t.Field("content", &Leaderboard::content)
        .Field("flags", &Leaderboard::flags)
        .Field("playerRankItem", &Leaderboard::playerRankItem)
        .Field("fromPosition", &Leaderboard::fromPosition)
        .Field("toPosition", &Leaderboard::toPosition)
        .Field("delayPlayerRankUp", &Leaderboard::delayPlayerRankUp)
        .Field("timePlayerRankUp", &Leaderboard::timePlayerRankUp)
        .Method("AllRankUp", &Leaderboard::AllRankUp);
}
