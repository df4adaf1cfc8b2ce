// Draws the die faces and the icon, each also at twice its size for high-density screens, and
// synthesises the dice rattle and the alert sounds, then writes them as one C++ source of byte
// arrays:  gen_assets OUT.cpp
#include "assetkit/assetkit.h"
#include "assets/pips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using assetkit::Rgb;
using assetkit::RgbImage;

constexpr double kPi = 3.14159265358979323846;

// A small deterministic generator, so every build makes the same bytes.
struct Lcg {
  std::uint32_t s = 12345;
  double next() {  // 0..1
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  }
};

Rgb mix(Rgb a, Rgb b, double t) {
  auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Covers a disc with antialiasing: 4 x 4 samples per pixel.
void disc(RgbImage& img, double cx, double cy, double r, Rgb colour) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
          if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r) ++inside;
        }
      if (inside) img.at(x, y) = mix(img.at(x, y), colour, inside / 16.0);
    }
}

// Fills a rounded square with antialiased corners.
void roundedSquare(RgbImage& img, double x0, double y0, double size, double radius, Rgb colour) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          double px = x + (sx + 0.5) / 4 - x0, py = y + (sy + 0.5) / 4 - y0;
          if (px < 0 || py < 0 || px > size || py > size) continue;
          double dx = std::max({radius - px, px - (size - radius), 0.0});
          double dy = std::max({radius - py, py - (size - radius), 0.0});
          if (dx * dx + dy * dy <= radius * radius) ++inside;
        }
      if (inside) img.at(x, y) = mix(img.at(x, y), colour, inside / 16.0);
    }
}

// scale 2 draws the same face at twice the size, every length doubled.
RgbImage dieFace(int pips, int scale = 1) {
  const int n = 46 * scale;
  const double k = scale;
  RgbImage img{n, n, std::vector<Rgb>(static_cast<std::size_t>(n * n), Rgb{255, 255, 255})};
  for (auto [c, r] : dice::art::pipsOf(pips)) {
    double cx = (11.5 + c * 11.5) * k, cy = (11.5 + r * 11.5) * k;
    disc(img, cx, cy, 4.6 * k, Rgb{0, 0, 0});
    disc(img, cx - 1.3 * k, cy - 1.3 * k, 1.2 * k, Rgb{70, 70, 70});  // a glint so the pips look drilled
  }
  return img;
}

void pipsOn(RgbImage& img, double x0, double y0, double size, int pips, Rgb colour) {
  for (auto [c, r] : dice::art::pipsOf(pips))
    disc(img, x0 + size * (0.25 + 0.25 * c), y0 + size * (0.25 + 0.25 * r), size * 0.09, colour);
}

RgbImage icon(int scale = 1) {
  const int n = 49 * scale;
  const double k = scale;
  RgbImage img{n, n, std::vector<Rgb>(static_cast<std::size_t>(n * n), Rgb{0, 128, 0})};
  roundedSquare(img, 0, 0, 49 * k, 8 * k, Rgb{0, 100, 0});
  roundedSquare(img, 2 * k, 2 * k, 45 * k, 7 * k, Rgb{0, 140, 40});
  // A red die behind, a white die in front.
  roundedSquare(img, 4 * k, 4 * k, 28 * k, 5 * k, Rgb{120, 0, 0});
  roundedSquare(img, 3 * k, 3 * k, 27 * k, 5 * k, Rgb{210, 20, 30});
  pipsOn(img, 3 * k, 3 * k, 27 * k, 5, Rgb{255, 255, 255});
  roundedSquare(img, 20 * k, 20 * k, 27 * k, 5 * k, Rgb{60, 60, 60});
  roundedSquare(img, 19 * k, 19 * k, 26 * k, 5 * k, Rgb{250, 250, 250});
  pipsOn(img, 19 * k, 19 * k, 26 * k, 3, Rgb{0, 0, 0});
  return img;
}

constexpr int kRate = 22050;

std::vector<std::uint8_t> wav8(const std::vector<double>& signal) {
  std::vector<std::int32_t> samples;
  samples.reserve(signal.size());
  for (double v : signal) samples.push_back(std::clamp(static_cast<int>(std::lround(128 + v * 127)), 0, 255));
  return assetkit::encodeWav(kRate, 8, 1, samples);
}

