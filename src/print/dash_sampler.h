// Which samples of a dashed circle, arc or ellipse on a printed page fall in a dash: the dash
// pattern in printer pixels and the walk along it, sample by sample or a stretch at a time.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kelvo {

// The dash pattern along a figure, in printer pixels: first dash a, gap g, second dash b, third
// dash c, as the limits T1..T6 of one cycle.
struct ArcPattern {
  double T1 = 0, T2 = 0, T3 = 0, T4 = 0, T5 = 0, T6 = 0;
  double g = 0, b = 0, c = 0;
};

// Which samples of a figure fall in a dash. The pattern position starts at 0 and advances by the
// step length L from sample to sample, and starts again at 0 where a zero gap or a missing dash
// ends the cycle early, and past the cycle's end. So the positions run 0, L, 2L, ... up to a
// restart and then repeat: sample i stands at (i mod K) times L, whatever the sample count.
class DashSampler {
 public:
  // `samples` is how many samples the figure has: a figure of many cycles finds the answer of each
  // place of the cycle once.
  DashSampler(const ArcPattern& p, double L, int64_t samples) : p_(p), L_(L) {
    K_ = CycleLength();
    if (K_ > 0 && K_ <= kMaxTable && 4 * K_ <= samples) {
      drawn_.resize(size_t(K_));
      for (int64_t j = 0; j < K_; ++j) drawn_[size_t(j)] = InDash(j);
      // From the cycle's end back: how many places from each one on share its answer.
      same_.resize(size_t(K_));
      for (int64_t j = K_ - 1; j >= 0; --j)
        same_[size_t(j)] = j + 1 < K_ && drawn_[size_t(j + 1)] == drawn_[size_t(j)] ? same_[size_t(j + 1)] + 1 : 1;
    }
  }
  // How many places of the cycle from place j on, up to the cycle's end, share its answer (at
  // least 1; a cycle not tabled may give fewer than all).
  int64_t Same(int64_t j) const { return same_.empty() ? SameFrom(j) : same_[size_t(j)]; }
  // The place `n` samples after place j, when they do not pass the cycle's end.
  int64_t Advance(int64_t j, int64_t n) const { return K_ > 0 && j + n == K_ ? 0 : j + n; }

  // The place of sample i in the cycle, and of the sample after the one at place j: a walk along
  // a stretch of samples costs no division per sample.
  int64_t Phase(int64_t i) const { return K_ > 0 ? i % K_ : i; }
  int64_t Next(int64_t j) const { return ++j == K_ ? 0 : j; }
  // Whether the sample at place j of the cycle falls in a dash.
  bool Drawn(int64_t j) const { return drawn_.empty() ? InDash(j) : drawn_[size_t(j)]; }

 private:
  static constexpr int64_t kMaxTable = int64_t(1) << 16;

  bool InDash(int64_t j) const {
    const double pos = double(j) * L_;
    return pos < p_.T1 || (p_.T2 <= pos && pos < p_.T3) || (p_.T4 <= pos && pos < p_.T5);
  }

  // Same without a table: the answer can change only where the position reaches one of the
  // limits, and the position grows with the place, so every place before the first one at or
  // past the next limit above place j's position shares j's answer. That place is estimated and
  // then settled by the very comparison InDash makes.
  int64_t SameFrom(int64_t j) const {
    constexpr int64_t kFar = int64_t(1) << 60;
    const int64_t toEnd = K_ > 0 ? K_ - j : kFar;
    const double pos = double(j) * L_;
    double next = INFINITY;
    for (const double t : {p_.T1, p_.T2, p_.T3, p_.T4, p_.T5})
      if (t > pos && t < next) next = t;
    if (!(next < INFINITY)) return std::max<int64_t>(1, toEnd);
    const double guess = std::ceil((next - pos) / L_);
    if (!(guess < double(kFar))) return std::max<int64_t>(1, toEnd);
    int64_t m = std::max<int64_t>(1, int64_t(guess));  // places j .. j + m - 1 lie below `next`
    while (m > 1 && double(j + m - 1) * L_ >= next) --m;
    while (m < toEnd && double(j + m) * L_ < next) ++m;
    return std::max<int64_t>(1, std::min(m, toEnd));
  }

  // The number of samples before the position first starts again at 0 (0 when it never does
  // within any figure, which cannot happen: past the last gap it always does).
  int64_t CycleLength() const {
    // The states with a restart, in the order the position reaches them: [lo, hi), restart when a
    // step from inside reaches hi.
    struct State {
      double lo, hi;
      bool restarts;
    };
    const State states[] = {{0, p_.T1, p_.g == 0}, {p_.T1, p_.T2, p_.b == 0}, {p_.T3, p_.T4, p_.c == 0},
                            {p_.T5, p_.T6, true}};
    for (const State& s : states) {
      if (!s.restarts || !(s.hi > s.lo)) continue;
      const double first = std::ceil(s.lo / L_);  // the first sample at or after lo
      if (!(first * L_ < s.hi)) continue;          // no sample lands in this state
      double last = std::ceil(s.hi / L_) - 1;      // the last sample below hi
      while (last * L_ >= s.hi) last -= 1;
      while ((last + 1) * L_ < s.hi) last += 1;
      return int64_t(std::min(last + 1, 9e18));
    }
    // The first sample at or past the end of the cycle draws nothing and starts it again.
    double first = std::ceil(p_.T6 / L_);
    while (first > 0 && (first - 1) * L_ >= p_.T6) first -= 1;
    while (first * L_ < p_.T6) first += 1;
    return int64_t(std::min(first + 1, 9e18));
  }

  ArcPattern p_;
  double L_;
  int64_t K_ = 0;
  std::vector<uint8_t> drawn_;  // by place in the cycle, when found once
  std::vector<int32_t> same_;   // see Same
};

}  // namespace kelvo
