#pragma once

namespace emberhold {

/// Registers the level core's and the profile's component types.
void RegisterCoreComponents();

}  // namespace emberhold
