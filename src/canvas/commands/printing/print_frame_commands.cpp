// The print-range command: the frame floats with the pointer as an XOR outline, a click fixes it
// (notification 1135), a right click on the fixed frame releases it (1140); the frame writing.
#include "canvas/commands/printing/print_frame_commands.h"
#include "canvas/preview_layer.h"

#include "canvas/commands/command_support.h"
#include "render/boxes.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

constexpr uint32_t kAqua = 0xFFFF00;  // 0x00BBGGRR

QString Prompt() { return QStringLiteral("印刷範囲を指定"); }

// Draws the frame with its further sheets at the corners in XOR, aqua, width 1.
void XorFrame(TcadBox& box, double x1, double y1, double x2, double y2, double kakudo) {
  const GdiPen saved = box.pen;
  XorPen(box, kAqua, 1);
  box.BoxSenTod3(x1, y1, x2, y2, kakudo, 1, 1);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

// Draws the frame at the stored corners in copy mode, in plain pixels even when the canvas draws
// antialiased: a blended stroke shows no true aqua, and the XOR outline that takes the fixed frame
// off again could not clear its blended edge, which would stay on the screen.
void CopyFrame(TcadBox& box, double kakudo, uint32_t colour, int32_t width) {
  const GdiPen saved = box.pen;
  const bool smooth = box.drawSettings.FDi2D_han;
  box.drawSettings.FDi2D_han = false;
  CopyPen(box, colour, width);
  box.BoxSenTod3(box.Pleft_x, box.Pleft_y, box.PRight_x, box.PRight_y, kakudo, 1, 1);
  box.drawSettings.FDi2D_han = smooth;
  box.pen = saved;
}

// Takes the fixed frame off the screen. It was drawn in copy mode over whatever lay beneath, which
// an XOR outline cannot bring back: the view is drawn again, and with the frame no longer fixed
// the redraw does not put it back.
void TakeFixedFrameOff(TcadBox& box, double) {
  // A frame held after a turn was drawn in XOR on the preview layer: that goes too.
  ClearPreviews(box);
  box.FB_Switch = _off;
  box.RedrawRect(box.image().rect());
}

void PlaceStored(TcadBox& box) { PrintFramePlace(box, box.Pleft_x, box.Pleft_y, box.PRight_x, box.PRight_y); }

// Something of the frame is on the screen: the fixed frame or a floating outline.
bool FrameShown(const TcadBox& box) { return box.FB_Switch == on1 || !box.P_Switch; }

void PrintDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (shift == (ssLeft | ssRight)) box.S_button = none;
  else MapButton(box, shift, ButtonMap::A);
  if (box.FB_Switch != _off) return;
  // Without a printable page no click can fix a frame.
  if (!PrintFrameUsable(box)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl at{X, Y};
  if (box.S_button == L) {
    box.Dstart = box.Dold = at;
    box.Pleft_x = X, box.Pleft_y = Y;
    PlaceStored(box);
  } else if (box.S_button == R) {
    box.Dstart = at;
    box.FMhan1 = 0;
    double px = X, py = Y;
    if (!ReadPoint(box, px, py)) {
      // The main window shows the panel's anchor picker on the following release.
      box.S_button = none;
      box.FB_Switch = _off;
      box.FMhan1 = 1;
      return;
    }
    box.Dstart = box.Dold = at;
    box.Mold = {px, py};
    box.Pleft_x = px, box.Pleft_y = py;
    PlaceStored(box);
  }
}

void PrintMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    // The gesture takes the press: the floating outline goes and the pending click is dropped.
    if (!box.P_Switch) {
      box.Msg(Prompt());
      Tpointdbl n = box.Dstart, f;
      PrintFramePlace(box, n.x, n.y, f.x, f.y);
      XorFrame(box, n.x, n.y, f.x, f.y, box.HHkakudo);
    }
    box.P_Switch = true;
    box.S_button = none;
    box.FMhan1 = 0;
    return;
  }
  if (!PlainMove(shift) || box.FB_Switch != _off || !PrintFrameUsable(box)) return;
  box.Msg(Prompt());
  if (!box.P_Switch) XorFrame(box, box.Pleft_x, box.Pleft_y, box.PRight_x, box.PRight_y, box.HHkakudo);
  box.Pleft_x = X, box.Pleft_y = Y;
  PlaceStored(box);
  box.HHkakudo = box.SunPo.pri_kakudo;
  XorFrame(box, box.Pleft_x, box.Pleft_y, box.PRight_x, box.PRight_y, box.SunPo.pri_kakudo);
  box.P_Switch = false;
}

void PrintUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (box.FB_Switch == _off && (box.S_button == L || box.S_button == R)) {
    box.PostPanelMessage(panel_note::kRangeFixed);
    const bool outline = !box.P_Switch;
    box.FB_Switch = on1;
    box.P_Switch = true;
    // The floating outline was drawn by the last move at the press point.
    PrintFramePlace(box, box.Dold.x, box.Dold.y, box.Kold.x, box.Kold.y);
    if (outline) XorFrame(box, box.Dold.x, box.Dold.y, box.Kold.x, box.Kold.y, box.HHkakudo);
    CopyFrame(box, box.SunPo.pri_kakudo, kAqua, 1);
  } else if (box.FB_Switch == on1 && box.S_button == R) {
    box.P_Switch = true;
    TakeFixedFrameOff(box, box.HHkakudo);
    box.PostPanelMessage(panel_note::kRunEnded);
  }
}

