// The Master's searches on a worker thread of their own, one at a time, so that the window stays
// alive while the computer thinks or a hint is looked for. No thread exists between searches.
#pragma once

#include "core/bitboard.h"
#include "core/master.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace discora {

class MasterThinker : public QObject {
  Q_OBJECT
 public:
  using Done = std::function<void(const SearchResult&)>;

  MasterThinker() = default;
  ~MasterThinker() override;  // stops a search still running and waits for its thread
  MasterThinker(const MasterThinker&) = delete;
  MasterThinker& operator=(const MasterThinker&) = delete;

  // Starts a search of `position` (after stopping any search still running); `done` is called on
  // the window's thread once it has ended, unless it was cancelled first.
  void start(const Position& position, SearchLimits limits, Done done);
  // Stops the search within a few milliseconds and waits for its thread; its `done` is never called.
  void cancel();
  bool searching() const { return worker_.joinable(); }
  // A new game: what earlier searches stored is forgotten before the next one.
  void newGame();

 private:
  void ended(unsigned serial);

  // Made by the first search, on the worker: a game without the Master never pays for its table.
  std::unique_ptr<Master> master_;
  bool forget_ = false;  // newGame() asked; done by the next search, on the worker
  std::thread worker_;
  std::atomic<bool> stop_{false};
  SearchResult result_;  // written by the worker, read once it has been joined
  Done done_;
  unsigned serial_ = 0;  // tells the end of a cancelled search from that of the current one
};

}  // namespace discora
