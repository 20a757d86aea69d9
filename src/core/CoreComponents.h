#pragma once

namespace emberhold {

/// Registers the level core's component types.
void RegisterCoreComponents();

}  // namespace emberhold
