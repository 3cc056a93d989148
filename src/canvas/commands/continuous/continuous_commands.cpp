// The continuous drawing handlers: points collected by clicks and reads, the XOR preview of the
// figure up to the cursor, and the commit, step back and cancel of the figure.
#include "canvas/commands/continuous/continuous_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "settings/program_settings.h"

#include <algorithm>

namespace kelvo {
namespace {

// The most elements of the clipboard stock placed at every point of a figure.
constexpr size_t kMaxPlacedStock = 100;

bool ContinuousState(const TcadBox& box) { return box.FButonType == dtDrafRen || box.FButonType == dtDrafRenbox; }

// What a read hit, in the engine's terms (only a circle or arc matters to it).
RFigureElement HitForEngine(const Rdata& d) {
  RFigureElement e;
  if (d.ztyp == Dren) {
    e.ztyp = kFigureArc;
    e.en = Renkodata{d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki, d.typ, d.col, d.glp, d.lay};
  } else if (d.ztyp == DrSen) {
    e.ztyp = kFigureLine;
    e.sen = RSendata{d.x1, d.y1, d.x2, d.y2, d.typ, d.col, d.glp, d.lay};
  }
  return e;
}

// The preview pen: XOR in the selection colour, width 1.
void PreviewPen(TcadBox& box) {
  box.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, box.drawSettings.FSentakucol2 ^ box.drawSettings.Color};
}

// Draws the figure's preview once (XOR: shows it or removes it); texts show as their frames.
void DrawPreview(TcadBox& box) {
  const GdiPen saved = box.pen;
  PreviewPen(box);
  std::vector<Rdata> elements = FigureElements(box), texts;
  for (const Rdata& d : elements)
    if (d.ztyp == DrMozi) texts.push_back(d);
  DrawElements(box, elements, 101);
  if (!texts.empty()) box.PreviewElements(texts, 101, 0);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

// Removes the preview when one shows.
void HidePreview(TcadBox& box) {
  if (!box.P_Switch && !ContinuousEngine(box).FSenData.empty()) DrawPreview(box);
  box.P_Switch = true;
}

void ShowPreview(TcadBox& box) {
  DrawPreview(box);
  box.P_Switch = false;
}

// The figure for the live end E.
void Compute(TcadBox& box, const Tpointdbl& E) {
  const double s = WriteScale(box);
  TRenzokuSenobj& engine = ContinuousEngine(box);
  engine.YaNagasa = settings().dimension.YaNagasa();
  engine.YaKakudo = settings().dimension.YaKakudo();
  engine.Keisan(E.x, E.y, NormalizeAngle(box.SunPo.H_kakudo + box.SunPo.Zikukaku), box.SunPo.EnSets_r,
                               box.SunPo.b_x / s, s, box.Fbairitu, settings().drawingValues,
                               ContinuousAidSettings::Of(settings()));
}

// Leaves the sizes the last compute measured in the records the panel that asked for the
// measurement takes them from (RFirstData3's HWaku_B and HWaku_H, RFirstData15's W): once as a
// step ends, not at each preview.
void KeepMeasuredSizes(TcadBox& box) {
  const ContinuousMeasured& m = ContinuousEngine(box).Measured;
  ProgramSettings& s = settings();
  if (m.HWaku_H) s.RFirstData3.HWaku_H = *m.HWaku_H;
  if (m.HWaku_B) s.RFirstData3.HWaku_B = *m.HWaku_B;
  if (m.W) s.RFirstData15.W = *m.W;
}

// A read circle centre moved onto the outline, towards the first point, when asked.
void CircleRule(TcadBox& box) {
  if (!box.HEncenterHan || !box.FEnsyukiten || box.HEndata.ztyp != Dren) return;
  const Rdata& c = box.HEndata;
  const double toward = AngleOfVector(c.ex1, c.ey1, box.Dstart.x, box.Dstart.y);
  EllipsePointAtAngle(toward, c.katamuki, c.r, c.r * c.henpei, c.ex1, c.ey1, box.Kold.x, box.Kold.y);
}

// Direction code of a right click that read nothing: 4, 3, 2, 1 for the quarters from 0 degrees.
uint8_t DirectionCode(const TcadBox& box, double X, double Y) {
  const double t = AngleOfVector(box.Dstart.x, box.Dstart.y, X, Y);
  if (t < 90) return 4;
  if (t < 180) return 3;
  if (t < 270) return 2;
  return 1;
}

void FirstPointRead(TcadBox& box, double X, double Y, const Tpointdbl& V) {
  Tpointdbl P{X, Y};
  const uint8_t k = SenTanZaSenzyo(box.Snap(), 0, 0, P.x, P.y, 0, true, box.HEncenterHan, box.HEndata);
  if ((k == 1 || k == 2) && box.Fsenzyohit) {
    box.Dstart = box.Dold = {P.x + V.x, P.y + V.y};
    MarkHitPoint(box, k == 2 ? 1 : 0, P);
    return;
  }
  if (k != 0 && box.Fsenzyohit) {
    box.S_button = none;
    box.S_Switch = false;
    return;
  }
  P = {X, Y};
  if (!ReadPoint(box, P.x, P.y)) {
    box.S_button = none;
    box.S_Switch = false;
    return;
  }
  box.Dstart = box.Dold = {P.x + V.x, P.y + V.y};
  MarkHitPoint(box, 0, P);
}

void LaterPointRead(TcadBox& box, double X, double Y, const Tpointdbl& V) {
  TRenzokuSenobj& engine = ContinuousEngine(box);
  Tpointdbl P = box.SunPo.renbox == 8 ? Tpointdbl{X, Y} : engine.FLast_point;
  box.MM_Switch = true;
  box.FMhan1 = 0;
  const uint8_t k = SenTanZaSenzyo(box.Snap(), box.Dold.x, box.Dold.y, P.x, P.y, 0, false, box.HEncenterHan, box.HEndata);
  if ((k == 1 || k == 2) && box.Fsenzyohit) {
    box.Kold = {P.x + V.x, P.y + V.y};
    CircleRule(box);
    MarkHitPoint(box, k == 2 ? 1 : 0, box.Kold);
    return;
  }
  if (k != 0 && box.Fsenzyohit) {
    box.S_button = none;
    return;
  }
  P = {X, Y};
  if (!ReadPoint(box, P.x, P.y)) {
    box.S_button = none;
    box.FMhan1 = DirectionCode(box, X, Y);
    return;
  }
  box.Kold = {P.x + V.x, P.y + V.y};
  CircleRule(box);
  MarkHitPoint(box, 0, P);
}

void RenDown(TcadBox& box, TShiftState shift, double X, double Y) {
  // The second press of a double click lands on the point its first click has just fixed: in
  // continuous mode, where the run stays open, taking it would add that point again and a segment
  // of no length. (In single mode the first click has ended the line, and the second begins the
  // next.)
  if ((shift & ssDouble) && box.S_Switch && box.Ftanren_Han) {
    box.S_button = none;
    return;
  }
  MapButton(box, shift, ButtonMap::C);
  box.HEncenterHan = false;
  const Tpointdbl V = OffsetVector(box);
  TRenzokuSenobj& engine = ContinuousEngine(box);
  const double F = box.Fbairitu > 0 ? box.Fbairitu : 1;
  const _M_button b = box.S_button;
  if (!box.S_Switch) {
    if (b == L) {
      box.Dstart = box.Dold = {X + V.x, Y + V.y};
    } else if (b == SR) {
      Tpointdbl P{X, Y};
      if (SenTanZa_Sunpo(box.Snap(), P.x, P.y, 1, X - 100 / F, Y, X + 100 / F, Y, X, Y - 100 / F, X, Y + 100 / F)) {
        box.Dstart = box.Dold = {P.x + V.x, P.y + V.y};
        MarkHitPoint(box, 1, P);
      } else {
        box.S_button = none;
      }
    } else if (b == R) {
      FirstPointRead(box, X, Y, V);
    } else {
      box.S_button = none;
    }
    return;
  }
  if (b == L || b == SL) {
    box.Kold = {X + V.x, Y + V.y};
    box.MM_Switch = true;
  } else if (b == SR || b == R) {
    if (engine.FSenData.empty()) {
      box.S_button = none;
      return;
    }
    if (b == R) {
      LaterPointRead(box, X, Y, V);
      return;
    }
    box.MM_Switch = true;
    box.FMhan1 = 0;
    const std::vector<Rdata> figure = FigureElements(box);
    const Rdata& ref = box.Ftanren_Han ? figure.back() : figure.front();
    const double A = AngleOfVector(ref.x1, ref.y1, engine.FLast_point.x, engine.FLast_point.y);
    Tpointdbl end;
    PolarPoint(A, 1000 / F, ref.x1, ref.y1, end.x, end.y);
    Tpointdbl P{X, Y};
    if (SenTanZa_Sunpo(box.Snap(), P.x, P.y, 1, ref.x1, ref.y1, end.x, end.y, 0, 0, 0, 0)) {
      box.Kold = {P.x + V.x, P.y + V.y};
      MarkHitPoint(box, 1, P);
    } else {
      box.S_button = none;
    }
  } else {
    box.S_button = none;
  }
}

void RenMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.MM_Switch = true;
    box.S_button = none;
    box.FMhan1 = 0;
    return;
  }
  if (!PlainMove(shift)) return;
  if (!box.S_Switch) {
    box.Msg(QStringLiteral(" 始点指示    ") + ClickLegend());
    return;
  }
  if (box.MM_Switch) {
    box.MM_Switch = false;
    return;
  }
  HidePreview(box);
  Compute(box, {X, Y});
  ShowPreview(box);
  box.Msg(QStringLiteral("終点指示    ") + ClickLegend());
}

void RenUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  TRenzokuSenobj& engine = ContinuousEngine(box);
  if (!box.S_Switch) {
    engine.Cls();
    engine.Add(box.Dstart.x, box.Dstart.y, box.HEncenterHan, HitForEngine(box.HEndata));
    box.S_Switch = true;
    return;
  }
  HidePreview(box);
  Compute(box, box.Kold);
  ShowPreview(box);
  engine.Add(engine.FLast_point.x, engine.FLast_point.y, box.HEncenterHan, HitForEngine(box.HEndata));
  box.MM_Switch = false;
  box.S_Switch = true;
  box.Dold = engine.FLast_point;
  KeepMeasuredSizes(box);
  box.PostPanelMessage(panel_note::kStepDone);
}

void RenEsc(TcadBox& box) {
  if (!ContinuousState(box) || ContinuousEngine(box).FSenData.empty()) return;
  HidePreview(box);
  ContinuousEngine(box).Cls();
}

// Places the clipboard stock at the first point of every record of the figure, all in one undo
// step, and empties the engine. An empty stock or one of more than kMaxPlacedStock elements
// places nothing and leaves the undo journal as it was.
void PlaceStockAtFigurePoints(TcadBox& box) {
  TRenzokuSenobj& engine = ContinuousEngine(box);
  Tdrawinp& store = box.MyDraw1();
  HidePreview(box);
  if (!engine.FSenData.empty()) {
    Clip_Get(box, 0, 1);
    const size_t n = store.FCopydata.size();
    if (n > 0 && n <= kMaxPlacedStock) {
      RkoteiSun& p = box.SunPo;
      p.b_x = p.b_y = 1;
      p.H_kakudo = 0;
      p.HeikoEncyoku = 0;
      const double angle = NormalizeAngle(p.H_kakudo + p.Zikukaku);
      store.Dcls();
      for (const RFigureElement& e : engine.FSenData) {
        const Tpointdbl at = e.ztyp == kFigureArc ? Tpointdbl{e.en.x, e.en.y} : Tpointdbl{e.sen.x1, e.sen.y1};
        store.Copy_Mainadd(at.x - box.Dstart.x, at.y - box.Dstart.y, 0, at.x, at.y, angle, 0, 1, 1, p.KakikomiLay,
                           box.FWriteGrupe_No(), box.FWriteReiya_No(), true, 0, false, false);
      }
    }
    store.CopyData_cls();
    store.FDDStrList.clear();
  }
  box.S_Switch = false;
  box.P_Switch = false;
  engine.Cls();
  box.RebuildDisplaySet();
  box.Paint_original(true);
}

