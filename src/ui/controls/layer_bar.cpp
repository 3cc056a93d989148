// The group/layer bar: cell hit test, state cycling by clicks, the effective states, and the
// painting of cells, write cell, last clicked cell and content marks.
#include "ui/controls/layer_bar.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kelvo {
namespace {

constexpr int kFontPoints = 10;  // the label font (13 pixels at 96 dpi) in points

// The labels take the bar's face and size but none of its styles: the bar's font carries bold,
// italic, underline and strike-out, which would strike every digit through. Each style is set
// off explicitly, since a painter fills what a font leaves unset from the widget's font.
QFont LabelFont(const QFont& bar) {
  QFont f(bar.family());
  f.setPixelSize(bar.pixelSize());
  f.setBold(false);
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  return f;
}

}  // namespace

TCheck NextState(TCheck s) {
  switch (s) {
    case OFF: return OON1;
    case OON1: return OON2;
    default: return OFF;
  }
}

QString GroupLayerDigit(int n) {
  if (n >= 10 && n <= 15) return QString(QChar(u'A' + n - 10));
  return QString::number(n);
}

TLeiya::TLeiya(QWidget* parent) : QWidget(parent) {
  for (int i = 0; i < 16; ++i) StrNo[i] = GroupLayerDigit(i)[0];
  LCheck.fill(OON2);
  LGCheck.fill(OON2);
  read_hen();
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  f.setBold(true);
  f.setItalic(true);
  f.setUnderline(true);
  f.setStrikeOut(true);
  setFont(f);
  setMouseTracking(true);
  // The right button has its own work on the bar: no context menu of the bar, nor of the tool bar
  // or window that holds it.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setMinimumSize(430, 24);
  setToolTip(QStringLiteral("グル－プ・レイヤ   [青色-書き込み位置]"));
}

void TLeiya::read_hen() {
  for (int g = 0; g < 16; ++g)
    for (int l = 0; l < 16; ++l) Read_Check[g * 16 + l] = std::min(LGCheck[g], LCheck[g * 16 + l]);
}

int TLeiya::CellAt(int X, int Y) const {
  const int w = std::max(1, width() / (Bunkatu + 1));
  for (int i = 0; i <= Bunkatu + 1; ++i)
    if (X >= i * w && X < (i + 1) * w && Y >= 0 && Y < w) return std::min(i, 17);
  return 17;
}

void TLeiya::Request(bool clickedLook, bool writeCellPainted) {
  // What painting the write cell does to the states happens now; the drawing follows.
  if (writeCellPainted) {
    if (LG_checkd) LCheck[FRG_ban * 16 + FR_ban[FRG_ban]] = OON2;
    else LGCheck[FRG_ban] = OON2;
  }
  clickedLook_ = clickedLook;
  update();
}

void TLeiya::zokuseihenko(uint8_t hen_glp, uint8_t hen_ley) {
  FRG_ban = hen_glp & 15;
  FR_ban[FRG_ban] = hen_ley & 15;
  LCheck[FRG_ban * 16 + FR_ban[FRG_ban]] = OON2;
  LGCheck[FRG_ban] = OON2;
  read_hen();
  Paint();
}

void TLeiya::Paint() {
  LG_checkd = true;
  Request(false, true);
}

void TLeiya::Repaint() { Paint(); }

void TLeiya::MouseDown(Qt::MouseButton button, int X, int Y) {
  const int c = CellAt(X, Y);
  if (button == Qt::RightButton) {
    if (c > 15) return;
    if (LG_checkd) {
      FR_ban[FRG_ban] = static_cast<uint8_t>(c);
    } else {
      FRG_ban = static_cast<uint16_t>(c);
      FG_click_han = true;
    }
    Request(false, true);
    FWriteGrupe_No = static_cast<uint8_t>(FRG_ban);
    FWriteReiya_No = FR_ban[FRG_ban];
    if (OnMouseDown) OnMouseDown(button, QPoint(X, Y));
    return;
  }
  if (button != Qt::LeftButton) {
    if (OnMouseDown) OnMouseDown(button, QPoint(X, Y));
    return;
  }
  FLG_ban = c;
  if (LG_checkd) FL_ban[FRG_ban] = static_cast<uint8_t>(c);
  if (c < 16) {
    const bool writeCell = LG_checkd ? c == FR_ban[FRG_ban] : c == FRG_ban;
    if (!writeCell) {
      TCheck& s = LG_checkd ? LCheck[FRG_ban * 16 + c] : LGCheck[c];
      s = NextState(s);
      if (!LG_checkd) FG_click_han = true;
      // Only the clicked cell is painted again; the write cell keeps its look and its state.
      Request(true, false);
      return;
    }
  } else if (c == 16) {
    if (LG_checkd) {
      Allcheck = NextState(Allcheck);
      for (int l = 0; l < 16; ++l) LCheck[FRG_ban * 16 + l] = Allcheck;
      LCheck[FRG_ban * 16 + FR_ban[FRG_ban]] = OON2;
    } else {
      AllGcheck = NextState(AllGcheck);
      for (int g = 0; g < 16; ++g) LGCheck[g] = AllGcheck;
      LGCheck[FRG_ban] = OON2;
    }
    Request(false, true);
  } else {
    LG_checkd = !LG_checkd;
    Request(true, true);
  }
  if (OnMouseDown) OnMouseDown(button, QPoint(X, Y));
}

void TLeiya::MouseUp(Qt::MouseButton button, int X, int Y) {
  read_hen();
  PaintBox_Sakuga = true;
  if (OnMouseUp) OnMouseUp(button, QPoint(X, Y));
}

void TLeiya::MouseMove(int X, int Y) {
  FMoveLayNo = FMoveGlpNo = CellAt(X, Y);
  if (OnMouseMove) OnMouseMove(QPoint(X, Y));
}

