// The worker thread of the Master's searches: started for a search, stopped by a flag the search
// reads every few thousand positions, joined before anything of its result is read.
#include "ui/master_thinker.h"

#include <utility>

namespace discora {

MasterThinker::~MasterThinker() { cancel(); }

void MasterThinker::start(const Position& position, SearchLimits limits, Done done) {
  cancel();
  stop_.store(false);
  limits.stop = &stop_;
  done_ = std::move(done);
  const unsigned serial = ++serial_;
  const bool forget = std::exchange(forget_, false);
  // Only the worker touches master_ and result_ while it runs; the window reads them after join().
  worker_ = std::thread([this, position, limits, serial, forget] {
    if (!master_)
      master_ = std::make_unique<Master>();
    else if (forget)
      master_->newGame();
    result_ = master_->search(position, limits);
    // Delivered on the window's thread; dropped with this object if it goes first.
    QMetaObject::invokeMethod(
        this, [this, serial] { ended(serial); }, Qt::QueuedConnection);
  });
}

void MasterThinker::ended(unsigned serial) {
  // A search cancelled after it had already posted its end.
  if (serial != serial_ || !worker_.joinable()) return;
  worker_.join();
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(result_);
}

void MasterThinker::cancel() {
  if (!worker_.joinable()) return;
  stop_.store(true);
  worker_.join();
  ++serial_;
  done_ = nullptr;
}

void MasterThinker::newGame() {
  cancel();
  forget_ = true;
}

}  // namespace discora