// Fixes the figure, adds it as one undo step and draws what the store took.
void CommitFigure(TcadBox& box, bool _Tan_ren) {
  TRenzokuSenobj& engine = ContinuousEngine(box);
  // The figure is brought up to the last live end first: right after a click the figure still
  // ends with the segment that click fixed, which a continuous confirm would otherwise take for
  // the pending one and drop.
  if (_Tan_ren && engine.kazu > 0) {
    Compute(box, engine.FLast_point);
    KeepMeasuredSizes(box);
  }
  engine.FTan_Ren = _Tan_ren;
  engine.Hozon_Kakutei();
  const std::vector<Rdata> elements = FigureElements(box);
  // Lines on the write layer, texts with their strings; the texts show by the repaint of their area.
  DrawCommitted(box, box.AddElementList(elements, static_cast<int32_t>(elements.size()) - 1, &engine.FStrData,
                                        false, false));
  ShowCommittedTexts(box, elements);
  box.S_Switch = false;
  box.P_Switch = false;
  engine.Cls();
}

}  // namespace

TRenzokuSenobj& ContinuousEngine(TcadBox& box) {
  if (!box.MyRenZokuSen) {
    TRenzokuSenobj& engine = box.MyRenZokuSen.emplace<TRenzokuSenobj>();
    box.MyRenZokuSen.SetCls([&engine] { engine.Cls(); });
  }
  return *box.MyRenZokuSen.get<TRenzokuSenobj>();
}

