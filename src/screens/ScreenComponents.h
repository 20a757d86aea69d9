#pragma once

namespace emberhold {

/// Registers the meta screens' component types (level bar, coin counter, collect animation,
/// leaderboard, rank rows, rate prompt).
void RegisterScreenComponents();

}  // namespace emberhold
