// The voices the build's sounds are made of: a track of samples, tones that glide, filtered noise
// and the step from the track to 16-bit samples. Each program shapes the voices its own way (how a
// tone glides and fades, how loud noise is at each moment) through the small functions it passes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace assetkit::synth {

inline constexpr double kPi = std::numbers::pi;

// A mono buffer of samples in -1 .. 1 that the voices add into.
struct Track {
  int rate;
  std::vector<double> s;
  Track(int sampleRate, double seconds) : rate(sampleRate), s(static_cast<std::size_t>(seconds * sampleRate), 0.0) {}
  std::size_t at(double t) const { return static_cast<std::size_t>(std::max(0.0, t) * rate); }
};

enum class Shape { Sine, Square, Triangle };

// How a square tone is made from a sine: tanh(drive * v) * level, soft-edged rather than harsh.
struct SquareDrive {
  double drive, level;
};

// A tone from `start` for `length` seconds: its frequency at time t into it is frequency(t)
// (plus a vibrato of depth Hz at vibratoHz), its loudness volume * envelope(t).
template <class Frequency, class Envelope>
void addTone(Track& tr, double start, double length, double volume, Shape shape, SquareDrive square, double vibratoHz,
             double vibratoDepth, Frequency frequency, Envelope envelope) {
  double phase = 0;
  const std::size_t a = tr.at(start), b = std::min(tr.s.size(), tr.at(start + length));
  for (std::size_t i = a; i < b; ++i) {
    const double t = static_cast<double>(i - a) / tr.rate;
    const double f = frequency(t) + vibratoDepth * std::sin(2 * kPi * vibratoHz * t);
    phase += 2 * kPi * f / tr.rate;
    double v = std::sin(phase);
    if (shape == Shape::Square) v = std::tanh(square.drive * v) * square.level;
    if (shape == Shape::Triangle) v = 2 / kPi * std::asin(std::sin(phase));
    tr.s[i] += v * volume * envelope(t);
  }
}

// White noise through a one-pole low-pass whose cutoff (0 .. 1) glides from c0 to c1; each sample
// of it, the low-passed one or (highPass) what the filter took away, is added as sample(v, t).
template <class Sample>
void addNoise(Track& tr, double start, double length, double c0, double c1, std::uint32_t seed, bool highPass,
              Sample sample) {
  std::uint32_t x = seed;
  double low = 0;
  const std::size_t a = tr.at(start), b = std::min(tr.s.size(), tr.at(start + length));
  for (std::size_t i = a; i < b; ++i) {
    const double t = static_cast<double>(i - a) / tr.rate;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const double white = static_cast<double>(x & 0xFFFF) / 32768.0 - 1.0;
    low += (c0 + (c1 - c0) * (t / length)) * (white - low);
    tr.s[i] += sample(highPass ? white - low : low, t);
  }
}

// The loudest sample of the track, in magnitude (a tiny floor for a silent one).
inline double loudest(const Track& tr) {
  double peak = 1e-9;
  for (double v : tr.s) peak = std::max(peak, std::abs(v));
  return peak;
}

// 16-bit samples of the track, each scaled by scale(v) and clipped to full scale.
template <class Scale>
std::vector<std::int32_t> toSamples(const Track& tr, Scale scale) {
  std::vector<std::int32_t> out;
  out.reserve(tr.s.size());
  for (double v : tr.s) out.push_back(static_cast<std::int32_t>(std::lround(std::clamp(scale(v), -1.0, 1.0) * 32767)));
  return out;
}

}  // namespace assetkit::synth
