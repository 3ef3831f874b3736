#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

struct IntervalStats {
  double mean_ms = 0;
  // Unlike the mean, not moved by one long stall of a busy machine.
  double median_ms = 0;
  // 99th percentile (nearest rank) of |interval - target|.
  double p99_deviation_ms = 0;
  double max_deviation_ms = 0;
};

inline IntervalStats interval_stats(const std::vector<double>& intervals_ms, double target_ms) {
  IntervalStats stats;
  if (intervals_ms.empty()) return stats;
  std::vector<double> sorted = intervals_ms;
  std::sort(sorted.begin(), sorted.end());
  std::vector<double> deviations;
  double sum = 0;
  for (double interval : intervals_ms) {
    sum += interval;
    deviations.push_back(std::fabs(interval - target_ms));
  }
  std::sort(deviations.begin(), deviations.end());
  const std::size_t n = deviations.size();
  const std::size_t rank = (99 * n + 99) / 100;  // ceil(0.99 n), 1-based
  stats.mean_ms = sum / static_cast<double>(n);
  stats.median_ms = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  stats.p99_deviation_ms = deviations[rank - 1];
  stats.max_deviation_ms = deviations.back();
  return stats;
}
