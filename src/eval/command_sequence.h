// The counted sequence of table and list: From, From + Step, From + 2 Step, ... while not past
// To. From always comes first, even when it is already past To; with Step 0 it is the only value.
#pragma once

namespace qv {

class CountedSequence {
 public:
  CountedSequence(double from, double to, double step) : from_(from), to_(to), step_(step) {}

  double value() const { return at(count_); }

  // True when the value after the current one is past To (a value that does not compare
  // counts as past). Never true for Step 0: such a sequence runs out instead of stopping.
  bool next_is_past() const {
    double next = at(count_ + 1);
    return (step_ > 0 && !(next <= to_)) || (step_ < 0 && !(next >= to_));
  }

  // Moves to the next value; false when there is none.
  bool advance() {
    if (!(step_ > 0 || step_ < 0) || next_is_past()) return false;
    ++count_;
    return true;
  }

 private:
  // Computed from From each time, so that a fractional step does not gather rounding errors.
  double at(double k) const { return from_ + k * step_; }

  double from_;
  double to_;
  double step_;
  double count_ = 0;
};

}  // namespace qv
