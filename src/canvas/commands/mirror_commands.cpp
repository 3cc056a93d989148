// The mirror commands' handlers, the base-line pick, the result drawing and the commit.
#include "canvas/commands/mirror_commands.h"
#include "canvas/preview_layer.h"

#include "canvas/commands/command_support.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/range_selection.h"
#include "geometry/segment_range.h"
#include "render/copy_buffer_drawing.h"
#include "store/copy_placement.h"
#include "store/mirror_record.h"

#include <cmath>

namespace kelvo {

namespace {

// A selection mark no other code uses, held by the selected elements a mirror move keeps
// while the others are deleted.
constexpr uint8_t kKeptSelection = 0xA7;

// These are the kinds a mirror move may delete from the drawing. A selected element of another
// kind survives, because DeleteMirroredSources takes it out of the selection for the deletion.
bool Reflected(const Rdata& d) { return d.ztyp == DrSen || d.ztyp == DrTen || d.ztyp == DrMozi || d.ztyp == Dren; }

// Deletes, after a new undo step was opened, the selected elements of editable layers that the
// mirror reproduces; other selected elements stay selected.
void DeleteMirroredSources(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  // The undo step is opened before the empty check, so a move on an empty drawing still has one
  // for the records MirrorCommit adds afterwards.
  store.Dcls();
  if (store.Fdata.empty()) return;
  for (Rdata& d : store.Fdata)
    if (d.flg == 1 && !Reflected(d)) d.flg = kKeptSelection;
  // The destructor puts mark 1 back however the block below is left, so the temporary mark cannot
  // stay in the store.
  struct Restore {
    Tdrawinp& s;
    ~Restore() {
      for (Rdata& d : s.Fdata)
        if (d.flg == kKeptSelection) d.flg = 1;
    }
  };
  {
    // The inner block ends before the redraw, so Drawit already finds the kept elements with mark
    // 1 again.
    Restore restore{store};
    store.data_sakuzyo3();
  }
  box.HideRingCursor();
  box.Ring_Switch = true;
  box.Drawit(false, false);
}

// A left press at on1 picks an existing line as the axis. Right presses give its two points, the
// first at on1 and the second at on2. The press only records positions; MirrorUp acts on them.
void MirrorDown(TcadBox& box, TShiftState shift, double x, double y) {
  MapButton(box, shift, ButtonMap::A);
  if (box.FB_Switch == on1 && box.S_button == L) {
    box.DDold = {x, y};
  } else if (box.FB_Switch == on1 && box.S_button == R) {
    // The raw press position goes in first, then the read gets Dold to work on. What it leaves
    // there is the first axis point.
    box.Dold = {x, y};
    ReadMarkedPoint(box, x, y, box.Dold);
  } else if (box.FB_Switch == on2 && box.S_button == R) {
    box.Kold = {x, y};
    ReadMarkedPoint(box, x, y, box.Kold);
  }
}

void MirrorMove(TcadBox& box, TShiftState shift, double x, double y) {
  if (GestureRuns(box, shift, x, y)) {
    // With the button cleared, the release that ends the gesture falls out at the first test of
    // MirrorUp and picks nothing.
    box.S_button = none;
    return;
  }
  if (box.FB_Switch == on1)
    box.Msg(QStringLiteral("基準線指示[左クリック]　1点目指示「右クリック]"));
  else if (box.FB_Switch == on2)
    box.Msg(QStringLiteral("2点目指示[右クリック]"));
}

void MirrorUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (box.FB_Switch == on1 && box.S_button == R) {
    box.FB_Switch = on2;
  } else if (box.FB_Switch == on1 && box.S_button == L) {
    double x1, y1, x2, y2;
    // On a miss the step stays at on1, so the user can simply click again. The four ends are unset
    // then and must not be read.
    if (!PickLineAtPoint(box, double(box.DDold.x), double(box.DDold.y), x1, y1, x2, y2)) {
      box.Msg(QStringLiteral("線がありません！"));
      return;
    }
    MirrorCommit(box, x1, y1, x2, y2);
  } else if (box.FB_Switch == on2 && box.S_button == R) {
    MirrorCommit(box, box.Dold.x, box.Dold.y, box.Kold.x, box.Kold.y);
  }
}

}  // namespace

bool PickLineAtPoint(TcadBox& box, double px, double py, double& x1, double& y1, double& x2, double& y2) {
  // Written as a negation so that a NaN scale is refused along with zero and negative ones, before
  // the division.
  if (!(box.Fbairitu > 0)) return false;
  const Tdrawinp& store = box.MyDraw1();
  // The reach shrinks as the view is enlarged: at scale 2 it is 2 drawing units, at scale 0.5 it
  // is 8.
  const double h = 4.0 / box.Fbairitu;
  for (const Rsakuga& k : store.FSakugaData) {
    if (k.DataBan < 0 || size_t(k.DataBan) >= store.Fdata.size()) continue;
    const Rdata& d = store.Fdata[size_t(k.DataBan)];
    if (d.ztyp != DrSen || LayerStateOf(store, d) != 2) continue;
    if (!LineNearPoint(d, px, py, h)) continue;
    x1 = d.x1, y1 = d.y1, x2 = d.x2, y2 = d.y2;
    return true;
  }
  return false;
}

