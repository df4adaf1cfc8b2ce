// A GameView that writes down what the game asks for, in order, and answers dialogs from a script.
#pragma once

#include "core/game.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dice::test {

// Display calls are logged as "kind:value" strings in call order. Some calls (bet, side, captions,
// roll state) only keep their latest value without logging.
struct RecordingView : GameView {
  std::vector<std::string> log;
  // Answers are taken from the front of these queues. An empty queue makes confirm return Cancel
  // and askName return an empty optional.
  std::deque<Answer> confirmAnswers;
  std::deque<std::optional<std::string>> names;
  // todayText returns this fixed date.
  std::string today = "06/19/2002";
  std::string status, title, betCaption, toGo, shootOutCaption;
  // -1 means the game has not shown this value yet.
  std::int32_t bet = -1, bank = -1;
  bool passLine = true, rollEnabled = true, shootOutLabels = false;
  // frames counts every showDice call across all throws, so tests reset it before the throw they
  // measure.
  int left = 0, right = 0, closes = 0, frames = 0;

  void showStatus(const std::string& text) override {
    status = text;
    log.push_back("status:" + text);
  }
  void repaintStatus() override { log.push_back("repaint-status"); }
  void soundAlert(Alert a) override {
    log.push_back(a == Alert::Error ? "alert:error" : a == Alert::Exclamation ? "alert:exclamation" : "alert:beep");
  }
  void playDiceSound() override { log.push_back("dice-sound"); }
  void showDice(int l, int r) override {
    left = l;
    right = r;
    ++frames;
    log.push_back("dice:" + std::to_string(l) + std::to_string(r));
  }
  void pause(int ms) override { log.push_back("pause:" + std::to_string(ms)); }
  void showBetAmount(std::int32_t a) override { bet = a; }
  void showBankRoll(std::int32_t a) override {
    bank = a;
    log.push_back("bank:" + std::to_string(a));
  }
  void showSide(bool p) override { passLine = p; }
  void showBetCaption(const std::string& c) override { betCaption = c; }
  void setTitle(const std::string& t) override {
    title = t;
    log.push_back("title:" + t);
  }
  void setRollEnabled(bool e) override { rollEnabled = e; }
  void focusRoll() override {}
  void showShootOutLabels(bool v) override { shootOutLabels = v; }
  void showToGo(const std::string& t) override {
    toGo = t;
    log.push_back("togo:" + t);
  }
  void setShootOutCaption(const std::string& c) override { shootOutCaption = c; }
  void message(const std::string& t) override { log.push_back("message:" + t); }
  Answer confirm(const std::string& t) override {
    log.push_back("confirm:" + t);
    // Checking and popping apart keeps an empty queue from being read through front().
    Answer a = confirmAnswers.empty() ? Answer::Cancel : confirmAnswers.front();
    if (!confirmAnswers.empty()) confirmAnswers.pop_front();
    return a;
  }
  std::optional<std::string> askName() override {
    log.push_back("ask-name");
    auto n = names.empty() ? std::optional<std::string>() : names.front();
    if (!names.empty()) names.pop_front();
    return n;
  }
  void showHall() override { log.push_back("show-hall"); }
  void repaintWindow() override { log.push_back("repaint-window"); }
  void closeWindow() override {
    ++closes;
    log.push_back("close");
  }
  std::string todayText() override { return today; }

  // Matches one whole log entry exactly.
  bool logged(const std::string& entry) const {
    for (const auto& e : log)
      if (e == entry) return true;
    return false;
  }
  // rfind(prefix, 0) only matches at position 0, so this returns the entries that begin with
  // prefix, in log order.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
};

// A fresh folder for a test's files, removed at the end.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dice-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, which is why it gets tmpl.data() and not
    // a copy.
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ec);
  }
};

// A seed whose throw of `frames` frames ends on the pair (left, right).
inline std::uint32_t seedFor(int frames, int left, int right) {
  // Tries seeds 0, 1, 2 and so on with no upper bound. For each seed it replays a throw on a copy,
  // drawing left then right once per frame, and keeps the pair from the last frame.
  for (std::uint32_t seed = 0;; ++seed) {
    std::uint32_t s = seed;
    int l = 0, r = 0;
    for (int f = 0; f < frames; ++f) {
      l = RandomBelow(s, 6) + 1;
      r = RandomBelow(s, 6) + 1;
    }
    if (l == left && r == right) return seed;
  }
}

// A game in a scratch folder, started up with a fresh settings file and hall of fame.
struct GameFixture {
  TempDir dir;
  RecordingView view;
  // Members are built in declaration order, so dir and view exist before Game takes them, and s
  // binds to the game's state after that.
  Game game{view, dir.path / "twksetup.ini", dir.path / "scores.dat"};
  GameState& s = game.state();

  // Settings tests write their file before calling this so that startUp reads it.
  void start() { game.startUp(1234); }
  // Throws the pair (left, right) with the current number of frames.
  void throwPair(int left, int right) {
    // The frame count is read when the throw is made, so a change to shakes made earlier is
    // respected.
    s.randomSeed = seedFor(game.framesPerThrow(), left, right);
    game.throwDice();
  }
};

}  // namespace dice::test