std::vector<Rdata> FigureElements(TcadBox& box) {
  const TRenzokuSenobj& engine = ContinuousEngine(box);
  const uint8_t g = box.FWriteGrupe_No(), layer = box.FWriteReiya_No();
  std::vector<Rdata> out;
  out.reserve(engine.FSenData.size());
  // A room's figure runs to tens of thousands of records per cursor move: each record starts as
  // a copy of one blank record of the write group, which costs less than zeroing it anew.
  Rdata blank;
  blank.glp = g;
  for (const RFigureElement& e : engine.FSenData) {
    Rdata& d = out.emplace_back(blank);
    switch (e.ztyp) {
      case kFigureLine:
        d.ztyp = DrSen;
        d.typ = e.sen.typ != 0 ? e.sen.typ : box.FPentyp;
        d.col = e.sen.col != 0 ? e.sen.col : box.FPencol;
        d.lay = layer;
        d.x1 = e.sen.x1, d.y1 = e.sen.y1, d.x2 = e.sen.x2, d.y2 = e.sen.y2;
        break;
      case kFigureArc:
        d.ztyp = Dren;
        d.typ = e.en.typ != 0 ? e.en.typ : box.FPentyp;
        d.col = e.en.col != 0 ? e.en.col : box.FPencol;
        d.lay = e.en.lay != 0 ? e.en.lay : layer;
        d.ex1 = e.en.x, d.ey1 = e.en.y, d.r = e.en.r, d.henpei = e.en.henpei;
        d.kaisikaku = e.en.kaisikaku, d.syurokaku = e.en.syurokaku, d.katamuki = e.en.katamuki;
        break;
      case kFigurePoint:
        d.ztyp = DrTen;
        d.typ = 1;
        d.col = e.sen.col != 0 ? e.sen.col : box.FPencol;
        d.lay = e.sen.lay != 0 ? e.sen.lay : layer;
        d.tx1 = e.sen.x1, d.ty1 = e.sen.y1;
        break;
      case kFigureText:
        // A text keeps its own attributes; its string goes with it at the commit.
        d.ztyp = DrMozi;
        d.typ = e.moji.typ;
        d.col = e.moji.col;
        d.lay = e.moji.lay != 0 ? e.moji.lay : layer;
        d.mx1 = e.moji.mx1, d.my1 = e.moji.my1, d.mx2 = e.moji.mx2, d.my2 = e.moji.my2;
        d.kakudo = e.moji.kakudo;
        d.no = e.moji.No;
        d.y_t = e.moji.y_t;
        d.mflg1 = e.moji.mflg1;
        d.s = e.s;
        break;
      default:
        out.pop_back();
        continue;
    }
  }
  return out;
}

