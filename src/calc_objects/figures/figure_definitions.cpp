// The figure generator's kinds from definition files: 40, a door or window of a fitting
// definition file, and 100, a line symbol. Both keep the figure they built and only move it
// while nothing that shapes it changes.
#include "calc_objects/figures/definition_file.h"
#include "calc_objects/figures/figure_generator.h"
#include "calc_objects/figures/fitting_definition.h"
#include "calc_objects/figures/line_symbol_definition.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

namespace {

void MoveElement(Rdata& d, double dx, double dy) {
  switch (d.ztyp) {
    case DrSen:
      d.x1 += dx, d.y1 += dy, d.x2 += dx, d.y2 += dy;
      break;
    case DrMozi:
      d.mx1 += dx, d.my1 += dy, d.mx2 += dx, d.my2 += dy;
      break;
    case Dren:
      d.ex1 += dx, d.ey1 += dy;
      break;
    case DrTen:
      d.tx1 += dx, d.ty1 += dy;
      break;
    default:
      break;
  }
}

// (x, y) turned by `angle` degrees about (cx, cy); no turn at exactly 0.
void TurnPoint(double angle, double cx, double cy, double& x, double& y) {
  if (angle == 0) return;
  RotateOffset(angle, x - cx, y - cy, cx, cy, x, y);
}

}  // namespace

void TBuzaidanmenobj::ReportDefinitionFailure(const QString& fileName, const QString& reason) {
  // Every mouse move computes again: the same failure is said once.
  const QString key = fileName + u'\n' + reason;
  if (key == ShownDefinitionFailure) return;
  ShownDefinitionFailure = key;
  Out.definitionFailure = QStringLiteral("定義ファイル「%1」を使えません（%2）。").arg(fileName, reason);
}

void TBuzaidanmenobj::MirrorArc(Rdata& arc, bool vertical) {
  // The ends as offsets from the centre, mirrored; the mirrored end becomes the start.
  double sx = 0, sy = 0, ex = 0, ey = 0;
  PolarPoint(arc.kaisikaku, arc.r, 0, 0, sx, sy);
  PolarPoint(arc.syurokaku, arc.r, 0, 0, ex, ey);
  if (vertical) sx = -sx, ex = -ex;
  else sy = -sy, ey = -ey;
  arc.kaisikaku = AngleOfVector(0, 0, ex, ey);
  arc.syurokaku = AngleOfVector(0, 0, sx, sy);
  arc.katamuki = WrapAngle360Once(-arc.katamuki);
}

// ---- Kind 40: a fitting from a definition file ---------------------------------------------

bool TBuzaidanmenobj::LoadFittingDefinition(const RFirstData5Rec& fittings) {
  if (!fittings.TaFileHen || fittings.TaFileName.isEmpty()) return true;
  QStringList lines;
  QString reason;
  if (!ReadDefinitionFile(fittings.TaFileName, lines, reason)) {
    ReportDefinitionFailure(fittings.TaFileName, reason);
    return false;
  }
  BMyTateText = lines;
  return true;
}

