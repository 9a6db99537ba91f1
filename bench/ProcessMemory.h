#pragma once
// The memory this process uses, as the kernel counts it, for the memory figures of the benchmarks.
#include <cstddef>

namespace quireline::bench {

/// Resident memory now, in bytes.
size_t residentBytes();
/// The highest resident memory since the last resetPeak(), in bytes.
size_t peakBytes();
/// Starts a new peak at the current resident size.
void resetPeak();

} // namespace quireline::bench