void DrafRen_Zikou(TcadBox& box, bool _Tan_ren, uint8_t zuhan) {
  if (!ContinuousState(box) || !box.MyRenZokuSen) return;
  if (zuhan == 1) {
    PlaceStockAtFigurePoints(box);
  } else {
    HidePreview(box);
    CommitFigure(box, _Tan_ren);
  }
  if (_Tan_ren) box.PostPanelMessage(panel_note::kSequenceCommitted);
}

void DrafRen_ZikouDraggu(TcadBox& box, bool _Tan_ren) {
  if (!ContinuousState(box) || !box.MyRenZokuSen) return;
  box.P_Switch = true;  // the caller has removed the preview
  CommitFigure(box, _Tan_ren);
  box.PostPanelMessage(panel_note::kSequenceCommitted);
}

void DrafRen_Back(TcadBox& box) {
  TRenzokuSenobj& engine = ContinuousEngine(box);
  if (box.FButonType != dtDrafRen || engine.FSenData.empty()) return;
  if (engine.kazu == 2) box.PostPanelMessage(panel_note::kSequenceCommitted);
  if (engine.FSenData.size() == 1) return;
  HidePreview(box);
  engine.Back();
  ShowPreview(box);
}

void DrafRen_Back2(TcadBox& box) {
  TRenzokuSenobj& engine = ContinuousEngine(box);
  if (box.FButonType != dtDrafRen || engine.FSenData.empty()) return;
  for (size_t n = engine.FSenData.size(); n > 0; --n) {
    HidePreview(box);
    engine.Back();
    ShowPreview(box);
  }
  box.MM_Switch = true;
  box.S_Switch = false;
}

void DrafRenPreviewXor(TcadBox& box, bool flag) {
  if (!box.MyRenZokuSen || !(ContinuousState(box) || flag) || ContinuousEngine(box).FSenData.empty()) return;
  DrawPreview(box);
  box.P_Switch = false;
}

void DrafRen_mojihen_dai(TcadBox& box) {
  const auto& styles = box.FMyMoziRetu();
  ContinuousEngine(box).mozi_dai(styles.data(), static_cast<int>(styles.size()));
}

namespace {

// A read point handed back: the first point, or the next point of the chain with the preview
// drawn again.
bool ContinuousHandBack(TcadBox& b, Sbuttontype, HandBack& h) {
  if (h.gesture) b.RunCommandOperation("DrafRenPreviewXor", false);
  if (!b.S_Switch && h.right) {
    h.Put(b.Dstart);
    b.Dold = b.Dstart;
    b.S_Switch = false;
  } else if (b.S_Switch && h.right) {
    if (h.midpoint) b.RunCommandOperation("DrafRenPreviewXor", false);
    h.Put(b.Kold);
    b.S_Switch = true;
    if (!h.gesture) b.MM_Switch = false;
  } else {
    return false;
  }
  h.lineMarkAt = HandBack::LineMarkAt::Point;
  return true;
}

}  // namespace

