// Line-type and pen-colour pickers and the line-sample button: sample geometry and drawing.
#include "ui/controls/line_pickers.h"

#include "platform/gui/gdi.h"
#include "platform/numeric.h"
#include "ui/controls/picker_combo.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvo {

PenColorTable DefaultPenColors() {
  PenColorTable t{};
  const uint32_t first[10] = {0xFFFF00, 0xFFFFFF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                              0xFF0000, 0x008000, 0x000080, 0x008080, 0x808000};
  for (int n = 1; n <= 10; ++n) t[n] = first[n - 1];
  return t;
}

const std::array<SamplePattern, 8> kButtonSamplePatterns = {{
    {{2, 0, 0}, 4},    {{6, 0, 0}, 4},     {{12, 0, 0}, 4},  {{12, 2, 0}, 4},
    {{30, 2, 0}, 4},   {{12, 2, 2}, 4},    {{30, 2, 2}, 4},  {{1, 0, 0}, 4},
}};
const std::array<SamplePattern, 8> kLineBoxSamplePatterns = {{
    {{3, 0, 0}, 4},    {{6, 0, 0}, 6},     {{16, 0, 0}, 6},  {{16, 2, 0}, 4},
    {{40, 2, 0}, 4},   {{16, 2, 2}, 4},    {{40, 2, 2}, 4},  {{1, 0, 0}, 3},
}};

std::vector<QLine> Sen_Draw(int x1, int y1, int x2, int y2, int type,
                            const std::array<SamplePattern, 8>& patterns) {
  std::vector<QLine> out;
  const double dx = std::abs(x2 - x1);
  const double dy = std::abs(y2 - y1);
  if (dx == 0 && dy == 0) return out;
  if (type < 2 || type > 9) {
    out.emplace_back(x1, y1, x2, y2);
    return out;
  }
  const SamplePattern& pat = patterns[type - 2];
  const double L = std::sqrt(dx * dx + dy * dy);
  const double sx = x2 >= x1 ? 1.0 : -1.0;
  const double sy = y2 >= y1 ? 1.0 : -1.0;
  double x = x1, y = y1, t = 0;
  QPoint pen(x1, y1);
  const QPoint end(x2, y2);
  auto advance = [&](double p) {
    x += sx * p * dx / L;
    y += sy * p * dy / L;
    return QPoint(static_cast<int>(Trunc(x)), static_cast<int>(Trunc(y)));
  };
  for (int pass = 0; pass < 100; ++pass) {
    for (int D : pat.dash) {
      if (D <= 0) continue;
      t += D;
      if (t > L) {
        out.emplace_back(pen, end);
        return out;
      }
      const QPoint to = advance(D);
      out.emplace_back(pen, to);
      pen = to;
      t += pat.gap;
      if (t > L) {
        out.emplace_back(pen, end);
        return out;
      }
      pen = advance(pat.gap);
    }
  }
  return out;
}

void DrawSample(QPainter& p, const std::vector<QLine>& segments) {
  for (const QLine& s : segments) p.drawLine(s);
}

namespace {

QFont SampleFont(const QString& face) {
  QFont f(face);
  f.setPointSize(9);
  return f;
}

// The platform's face of a closed picker box, as a plain (not editable) combo box.
QStyleOptionComboBox FaceOption(const QComboBox* box) {
  QStyleOptionComboBox opt;
  opt.initFrom(box);
  opt.editable = false;
  return opt;
}

// Pixels of line sample or colour swatch a closed picker shows beside the item's number: the
// longest dash of the line types (40) and its gaps fit, so every type reads as itself.
constexpr int kPickerSampleWidth = 56;

// The least width of a picker box: its field holds "[10]" and the sample, in the frame and with
// the arrow the platform's style gives a combo box. The items' texts are blank, so the combo box's
// own measure would leave only the arrow and the chosen item could not be read.
int PickerWidth(const QComboBox* box) {
  const QStyleOptionComboBox opt = FaceOption(box);
  // The number is written in the items' 9-point face or in the box's own, whichever is wider.
  const QFontMetrics fm(SampleFont(box->font().family()));
  const int number = std::max(fm.horizontalAdvance(QStringLiteral("[10]")),
                              box->fontMetrics().horizontalAdvance(QStringLiteral("[10]")));
  const QSize field(number + kPickerSampleWidth, box->fontMetrics().height());
  return box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, field, box).width();
}

// The left end of an item's sample or swatch: right of the item's number "[n]" written in the
// painter's font, so that the number stays readable on every colour and over every line type.
int SampleLeft(const QPainter& p, const QRect& R) {
  return R.left() + p.fontMetrics().horizontalAdvance(QStringLiteral("[10]")) + 3;
}

}  // namespace

// ---- TLineBox ----

TLineBox::TLineBox(QWidget* parent) : QComboBox(parent) {
  for (int i = 0; i < 9; ++i) addItem(QString());
  setItemDelegate(new PickerDelegate<TLineBox>(this));
  setMinimumWidth(PickerWidth(this));
  connect(this, qOverload<int>(&QComboBox::activated), this, &TLineBox::Change);
}

