// The floor-area input: corners read with the measuring snap, circles picked under the cursor,
// each figure a row of the builder held in MyYukaMen; the overlay, the output, step back and
// cancel.
#include "canvas/commands/areas/floor_area_commands.h"

#include "calc_objects/areas/floor_area.h"
#include "canvas/commands/areas/area_output.h"
#include "canvas/commands/attribute_commands.h"
#include "canvas/commands/calc_notices.h"
#include "canvas/commands/command_support.h"
#include "canvas/panel_notifications.h"
#include "settings/program_settings.h"
#include "snap/snap.h"

#include <cmath>

namespace kelvo {
namespace {

// The symbol circle is drawn and written flattened.
constexpr double kSymbolFlattening = 0.7;

// Hands back the builder already held, so the write group, layer, scale and text style passed on
// are those in force when the first figure was started. Changing them between two figures does not
// reach the builder through this method. The text styles go in as a copy.
TYukaMenobj& EnsureBuilder(TcadBox& box) {
  if (TYukaMenobj* b = FloorAreaOf(box)) return *b;
  const TRRmoziretu2& styles = box.FMyMoziRetu();
  return box.MyYukaMen.emplace<TYukaMenobj>(box.FWriteGrupe_No(), box.FWriteReiya_No(), WriteScale(box),
                                            std::vector<Rmoziretu2>(styles.begin(), styles.end()), box.FMozi_No,
                                            box.FMozi_No, settings().RFirstData22);
}

// An empty result means there is nothing to ask for at this step, and YukaMove then leaves the
// message line as it is. That holds for a circle after the first step and for a triangle at on3,
// where n stays 0.
QString Prompt(uint8_t kind, _Bswitch step) {
  if (kind == kYukaCircle) return step == _off ? QStringLiteral(u"円または、円弧指示") : QString();
  const QString name = kind == kYukaTriangle ? QStringLiteral(u"三角形") : QStringLiteral(u"四角形");
  int n = 0;
  switch (step) {
    case _off: n = 1; break;
    case on1: n = 2; break;
    case on2: n = 3; break;
    case on3: n = kind == kYukaQuadrilateral ? 4 : 0; break;
    default: break;
  }
  if (n == 0) return {};
  return name + QStringLiteral(u"　%1点目指示    [左クリック：右クリック（点読取り）]").arg(n);
}

// Stores the corner for the current step but does not advance it; YukaUp does that on release.
// Setting S_button to none on a refused button or a failed snap is what makes YukaUp ignore the
// release.
void YukaDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!MapButton(box, shift, ButtonMap::A)) {
    box.S_button = none;
    return;
  }
  // The raw cursor position is kept before the snap moves x and y, because YukaUp picks the circle
  // under the cursor and not at the snapped point.
  if (box.FB_Switch == _off) box.Sold = {X, Y};
  double x = X, y = Y;
  if (!SenTanZaSokutei(box.Snap(), x, y, 0)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl p{x, y};
  switch (box.FB_Switch) {
    // The first corner fills all four points, so none keeps a value from the previous figure. A
    // triangle (0,0), (4,0), (0,3) is thus added with Mold still at (0,0), its first corner.
    case _off: box.Dstart = box.Dold = box.Kold = box.Mold = p; break;
    case on1: box.Dold = p; break;
    case on2: box.Kold = p; break;
    case on3: box.Mold = p; break;
    default: break;
  }
  box.MarkHitPoint(0, x, y);
}

void YukaMove(TcadBox& box, TShiftState shift, double X, double Y) {
  // Once a gesture has taken the move, clearing S_button keeps its release from being counted as a
  // corner.
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  const QString prompt = Prompt(box.SunPo.YukaMenType, box.FB_Switch);
  if (!prompt.isEmpty()) box.Msg(prompt);
}

// Needs a builder to exist. The release of the first corner creates it, and output and cancel free
// it together with setting the step back to _off, so the steps that lead here have one.
void AddFigure(TcadBox& box, uint8_t kind) {
  box.FB_Switch = _off;
  ShowCalcNotices(FloorAreaOf(box)->Add(box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y, box.Kold.x,
                                        box.Kold.y, box.Mold.x, box.Mold.y, kind));
  RedrawYukaOverlay(box);
}

// Advances the step after YukaDown has stored the point. A quadrilateral runs _off, on1, on2, on3
// and is added on the fourth release; a triangle is added at on2, the third. AddFigure returns the
// step to _off for the next figure.
void YukaUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  const uint8_t kind = box.SunPo.YukaMenType;
  switch (box.FB_Switch) {
    case _off: {
      TYukaMenobj& b = EnsureBuilder(box);
      if (kind != kYukaCircle) {
        box.FB_Switch = on1;
        break;
      }
      // A circle row is made at once; a click that picks no element stays at the first step,
      // since corner points would make no row of this kind.
      if (ReadEntityAttributes(box, false, box.Sold.x, box.Sold.y)) {
        ShowCalcNotices(b.EnAdd(box.Sold.x, box.Sold.y, box.SunPo.ZokuSeiData, kYukaCircle));
        RedrawYukaOverlay(box);
      }
      break;
    }
    case on1:
      box.FB_Switch = on2;
      box.PostPanelMessage(panel_note::kRangeChanged);
      break;
    case on2:
      if (kind == kYukaTriangle) AddFigure(box, kYukaTriangle);
      else box.FB_Switch = on3;
      break;
    case on3: AddFigure(box, kind); break;
    default: break;
  }
}

}  // namespace

