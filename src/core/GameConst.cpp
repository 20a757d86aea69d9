/*
 * Loads the tunable constants from JSON text and works out a run's rewards from them. Data reads
 * the asset once, on first use; FromJson starts from a default-built object and overwrites it
 * field by field, so whatever the text lacks stays at its default. Rewards and timings pass a
 * range check on the way in, which the reward formulas rely on.
 */
#include "core/GameConst.h"

#include "platform/diagnostics/Log.h"
#include "platform/scene/DataAssetReader.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Resources.h"

namespace {

// With all three coin values at this ceiling, 2145 kills give 2,147,000,000, which still fits a
// signed 32-bit result.
constexpr int32_t MAX_REWARD = 1000000;

// A value outside [low, high] is reported and the default kept.
template <class V>
void ReadInRange(const platform::DataAssetReader& reader, const char* key, V& out, V low, V high) {
    // Reading into a copy leaves the default in out until the value has passed the check.
    V value = out;
    if (!reader.Read(key, value)) return;
    // Written as a negated in-range test so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(value >= low && value <= high)) {
        platform::Log::Error("{}: {}: {} is outside {}..{}; kept the default {}", reader.File(),
                             key, value, low, high, out);
        return;
    }
    out = value;
}

void ReadRewards(const platform::DataAssetReader& reader, GameConst& c) {
    ReadInRange(reader, "coinPerKill", c.coinPerKill, 0, MAX_REWARD);
    ReadInRange(reader, "coinBase", c.coinBase, 0, MAX_REWARD);
    ReadInRange(reader, "coinBonus", c.coinBonus, 0, MAX_REWARD);
    ReadInRange(reader, "expPerKill", c.expPerKill, 0, MAX_REWARD);
    ReadInRange(reader, "expBase", c.expBase, 0, MAX_REWARD);
    ReadInRange(reader, "expBonus", c.expBonus, 0, MAX_REWARD);
    // The lower bound is 1 because the reward methods take the level modulo this value, and a zero
    // divisor is undefined behaviour.
    ReadInRange(reader, "bonusLevelEvery", c.bonusLevelEvery, 1, MAX_REWARD);
}

void ReadTimings(const platform::DataAssetReader& reader, GameConst& c) {
    constexpr float LONGEST = 60.0f;
    constexpr float FASTEST = 100000.0f;
    // The floor above zero keeps game time moving during slow motion.
    ReadInRange(reader, "slowMotionScale", c.slowMotionScale, 0.01f, 1.0f);
    ReadInRange(reader, "slowMotionTime", c.slowMotionTime, 0.0f, LONGEST);
    ReadInRange(reader, "winPanelDelay", c.winPanelDelay, 0.0f, LONGEST);
    ReadInRange(reader, "resultButtonsDelay", c.resultButtonsDelay, 0.0f, LONGEST);
    ReadInRange(reader, "starBarDelay", c.starBarDelay, 0.0f, LONGEST);
    ReadInRange(reader, "starBarTime", c.starBarTime, 0.0f, LONGEST);
    ReadInRange(reader, "starBarMinFill", c.starBarMinFill, 0.0f, 1.0f);
    ReadInRange(reader, "starFlightSpeed", c.starFlightSpeed, 1.0f, FASTEST);
    ReadInRange(reader, "coinFlightSpeed", c.coinFlightSpeed, 1.0f, FASTEST);
}

}  // namespace

// With the defaults, 3 kills on level 10 pay 50 * 3 + 50 + 300 = 500, since 10 % 5 is 0; on level
// 7 they pay 200.
int32_t GameConst::CoinReward(int32_t kills, int32_t level) const {
    const bool bonus = level % bonusLevelEvery == 0;
    return coinPerKill * kills + coinBase + (bonus ? coinBonus : 0);
}

// Same shape as the coins: by default 3 kills on level 10 earn 30 + 20 + 20 = 70, on level 7 only
// 50.
int32_t GameConst::ExpReward(int32_t kills, int32_t level) const {
    const bool bonus = level % bonusLevelEvery == 0;
    return expPerKill * kills + expBase + (bonus ? expBonus : 0);
}

GameConst GameConst::FromJson(const std::string& file, const std::string& text) {
    GameConst c;
    const platform::DataAssetReader reader(
        file, text, {"characterLayer",     "attackLayer",     "invisibleLayer",
                     "dynamicObjectLayer", "hitEffect",       "handTag",
                     "sightRadius",        "coinPerKill",     "coinBase",
                     "coinBonus",          "expPerKill",      "expBase",
                     "expBonus",           "bonusLevelEvery", "slowMotionScale",
                     "slowMotionTime",     "winPanelDelay",   "resultButtonsDelay",
                     "starBarDelay",       "starBarTime",     "starBarMinFill",
                     "starFlightSpeed",    "coinFlightSpeed"});
    reader.Read("characterLayer", c.characterLayer);
    // The field is a plain integer, so the mask is read through a temporary and stored only when
    // the read succeeds.
    platform::LayerMask attack{c.attackLayer};
    if (reader.Read("attackLayer", attack)) c.attackLayer = attack.value;
    reader.Read("invisibleLayer", c.invisibleLayer);
    reader.Read("dynamicObjectLayer", c.dynamicObjectLayer);
    reader.Read("hitEffect", c.hitEffect);
    reader.Read("handTag", c.handTag);
    reader.Read("sightRadius", c.sightRadius);
    ReadRewards(reader, c);
    ReadTimings(reader, c);
    return c;
}

const GameConst& GameConst::Data() {
    // A function-local static is initialised once, even with concurrent first calls; later changes
    // to the asset are not picked up.
    static const GameConst data = [] {
        const auto text = platform::Resources::LoadText("GameConst");
        return text ? FromJson("GameConst", *text) : GameConst{};
    }();
    return data;
}
