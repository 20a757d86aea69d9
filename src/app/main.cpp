#include "platform/diagnostics/Log.h"

int main() {
    platform::Log::Info("Emberhold");
    return 0;
}
