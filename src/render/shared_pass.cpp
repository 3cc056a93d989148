// The runs of a shared drawing pass on threads of a pool of their own, their own images kept from
// one pass to the next, and the joining of those images in run order; the bands of a banded pass
// on the same threads and images.
#include "render/shared_pass.h"

#include "platform/tasks.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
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

// The images of a pass's helpers, given back to the stock however the pass is left.
struct LayerLoan {
  std::vector<Layer> layers;
  ~LayerLoan() {
    for (Layer& l : layers)
      if (l.image) Layers().Give(std::move(l));
  }
};

// What a helper's context takes of the caller's, copied before the helpers start: the caller
// draws on its own meanwhile, and a text sets its own transform while it is drawn.
struct ContextCopy {
  explicit ContextCopy(const DeviceContext& dc)
      : pen(dc.pen), brush(dc.brush), font(dc.font), transform(dc.Transform()), hasClip(dc.HasClip()),
        clip(dc.ClipRect()), antialiased(dc.antialiased), cacheFigures(dc.cacheFigures), cacheGlyphs(dc.cacheGlyphs),
        holdLines(dc.holdLines) {}
  // Sets `own` up as the caller's context was and opens its batch.
  void Open(DeviceContext& own) const {
    own.pen = pen, own.brush = brush, own.font = font;
    own.antialiased = antialiased;
    own.cacheFigures = cacheFigures;
    own.cacheGlyphs = cacheGlyphs;
    own.holdLines = holdLines;
    if (hasClip) own.SetClipRect(clip);
    own.SetTransform(transform);
    own.BeginDraw();
  }
  GdiPen pen;
  GdiBrush brush;
  GdiFont font;
  QTransform transform;
  bool hasClip;
  QRect clip;
  bool antialiased, cacheFigures, cacheGlyphs, holdLines;
};

// The helpers 1..threads-1 of a pass, on the helpers' pool (not the shared pool of RunSlices: its
// tasks may be long, or one of them may be the very caller, and the caller waits for every
// helper). Each runs body(t) marked as a helper, keeping what it throws for the caller. However
// the caller leaves, it waits for them, letting them go first (`letGo`) when it leaves before
// Wait.
class Helpers {
 public:
  Helpers(int threads, std::function<void(int)> body, std::function<void()> letGo)
      : done_(threads - 1), errors_(size_t(threads)), body_(std::move(body)), letGo_(std::move(letGo)) {
    for (int t = 1; t < threads; ++t) SharedPassPool().start([this, t] { Run(t); });
  }
  ~Helpers() {
    if (!joined_) letGo_();
    done_.wait();
  }
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;
  // Waits for every helper and throws what one of them threw.
  void Wait() {
    done_.wait();
    joined_ = true;
    for (const std::exception_ptr& e : errors_)
      if (e) std::rethrow_exception(e);
  }

 private:
  void Run(int t) {
    t_helper = true;
    try {
      body_(t);
    } catch (...) {
      errors_[size_t(t)] = std::current_exception();
    }
    t_helper = false;
    done_.count_down();
  }
  std::latch done_;
  std::vector<std::exception_ptr> errors_;
  std::function<void(int)> body_;
  std::function<void()> letGo_;
  bool joined_ = false;
};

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

int DefaultSharedPassThreads(unsigned cores) {
  if (cores < 2) return 1;
  return int(std::clamp(cores / 2, 2u, 4u));
}

unsigned UsableCores() {
  // Qt counts the cores of the calling thread's affinity mask where the system has one (Linux),
  // else the machine's.
  return unsigned(std::max(1, QThread::idealThreadCount()));
}

int DefaultSharedPassThreads() { return DefaultSharedPassThreads(UsableCores()); }

