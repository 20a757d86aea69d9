#pragma once

namespace emberhold {

/// Registers the characters folder's component types with the component registry.
void RegisterCharacterComponents();

}  // namespace emberhold
