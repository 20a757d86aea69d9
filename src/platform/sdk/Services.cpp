/*
 * Holds the installed set in one file-local pointer that SetCurrent overwrites without freeing.
 */
#include "platform/sdk/Services.h"

namespace platform {
namespace {
Services* current = nullptr;
}

Services* Services::Current() {
    return current;
}

void Services::SetCurrent(Services* services) {
    current = services;
}

}  // namespace platform