std::vector<Rdata> MirrorResultRecords(TcadBox& box, double X1, double Y1, double X2, double Y2, bool flg) {
  const Tdrawinp& store = box.MyDraw1();
  const MirrorAxis axis = MirrorAxisOf(X1, Y1, X2, Y2);
  std::vector<Rdata> out;
  // Each record is taken by value, since MirrorRecord changes it in place and the copy buffer must
  // stay as it was for Copy_Hantenadd.
  for (Rdata c : store.FCopydata) {
    // A text whose string index lies outside the string list is left out.
    if (c.ztyp == DrMozi && (c.s < 0 || c.s >= store.FDDStrList.size())) continue;
    if (!MirrorRecord(axis, c) || c.glp >= kGroups || c.lay >= kLayers) continue;
    c.flg = flg ? 1 : 0;
    out.push_back(c);
  }
  return out;
}

void MirrorResultDraw(TcadBox& box, double X1, double Y1, double X2, double Y2, bool flg) {
  const std::vector<Rdata> records = MirrorResultRecords(box, X1, Y1, X2, Y2, flg);
  if (records.empty()) return;
  const bool smooth = box.drawSettings.FDi2D_han;
  box.pen.mode = PenMode::Copy;
  box.brush.style = BrushStyle::Clear;
  auto dc = box.Context();
  dc->brush = box.brush;
  const ViewTransform view = box.View();
  RenderContext rc(view, box.drawSettings, box.drawing().pens, *dc);
  rc.drawing = &box.drawing();
  rc.layout = &box.MyMoziView;
  rc.input = box.ports().input;
  rc.d2d = smooth;
  dc->antialiased = smooth && box.drawSettings.FDi2Dsai_han;
  // The records are already where they land: the placement leaves them as they are.
  const CopyPlacement still = CopyPlacement::FromParts(0, 0, 0, 0, 0, 1, 1);
  CopyRecordStyle style;
  style.kind = CopyDrawKind::Result;
  dc->BeginDraw();
  for (const Rdata& c : records) {
    // 1 selects the selection colour, used for a move's result; texts stay at 0 in either case.
    style.colourKind = flg && c.ztyp != DrMozi ? 1 : 0;
    DrawCopyRecord(rc, still, c, style);
  }
  dc->EndDraw();
  box.pen = dc->pen;
  box.pen.mode = PenMode::Copy;
  box.ports().surface->Repaint();
}

void MirrorCommit(TcadBox& box, double X1, double Y1, double X2, double Y2) {
  // This test comes before anything is deleted or switched, so a refused axis costs only the
  // picked points and the step returns to on1.
  if (!MirrorAxisOf(X1, Y1, X2, Y2).usable) {
    box.Msg(QStringLiteral("基準線の2点が近すぎます。指示し直してください"));
    box.FB_Switch = on1;
    box.S_button = none;
    return;
  }
  // Read now, because SwitchCommand below changes the state, while the painting and the commit
  // still need to know which command was running.
  const bool move = box.FButonType == dtIdoHanten;
  if (move) {
    DeleteMirroredSources(box);
    box.SwitchCommand(dtIdoFree, Keep::Everything);
    box.DrawGrid();
    // The buffer's preview lies on the preview layer, which the full redraw leaves alone: it goes
    // with the sources it showed.
    ClearPreviews(box);
  } else {
    box.SwitchCommand(dtCopyFree, Keep::Everything);
  }
  box.handlers().RunCancelStep(box, "dtCopyFree_Esc");
  MirrorResultDraw(box, X1, Y1, X2, Y2, move);
  box.MyDraw1().Copy_Hantenadd(X1, Y1, X2, Y2, move ? 1 : 0);
  // The mirror handlers act only at on1 and on2, so _off ends the pick.
  box.FB_Switch = _off;
  box.S_button = none;
  box.PostPanelMessage(panel_note::kMirrorDone);
  box.RebuildDisplaySet();
}

void RegisterMirrorCommands(HandlerTable& t) {
  t.RegisterPress("dtIdoHanten_MouseDown", MirrorDown);
  t.RegisterMove("dtIdoHanten_MouseMove", MirrorMove);
  t.RegisterRelease("dtIdoHanten_MouseUp", MirrorUp);
}

}  // namespace kelvo
