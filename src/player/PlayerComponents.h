#pragma once

namespace emberhold {

/// Registers the player folder's component types with the component registry.
void RegisterPlayerComponents();

}  // namespace emberhold
