// The full redraw of a 1920 x 1080 view holding ten 4000 x 3000 pictures side by side, against
// the same redraw without them plus one plain QPainter::drawImage of each picture into its device
// rectangle, in the same run; "x_floor" is the cost of the first against the second (the aim: at
// most 1.5).
#include "bench_app.h"
#include "screen_look.h"
#include "render/pictures.h"
#include "render/redraw.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <chrono>

namespace kelvo {
namespace {

constexpr int kPictures = 10;

Drawing& WithPictures() {
  static Drawing d;
  if (d.store.BitMap_Ban > 0) return d;
  bench::GiveScreenLook(d);
  // A few hundred lines over the sheet, so that the redraw has elements beside the pictures.
  for (int i = 0; i < 500; ++i) {
    Rdata e;
    e.ztyp = DrSen;
    e.typ = 1, e.col = 1, e.glp = 0, e.lay = 1;
    e.x1 = (i * 37) % 1000, e.y1 = (i * 53) % 560, e.x2 = (i * 71) % 1000, e.y2 = (i * 29) % 560;
    d.store.Fdata.push_back(e);
  }
  for (int i = 0; i < kPictures; ++i) {
    QImage image(4000, 3000, QImage::Format_RGB888);
    image.fill(QColor::fromHsv(i * 36, 160, 220));
    auto p = std::make_shared<Picture>();
    p->width = 4000, p->height = 3000, p->bitsPerPixel = 24;
    p->image = std::make_shared<const QImage>(std::move(image));
    RBitMapData& s = d.store.MyBitMapData[size_t(i)];
    // Two rows of five, 190 x 142.5 mm each.
    s.x1 = 10 + (i % 5) * 196, s.y1 = 20 + (i / 5) * 260, s.x2 = s.x1 + 190, s.y2 = s.y1 + 142.5;
    s.Hi_ritu = 4000.0 / 3000;
    s.FileName = QStringLiteral("p%1.jpg").arg(i);
    s.glp = 0, s.lay = 1;
    s.imageNo = 2;
    s.MyJpg = p;
  }
  d.store.BitMap_Ban = kPictures;
  return d;
}

void BM_RedrawWithPictures(benchmark::State& state) {
  bench::EnsureApp("picture_bench");
  Drawing& d = WithPictures();
  const ViewTransform view = bench::FullScreenView();
  DrawSettings settings;
  settings.PaperWidth = 1000, settings.PaperHeight = 700;
  QImage img(1920, 1080, QImage::Format_RGB32);
  DeviceContext dc(&img);
  PictureRenderings renderings;
  const PictureOptions pictureOptions{false, 0, &renderings};
  RedrawOptions with;
  with.pictures = [&](DeviceContext& pdc) { PictureDraw(pdc, view, d.store, pictureOptions); };
  const RedrawOptions without;
  const auto seconds = [](auto&& run, int times) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / times;
  };
  // The floor: the redraw without pictures and one drawImage of each into its device rectangle.
  const auto floor = [&] {
    RedrawDrawing(d, view, settings, dc, without);
    QPainter p(&img);
    for (int i = 0; i < kPictures; ++i) {
      const RBitMapData& s = d.store.MyBitMapData[size_t(i)];
      const QRect r(QPoint(view.WorldToPixelX(s.x1), view.WorldToPixelY(s.y2)),
                    QPoint(view.WorldToPixelX(s.x2) - 1, view.WorldToPixelY(s.y1) - 1));
      p.drawImage(QRectF(r), *s.MyJpg->image);
    }
  };
  const double plain = seconds(floor, 3);
  for (auto _ : state) RedrawDrawing(d, view, settings, dc, with);
  const double drawn = seconds([&] { RedrawDrawing(d, view, settings, dc, with); }, 3);
  state.counters["pictures"] = kPictures;
  state.counters["x_floor"] = plain > 0 ? drawn / plain : 0;
}
BENCHMARK(BM_RedrawWithPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kelvo
