// The attribute states (dtzokusei, dtZokuseiHen, dtMoziyomu, dtMoziyomu2, dtzikukaku,
// dtzikukaku2), the change by click dtZokuseiRenHen and the change of the whole selection.
#include "canvas/commands/attribute_commands.h"

#include "canvas/commands/dimensions/angle_read_commands.h"
#include "canvas/commands/box_commands.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/entity_hit.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_paint.h"
#include "canvas/selection/undo.h"
#include "canvas/text_hit.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "snap/element_pick.h"
#include "store/element_boxes.h"
#include "text/text_measure.h"

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

enum class Kinds { All, TextsOnly, NoTexts };

double StyleHeight(TcadBox& box, const Rdata& t) {
  const TRRmoziretu2& styles = box.FMyMoziRetu();
  return t.no < styles.size() ? styles[t.no].takasa * 0.1 : 0;
}

// The index of the nearest element under the point by the hit rules of the attribute states, or
// -1. minState 2 takes editable layers only, 1 shown ones too.
int32_t NearestAt(TcadBox& box, double X, double Y, uint8_t minState, Kinds kinds) {
  Tdrawinp& store = box.MyDraw1();
  const double a = PickAperture(box);
  THitSen hit(X, Y, a);
  ForEachDisplayed(store, [&](int32_t i, const Rdata& d) {
    const uint8_t state = LayerStateOf(store, d);
    if (state < minState || state > 2) return;
    if ((kinds == Kinds::TextsOnly) != (d.ztyp == DrMozi) && !(kinds == Kinds::All)) return;
    bool near = false;
    switch (d.ztyp) {
      case DrSen: near = LineNearPoint(d, X, Y, a); break;
      case DrTen: near = std::fabs(d.tx1 - X) <= a && std::fabs(d.ty1 - Y) <= a; break;
      case Dren:
        near = PointOnArc(d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei, X, Y, a);
        break;
      case DrMozi: near = MoziHitTest(box, d.y_t, d.mx1, d.my1, d.mx2, d.my2, StyleHeight(box, d), X, Y); break;
      default: break;
    }
    if (near) hit.Add(d, i);
  });
  hit.Senkeisancalc();
  return hit.FHitaru ? hit.FHitpointKeka : -1;
}

bool TakeRead(TcadBox& box, int32_t i) {
  if (i < 0) return false;
  Rdata d = box.MyDraw1().Fdata[static_cast<size_t>(i)];
  if (d.ztyp == DrMozi) {
    d.col = box.FPencol;
    d.typ = box.FPentyp;
    d.flg = 0;
    box.FMozi_No = d.no;
    if (box.FlgButonType == dtMozi && box.FButonType == dtzokusei)
      box.PostPanelMessage(panel_note::kAttributesRead);
  }
  box.SunPo.ZokuSeiData = d;
  return true;
}

QString StringOf(TcadBox& box, const Rdata& t) {
  const QStringList& list = box.MyDraw1().FStrList;
  return t.s >= 0 && t.s < list.size() ? list.at(t.s) : QString();
}

// Deletes the element at i and adds the changed copy as one undo step, repainted in place.
void Replace(TcadBox& box, int32_t i, const Rdata& changed) {
  Tdrawinp& store = box.MyDraw1();
  const Rdata old = store.Fdata[static_cast<size_t>(i)];
  {
    ElementPainter paint(box);
    paint.PaintOut(old, 1);
    paint.Own(changed);
  }
  store.Dcls();
  store.data_del(i);
  store.data_add(changed);
  box.RebuildDisplaySet();
}

