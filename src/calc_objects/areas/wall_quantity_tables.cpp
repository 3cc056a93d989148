// The wall quantity: each wall line is labelled with its length and multiplier and its length
// added to the totals of its pen and direction (and of its quarter strip), then the tables of
// wall length, multiplier and subtotal are laid out at the origin.
#include "calc_objects/areas/aggregation_engine.h"

#include "platform/format.h"
#include "settings/program_settings.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

constexpr double kRowHeight = 5.0;
constexpr double kRightColumn = 48.0;  // x offset of the right column of tables
constexpr double kRuleLength = 46.0;

}  // namespace

void TKaberyouobj::WallLineAdd(const Rdata& line) {
  if (line.ztyp != DrSen) return;
  // Multipliers and totals exist for pens 1..6 only; another pen (7..10, or a bad value from a
  // file) is no wall.
  const int p = line.col;
  if (p < 1 || p > 6) return;
  const CommandSettingsRec& cs = Settings.command;
  const Direction dir = LineDirection(line.x1, line.y1, line.x2, line.y2);
  if (dir.cls == kWallOblique && cs.ExistingWall() != 0) return;

  RKabeRyouData e;
  const double mx = (line.x1 + line.x2) / 2, my = (line.y1 + line.y2) / 2;
  for (Rmoziko* m : {&e.Lstr, &e.bairituStr}) {
    m->mx1 = mx, m->my1 = my, m->mx2 = line.x2, m->my2 = line.y2;
    m->No = Str_No;
  }
  e.Lstr.kakudo = dir.angle;
  e.Houkou = dir.cls;
  e.Sen_No = line.col;
  const QString length = WallLengthText(line);
  e.Lstr.str = length;
  e.L = NumberOf(length);
  double cx = 0, cy = 0;
  if (dir.cls == kWallOblique) {
    const auto [lx, ly] = ObliqueSplit(e.L, line.x1, line.y1, line.x2, line.y2);
    const QString tx = WallValueText(lx), ty = WallValueText(ly);
    e.Lstr.str = Format(QStringLiteral("%s[X=%s:Y=%s]"), {length, tx, ty});
    cx = NumberOf(tx);
    cy = NumberOf(ty);
  }
  PlaceText(e.Lstr.mx1, e.Lstr.my1, 1, e.Lstr.str, dir.angle, e.Lstr.mx2, e.Lstr.my2);
  if (!Settings.NoMultiplierText) {
    e.bairituStr.str = Format(QStringLiteral("<%2.1f>"), {WallMultiplier(p)});
    e.bairituStr.kakudo = dir.angle;
    PlaceText(e.bairituStr.mx1, e.bairituStr.my1, 5, e.bairituStr.str, dir.angle, e.bairituStr.mx2,
              e.bairituStr.my2);
  }
  const size_t i = static_cast<size_t>(p - 1);
  const uint8_t t = line.typ;
  switch (dir.cls) {
    case kWallX:
      syoukei_x[i] += e.L;
      if (t == cs.QuarterTypeUpper())
        Sonzaix_u[i] += e.L;
      else if (t == cs.QuarterTypeLower())
        Sonzaix_d[i] += e.L;
      break;
    case kWallY: {
      syoukei_y[i] += e.L;
      // Swapped, the type that marks the left strip marks the right one and the other way round.
      const bool swap = cs.SwapYSides;
      const uint8_t left = swap ? cs.QuarterTypeRight() : cs.QuarterTypeLeft();
      const uint8_t right = swap ? cs.QuarterTypeLeft() : cs.QuarterTypeRight();
      if (t == left)
        Sonzaiy_L[i] += e.L;
      else if (t == right)
        Sonzaiy_R[i] += e.L;
      break;
    }
    default:
      syoukei_x[i] += cx;
      syoukei_y[i] += cy;
      break;
  }
  Data.push_back(e);
  ++kazu;
}

// One table from row r in the column at x offset o; returns the row after its total row.
int TKaberyouobj::WallBlock(double o, int r, const std::array<double, 6>& V, const QString& H, double hx,
                            const QString& T, double tx) {
  const double v = std::fabs(kRowHeight - Style(Str_No).takasa * 0.1) / 2;
  const auto rule = [&] { MakeLine(o, -kRowHeight * r, o + kRuleLength, -kRowHeight * r); };
  const auto baseline = [&] { return -kRowHeight * (r + 1) + v; };
  rule();
  AddText(H, o + hx, baseline(), 2);
  AddText(QStringLiteral("倍率"), o + 26.0, baseline(), 2);
  AddText(QStringLiteral("小計"), o + 42.0, baseline(), 2);
  ++r;
  double total = 0;
  for (int p = 1; p <= 6; ++p) {
    const double value = V[static_cast<size_t>(p - 1)];
    if (value <= 0.001) continue;
    rule();
    const double m = WallMultiplier(p);
    AddText(WallValueText(value), o + 15.0, baseline(), 2);
    AddText(Format(QStringLiteral("%2.1f"), {m}), o + 26.0, baseline(), 2);
    total += value * m;
    AddText(WallValueText(value * m), o + 42.0, baseline(), 2);
    ++r;
  }
  rule();
  AddText(T, o + tx, baseline(), 1);
  AddText(WallValueText(total), o + 42.0, baseline(), 2);
  return r + 1;
}

void TKaberyouobj::WallTable(uint8_t _Grp, uint8_t _Lay) {
  MyGrp = _Grp;
  MyLay = _Lay;
  HyouStrData.clear();
  HyouData.clear();
  if (Data.empty()) return;
  const auto closingRule = [&](double o, int r) { MakeLine(o, -kRowHeight * r, o + kRuleLength, -kRowHeight * r); };
  const QString wall = QStringLiteral("壁量"), existing = QStringLiteral("存在壁量");
  const int r1 = WallBlock(0, 0, syoukei_x, wall, 13.0, QStringLiteral("Ｘ方向合計"), 13.0);
  closingRule(0, r1);
  const int r2 = WallBlock(kRightColumn, 0, syoukei_y, wall, 13.0, QStringLiteral("Ｙ方向合計"), 13.0);
  closingRule(kRightColumn, r2);
  if (Settings.command.ExistingWall() == 0) return;
  // One empty row under the longer of the first two tables.
  const int R = std::max(r1, r2) + 1;
  int r = WallBlock(0, R, Sonzaix_u, existing, 15.0, QStringLiteral("X方向側端(上)合計"), 15.0);
  r = WallBlock(0, r, Sonzaix_d, existing, 15.0, QStringLiteral("X方向側端(下)合計"), 15.0);
  closingRule(0, r);
  r = WallBlock(kRightColumn, R, Sonzaiy_L, existing, 15.0, QStringLiteral("Y方向側端(左)合計"), 15.0);
  r = WallBlock(kRightColumn, r, Sonzaiy_R, existing, 15.0, QStringLiteral("Y方向側端(右)合計"), 15.0);
  closingRule(kRightColumn, r);
}

}  // namespace kelvo
