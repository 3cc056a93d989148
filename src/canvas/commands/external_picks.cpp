// The external transform's picks on the canvas.
#include "canvas/commands/external_picks.h"

#include "canvas/commands/command_support.h"

namespace kelvo {

namespace {

// The colour a picked line or circle is redrawn in (0x00BBGGRR).
constexpr uint32_t kPickedColour = 0x004080FF;

// Kinds 1 and 5 upwards collect a chain of points; 0, 2, 3 and 4 are completed by a single press
// and release.
bool ChainKind(const TcadBox& box) { return box.FGkasen == 1 || box.FGkasen >= 5; }
bool PickState(const TcadBox& box) { return box.FButonType == dttenGaibu || box.FButonType == dttenGaibuopt; }

Tpointdbl ChainPoint(const TSupuLineobj& s, int i) { return {s.Sp_X[static_cast<size_t>(i)], s.Sp_Y[static_cast<size_t>(i)]}; }
// Chain points count from 1, so `kazu` is also the index of the last one. Call this only when the
// chain holds a point.
Tpointdbl LastPoint(const TSupuLineobj& s) { return ChainPoint(s, s.kazu); }

Tpointdbl Plus(const Tpointdbl& a, const Tpointdbl& b) { return {a.x + b.x, a.y + b.y}; }

void BandPen(TcadBox& box) { XorPen(box, box.drawSettings.FSentakucol2, 1); }

// Draws in XOR, so a second call with the same ends takes the band off again. Callers use it for
// that, and only while P_Switch is false, which means a band is on the screen.
void DrawBand(TcadBox& box, const Tpointdbl& from, const Tpointdbl& to) {
  BandPen(box);
  DrawSegment(box, from, to, 1);
  CopyPen(box, box.drawSettings.FSentakucol2, 1);
}

// Stores the pressed point, shifted by the offset vector, for PickUp to act on. In a chain
// FB_Switch selects the field: Dstart for the first point, Kold for the second, Dold for later
// ones; ChainUp reads them back by the same rule.
void PickDown(TcadBox& box, TShiftState shift, double x, double y) {
  if (!MapButton(box, shift, ButtonMap::A)) return;
  const Tpointdbl offset = OffsetVector(box);
  const bool right = box.S_button == R;
  Tpointdbl p{x, y};
  if (right && !ReadPoint(box, p.x, p.y)) {
    // With the button cleared, the release that follows takes no point.
    box.S_button = none;
    return;
  }
  const Tpointdbl at = Plus(p, offset);
  if (!ChainKind(box)) {
    box.Dstart = at;
    box.Dold = right ? Tpointdbl{x, y} : at;
    // Arms PickUp for the single picks; a gesture during the drag disarms it again.
    box.S_Switch = true;
    box.SunPo.Enc_za = at;
    if (right) MarkHitPoint(box, 0, at);
    return;
  }
  switch (box.FB_Switch) {
    case _off:
      box.Dstart = box.Dold = box.Kold = at;
      if (!right) box.Sold = at;
      break;
    case on1:
      box.Kold = at;
      break;
    default:
      box.Dold = at;
      break;
  }
  box.SunPo.Enc_za = at;
  if (right) MarkHitPoint(box, 0, at);
  box.Hit_Switch = !right || box.FB_Switch != _off;
}

void PickMove(TcadBox& box, TShiftState shift, double x, double y) {
  if (!ChainKind(box)) {
    if (GestureRuns(box, shift, x, y)) {
      box.S_Switch = false;
      box.S_button = none;
    } else {
      box.Msg(QStringLiteral("点    [左クリック（自由）：右クリック（点読取り）]"));
    }
    return;
  }
  TSupuLineobj& chain = box.MySpline;
  // Both tests matter: LastPoint below needs at least one stored point.
  const bool started = box.FB_Switch != _off && chain.kazu > 0;
  if (GestureRuns(box, shift, x, y)) {
    // The band is taken off once as the gesture starts, and P_Switch then keeps later moves from
    // drawing it back in.
    if (started && !box.P_Switch) DrawBand(box, LastPoint(chain), box.Sold);
    box.S_button = none;
    box.P_Switch = true;
    box.Hit_Switch = false;
    return;
  }
  if (!PlainMove(shift)) return;
  if (!started) {
    box.Msg(QStringLiteral("開始点指示    [左クリック（自由）：右クリック（点読取り）]"));
    return;
  }
  BandPen(box);
  // Old band off, new band on: with Sold at (10, 0) and the cursor now at (20, 5), the side to
  // (10, 0) is drawn a second time and vanishes, then the side to (20, 5) appears.
  if (!box.P_Switch) DrawSegment(box, LastPoint(chain), box.Sold, 1);
  DrawSegment(box, LastPoint(chain), {x, y}, 1);
  CopyPen(box, box.drawSettings.FSentakucol2, 1);
  // Sold must be exactly the end just drawn, or the next XOR pass would leave traces.
  box.Sold = {x, y};
  box.P_Switch = false;
  box.Msg(QStringLiteral("終点指示（開始点）    ") + ClickLegend());
}

// A picked line (kind 2) or circle (kind 3): copied into the buffer and shown picked.
void PickElement(TcadBox& box, bool line) {
  const int32_t index = line ? box.PickLineOnlyAt(box.Dstart.x, box.Dstart.y) : box.PickArcAt(box.Dstart.x, box.Dstart.y);
  if (index < 0 || index >= static_cast<int32_t>(box.MyDraw1().Fdata.size())) {
    box.ShowCanvasMessage(line ? QStringLiteral("線無") : QStringLiteral("円無"), false);
    return;
  }
  const Rdata d = box.MyDraw1().Fdata[static_cast<size_t>(index)];
  if (d.ztyp == (line ? DrSen : Dren)) box.MyDraw1().Copydata_add(d, 200);
  CopyPen(box, kPickedColour, 1);
  if (line) {
    DrawSegment(box, {d.x1, d.y1}, {d.x2, d.y2}, d.typ);
  } else if (box.figures.Arcd2) {
    box.figures.Arcd2(box, d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki, d.typ);
  }
  // Posted after the element has gone into the copy buffer, so the buffer is already filled when
  // the note goes out.
  box.PostPanelMessage(panel_note::kPointPicked);
  box.S_Switch = false;
}

// Adds the point stored by PickDown and advances FB_Switch from _off to on1 to on2, where it stays
// for all further points.
void ChainUp(TcadBox& box) {
  TSupuLineobj& chain = box.MySpline;
  if (box.FB_Switch == _off) {
    box.FB_Switch = on1;
    chain.Add(box.Dstart.x, box.Dstart.y);
    box.PostPanelMessage(panel_note::kPointPicked);
    return;
  }
  // Chosen before FB_Switch is set to on2 below; afterwards the second point could no longer be
  // told from later ones.
  const Tpointdbl next = box.FB_Switch == on1 ? box.Kold : box.Dold;
  box.FB_Switch = on2;
  // Read before Add, which makes `next` the last point.
  const Tpointdbl last = LastPoint(chain);
  // The band goes before the lasting side is drawn, since an XOR pass afterwards would damage
  // pixels the two share.
  if (!box.P_Switch) DrawBand(box, last, box.Sold);
  box.P_Switch = true;  // no band on the screen until the next move draws one
  CopyPen(box, box.drawSettings.FSentakucol2, 1);
  DrawSegment(box, last, next, 1);
  chain.Add(next.x, next.y);
  box.Hit_Switch = false;
  box.PostPanelMessage(panel_note::kPointPicked);
}

void PickUp(TcadBox& box, TShiftState, double, double) {
  if (ChainKind(box)) {
    if (box.M_button != none) {
      // A release that ends a gesture adds no point; it only records that no band is showing.
      box.P_Switch = true;
      box.Hit_Switch = false;
    } else if (box.S_button != none) {
      ChainUp(box);
    }
    return;
  }
  if (box.S_button == none || !box.S_Switch) return;
  // Chain kinds have returned above, so of the positive kinds only 4 reaches the default branch.
  switch (box.FGkasen) {
    case 0:
      box.PostPanelMessage(panel_note::kPointPicked);
      box.S_Switch = false;
      break;
    case 2:
      PickElement(box, true);
      break;
    case 3:
      PickElement(box, false);
      break;
    default:
      box.ShowCanvasMessage(QStringLiteral("文字はまだ未対応"), false);
      break;
  }
}

}  // namespace

// Paints over the chain with the copy pen in the drawing's Color, because its sides were drawn
// with a copy pen and XOR would not remove them. Points and switches are not reset here. The
// single picks leave FB_Switch alone, so with it at _off nothing is drawn.
void ExternalPickEsc(TcadBox& box) {
  if (!PickState(box) || box.FB_Switch == _off) return;
  const TSupuLineobj& chain = box.MySpline;
  CopyPen(box, box.drawSettings.Color, 1);
  if (chain.kazu < 2) {
    DrawSegment(box, box.Dstart, box.Sold, 1);
  } else {
    // Three points give two sides, 1-2 and 2-3; the band from point 3 to Sold follows only if it
    // is showing.
    for (int i = 1; i < chain.kazu; ++i) DrawSegment(box, ChainPoint(chain, i), ChainPoint(chain, i + 1), 1);
    if (!box.P_Switch) DrawSegment(box, LastPoint(chain), box.Sold, 1);
  }
}

void RedrawSplinePoints(TcadBox& box) {
  const Sbuttontype s = box.FButonType;
  // The range test relies on the order of the Sbuttontype values, so a state inserted between
  // dtHanipg and dthanipgm would be served too. Keep this in step with the names listed in
  // RegisterExternalPicks.
  const bool served = (s >= dtHanipg && s <= dthanipgm) || s == dtSupuLine || PickState(box);
  if (!served || box.FB_Switch == _off) return;
  const TSupuLineobj& chain = box.MySpline;
  CopyPen(box, box.drawSettings.FSentakucol2, 1);
  // Draws the stored sides only, without the band; a chain of one point draws nothing.
  for (int i = 1; i < chain.kazu; ++i) DrawSegment(box, ChainPoint(chain, i), ChainPoint(chain, i + 1), 1);
}

void RegisterExternalPicks(TcadBox& box) {
  HandlerTable& h = box.handlers();
  h.RegisterPress("ExternalPickDown", PickDown);
  h.RegisterMove("ExternalPickMove", PickMove);
  h.RegisterRelease("ExternalPickUp", PickUp);
  h.RegisterCancelStep("ExternalPickEsc", [](TcadBox& b) { ExternalPickEsc(b); });
  // The rows also cover states whose presses are not handled here, because they keep their points
  // in the same MySpline.
  RegisterRedrawRows(box, {"dtHanipg", "dtHanipgc", "dthanipgm", "dtSupuLine", "dttenGaibu", "dttenGaibuopt"},
                     {RedrawSplinePoints, nullptr});
}

}  // namespace kelvo
