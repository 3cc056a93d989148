// Runs the slices of a scan on the shared thread pool and waits for all of them; an exception
// thrown in a slice reaches the waiting caller. A switch forces sequential execution for tests.
#pragma once

#include <functional>

namespace kelvo {

// Runs body(0) .. body(count - 1), in parallel on the shared pool unless sequential mode is on,
// and returns when all have finished. If a slice throws, the first exception is rethrown here
// after every slice has ended. count <= 0 does nothing; count == 1 runs on the calling thread.
void RunSlices(int count, const std::function<void(int slice)>& body);

// Sequential mode: every slice runs on the calling thread, in order.
void SetTasksSequential(bool on);
bool TasksSequential();

// True on a thread that is running a slice (or a task of the shared pool started through
// RunSlices): work started from there must not wait for other pool threads.
bool InSlice();

// Number of worker threads of the shared pool.
int TaskPoolSize();

}  // namespace kelvo
