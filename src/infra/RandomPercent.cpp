#include "infra/RandomPercent.h"

#include "platform/time/Random.h"

RandomPercent::RandomPercent(const std::vector<int32_t>& weights) {
    for (size_t i = 0; i < weights.size(); ++i)
        for (int32_t n = 0; n < weights[i]; ++n) data.push_back(static_cast<int32_t>(i));
}

int32_t RandomPercent::RandomValue() const {
    if (data.empty()) return 0;  // no weights: nothing to pick, answer the first index
    return data[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(data.size())))];
}
