/*
 * Counts a label from from_ to target_, with shown_ holding the number last written. TickTo sets
 * up a count, Update advances it, and Write changes shown_ and the text together so they agree.
 * Show and Value also accept labels without a ticker.
 */
#include "screens/TickingNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/time/Time.h"
#include "platform/ui/Text.h"

void TickingNumber::Snap(int value) {
    from_ = target_ = value;
    Write(value);
}

void TickingNumber::Show(platform::Text& label, int value, bool tick) {
    if (auto* ticker = label.Owner().GetComponent<TickingNumber>())
        tick ? ticker->TickTo(value) : ticker->Snap(value);
    else
        label.text = std::to_string(value);
}

int TickingNumber::Value(const platform::Text& label) {
    if (const auto* ticker = label.Owner().GetComponent<TickingNumber>()) return ticker->Target();
    const std::string& text = label.text;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12/4" leaves characters over and gives 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void TickingNumber::TickTo(int value) {
    // Repeating the current target lets a running count go on instead of restarting it.
    if (value == target_) return;
    from_ = shown_;
    target_ = value;
    elapsed_ = 0.0f;
}

void TickingNumber::Update() {
    if (shown_ == target_) return;
    elapsed_ += platform::Time::UnscaledDeltaTime();
    const float k = duration > 0.0f ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    // Halfway through the time, k = 0.5 gives 0.75, so a count from 0 to 100 shows 75.
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    // Subtracting in double avoids int overflow when the two ends are far apart.
    const double span = static_cast<double>(target_) - from_;
    const int value = k >= 1.0f ? target_ : from_ + static_cast<int>(std::lround(span * eased));
    if (value != shown_) Write(value);
}

void TickingNumber::Write(int value) {
    shown_ = value;
    if (auto* label = Owner().GetComponent<platform::Text>())
        label->text = std::to_string(value) + suffix;
}

void TickingNumber::Reflect(platform::TypeBuilder<TickingNumber>& t) {
    t.Field("duration", &TickingNumber::duration).Field("suffix", &TickingNumber::suffix);
}
