#pragma once

namespace emberhold {

/// Registers the analytics' and the advertising's component types.
void RegisterServiceComponents();

}  // namespace emberhold