// A text takes the current pen, type and style, re-measured, and is added back in its own group
// and layer; delete and add are one undo step.
void ChangeTextAttributes(TcadBox& box, int32_t i, Rdata d) {
  Tdrawinp& store = box.MyDraw1();
  const QString str = StringOf(box, d);
  const double oldHeight = TextFrameHeight(box, d, str);
  const Rdata old = d;
  d.col = box.FPencol;
  d.typ = box.FPentyp;
  d.no = box.FMozi_No;
  MoziEndPointCalc(box, str, d.mx1, d.my1, d.mx2, d.my2);
  MoziRegionInvalidate(box, old.y_t, old.mx1, old.my1, old.mx2, old.my2, oldHeight);
  MoziRegionInvalidate(box, d.y_t, d.mx1, d.my1, d.mx2, d.my2, TextFrameHeight(box, d, str));
  store.Dcls();
  store.data_del(i);
  MoziAddRecord(box, d, str, false, store);
  box.RebuildDisplaySet();
}

// Hands back to the interrupted command. The read's prompt goes with it: a command that has no
// prompt of its own (the file panel's) would otherwise leave the caption saying "*属性取得".
void Resume(TcadBox& box) {
  box.Msg(QString());
  box.SwitchCommand(box.FlgButonType, Keep::Everything);
}

void Canvas(TcadBox& box, const QString& s) { box.ShowCanvasMessage(s, false); }

// ---- dtzokusei and the reads sharing its handlers -----------------------------------------------

void ZokuseiDown(TcadBox& box, TShiftState shift, double X, double Y) {
  box._shift_typ = 0;
  switch (shift) {
    case ssLeft: case ssLeft | ssCtrl: box.S_button = L; break;
    case ssLeft | ssShift: box.S_button = SL; box._shift_typ = 1; break;
    case ssRight: case ssRight | ssShift: box.S_button = R; box._shift_typ = 2; break;
    case ssRight | ssCtrl: box.S_button = R; break;
    default: return;
  }
  if (box.SSB_Switch1 == _off) box.DNold = {X, Y};
}

void ZokuseiMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.HideRingCursor();
    box.Ring_Switch = true;
    box.S_button = none;
    return;
  }
  const Sbuttontype s = box.FButonType;
  if (s == dtzokusei || s == dtZokuseiHen)
    box.Msg(QStringLiteral("*属性取得　対象線、文字指示    [左クリック（属性取得）：右クリック（属性変更）]"));
  else if (s == dtzikukaku || s == dtzikukaku2)
    box.Msg(QStringLiteral("角度取得  対象線指示"));
}

QString Joined(const QString& first, const QString& second) { return first + QStringLiteral("..") + second; }

void ReadAxisAngle(TcadBox& box) {
  box.HideRingCursor();
  if (!ReadEntityAttributes(box, false, box.DNstart.x, box.DNstart.y)) {
    Canvas(box, QStringLiteral("未読取り "));
    Resume(box);
    return;
  }
  Resume(box);
  const Rdata& z = box.SunPo.ZokuSeiData;
  const Tpointdbl P = box.DNstart;
  const bool fromFirst = PointDistance(P.x, P.y, z.x1, z.y1) < PointDistance(P.x, P.y, z.x2, z.y2);
  const double a = fromFirst ? AngleOfVector(z.x1, z.y1, z.x2, z.y2) : AngleOfVector(z.x2, z.y2, z.x1, z.y1);
  box.SunPo.Zikukaku = NormalizeAngle(a);
  if (box.FButonType == dtBoxsunpo) BoxCornersByAnchor(box);
}

