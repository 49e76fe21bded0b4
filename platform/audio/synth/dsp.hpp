#pragma once
// Small signal blocks for the synthesizer: oscillators, filters and envelopes.

#include <algorithm>
#include <cmath>

namespace manja::audio::synth {

inline constexpr int kRate = 44100;
inline constexpr float kPi = 3.14159265358979f;

// sin(2 pi x), about 0.1% off, for x in [-0.5, 1.5) (phases kept in [0, 1)).
inline float sin_cycles(float x) {
    if (x >= 0.5f) x -= 1.0f;
    float y = 8.0f * x - 16.0f * x * std::abs(x);
    return 0.225f * (y * std::abs(y) - y) + y;
}

inline float wrap01(float x) {
    return x - std::floor(x);
}

inline float midi_hz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// sin(2 pi k x) for k = 1..N into `out`, from one sine and cosine by rotation: additive voices
// with many harmonics cost two sines a sample instead of N.
template <int N>
inline void harmonic_sines(float x, float (&out)[N]) {
    const float s1 = sin_cycles(x);
    float c1x = x + 0.25f;
    if (c1x >= 1.0f) c1x -= 1.0f;
    const float c1 = sin_cycles(c1x);
    float s = s1, c = c1;
    for (int k = 0; k < N; ++k) {
        out[k] = s;
        const float ns = s * c1 + c * s1;
        c = c * c1 - s * s1;
        s = ns;
    }
}

// A phase in cycles that moves by hz / kRate per sample.
struct Phase {
    float value = 0;
    float next(float hz) {
        const float v = value;
        value += hz * (1.0f / kRate);
        if (value >= 1.0f) value -= std::floor(value);
        return v;
    }
};

// Soft saturation, odd and bounded.
inline float soft_clip(float x) {
    return x / (1.0f + std::abs(x));
}

// State-variable filter (trapezoidal), stable under fast cutoff changes.
class Svf {
  public:
    struct Out {
        float low, band, high;
    };

    void set(float hz, float q) {
        hz = std::clamp(hz, 10.0f, 0.45f * kRate);
        const float g = std::tan(kPi * hz / kRate);
        k_ = 1.0f / std::max(q, 0.05f);
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Out process(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }
    // Band pass with a gain of 1 at its centre.
    float band(float x) { return process(x).band * k_; }

  private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

class OnePoleLowpass {
  public:
    void set(float hz) { a_ = 1.0f - std::exp(-2.0f * kPi * hz / kRate); }
    float process(float x) { return y_ += a_ * (x - y_); }

  private:
    float a_ = 1, y_ = 0;
};

// exp(-t / tau) sampled once per sample by multiplication.
class Decay {
  public:
    Decay(float tau_seconds, float start = 1.0f)
        : value_(start), factor_(std::exp(-1.0f / (std::max(tau_seconds, 1e-4f) * kRate))) {}
    float next() {
        const float v = value_;
        value_ *= factor_;
        return v;
    }

  private:
    float value_;
    float factor_;
};

// Linear attack, hold, linear release that ends at `length`; t and all times in seconds.
inline float ar_envelope(float t, float length, float attack, float release) {
    if (t < 0 || t >= length) return 0;
    float e = 1;
    if (t < attack) e = t / attack;
    const float to_end = length - t;
    if (to_end < release) e = std::min(e, to_end / release);
    return e;
}

inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Equal-power pan gains; pan -1 left .. 1 right.
struct Pan {
    float left, right;
};
inline Pan pan_gains(float pan) {
    const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
    return {std::cos(a), std::sin(a)};
}

}  // namespace manja::audio::synth