void TLeiya::mousePressEvent(QMouseEvent* e) {
  MouseDown(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
}

void TLeiya::mouseReleaseEvent(QMouseEvent* e) {
  MouseUp(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
}

void TLeiya::mouseMoveEvent(QMouseEvent* e) {
  MouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void TLeiya::enterEvent(QEnterEvent*) { PaintBox_Sakuga = false; }

void TLeiya::leaveEvent(QEvent*) {
  if (OnMouseLeave) OnMouseLeave();
}

// ---- Painting ----------------------------------------------------------------------------------

void TLeiya::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintCells(p);
  if (clickedLook_) PaintClickedCell(p);
  PaintWriteCell(p);
  if (LG_checkd) PaintMarks(p);
}

void TLeiya::PaintCellMarks(QPainter& p, int i, uint8_t m, bool erase) {
  const int x0 = i * D_w;
  const auto segment = [&](int from, int to, const QColor& c) {
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(x0 + from, 3, x0 + to, 3);
  };
  if (m == 1 || m == 3) segment(4, 14, QColor(0, 255, 0));
  else if (erase) segment(4, 14, Fcolor);
  if (m == 2 || m == 3) segment(15, 19, QColor(255, 0, 0));
  else if (erase) segment(15, 19, Fcolor);
}

void TLeiya::PaintCellLook(QPainter& p, int i, TCheck s, const QColor& outline) {
  const int x0 = i * D_w;
  p.setFont(LabelFont(font()));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(borderColor, 2));
  p.drawRect(x0, 0, D_w, D_h);
  if (s == OON2) {
    p.setPen(QPen(outline, 1));
    const QRect inset(QPoint(x0 + 3, 3), QPoint(x0 + D_w - 3, D_h - 3));
    if (LG_checkd) p.drawEllipse(inset);
    else p.drawRect(inset);
  }
  if (s != OFF) {
    p.setPen(QPen(Qt::white));
    p.drawText(QRect(x0 + mozi_x, mozi_y, D_w, D_h), Qt::AlignLeft | Qt::AlignTop, QString(StrNo[i]));
  }
}

void TLeiya::PaintCells(QPainter& p) {
  D_w = D_h = width() / (Bunkatu + 1);
  mozi_x = (D_h - kFontPoints) / 2;
  mozi_y = (D_h - kFontPoints) / 4;
  p.setPen(QPen(borderColor, 2));
  p.setBrush(borderColor);
  p.drawRect(0, 0, width(), D_h);
  QLinearGradient g(0, 0, col_houkou == Qt::Vertical ? 0 : width(), col_houkou == Qt::Vertical ? D_h - 2 : 0);
  g.setColorAt(0, Fcolor);
  g.setColorAt(1, ecolor);
  p.fillRect(QRect(0, 0, width(), D_h - 2), g);
  for (int i = 0; i < 16; ++i) {
    const TCheck s = LG_checkd ? LCheck[FRG_ban * 16 + i] : LGCheck[i];
    PaintCellLook(p, i, s, borderColor);
    PaintCellMarks(p, i, LG_checkd ? leyson[FRG_ban][i] : leyson[i][16], true);
  }
  p.setPen(QPen(Qt::white));
  p.drawText(16 * D_w + 2, 3 + p.fontMetrics().ascent(), QStringLiteral("ALL|"));
  p.drawText(17 * D_w + 2, 3 + p.fontMetrics().ascent(),
             LG_checkd ? QStringLiteral(" ﾚｲﾔ") : QStringLiteral(" ｸﾞﾙﾌﾟ"));
}

void TLeiya::PaintWriteCell(QPainter& p) {
  const int w = LG_checkd ? FR_ban[FRG_ban] : FRG_ban;
  const int x0 = w * D_w;
  p.setFont(LabelFont(font()));
  p.setPen(QPen(borderColor, 2));
  p.setBrush(QColor(0, 0, 255));
  p.drawRect(x0, 0, D_w, D_h);
  p.setPen(QPen(borderColor, 1));
  const QRect inset(QPoint(x0 + 3, 3), QPoint(x0 + D_w - 3, D_h - 3));
  if (LG_checkd) {
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(inset);
  } else {
    p.drawRect(inset);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white));
  p.drawText(QRect(x0 + mozi_x, mozi_y, D_w, D_h), Qt::AlignLeft | Qt::AlignTop, QString(StrNo[w]));
  PaintCellMarks(p, w, LG_checkd ? leyson[FRG_ban][w] : leyson[w][16], false);
}

void TLeiya::PaintClickedCell(QPainter& p) {
  if (FL_ban[FRG_ban] >= 16 && FLG_ban >= 16) return;
  const int i = LG_checkd ? FL_ban[FRG_ban] : FLG_ban;
  if (i >= 16) return;
  const int x0 = i * D_w;
  QLinearGradient g(0, 0, 0, D_h);
  g.setColorAt(0, Fcolor);
  g.setColorAt(1, ecolor);
  p.fillRect(QRect(QPoint(x0 + 1, 1), QPoint(x0 + D_w - 1, D_h - 1)), g);
  const TCheck s = LG_checkd ? LCheck[FRG_ban * 16 + i] : LGCheck[i];
  PaintCellLook(p, i, s, QColor(255, 255, 0));
  PaintCellMarks(p, i, LG_checkd ? leyson[FRG_ban][i] : leyson[i][16], false);
}

void TLeiya::PaintMarks(QPainter& p) {
  // The marks of the write group's layers, whatever the mode (as the bar has always done).
  for (int i = 0; i < 16; ++i) PaintCellMarks(p, i, leyson[FRG_ban][i], true);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(borderColor, 2));
}

}  // namespace kelvo