void TBuzaidanmenobj::FittingFromDefinition(RFirstData5Rec& f) {
  if (!f.TaFileHen) {
    const double bx = f.Tabx * Ki_x + px1, by = f.Taby * Ki_y + py1;
    for (Rdata& d : Out.BuzaiData) MoveElement(d, bx - Maex1, by - Maey1);
    Maex1 = bx;
    Maey1 = by;
    return;
  }
  // A file that cannot be read leaves the last figure and the raised flag: the next move tries again.
  if (!LoadFittingDefinition(f)) return;
  TTateguHeiDanobj builder(Scale, f);
  // A fitting that fixes its depth and frame is placed by them from its first placement on.
  builder.ReadFixedFrameDepth(BMyTateText, f.Taichi_ban);
  const double frame = f.TaKitenTyp ? 0 : f.TaWakuHaba;
  double W = 0, D = 0, M = 0, E = 0;
  if (f.Tate_Type <= 1) {
    W = f.TaHeHaba / Scale;
    D = (f.TaMikomi + f.Tasinzure) / Scale;
    M = frame / Scale;
  } else if (f.Tate_Type == 2) {
    W = f.TaHaba / Scale;
    D = (f.TaTakasa - frame) / Scale;
    M = frame / Scale;
    E = frame / Scale;
  }
  PlaceFittingBasePoint(f.Tabx * f.Taby, W, D, M, E);
  Out.BStrData.clear();
  Out.BuzaiData.clear();
  Maex1 = f.Tabx * Ki_x + px1;
  Maey1 = f.Taby * Ki_y + py1;
  builder.HeimenKeisan(BMyTateText);
  f.TaFileHen = false;
  if (!builder.Failure.isEmpty()) {
    ReportDefinitionFailure(f.TaFileName, builder.Failure);
    return;
  }
  const double Bx = Maex1, By = Maey1;
  const double sx = f.Tabx, sy = f.Taby;
  for (const Rdata& e : builder.TTateguData) {
    Rdata d = e;
    switch (e.ztyp) {
      case DrSen:
        d.x1 = sx * e.x1 + Bx, d.y1 = sy * e.y1 + By;
        d.x2 = sx * e.x2 + Bx, d.y2 = sy * e.y2 + By;
        TurnPoint(katamuki, Bx, By, d.x1, d.y1);
        TurnPoint(katamuki, Bx, By, d.x2, d.y2);
        break;
      case DrTen:
        d.tx1 = sx * e.tx1 + Bx, d.ty1 = sy * e.ty1 + By;
        TurnPoint(katamuki, Bx, By, d.tx1, d.ty1);
        break;
      case Dren:
        d.ex1 = sx * e.ex1 + Bx, d.ey1 = sy * e.ey1 + By;
        if (f.Tabx < 0) MirrorArc(d, true);
        if (f.Taby < 0) MirrorArc(d, false);
        if (katamuki != 0) {
          d.katamuki = katamuki;
          TurnPoint(katamuki, Bx, By, d.ex1, d.ey1);
        }
        break;
      case DrMozi: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, a = 0;
        if (f.Tabx * f.Taby == 1) {
          x1 = e.mx1 + Bx, y1 = e.my1 + By, x2 = e.mx2 + Bx, y2 = e.my2 + By;
          a = AngleOfVector(x1, y1, x2, y2);
        } else {
          // A flipped text still reads forwards: it runs from its second point to its first.
          x1 = sx * e.mx1 + Bx, y1 = sy * e.my1 + By, x2 = sx * e.mx2 + Bx, y2 = sy * e.my2 + By;
          a = AngleOfVector(x2, y2, x1, y1);
        }
        TurnPoint(katamuki, Bx, By, x1, y1);
        const double kakudo = WrapAngle360Once(a + katamuki);
        const QString text = e.s >= 0 && e.s < builder.FStrData.size() ? builder.FStrData.at(e.s) : QString();
        Out.BStrData.append(text);
        d = Rdata();
        MakeText(d, text, x1, y1, kakudo, static_cast<int32_t>(Out.BStrData.size() - 1), e.mflg1, e.no);
        break;
      }
      default:
        break;
    }
    Out.BuzaiData.push_back(d);
  }
  ShownDefinitionFailure.clear();
}

// ---- Kind 100: a line symbol ------------------------------------------------------------------

void TBuzaidanmenobj::LineSymbolAnchor(double& x, double& y, double& angle) const {
  x = px1, y = py1, angle = 0;
  if (SenkiData1.ztyp != DrSen) return;
  x = SenkiData1.x1, y = SenkiData1.y1;
  const double mx = (SenkiData1.x1 + SenkiData1.x2) / 2, my = (SenkiData1.y1 + SenkiData1.y2) / 2;
  angle = AngleOfVector(mx, my, x, y);
}

void TBuzaidanmenobj::LineSymbolFigure(RFirstData18Rec& s, const QStringList& inputs) {
  double ax = 0, ay = 0, a = 0;
  LineSymbolAnchor(ax, ay, a);
  const bool build = s.senki_ban != MaesenkiBan || s.SenkiFileName != MaesenkiFname || s.senki_henkou ||
                     std::fabs(s.senki_kakudo - a) > 0.0001 || std::fabs(s.senki_kakudo - st_kaku) > 0.0001;
  if (build) {
    s.senki_kakudo = a;
    // A file that cannot be read keeps the last figure where it stands; the next move tries again.
    if (!BuildLineSymbol(s.SenkiFileName, s.senki_ban, s.senki_bx, s.senki_by, s.senki_kakudo, inputs)) return;
    MaesenkiFname = s.SenkiFileName;
    MaesenkiBan = s.senki_ban;
    s.senki_henkou = false;
    Maepx = 0;
    Maepy = 0;
    st_kaku = s.senki_kakudo;
  }
  for (Rdata& d : Out.BuzaiData) MoveElement(d, ax - Maepx, ay - Maepy);
  Maepx = ax;
  Maepy = ay;
}