size_t RunSharedPass(DeviceContext& dc, const SharedPass& pass) {
  const int threads = t_helper ? 1 : std::max(1, pass.threads);
  const size_t n = pass.count;
  std::vector<size_t> starts(size_t(threads) + 1);
  for (int t = 0; t <= threads; ++t) starts[size_t(t)] = n * size_t(t) / size_t(threads);
  const QSize size = dc.ImageSize();
  LayerLoan loan{std::vector<Layer>(static_cast<size_t>(threads))};
  std::vector<Layer>& layers = loan.layers;
  for (int t = 1; t < threads; ++t) layers[size_t(t)] = Layers().Take(size);
  const ContextCopy copy(dc);
  // The first run whose drawing is no longer wanted.
  std::atomic<int> stopFrom{threads};
  Helpers helpers(
      threads,
      [&](int t) {
        Layer& layer = layers[size_t(t)];
        QImage& img = *layer.image;
        if (!layer.clear) std::memset(img.bits(), 0, size_t(img.sizeInBytes()));
        layer.clear = false;
        DeviceContext own(&img);
        copy.Open(own);
        const std::function<bool()> wanted = [&] { return t < stopFrom.load(std::memory_order_relaxed); };
        pass.drawRun(own, t, starts[size_t(t)], starts[size_t(t + 1)], wanted);
        own.EndDraw();
      },
      [&] { stopFrom.store(0); });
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
  helpers.Wait();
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

size_t RunBandedPass(DeviceContext& dc, const BandedPass& pass) {
  const size_t n = pass.count;
  const QSize size = dc.ImageSize();
  const QRect area = dc.HasClip() ? dc.ClipRect() & QRect(QPoint(0, 0), size) : QRect(QPoint(0, 0), size);
  const int bands = t_helper || dc.Recording() || dc.pen.mode != PenMode::Copy
                        ? 1
                        : std::clamp(std::min(pass.bands, area.height()), 1, 8);
  if (bands == 1) {
    for (size_t i = 0; i < n; ++i) {
      if (!pass.poll(i)) return i;
      pass.draw(dc, 0, i);
    }
    return n;
  }
  // Band b: rows top[b] .. top[b + 1] - 1 of the drawable area.
  std::vector<int> top(size_t(bands) + 1);
  for (int b = 0; b <= bands; ++b) top[size_t(b)] = area.top() + int(int64_t(area.height()) * b / bands);
  const ContextCopy copy(dc);
  // The pixels so far, settled; nothing draws on them until every band has put its rows back.
  QImage& target = *dc.Image();
  LayerLoan loan{std::vector<Layer>(static_cast<size_t>(bands))};
  for (Layer& l : loan.layers) {
    l = Layers().Take(size);
    l.clear = false;
  }
  // Bit b of an entry's mask: it may reach band b. Made in chunks of entries, in order, while the
  // bands draw: a helper of its own makes them ahead of the bands, and a band that finds the
  // chunk it needs not yet made makes the next chunks itself (or waits for the one being made),
  // so the bands need not wait for the whole set, nor for a helper the pool starts late.
  std::vector<uint8_t> masks(n);
  constexpr size_t kChunk = 1024;
  const size_t chunks = (n + kChunk - 1) / kChunk;
  std::vector<std::atomic<uint8_t>> made(chunks);
  std::atomic<size_t> nextChunk{0};
  auto makeChunk = [&](int slice, size_t c) {
    // Made whatever happens, so that no band waits for it for ever; the pass then throws what
    // the measure threw.
    struct Made {
      std::atomic<uint8_t>& flag;
      ~Made() {
        flag.store(1, std::memory_order_release);
        flag.notify_all();
      }
    } done{made[c]};
    for (size_t i = c * kChunk, end = std::min(n, (c + 1) * kChunk); i < end; ++i) {
      const RowSpan r = pass.rows(slice, i);
      uint8_t m = 0;
      if (std::isnan(r.top) || std::isnan(r.bottom)) {
        m = uint8_t((1u << bands) - 1);
      } else {
        for (int k = 0; k < bands; ++k)
          if (r.top <= r.bottom && r.top < top[size_t(k) + 1] && r.bottom >= top[size_t(k)]) m |= uint8_t(1u << k);
      }
      masks[i] = m;
    }
  };
  // Makes chunks until chunk c is made; each chunk is made by the one thread that took it.
  auto need = [&](int slice, size_t c) {
    while (!made[c].load(std::memory_order_acquire)) {
      const size_t k = nextChunk.fetch_add(1, std::memory_order_relaxed);
      if (k < chunks) makeChunk(slice, k);
      else made[c].wait(0, std::memory_order_acquire);
    }
  };
  // The rows of band b copied between the image and the band's own image (the image's rows found
  // once here: the bands put theirs back at the same time).
  uchar* const bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  auto copyRows = [&](QImage& band, int b, bool back) {
    const size_t bytes = size_t(area.width()) * 4, left = size_t(area.left()) * 4;
    for (int y = top[size_t(b)]; y < top[size_t(b) + 1]; ++y) {
      uchar* const own = band.scanLine(y) + left;
      uchar* const shared = bits + y * stride + left;
      if (back) std::memcpy(shared, own, bytes);
      else std::memcpy(own, shared, bytes);
    }
  };
  // The entries the stop tests have passed, shifted up by one, with bit 0 set once no more come.
  std::atomic<uint64_t> passed{0};
  auto publish = [&](uint64_t value) {
    passed.store(value, std::memory_order_release);
    passed.notify_all();
  };
  // Band b on its own image of the image's size: the painter clips and rounds a figure by the
  // device's rectangle, and takes other paths (with other rounding) under a clip of its own, so
  // each band draws its figures whole, as the one-thread pass draws them, and keeps only its
  // rows. The caller's band makes the stop tests, in order, and tells the others how far they
  // have passed; those wait for it only when they are ahead. Returns the entry before which the
  // user stopped the pass, or n.
  auto drawBand = [&](int b) {
    QImage& img = *loan.layers[size_t(b)].image;
    img.setDevicePixelRatio(target.devicePixelRatio());
    img.setDotsPerMeterX(target.dotsPerMeterX());
    img.setDotsPerMeterY(target.dotsPerMeterY());
    copyRows(img, b, false);
    DeviceContext own(&img);
    copy.Open(own);
    own.KeepRows(top[size_t(b)], top[size_t(b) + 1] - 1);
    const uint8_t bit = uint8_t(1u << b);
    size_t stopAt = n;
    uint64_t seen = passed.load(std::memory_order_acquire);
    constexpr size_t kPublishEvery = 64;
    for (size_t i = 0; i < n; ++i) {
      if (b == 0) {
        if (!pass.poll(i)) {
          stopAt = i;
          break;
        }
        if (i % kPublishEvery == 0) publish(uint64_t(i + 1) << 1);
      }
      if (i % kChunk == 0) need(b, i / kChunk);
      if (!(masks[i] & bit)) continue;
      while (b != 0 && i >= (seen >> 1)) {
        if (seen & 1) {
          stopAt = i;
          break;
        }
        passed.wait(seen, std::memory_order_acquire);
        seen = passed.load(std::memory_order_acquire);
      }
      if (stopAt != n) break;
      pass.draw(own, b, i);
    }
    if (b == 0) publish(uint64_t(stopAt) << 1 | 1);
    own.EndDraw();
    copyRows(img, b, true);
    return stopAt;
  };
  // Helper `bands` makes masks ahead of the bands until every chunk is taken or the pass ends.
  auto helper = [&](int t) {
    if (t < bands) {
      drawBand(t);
      return;
    }
    while (!(passed.load(std::memory_order_relaxed) & 1)) {
      const size_t k = nextChunk.fetch_add(1, std::memory_order_relaxed);
      if (k >= chunks) break;
      makeChunk(bands, k);
    }
  };
  Helpers helpers(bands + 1, helper, [&] { publish(1); });
  // What the caller's own band throws is thrown after the helpers have ended (Helpers' end).
  const size_t stopAt = drawBand(0);
  helpers.Wait();
  return stopAt;
}

}  // namespace kelvo
