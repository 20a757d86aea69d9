/*
 * Feeds hand-written JSON to the two character profiles and checks that good values are read, bad
 * ones leave the default in place with an error, and unknown keys raise a warning.
 */
#include <gtest/gtest.h>

#include "characters/CharacterProfile.h"
#include "characters/EnemyProfile.h"
#include "support/LogCapture.h"

using namespace emberhold;

TEST(ProfileAsset, ReadsEveryKnownKeyKeepsBadValuesAndReportsStrangers) {
    emberhold::test::LogCapture log;
    const CharacterProfile stickman =
        CharacterProfile::FromJson("Profiles/Stickman",
                                   R"({"unPin": 7, "headMuscleIndex": 3, "handScaleMax": [1, 2, 3],
            "growthHandAmount": "lots", "colour": 1})");
    EXPECT_EQ(stickman.name, "Profiles/Stickman");
    EXPECT_EQ(stickman.unPin, 7.0f);
    EXPECT_EQ(stickman.headMuscleIndex, 3);
    EXPECT_EQ(stickman.handScaleMax, glm::vec3(1, 2, 3));
    // Compared with a freshly built profile, so the test still holds when the default changes.
    EXPECT_EQ(stickman.growthHandAmount, CharacterProfile{}.growthHandAmount);
    EXPECT_TRUE(log.HasError({"Profiles/Stickman", "growthHandAmount"}));
    EXPECT_TRUE(log.HasWarning({"Profiles/Stickman", "unknown key colour"}));

    const EnemyProfile enemy = EnemyProfile::FromJson(
        "Profiles/Enemy", R"({"turnFrequency": 2, "chasePlayerRate": null, "speed": 1})");
    EXPECT_EQ(enemy.turnFrequency, 2.0f);
    EXPECT_EQ(enemy.chasePlayerRate, EnemyProfile{}.chasePlayerRate);
    EXPECT_TRUE(log.HasError({"Profiles/Enemy", "chasePlayerRate"}));
    EXPECT_TRUE(log.HasWarning({"Profiles/Enemy", "unknown key speed"}));
    // Two strangers were fed in, colour and speed; a third warning would mean a known key was
    // reported as unknown.
    EXPECT_EQ(log.warnings.size(), 2u) << "known keys are not reported";
}
