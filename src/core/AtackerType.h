#pragma once
#include <cstdint>

/// What kind of attacker hit a stickman. Stored as a 32-bit integer.
enum class AtackerType : int32_t { None = 0, Stickman = 1, Shark = 2, Barrel = 3 };
