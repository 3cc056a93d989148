// The pan that reuses the picture it has: the kept picture of the last whole pass is shifted by
// the whole pixels the view moved, and only what the shift cannot give is drawn again, clipped:
// the strips it uncovers, the frame along the canvas's edges, and every element that either view
// clips or shows alone, each where it can paint. The pixels are those of a whole pass.
#include "canvas/cad_box.h"
#include "canvas/area_display_set.h"
#include "canvas/display_slices.h"
#include "canvas/pan_reuse.h"
#include "canvas/pan_areas.h"
#include "render/arcs.h"
#include "render/pictures.h"
#include "store/query_context.h"
#include "store/text_letters.h"
#include "platform/tasks.h"


#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// How far from a whole pixel a view's move may be and still count as whole: the rounding of the
// world coordinates the pan adds, far below anything that moves a pixel edge.
constexpr double kWholePixel = 1e-6;
// Beyond this many areas to draw, or this share of the canvas, the whole pass is the cheaper.
constexpr int kMostAreas = 160;
constexpr double kMostShare = 0.4;
// With this many elements in view or more, the share of the canvas that the pan uncovers (widened
// by the elements' reach on both sides) times this is about the share of a whole pass that the pan
// costs.
constexpr size_t kFewShown = 30000;
constexpr double kUncoveredCost = 8;
// Along each side, the elements reaching furthest from it that are drawn again each alone rather
// than widening the side's strip to them.
constexpr size_t kAloneAlongSide = 24;

// Those of a line's, an arc's or a text's pen and smoothing.
constexpr int64_t kPenPixels = 3;

ArcFigure ArcOf(const Rdata& d) { return {d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki}; }

// The records of `entries` in their order into the first of `records`, and the entries over
// those into `order` (an entry naming no record stays one, passed over as the redraw passes over
// it). An area's elements lie here and there among the records: drawn from there, each record is
// a miss of the cache that the figures before it have to finish first (a strip of a dense sheet
// drew in half again the time); gathered first, each fetched ahead, many of the misses are under
// way at once.
void GatherRecords(const std::vector<Rdata>& from, const TRsakuga& entries, std::vector<Rdata>& records,
                   TRsakuga& order) {
  // The records are never given back: made anew, each would be set to nothing first.
  const size_t n = entries.size();
  if (records.size() < n) records.resize(n);
  order.resize(n);
  RunDisplaySlices(n, DisplaySliceCount(n), [&](int, size_t first, size_t last) {
    // Each record is fetched some entries ahead, so that many of the misses are under way at once.
    constexpr size_t kAhead = 8;
    for (size_t i = first; i < last; ++i) {
      if (i + kAhead < last) {
        const int32_t a = entries[i + kAhead].DataBan;
        if (a >= 0 && static_cast<size_t>(a) < from.size()) FetchRecord(from[static_cast<size_t>(a)]);
      }
      const int32_t k = entries[i].DataBan;
      const bool named = k >= 0 && static_cast<size_t>(k) < from.size();
      if (named) records[i] = from[static_cast<size_t>(k)];
      order[i].DataBan = named ? static_cast<int32_t>(i) : -1;
    }
  });
}

}  // namespace

const PanRedrawn* TcadBox::LastPanRedrawn() const {
  return panReused_ && keptPass_ ? &keptPass_->redrawn : nullptr;
}

PassLook LookOf(const TcadBox& b) {
  const Drawing& d = b.drawing();
  PassLook l;
  l.drawing = &d;
  l.generation = d.store.Fdata.Generation();
  l.elements = d.store.Fdata.size();
  l.strings = d.store.FStrList.size();
  l.layers = d.store.FRead_Check;
  l.settings = b.drawSettings;
  l.pens = d.pens;
  l.styles = d.FMyMoziRetu;
  l.fonts = d.kobetuFont;
  l.scales = d.FGrupe_Scale;
  return l;
}

