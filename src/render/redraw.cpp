// The full redraw: the background passes in the order of each back end, the element pass with
// its colours and stop tests, the split of a large display set into two antialiased batches,
// and the redraw of the newest elements.
#include "render/redraw.h"

#include "platform/numeric.h"
#include "geometry/segment_range.h"
#include "render/arcs.h"
#include "render/line_types.h"
#include "render/point_marks.h"
#include "render/shared_pass.h"
#include "render/text_draw.h"
#include "store/query_context.h"
#include "store/store_scans.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

namespace kelvo {

namespace {

// A display set with more entries than this is drawn in two batches: the first half is on the
// screen before the second is drawn, and the stop check between them lets the user end a long
// redraw half-way.
constexpr size_t kTwoBatchEntries = 6000;

constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kOlive = 0x008080;   // RGB 128, 128, 0
constexpr uint32_t kAqua = 0xFFFF00;    // RGB 0, 255, 255
constexpr uint32_t kSilver = 0xC0C0C0;

// The redraw's own antialiased line: clipped, dashed types skipped at 4 device pixels or less,
// every other type one plain segment.
void RedrawLineD2D(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ, bool clip) {
  rc.dc.pen.style = PenStyle::Solid;
  if (clip && !(ClearlyInside(rc.ViewBox(), x1, y1) && ClearlyInside(rc.ViewBox(), x2, y2))) {
    const WorldBox b = rc.ViewBox();
    double cx1, cy1, cx2, cy2;
    if (!ClipSegmentToRect(x1, y1, x2, y2, b.left_x, b.left_y, b.Right_x, b.Right_y, cx1, cy1, cx2, cy2)) return;
    x1 = cx1, y1 = cy1, x2 = cx2, y2 = cy2;
  }
  const int X1 = rc.X(x1), Y1 = rc.Y(y1), X2 = rc.X(x2), Y2 = rc.Y(y2);
  if (typ >= 2 && typ <= 9) {
    if (std::hypot(double(X2 - X1), double(Y2 - Y1)) <= 4) return;
    DrawDashedLine(rc, X1, Y1, X2, Y2, typ);
    return;
  }
  rc.dc.MoveTo(X1, Y1);
  rc.dc.LineTo(X2, Y2);
}

void DrawLineElement(RenderContext& rc, const Rdata& d, uint8_t typ) {
  if (rc.d2d) return RedrawLineD2D(rc, d.x1, d.y1, d.x2, d.y2, typ, true);
  rc.dc.pen.style = PenStyle::Solid;
  SenTos(rc, d.x1, d.y1, d.x2, d.y2, typ);
}

void DrawArcElement(RenderContext& rc, const Rdata& d) {
  if (d.r < 0.00001) return;
  rc.dc.pen.style = PenStyle::Solid;
  DrawArc(rc, ArcFigure{d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki}, d.typ,
          rc.d2d ? ArcCopy::RedrawD2D : ArcCopy::Arcd);
}

void DrawTextElement(RenderContext& rc, const Rdata& d, uint8_t code) {
  DrawText(rc, TextOp::MoziUnclipped, TextArgsOf(d, code));
}

// Which redraw draws an element: the full redraw, or the redraw of the newest elements (typed
// lines with the visibility pre-test, wide arcs with a solid pen, the points' own forms, and
// elements with an unknown selection mark on editable layers passed over).
enum class Pass : uint8_t { Full, Newest };

// One element of the display set in the colours of its layer state and selection mark.
void DrawElement(RenderContext& rc, const Drawing& drawing, const Rdata& d, Pass pass, bool marks = true) {
  const uint8_t state = drawing.store.FRead_Check[size_t(LayerIndex(d.glp & 15, d.lay & 15))];
  const DrawSettings& s = rc.settings;
  DeviceContext& dc = rc.dc;
  if (state != 1 && state != 2) return;
  const uint8_t flg = marks ? d.flg : 0;
  if (pass == Pass::Newest && state == 2 && flg != 0 && flg != 1 && flg != 10) return;
  const bool selected = state == 2 && flg == 1;
  const uint32_t pen = state == 1 ? s.FSentakucol3 : selected ? s.FSentakucol : rc.pens.Pen_color[d.col];
  switch (d.ztyp) {
    case DrSen: {
      dc.pen.color = pen;
      const uint8_t typ = selected && (d.Pflg == 1 || d.Pflg == 2) ? 3 : d.typ;
      if (pass == Pass::Newest) SenTos2(rc, d.x1, d.y1, d.x2, d.y2, typ);
      else DrawLineElement(rc, d, typ);
      break;
    }
    case Dren:
      dc.pen.color = pen;
      if (pass == Pass::Newest)
        ArcdWideSolid(rc, ArcFigure{d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki}, d.typ);
      else DrawArcElement(rc, d);
      break;
    case DrMozi:
      // Unselected texts of editable layers in their style's colour, in both redraws, so that a
      // redraw of the newest elements does not leave them out. A text's frame is solid whatever
      // the element before it left in the pen.
      dc.pen.style = PenStyle::Solid;
      DrawTextElement(rc, d, state == 1 ? kTextShownOnly : selected ? kTextSelected : kTextStyleColor);
      break;
    case DrTen: {
      dc.pen.color = pen;
      dc.pen.style = PenStyle::Solid;
      const PointMarkForm form = pass == Pass::Full ? PointMarkForm::Redraw
                                 : rc.d2d           ? PointMarkForm::D2D
                                                    : PointMarkForm::Gdi;
      DrawPointMark(rc, d.tx1, d.ty1, state == 1 ? kColorShownOnly : selected ? kColorSelected : d.col, form);
      dc.pen.width = 1;
      break;
    }
    default:
      break;
  }
}

// Where the element pass reads its records and whether their selection marks count.
struct ElementSource {
  const std::vector<Rdata>& records;
  bool marks;
};

// The stop tests of the element pass: both buttons every 40th element (every 1000th on the
// antialiased context), the middle button, arrow and page keys every 600th (1200th).
class PassPoll {
 public:
  explicit PassPoll(const RenderContext& rc)
      : buttonsEvery_(rc.d2d ? 1000 : 40), keysEvery_(rc.d2d ? 1200 : 600) {}
  // Counts one element; false when the user stops the pass before it.
  bool Next(RenderContext& rc) {
    if (++c1_ == buttonsEvery_) {
      c1_ = 0;
      if (rc.StopByButtons()) return false;
    }
    if (++c2_ == keysEvery_) {
      c2_ = 0;
      for (InputKey k : {InputKey::MButton, InputKey::Left, InputKey::Right, InputKey::Up, InputKey::Down,
                         InputKey::Prior, InputKey::Next})
        if (rc.input->Down(k)) return false;
    }
    return true;
  }
  // Counts one element on a helper thread of a shared pass: true where the button test falls.
  bool Looks() {
    if (++c1_ != buttonsEvery_) return false;
    c1_ = 0;
    return true;
  }