// Dice shaken in a cupped hand, thrown, and bouncing to rest: clicks of filtered noise and a
// ringing knock, thick at first and thinning out.
std::vector<std::uint8_t> diceRoll() {
  constexpr int kSamples = 33078;
  std::vector<double> out(kSamples, 0.0);
  Lcg rng;
  auto click = [&](double t0, double amp, double freq, double decay) {
    int start = static_cast<int>(t0 * kRate);
    double lp = 0;
    for (int i = 0; start + i < kSamples && i < kRate / 10; ++i) {
      double t = static_cast<double>(i) / kRate;
      double env = amp * std::exp(-t / decay);
      double noise = rng.next() * 2 - 1;
      lp += 0.45 * (noise - lp);
      out[start + i] += env * (0.55 * std::sin(2 * kPi * freq * t) + 0.45 * lp);
    }
  };
  // The rattle is loudest in its first second: the outcome's alert follows the last frame and
  // takes over the sound channel from there.
  double t = 0.02;
  while (t < 0.58) {  // the shake
    click(t, 0.35 + 0.25 * rng.next(), 1800 + 2200 * rng.next(), 0.004 + 0.004 * rng.next());
    t += 0.025 + 0.04 * rng.next();
  }
  double gap = 0.11, amp = 0.8;
  t = 0.62;
  while (t < 1.3) {  // the bounces on the table
    click(t, amp, 900 + 600 * rng.next(), 0.012);
    click(t + 0.01, amp * 0.6, 2600 + 900 * rng.next(), 0.006);
    t += gap;
    gap *= 0.72;
    amp *= 0.75;
    if (gap < 0.02) gap = 0.02;
  }
  for (int i = kSamples - 600; i < kSamples; ++i)
    out[i] *= static_cast<double>(kSamples - i) / 600;  // no click at the end
  for (double& v : out) v = std::tanh(v * 1.2) * 0.9;
  return wav8(out);
}

// A note with a soft attack and an exponential decay; `square` mixes in odd harmonics.
void note(std::vector<double>& out, double t0, double length, double freq, double amp, double square) {
  int start = static_cast<int>(t0 * kRate), n = static_cast<int>(length * kRate);
  for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = std::min(1.0, t / 0.004) * std::exp(-t / (length * 0.35));
    double v =
        std::sin(2 * kPi * freq * t) + square * (std::sin(6 * kPi * freq * t) / 3 + std::sin(10 * kPi * freq * t) / 5);
    out[start + i] += amp * env * v;
  }
}

std::vector<std::uint8_t> alertError() {
  std::vector<double> out(static_cast<std::size_t>(0.42 * kRate), 0.0);
  note(out, 0.00, 0.18, 392, 0.45, 0.8);
  note(out, 0.17, 0.25, 262, 0.5, 0.8);
  return wav8(out);
}

std::vector<std::uint8_t> alertExclamation() {
  std::vector<double> out(static_cast<std::size_t>(0.45 * kRate), 0.0);
  note(out, 0.00, 0.20, 784, 0.4, 0.1);
  note(out, 0.10, 0.35, 1175, 0.45, 0.1);
  return wav8(out);
}

std::vector<std::uint8_t> alertDefault() {
  std::vector<double> out(static_cast<std::size_t>(0.3 * kRate), 0.0);
  note(out, 0.0, 0.3, 880, 0.5, 0.0);
  note(out, 0.0, 0.3, 1760, 0.12, 0.0);
  return wav8(out);
}

void emit(std::ofstream& out, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  out << "const std::uint8_t " << name << "[" << bytes.size() << "] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 24 == 0) out << "\n ";
    out << ' ' << static_cast<int>(bytes[i]) << ',';
  }
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_assets OUT.cpp\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::trunc);
  out << "// Made by gen_assets at build time; do not edit.\n#include \"assets/assets.h\"\n\n"
         "namespace dice::assets {\nnamespace {\n";
  for (int pips = 1; pips <= 6; ++pips) {
    emit(out, "kFace" + std::to_string(pips), assetkit::encodeBmp24(dieFace(pips)));
    emit(out, "kFace" + std::to_string(pips) + "x2", assetkit::encodeBmp24(dieFace(pips, 2)));
  }
  emit(out, "kIcon", assetkit::encodeBmp24(icon()));
  emit(out, "kIconx2", assetkit::encodeBmp24(icon(2)));
  emit(out, "kDiceRoll", diceRoll());
  emit(out, "kAlertError", alertError());
  emit(out, "kAlertExclamation", alertExclamation());
  emit(out, "kAlertDefault", alertDefault());
  out << "}  // namespace\n\n"
         "std::span<const std::uint8_t> dieFace(int pips) {\n"
         "  switch (pips) {\n"
         "    case 1: return kFace1;\n    case 2: return kFace2;\n    case 3: return kFace3;\n"
         "    case 4: return kFace4;\n    case 5: return kFace5;\n    default: return kFace6;\n  }\n}\n"
         "std::span<const std::uint8_t> dieFace2x(int pips) {\n"
         "  switch (pips) {\n"
         "    case 1: return kFace1x2;\n    case 2: return kFace2x2;\n    case 3: return kFace3x2;\n"
         "    case 4: return kFace4x2;\n    case 5: return kFace5x2;\n    default: return kFace6x2;\n  }\n}\n"
         "std::span<const std::uint8_t> icon() { return kIcon; }\n"
         "std::span<const std::uint8_t> icon2x() { return kIconx2; }\n"
         "std::span<const std::uint8_t> diceRoll() { return kDiceRoll; }\n"
         "std::span<const std::uint8_t> alertError() { return kAlertError; }\n"
         "std::span<const std::uint8_t> alertExclamation() { return kAlertExclamation; }\n"
         "std::span<const std::uint8_t> alertDefault() { return kAlertDefault; }\n"
         "}  // namespace dice::assets\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "gen_assets: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