namespace {

// Whether a pass in this view draws only what a shift can carry: no grid (laid out from the
// view), no fills or pictures, no text whose characters depend on more than its string, and no
// smoothing (a smoothed curve's coverage is worked out from where it lies on the image, and
// moved by whole pixels it may come out a shade different).
bool ShiftCarries(const TcadBox& b, KeptPass& k, const ViewTransform& v) {
  if (b.FGridview != 0 || b.drawSettings.Firo_Check || b.drawSettings.FGra_on) return false;
  if (b.drawSettings.FDi2D_han && b.drawSettings.FDi2Dsai_han) return false;
  const Tdrawinp& store = b.drawing().store;
  if (PictureInView(store, WorldBox{v.left_x, v.left_y, v.Right_x, v.Right_y})) return false;
  if (k.codesGeneration != store.Fdata.Generation() || k.codesStrings != store.FStrList.size()) {
    k.codes = std::any_of(store.FStrList.begin(), store.FStrList.end(), [](const QString& s) { return TextHoldsCodes(s); });
    k.codesGeneration = store.Fdata.Generation();
    k.codesStrings = store.FStrList.size();
  }
  return !k.codes;
}

}  // namespace

void TcadBox::KeepPassPicture() {
  if (!keptPass_) keptPass_ = std::make_unique<KeptPass>();
  KeptPass& k = *keptPass_;
  k.valid = false;
  const ViewTransform v = View();
  if (!passWhole_ || image_.isNull() || image_.depth() != 32 || !ShiftCarries(*this, k, v)) return;
  // One buffer from pass to pass: fresh memory costs more to touch than to copy into.
  if (k.picture.size() != image_.size() || k.picture.format() != image_.format())
    k.picture = QImage(image_.size(), image_.format());
  std::memcpy(k.picture.bits(), image_.constBits(), static_cast<size_t>(image_.sizeInBytes()));
  k.view = v;
  k.look = LookOf(*this);
  k.valid = true;
}