 private:
  int buttonsEvery_, keysEvery_;
  int c1_ = 0, c2_ = 0;
};

// The entries of an area (or of a view that shows a part of the drawing) pick records here and
// there: each record, and a text's string, would be a miss of the cache when its element is
// drawn. They are fetched a few entries ahead instead, while the elements before them draw: the
// record first, then (once it is near) the string it names, then the string's characters.
constexpr size_t kRecordAhead = 12, kStringAhead = 6, kLettersAhead = 3;

void FetchAhead(const Drawing& drawing, const ElementSource& from, const TRsakuga& set, size_t i) {
  const size_t n = set.size(), records = from.records.size();
  if (i + kRecordAhead < n) {
    const int32_t idx = set[i + kRecordAhead].DataBan;
    if (idx >= 0 && size_t(idx) < records) FetchRecord(from.records[size_t(idx)]);
  }
  const QStringList& strings = drawing.store.FStrList;
  const auto text = [&](size_t ahead) -> const QString* {
    if (i + ahead >= n) return nullptr;
    const int32_t idx = set[i + ahead].DataBan;
    if (idx < 0 || size_t(idx) >= records) return nullptr;
    const Rdata& d = from.records[size_t(idx)];
    return d.ztyp == DrMozi && d.s >= 0 && d.s < strings.size() ? &strings[d.s] : nullptr;
  };
  if (const QString* s = text(kStringAhead)) __builtin_prefetch(s);
  if (const QString* s = text(kLettersAhead)) {
    // The characters and, just before them, the count of the string's holders that a copy raises.
    const char* c = reinterpret_cast<const char*>(s->constData());
    __builtin_prefetch(c - 16, 1);
    __builtin_prefetch(c);
  }
}

void DrawEntry(RenderContext& rc, const Drawing& drawing, const ElementSource& from, const TRsakuga& set, size_t i) {
  FetchAhead(drawing, from, set, i);
  const int32_t idx = set[i].DataBan;
  if (idx < 0 || size_t(idx) >= from.records.size()) return;
  DrawElement(rc, drawing, from.records[size_t(idx)], Pass::Full, from.marks);
}

// The element pass over entries first..last; false when the user stopped it.
bool ElementPass(RenderContext& rc, const Drawing& drawing, const ElementSource& from, const TRsakuga& set,
                 size_t first, size_t last, PassPoll& poll) {
  for (size_t i = first; i <= last && i < set.size(); ++i) {
    if (!poll.Next(rc)) return false;
    DrawEntry(rc, drawing, from, set, i);
  }
  return true;
}

bool ElementPass(RenderContext& rc, const Drawing& drawing, const ElementSource& from, const TRsakuga& set,
                 size_t first, size_t last) {
  PassPoll poll(rc);
  return ElementPass(rc, drawing, from, set, first, last, poll);
}

// The plain element pass shared among threads (see SharedPass). The plain context only ever
// stores pixels in copy mode, whatever lies below, so each run's picture is laid over the image.
bool SharedElementPass(RenderContext& rc, const Drawing& drawing, const ElementSource& from, const TRsakuga& set,
                       int threads) {
  PassPoll poll(rc);
  // Each helper lays out texts with a copy of the redraw's layout engine (file names, clock).
  std::vector<TMoziViewobj> layouts(static_cast<size_t>(threads), rc.Layout());
  SharedPass pass;
  pass.count = set.size();
  pass.threads = threads;
  pass.join = LayerJoin::Over;
  pass.poll = [&](size_t) { return poll.Next(rc); };
  pass.draw = [&](size_t i) { DrawEntry(rc, drawing, from, set, i); };
  pass.drawRun = [&](DeviceContext& own, int run, size_t first, size_t end, const std::function<bool()>& wanted) {
    RenderContext orc(rc.view, rc.settings, rc.pens, own);
    orc.drawing = rc.drawing;
    orc.layout = &layouts[size_t(run)];
    PassPoll ownPoll(orc);
    for (size_t i = first; i < end; ++i) {
      if (ownPoll.Looks() && !wanted()) return;
      DrawEntry(orc, drawing, from, set, i);
    }
  };
  return RunSharedPass(rc.dc, pass) == set.size();
}

// Keeps no pixels: gathers the rows the calls it is handed may paint, for the banded pass to
// know which bands a text reaches without drawing it.
class ReachSink final : public GdiSink {
 public:
  void Reset() {
    top_ = std::numeric_limits<double>::infinity();
    bottom_ = -top_;
    all_ = false;
  }
  RowSpan Rows() const {
    if (all_) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    return {top_, bottom_};
  }
  void Call(const char* name, std::span<const double> args, const QString& text, const DeviceContext& dc) override {
    const QTransform t = dc.Transform();
    const std::string_view call(name);
    if (call == "TextOut" && args.size() >= 2) {
      // The text's cell begins at the point; its glyphs (from any face the characters fall back
      // to, italic or not) stay within two ems of their cells, each character within two ems
      // along the base line.
      const GdiFont& f = dc.font;
      const double em = std::max({std::fabs(double(f.height)), 2 * std::fabs(double(f.width)), 16.0});
      const double along = 2 * em * (double(text.size()) + 2);
      Add(t.mapRect(QRectF(args[0] - 2 * em, args[1] - 2 * em, along, 6 * em)), 2);
      return;
    }
    // The figures that lie within the box of their points (for arcs and pies, the box of the
    // ellipse; the rays' points only widen it).
    static constexpr std::string_view kPointCalls[] = {"MoveTo",  "LineTo", "DrawLine", "Polyline",  "Polygon",
                                                       "Rectangle", "Ellipse", "Arc",   "Pie",       "Chord",
                                                       "RoundRect", "FillRect", "SetPixel"};
    if (std::find(std::begin(kPointCalls), std::end(kPointCalls), call) == std::end(kPointCalls)) {
      all_ = true;
      return;
    }
    const double margin = std::max(1, dc.pen.width) + 3;
    for (size_t k = 0; k + 1 < args.size(); k += 2) {
      const QPointF p = t.map(QPointF(args[k], args[k + 1]));
      Add(QRectF(p, p), margin);
    }
  }
  void Picture(const QRect&, const QImage&, uint32_t, const DeviceContext&) override { all_ = true; }
  void FillPolygon(const std::vector<QPoint>& points, const QBrush&, double, const DeviceContext& dc) override {
    const QTransform t = dc.Transform();
    for (const QPoint& q : points) {
      const QPointF p = t.map(QPointF(q));
      Add(QRectF(p, p), 3);
    }
  }

