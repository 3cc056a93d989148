// The canvas's texts for the user: the step prompt (the hint the main window shows as its title),
// messages painted on the canvas, the pop-up hint by the pointer and the group/layer label.
#include "canvas/cad_box.h"
#include "canvas/canvas_note.h"

#include "platform/charset.h"

#include <QPainter>

#include <cmath>

namespace kelvo {
namespace {

constexpr uint32_t kPaleYellow = 0xB4FFFF;
constexpr uint32_t kPaleCyan = 0xFFFFB4;
constexpr uint32_t kPaleMagenta = 0xFFB4FF;
constexpr uint32_t kLabelGroup = 0xFFFFCA;
constexpr uint32_t kLabelLayer = 0xA6FFFF;
constexpr int kPopupFontHeight = 18;  // the hint window's own font height

// The face of the canvas texts at 12 points on this screen.
GdiFont MessageFont(double pixelsPerInch, uint32_t colour) {
  GdiFont f;
  f.face = QStringLiteral("ＭＳ ゴシック");
  f.height = -static_cast<int32_t>(std::lround(12 * pixelsPerInch / 72));
  f.color = colour;
  return f;
}

}  // namespace

void TcadBox::Msg(const QString& S) {
  hint_ = QStringLiteral("  ") + S;
  ports_.prompt->SetHint(hint_);
}

// Draws S on an opaque box at the pixel, in black on the given colour.
static QRect BoxedText(TcadBox& box, int x, int y, const QString& S, uint32_t background, uint32_t ink) {
  auto dc = box.Context();
  dc->pen.mode = PenMode::Copy;
  dc->brush = GdiBrush{BrushStyle::Solid, background};
  dc->font = MessageFont(box.ports().screen->PixelsPerInch(), ink);
  dc->TextOut(x, y, S);
  const QSize size = dc->TextExtent(S);
  const QRect covered(QPoint(x, y), size);
  box.ShowDrawnRect(covered);
  return covered;
}

namespace {

// The note on the screen: its text and colour, the area it covers, and whether the running
// event wrote it.
struct CanvasNote {
  QString text;
  uint32_t background = 0;
  QRect shown;
  bool thisEvent = false;
  QImage under;  // the pixels the note covers, while only one note is shown
};

constexpr int kNoteX = 10, kNoteY = 5;

}  // namespace

void TcadBox::ShowCanvasMessage(const QString& S, bool highlight) {
  if (S.isEmpty()) return;
  const uint32_t background = highlight ? kPaleCyan : kPaleYellow;
  CanvasNote& note = KeptRecord<CanvasNote>();
  // A note over an earlier one keeps the pixels from before the first.
  const QRect strip(0, 0, width_, kNoteY + 64);  // where a note of one line falls
  const QImage before = image_.copy(strip);
  const QRect covered = BoxedText(*this, kNoteX, kNoteY, S, background, 0);
  if (note.shown.isNull()) note.under = strip.contains(covered) ? before.copy(covered) : QImage();
  else if (!note.shown.contains(covered)) note.under = QImage();
  note.text = S;
  note.background = background;
  note.shown = note.shown.isNull() ? covered : note.shown.united(covered);
  note.thisEvent = true;
}

void LiftCanvasNote(TcadBox& box) {
  CanvasNote& note = box.KeptRecord<CanvasNote>();
  if (note.shown.isNull()) return;
  if (note.under.isNull() || note.under.size() != note.shown.size()) {
    TakeCanvasNoteOff(box);
    return;
  }
  // The pixels under the note go back as they were: the drawing and the previews beneath.
  QPainter painter(&box.image());
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(note.shown.topLeft(), note.under);
  painter.end();
  box.ShowDrawnRect(note.shown);
  note = CanvasNote{};
}

void TakeCanvasNoteOff(TcadBox& box) {
  CanvasNote& note = box.KeptRecord<CanvasNote>();
  if (note.shown.isNull()) return;
  const QRect shown = note.shown;
  note = CanvasNote{};
  box.RedrawRect(shown);
}

void NewPictureUnderCanvasNote(TcadBox& box) { box.KeptRecord<CanvasNote>().under = QImage(); }

void RepaintCanvasNoteOver(TcadBox& box, const QRect& area) {
  CanvasNote& note = box.KeptRecord<CanvasNote>();
  const bool again = note.thisEvent && !note.shown.isNull() && note.shown.intersects(area);
  note.thisEvent = false;
  if (again) BoxedText(box, kNoteX, kNoteY, note.text, note.background, 0);
}

void PaintCanvasNoteAgain(TcadBox& box) {
  CanvasNote& note = box.KeptRecord<CanvasNote>();
  if (note.shown.isNull()) return;
  // Its last text: an earlier one it was written over goes, as the next move would take it.
  if (!note.under.isNull()) note.under = box.image().copy(note.shown);
  BoxedText(box, kNoteX, kNoteY, note.text, note.background, 0);
}

void TcadBox::file_Msg(const QString& S) {
  if (S.isEmpty()) return;
  BoxedText(*this, 4, 1, S, kPaleYellow, 0);
}

void TcadBox::ShowPopupHint(const QString& S, bool highlight) {
  const int h = kPopupFontHeight;
  const int bytes = static_cast<int>(ToCp932(S).size());
  const QRect rect(QPoint(HintPt.x(), HintPt.y() - h), QPoint(HintPt.x() + bytes * (h / 2) - 1, HintPt.y() - 1));
  ports_.prompt->ShowPopupHint(rect, S, highlight ? int64_t{kPaleMagenta} : int64_t{-1});
  Hint_Hantei = true;
}

void TcadBox::ShortMsg3(const QString& _S, uint8_t colNo) {
  const int px = 126, py = height_ - 20;
  Tpointdbl p;
  PixelToWorld(px, py, p);
  if (_S != QLatin1String("ursakuga")) {
    BoxedText(*this, px, py, _S, colNo != 0 ? kLabelGroup : kLabelLayer, 0);
    return;
  }
  const int n = colNo == 1 ? 26 : 13;
  BoxedText(*this, px, py, QString(n, QLatin1Char(' ')), drawSettings.Color, drawSettings.Color);
  ShortMsg3_cls(static_cast<uint16_t>(n), p.x, p.y);
}

void TcadBox::ShortMsg3_cls(uint16_t n, double x, double y) {
  const double F = Fbairitu;
  InvalidateWorldRect(x, y - 4 / F, x + 3.0 * (n + 1) / F, y + 0.5 / F);
}

}  // namespace kelvo
