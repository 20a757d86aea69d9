#pragma once

namespace emberhold {

/// Registers the profile's, the settings' and the shop's component types.
void RegisterProgressionComponents();

}  // namespace emberhold