void PrintEsc(TcadBox& box) {
  if (box.FButonType != dtprintsen) return;
  // The fixed frame, or a floating outline, leaves the screen with the command.
  if (box.FB_Switch == on1) TakeFixedFrameOff(box, box.SunPo.pri_kakudo);
  else if (!box.P_Switch) XorFrame(box, box.Pleft_x, box.Pleft_y, box.PRight_x, box.PRight_y, box.HHkakudo);
  box.P_Switch = true;
}

bool PanelMayChangeFrame(const TcadBox& box) {
  return box.FButonType == dtprintsen && !(box.Ring_NaiGai && box.FB_Switch == _off);
}

}  // namespace

bool PrintFrameUsable(const TcadBox& box) {
  double W, H;
  PrintFrameSize(box.Print_width, box.Print_Height, box.FPrintbairitu, box.FPrintKaiten, W, H);
  return std::isfinite(W) && std::isfinite(H) && W > 0 && H > 0;
}

void PrintFramePlace(TcadBox& box, double& x1, double& y1, double& x2, double& y2) {
  double W, H;
  PrintFrameSize(box.Print_width, box.Print_Height, box.FPrintbairitu, box.FPrintKaiten, W, H);
  PrintFrameCorners(box.SunPo.P_kiten, W, H, box.SunPo.pri_kakudo, x1, y1, x2, y2);
}

void Print_HaniHen(TcadBox& box) {
  if (!PanelMayChangeFrame(box)) return;
  const bool outline = FrameShown(box);
  box.S_button = R;
  box.P_Switch = true;
  if (box.FB_Switch == on1) TakeFixedFrameOff(box, box.HHkakudo);
  else if (outline) XorFrame(box, box.Pleft_x, box.Pleft_y, box.PRight_x, box.PRight_y, box.HHkakudo);
  box.FB_Switch = _off;
}

void PrintFrameFloat(TcadBox& box) {
  if (box.FButonType != dtprintsen || box.FB_Switch != _off || !box.P_Switch || !PrintFrameUsable(box)) return;
  double x = box.Mouseichi_x, y = box.Mouseichi_y;
  const bool inView = std::min(box.left_x, box.Right_x) <= x && x <= std::max(box.left_x, box.Right_x) &&
                      std::min(box.left_y, box.Right_y) <= y && y <= std::max(box.left_y, box.Right_y);
  if (!inView) x = (box.left_x + box.Right_x) / 2, y = (box.left_y + box.Right_y) / 2;
  box.Msg(Prompt());
  box.Pleft_x = x, box.Pleft_y = y;
  PlaceStored(box);
  box.HHkakudo = box.SunPo.pri_kakudo;
  XorFrame(box, box.Pleft_x, box.Pleft_y, box.PRight_x, box.PRight_y, box.SunPo.pri_kakudo);
  box.P_Switch = false;
}

void Print_KaitenHen(TcadBox& box) {
  if (!PanelMayChangeFrame(box)) return;
  box.S_button = R;
  // Nothing on the screen: nothing to draw over, and the frame stays floating.
  if (!FrameShown(box)) return;
  XorFrame(box, box.Pleft_x, box.Pleft_y, box.PRight_x, box.PRight_y, box.HHkakudo);
  XorFrame(box, box.Pleft_x, box.Pleft_y, box.PRight_x, box.PRight_y, box.SunPo.pri_kakudo);
  box.FB_Switch = on1;
}

void PrintWaku_Add(TcadBox& box) {
  const double x1 = box.Pleft_x, y1 = box.Pleft_y, x2 = box.PRight_x, y2 = box.PRight_y;
  const double a = box.SunPo.pri_kakudo;
  PrintFrameLayout layout;
  layout.print_htyp = box.Fprint_htyp;
  layout.paki_x = box.Fpaki_x, layout.paki_y = box.Fpaki_y;
  layout.pr_mai_x = box.Fpr_mai_x, layout.pr_mai_y = box.Fpr_mai_y;
  // Tiles are laid along the page's axes; the panel keeps their angle at 0.
  const double sheetAngle = box.Fprint_htyp == 3 ? 0 : a;
  const GdiPen saved = box.pen;
  bool append = false;
  for (const auto& [ox, oy] : PrintFrameSheets(x1, y1, x2, y2, a, layout)) {
    const double angle = append ? sheetAngle : a;
    box.AddRotatedBoxLines(box.MyDraw1(), append, x1 + ox, y1 + oy, x2 + ox, y2 + oy, angle);
    XorPen(box, PenColour(box, box.FPencol), 1);
    box.BoxSenTod3(x1 + ox, y1 + oy, x2 + ox, y2 + oy, angle, box.FPentyp, 0);
    append = true;
  }
  box.pen = saved;
}

void RegisterPrintFrameCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtprintsen_MouseDown", PrintDown);
  t.RegisterMove("dtprintsen_MouseMove", PrintMove);
  t.RegisterRelease("dtprintsen_MouseUp", PrintUp);
  t.RegisterCancelStep("dtprintsen_Esc", PrintEsc);
  box.handlers().RegisterOperation("PrintFramePlace", [](TcadBox& b, bool) { PlaceStored(b); });
  // A redraw puts the fixed frame back; the floating outline comes back with the next move.
  box.handlers().RegisterRedraw("dtprintsen", {[](TcadBox& b) {
                                                 if (b.FB_Switch == on1) CopyFrame(b, b.SunPo.pri_kakudo, kAqua, 1);
                                               },
                                               nullptr});
}

}  // namespace kelvo
