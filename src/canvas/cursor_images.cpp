// Drawn command cursors: cross hairs or a small arrow, and the command's mark.
#include "canvas/cursor_images.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <iterator>

namespace kelvo {
namespace {

struct MarkRow {
  int number;
  const char16_t* mark;
};

// Cursor numbers in pairs (cross hairs, plain variant) where the table of states has both.
constexpr MarkRow kMarks[] = {
    {1, u"範"},  {11, u"範"}, {2, u"範"},  {12, u"範"}, {3, u"範"},  {13, u"範"}, {24, u"切"}, {25, u"切"},
    {5, u"伸"},  {15, u"伸"}, {6, u"T"},   {16, u"T"},  {7, u"消"},  {17, u"消"}, {8, u"複"},  {18, u"複"},
    {9, u"文"},  {19, u"文"}, {20, u"□"},  {21, u"□"},  {22, u"○"},  {23, u"○"},  {26, u"連"}, {27, u"連"},
    {28, u"面"}, {29, u"面"}, {30, u"寸"}, {31, u"寸"}, {32, u"パ"}, {33, u"パ"}, {34, u"ハ"}, {35, u"ハ"},
    {36, u"分"}, {37, u"分"}, {38, u"字"}, {39, u"字"}, {40, u"抜"}, {41, u"抜"}, {42, u"番"}, {43, u"中"},
    {44, u"材"}, {45, u"一"}, {46, u"部"}, {47, u"引"}, {48, u"寸"}, {53, u"寸"}, {49, u"│"}, {52, u"│"},
    {50, u"─"},  {51, u"─"},  {54, u"範"}, {55, u"範"},
};

constexpr int kPlain[] = {1, 2, 3, 15, 16, 17, 18, 19, 21, 23, 24, 27, 29, 31, 33, 35, 37, 39, 41, 51, 52, 53, 55};

constexpr int kSize = 32;

void Outlined(QPainter& p, const QPainterPath& path) {
  p.setPen(QPen(Qt::white, 3));
  p.drawPath(path);
  p.setPen(QPen(Qt::black, 1));
  p.drawPath(path);
}

}  // namespace

QString CursorMark(int number) {
  for (const MarkRow& r : kMarks)
    if (r.number == number) return QString::fromUtf16(r.mark);
  return {};
}

bool PlainCursor(int number) { return std::find(std::begin(kPlain), std::end(kPlain), number) != std::end(kPlain); }

QCursor CommandCursor(int number) {
  const QString mark = CursorMark(number);
  if (mark.isEmpty()) return QCursor(Qt::ArrowCursor);
  QPixmap image(kSize, kSize);
  image.fill(Qt::transparent);
  QPainter p(&image);
  const bool plain = PlainCursor(number);
  QPainterPath lines;
  QPoint hot;
  if (plain) {
    // A small arrow with its tip at the hot spot; the guide does the aiming.
    hot = QPoint(0, 0);
    lines.moveTo(0.5, 0.5);
    lines.lineTo(0.5, 13.5);
    lines.lineTo(4.5, 9.5);
    lines.lineTo(9.5, 9.5);
    lines.closeSubpath();
    p.setBrush(Qt::black);
  } else {
    // Cross hairs through the hot spot, open at the centre so the point aimed at stays visible.
    hot = QPoint(kSize / 2, kSize / 2);
    const double c = kSize / 2 + 0.5;
    lines.moveTo(c, 1);
    lines.lineTo(c, c - 3);
    lines.moveTo(c, c + 3);
    lines.lineTo(c, kSize - 1);
    lines.moveTo(1, c);
    lines.lineTo(c - 3, c);
    lines.moveTo(c + 3, c);
    lines.lineTo(kSize - 1, c);
  }
  Outlined(p, lines);
  // The mark in the lower right quarter, outlined so it reads on any background.
  QFont f;
  f.setPixelSize(12);
  f.setBold(true);
  QPainterPath text;
  text.addText(QPointF(plain ? 11 : 18, plain ? 26 : 30), f, mark);
  p.setBrush(Qt::black);
  p.setPen(QPen(Qt::white, 2.5));
  p.drawPath(text);
  p.setPen(Qt::NoPen);
  p.drawPath(text);
  p.end();
  return QCursor(image, hot.x(), hot.y());
}

}  // namespace kelvo
