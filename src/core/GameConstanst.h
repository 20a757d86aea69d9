/*
 * Groups compile-time constants that need no instance. The layers are indices, not masks, so using
 * one in a bit mask takes a shift: Player is 9, which gives 1 << 9 = 512.
 */
#pragma once
// Named layer numbers and values the scenes are built with; no logic reads them.
#include <string_view>

struct GameConstanst {
    static constexpr int Gameplay = 8;
    static constexpr int Player = 9;
    static constexpr int Element = 10;
    static constexpr int Obstacle = 11;
    static constexpr int UILayer = 5;
    static constexpr std::string_view ObstacleTag = "Obstacle";
    static constexpr float FogStartDistanceNear = 80;
    static constexpr float FogEndDistanceNear = 150;
    static constexpr float FogStartDistanceFar = 80;
    static constexpr float FogEndDistanceFar = 150;
    static constexpr float FlyHeight = 5;
    static constexpr float StartPosition = 6;
    static constexpr int BABY_VALUE = 1;
    static constexpr float START_JUMP_VELOCITY = 10.5f;
    static constexpr float JUMP_GRAVITY = 16;
};
