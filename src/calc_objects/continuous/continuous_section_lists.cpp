// The section-list frames of the continuous drawing: the empty, labelled schedules of RC beam,
// column and pile sections, one band per floor with header, rebar and free rows, a label column
// and section columns of a set width. Each frame leaves the size of one cell in the RC beam
// defaults, where the section generators read it.
#include "calc_objects/continuous/continuous_drawing.h"

#include "calc_objects/continuous/continuous_parts.h"
#include "geometry/point_angle.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace kelvo {
namespace {

// Paper sizes of the list, whatever the scale.
constexpr double kRow = 5;            // one text row
constexpr double kLabelColumn = 25;   // the caption column
constexpr uint8_t kColumnLineType = 9;  // the section column lines are auxiliary lines
constexpr uint8_t kBeamList = 13;
constexpr uint8_t kPileList = 15;

// The rebar rows of one band, listed from the band's bottom.
std::vector<QString> RebarRows(uint8_t kind, uint8_t frameTyp) {
  if (kind == kBeamList) {
    switch (frameTyp) {
      case 1: return {QStringLiteral("ＳＴ"), QStringLiteral("下バ筋"), QStringLiteral("上バ筋")};
      case 2: return {QStringLiteral("腹筋"), QStringLiteral("ＳＴ"), QStringLiteral("下バ筋"), QStringLiteral("上バ筋")};
      default:
        return {QStringLiteral("幅止メ筋"), QStringLiteral("腹筋"), QStringLiteral("ＳＴ"), QStringLiteral("下バ筋"),
                QStringLiteral("上バ筋")};
    }
  }
  // The dash of the hoop captions is the full-width hyphen-minus.
  if (frameTyp == 0) return {QStringLiteral("ダイヤフ－プ"), QStringLiteral("フ－プ"), QStringLiteral("主筋")};
  return {QStringLiteral("フ－プ"), QStringLiteral("主筋")};
}

Tpointdbl Unit(const Tpointdbl& from, const Tpointdbl& to, const Tpointdbl& fallback) {
  const double d = PointDistance(from.x, from.y, to.x, to.y);
  if (d == 0) return fallback;
  return {(to.x - from.x) / d, (to.y - from.y) / d};
}

// The line a-b moved by t along the unit d; a line under 1e-4 in both axes is copied unmoved.
RFigureElement Shifted(const Tpointdbl& a, const Tpointdbl& b, const Tpointdbl& d, double t) {
  if (std::fabs(b.x - a.x) < 1e-4 && std::fabs(b.y - a.y) < 1e-4) return FigureLine(a, b);
  return FigureLine(a.x + t * d.x, a.y + t * d.y, b.x + t * d.x, b.y + t * d.y);
}

}  // namespace

void TRenzokuSenobj::HariWaku_Keisan(double end_x, double end_y, double _kakudo) {
  SectionListFrame(end_x, end_y, _kakudo);
}

void TRenzokuSenobj::HasiraWaku_Keisan(double end_x, double end_y, double _kakudo) {
  SectionListFrame(end_x, end_y, _kakudo);
}

void TRenzokuSenobj::KuiWaku_Keisan(double end_x, double end_y, double _kakudo) {
  SectionListFrame(end_x, end_y, _kakudo);
}

void TRenzokuSenobj::SectionListFrame(double end_x, double end_y, double _kakudo) {
  const Tpointdbl P1 = Point(1);
  if (PointDistance(P1.x, P1.y, end_x, end_y) < 1e-5) return;
  if (kazu != 1) {
    // A frame takes two points: a further pick is only dropped again, and the fixed frame with
    // all its records stays.
    if (kazu > 2) DropLastPoint();
    return;
  }
  const int n = FValues.Bun_Kazu;
  // Without a floor there is no band height: the frame on screen stays.
  if (n < 1) return;
  const RcListSettingsRec& rc = FAids.rcList;
  const uint8_t frameTyp = rc.Rcwaku_typ <= 2 ? rc.Rcwaku_typ : 0;
  const uint8_t style = rc.RcMozino <= 60 ? rc.RcMozino : 3;
  const double width = rc.Rclistw;
  const uint8_t kind = Sakuga_Typ;
  const std::vector<QString> rebar = RebarRows(kind, frameTyp);
  const int P = static_cast<int>(rebar.size());

  FStrData.clear();
  FLast_point = {end_x, end_y};
  const Tpointdbl Pc = FLast_point;
  FSenData.clear();
  Tpointdbl B = P1, A = P1;
  RectOtherCorners(P1.x, P1.y, Pc.x, Pc.y, _kakudo, B.x, B.y, A.x, A.y);
  Tpointdbl axis{}, across{};
  PolarPoint(_kakudo, 1, 0, 0, axis.x, axis.y);
  PolarPoint(_kakudo + 90, 1, 0, 0, across.x, across.y);
  const Tpointdbl u = Unit(P1, B, axis), v = Unit(P1, A, across);
  const double h = PointDistance(P1.x, P1.y, A.x, A.y) / n;
  Measured.HWaku_H = h;

  for (int J = 1; J <= n + 1; ++J) {
    const double z = (J - 1) * h;
    FSenData.push_back(Shifted(P1, B, v, z));
    if (J <= n)
      for (double t : {kRow, 2 * kRow, 3 * kRow}) FSenData.push_back(Shifted(P1, B, v, z + t));
    if (J >= 2)
      for (int K = 1; K <= P; ++K) FSenData.push_back(Shifted(P1, B, v, z - kRow * K));
  }
  FSenData.push_back(FigureLine(P1, A));
  FSenData.push_back(FigureLine(Pc, B));
  const RFigureElement labelColumn = Shifted(P1, A, u, kLabelColumn);
  FSenData.push_back(labelColumn);
  // A width of 0 (from an edited settings file) holds no column.
  if (!(width > 0)) return;
  const double m = std::trunc(PointDistance(labelColumn.sen.x1, labelColumn.sen.y1, B.x, B.y) / width);
  if (m < 1 || TooManyParts(m)) return;
  Measured.HWaku_B = width;
  for (int K = 1; K <= m; ++K) {
    FSenData.push_back(Shifted(P1, A, u, kLabelColumn + K * width));
    FSenData.back().sen.typ = kColumnLineType;
  }

  const auto label = [&](const QString& text, double depth, double offset, uint8_t base) {
    FStrData.append(text);
    RFigureElement rec;
    TextLabelRecord(rec, text, P1.x + depth * v.x + offset * u.x, P1.y + depth * v.y + offset * u.y, _kakudo,
                    static_cast<int32_t>(FStrData.size() - 1), base, style);
    FSenData.push_back(rec);
  };
  const double middle = (h + 3 * kRow - kRow * P) / 2;
  for (int f = 1; f <= n; ++f) {
    const double z0 = (f - 1) * h;
    label(QStringLiteral("符号"), z0 + 2.5, 12.5, 6);
    label(kind == kPileList ? QStringLiteral("杭径") : QStringLiteral("ＢＸＤ"), z0 + 7.5, 12.5, 6);
    label(QStringLiteral("位置"), z0 + 12.5, 12.5, 6);
    for (int k = 0; k < P; ++k) label(rebar[static_cast<size_t>(k)], z0 + h - 2.5 - kRow * k, 12.5, 6);
    if (kind != kPileList) label(QStringLiteral("階"), z0 + middle - kRow, 14.5, 7);
    label(QStringLiteral("断面図"), z0 + middle, 12.5, 6);
  }
}

}  // namespace kelvo