 private:
  void Add(const QRectF& r, double margin) {
    top_ = std::min(top_, r.top() - margin);
    bottom_ = std::max(bottom_, r.bottom() + margin);
  }
  double top_ = 0, bottom_ = 0;
  bool all_ = false;
};

// What one band measures texts with: a context on a reach sink, the size of the image, and a
// layout engine of its own.
struct TextMeasure {
  TextMeasure(const RenderContext& rc, const TMoziViewobj& start, QSize size)
      : dc(&sink, size), mrc(rc.view, rc.settings, rc.pens, dc), layout(start) {
    dc.antialiased = rc.dc.antialiased;
    mrc.d2d = rc.d2d;
    mrc.drawing = rc.drawing;
    mrc.layout = &layout;
  }
  ReachSink sink;
  DeviceContext dc;
  RenderContext mrc;
  TMoziViewobj layout;
};

// The rows an element of the antialiased pass may paint: lines and arcs within their box, points
// within their mark, each widened by what antialiasing and the pens add; a text as its layout
// places it. A figure with a value that is not a finite number may land anywhere: every row.
RowSpan ElementRows(TextMeasure& m, const Drawing& drawing, const Rdata& d, bool marks) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const ViewTransform& v = m.mrc.view;
  const double k = v.mm * v.Fbairitu;
  auto row = [&](double y) { return double(v.height) - k * (y - v.left_y); };
  // Rows y1..y2 widened by `reach`; `others` sums the figure's other values, to see they are finite.
  auto span = [&](double y1, double y2, double reach, double others) {
    const double a = row(y1), b = row(y2);
    if (!std::isfinite(a + b + reach + others)) return RowSpan{kNaN, kNaN};
    return RowSpan{std::min(a, b) - reach, std::max(a, b) + reach};
  };
  switch (d.ztyp) {
    case DrSen:
      return span(d.y1, d.y2, 3, d.x1 + d.x2);
    case Dren:
      return span(d.ey1, d.ey1, k * d.r * std::max(1.0, std::fabs(d.henpei)) + 3, d.ex1 + d.henpei);
    case DrTen:
      // The mark's radius is at most 1.2 screen millimetres and its pen 4 pixels wide.
      return span(d.ty1, d.ty1, 1.5 * v.mm + 8, d.tx1);
    case DrMozi:
      m.sink.Reset();
      DrawElement(m.mrc, drawing, d, Pass::Full, marks);
      return m.sink.Rows();
    default:
      return {};
  }
}

// The antialiased element pass over the first `count` entries of the display set shared among
// `threads` bands of the image (see BandedPass), with the stop tests of the one-thread pass:
// counted afresh from entry `secondHalf` on, where that pass begins its second batch. Returns the
// entry before which the user stopped it, or count.
size_t BandedElementPass(RenderContext& rc, const Drawing& drawing, const ElementSource& from, const TRsakuga& set,
                         size_t count, size_t secondHalf, int threads) {
  PassPoll firstPoll(rc), secondPoll(rc);
  std::vector<std::unique_ptr<TextMeasure>> measures;
  // Each band lays out texts with a copy of the redraw's layout engine (file names, clock).
  std::vector<TMoziViewobj> layouts(static_cast<size_t>(threads), rc.Layout());
  // One per band, and one for the helper that measures ahead of the bands.
  for (int b = 0; b <= threads; ++b)
    measures.push_back(std::make_unique<TextMeasure>(rc, layouts[size_t(std::min(b, threads - 1))], rc.dc.ImageSize()));
  std::vector<std::unique_ptr<RenderContext>> bandContexts(static_cast<size_t>(threads));
  BandedPass pass;
  pass.count = std::min(count, set.size());
  pass.bands = threads;
  pass.poll = [&](size_t i) { return (i < secondHalf ? firstPoll : secondPoll).Next(rc); };
  pass.rows = [&](int slice, size_t i) -> RowSpan {
    const int32_t idx = set[i].DataBan;
    if (idx < 0 || size_t(idx) >= from.records.size()) return {};
    return ElementRows(*measures[size_t(slice)], drawing, from.records[size_t(idx)], from.marks);
  };
  pass.draw = [&](DeviceContext& dc, int band, size_t i) {
    std::unique_ptr<RenderContext>& brc = bandContexts[size_t(band)];
    if (!brc) {
      brc = std::make_unique<RenderContext>(rc.view, rc.settings, rc.pens, dc);
      brc->d2d = rc.d2d;
      brc->drawing = rc.drawing;
      // The caller's band lays texts out with the redraw's own engine, as the one-thread pass.
      brc->layout = band == 0 ? &rc.Layout() : &layouts[size_t(band)];
    }
    DrawEntry(*brc, drawing, from, set, i);
  };
  return RunBandedPass(rc.dc, pass);
}

void PaperFrame(RenderContext& rc) {
  const double W = rc.settings.PaperWidth, H = rc.settings.PaperHeight;
  if (!rc.d2d) {
    BoxSenTos3(rc, 0, 0, W, H, 1);
    return;
  }
  SenTod(rc, 0, 0, W, 0);
  SenTod(rc, 0, 0, 0, H);
  SenTod(rc, 0, H, W, H);
  SenTod(rc, W, 0, W, H);
}

// The grid lines; on the antialiased context stopped by both buttons every 1000th record.
bool GridPass(RenderContext& rc, const std::vector<Rdata>* lines) {
  if (!lines) return true;
  DeviceContext& dc = rc.dc;
  int count = 0;
  for (const Rdata& g : *lines) {
    if (rc.d2d && ++count == 1000) {
      count = 0;
      if (rc.StopByButtons()) return false;
    }
    if (g.ztyp != DrSen) continue;
    dc.pen.width = 1;
    dc.pen.style = PenStyle::Solid;
    if (g.flg == 0) dc.pen.color = rc.settings.FGridcolor1;
    else if (g.flg == 1) dc.pen.color = rc.settings.FGridcolor2;
    SenTod(rc, g.x1, g.y1, g.x2, g.y2);
  }
  return true;
}

void PrintFramePass(RenderContext& rc, const PrintRangeFrame* f) {
  if (!f) return;
  rc.dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, kAqua};
  BoxSenTod3(rc, f->Pleft_x, f->Pleft_y, f->PRight_x, f->PRight_y, f->pri_kakudo, 1, 1, f->layout);
}

