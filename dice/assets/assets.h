// The program's own pictures and sounds, made at build time by gen_assets and linked in.
#pragma once

#include <cstdint>
#include <span>

namespace dice::assets {

// "ID_BITMAP1" to "ID_BITMAP6": 46 x 46, 24-bit Windows bitmaps; index 0 is the face with one pip.
std::span<const std::uint8_t> dieFace(int pips);
// The program's icon, 49 x 49, 24-bit bitmap.
std::span<const std::uint8_t> icon();
// The same pictures drawn at twice the size (92 x 92 and 98 x 98), for high-density screens.
std::span<const std::uint8_t> dieFace2x(int pips);
std::span<const std::uint8_t> icon2x();
// "ID_DICEROLL": PCM WAVE, mono, 22050 Hz, 8-bit, 33078 bytes of samples.
std::span<const std::uint8_t> diceRoll();
// The three alerts: error, exclamation, default beep (WAVE files).
std::span<const std::uint8_t> alertError();
std::span<const std::uint8_t> alertExclamation();
std::span<const std::uint8_t> alertDefault();

}  // namespace dice::assets
