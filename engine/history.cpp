#include "engine/history.h"

#include <algorithm>

namespace kel::sim {

// A full ring rarely starts on a block boundary, hence one snapshot more than the rounded-up block
// count: 65536 changes get 64 + 1. capacity_ is declared first, so it is already set here.
History::History(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)),
      snapshots_((capacity_ + kBlock - 1) / kBlock + 1) {}

void History::restart(VirtualTime at, const SignalValues& values) {
  head_ = 0;
  count_ = 0;
  recorded_ = 0;
  start_ = at;
  startValues_ = values;
  current_ = values;
  resets_.clear();
  ++revision_;
}

void History::truncate(std::uint64_t changes, VirtualTime at, const SignalValues& values) {
  if (changes < oldestSequence()) {
    head_ = 0;
    count_ = 0;
    start_ = at;
    startValues_ = values;
  } else if (changes < recorded_) {
    count_ -= static_cast<std::size_t>(recorded_ - changes);
  }
  recorded_ = std::min(recorded_, changes);
  current_ = values;
  while (!resets_.empty() && resets_.back() > at) resets_.pop_back();
  ++revision_;
}

void History::recordReset(VirtualTime at) {
  if (resets_.size() == kResetCapacity) resets_.pop_front();
  resets_.push_back(at);
  ++revision_;
}

void History::dropOldest() {
  const Packed oldest = ring_[head_];
  startValues_[oldest.signal()] = oldest.value();
  start_ = oldest.at();
  if (++head_ == ring_.size()) head_ = 0;
  --count_;
  while (!resets_.empty() && resets_.front() < start_) resets_.pop_front();
}

void History::recordAnyway(VirtualTime at, int signal, std::int16_t value) {
  ++revision_;
  while (count_ > 0 && (count_ == capacity_ || (*this)[0].at < at - kWindow)) dropOldest();
  if (recorded_ % kBlock == 0) snapshots_[(recorded_ / kBlock) % snapshots_.size()] = current_;
  const Packed sample({at, value, static_cast<std::uint8_t>(signal)});
  if (count_ == ring_.size()) {
    // Full below its capacity: straighten the ring out and let it grow.
    std::rotate(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(head_), ring_.end());
    head_ = 0;
    ring_.push_back(sample);
  } else {
    ring_[slot(count_)] = sample;
  }
  ++count_;
  ++recorded_;
  current_[static_cast<std::size_t>(signal)] = value;
}

std::size_t History::firstAtOrAfter(VirtualTime at) const {
  std::size_t low = 0;
  std::size_t high = count_;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if ((*this)[middle].at < at) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

std::int16_t History::valueAt(int signal, VirtualTime at) const {
  const auto slot = static_cast<std::size_t>(signal);
  // The changes up to `at` are those before the first one after it.
  const std::size_t end = firstAtOrAfter(at + VirtualTime(1));
  if (end == count_) return current_[slot];
  // Walk forward from the nearest kept snapshot before `end`, or from the start.
  const std::uint64_t endSequence = oldestSequence() + end;
  std::uint64_t from = endSequence / kBlock * kBlock;
  std::int16_t value = 0;
  if (from >= oldestSequence()) {
    value = snapshots_[(from / kBlock) % snapshots_.size()][slot];
  } else {
    from = oldestSequence();
    value = startValues_[slot];
  }
  for (std::size_t i = static_cast<std::size_t>(from - oldestSequence()); i < end; ++i) {
    const Sample sample = (*this)[i];
    if (sample.signal == signal) value = sample.value;
  }
  return value;
}

std::string History::csv() const {
  std::string text = "time_ms,signal,value\n";
  const auto row = [&](VirtualTime at, int signal, std::int16_t value) {
    text += std::to_string(at.count());
    text += ',';
    text += signalName(signal);
    text += ',';
    text += std::to_string(value);
    text += '\n';
  };
  for (int signal = 0; signal < kSignalCount; ++signal) {
    row(start_, signal, startValues_[static_cast<std::size_t>(signal)]);
  }
  for (std::size_t i = 0; i < count_; ++i) {
    const Sample sample = (*this)[i];
    row(sample.at, sample.signal, sample.value);
  }
  return text;
}

}  // namespace kel::sim