void DimensionPass(RenderContext& rc, DimensionPreview* dim) {
  if (!dim || dim->step < 1 || dim->step > 3) return;
  auto one = [&](TpointDblDbl& sen, uint32_t colour, uint8_t typ) {
    double x1 = sen.x1, y1 = sen.y1, x2 = sen.x2, y2 = sen.y2;
    if (!ExtendAcrossView(rc.ViewBox(), x1, y1, x2, y2)) return;
    sen = TpointDblDbl{x1, y1, x2, y2};
    rc.dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, colour};
    if (rc.d2d) RedrawLineD2D(rc, x1, y1, x2, y2, typ, false);
    else SenTos(rc, x1, y1, x2, y2, typ);
  };
  one(dim->Sun_sen1, kSilver, 9);
  if (dim->step >= 2) one(dim->Sun_sen2, kGrey, 1);
}

void ElementPen(DeviceContext& dc) {
  dc.pen.mode = PenMode::Copy;
  dc.pen.width = 1;
  dc.pen.style = PenStyle::Solid;
  dc.brush.style = BrushStyle::Clear;
}

}  // namespace

void ClearBackground(RenderContext& rc) {
  DeviceContext& dc = rc.dc;
  dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, kGrey};
  dc.brush = GdiBrush{BrushStyle::Solid, rc.settings.Color};
  // The view's frame is one pixel wide along the image's edges. An area redraw (a text's region,
  // say) clipped well inside the frame sees only the fill: a rectangle just around the clip gives
  // it the same pixels, without the painter walking the whole view's frame against the clip for
  // every small area. Its frame lies two pixels outside the clip, beyond the half pixel an
  // antialiased pen reaches.
  const QRect clip = dc.ClipRect();
  const bool inside = dc.HasClip() && !dc.Recording() && dc.Transform().isIdentity() &&
                      !clip.isEmpty() && clip.left() >= 2 && clip.top() >= 2 && clip.right() <= rc.view.width - 3 &&
                      clip.bottom() <= rc.view.height - 3;
  const QRect target = inside ? QRect(QPoint(clip.left() - 2, clip.top() - 2), QPoint(clip.right() + 2, clip.bottom() + 2))
                              : QRect(0, 0, rc.view.width, rc.view.height);
  // Smoothed, the frame's outer half and the fill's last half pixel blend with what the image
  // held before: filled whole first, a pass gives the same pixels whatever it is drawn over.
  if (dc.antialiased) dc.FillRect(target);
  dc.Rectangle(target.left(), target.top(), target.right() + 1, target.bottom() + 1);
  dc.brush.style = BrushStyle::Clear;
}

