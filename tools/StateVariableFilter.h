#pragma once
// Two-pole state-variable filter in the trapezoidal (zero-delay feedback) form. Unlike a biquad
// with recomputed coefficients it stays smooth and stable while its cutoff sweeps every sample.
#include <cmath>
#include <numbers>

namespace emberhold::tools {

class StateVariableFilter {
public:
    /// The three responses of one step.
    struct Output {
        /// Low-pass response.
        double low = 0;
        /// Band-pass response (unity gain at the cutoff).
        double band = 0;
        /// High-pass response.
        double high = 0;
    };

    /// Filters one sample at `cutoffHz` with resonance `q` (0.5 to ~2 is sensible) for a
    /// stream at `sampleRate`; advances the filter state.
    Output Step(double in, double cutoffHz, double q, double sampleRate) {
        double g = std::tan(std::numbers::pi * cutoffHz / sampleRate);
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double v1 = a1 * (ic1_ + g * (in - ic2_));
        double v2 = ic2_ + g * v1;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, in - k * v1 - v2};
    }

private:
    double ic1_ = 0;
    double ic2_ = 0;
};

}  // namespace emberhold::tools
