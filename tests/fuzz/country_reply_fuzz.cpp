// The country lookup's reply comes from the network: any body must give a two-letter code or
// nothing, never a crash, and never text that could reach a resource path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/diagnostics/Log.h"
#include "platform/net/HttpResult.h"
#include "services/Ads.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (platform::Log::SetQuiet(true), true);
    (void)quiet;
    platform::HttpResult reply;
    reply.outcome = platform::HttpOutcome::Success;
    reply.status = 200;
    reply.body.assign(reinterpret_cast<const char*>(data), size);
    const std::string code = Ads::CountryCodeFromReply(reply);
    if (!code.empty() && !Ads::IsCountryCode(code)) __builtin_trap();
    return 0;
}
