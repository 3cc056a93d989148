// TStrSeiriobj: items, the width rule, orderings, alignment, rotation, replacement lists, the
// calculation sheet and the line-by-line edit. The conversions are in text_conversions.cpp.
#include "calc_objects/text/text_batch.h"

#include "evaluators/calculation_sheet.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/tokenizer.h"

#include <cmath>
#include <functional>
#include <utility>

namespace kelvo {

namespace {

// A half-width '.' or a full-width unit whose half-width form is '.'.
bool IsDecimalPointUnit(QChar c, bool full) {
  // U+FF0E is the only full-width unit whose half-width form is '.'.
  return c == u'.' || (full && c == u'\uFF0E');
}

// (x, y) turned about (cx, cy) by r degrees; multiples of 90 degrees are turned exactly.
void TurnPoint(double& x, double& y, double cx, double cy, double r) {
  const double dx = x - cx;
  const double dy = y - cy;
  const double q = r / 90.0;
  const double nq = std::nearbyint(q);
  if (std::fabs(r - nq * 90.0) <= 0.001) {
    switch (((static_cast<int64_t>(nq) % 4) + 4) % 4) {
      case 0: x = cx + dx; y = cy + dy; return;
      case 1: x = cx - dy; y = cy + dx; return;
      case 2: x = cx - dx; y = cy - dy; return;
      default: x = cx + dy; y = cy - dx; return;
    }
  }
  RotateOffset(r, dx, dy, cx, cy, x, y);
}

// The segment moved sideways by c (positive: to its left); a segment shorter than 0.0001 in both
// axes stays where it is.
void ShiftSideways(double& x1, double& y1, double& x2, double& y2, double c) {
  const double ax = x2 - x1;
  const double ay = y2 - y1;
  if (std::fabs(ax) < 0.0001 && std::fabs(ay) < 0.0001) return;
  const double L = std::hypot(ax, ay);
  const double ox = -ay * c / L;
  const double oy = ax * c / L;
  x1 += ox;
  y1 += oy;
  x2 += ox;
  y2 += oy;
}

// Selection with swaps: at each position the first item with a strictly better key is taken.
void SelectionOrder(std::vector<Rmoziko>& items, const std::function<double(const Rmoziko&)>& key, bool greater) {
  const size_t n = items.size();
  for (size_t i = 0; i < n; ++i) {
    size_t best = i;
    double bestKey = key(items[i]);
    for (size_t j = i + 1; j < n; ++j) {
      const double k = key(items[j]);
      if (greater ? k > bestKey : k < bestKey) {
        best = j;
        bestKey = k;
      }
    }
    if (best != i) std::swap(items[i], items[best]);
  }
}

// Top to bottom for the calculation sheet and the line edit: by the distance from the no-point
// height, which lies below any text.
void OrderRows(std::vector<Rmoziko>& items) {
  SelectionOrder(items, [](const Rmoziko& m) { return std::fabs(m.my1 - kNoDisplacement); }, true);
}

}  // namespace

bool IsBatchFullWidthUnit(QChar c) { return c.isSurrogate() || IsDoubleWidth(c.unicode()); }

BatchTextWidth MeasureBatchWidth(const QString& text, double width, double spacing, bool (*fullWidth)(QChar)) {
  BatchTextWidth r;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    const bool full = fullWidth(c);
    const bool last = i == n - 1;
    if (!last && IsDecimalPointUnit(c, full)) r.decimal = r.total;
    const double f = full ? 0.1 : 0.05;
    r.total += last ? width * f : width * f + spacing * f;
  }
  if (r.decimal <= 0.0001) r.decimal = r.total;
  return r;
}

void AnchorMeasuredText(double& x1, double& y1, double& x2, double& y2, double e1x, double e1y, TextAnchor anchor) {
  const double dx = e1x - x2;
  const double dy = e1y - y2;
  switch (anchor) {
    case TextAnchor::Centre:
      x1 += dx / 2;
      y1 += dy / 2;
      x2 = e1x - dx / 2;
      y2 = e1y - dy / 2;
      break;
    case TextAnchor::End:
      x1 += dx;
      y1 += dy;
      x2 = e1x;
      y2 = e1y;
      break;
    case TextAnchor::Start:
      break;
  }
}

void TurnTextAboutCentre(Rmoziko& item, double halfHeight, double r) {
  double x1 = item.mx1, y1 = item.my1, x2 = item.mx2, y2 = item.my2;
  ShiftSideways(x1, y1, x2, y2, halfHeight);
  const double cx = x1 + (x2 - x1) / 2;
  const double cy = y1 + (y2 - y1) / 2;
  TurnPoint(x1, y1, cx, cy, r);
  TurnPoint(x2, y2, cx, cy, r);
  ShiftSideways(x1, y1, x2, y2, -halfHeight);
  item.mx1 = x1;
  item.my1 = y1;
  item.mx2 = x2;
  item.my2 = y2;
  item.kakudo = WrapAngle360Once(item.kakudo + r);
}

