// The game's sounds, built from a few voices: gliding tones, filtered noise and plucked notes.
#include "sounds.h"

#include "assetkit/synth.h"
#include "file_names.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace featherdash::art {

namespace {

using assetkit::synth::Shape;

struct Track : assetkit::synth::Track {
  explicit Track(double seconds) : assetkit::synth::Track(kSoundRate, seconds) {}
};

// A tone gliding from f0 to f1 with an exponential decay (0: none) and a short fade at both ends.
void tone(Track& tr, double start, double length, double f0, double f1, double volume, Shape shape = Shape::Sine,
          double decay = 0, double vibratoHz = 0, double vibratoDepth = 0) {
  const double attack = std::min(0.004, length / 4), release = std::min(0.03, length / 3);
  assetkit::synth::addTone(
      tr, start, length, volume, shape, {5, 0.7}, vibratoHz, vibratoDepth,
      [&](double t) { return f0 * std::pow(f1 / f0, t / length); },
      [&](double t) {
        double envelope = std::exp(-decay * t);
        if (t < attack) envelope *= t / attack;
        if (t > length - release) envelope *= std::max(0.0, (length - t) / release);
        return envelope;
      });
}

// Noise through a one-pole low-pass whose cutoff (0..1) glides from c0 to c1, decaying by `decay`.
void noise(Track& tr, double start, double length, double c0, double c1, double volume, double decay,
           std::uint32_t seed) {
  assetkit::synth::addNoise(tr, start, length, c0, c1, seed, false, [&](double v, double t) {
    const double fade = std::min(1.0, (length - t) / 0.02);
    return v * volume * std::exp(-decay * t) * std::min(1.0, t / 0.002) * fade;
  });
}

// Scales the track so that its loudest sample reaches `peak` of full scale.
std::vector<std::int32_t> finish(const Track& tr, double peak) {
  const double loudest = assetkit::synth::loudest(tr);
  return assetkit::synth::toSamples(tr, [&](double v) { return v * peak / loudest; });
}

}  // namespace

std::vector<Sound> synthesiseSounds() {
  std::vector<Sound> all;
  {  // a hop: a soft, quick upward chirp, quiet, since it comes with every step
    Track t(0.07);
    tone(t, 0.0, 0.07, 520, 980, 0.8, Shape::Triangle, 30);
    all.push_back({kHopSoundFile, finish(t, 0.35)});
  }
  {  // squashed by a car: a crunch over a falling thud, and a tyre's screech before it
    Track t(0.45);
    tone(t, 0.0, 0.09, 2400, 1900, 0.25, Shape::Square, 10);
    noise(t, 0.06, 0.35, 0.6, 0.08, 1.0, 9, 7);
    tone(t, 0.06, 0.3, 160, 45, 0.9, Shape::Sine, 8);
    all.push_back({kSquashSoundFile, finish(t, 0.8)});
  }
  {  // home in a nest: a bright two-note chime
    Track t(0.45);
    tone(t, 0.0, 0.18, 1319, 1319, 0.5, Shape::Triangle, 9);
    tone(t, 0.12, 0.33, 1760, 1760, 0.5, Shape::Triangle, 7);
    tone(t, 0.12, 0.33, 3520, 3520, 0.1, Shape::Sine, 12);
    all.push_back({kGoalSoundFile, finish(t, 0.7)});
  }
  {  // an extra life: a quick rising arpeggio that ends in a trill
    Track t(0.62);
    const double notes[5] = {784, 988, 1175, 1568, 1976};
    for (int i = 0; i < 5; ++i) tone(t, 0.07 * i, 0.12, notes[i], notes[i], 0.45, Shape::Square, 14);
    tone(t, 0.35, 0.27, 2093, 2093, 0.35, Shape::Triangle, 5, 18, 90);
    all.push_back({kExtraLifeSoundFile, finish(t, 0.75)});
  }
  {  // caught by the fox: a snarl, a snap and a squawk that falls away
    Track t(0.6);
    noise(t, 0.0, 0.22, 0.22, 0.12, 0.9, 4, 19);
    tone(t, 0.0, 0.22, 95, 80, 0.5, Shape::Square, 2, 30, 12);
    noise(t, 0.2, 0.05, 0.9, 0.7, 0.8, 40, 23);
    tone(t, 0.24, 0.36, 1500, 500, 0.45, Shape::Triangle, 3, 22, 60);
    all.push_back({kCaughtSoundFile, finish(t, 0.8)});
  }
  {  // taken by the hawk: a high, wavering screech that swoops down, then a rush of wings
    Track t(0.85);
    tone(t, 0.0, 0.55, 3000, 1700, 0.6, Shape::Sine, 1.5, 28, 140);
    tone(t, 0.0, 0.55, 6000, 3400, 0.12, Shape::Sine, 3);
    for (int i = 0; i < 3; ++i)
      noise(t, 0.45 + 0.12 * i, 0.12, 0.35, 0.15, 0.5, 12, 31 + static_cast<std::uint32_t>(i));
    all.push_back({kTakenSoundFile, finish(t, 0.8)});
  }
  {  // a level done: a cheerful jingle up the scale to a held chord
    Track t(1.05);
    const double notes[5] = {523, 659, 784, 659, 1047};
    const double starts[5] = {0.0, 0.1, 0.2, 0.3, 0.42};
    for (int i = 0; i < 4; ++i) tone(t, starts[i], 0.12, notes[i], notes[i], 0.45, Shape::Square, 10);
    tone(t, starts[4], 0.6, 1047, 1047, 0.4, Shape::Square, 3);
    tone(t, starts[4], 0.6, 1319, 1319, 0.25, Shape::Triangle, 3);
    tone(t, starts[4], 0.6, 1568, 1568, 0.25, Shape::Triangle, 3);
    all.push_back({kLevelDoneSoundFile, finish(t, 0.75)});
  }
  {  // game over: four falling notes, the last one sagging
    Track t(1.5);
    const double notes[4] = {392, 349, 311, 262};
    for (int i = 0; i < 4; ++i) {
      const double length = i == 3 ? 0.7 : 0.24;
      tone(t, 0.26 * i, length, notes[i], i == 3 ? 220 : notes[i], 0.5, Shape::Square, i == 3 ? 2 : 5, 5,
           i == 3 ? 6 : 0);
      tone(t, 0.26 * i, length, notes[i] / 2, i == 3 ? 110 : notes[i] / 2, 0.3, Shape::Triangle, 3);
    }
    all.push_back({kGameOverSoundFile, finish(t, 0.75)});
  }
  return all;
}

}  // namespace featherdash::art