bool TBuzaidanmenobj::BuildLineSymbol(const QString& fileName, uint8_t n, double bx, double by, double k,
                                      const QStringList& inputs) {
  if (fileName.isEmpty()) {
    Out.BuzaiData.clear();
    return true;
  }
  QStringList lines;
  QString reason;
  if (!ReadDefinitionFile(fileName, lines, reason)) {
    ReportDefinitionFailure(fileName, reason);
    return false;
  }
  // A factor of 0 collapses the symbol into a line or a point: nothing is built.
  if (LineSymbolCollapsed(bx, by)) {
    Out.BuzaiData.clear();
    Out.BStrData.clear();
    Fsksiteikazu = 0;
    return true;
  }
  TSenkigouobj reader(Scale);
  for (size_t i = 0; i < MoziRetu.size(); ++i) {
    reader.MoziRetu[i].Haba = MoziRetu[i].Haba;
    reader.MoziRetu[i].takasa = MoziRetu[i].takasa;
    reader.MoziRetu[i].Pitch = MoziRetu[i].Pitch;
  }
  Out.BuzaiData.clear();
  reader.Senkiview(lines, n, 1, bx, by, k, inputs);
  Out.BStrData = reader.FStrData;
  Fsksiteikazu = static_cast<uint8_t>(reader.FSizikaisu & 0xFF);
  auto turn = [k](double& x, double& y) { TurnPoint(k, 0, 0, x, y); };
  for (const Rdata& e : reader.TSenkiData) {
    if (e.ztyp == Dren && e.col == 11) continue;
    Rdata d = e;
    switch (e.ztyp) {
      case DrSen:
        d.x1 = e.x1 * bx, d.y1 = e.y1 * by, d.x2 = e.x2 * bx, d.y2 = e.y2 * by;
        turn(d.x1, d.y1);
        turn(d.x2, d.y2);
        break;
      case DrTen:
        d.tx1 = e.tx1 * bx, d.ty1 = e.ty1 * by;
        turn(d.tx1, d.ty1);
        break;
      case DrMozi: {
        // The text keeps its length; only its start follows the factors.
        double Sx = std::fabs(bx) * e.mx1, Sy = std::fabs(by) * e.my1;
        double Ex = Sx + (e.mx2 - e.mx1), Ey = Sy + (e.my2 - e.my1);
        if (bx < 0) {
          const double nSx = -Ex, nSy = Ey, nEx = -Sx, nEy = Sy;
          Sx = nSx, Sy = nSy, Ex = nEx, Ey = nEy;
          d.kakudo = AngleOfVector(Sx, Sy, Ex, Ey);
        }
        if (by < 0) {
          const double nSx = Ex, nSy = -Ey, nEx = Sx, nEy = -Sy;
          Sx = nSx, Sy = nSy, Ex = nEx, Ey = nEy;
          d.kakudo = AngleOfVector(Sx, Sy, Ex, Ey);
        }
        turn(Sx, Sy);
        turn(Ex, Ey);
        d.mx1 = Sx, d.my1 = Sy, d.mx2 = Ex, d.my2 = Ey;
        d.kakudo += k;
        break;
      }
      case Dren:
        d.ex1 = e.ex1 * bx, d.ey1 = e.ey1 * by;
        d.r = std::fabs(bx) * e.r;
        d.henpei = e.henpei * std::fabs(by / bx);
        if (bx < 0) MirrorArc(d, true);
        if (by < 0) MirrorArc(d, false);
        if (k != 0) {
          turn(d.ex1, d.ey1);
          d.katamuki = WrapAngle360Once(d.katamuki + k);
        }
        break;
      default:
        break;
    }
    Out.BuzaiData.push_back(d);
  }
  ShownDefinitionFailure.clear();
  return true;
}

}  // namespace kelvo