void ZokuseiUp(TcadBox& box, TShiftState, double, double) {
  const _M_button b = box.S_button;
  if (b == none || box.SSB_Switch1 != _off) return;
  const Sbuttontype s = box.FButonType;
  if (s == dtzikukaku || s == dtzikukaku2) {
    ReadAxisAngle(box);
  } else if (s == dtzokusei && (b == L || b == SL)) {
    if (ReadEntityAttributes(box, b == SL, box.DNstart.x, box.DNstart.y)) {
      const Rdata& z = box.SunPo.ZokuSeiData;
      if (z.ztyp == DrMozi) Canvas(box, QString::asprintf("文字No.%d", z.no));
      else if (z.ztyp == DrSen || z.ztyp == Dren || z.ztyp == DrTen)
        Canvas(box, QString::asprintf("線色No.%d 線種No.%d", z.col, z.typ));
      else Canvas(box, QStringLiteral(" 取　得  "));
      box.FKomand_ichi = 20;
      Resume(box);
      box.SSB_Switch = _off;
    } else {
      Canvas(box, QStringLiteral("読取失敗 "));
      Resume(box);
    }
  } else if ((s == dtzokusei || s == dtZokuseiHen) && b == R) {
    if (ChangeEntityAttributes(box, box.DNstart.x, box.DNstart.y)) box.FKomand_ichi = 45;
    else Canvas(box, QStringLiteral("読取失敗 "));
    Resume(box);
  } else if (s == dtMoziyomu) {
    if (!ReadEntityAttributes2(box, box.DNstart.x, box.DNstart.y)) {
      Canvas(box, QStringLiteral("読取失敗 "));
    } else {
      const QString now = StringOf(box, box.SunPo.ZokuSeiData);
      QString& text = box.SunPo.MoziRetu2;
      if (box.FlgButonType == dtRenSunpoCyusin || box.FlgButonType == dtRenSunpoCyusin2) {
        box.SunPo.MozizokuHenNo = box.SunPo.ZokuSeiData.no;
        if (b == SL) text = text.isEmpty() ? now : Joined(now, text);
        else if (b == R) text = text.isEmpty() ? now : Joined(text, now);
        else text = now;
      } else {
        text = now;
      }
      box.PostPanelMessage(panel_note::kTextRead);
      Resume(box);
      box._shift_typ = 0;
    }
  } else if (s == dtMoziyomu2 && (b == L || b == SL)) {
    if (!ReadEntityAttributes2(box, box.DNold.x, box.DNold.y)) {
      Canvas(box, QStringLiteral("読取失敗 "));
    } else {
      box.SunPo.MozizokuHenNo = box.SunPo.ZokuSeiData.no;
      const QString now = StringOf(box, box.SunPo.ZokuSeiData);
      QString& text = box.SunPo.MoziRetu2;
      text = text.isEmpty() ? now : Joined(text, now);
      box.PostPanelMessage(panel_note::kTextRead);
    }
  } else if (s == dtMoziyomu2 && b == R) {
    box.PostPanelMessage(panel_note::kRightClickRead);
  }
  box.S_button = none;
  box.SSB_Switch1 = _off;
}

// ---- dtZokuseiRenHen ---------------------------------------------------------------------------

void RenHenDown(TcadBox& box, TShiftState shift, double X, double Y) {
  MapButton(box, shift, ButtonMap::A);
  if (box.SSB_Switch == _off) box.Dstart = {X, Y};
}

void RenHenMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  box.Msg(QStringLiteral("対象線･円･点指示 [左ｸﾘｯｸ:線色･線種変更　右ｸﾘｯｸ:右ｸﾘｯｸ処理内容に変更]"));
}

void RenHenUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (!ChangeAttributesByClick(box, box.S_button == R, box.DNstart.x, box.DNstart.y))
    Canvas(box, QStringLiteral("図形がありません"));
  box.SSB_Switch = _off;
  box.S_button = none;
}

// The line and arc rules of the change of the whole selection.
void ChangeLineAttributes(const TcadBox& box, Rdata& d) {
  const RkoteiSun& p = box.SunPo;
  if (p.SenColzokuHenNo < 20) d.col = p.SenColzokuHenNo;
  if (p.SentypzokuHenNo < 20) d.typ = p.SentypzokuHenNo;
  if (p.SenColzokuHenNo == 250) d.col = box.FPencol;
  if (p.SentypzokuHenNo == 250) d.typ = box.FPentyp;
}

