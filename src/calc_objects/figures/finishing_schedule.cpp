// The finishing schedule's table and texts as elements.
#include "calc_objects/figures/finishing_schedule.h"

#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/dimensions/dimension_value_text.h"
#include "platform/numeric.h"

#include <cmath>

namespace kelvo {
namespace {

// A bottom line closer than this to the table's bottom edge would lie on it.
constexpr double kOnBottom = 0.001;
// Rows are summed step by step; a block that ends on the bottom edge still fits.
constexpr double kFitSlack = 1e-9;
constexpr uint8_t kLastLayer = 15;

class ScheduleBuilder {
 public:
  ScheduleBuilder(const SiageSettingsRec& s, const SiageStyles& styles)
      : s_(s), styles_(styles), cols_(SiageColumnLayout(s)), rows_(SiageRowCount(s)) {
    W_ = s.Zentai_w;
    TH_ = -std::fabs(s.TitleH);
    G_ = -std::fabs(s.Gyokan);
  }

  SiageOutput& out() { return out_; }
  double TH() const { return TH_; }

  void Line(double x1, double y1, double x2, double y2, uint8_t pen, uint8_t layer) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = 1;
    d.col = pen;
    d.glp = 0;
    d.lay = layer;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    out_.Copydata.push_back(d);
  }

  // `PlaceText`: the text of `style` with its anchor `anchor` on (x, y), angle 0.
  void PlaceText(const QString& text, uint8_t style, int32_t anchor, double x, double y, uint8_t layer) {
    if (text.isEmpty()) return;
    const Rmoziretu2 st = style < styles_.size() ? styles_[style] : Rmoziretu2{};
    const PlacedText p = PlaceTextOfWidth(DimensionTextWidth(text, st), st.takasa * 0.1, 0, x, y, anchor);
    Rdata d;
    d.ztyp = DrMozi;
    d.col = style;
    d.no = style;
    d.glp = 0;
    d.lay = layer;
    d.mx1 = p.x1, d.my1 = p.y1, d.mx2 = p.x2, d.my2 = p.y2;
    d.kakudo = 0;
    d.y_t = 0;
    d.s = static_cast<int32_t>(out_.MyStrList.size());
    out_.MyStrList.append(text);
    out_.Copydata.push_back(d);
  }

  // `DrawTableFrame`: the outer frame, the title line, the column lines and the titles.
  void DrawTableFrame(const std::array<QString, 10>& t, uint8_t layer) {
    const double B = rows_.bottom;
    Line(0, 0, W_, 0, s_.Gpencol, layer);
    Line(0, B, W_, B, s_.Gpencol, layer);
    Line(0, 0, 0, B, s_.Gpencol, layer);
    Line(W_, 0, W_, B, s_.Gpencol, layer);
    Line(0, TH_, W_, TH_, s_.Tpencol, layer);
    PlaceText(t[0], s_.TMoziNo, 6, cols_.c[0], TH_ / 2, layer);
    double xk = 0;
    for (size_t k = 0; k < 9; ++k) {
      xk += cols_.w[k];
      if (cols_.w[k] > 0) Line(xk, 0, xk, B, s_.Tpencol, layer);
      PlaceText(t[k + 1], s_.TMoziNo, 6, cols_.c[k + 1], TH_ / 2, layer);
    }
  }

  bool Fits(double y, int rowsAhead) const {
    return std::fabs(y + rowsAhead * G_) <= std::fabs(rows_.bottom) + kFitSlack;
  }
  bool OnBottom(double y) const { return std::fabs(std::fabs(rows_.bottom) - std::fabs(y)) < kOnBottom; }

  // A ruled blank group; false when it does not fit (the table is full).
  bool BlankGroup(double& y, uint8_t layer) {
    const int B = s_.Gyokansensu;
    if (!Fits(y, B)) return false;
    for (int r = 1; r <= B; ++r) {
      y += G_;
      if (r < B) {
        Line(0, y, W_, y, s_.Npencol, layer);
      } else if (!OnBottom(y)) {
        Line(0, y, W_, y, s_.Tpencol, layer);
      }
    }
    return true;
  }

  // `DrawRecordRows`: the block of one room in the whole schedule from `y` on, on `layer`. An
  // unused room is a ruled blank group; false when that group does not fit (the table is full).
  // A used room is never left out: when it does not fit it starts a table of its own, with the
  // titles `t`, on the next layer (at most 15) at the same place.
  bool DrawRecordRows(const Rsiage& rec, const std::array<QString, 10>& t, double& y, uint8_t& layer) {
    if (!SiageRecordUsed(rec)) return BlankGroup(y, layer);
    if (!Fits(y, Rows(rec))) {
      layer = std::min<uint8_t>(layer + 1, kLastLayer);
      DrawTableFrame(t, layer);
      y = TH_;
    }
    RoomRows(rec, y, layer, true);
    return true;
  }

