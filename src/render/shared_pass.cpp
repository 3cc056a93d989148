// The runs of a shared drawing pass on threads of a pool of their own, their own images kept from
// one pass to the next, and the joining of those images in run order.
#include "render/shared_pass.h"

#include "platform/tasks.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <exception>
#include <latch>
#include <memory>
#include <mutex>
#include <vector>

namespace kelvo {

namespace {

// An image a helper run draws on; `clear` when every pixel is 0 (joining clears what it reads).
struct Layer {
  std::unique_ptr<QImage> image;
  bool clear = false;
};

// Images the helper runs draw on, kept from one pass to the next (a pass on another thread takes
// others).
class LayerStock {
 public:
  Layer Take(QSize size) {
    {
      std::lock_guard lock(mutex_);
      while (!free_.empty()) {
        Layer l = std::move(free_.back());
        free_.pop_back();
        if (l.image->size() == size) return l;
      }
    }
    return Layer{std::make_unique<QImage>(size, QImage::Format_RGB32), false};
  }
  void Give(Layer l) {
    std::lock_guard lock(mutex_);
    if (free_.size() < 8) free_.push_back(std::move(l));
  }

 private:
  std::mutex mutex_;
  std::vector<Layer> free_;
};

LayerStock& Layers() {
  static LayerStock stock;
  return stock;
}

// Joins `layer` to `target`, in bands of rows on the pool, and clears it for the next pass. A
// layer starts with every pixel 0: in copy mode the pixels drawn are opaque (alpha not 0), in
// XOR mode the colour bits hold what the run's figures XOR together.
void JoinLayer(QImage& target, QImage& layer, LayerJoin join) {
  const int rows = target.height(), width = target.width();
  const int bands = std::clamp(rows / 64, 1, 8);
  RunSlices(bands, [&](int b) {
    for (int y = rows * b / bands, y1 = rows * (b + 1) / bands; y < y1; ++y) {
      uint32_t* src = reinterpret_cast<uint32_t*>(layer.scanLine(y));
      uint32_t* dst = reinterpret_cast<uint32_t*>(target.scanLine(y));
      // Without branches, so that the loops run several pixels at once.
      if (join == LayerJoin::Over) {
        for (int x = 0; x < width; ++x) {
          const uint32_t v = src[x], set = 0u - uint32_t((v >> 24) != 0);
          dst[x] = (v & set) | (dst[x] & ~set);
          src[x] = 0;
        }
      } else {
        for (int x = 0; x < width; ++x) {
          dst[x] ^= src[x] & 0x00FFFFFFu;
          src[x] = 0;
        }
      }
    }
  });
}

std::atomic<int> g_threads{0};

// Set on a thread of the helpers' pool while it draws a run: a pass started from there keeps to
// that thread, since its helpers would wait for threads the other runs may all be holding.
thread_local bool t_helper = false;

}  // namespace

QThreadPool& SharedPassPool() {
  // Every helper of a pass the program shares (three at most) runs at once, with room for a second
  // pass on another thread; more helpers than threads wait their turn, which only costs time.
  static QThreadPool* const pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(std::max(3, QThread::idealThreadCount() - 1));
    return p;
  }();
  return *pool;
}

int SharedPassThreads(const DeviceContext& dc, size_t count) {
  const int asked = g_threads.load(std::memory_order_relaxed);
  if (dc.Recording() || TasksSequential() || InSlice() || t_helper) return 1;
  if (asked < -1) return -asked;
  if (asked > 1 && count >= kSharedPassMin) return asked;
  return 1;
}

void SetSharedPassThreads(int threads) { g_threads.store(threads, std::memory_order_relaxed); }

int DefaultSharedPassThreads(unsigned cores) { return cores < 4 ? 1 : int(std::min(cores / 2, 4u)); }

