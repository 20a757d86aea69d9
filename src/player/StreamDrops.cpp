#include "player/StreamDrops.h"

#include <cmath>

#include "platform/time/Time.h"
#include "player/WaterThrower.h"

namespace emberhold {
namespace {

// The golden ratio's fraction: successive multiples spread evenly over 0..1.
constexpr double GOLDEN = 0.6180339887498949;

}  // namespace

void StreamDrops::Update() {
    const WaterThrower* hose = thrower.Get();
    if (!hose || !drops || hose->points.size() < 2) {
        debt_ = 0.0f;
        return;
    }
    debt_ = std::min(debt_ + rate * platform::Time::DeltaTime(), rate);
    for (; debt_ >= 1.0f; debt_ -= 1.0f) ShedOne(hose->points);
}

void StreamDrops::ShedOne(const std::vector<glm::vec3>& line) {
    sequence_ = std::fmod(sequence_ + GOLDEN, 1.0);
    // Drops leave the middle and far part of the stream, where it has thinned.
    const float along = 0.25f + 0.75f * static_cast<float>(sequence_);
    const float at = along * static_cast<float>(line.size() - 1);
    const size_t k = std::min(static_cast<size_t>(at), line.size() - 2);
    const float f = at - static_cast<float>(k);
    const glm::vec3 a = line[k], b = line[k + 1];
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-5f) return;
    // A small sideways kick, turning with the sequence, so drops do not fall in one sheet.
    const glm::vec3 dir = d / length;
    glm::vec3 side = glm::cross(dir, glm::vec3(0.0f, 1.0f, 0.0f));
    if (glm::dot(side, side) < 1e-6f) side = glm::vec3(1.0f, 0.0f, 0.0f);
    const float turn = static_cast<float>(sequence_) * 6.2831853f * 7.0f;
    const glm::vec3 kick = glm::normalize(side) * std::cos(turn) * 0.6f;
    drops->EmitFrom(a + d * f, dir * (streamSpeed * carry) + kick);
}

void StreamDrops::Reflect(platform::TypeBuilder<StreamDrops>& t) {
    t.Field("thrower", &StreamDrops::thrower)
        .Field("drops", &StreamDrops::drops)
        .Field("rate", &StreamDrops::rate)
        .Field("carry", &StreamDrops::carry)
        .Field("streamSpeed", &StreamDrops::streamSpeed);
}

}  // namespace emberhold