  // The rows of a used room from `y` on; `lines` false for the room's texts alone.
  void RoomRows(const Rsiage& rec, double& y, uint8_t layer, bool lines) {
    const int R = Rows(rec);
    const uint8_t st = s_.SMoziNo;
    double mid = 0;
    for (int r = 0; r < R; ++r) {
      y += G_;
      const double ym = y - G_ / 2;
      if (r == 0) {
        mid = R == 2 ? y : y + G_ / 2;
        PlaceText(rec.Kai, st, 6, cols_.c[0], mid, layer);
        if (s_.Han_tenzyo) PlaceText(rec.TenzyouH, st, 6, cols_.c[2], mid, layer);
      }
      if (lines) {
        if (r < R - 1) {
          Line(cols_.x0, y, W_, y, s_.Npencol, layer);
        } else if (!OnBottom(y)) {
          Line(0, y, W_, y, s_.Tpencol, layer);
        }
      }
      const size_t i = static_cast<size_t>(r);
      PlaceText(rec.Situmei[i], st, 6, cols_.c[1], rec.Situmei[1].isEmpty() ? mid : ym, layer);
      PlaceText(rec.Yuka[i], st, 6, cols_.c[3], ym, layer);
      PlaceText(rec.Habagi[i], st, 6, cols_.c[4], ym, layer);
      PlaceText(rec.kosikabe[i], st, 6, cols_.c[5], ym, layer);
      if (s_.Han_Kabe) PlaceText(rec.kabe[i], st, 6, cols_.c[6], ym, layer);
      PlaceText(rec.Tenzyo[i], st, 6, cols_.c[7], ym, layer);
      if (s_.Han_Mfuchi) PlaceText(rec.Mawarib[i], st, 6, cols_.c[8], ym, layer);
      PlaceText(rec.Bikou[i], st, 8, cols_.xb, ym, layer);
    }
  }

  int Rows(const Rsiage& rec) const { return rec.retukazu != 0 ? 3 : 2; }

 private:
  const SiageSettingsRec& s_;
  const SiageStyles& styles_;
  SiageColumns cols_;
  SiageRows rows_;
  double W_ = 0, TH_ = 0, G_ = 0;
  SiageOutput out_;
};

}  // namespace

SiageColumns SiageColumnLayout(const SiageSettingsRec& s) {
  SiageColumns c;
  double sum = 0;
  for (size_t k = 0; k < 9; ++k) c.w[k] = s.Title_w[k];
  if (!s.Han_tenzyo) c.w[2] = 0;
  if (!s.Han_Kabe) c.w[6] = 0;
  if (!s.Han_Mfuchi) c.w[8] = 0;
  for (size_t k = 0; k < 9; ++k) sum += c.w[k];
  c.w[9] = std::fabs(s.Zentai_w - sum);
  double left = 0;
  for (size_t k = 0; k < 10; ++k) {
    c.c[k] = left + c.w[k] / 2;
    left += c.w[k];
  }
  c.xb = sum + 2;
  c.x0 = c.w[0] + c.w[1] + c.w[2];
  return c;
}

SiageRows SiageRowCount(const SiageSettingsRec& s) {
  const double H = std::fabs(s.Zentai_H), TH = std::fabs(s.TitleH), G = std::fabs(s.Gyokan);
  SiageRows r;
  // Settings are clamped when read, but a zero row height must never divide.
  r.n = G > 0 ? static_cast<int32_t>(Trunc((H + TH) / G)) : 0;
  r.bottom = -(G * r.n + TH);
  return r;
}

SiageOutput BuildSchedule(const SiageTable& records, const std::array<QString, 10>& titles,
                          const SiageSettingsRec& s, const SiageStyles& styles) {
  ScheduleBuilder b(s, styles);
  std::array<QString, 10> t = titles;
  if (!s.Han_tenzyo) t[2].clear();
  if (!s.Han_Kabe) t[6].clear();
  if (!s.Han_Mfuchi) t[8].clear();
  uint8_t L = std::min<uint8_t>(s.LayNo, kLastLayer);
  b.DrawTableFrame(t, L);
  double y = b.TH();
  for (const Rsiage& rec : records) {
    if (!b.DrawRecordRows(rec, t, y, L)) break;
  }
  return std::move(b.out());
}

SiageOutput BuildRecordTexts(const Rsiage& record, const SiageSettingsRec& s, const SiageStyles& styles,
                             uint8_t layer) {
  ScheduleBuilder b(s, styles);
  if (!SiageRecordUsed(record)) return {};
  double y = 0;
  b.RoomRows(record, y, layer, false);
  return std::move(b.out());
}

}  // namespace kelvo
