// The noted pick highlights and their one clearing at the end of a command.
#include "canvas/pick_highlights.h"

#include "canvas/cad_box.h"
#include "render/shapes.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// What a pick highlighted: the store index and the element as it was, so that an index that
// another element took over since (a commit, an undo) is recognised and left alone.
struct PickHighlights {
  std::vector<std::pair<int32_t, Rdata>> picks;
  std::vector<HitMarkFigure> marks;  // the reads' marks on the preview layer
};

// The same figure: kind and every byte of the figure's own fields (the marks before them left out).
bool SameElement(const Rdata& a, const Rdata& b) {
  constexpr size_t kFigure = 16;
  static_assert(sizeof(Rdata) > kFigure);
  return a.ztyp == b.ztyp && std::memcmp(reinterpret_cast<const char*>(&a) + kFigure,
                                         reinterpret_cast<const char*>(&b) + kFigure, sizeof(Rdata) - kFigure) == 0;
}

// The device area an element's highlight may cover: its world box with a margin for wide pens;
// the whole view for a text, whose letters reach beyond its base line.
QRect ScreenArea(TcadBox& box, const Rdata& d) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  switch (d.ztyp) {
    case DrSen:
      x1 = std::min(d.x1, d.x2), x2 = std::max(d.x1, d.x2), y1 = std::min(d.y1, d.y2), y2 = std::max(d.y1, d.y2);
      break;
    case Dren: {
      const double r = std::fabs(d.r) * std::max(1.0, std::fabs(d.henpei));
      x1 = d.ex1 - r, x2 = d.ex1 + r, y1 = d.ey1 - r, y2 = d.ey1 + r;
      break;
    }
    case DrTen:
      x1 = x2 = d.tx1, y1 = y2 = d.ty1;
      break;
    default:
      return box.image().rect();
  }
  QRect r;
  if (!box.WorldRectToDevice(x1, y1, x2, y2, r)) return {};
  return r.adjusted(-4, -4, 4, 4);
}

}  // namespace

void NotePickHighlight(TcadBox& box, int32_t index) {
  const auto& f = box.MyDraw1().Fdata;
  if (index < 0 || static_cast<size_t>(index) >= f.size()) return;
  auto& picks = box.KeptRecord<PickHighlights>().picks;
  const Rdata& d = f[static_cast<size_t>(index)];
  const auto same = [&](const auto& p) { return p.first == index && SameElement(p.second, d); };
  if (std::none_of(picks.begin(), picks.end(), same)) picks.emplace_back(index, d);
}

void NoteHitMark(TcadBox& box, const HitMarkFigure& mark) {
  auto& marks = box.KeptRecord<PickHighlights>().marks;
  const auto at = std::find(marks.begin(), marks.end(), mark);
  if (at != marks.end()) marks.erase(at);
  else marks.push_back(mark);
}

void DrawHitMark(TcadBox& box, const HitMarkFigure& mark) {
  const GdiPen savedPen = box.pen;
  const GdiBrush savedBrush = box.brush;
  box.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, mark.colour};
  box.brush.style = BrushStyle::Clear;
  box.WithRenderContext([&](RenderContext& rc) {
    Ellipsed(rc, mark.x - mark.r, mark.y - mark.r, mark.x + mark.r, mark.y + mark.r);
  });
  box.pen = savedPen;
  box.brush = savedBrush;
}

void ForgetHitMarks(TcadBox& box) { box.KeptRecord<PickHighlights>().marks.clear(); }

void ClearHitMarks(TcadBox& box) {
  std::vector<HitMarkFigure> marks;
  marks.swap(box.KeptRecord<PickHighlights>().marks);
  for (const HitMarkFigure& m : marks) DrawHitMark(box, m);
}

bool ClearPickHighlights(TcadBox& box) {
  ClearHitMarks(box);
  PickHighlights& noted = box.KeptRecord<PickHighlights>();
  auto& picks = noted.picks;
  if (picks.empty()) return false;
  auto& f = box.MyDraw1().Fdata;
  bool cleared = false;
  QRect area;
  for (const auto& [index, was] : picks) {
    if (index < 0 || static_cast<size_t>(index) >= f.size()) continue;
    Rdata& d = f[static_cast<size_t>(index)];
    if (d.flg != 1 || !SameElement(d, was)) continue;
    d.flg = 0;
    if (d.ztyp == DrSen) d.Pflg = 0;
    cleared = true;
    area = area.united(ScreenArea(box, d));
  }
  picks.clear();
  // The highlight was painted over whatever lay beneath: its area is drawn again from the store.
  if (cleared) box.RedrawRect(area);
  return cleared;
}

}  // namespace kelvo
