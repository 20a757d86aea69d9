#pragma once
// A number label that counts to a new value instead of jumping: each change runs through the
// numbers between over `duration` seconds of real time, fast first and settling at the end.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Text.h"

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
    /// The number the label is counting to (or shows, when it has arrived).
    int Target() const { return target_; }

    /// Puts `value` on `label`: counted to (`tick`) or at once when the label has a ticker,
    /// written as plain decimal when it has none.
    static void Show(platform::Text& label, int value, bool tick);
    /// The number `label` stands for: its ticker's target, else its text read as a decimal
    /// (0 when it is not one).
    static int Value(const platform::Text& label);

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
