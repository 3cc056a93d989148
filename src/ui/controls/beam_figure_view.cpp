// The explanatory figure view drawn on a device context.
#include "ui/controls/beam_figure_view.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/numeric.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace kelvo {
namespace {

constexpr uint32_t kBlack = 0x000000, kAqua = 0xFFFF00, kTeal = 0x808000, kGreen = 0x008000, kYellow = 0x00FFFF,
                   kFuchsia = 0xFF00FF, kBlue = 0xFF0000;

// Colour of a line or circle: other values keep the current one.
void LineColour(GdiPen& pen, uint8_t col) {
  const uint32_t colours[] = {kAqua, kBlack, kGreen, kYellow, kFuchsia, kBlue};
  if (col >= 1 && col <= 6) pen.color = colours[col - 1];
}
void LineStyle(GdiPen& pen, uint8_t typ) {
  switch (typ) {
    case 1: pen.style = PenStyle::Solid; break;
    case 2: pen.style = PenStyle::Dot; break;
    case 3: case 4: pen.style = PenStyle::Dash; break;
    case 5: case 6: pen.style = PenStyle::DashDot; break;
    case 7: case 8: pen.style = PenStyle::DashDotDot; break;
    case 9: pen.style = PenStyle::Clear; break;
    default: break;
  }
}
void TextColour(GdiFont& font, uint8_t colour) {
  const uint32_t colours[] = {kTeal, kBlack, kGreen, kYellow, kFuchsia, kBlue};
  if (colour >= 1 && colour <= 6) font.color = colours[colour - 1];
}

}  // namespace

void Ttextveiw::CreateLists(DeviceContext* canvas, double ax1, double ay1, double _bx1, double _by1) {
  fig_ = FigureRecords();
  if (const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                  ? QGuiApplication::primaryScreen()
                                  : nullptr)
    pixelpermm = screen->logicalDotsPerInch() / 25.4;
  Mycanvas = canvas;
  Px1 = RoundInt32Sat(ax1);
  Py1 = RoundInt32Sat(ay1);
  bx1 = RoundInt32Sat(_bx1);
  by1 = RoundInt32Sat(_by1);
  FitScale();
}

void Ttextveiw::text_Set2(DeviceContext* _Mycanvas, double ax1, double ay1, double _bx1, double _by1) {
  CreateLists(_Mycanvas, ax1, ay1, _bx1, _by1);
  QString message;
  filled_ = ReadFigureRecords(BuiltInBeamFigureRecords(), fig_, message);
}

bool Ttextveiw::text_Set(const QString& Fnamae, DeviceContext* _Mycanvas, double ax1, double ay1, double _bx1,
                         double _by1) {
  CreateLists(_Mycanvas, ax1, ay1, _bx1, _by1);
  QString message;
  filled_ = ReadFigureFile(Fnamae, fig_, message);
  if (!filled_) dialogs().message(message, MsgKind::Error, MsgButtons::Ok);
  return filled_;
}

void Ttextveiw::turm() {
  fig_ = FigureRecords();
  filled_ = false;
}

void Ttextveiw::FitScale() {
  const double sx = bx1 / (Px1 * pixelpermm), sy = by1 / (Py1 * pixelpermm);
  _byel = std::min(sx, sy);
}

int32_t Ttextveiw::ToPixels(double v) const { return RoundInt32Sat(v * pixelpermm * _byel + 0.49); }

void Ttextveiw::Drawit(uint8_t Mylay, double _bx1, double _by1) {
  bx1 = RoundInt32Sat(_bx1);
  by1 = RoundInt32Sat(_by1);
  FitScale();
  if (!filled_ || !Mycanvas) return;
  DrawLines(Mylay);
  DrawPoints(Mylay);
  DrawCircles(Mylay);
  DrawTexts(Mylay);
}

void Ttextveiw::DrawLines(uint8_t lay) {
  DeviceContext& dc = *Mycanvas;
  for (const Rsen& r : fig_.lines) {
    if (r.lay != lay) continue;
    LineColour(dc.pen, r.col);
    LineStyle(dc.pen, r.typ);
    dc.MoveTo(ToPixels(r.x1), ToPixels(Py1 - r.y1));
    dc.LineTo(ToPixels(r.x2), ToPixels(Py1 - r.y2));
  }
  dc.pen.style = PenStyle::Solid;
  dc.pen.color = kBlack;
}

void Ttextveiw::DrawPoints(uint8_t lay) {
  DeviceContext& dc = *Mycanvas;
  dc.pen.width = 1;
  dc.brush.style = BrushStyle::Clear;
  for (const Rten& p : fig_.points) {
    if (p.lay != lay) continue;
    dc.Ellipse(ToPixels(p.x - 0.4), ToPixels(Py1 - (p.y + 0.4)), ToPixels(p.x + 0.4), ToPixels(Py1 - (p.y - 0.4)));
  }
  dc.pen.width = 1;
  dc.pen.color = kBlack;
}

void Ttextveiw::DrawCircles(uint8_t lay) {
  DeviceContext& dc = *Mycanvas;
  dc.brush.style = BrushStyle::Clear;
  for (const Renko& c : fig_.circles) {
    if (c.lay != lay) continue;
    LineColour(dc.pen, c.col);
    LineStyle(dc.pen, c.typ);
    const double h = c.r / 2.0;
    dc.Ellipse(ToPixels(c.x1 - h), ToPixels(Py1 - (c.y1 + h)), ToPixels(c.x1 + h), ToPixels(Py1 - (c.y1 - h)));
  }
  dc.pen.style = PenStyle::Solid;
  dc.pen.color = kBlack;
}

void Ttextveiw::DrawTexts(uint8_t lay) {
  DeviceContext& dc = *Mycanvas;
  dc.brush.style = BrushStyle::Clear;
  for (const Rmozi& t : fig_.texts) {
    // A style number that names no style read is left out rather than read beyond the styles.
    if (t.no < 1 || t.no > fig_.styles.size()) continue;
    const MoziStyle& style = fig_.styles[t.no - 1];
    GdiFont font = dc.font;
    font.face = QStringLiteral("ＭＳ ゴシック");
    font.height = ToPixels(style.height * 0.1);
    font.width = 0;
    font.escapement = RoundInt32Sat(t.kakudo * 10.0);
    font.weight = 550;
    font.italic = false;
    font.strikeOut = false;
    TextColour(font, style.colour);
    dc.font = font;
    if (t.lay != lay) continue;
    dc.TextOut(ToPixels(t.x1), ToPixels(Py1 - t.y1 - style.height * 0.08), t.s);
  }
  dc.font.color = kBlack;
}

}  // namespace kelvo