TStrSeiriobj::TStrSeiriobj(uint8_t _Grp, uint8_t _Lay, double _scale, const std::array<Rmoziretu2, 61>& _MyMoziRetu,
                           uint8_t /*_moziban*/)
    : MyGrp(_Grp), MyLay(_Lay), scale(_scale), MoziRetu(_MyMoziRetu) {}

const Rmoziretu2& TStrSeiriobj::Style(uint8_t no) const { return MoziRetu[no < MoziRetu.size() ? no : 0]; }

void TStrSeiriobj::Add(const Rdata& _Mydata, const QString& _str) {
  if (_Mydata.ztyp == DrMozi) KekaData.push_back(TextItemOf(_Mydata, _str));
}

// ---- Alignment ----------------------------------------------------------------------------------

void TStrSeiriobj::DecimalAnchor(const Rmoziko& first, double& C, double& D) const {
  const Rmoziretu2& st = Style(first.No);
  const double l = MeasureBatchWidth(first.str, st.Haba, st.Pitch).decimal;
  RotateOffset(first.kakudo, l, 0, first.mx1, first.my1, C, D);
}

void TStrSeiriobj::AlignItem(Rmoziko& item, double A, double B, double C, double D,
                             const CommandSettingsRec& cs) {
  const Rmoziretu2& st = Style(item.No);
  const BatchTextWidth w = MeasureBatchWidth(item.str, st.Haba, st.Pitch);
  const double k = item.kakudo;
  double f = 0, X = item.mx1, Y = item.my1;
  switch (cs.TextAlignKind) {
    case 1: X = A; Y = B; break;
    case 2: f = w.total / 2; X = A + (C - A) / 2; Y = B + (D - B) / 2; break;
    case 3: f = w.total; X = C; Y = D; break;
    case 4: f = w.decimal; X = C; Y = D; break;
    default: break;
  }
  double dx = 0, dy = 0;
  RotateOffset(k, f, 0, 0, 0, dx, dy);
  switch (cs.TextAlignAxis) {
    case 0: item.mx1 -= dx; item.my1 -= dy; break;
    case 1: item.mx1 = X - dx; item.my1 -= dy; break;
    case 2: item.mx1 -= dx; item.my1 = Y - dy; break;
    default: break;
  }
  PolarPoint(k, w.total, item.mx1, item.my1, item.mx2, item.my2);
}

void TStrSeiriobj::Keisan(const CommandSettingsRec& cs) {
  if (KekaData.empty()) return;
  if (cs.TextAlignAxis == 0 || cs.TextAlignAxis == 1)
    SelectionOrder(KekaData, [](const Rmoziko& m) { return std::fabs(m.my1); }, true);
  else if (cs.TextAlignAxis == 2)
    SelectionOrder(KekaData, [](const Rmoziko& m) { return std::fabs(m.mx1); }, false);
  const Rmoziko& first = KekaData.front();
  const double A = first.mx1, B = first.my1;
  double C = first.mx2, D = first.my2;
  if (cs.TextAlignKind == 4) DecimalAnchor(first, C, D);
  for (size_t i = 0; i < KekaData.size(); ++i) {
    Rmoziko& item = KekaData[i];
    if (cs.TextPitchOn != 0) {
      double q = cs.TextPitch;
      if (q < 0) q = Style(item.No).takasa * 0.1 + std::fabs(q);
      if (cs.TextPitchAxis == 0)
        item.my1 = B - static_cast<double>(i) * q;
      else if (cs.TextPitchAxis == 1)
        item.mx1 = A + static_cast<double>(i) * q;
    }
    AlignItem(item, A, B, C, D, cs);
  }
}

// ---- Calculation sheet --------------------------------------------------------------------------

bool TStrSeiriobj::Prog_Keisan(int32_t _ketesu, int32_t _marume) {
  ProgNotices.clear();
  if (KekaData.empty()) return false;
  OrderRows(KekaData);
  QStringList lines;
  for (const Rmoziko& m : KekaData) lines.append(m.str);
  Tprogcalc calc;
  calc.sectionLookup = RolledSectionLookup();
  calc.calc(lines, _ketesu, _marume);
  ProgNotices = calc.Notices();
  for (size_t i = 0; i < KekaData.size() && i < static_cast<size_t>(calc.Fkekalist.size()); ++i)
    KekaData[i].str = calc.Fkekalist.at(static_cast<qsizetype>(i));
  const bool ng = calc.FNG_Han;
  calc.clear();
  return ng;
}

// ---- Rotation -----------------------------------------------------------------------------------

void TStrSeiriobj::KaitenKeisan(uint8_t mode) {
  for (Rmoziko& m : KekaData) {
    const double k = m.kakudo;
    double r = 0;
    switch (mode) {
      case 0: r = 90; break;
      case 1: r = 180; break;
      case 2: r = 270; break;
      case 3: r = std::fabs(k - 0) < 0.0001 ? 0 : WrapAngle360Once(0 - k); break;
      case 4: r = std::fabs(k - 90) < 0.0001 ? 0 : WrapAngle360Once(90 - k); break;
      default: continue;
    }
    TurnTextAboutCentre(m, Style(m.No).takasa / 10.0 / 2.0, r);
  }
}