TYukaMenobj* FloorAreaOf(const TcadBox& box) { return box.MyYukaMen.get<TYukaMenobj>(); }

// The result points into `r`, so the row must outlive it and the builder's list must not change
// while it is in use. A kind or sub-kind not listed gives no texts and no lines.
YukaRowParts RowParts(const RYukaData& r) {
  YukaRowParts p;
  switch (r.KType) {
    case kYukaTriangle:
      p.texts = {&r.Yokostr, &r.Tatestr};
      // The line is left out only when its ends coincide in both directions. From (0,0) to (0,5)
      // the x difference is 0, but the 5 in y keeps it.
      if (std::fabs(r.YaSen.x2 - r.YaSen.x1) >= 0.00001 || std::fabs(r.YaSen.y2 - r.YaSen.y1) >= 0.00001)
        p.lines = {&r.YaSen};
      break;
    case kYukaQuadrilateral:
      if (r.Box_Type == 0) {
        p.texts = {&r.Yokostr, &r.Tatestr};
      } else if (r.Box_Type == 1) {
        p.texts = {&r.Yokostr, &r.Tatestr, &r.Tate2str};
        p.lines = {&r.YaSen};
      } else if (r.Box_Type == 2) {
        p.texts = {&r.Yokostr, &r.Tatestr, &r.Tate2str};
        p.lines = {&r.YaSen, &r.YaSen2, &r.YaSen3};
      }
      break;
    case kYukaCircle:
      if (r.Box_Type == 0 || r.Box_Type == 2) {
        p.texts = {&r.Yokostr};
        p.lines = {&r.YaSen};
      } else if (r.Box_Type == 1) {
        p.texts = {&r.Yokostr, &r.Tatestr, &r.Ekakustr, &r.Tate2str};
        p.lines = {&r.YaSen, &r.YaSen2, &r.YaSen3, &r.YaSen4};
      }
      break;
    default: break;
  }
  return p;
}

void RedrawYukaOverlay(TcadBox& box) {
  const TYukaMenobj* b = FloorAreaOf(box);
  if (!b || box.FButonType != dtYuka) return;
  const GdiPen saved = box.pen;
  CopyPen(box, box.XorColor(PenColour(box, box.FPencol)), 1);
  for (const RYukaData& r : b->FYukaData) {
    const Renkodata& e = r.FugoEn;
    if (box.figures.Arcd2)
      box.figures.Arcd2(box, e.x, e.y, e.r, kSymbolFlattening, e.kaisikaku, e.syurokaku, e.katamuki, 1);
    DrawAreaText(box, r.Fugostr, b->FStr_No);
    const YukaRowParts parts = RowParts(r);
    for (const Rmoziko* m : parts.texts) DrawAreaText(box, *m, b->FStr_No);
    for (const RSendata* s : parts.lines) DrawSegment(box, {s->x1, s->y1}, {s->x2, s->y2}, s->typ);
  }
  box.pen = saved;
  // Restoring the saved pen also brings back its old mode, so copy mode has to be set after it.
  box.pen.mode = PenMode::Copy;
}

// Order matters here: the figures are committed first, the table is then built from the same rows,
// and the builder is freed last because the table's data belongs to it.
void YukaMen_Hozon(TcadBox& box) {
  TYukaMenobj* b = FloorAreaOf(box);
  if (box.FButonType != dtYuka || !b) return;
  AreaElementWriter out(box);
  for (const RYukaData& r : b->FYukaData) {
    out.Text(r.Fugostr);
    out.Circle(r.FugoEn, kSymbolFlattening, 1, box.FPencol);
    const YukaRowParts parts = RowParts(r);
    for (const Rmoziko* m : parts.texts) out.Text(*m);
    for (const RSendata* s : parts.lines) out.Line(*s, box.FPencol);
  }
  out.Commit();
  b->HyouSakuZu();
  // Strings already in the copy buffer stay, and the table's text indices are moved past them.
  // With 3 strings there, a table text with index 0 becomes index 3.
  AreaTableToCopyBuffer(box, b->FHyouData, b->FHyouStrData, box.FPencol, false);
  box.RebuildDisplaySet();
  ResetTablePlacing(box);
  box.MyYukaMen.reset();
  box.FB_Switch = _off;
}

// The step is left alone, so corners already read for an unfinished figure stay pending.
void YukaMen_Back(TcadBox& box) {
  TYukaMenobj* b = FloorAreaOf(box);
  if (!b) return;
  b->Back();
  box.Paint_original(false);
}

void dtYuka_Esc(TcadBox& box) {
  if (box.FButonType != dtYuka || !FloorAreaOf(box)) return;
  // The builder goes before the redraw, so RedrawYukaOverlay finds none and draws nothing.
  box.MyYukaMen.reset();
  box.FB_Switch = _off;
  box.Drawit(false, false);
}

void RegisterFloorAreaCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtYuka_MouseDown", YukaDown);
  t.RegisterMove("dtYuka_MouseMove", YukaMove);
  t.RegisterRelease("dtYuka_MouseUp", YukaUp);
  t.RegisterCancelStep("dtYuka_Esc", dtYuka_Esc);
  // The overlay takes the first slot of the redraw row, for previews drawn in copy mode; there are
  // no XOR previews to put back.
  box.handlers().RegisterRedraw("dtYuka", {RedrawYukaOverlay, nullptr});
}

}  // namespace kelvo
