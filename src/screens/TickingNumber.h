#pragma once
// A number label that counts to a new value instead of jumping: each change runs through the
// numbers between over `duration` seconds of real time, fast first and settling at the end.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class TickingNumber : public platform::Component {
public:
    /// Seconds a change takes to count through (real time, so slow motion does not drag it).
    float duration = 0.5f;
    /// Written after the number, e.g. "/4" for a count out of four.
    std::string suffix;

    /// Shows `value` at once.
    void Snap(int value);
    /// Counts from the number shown now to `value`.
    void TickTo(int value);
    /// The number on the label now.
    int Shown() const { return shown_; }

    /// Declares the configured fields.
    static void Reflect(platform::TypeBuilder<TickingNumber>& t);

protected:
    void Update() override;

private:
    void Write(int value);

    int from_ = 0;
    int target_ = 0;
    int shown_ = 0;
    float elapsed_ = 0.0f;
};
