// Shared by the rule tests: boards written as rows of text, a view that records what the rules ask
// of the window, and a random source that plays back given numbers.
#pragma once

#include "core/game.h"

#include <string>
#include <vector>

namespace discora::testing {

// Ten rows of ten characters: '.' empty, 'B' blue, 'R' red, '*' marker. Spaces are ignored.
inline Board parseBoard(const std::vector<std::string>& rows) {
  // The cells are filled in reading order. Each character other than a space takes the next cell,
  // so rows may be written with or without spaces, and any unknown character counts as empty.
  Board b{};
  b.fill(Cell::Empty);
  int i = 0;
  for (const std::string& row : rows)
    for (char ch : row) {
      if (ch == ' ') continue;
      b[static_cast<std::size_t>(i++)] = ch == 'B'   ? Cell::Blue
                                         : ch == 'R' ? Cell::Red
                                         : ch == '*' ? Cell::Marker
                                                     : Cell::Empty;
    }
  return b;
}

// The reverse of parseBoard without spaces: one character per cell and a newline after each tenth
// cell (indices 9, 19, …, 99).
inline std::string boardText(const Board& b) {
  std::string s;
  for (int i = 0; i < kCells; ++i) {
    const Cell c = b[static_cast<std::size_t>(i)];
    s += c == Cell::Blue ? 'B' : c == Cell::Red ? 'R' : c == Cell::Marker ? '*' : '.';
    if (i % 10 == 9) s += '\n';
  }
  return s;
}

// Records each view call the rules make as a text event in call order, plus the turned cells on
// their own. Cell changes and visibility are not recorded.
struct Recorder : GameView {
  std::vector<std::string> events;
  std::vector<int> turned;
  void cellChanged(int) override {}
  void setCellVisible(int, bool) override {}
  void playDrop() override { events.push_back("drop"); }
  void turnDisc(int cell, Cell mover) override {
    turned.push_back(cell);
    events.push_back(std::string("turn ") + std::to_string(cell) + (mover == Cell::Blue ? " B" : " R"));
  }
  void showTurn(bool blue) override { events.push_back(blue ? "turn-indicator B" : "turn-indicator R"); }
  // The event is "counts" followed by the two numbers in the order they were given, so the start
  // position records "counts 2 2".
  void showCounts(int d, int l) override { events.push_back("counts " + std::to_string(d) + " " + std::to_string(l)); }
  void showMarkers() override { events.push_back("markers"); }
  void prepareTicker() override { events.push_back("ticker play"); }
  void showGameOver() override { events.push_back("ticker over"); }
  void showResult(bool blueWins) override { events.push_back(blueWins ? "winner BLUE" : "winner RED"); }
  void pause(int ms) override { events.push_back("pause " + std::to_string(ms)); }
  bool has(const std::string& e) const {
    for (const auto& x : events)
      if (x == e) return true;
    return false;
  }
};

// Plays back the given values in order, starting again from the first when they run out. With the
// default single 0.0, every draw is 0.0. A reseed only counts.
struct ScriptedRandom : Random {
  std::vector<double> values{0.0};
  std::size_t next = 0;
  int reseeds = 0;
  void reseed() override { ++reseeds; }
  double uniform() override { return values[next++ % values.size()]; }
};

// Builds a list by adding the entries in the given order.
inline MoveList listOf(const std::vector<Entry>& entries) {
  MoveList l;
  for (const Entry& e : entries) l.add(e);
  return l;
}

}  // namespace discora::testing
