// Test helpers: a recorder of everything the core asks of its window, and mazes drawn as text.
#pragma once

#include "core/game_flow.h"
#include "core/game_state.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scurry::test {

struct Recorder : GameEvents {
  std::vector<std::string> log;  // every call, in order, as text
  std::vector<std::string> sounds;
  std::vector<std::pair<int, int>> explosions;
  std::vector<int> radiation;        // radii
  std::vector<std::string> dialogs;  // message dialog texts and captions
  std::vector<std::string> lines;    // message panel lines
  MsgAnswer answer = MsgAnswer::Yes;
  std::string name = "Ratcatcher";
  int cursor = -1;
  int waitedMs = 0;
  int askedNames = 0;

  void playSound(std::string_view f) override {
    sounds.emplace_back(f);
    log.push_back("sound " + std::string(f));
  }
  void drawExplosion(int c, int r) override { explosions.emplace_back(c, r); }
  void drawRadiation(int, int, int radius) override { radiation.push_back(radius); }
  void setToolCursor(int tool) override { cursor = tool; }
  void blankToolIcon(int tool, int place) override {
    log.push_back("blank " + std::to_string(tool) + " " + std::to_string(place));
  }
  MsgAnswer messageDialog(std::string_view text, std::string_view caption, MsgIcon, MsgButtons buttons) override {
    dialogs.push_back(std::string(text) + " | " + std::string(caption));
    log.push_back("dialog " + std::string(text));
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : answer;
  }
  std::string askName() override {
    ++askedNames;
    log.push_back("name");
    return name;
  }
  void showLoseDialog() override { log.push_back("lose"); }
  void showMessagePanel() override { log.push_back("messagepanel"); }
  void showMessageLine(int line, std::string_view text) override {
    lines.emplace_back(text);
    log.push_back("line " + std::to_string(line) + " " + std::string(text));
  }
  void showScore(std::int32_t) override {}
  void wait(int ms) override { waitedMs += ms; }
  void levelBegun(int level) override { log.push_back("level " + std::to_string(level)); }
  void gameOver() override { log.push_back("gameover"); }
};

// A maze from rows of text ('#' wall, '.' tunnel, 'o' cave); everything not given is wall.
inline Maze mazeFrom(std::initializer_list<std::string_view> rows) {
  Maze m;
  m.cells.fill(kWall);
  int r = 0;
  for (auto row : rows) {
    for (int c = 0; c < static_cast<int>(row.size()) && c < kMazeSize; ++c)
      m.cells[static_cast<std::size_t>(r * kMazeSize + c)] = row[static_cast<std::size_t>(c)] == '.'   ? kTunnel
                                                             : row[static_cast<std::size_t>(c)] == 'o' ? kCave
                                                                                                       : kWall;
    ++r;
  }
  return m;
}

// A game in progress on the given maze, with no rats and no objects, sound on.
struct Fixture {
  Recorder rec;
  std::unique_ptr<GameState> g = std::make_unique<GameState>(rec);

  explicit Fixture(const Maze& m, int levelIndex = 0) {
    g->maze = m;
    g->levelIndex = levelIndex;
    g->view.firstColumn = 0;
    g->view.firstRow = 0;
    g->view.columns = 32;
    g->view.rows = 32;
    for (auto& r : g->rats) r = Rat{};
    clearTools(*g);
    g->titleShowing = false;
    g->halted = false;
  }

  // Puts a live rat at the centre of cell (c, r).
  Rat& rat(int slot, int c, int r, int sex, int dir = 0, int age = kAdultAge) {
    Rat& x = g->rats[static_cast<std::size_t>(slot)];
    x = Rat{20 * c + 10, 20 * r + 10, dir, age, sex, 20, 0, 0, 0, false};
    return x;
  }
  MazeObject& object(int slot, int c, int r, int kind, int counter) {
    auto& o = g->objects[static_cast<std::size_t>(slot)];
    o = MazeObject{20 * c, 20 * r, kind, counter, false};
    return o;
  }
};

}  // namespace scurry::test