size_t RunSharedPass(DeviceContext& dc, const SharedPass& pass) {
  const int threads = t_helper ? 1 : std::max(1, pass.threads);
  const size_t n = pass.count;
  std::vector<size_t> starts(size_t(threads) + 1);
  for (int t = 0; t <= threads; ++t) starts[size_t(t)] = n * size_t(t) / size_t(threads);
  const QSize size = dc.ImageSize();
  std::vector<Layer> layers(static_cast<size_t>(threads));
  for (int t = 1; t < threads; ++t) layers[size_t(t)] = Layers().Take(size);
  struct GiveBack {
    std::vector<Layer>& layers;
    ~GiveBack() {
      for (Layer& l : layers)
        if (l.image) Layers().Give(std::move(l));
    }
  } giveBack{layers};
  // Everything the helpers take of the caller's context is copied before they start: the caller
  // draws run 0 on it meanwhile, and a text sets its own transform while it is drawn.
  const GdiPen pen = dc.pen;
  const GdiBrush brush = dc.brush;
  const GdiFont font = dc.font;
  const QTransform transform = dc.Transform();
  const bool hasClip = dc.HasClip();
  const QRect clip = hasClip ? dc.ClipRect() : QRect();
  const bool cacheFigures = dc.cacheFigures;
  const bool holdLines = dc.holdLines;
  // The first run whose drawing is no longer wanted.
  std::atomic<int> stopFrom{threads};
  std::latch helpersDone(threads - 1);
  // Waits for the helpers however this function is left.
  struct Join {
    std::atomic<int>& stopFrom;
    std::latch& done;
    bool joined = false;
    void Wait() {
      if (!joined) done.wait();
      joined = true;
    }
    ~Join() {
      stopFrom.store(0);
      Wait();
    }
  } join{stopFrom, helpersDone};
  std::vector<std::exception_ptr> errors(static_cast<size_t>(threads));
  auto helper = [&](int t) {
    t_helper = true;
    try {
      Layer& layer = layers[size_t(t)];
      QImage& img = *layer.image;
      if (!layer.clear) std::memset(img.bits(), 0, size_t(img.sizeInBytes()));
      layer.clear = false;
      DeviceContext own(&img);
      own.pen = pen, own.brush = brush, own.font = font;
      own.cacheFigures = cacheFigures;
      own.holdLines = holdLines;
      if (hasClip) own.SetClipRect(clip);
      own.SetTransform(transform);
      own.BeginDraw();
      const std::function<bool()> wanted = [&] { return t < stopFrom.load(std::memory_order_relaxed); };
      pass.drawRun(own, t, starts[size_t(t)], starts[size_t(t + 1)], wanted);
      own.EndDraw();
    } catch (...) {
      errors[size_t(t)] = std::current_exception();
    }
    t_helper = false;
    helpersDone.count_down();
  };
  // Not the shared pool: its tasks may be long (or one of them may be this caller), and the caller
  // waits for every helper.
  for (int t = 1; t < threads; ++t) SharedPassPool().start([&helper, t] { helper(t); });
  // The run the user stopped in and the entry before which it happened; threads when none.
  int stopRun = threads;
  size_t stopAt = n;
  for (int t = 0; t < threads && stopRun == threads; ++t)
    for (size_t i = starts[size_t(t)]; i < starts[size_t(t + 1)]; ++i) {
      if (!pass.poll(i)) {
        stopRun = t, stopAt = i;
        stopFrom.store(t);
        break;
      }
      if (t == 0) pass.draw(i);
    }
  join.Wait();
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
  if (stopRun == 0) return stopAt;
  QImage& target = *dc.Image();
  for (int t = 1; t < stopRun; ++t) {
    JoinLayer(target, *layers[size_t(t)].image, pass.join);
    layers[size_t(t)].clear = true;
    if (pass.joined) pass.joined(t);
  }
  for (size_t i = starts[size_t(std::min(stopRun, threads - 1))]; stopRun < threads && i < stopAt; ++i) pass.draw(i);
  return stopAt;
}

}  // namespace kelvo