TRsakuga WindowDisplaySet(const Tdrawinp& store, const ViewTransform& view) {
  TRsakuga out;
  const int32_t count = static_cast<int32_t>(store.Fdata.size());
  if (count <= 0) return out;
  constexpr int N = 6;
  const auto slices = PlanScanSlices(count, N, count > 100, count);
  const QueryContext ctx(view.left_x, view.left_y, view.Right_x, view.Right_y, view.Fbairitu);
  const Rdata* data = store.Fdata.data();
  const RRead_Check states = store.FRead_Check;
  // Lists 0..5 take the shown-only layers, 6..11 the editable ones: joined in this order.
  std::vector<TRsakuga> lists(2 * N);
  ScanAndJoin(slices, out, lists, [&](int j, int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) {
      const uint8_t state = LayerStateOf(states.data(), data[i]);
      if ((state == 1 || state == 2) && ctx.WindowTakes(data[i])) lists[size_t(state == 1 ? j : N + j)].push_back({i});
    }
  });
  return out;
}

bool RedrawDrawing(const Drawing& drawing, const ViewTransform& view, const DrawSettings& settings,
                   DeviceContext& dc, const RedrawOptions& options) {
  RenderContext rc(view, settings, drawing.pens, dc);
  rc.drawing = &drawing;
  rc.layout = options.layout;
  if (options.input) rc.input = options.input;
  if (rc.BothButtonsDown()) return false;
  const bool keepSmooth = dc.antialiased;
  // A batch the caller holds open stays open.
  const bool callerBatch = dc.InBatch();
  const ElementSource from{options.records ? *options.records : drawing.store.Fdata.view(), options.selectionMarks};
  TRsakuga computed;
  auto displaySet = [&]() -> const TRsakuga& {
    if (options.displaySet) return *options.displaySet;
    computed = WindowDisplaySet(drawing.store, view);
    return computed;
  };
  auto pictures = [&] {
    if (!options.pictures) return;
    dc.antialiased = false;
    options.pictures(dc);
    dc.antialiased = keepSmooth;
  };
  const bool fills = settings.Firo_Check || settings.FGra_on;

  if (!settings.FDi2D_han) {
    dc.antialiased = false;
    // Level texts are set from their remembered pixels (the same pixels: see cacheGlyphs); their
    // characters are drawn one by one and recur throughout a drawing.
    struct KeepGlyphs {
      DeviceContext& dc;
      bool kept;
      ~KeepGlyphs() { dc.cacheGlyphs = kept; }
    } keepGlyphs{dc, dc.cacheGlyphs};
    dc.cacheGlyphs = options.rememberGlyphs;
    dc.BeginDraw();
    if (!options.waku_han2) ClearBackground(rc);
    DimensionPass(rc, options.dimension);
    PrintFramePass(rc, options.printFrame);
    if (!settings.FBitDrawtyp) pictures();
    if (fills && options.fills) options.fills(rc, 0, false);
    GridPass(rc, options.gridLines);
    dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, kOlive};
    dc.brush.style = BrushStyle::Clear;
    PaperFrame(rc);
    const TRsakuga& set = displaySet();
    bool stopped = set.empty();
    if (!stopped) {
      ElementPen(dc);
      const int threads = SharedPassThreads(dc, set.size());
      stopped = threads > 1 ? !SharedElementPass(rc, drawing, from, set, threads)
                            : !ElementPass(rc, drawing, from, set, 0, set.size() - 1);
      ElementPen(dc);
      if (stopped) {
        if (!callerBatch) dc.EndDraw();
        dc.antialiased = keepSmooth;
        return true;
      }
    }
    if (settings.FBitDrawtyp) pictures();
    if (!callerBatch) dc.EndDraw();
    dc.antialiased = keepSmooth;
    return stopped;
  }

  // The antialiased back end: each batch is one open drawing on the smooth context.
  RenderContext plain(view, settings, drawing.pens, dc);
  plain.drawing = &drawing;
  plain.input = rc.input;
  plain.layout = rc.layout;  // one text layout engine for the whole redraw
  rc.d2d = true;
  auto batch = [&](const std::function<void()>& body) {
    dc.antialiased = settings.FDi2Dsai_han;
    dc.BeginDraw();
    try {
      body();
    } catch (...) {
      if (!callerBatch) dc.EndDraw();
      dc.antialiased = keepSmooth;
      throw;
    }
    if (!callerBatch) dc.EndDraw();
    dc.antialiased = keepSmooth;
  };
  bool stopped = false;
  if (!options.waku_han2) {
    batch([&] {
      ClearBackground(rc);
      dc.pen.color = kOlive;
      PaperFrame(rc);
      if (!GridPass(rc, options.gridLines)) stopped = true;
    });
  }
  if (!settings.FBitDrawtyp) pictures();
  bool fillsRan = false;
  if (fills && options.fills) {
    dc.antialiased = false;
    fillsRan = options.fills(plain, 1, false);
    dc.antialiased = keepSmooth;
  }
  const TRsakuga& set = displaySet();
  const bool empty = set.empty();
  const size_t last = empty ? 0 : set.size() - 1;
  const bool split = !empty && last > kTwoBatchEntries;
  const size_t firstEnd = split ? last / 2 : last;
  // Shared among threads, the element pass draws both batches' elements in the first batch (the
  // first half's alone when the grid pass was stopped: the second batch is then not drawn); the
  // second then only tells whether the user stopped in its half.
  const int threads = empty ? 1 : SharedPassThreads(dc, set.size());
  size_t bandedStop = set.size();
  batch([&] {
    dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, dc.pen.color};
    dc.brush.style = BrushStyle::Clear;
    if (options.waku_han2) {
      dc.pen.color = kOlive;
      PaperFrame(rc);
      if (!GridPass(rc, options.gridLines)) stopped = true;
    }
    if (fills && options.fills) options.fills(rc, 2, fillsRan);
    DimensionPass(rc, options.dimension);
    PrintFramePass(rc, options.printFrame);
    if (!empty) {
      ElementPen(dc);
      if (threads > 1) {
        bandedStop = BandedElementPass(rc, drawing, from, set, stopped ? firstEnd + 1 : set.size(), firstEnd + 1,
                                       threads);
        if (bandedStop <= firstEnd) stopped = true;
      } else if (!ElementPass(rc, drawing, from, set, 0, firstEnd)) {
        stopped = true;
      }
    }
  });
  if (empty) {
    if (settings.FBitDrawtyp) pictures();
    return true;
  }
  if (!split && settings.FBitDrawtyp) pictures();
  if (!stopped && split) {
    batch([&] {
      ElementPen(dc);
      if (threads > 1 ? bandedStop < set.size() : !ElementPass(rc, drawing, from, set, firstEnd + 1, last))
        stopped = true;
    });
    if (settings.FBitDrawtyp) pictures();
  }
  return stopped;
}

