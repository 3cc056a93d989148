// Slice planning and the task launch shared by the element store's parallel scans.
#include "store/store_scans.h"

#include "platform/tasks.h"

namespace kelvo {

std::vector<ScanSlice> PlanScanSlices(int32_t count, int n, bool sliced, int32_t base) {
  std::vector<ScanSlice> slices(static_cast<size_t>(n));
  if (count <= 0) return slices;
  if (!sliced || n < 2) {
    slices[0] = {0, count - 1};
    return slices;
  }
  // With count and base 103 and n 5, k is 20: [0, 20], [21, 40], [41, 60], [61, 80], [81, 102].
  // When base is below n, k is 0, the middle slices are empty and the last takes what follows
  // entry 0.
  const int32_t k = base / n;
  slices[0] = {0, k};
  for (int j = 2; j <= n - 1; ++j) slices[j - 1] = {(j - 1) * k + 1, j * k};
  slices[n - 1] = {(n - 1) * k + 1, count - 1};
  return slices;
}

void RunScan(const std::vector<ScanSlice>& slices,
             const std::function<void(int slice, int32_t first, int32_t last)>& body) {
  int busy = 0;
  int only = -1;
  for (size_t j = 0; j < slices.size(); ++j)
    if (!slices[j].empty()) ++busy, only = static_cast<int>(j);
  if (busy == 0) return;
  if (busy == 1) {
    // The body still gets the slice's own index, so its results land in that slice's place.
    body(only, slices[only].first, slices[only].last);
    return;
  }
  RunSlices(static_cast<int>(slices.size()), [&](int j) {
    const ScanSlice& s = slices[j];
    if (!s.empty()) body(j, s.first, s.last);
  });
}

}  // namespace kelvo