void TStrSeiriobj::KaitenKeisan_str(const Rmoziko& _RDdata, double _bx, double _by, bool upright) {
  Kekakaistr = _RDdata;
  const double k = _RDdata.kakudo;
  const auto near = [k](double a) { return std::fabs(k - a) <= 5; };
  double r = 0;
  if (_bx > 0 && _by > 0)
    r = 180;
  else if (_bx < 0 && _by > 0)
    r = upright && (near(90) || near(180)) ? 180 : 0;
  else if (_bx > 0 && _by < 0)
    r = upright && (near(0) || near(360) || near(270)) ? 180 : 0;
  else if (_bx < 0 && _by < 0)
    r = upright && (near(0) || near(360) || near(90)) ? 180 : 0;
  if (r == 0) {
    Kekakaistr.kakudo = WrapAngle360Once(k);
    return;
  }
  TurnTextAboutCentre(Kekakaistr, Style(Kekakaistr.No).takasa / 10.0 / 2.0, r);
}

// ---- Measuring ----------------------------------------------------------------------------------

bool TStrSeiriobj::ParseOverride(const QString& text) {
  HenMozi = text;
  if (text.size() <= 7) return false;
  const qsizetype mark = text.indexOf(QLatin1String("##"));
  if (mark <= 0) return false;
  HenMozi = text.left(mark);
  QString rest = text.mid(mark + 2);
  QString fields[6];
  for (QString& f : fields) {
    CutToken(rest, QStringLiteral("/"), f);
    f = Trim(f);
  }
  double sizes[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    if (TryStrToFloat(fields[i], v) && std::isfinite(v)) sizes[i] = v;
  }
  uint8_t bytes[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    int64_t v = 0;
    if (TryStrToInt(fields[3 + i], v)) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFFu);
  }
  if (sizes[0] <= 0 && sizes[1] <= 0 && sizes[2] <= 0 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0)
    return false;
  Moziw = sizes[0] > 0 ? sizes[0] : 0;
  Mozih = sizes[1] > 0 ? sizes[1] : 0;
  MoziAki = sizes[2] > 0 ? sizes[2] : 0;
  Mfutosa = bytes[0];
  Mitalic = bytes[1];
  Mfont = bytes[2];
  return true;
}

void TStrSeiriobj::MeasureEnd(double& mx1, double& my1, double& mx2, double& my2, const QString& text, uint8_t no,
                              uint8_t y_t) {
  const Rmoziretu2& st = Style(no);
  double w = st.Haba, h = st.takasa, p = st.Pitch;
  QString measured = text;
  if (ParseOverride(text)) {
    measured = HenMozi;
    if (Moziw > 0) w = std::trunc(Moziw);
    if (Mozih > 0) h = std::trunc(Mozih);
    if (MoziAki > 0) p = std::trunc(MoziAki);
  }
  const double a = y_t == 32 ? h : w;
  const double t = AngleOfVector(mx1, my1, mx2, my2);
  const double m = MeasureBatchWidth(measured, a, p).total;
  PolarPoint(t, m, mx1, my1, mx2, my2);
}

void TStrSeiriobj::RemeasureAnchored(Rmoziko& item, TextAnchor anchor) {
  const double e1x = item.mx2, e1y = item.my2;
  MeasureEnd(item.mx1, item.my1, item.mx2, item.my2, item.str, item.No, item.y_t);
  AnchorMeasuredText(item.mx1, item.my1, item.mx2, item.my2, e1x, e1y, anchor);
}

// ---- Replacement list and line edit -------------------------------------------------------------

void TStrSeiriobj::StrIkatuHenkanKeisan(const QStringList& _Memostr) {
  if (KekaData.empty() || _Memostr.isEmpty()) return;
  const QList<ReplacementEntry> entries = ReplacementEntries(_Memostr);
  for (Rmoziko& m : KekaData)
    for (const ReplacementEntry& e : entries) {
      if (m.str != e.oldText) continue;
      m.str = e.newText;
      RemeasureAnchored(m, e.anchor);
    }
}

void TStrSeiriobj::StrIkatuyomu(QStringList& _Memostr) {
  if (KekaData.empty()) return;
  OrderRows(KekaData);
  _Memostr.clear();
  for (const Rmoziko& m : KekaData) _Memostr.append(m.str);
}

bool TStrSeiriobj::StrIkatuhaku(const QStringList& _Memostr) {
  if (KekaData.empty()) return true;
  // An edit that lost lines cannot be matched to the texts any more.
  if (static_cast<size_t>(_Memostr.size()) < KekaData.size()) return false;
  OrderRows(KekaData);
  for (size_t i = 0; i < KekaData.size(); ++i) KekaData[i].str = _Memostr.at(static_cast<qsizetype>(i));
  return true;
}

}  // namespace kelvo