// The change of the whole selection made of one copy of a selected element: lines, arcs and points
// by SunPo's change values, a text its style and its measure (`text` its string, when it has one).
void ChangeSelectedRecord(TcadBox& box, Rdata& d, const QString* text) {
  const RkoteiSun& p = box.SunPo;
  switch (d.ztyp) {
    case DrSen:
      ChangeLineAttributes(box, d);
      if (p.SenColzokuHenNo == 251 && d.sflg2 == 0) d.sflg2 = 70;
      if (p.SenColzokuHenNo == 252 && d.sflg2 == 70) d.sflg2 = 0;
      break;
    case Dren:
      ChangeLineAttributes(box, d);
      break;
    case DrTen:
      if (p.TenColzokuHenNo < 20) d.col = p.TenColzokuHenNo;
      if (p.SenColzokuHenNo == 250) d.col = box.FPencol;
      break;
    case DrMozi:
      if (p.MozizokuHenNo <= 50) d.no = p.MozizokuHenNo;
      if (text) ApplyAttributesToCopy(box, d, *text);
      break;
    default:
      break;
  }
}

}  // namespace

bool ReadEntityAttributes(TcadBox& box, bool visible, double x, double y) {
  return TakeRead(box, NearestAt(box, x, y, visible ? 1 : 2, Kinds::All));
}

bool ReadEntityAttributes2(TcadBox& box, double x, double y) {
  return TakeRead(box, NearestAt(box, x, y, 2, Kinds::TextsOnly));
}

bool ChangeEntityAttributes(TcadBox& box, double x, double y) {
  const int32_t i = NearestAt(box, x, y, 2, Kinds::All);
  if (i < 0) return false;
  Rdata d = box.MyDraw1().Fdata[static_cast<size_t>(i)];
  if (d.ztyp == DrMozi) {
    ChangeTextAttributes(box, i, d);
    return true;
  }
  d.col = box.FPencol;
  d.typ = box.FPentyp;
  d.glp = box.FWriteGrupe_No();
  d.lay = box.FWriteReiya_No();
  d.flg = 0;
  Replace(box, i, d);
  return true;
}

bool ChangeAttributesByClick(TcadBox& box, bool right, double x, double y) {
  const int32_t i = NearestAt(box, x, y, 2, Kinds::NoTexts);
  if (i < 0) return false;
  Rdata d = box.MyDraw1().Fdata[static_cast<size_t>(i)];
  if (!right) {
    d.col = box.FPencol;
    d.typ = box.FPentyp;
  } else if (box.SunPo.zoku_kobeR == 1) {
    d.typ = box.FPentyp;
  } else {
    d.col = box.FPencol;
  }
  Replace(box, i, d);
  return true;
}

namespace {

// From this many changed elements on, and half the display set, one whole pass draws the change
// for less than painting it in place and drawing its texts' areas again.
constexpr size_t kWholeRedrawFrom = 4096;

bool WholeRedrawCheaper(TcadBox& box, size_t changed) {
  return changed >= kWholeRedrawFrom && 2 * changed >= box.MyDraw1().FSakugaData.size() && box.WholePassDraws();
}

}  // namespace

void ApplyAttributesToCopy(TcadBox& box, Rdata& t, const QString& text) {
  const TRRmoziretu2& styles = box.FMyMoziRetu();
  const MoziMeasureResult m =
      MoziMeasure(box.MyMoziView, text, styles[t.no < styles.size() ? t.no : 0], t.y_t, t.mx1, t.my1, t.kakudo);
  box.Mozid = m.Mozid;
  const double dx = t.mx2 - m.mx2, dy = t.my2 - m.my2;  // E0 - E1
  switch (box.SunPo.MoziZokuseiKitenNo) {
    case 1:
      t.mx1 += dx / 2, t.my1 += dy / 2;
      t.mx2 -= dx / 2, t.my2 -= dy / 2;
      break;
    case 2:
      t.mx1 += dx, t.my1 += dy;
      break;
    default:
      t.mx2 = m.mx2, t.my2 = m.my2;
      break;
  }
}

