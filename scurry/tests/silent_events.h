// A window that shows and plays nothing and answers every question with OK: for benchmarks,
// fuzzing and the allocation check, which drive the core without looking at what it asks.
#pragma once

#include "core/events.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace scurry::test {

struct SilentEvents : GameEvents {
  int sounds = 0, pictures = 0;
  void playSound(std::string_view) override { ++sounds; }
  void drawExplosion(int, int) override { ++pictures; }
  void drawRadiation(int, int, int) override { ++pictures; }
  void setToolCursor(int) override {}
  void blankToolIcon(int, int) override {}
  MsgAnswer messageDialog(std::string_view, std::string_view, MsgIcon, MsgButtons) override { return MsgAnswer::Ok; }
  std::string askName() override { return {}; }
  void showLoseDialog() override {}
  void showMessagePanel() override {}
  void showMessageLine(int, std::string_view) override {}
  void showScore(std::int32_t) override {}
  void wait(int) override {}
  void levelBegun(int) override {}
  void gameOver() override {}
};

}  // namespace scurry::test
