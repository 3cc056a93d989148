// A long drawing pass over a list of entries shared among threads, giving the image of the pass
// on one thread: the full redraw's plain element pass and the copy buffer's XOR preview in runs
// of entries, the antialiased element pass in bands of the image.
#pragma once

#include "platform/gui/gdi.h"

#include <atomic>
#include <cstddef>
#include <functional>

class QThreadPool;

namespace kelvo {

// How the picture of a run drawn on its own image joins the image: laid over it (pixels stored in
// copy mode: each set pixel replaces the one below), or XORed onto it (pixels changed in XOR mode).
enum class LayerJoin : uint8_t { Over, Xor };

// The entries 0..count-1 are cut into `threads` runs in order. The calling thread draws the first
// run on its own context; each other run is drawn on a thread of SharedPassPool() onto an image
// of its own of the same size, on a context set up as the caller's (pen, brush, font, clip,
// transform), and joined to the image in run order after every run has ended. The calling
// thread makes the stop tests of the one-thread pass, in its order, for every entry (the other
// runs' threads meanwhile look at a shared flag). When the user stops the pass before entry i
// of run k, the runs before k are joined and the calling thread draws run k up to i itself, so
// that the image is the one the one-thread pass leaves when stopped there.
struct SharedPass {
  size_t count = 0;
  int threads = 1;
  LayerJoin join = LayerJoin::Over;
  // The caller's stop test before entry i; false stops the pass there.
  std::function<bool(size_t i)> poll;
  // Draws entry i on the caller's context.
  std::function<void(size_t i)> draw;
  // Draws entries first..end-1 of run `run` on a helper's context, asking `wanted()` now and then
  // and leaving off when it says false (the run is then thrown away).
  std::function<void(DeviceContext& own, int run, size_t first, size_t end, const std::function<bool()>& wanted)>
      drawRun;
  // Called on the calling thread after run `run` (1 and up) has been joined to the image, for
  // what the run leaves behind beside the pixels; may be empty.
  std::function<void(int run)> joined;
};

// Runs the pass; returns the entry before which the user stopped it, or count. Started on a thread
// that draws a run of another pass, the pass keeps to that thread.
size_t RunSharedPass(DeviceContext& dc, const SharedPass& pass);

// The rows of the image a figure may paint, top and bottom included; none when top > bottom.
struct RowSpan {
  double top = 1, bottom = 0;
};

// A pass of figures that blend with what lies below them (the antialiased element pass), so that
// runs drawn on images of their own could not be joined. The image is cut into `bands`
// horizontal bands instead, one per thread, and each thread draws every entry that may reach its
// band, in entry order, unclipped on an image of its own of the image's size, and keeps only its
// band's rows: each pixel then sees the same figures in the same order as in the one-thread pass.
// (A clip or a smaller image would make the painter clip figures at the band's edges, which moves
// an antialiased line's pixels.) Within an entry, the band's context leaves out the lines and
// figures that cannot reach the band's rows (DeviceContext::KeepRows): an element that crosses an
// edge is stroked only where it matters. Only for copy mode: a context in XOR or NOT-XOR mode, or
// one that records, takes the one-thread pass.
struct BandedPass {
  size_t count = 0;
  int bands = 1;
  // The caller's stop test before entry i; false stops the pass there.
  std::function<bool(size_t i)> poll;
  // The rows entry i may paint (NaN: every row), asked once per entry, in order within chunks of
  // entries, while the bands draw: slice s (0 to bands) is asked on one thread at a time, band s's
  // for s below `bands`, the helper's that works ahead of the bands for s = bands.
  std::function<RowSpan(int slice, size_t i)> rows;
  // Draws entry i on a band's context (band 0 is the caller's own).
  std::function<void(DeviceContext& dc, int band, size_t i)> draw;
};

// Runs the pass; returns the entry before which the user stopped it, or count. The caller draws
// band 0 and makes the stop tests in order; the other bands draw an entry only after the test
// before it has passed, so that a stop leaves the picture of the one-thread pass stopped there.
// Started on a thread that draws a run or band of another pass, the pass keeps to that thread.
size_t RunBandedPass(DeviceContext& dc, const BandedPass& pass);

// The pool the runs after the first are drawn on: its own, not the shared pool of RunSlices, whose
// threads may all be taken by long tasks (or by the very task that starts the pass) while the
// caller waits for its runs. Its tasks only draw and never wait for one another.
QThreadPool& SharedPassPool();

// The threads for a pass of `count` entries on `dc`: one for a recording context, sequential
// tasks, a caller that is itself a slice of RunSlices or a run of another pass; otherwise as set
// below.
int SharedPassThreads(const DeviceContext& dc, size_t count);

// 0 (the default) and 1 keep every pass on one thread; n > 1 shares passes of at least
// kSharedPassMin entries among n threads; a negative -n shares every pass among n (for tests).
void SetSharedPassThreads(int threads);

// The threads the program shares long passes among when it may run on `cores` cores: one on one
// core; two on two to five (on two cores, two runs took half the time of one, and four no less
// than two, since clearing and joining images adds work); else half the cores, at most four.
int DefaultSharedPassThreads(unsigned cores);

// The cores this process may run on: those of its affinity mask (a cpuset or taskset leaves it
// fewer than the machine has), or the machine's when the mask cannot be read; at least one.
unsigned UsableCores();

// The threads for the cores this process may run on now.
int DefaultSharedPassThreads();

// Passes shorter than this stay on one thread even when sharing is on: below it, clearing and
// joining the images costs about what the threads save.
inline constexpr size_t kSharedPassMin = 30000;

}  // namespace kelvo