void RedrawLastElements(const Drawing& drawing, const ViewTransform& view, const DrawSettings& settings,
                        DeviceContext& dc, const TRsakuga& displaySet, int32_t count, TMoziViewobj* layout) {
  RenderContext rc(view, settings, drawing.pens, dc);
  rc.drawing = &drawing;
  rc.layout = layout;
  rc.d2d = settings.FDi2D_han;
  dc.pen.mode = PenMode::Copy;
  dc.pen.width = 1;
  dc.pen.style = PenStyle::Solid;
  const int64_t n = int64_t(displaySet.size());
  if (n == 0) return;
  const int64_t first = n - 1 >= count ? n - count - 1 : 0;
  const bool keepSmooth = dc.antialiased;
  if (rc.d2d) dc.antialiased = settings.FDi2Dsai_han;
  const bool callerBatch = dc.InBatch();
  dc.BeginDraw();
  for (int64_t i = std::max<int64_t>(first, 0); i < n; ++i) {
    const int32_t idx = displaySet[size_t(i)].DataBan;
    if (idx < 0 || size_t(idx) >= drawing.store.Fdata.size()) continue;
    DrawElement(rc, drawing, drawing.store.Fdata[size_t(idx)], Pass::Newest);
  }
  if (!callerBatch) dc.EndDraw();
  dc.antialiased = keepSmooth;
}

}  // namespace kelvo