void TLineBox::DrawItem(QPainter& p, const QRect& R, int index, bool selected) {
  const QPalette& pal = palette();
  p.setPen(QPen(pal.color(QPalette::Base), 1));
  p.setBrush(selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
  p.drawRect(R.adjusted(0, 0, -1, -1));
  p.setFont(SampleFont(QStringLiteral("ＭＳ　ゴシック")));
  if (index < 0 || index > 8) return;
  p.setPen(QPen(Qt::black, index == 8 ? 1 : 2, Qt::SolidLine, Qt::FlatCap));
  p.fillRect(R.adjusted(2, 2, -2, -2), pal.color(QPalette::Base));
  const int right = R.x() + R.width();
  const int y = R.top() + std::abs(R.top() - (R.y() + R.height())) / 2;
  DrawSample(p, Sen_Draw(SampleLeft(p, R), y, right, y, index + 1, kLineBoxSamplePatterns));
  p.setPen(Qt::black);
  p.drawText(QRect(R.left(), R.top() + 1, R.width(), R.height()), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("[%1]").arg(index + 1));
}

void TLineBox::paintEvent(QPaintEvent*) { PaintPickerFace(this, FaceOption(this)); }

void TLineBox::Change(int index) {
  if (index >= 0 && index <= 8) Fpstyle = index + 1;
  emit OnChange();
  emit Line_Click(this, Fpstyle);
}

// ---- TMColorBox ----

TMColorBox::TMColorBox(QWidget* parent) : QComboBox(parent) {
  for (int i = 0; i < 10; ++i) addItem(QString());
  setItemDelegate(new PickerDelegate<TMColorBox>(this));
  setMinimumWidth(PickerWidth(this));
  connect(this, qOverload<int>(&QComboBox::activated), this, &TMColorBox::Change);
}

void TMColorBox::irocopy(std::span<const uint32_t> table) {
  const size_t h = table.empty() ? 0 : table.size() - 1;
  for (size_t i = 1; i <= h && i < Pen_color_.size(); ++i) Pen_color_[i] = table[i];
  update();
}

void TMColorBox::DrawItem(QPainter& p, const QRect& R, int index, bool selected) {
  const QPalette& pal = palette();
  QFont f = font();
  f.setPointSize(9);
  p.setFont(f);
  p.fillRect(R, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
  if (index < 0 || index > 9) return;
  const QRect swatch(QPoint(std::min(SampleLeft(p, R), R.x() + R.width() - 3), R.top() + 3),
                     QPoint(R.x() + R.width() - 2 - 1, R.y() + R.height() - 3 - 1));
  p.fillRect(swatch, ColorFromRef(Pen_color_[index + 1]));
  p.setPen(Qt::black);
  p.drawText(QRect(R.left(), R.top(), R.width(), R.height()), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("[%1]").arg(index + 1, 2));
}

void TMColorBox::paintEvent(QPaintEvent*) { PaintPickerFace(this, FaceOption(this)); }

void TMColorBox::Change(int index) {
  if (index >= 0 && index <= 9) Fcol = index + 1;
  emit OnChange();
  emit color_Click(this, Fcol);
}

// ---- TMSpeedButton ----

TMSpeedButton::TMSpeedButton(QWidget* parent) : QToolButton(parent) { setAutoRaise(true); }

bool TMSpeedButton::Pressed() const { return FMDown || isDown() || isChecked(); }

void TMSpeedButton::paintEvent(QPaintEvent* e) {
  QToolButton::paintEvent(e);
  QPainter p(this);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(0, 0, width() - 1, height() - 1);
  if (Fpstyle < -1 || Fpstyle > 8) return;

  // Exclusive right and bottom edges, as the sample geometry counts them.
  int left = 2, top = 2, right = width() - 2, bottom = height() - 2;
  const bool pressed = Pressed();
  if (pressed) {
    left += 10;
    right += 10;
    if (Fpstyle >= 0) {
      top += 1;
      bottom += 1;
    }
  }
  const int inset = pressed ? 10 : 0;
  if (pressed) {
    QFont f = font();
    f.setPointSize(9);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(2, 5, 12, height()), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("▼"));
  }
  const QColor fill = ColorFromRef(Fpstyle == -1 ? FSencolor : FBackcolor);
  p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
  p.setBrush(fill);
  p.drawRect(QRect(QPoint(left, top), QPoint(right - inset - 1, bottom - 1)));
  if (Fpstyle == -1) return;

  const int y = top + static_cast<int>(Round(std::abs(top - bottom) / 2.0));
  p.setPen(QPen(ColorFromRef(FSencolor), Fpstyle == 8 ? 1 : FSenwidth, Qt::SolidLine, Qt::FlatCap));
  DrawSample(p, Sen_Draw(left + 2, y, right - 2, y, Fpstyle + 1, kButtonSamplePatterns));
}

void TMSpeedButton::mousePressEvent(QMouseEvent* e) {
  QToolButton::mousePressEvent(e);
  FMDown = true;
}

void TMSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
  QToolButton::mouseReleaseEvent(e);
  FMDown = false;
  update();
}

}  // namespace kelvo