namespace {

// ---- Drag gestures ------------------------------------------------------------------------------

// The left drags once the figure has a point: to the right the angle step switch, up the
// confirmation, to the left the single/double switch (the box kind starts again), down-left the
// single/continuous switch.
std::optional<bool> RenGestureOffer(TcadBox& b, const GestureDrag& d) {
  if (!d.left || !b.S_Switch) return std::nullopt;
  const bool box = d.state == dtDrafRenbox;
  const auto offer = [&](const char* hint, int kind) {
    return b.OfferGesture(d.state, d.state, QString::fromUtf8(hint), kind);
  };
  switch (d.sector) {
    case 0: return box ? std::nullopt : std::optional<bool>(offer("角度切替  ", 3));
    case 2: return box ? std::nullopt : std::optional<bool>(offer(" 確定 ", 1));
    case 4:
      if (!box) return offer("単/2切替 ", 3);
      b.All_Esc(false);
      return offer("", 0);
    case 5: return offer(box ? "" : "単連切替 ", box ? 0 : 3);
    default: return std::nullopt;
  }
}

// The accepted offer of the state `target`, by the drag's direction.
void RenGesture(TcadBox& b, Sbuttontype target) {
  if (b.Dra_ichi == 0) {
    RkoteiSun& p = b.SunPo;
    if (p.EnSets_r != 0) {
      b.HHEn_f_kaku = p.EnSets_r;
      p.EnSets_r = 0;
    } else {
      p.EnSets_r = b.HHEn_f_kaku;
    }
    b.RunCommandOperation("DrafRenPreviewXor", false);
    if (b.MyRenZokuSen && b.aids.ErasePreviewElements) {
      const GdiPen saved = b.pen;
      b.pen = GdiPen{PenStyle::Solid, PenMode::Xor, 1, b.drawSettings.FSentakucol2 ^ b.drawSettings.Color};
      b.aids.ErasePreviewElements(b);
      b.pen = saved;
      b.pen.mode = PenMode::Copy;
    }
  } else if (b.Dra_ichi == 4) {
    b.PostPanelMessage(panel_note::kBackToSelection);
  } else if (b.Dra_ichi == 5) {
    b.PostPanelMessage(panel_note::kStepToTakeBack);
  } else if (b.Dra_ichi == 2) {
    b.RunCommandOperation("DrafRenPreviewXor", false);
    b.RunCommandOperation("DrafRen_ZikouDraggu", true);
  } else {
    b.HitButonType = target;
  }
}

}  // namespace

void RegisterContinuousCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtDrafRen_MouseDown", RenDown);
  t.RegisterMove("dtDrafRen_MouseMove", RenMove);
  t.RegisterRelease("dtDrafRen_MouseUp", RenUp);
  t.RegisterCancelStep("dtDrafRen_Esc", RenEsc);
  t.RegisterHandBack("dtDrafRen", ContinuousHandBack);
  t.RegisterHandBack("dtDrafRenbox", ContinuousHandBack);
  for (const char* s : {"dtDrafRen", "dtDrafRenbox"}) {
    t.RegisterGestureOffer(s, RenGestureOffer);
  }
  t.RegisterGestureExecute("dtDrafRen", [](TcadBox& b, TShiftState) { RenGesture(b, dtDrafRen); });
  t.RegisterGestureExecute("dtDrafRenbox", [](TcadBox& b, TShiftState) { RenGesture(b, dtDrafRenbox); });
  ContinuousEngine(box);
  DrafRen_mojihen_dai(box);
  // The canvas's own switch-off of the preview draws it once more with the preview pen.
  box.aids.ErasePreviewElements = [](TcadBox& b) {
    if (!ContinuousEngine(b).FSenData.empty()) DrawPreview(b);
  };
  // The gestures and point readers of the canvas reach the preview and the gesture commit by name.
  box.handlers().RegisterOperation("DrafRenPreviewXor", [](TcadBox& b, bool flag) { DrafRenPreviewXor(b, flag); });
  box.handlers().RegisterOperation("DrafRen_ZikouDraggu", [](TcadBox& b, bool flag) { DrafRen_ZikouDraggu(b, flag); });
  // After a full redraw the preview is put back.
  RegisterRedrawRows(box, {"dtDrafRen", "dtDrafRenbox"}, {nullptr, [](TcadBox& b) { DrafRenPreviewXor(b, false); }});
}

}  // namespace kelvo