bool TcadBox::PanFromKeptPass(bool& empty) {
  if (!keptPass_ || !keptPass_->valid) return false;
  KeptPass& k = *keptPass_;
  k.valid = false;  // renewed by the pass that follows, whichever it is
  const ViewTransform now = View(), was = k.view;
  if (image_.size() != k.picture.size() || image_.format() != k.picture.format() || now.mm != was.mm ||
      now.Fbairitu != was.Fbairitu || now.width != was.width || now.height != was.height)
    return false;
  // Device column X of a world x is Floor(k (x - left_x)): a view moved by a whole number of
  // pixels n moves every column by -n, and every row (counted downward) by +n.
  const double px = now.PixelsPerWorldMm();
  const double sx = (now.left_x - was.left_x) * px, sy = (now.left_y - was.left_y) * px;
  const double ex = (now.Right_x - was.Right_x) * px, ey = (now.Right_y - was.Right_y) * px;
  const double nxd = std::nearbyint(sx), nyd = std::nearbyint(sy);
  if (!(std::fabs(sx - nxd) <= kWholePixel && std::fabs(sy - nyd) <= kWholePixel &&
        std::fabs(ex - nxd) <= kWholePixel && std::fabs(ey - nyd) <= kWholePixel))
    return false;  // a part-pixel move (or not a number)
  const int w = now.width, h = now.height;
  if (!(std::fabs(nxd) < w / 2 && std::fabs(nyd) < h / 2) || (nxd == 0 && nyd == 0)) return false;
  if (!(LookOf(*this) == k.look) || !ShiftCarries(*this, k, now)) return false;
  const int nx = static_cast<int>(nxd), ny = static_cast<int>(nyd);

  Tdrawinp& store = MyDraw1();
  const int64_t margin = PaintReach(mm);
  // A view of many elements: the areas an area redraw walks (every element that reaches them,
  // found in the display set, drawn clipped), the search of the sides and the shift of the display
  // set cost more per element than the whole pass. Spread evenly, that is the whole pass's cost
  // once the strips uncovered, widened, pass an eighth of the canvas (a pan of 94 pixels of a 1200
  // pixel wide canvas, a tenth of it, over a sheet of a million elements: 122 ms against 150).
  const double uncovered = double(std::abs(nx) ? std::abs(nx) + 2 * margin : 0) * h +
                           double(std::abs(ny) ? std::abs(ny) + 2 * margin : 0) * w;
  if (store.FSakugaData.size() >= kFewShown && uncovered * kUncoveredCost > double(w) * double(h)) return false;
  const std::vector<Rdata>& records = std::as_const(store.Fdata).view();
  const TRRmoziretu2& styles = drawing_->FMyMoziRetu;
  const QRect canvas(0, 0, w, h);
  // The areas to draw again, each drawn as one area redraw: few and large rather than many, each
  // pass walks the elements that can reach its area. Worked out in the list the kept pass keeps of
  // what the pan drew again, so that it is there for a look afterwards without a copy.
  std::vector<QRect>& areas = k.redrawn.areas;
  areas.clear();
  bool tooMany = false;  // the merging below is quadratic: it gives up well before that matters
  const auto add = [&](const QRect& r) {
    QRect a = r.intersected(canvas);
    if (a.isEmpty() || tooMany) return;
    if (areas.size() > size_t(4 * kMostAreas)) {
      tooMany = true;
      return;
    }
    // Taken into an area it meets when their bounding rectangle is hardly more than the two.
    for (size_t i = 0; i < areas.size();) {
      const QRect u = areas[i].united(a);
      const double parts = double(areas[i].width()) * areas[i].height() + double(a.width()) * a.height();
      if (areas[i].intersects(a.adjusted(-8, -8, 8, 8)) && double(u.width()) * u.height() <= 1.25 * parts + 256) {
        a = u;
        areas.erase(areas.begin() + std::ptrdiff_t(i));
        i = 0;
      } else {
        ++i;
      }
    }
    areas.push_back(a);
  };
  // The device rectangle of a world box in the new view, widened by `by` pixels (and clamped to
  // a pixel beyond the canvas).
  const auto deviceRect = [&](const double box[4], int64_t by) {
    const auto clampX = [&](int64_t x) { return static_cast<int>(std::clamp<int64_t>(x, -1, w)); };
    const auto clampY = [&](int64_t y) { return static_cast<int>(std::clamp<int64_t>(y, -1, h)); };
    const int left = clampX(int64_t(now.WorldToPixelX(box[0])) - by);
    const int right = clampX(int64_t(now.WorldToPixelX(box[2])) + by);
    const int top = clampY(int64_t(now.WorldToPixelY(box[3])) - by);
    const int bottom = clampY(int64_t(now.WorldToPixelY(box[1])) + by);
    return QRect(QPoint(left, top), QPoint(right, bottom)).intersected(canvas);
  };
  const auto addWorld = [&](const double box[4], int64_t by) { add(deviceRect(box, by)); };
  // Bands along the sides of both views: an element near one of them is clipped by a view (its
  // ends, and so its pixels and its dashes' phase, move with the side) or shown by one view only.
  // A side that stayed where it was (the top and bottom of a level pan) takes or leaves every
  // element alike in both views, and cuts a line at the same point in both (a cut depends on its
  // own side alone); an arc's chords are its own. Only the arcs long enough on the screen for
  // their chords to face the view's centre matter there: a band of two pixels finds them.
  const bool levelMoved = was.left_x != now.left_x || was.Right_x != now.Right_x;
  const bool uprightMoved = was.left_y != now.left_y || was.Right_y != now.Right_y;
  const double reach = double(margin) / px, edge = 2 / px;
  const double rx = levelMoved ? reach : edge, ry = uprightMoved ? reach : edge;
  struct Band {
    double box[4];
    bool moved;  // along a side that moved
  };
  std::vector<Band> bands;
  for (const ViewTransform* v : {&was, &now}) {
    const double x0 = v->left_x, y0 = v->left_y, x1 = v->Right_x, y1 = v->Right_y;
    // A side both views share is searched once, along both.
    const double X0 = std::min(was.left_x, now.left_x), X1 = std::max(was.Right_x, now.Right_x);
    const double Y0 = std::min(was.left_y, now.left_y), Y1 = std::max(was.Right_y, now.Right_y);
    if (levelMoved || v == &was) {
      bands.push_back({{x0 - rx, (levelMoved ? y0 : Y0) - ry, x0 + rx, (levelMoved ? y1 : Y1) + ry}, levelMoved});
      bands.push_back({{x1 - rx, (levelMoved ? y0 : Y0) - ry, x1 + rx, (levelMoved ? y1 : Y1) + ry}, levelMoved});
    }
    if (uprightMoved || v == &was) {
      bands.push_back({{(uprightMoved ? x0 : X0) - rx, y0 - ry, (uprightMoved ? x1 : X1) + rx, y0 + ry}, uprightMoved});
      bands.push_back({{(uprightMoved ? x0 : X0) - rx, y1 - ry, (uprightMoved ? x1 : X1) + rx, y1 + ry}, uprightMoved});
    }
  }
  const QueryContext oldQuery(was.left_x, was.left_y, was.Right_x, was.Right_y, was.Fbairitu);
  const QueryContext newQuery(now.left_x, now.left_y, now.Right_x, now.Right_y, now.Fbairitu);
  // The elements near the bands that either view's display set holds (the old one as the kept
  // pass drew it), each drawn again where it can paint.
  // Which elements each view's display set holds, told by their marks: the old set's taken before
  // the new view's display set is made from it (only what lies near the sides is tested again),
  // and the new set's after, so that the bands test no element against a window.
  using Clock = std::chrono::steady_clock;
  const auto since = [](Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); };
  PanRedrawn::Finding& seconds = k.redrawn.seconds;
  seconds = {};
  auto t0 = Clock::now();
  thread_local std::vector<uint64_t> wasMarks;
  const std::array<double, 5> wasView{was.left_x, was.left_y, was.Right_x, was.Right_y, Fbairitu};
  const uint64_t* oldMarks = store.DisplayMarks(wasView);
  if (oldMarks) wasMarks.assign(oldMarks, oldMarks + (store.Fdata.size() + 63) / 64);
  empty = store.ShiftDisplaySet(was.left_x, was.left_y, was.Right_x, was.Right_y, left_x, left_y, Right_x, Right_y,
                                Fbairitu)
              ? store.FSakugaData.empty()
              : store.RefreshDisplaySet(left_x, left_y, Right_x, Right_y, Fbairitu);
  PanBandTables tables;
  if (!PanBandTablesOf(store, styles, tables)) return false;
  MarkPanBandTables(tables, oldMarks ? wasMarks.data() : nullptr,
                    store.DisplayMarks({left_x, left_y, Right_x, Right_y, Fbairitu}));
  seconds.shift = since(t0);
  t0 = Clock::now();
  // The bands are searched at once, in pieces, each on a thread of the pool: a band along a side
  // that moved in two halves along its length (the side through the dense middle of a drawing
  // holds most of the elements near the sides: whole, it would keep one thread busy while the
  // others wait), each element taken by one half.
  struct Piece {
    size_t band = 0;
    double box[4] = {};
    bool cut = false;
    BandHalf half;
  };
  std::vector<Piece> pieces;
  for (size_t j = 0; j < bands.size(); ++j) {
    const double* b = bands[j].box;
    const int along = b[2] - b[0] < b[3] - b[1] ? 1 : 0;
    const double cut = static_cast<float>(0.5 * (b[along] + b[along + 2]));
    if (!bands[j].moved || !(b[along] < cut && cut < b[along + 2])) continue;
    for (const bool beyond : {false, true}) {
      Piece piece{j, {b[0], b[1], b[2], b[3]}, true, {along, cut, beyond}};
      piece.box[beyond ? along : along + 2] = cut;
      pieces.push_back(piece);
    }
  }
  for (size_t j = 0; j < bands.size(); ++j)
    if (std::none_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.band == j; }))
      pieces.push_back({j, {bands[j].box[0], bands[j].box[1], bands[j].box[2], bands[j].box[3]}, false, {}});
  // Each piece's lists: its elements and their element boxes, the device boxes they paint in and
  // how far each reaches from the band's side, worked out on the piece's own thread. Kept from pan
  // to pan: fresh memory costs more to touch than to reuse.
  struct PieceWork {
    std::vector<int32_t> found;
    std::vector<ElementBox> foundBoxes;
    std::vector<QRect> boxes;
    std::vector<int> depths;
    std::vector<int32_t> owners;  // beside each box its element
    bool answered = false;
  };
  thread_local std::vector<PieceWork> keptWork;
  std::vector<PieceWork>& pieceWork = keptWork;  // this thread's, named so in the pieces' slices
  pieceWork.resize(pieces.size());
  for (PieceWork& work : pieceWork) {
    work.found.clear(), work.foundBoxes.clear(), work.boxes.clear(), work.depths.clear(), work.owners.clear();
    work.answered = false;
  }
  RunSlices(static_cast<int>(pieces.size()), [&](int p) {
    const Piece& piece = pieces[static_cast<size_t>(p)];
    const Band& band = bands[piece.band];
    const double* b = band.box;
    const double* in = piece.box;
    PieceWork& work = pieceWork[static_cast<size_t>(p)];
    std::vector<int32_t>& found = work.found;
    std::vector<ElementBox>& foundBoxes = work.foundBoxes;
    if (!PanBandElements(tables, oldQuery, newQuery, in[0], in[1], in[2], in[3], !band.moved, found, &foundBoxes,
                         piece.cut ? &piece.half : nullptr))
      return;
    // The side the band runs along, as a device column (an upright band) or row in the new view.
    const bool upright = b[2] - b[0] < b[3] - b[1];
    const int64_t side = upright ? int64_t(now.WorldToPixelX(0.5 * (b[0] + b[2])))
                                 : int64_t(now.WorldToPixelY(0.5 * (b[1] + b[3])));
    std::vector<QRect>& boxes = work.boxes;
    std::vector<int>& depths = work.depths;
    // A line's, a point's or a counted text's element box (the band search hands it over) bounds
    // its ends, rounded outward to floats: the device rectangle made from it holds the one its
    // record gives (a pixel more at most, where an end lies on a pixel's edge), so the records of
    // most of a band's elements are not read. The others' lie here and there: each is fetched
    // some elements ahead.
    const auto boxed = [](const ElementBox& e) {
      return e.row == DrSen || e.row == DrTen || (e.row == DrMozi && LetterCount(e) != kLettersOpen);
    };
    constexpr size_t kRecordAhead = 8;
    for (size_t n = 0; n < found.size(); ++n) {
      if (n + kRecordAhead < found.size() && !boxed(foundBoxes[n + kRecordAhead]))
        FetchRecord(records[size_t(found[n + kRecordAhead])]);
      const int32_t i = found[n];
      const ElementBox& e = foundBoxes[n];
      double box[4];
      if (!BoxedPaintBox(tables, e, box)) {
        if (!band.moved && !ArcChordsFollowView(ArcOf(records[size_t(i)]), now.Fbairitu)) continue;
        if (!BandPaintBox(tables, store, styles, i, box)) return;
      }
      const QRect r = deviceRect(box, e.row == DrTen ? margin : kPenPixels);
      if (r.isEmpty()) continue;
      boxes.push_back(r);
      work.owners.push_back(i);
      depths.push_back(upright ? std::max<int>(side - r.left(), r.right() - side)
                               : std::max<int>(side - r.top(), r.bottom() - side));
    }
    work.answered = true;
  });
  if (std::any_of(pieceWork.begin(), pieceWork.end(), [](const PieceWork& work) { return !work.answered; }))
    return false;
  // Per band, over all its pieces: a dense drawing has thousands of elements along a side, nearly
  // all reaching only a little way from it: they are drawn again as one strip along the side, as
  // deep as all but the few that reach furthest (each of those an area of its own, taken in the
  // order of their elements), so that one area redraw walks them.
  thread_local std::vector<int> sorted;
  thread_local std::vector<uint64_t> beyond;  // element << 32 | place among the band's boxes
  thread_local std::vector<size_t> from;       // the band's pieces, and where each one's boxes begin
  for (size_t j = 0; j < bands.size(); ++j) {
    sorted.clear(), beyond.clear(), from.clear();
    const bool upright = bands[j].box[2] - bands[j].box[0] < bands[j].box[3] - bands[j].box[1];
    for (size_t p = 0; p < pieces.size(); ++p)
      if (pieces[p].band == j) sorted.insert(sorted.end(), pieceWork[p].depths.begin(), pieceWork[p].depths.end());
    const size_t alone = std::min(sorted.size(), kAloneAlongSide);
    int depth = 0;
    if (sorted.size() > alone) {
      std::nth_element(sorted.begin(), sorted.end() - std::ptrdiff_t(alone) - 1, sorted.end());
      depth = std::max<int>(sorted[sorted.size() - alone - 1], margin);
    }
    // A strip no deeper than an eighth of the canvas across it: what reaches further is drawn alone.
    depth = std::min(depth, std::max<int>(2 * margin, (upright ? w : h) / 8));
    QRect strip;
    size_t placed = 0;
    for (size_t p = 0; p < pieces.size(); ++p) {
      if (pieces[p].band != j) continue;
      const PieceWork& work = pieceWork[p];
      from.push_back(p), from.push_back(placed);
      for (size_t n = 0; n < work.boxes.size(); ++n) {
        if (work.depths[n] <= depth) strip = strip.united(work.boxes[n]);
        else beyond.push_back(uint64_t(uint32_t(work.owners[n])) << 32 | (placed + n));
      }
      placed += work.boxes.size();
    }
    std::sort(beyond.begin(), beyond.end());
    for (const uint64_t b : beyond) {
      const size_t at = b & 0xFFFFFFFFu;
      size_t k = from.size() - 2;
      while (from[k + 1] > at) k -= 2;
      add(pieceWork[from[k]].boxes[at - from[k + 1]]);
    }
    if (!strip.isEmpty()) add(strip);
  }
  seconds.bands = since(t0);
  // The paper's frame is four level or upright lines, clipped as any line (near a side that moved);
  // and a view fitted to the paper may put a side of the paper on a pixel edge, where a hair of
  // rounding decides the row: such a side is drawn again wherever it shows.
  const double W = drawSettings.PaperWidth, H = drawSettings.PaperHeight;
  const auto onEdge = [&](double at, double from) {
    const double u = px * (at - from);
    return std::fabs(u - std::nearbyint(u)) < 1e-6;
  };
  const double sides[4][4] = {{0, 0, W, 0}, {0, 0, 0, H}, {0, H, W, H}, {W, 0, W, H}};
  for (const auto& s : sides) {
    const double box[4] = {std::min(s[0], s[2]), std::min(s[1], s[3]), std::max(s[0], s[2]), std::max(s[1], s[3])};
    if (!(box[0] <= now.Right_x && box[2] >= now.left_x && box[1] <= now.Right_y && box[3] >= now.left_y)) continue;
    if (s[0] == s[2] ? onEdge(s[0], was.left_x) || onEdge(s[0], now.left_x)
                     : onEdge(s[1], was.left_y) || onEdge(s[1], now.left_y)) {
      addWorld(box, kPenPixels);
      continue;
    }
    // Off pixel edges, a side is a row (or a column) of pixels that the shift carries: a cut made
    // by a moved side of the view changes only its end there, so only its part near that side is
    // drawn again.
    const QRect line = deviceRect(box, kPenPixels);
    for (const Band& band : bands) {
      const double* b = band.box;
      if (band.moved && box[0] <= b[2] && box[2] >= b[0] && box[1] <= b[3] && box[3] >= b[1])
        add(line.intersected(deviceRect(b, kPenPixels)));
    }
  }
  // The strips the shift uncovers, widened by what elements beyond the old view's sides paint
  // into it, and the canvas's grey frame, three pixels wide.
  const int m = static_cast<int>(margin);
  if (nx > 0) add(QRect(w - nx - m, 0, nx + m, h));
  else if (nx < 0) add(QRect(0, 0, -nx + m, h));
  if (ny > 0) add(QRect(0, 0, w, ny + m));
  else if (ny < 0) add(QRect(0, h + ny - m, w, -ny + m));
  // The frame along an edge the picture moved across (an edge it moved along keeps its frame).
  if (nx != 0) add(QRect(0, 0, 3, h)), add(QRect(w - 3, 0, 3, h));
  if (ny != 0) add(QRect(0, 0, w, 3)), add(QRect(0, h - 3, w, 3));
  int64_t area = 0;
  for (const QRect& r : areas) area += int64_t(r.width()) * r.height();
  if (tooMany || int(areas.size()) > kMostAreas || double(area) > kMostShare * double(w) * double(h)) return false;

  // The shift: new (X, Y) is old (X + nx, Y - ny).
  uchar* dst = image_.bits();
  const uchar* src = k.picture.constBits();
  const qsizetype step = image_.bytesPerLine();
  const int x0 = std::max(0, -nx), x1 = std::min(w, w - nx);
  for (int y = std::max(0, ny); y < std::min(h, h + ny); ++y)
    std::memmove(dst + y * step + x0 * 4, src + (y - ny) * step + (x0 + nx) * 4, size_t(x1 - x0) * 4);
  // The areas drawn again, each as an area redraw draws it, from its records gathered. Their
  // entries are worked out at once (a dense view walks its display set once for all the large
  // ones, not once each) from the display set that each pass keeps: nothing between them changes it.
  t0 = Clock::now();
  std::vector<AreaBox> searched;
  searched.reserve(areas.size());
  for (const QRect& r : areas) searched.push_back(AreaSearchBox(r));
  // The display set is the answer for this view: the shift or the refresh above made it so.
  std::vector<TRsakuga>& entries = k.redrawn.entries;
  WindowAreasEntries(store, styles, searched, {left_x, left_y, Right_x, Right_y, Fbairitu}, entries);
  seconds.areas = since(t0);
  // Whatever way the passes are left, the canvas's next pass draws its own view again.
  struct AreasDrawn {
    TcadBox& box;
    ~AreasDrawn() {
      box.contextClip.reset();
      box.areaEntries_ = nullptr;
      box.areaRecords_ = nullptr;
    }
  } drawn{*this};
  bool whole = true;
  for (size_t j = 0; j < areas.size(); ++j) {
    t0 = Clock::now();
    GatherRecords(records, entries[j], k.areaRecords, k.areaOrder);
    seconds.gather += since(t0);
    contextClip = areas[j];
    areaEntries_ = &k.areaOrder;
    areaRecords_ = &k.areaRecords;
    DrawingPass();
    whole = whole && passWhole_;
  }
  passWhole_ = whole;
  return true;
}

}  // namespace kelvo
