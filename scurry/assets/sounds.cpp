// The thirteen sounds, synthesised: short, each with its own character, 22050 Hz 16-bit mono.
#include "art_parts.h"
#include "assetkit/synth.h"
#include "core/events.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <utility>

namespace scurry::art {

namespace {

using assetkit::synth::Shape;

struct Track : assetkit::synth::Track {
  explicit Track(double seconds) : assetkit::synth::Track(kSampleRate, seconds) {}
};

// 1 for a moment `attack` long at the start, fading in, and `release` long at the end, fading out.
double envelope(double t, double length, double attack, double release) {
  if (t < 0 || t > length) return 0;
  double e = 1.0;
  if (t < attack) e = t / attack;
  if (t > length - release) e = std::min(e, (length - t) / release);
  return e;
}

// A tone whose frequency glides evenly from f0 to f1; shape 0 sine, 1 square-ish, 2 triangle.
void tone(Track& tr, double start, double length, double f0, double f1, double volume, int shape = 0,
          double vibratoHz = 0, double vibratoDepth = 0) {
  const Shape shapes[3] = {Shape::Sine, Shape::Square, Shape::Triangle};
  assetkit::synth::addTone(
      tr, start, length, volume, shapes[shape], {4, 0.8}, vibratoHz, vibratoDepth,
      [&](double t) { return f0 + (f1 - f0) * (t / length); },
      [&](double t) { return envelope(t, length, std::min(0.01, length / 4), std::min(0.06, length / 3)); });
}

// Noise through a one-pole low-pass; cutoff glides from c0 to c1 (0..1), decaying by `decay`.
void noise(Track& tr, double start, double length, double c0, double c1, double volume, double decay,
           std::uint32_t seed, bool highPass = false) {
  assetkit::synth::addNoise(tr, start, length, c0, c1, seed, highPass, [&](double v, double t) {
    return v * volume * std::exp(-decay * t) * envelope(t, length, 0.005, std::min(0.05, length / 3));
  });
}

// Every sound peaks at the same level.
std::vector<std::int32_t> finish(const Track& tr) {
  const double gain = 0.8 / assetkit::synth::loudest(tr);
  return assetkit::synth::toSamples(tr, [gain](double v) { return v * gain; });
}

// A baby is born: two rising squeaks.
Track birth() {
  Track t(0.32);
  tone(t, 0.0, 0.12, 1400, 2200, 0.6, 0, 30, 60);
  tone(t, 0.16, 0.14, 1600, 2600, 0.6, 0, 30, 60);
  return t;
}

// A pair mates: a warbling two-note call.
Track mating() {
  Track t(0.5);
  tone(t, 0.0, 0.22, 700, 900, 0.5, 2, 12, 40);
  tone(t, 0.24, 0.24, 900, 700, 0.5, 2, 12, 40);
  return t;
}

// A killer rat strikes: a snarl and a falling shriek.
Track killerStrike() {
  Track t(0.45);
  noise(t, 0.0, 0.12, 0.4, 0.2, 0.6, 6, 11);
  tone(t, 0.05, 0.38, 2000, 400, 0.55, 1, 25, 80);
  return t;
}

// Poison: gulps with falling pitch.
Track poisoned() {
  Track t(0.55);
  for (int i = 0; i < 4; ++i) tone(t, 0.12 * i, 0.08, 500 - 70 * i, 250 - 40 * i, 0.7);
  noise(t, 0.0, 0.5, 0.05, 0.02, 0.2, 3, 17);
  return t;
}

// Gas: three coughs.
Track choking() {
  Track t(0.6);
  for (int i = 0; i < 3; ++i) {
    noise(t, 0.18 * i, 0.12, 0.35, 0.1, 0.9, 14, 23 + i);
    tone(t, 0.18 * i, 0.1, 260, 180, 0.25, 1);
  }
  return t;
}

// A sex change: a quick magic sparkle up the scale.
Track sexChange() {
  Track t(0.45);
  const double notes[5] = {784, 988, 1175, 1568, 1976};
  for (int i = 0; i < 5; ++i) tone(t, 0.06 * i, 0.16, notes[i], notes[i], 0.35, 2);
  return t;
}

// A bomb: a deep boom with rumbling debris.
Track bombBlast() {
  Track t(1.0);
  tone(t, 0.0, 0.5, 110, 35, 0.9, 0);
  noise(t, 0.0, 1.0, 0.25, 0.01, 1.0, 4.5, 31);
  return t;
}

// A radiation pulse: an electric hum that swells and fades.
Track radiationPulse() {
  Track t(0.7);
  tone(t, 0.0, 0.7, 120, 90, 0.5, 1, 8, 10);
  tone(t, 0.0, 0.7, 241, 181, 0.3, 0, 8, 20);
  noise(t, 0.0, 0.7, 0.7, 0.4, 0.15, 2, 37, true);
  return t;
}

// Gas released: a long hiss from a valve.
Track gasReleased() {
  Track t(0.75);
  noise(t, 0.0, 0.75, 0.5, 0.3, 1.0, 1.5, 41, true);
  tone(t, 0.0, 0.15, 1800, 1500, 0.05);
  return t;
}

// A tool put down: a short wooden knock.
Track toolPutDown() {
  Track t(0.12);
  tone(t, 0.0, 0.09, 330, 220, 0.8);
  noise(t, 0.0, 0.03, 0.6, 0.3, 0.5, 60, 43);
  return t;
}

// Level cleared: a bright major jingle.
Track levelCleared() {
  Track t(1.0);
  const double notes[4] = {523, 659, 784, 1047};
  for (int i = 0; i < 4; ++i) tone(t, 0.13 * i, i == 3 ? 0.5 : 0.14, notes[i], notes[i], 0.45, 2);
  tone(t, 0.39, 0.5, 1319, 1319, 0.2, 0);
  return t;
}

// The rats have won: a falling, wah-wah lament.
Track ratsWin() {
  Track t(1.5);
  const double notes[4] = {392, 370, 349, 330};
  for (int i = 0; i < 4; ++i)
    tone(t, 0.3 * i, i == 3 ? 0.6 : 0.28, notes[i], i == 3 ? 300 : notes[i], 0.5, 1, 6, i == 3 ? 12 : 4);
  return t;
}

// A high score: a short fanfare.
Track highScore() {
  Track t(1.5);
  const double notes[6] = {523, 523, 523, 698, 880, 1047};
  const double starts[6] = {0.0, 0.12, 0.24, 0.4, 0.62, 0.84};
  for (int i = 0; i < 6; ++i) {
    const double len = i == 5 ? 0.6 : 0.11;
    tone(t, starts[i], len, notes[i], notes[i], 0.35, 1);
    tone(t, starts[i], len, notes[i] * 2, notes[i] * 2, 0.12, 0);
  }
  return t;
}

}  // namespace

std::vector<Sound> synthesiseSounds() {
  const std::pair<std::string_view, Track (*)()> sounds[] = {
      {kSoundBirth, birth},           {kSoundSex, mating},
      {kSoundDeath, killerStrike},    {kSoundPoison, poisoned},
      {kSoundChoke, choking},         {kSoundNewSex, sexChange},
      {kSoundBomb, bombBlast},        {kSoundNuclear, radiationPulse},
      {kSoundGas, gasReleased},       {kSoundPutDown, toolPutDown},
      {kSoundWellDone, levelCleared}, {kSoundWeWin, ratsWin},
      {kSoundVictory, highScore}};
  std::vector<Sound> all;
  for (const auto& [name, make] : sounds) all.push_back({std::string(name), finish(make())});
  return all;
}

}  // namespace scurry::art