void All_ZokuSeiHen(TcadBox& box, bool kakikomiLay_hen) {
  // The texts' areas are drawn again once, after the changed copies are in the store: drawn
  // during the loop they would show the drawing without them.
  TcadBox::EventScope event(box);
  Tdrawinp& store = box.MyDraw1();
  const uint8_t target = kakikomiLay_hen ? 1 : box.SunPo.KakikomiLay;
  // A change of much of what is shown is drawn by one whole pass at the end: painted in place after
  // a redraw of the rest, with its texts' areas (about the whole sheet) drawn again clipped, it
  // drew the drawing two to three times over.
  // Such a change of the list's last elements (a select-all's) is made where they stand: the same
  // step as the deletion and the commit of the changed buffer below, each record written once to
  // the list and once to the journal.
  const Tdrawinp::SelectionChangePlan plan = store.PlanSelectionChange(kWholeRedrawFrom);
  if (plan.usable && WholeRedrawCheaper(box, plan.count)) {
    box.HideRingCursor();
    box.Ring_Switch = true;
    if (store.ChangeSelection(plan, target, box.FWriteGrupe_No(), box.FWriteReiya_No(),
                              [&](Rdata& d, const QString& text) { ChangeSelectedRecord(box, d, &text); })) {
      box.Paint_original(true);
      return;
    }
  }
  // The buffer's strings the change adds go with the buffer when it is emptied, as the change in
  // place leaves them.
  const qsizetype bufferStrings = store.FDDStrList.size();
  store.Copy_add(0, 0);
  // Nothing selected: the undo journal the delete would clear stays.
  if (store.FCopydata.empty()) return;
  const bool redrawnWhole = WholeRedrawCheaper(box, store.FCopydata.size());
  // The step journals the deleted selection and then its changed copies.
  SakuzyoForStep(box, 2 * store.FCopydata.size(), !redrawnWhole);
  std::vector<Rdata>& copies = store.FCopydata;
  for (int32_t i = static_cast<int32_t>(copies.size()) - 1; i >= 0; --i) {
    Rdata& d = copies[static_cast<size_t>(i)];
    const QString* text = d.ztyp == DrMozi && d.s >= 0 && d.s < store.FDDStrList.size() ? &store.FDDStrList.at(d.s)
                                                                                           : nullptr;
    ChangeSelectedRecord(box, d, text);
    if (d.ztyp == DrMozi && !redrawnWhole)
      MoziRegionInvalidate(box, d.y_t, d.mx1, d.my1, d.mx2 + 1, d.my2, StyleHeight(box, d));
  }
  // The changed lines, arcs and points painted in place, in the same order; those whose pixels
  // all fall in the texts' areas are left to the area's redraw, which paints over them anyway.
  double xlo = 0, ylo = 0, xhi = 0, yhi = 0;
  const bool covered = box.PendingRedrawInterior(xlo, ylo, xhi, yhi);
  if (!redrawnWhole) {
    ElementPainter paint(box);
    for (int32_t i = static_cast<int32_t>(copies.size()) - 1; i >= 0; --i) {
      const Rdata& d = copies[static_cast<size_t>(i)];
      if (d.ztyp == DrMozi) continue;
      if (covered) {
        const ElementBox k = BoxOf(d);
        if (k.side[0] <= xhi && k.side[1] <= yhi && -k.side[2] >= xlo && -k.side[3] >= ylo) continue;
      }
      paint.Own(d);
    }
  }
  store.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1, 1, target, box.FWriteGrupe_No(), box.FWriteReiya_No(), false, 0, false,
                     false);
  store.CopyData_cls();
  store.FDDStrList.resize(bufferStrings);
  // The content map was counted after the deletion; the changed copies are back (perhaps in
  // other layers).
  store.senmozikaku();
  if (redrawnWhole) box.Paint_original(true);
  else box.RebuildDisplaySet();
}

void RegisterReadAndAttributeCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtzokusei_MouseDown", ZokuseiDown);
  t.RegisterMove("dtzokusei_MouseMove", ZokuseiMove);
  t.RegisterRelease("dtzokusei_MouseUp", ZokuseiUp);
  t.RegisterPress("dtZokuseiRenHen_MouseDown", RenHenDown);
  t.RegisterMove("dtZokuseiRenHen_MouseMove", RenHenMove);
  t.RegisterRelease("dtZokuseiRenHen_MouseUp", RenHenUp);
  RegisterAngleReadCommands(box);
}

}  // namespace kelvo
