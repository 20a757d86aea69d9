#pragma once
#include <map>
#include <string>

namespace platform {

/// Text keys to text values: event fields, remote configuration, conversion data.
using StringTable = std::map<std::string, std::string>;

}  // namespace platform
