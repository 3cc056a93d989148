// The retaining-wall form: its three pages, settings, the calculation run and the report copy.
#include "ui/panels/calculators/retaining_wall_form.h"

#include "evaluators/calculator_helpers.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "ui/controls/numeric_edit.h"
#include "ui/panels/calculators/structural_materials_form.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {
namespace {

const QString kSection = QStringLiteral("yohekikei");

struct BoxSpec {
  const char16_t *label, *unit, *key, *def;
};
// editex1 .. editex16.
const BoxSpec kBoxes[16] = {
    {u"符号", u"", u"YFugo", u""},
    {u"コンクリ-トの単位重量", u"KN/m3", u"con_w", u"24.0"},
    {u"土の単位体積重量", u"KN/m3", u"to_w", u"18.0"},
    {u"底面の摩擦係数", u"", u"masatu", u"0.45"},
    {u"許容地耐力度", u"KN/m2", u"Chitai", u"50.0"},
    {u"内部摩擦角", u"", u"M_kaku", u"30.0"},
    {u"W_t1", u"m", u"w_t1", u"0.0"},
    {u"W_t2", u"m", u"w_t2", u"0.0"},
    {u"B1", u"m", u"B1", u"0.0"},
    {u"B2", u"m", u"B2", u"0.0"},
    {u"H_t1", u"m", u"H_t1", u"0.0"},
    {u"H_t2", u"m", u"H_t2", u"0.0"},
    {u"H1", u"m", u"H1", u"0.0"},
    {u"H2", u"m", u"H2", u"0.0"},
    {u"上部積載荷重ｗ1", u"KN/m2", u"W1", u"0.0"},
    {u"上部積載荷重ｗ2", u"KN/m2", u"W2", u"0.0"},
};
// SaEdit1 .. SaEdit4.
const BoxSpec kCovers[4] = {
    {u"壁かぶり(cm)", u"", u"kabe_kaburi", u"7.0"},
    {u"ベースかぶり(cm)", u"", u"yuka_kaburi", u"7.0"},
    {u"滑り出し安全率", u"", u"anzenritu1", u"1.5"},
    {u"転倒の安全率", u"", u"anzenritu2", u"1.5"},
};
// ComboBox1 .. ComboBox4.
const BoxSpec kBars[4] = {
    {u"壁上部鉄筋径", u"", u"ekin_No1", u""},
    {u"壁下部鉄筋径", u"", u"ekin_No2", u""},
    {u"ベースつま先鉄筋径", u"", u"ekin_No3", u""},
    {u"ベース裏鉄筋径", u"", u"ekin_No4", u""},
};

QString S(const char16_t* s) { return QString::fromUtf16(s); }

TSaEdit* NumberBox(QWidget* parent, bool minus) {
  auto* e = new TSaEdit(parent);
  e->setNumberOnly(true);
  e->setDotEnabled(true);
  e->setMinusEnabled(minus);
  e->setLimitEnabled(true);
  e->setLimitDecimal(2);
  e->setAlignmentMode(Qt::AlignRight);
  // Room for a value of the boxes' digits ("-123456.78") whatever the layout around gives.
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-123456.78")) + 12);
  return e;
}


// The sample wall the picture draws (metres, y up): fixed proportions that show every symbol.
constexpr double kB1 = 1.0, kWt1 = 0.3, kWt2 = 0.5, kB2 = 2.0, kHt1 = 0.3, kHt2 = 0.45, kH1 = 0.8, kH = 3.3;
constexpr double kL = kB1 + kWt2 + kB2;
// The stem's check levels a1..a3 (H/3 and H×2/3 below the top, the top of the base) and the
// levels of its loads Wh1..Wh4, spread over the stem above a2 so that they stay clear of the base's
// loads.
constexpr double kLevels[3] = {kH - kH / 3, kH - kH * 2 / 3, kHt2};
double WhLevel(int i) { return kH - (i + 0.5) * (kH - kLevels[1] - 0.1) / 4; }
double WhLength(int i) { return 0.15 + 0.12 * i; }
// The base's check positions b1..b3 and where its loads Wb1,2 .. Wb5,6 stand.
constexpr double kCuts[3] = {kB1, kB1 + kWt2, kB1 + kWt2 + kB2 / 2};
constexpr double kLoads[3] = {kB1 / 2, kB1 + kWt2 + kB2 / 4, kB1 + kWt2 + kB2 * 3 / 4};
// The top of the base's load arrows, their symbols above it.
constexpr double kLoadTop = kHt2 + 0.25;
// Where the surcharge w2 stands on the toe soil.
constexpr double kToeSurcharge[3] = {0.2, 0.55, 0.9};

// The mapping of the sample wall into a picture of `size`, with room for the symbols around it:
// 70 pixels on the left, 90 on the right, 44 above and 80 below.
struct WallMapping {
  explicit WallMapping(const QSizeF& size) {
    const double w = size.width() - 160.0, h = size.height() - 124.0;
    k = std::max(1.0, std::min(w / kL, h / kH));
    ox = 70 + (w - kL * k) / 2;
    oy = 44 + kH * k + (h - kH * k) / 2;
  }
  QPointF at(double x, double y) const { return QPointF(ox + x * k, oy - y * k); }
  double k, ox, oy;
};

QFont PictureFont(const QFont& base) {
  QFont f = base;
  f.setPixelSize(11);
  return f;
}

// A symbol centred on `c`, or with its right or left edge there: the rectangle its text covers.
WallPictureLabel Symbol(const QFontMetricsF& fm, const QString& text, QPointF c, Qt::Alignment align = Qt::AlignHCenter) {
  const double w = fm.horizontalAdvance(text), h = fm.height();
  const double left = align & Qt::AlignRight ? c.x() - w : align & Qt::AlignLeft ? c.x() : c.x() - w / 2;
  return {text, QRectF(left, c.y() - h / 2, w, h)};
}

}  // namespace

std::vector<WallPictureLabel> WallPictureLabels(const QSizeF& size, const QFont& font) {
  const WallMapping m(size);
  const QFontMetricsF fm(PictureFont(font));
  std::vector<WallPictureLabel> out;
  const auto add = [&](const QString& text, QPointF c, Qt::Alignment align = Qt::AlignHCenter) {
    out.push_back(Symbol(fm, text, c, align));
  };
  // Widths above and below, heights on the sides: beside the middle of their dimension lines.
  add(QStringLiteral("W_t1"), (m.at(kB1, kH) + m.at(kB1 + kWt1, kH)) / 2 + QPointF(0, -22));
  add(QStringLiteral("W_t2"), (m.at(kB1, 0) + m.at(kB1 + kWt2, 0)) / 2 + QPointF(0, 34));
  add(QStringLiteral("B1"), m.at(kB1 / 2, 0) + QPointF(0, 20));
  add(QStringLiteral("B2"), m.at(kB1 + kWt2 + kB2 / 2, 0) + QPointF(0, 20));
  add(QStringLiteral("H_t1"), m.at(kL, kHt1 / 2) + QPointF(14, 0), Qt::AlignLeft);
  add(QStringLiteral("H_t2"), m.at(kB1 + kWt2 + 0.35, kHt2 / 2) + QPointF(4, 0), Qt::AlignLeft);
  add(QStringLiteral("H1"), m.at(0, kH1 / 2) + QPointF(-16, 0), Qt::AlignRight);
  add(QStringLiteral("H2"), m.at(0, (kH1 + kH) / 2) + QPointF(-16, 0), Qt::AlignRight);
  // The surcharges: w1 over the backfill, w2 over the toe soil, above their arrows.
  add(QStringLiteral("ｗ1"), m.at((kB1 + kWt1 + kL) / 2, kH) + QPointF(0, -22));
  add(QStringLiteral("ｗ2"), m.at(kB1 * 0.3, kH1) + QPointF(0, -22));
  // The stem's check positions, left of their lines; the levels H/3 and H×2/3 on the right, by
  // the dimension lines from the top.
  // a3 stands on the toe's sloping top: it sits a little above its line, clear of that edge.
  for (int i = 0; i < 3; ++i)
    add(QStringLiteral("a%1").arg(i + 1), m.at(kB1 - 0.15, kLevels[i]) + QPointF(-3, i == 2 ? -6 : 0), Qt::AlignRight);
  add(QStringLiteral("H/3"), m.at(kL, (kH + kLevels[0]) / 2) + QPointF(14, 0), Qt::AlignLeft);
  add(QStringLiteral("H×2/3"), m.at(kL, (kLevels[0] + kLevels[1]) / 2) + QPointF(14, 0), Qt::AlignLeft);
  for (int i = 0; i < 4; ++i)
    add(QStringLiteral("Wh%1").arg(i + 1), m.at(kB1 + kWt2 + WhLength(i) + 0.1, WhLevel(i)) + QPointF(4, 0),
        Qt::AlignLeft);
  // The base's check positions below it, and its loads above their arrows.
  for (int i = 0; i < 3; ++i) add(QStringLiteral("b%1").arg(i + 1), m.at(kCuts[i], 0) + QPointF(0, 52));
  add(QStringLiteral("B2/2"), m.at(kB1 + kWt2 + kB2 * 3 / 4, 0) + QPointF(0, 68));
  // The toe's load stands under the surcharge w2: its symbol goes left of its arrow, in the soil,
  // rather than above it among w2's arrows.
  add(QStringLiteral("Wb1,2"), m.at(kLoads[0], (kLoadTop + kHt1) / 2) + QPointF(-3, 0), Qt::AlignRight);
  for (int i = 1; i < 3; ++i)
    add(QStringLiteral("Wb%1,%2").arg(2 * i + 1).arg(2 * i + 2), m.at(kLoads[i], kLoadTop) + QPointF(0, -9));
  return out;
}

namespace {

// The wall's outline: the toe, the stem and the heel, from the toe's bottom corner round.
std::array<QPointF, 8> WallBody(const WallMapping& m) {
  return {m.at(0, 0),          m.at(0, kHt1),         m.at(kB1, kHt2), m.at(kB1, kH),
          m.at(kB1 + kWt1, kH), m.at(kB1 + kWt2, kHt2), m.at(kL, kHt1),  m.at(kL, 0)};
}

}  // namespace

std::vector<WallPictureStroke> WallPictureStrokes(const QSizeF& size) {
  const WallMapping m(size);
  const auto at = [&m](double x, double y) { return m.at(x, y); };
  std::vector<WallPictureStroke> out;
  QColor colour = Qt::black;
  double width = 1.5;
  const auto line = [&](QPointF a, QPointF b) { out.push_back({QLineF(a, b), colour, width}); };
  const std::array<QPointF, 8> body = WallBody(m);
  for (size_t i = 0; i < body.size(); ++i) line(body[i], body[(i + 1) % body.size()]);
  width = 1;

  // Dimension lines: widths above and below, heights on the sides.
  colour = Qt::darkBlue;
  const auto hdim = [&](double x1, double x2, double y, double dy) {
    const QPointF a = at(x1, y) + QPointF(0, dy), b = at(x2, y) + QPointF(0, dy);
    line(a, b);
    line(a + QPointF(0, -3), a + QPointF(0, 3));
    line(b + QPointF(0, -3), b + QPointF(0, 3));
  };
  const auto vdim = [&](double y1, double y2, double x, double dx) {
    const QPointF a = at(x, y1) + QPointF(dx, 0), b = at(x, y2) + QPointF(dx, 0);
    line(a, b);
    line(a + QPointF(-3, 0), a + QPointF(3, 0));
    line(b + QPointF(-3, 0), b + QPointF(3, 0));
  };
  hdim(kB1, kB1 + kWt1, kH, -12);
  hdim(kB1, kB1 + kWt2, 0, 24);
  hdim(0, kB1, 0, 10);
  hdim(kB1 + kWt2, kL, 0, 10);
  vdim(0, kHt1, kL, 8);
  vdim(0, kHt2, kB1 + kWt2 + 0.35, 0);
  vdim(0, kH1, 0, -10);
  vdim(kH1, kH, 0, -10);

  // Surcharges on the backfill (w1) and on the toe soil (w2).
  colour = Qt::darkRed;
  for (double x = kB1 + kWt1 + 0.25; x < kL; x += 0.45) line(at(x, kH) + QPointF(0, -12), at(x, kH));
  for (double x : kToeSurcharge) line(at(x, kH1) + QPointF(0, -12), at(x, kH1));

  // The stem's check positions and its loads, the earth pressure on the back face; the levels
  // measured from the top on the right.
  colour = Qt::darkGreen;
  for (double level : kLevels) line(at(kB1 - 0.15, level), at(kB1 + kWt2 + 0.05, level));
  vdim(kLevels[0], kH, kL, 8);
  vdim(kLevels[1], kLevels[0], kL, 8);
  for (int i = 0; i < 4; ++i) line(at(kB1 + kWt2 + WhLength(i) + 0.1, WhLevel(i)), at(kB1 + kWt2 + 0.08, WhLevel(i)));

  // The base's check positions and its loads, two on each of the toe and the heel's halves.
  colour = Qt::darkMagenta;
  for (double x : kCuts) line(at(x, -0.1), at(x, kHt2 + 0.1));
  for (double x : kLoads) line(at(x, kLoadTop), at(x, kHt1 + 0.05));
  return out;
}

namespace {

// The picture on the "入力" page: a T-shaped wall drawn at fixed proportions with the symbols of
// the dimension boxes, the stem's check positions a1..a3 with the loads on it (Wh1..Wh4, levels
// H/3 and H×2/3) and the base's check positions b1..b3 with its loads (Wb1..Wb6, B2/2). It shows
// what each box means; it does not follow the values typed. No symbol covers another.
class WallPicture : public QWidget {
 public:
  explicit WallPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WallPicture"));
    setMinimumSize(380, 400);
  }
  QSize sizeHint() const override { return {380, 400}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const WallMapping m(size());
    const auto at = [&m](double x, double y) { return m.at(x, y); };

    QPainterPath backfill;
    backfill.moveTo(at(kB1 + kWt2, kHt2));
    backfill.lineTo(at(kB1 + kWt1, kH));
    backfill.lineTo(at(kL, kH));
    backfill.lineTo(at(kL, kHt1));
    backfill.closeSubpath();
    QPainterPath toe;
    toe.moveTo(at(0, kHt1));
    toe.lineTo(at(0, kH1));
    toe.lineTo(at(kB1, kH1));
    toe.lineTo(at(kB1, kHt2));
    toe.closeSubpath();
    p.fillPath(backfill, QColor(0xE8, 0xDC, 0xC0));
    p.fillPath(toe, QColor(0xE8, 0xDC, 0xC0));

    QPainterPath wall;
    QPolygonF outline;
    for (const QPointF& v : WallBody(m)) outline << v;
    wall.addPolygon(outline);
    wall.closeSubpath();
    p.fillPath(wall, QColor(0xC8, 0xC8, 0xC8));
    for (const WallPictureStroke& s : WallPictureStrokes(size())) {
      p.setPen(QPen(s.colour, s.width));
      p.drawLine(s.line);
    }

    // The symbols, each in the colour of what it names.
    p.setFont(PictureFont(font()));
    for (const WallPictureLabel& l : WallPictureLabels(size(), font())) {
      const QChar c = l.text.at(0);
      p.setPen(c == u'a' || l.text.startsWith(QStringLiteral("Wh")) || l.text.startsWith(QStringLiteral("H/")) ||
                       l.text.startsWith(QStringLiteral("H×"))
                   ? Qt::darkGreen
               : c == u'b' || l.text.startsWith(QStringLiteral("Wb")) || l.text == QStringLiteral("B2/2") ? Qt::darkMagenta
               : c == u'ｗ' ? Qt::darkRed
                            : Qt::darkBlue);
      p.drawText(l.box, Qt::AlignCenter, l.text);
    }
  }
};
}  // namespace

TFyoheki1::TFyoheki1(const CalculatorSettingsFile& settingsFile, QWidget* parent)
    : QDialog(parent), settingsFile_(settingsFile), zai_(std::make_unique<TForm_Zai>(this)) {
  setWindowTitle(QStringLiteral("T型L型の擁壁計算"));
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);

  // "入力".
  auto* input = new QWidget(PageControl1);
  auto* inputColumn = new QVBoxLayout(input);
  auto* inputLay = new QHBoxLayout;
  inputColumn->addLayout(inputLay);
  inputLay->addWidget(new WallPicture(input));
  auto* boxes = new QGroupBox(QStringLiteral("入力"), input);
  auto* grid = new QGridLayout(boxes);
  for (int i = 1; i <= 16; ++i) {
    const BoxSpec& b = kBoxes[i - 1];
    editex[i] = i == 1 ? new QLineEdit(boxes) : NumberBox(boxes, i == 10);
    grid->addWidget(new QLabel(S(b.label), boxes), i - 1, 0);
    grid->addWidget(editex[i], i - 1, 1);
    grid->addWidget(new QLabel(S(b.unit), boxes), i - 1, 2);
  }
  editex[9]->setToolTip(QStringLiteral("B1を空白( 0 )にするとL型擁壁として計算します"));
  inputLay->addWidget(boxes);
  // The result lines are long ("*最大接地圧σmax=116.67(KN/m2)  > 50.00(KN/m2) 判定 NG"): they
  // take the page's whole width under the picture and the boxes, so that filling them in after
  // a calculation squeezes nothing beside them.
  auto* results = new QGroupBox(QStringLiteral("計算結果"), input);
  auto* resultsLay = new QVBoxLayout(results);
  Label12 = new QLabel(results);
  Label13 = new QLabel(results);
  Label44 = new QLabel(results);
  for (QLabel* l : {Label12, Label13, Label44}) {
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resultsLay->addWidget(l);
  }
  inputColumn->addWidget(results);
  PageControl1->addTab(input, QStringLiteral("入力"));

  // "計算結果".
  Memo1 = new QPlainTextEdit(PageControl1);
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setFamily(QStringLiteral("ＭＳ ゴシック"));
  fixed.setPixelSize(16);
  Memo1->setFont(fixed);
  PageControl1->addTab(Memo1, QStringLiteral("計算結果"));

  // "使用材料".
  auto* materials = new QWidget(PageControl1);
  auto* matLay = new QVBoxLayout(materials);
  auto* used = new QGroupBox(QStringLiteral("構造使用材料"), materials);
  auto* usedLay = new QGridLayout(used);
  Label5 = new QLabel(used);
  Label6 = new QLabel(used);
  for (QLabel* l : {Label5, Label6}) l->setStyleSheet(QStringLiteral("color: blue"));
  usedLay->addWidget(new QLabel(QStringLiteral("コンクリート"), used), 0, 0);
  usedLay->addWidget(Label5, 0, 1);
  usedLay->addWidget(new QLabel(QStringLiteral("鉄筋"), used), 1, 0);
  usedLay->addWidget(Label6, 1, 1);
  Button1 = new QPushButton(QStringLiteral("材料変更"), used);
  usedLay->addWidget(Button1, 0, 2, 2, 1);
  matLay->addWidget(used);
  auto* covers = new QGroupBox(QStringLiteral("かぶり厚"), materials);
  auto* coversLay = new QGridLayout(covers);
  for (int i = 1; i <= 4; ++i) {
    SaEdit[i] = NumberBox(covers, false);
    coversLay->addWidget(new QLabel(S(kCovers[i - 1].label), covers), i - 1, 0);
    coversLay->addWidget(SaEdit[i], i - 1, 1);
  }
  matLay->addWidget(covers);
  auto* barsBox = new QGroupBox(QStringLiteral("鉄筋径"), materials);
  auto* barsLay = new QGridLayout(barsBox);
  const QStringList sizes = {QStringLiteral("D10"),    QStringLiteral("D10.13"), QStringLiteral("D13"),
                             QStringLiteral("D13.16"), QStringLiteral("D16"),    QStringLiteral("D16.19"),
                             QStringLiteral("D19"),    QStringLiteral("D19.22"), QStringLiteral("D22"),
                             QStringLiteral("D25")};
  for (int i = 1; i <= 4; ++i) {
    ComboBox[i] = new QComboBox(barsBox);
    ComboBox[i]->addItems(sizes);
    ComboBox[i]->setCurrentIndex(2);
    barsLay->addWidget(new QLabel(S(kBars[i - 1].label), barsBox), i - 1, 0);
    barsLay->addWidget(ComboBox[i], i - 1, 1);
  }
  matLay->addWidget(barsBox);
  matLay->addStretch(1);
  PageControl1->addTab(materials, QStringLiteral("使用材料"));

  auto* bottom = new QHBoxLayout;
  outer->addLayout(bottom);
  Button2 = new QPushButton(QStringLiteral("閉じる"), this);
  Button3 = new QPushButton(QStringLiteral("計算"), this);
  Button4 = new QPushButton(QStringLiteral("初期値"), this);
  Button5 = new QPushButton(QStringLiteral("結果コピｰ"), this);
  Button5->setEnabled(false);
  for (QPushButton* b : {Button2, Button3, Button4, Button5, Button1}) b->setAutoDefault(false);
  bottom->addWidget(Button4);
  bottom->addWidget(Button5);
  bottom->addStretch(1);
  bottom->addWidget(Button3);
  bottom->addWidget(Button2);

  connect(Button1, &QPushButton::clicked, this, &TFyoheki1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFyoheki1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFyoheki1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TFyoheki1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TFyoheki1::Button5Click);
  editex[13]->installEventFilter(this);

  LoadSettings();
  // The form keeps the size its content asks for (at least 720 x 560) and follows that content
  // when the results fill in: nothing of it is ever cut or squeezed, and the user does not resize it.
  PageControl1->setMinimumSize(QSize(700, 470));
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

TFyoheki1::~TFyoheki1() = default;

bool TFyoheki1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editex[13] && event->type() == QEvent::FocusOut) editex13Exit();
  return QDialog::eventFilter(watched, event);
}

void TFyoheki1::LoadSettings() {
  const MemIniFile ini(settingsFile_.fileName);
  for (int i = 1; i <= 16; ++i) editex[i]->setText(ini.ReadString(kSection, S(kBoxes[i - 1].key), S(kBoxes[i - 1].def)));
  for (int i = 1; i <= 4; ++i) SaEdit[i]->setText(ini.ReadString(kSection, S(kCovers[i - 1].key), S(kCovers[i - 1].def)));
  for (int i = 1; i <= 4; ++i) {
    const int p = ini.ReadInteger(kSection, S(kBars[i - 1].key), 2);
    ComboBox[i]->setCurrentIndex(p >= 0 && p <= 9 ? p : 2);  // a position outside the list: D13
  }
  Rzai z;
  const auto code = [&](const char* key) {
    const int v = ini.ReadInteger(kSection, QString::fromLatin1(key), 1);
    return static_cast<uint8_t>(v >= 0 && v <= 255 ? v : 0);  // outside the lists: the initial choice
  };
  z.conckyo = code("conckyo");
  z.concsyu = code("concsyu");
  z.syutetu = code("syutetu");
  z.sttetu = code("sttetu");
  z.gemma = static_cast<float>(ini.ReadFloat(kSection, QStringLiteral("gemma"), 0));
  zai_->inp(z);
  RunCalculatorButton([this] { zai_->Button1Click(); });
  ShowMaterialNames();
}

void TFyoheki1::SaveSettings() {
  SaveCalculatorSettings(settingsFile_, [this](MemIniFile& ini) {
    for (int i = 1; i <= 16; ++i) ini.WriteString(kSection, S(kBoxes[i - 1].key), editex[i]->text());
    for (int i = 1; i <= 4; ++i) ini.WriteString(kSection, S(kCovers[i - 1].key), SaEdit[i]->text());
    for (int i = 1; i <= 4; ++i) ini.WriteInteger(kSection, S(kBars[i - 1].key), ComboBox[i]->currentIndex());
    const Rzai& z = zai_->Myzai;
    ini.WriteInteger(kSection, QStringLiteral("conckyo"), z.conckyo);
    ini.WriteInteger(kSection, QStringLiteral("concsyu"), z.concsyu);
    ini.WriteInteger(kSection, QStringLiteral("syutetu"), z.syutetu);
    ini.WriteInteger(kSection, QStringLiteral("sttetu"), z.sttetu);
    ini.WriteFloat(kSection, QStringLiteral("gemma"), z.gemma);
  });
}

void TFyoheki1::ShowMaterialNames() {
  Label5->setText(zai_->Myconc->_conckyomei);
  Label6->setText(zai_->MYtekin->_kyoudomei);
}

void TFyoheki1::Button1Click() {
  dialogs().modal(*zai_);
  ShowMaterialNames();
}

void TFyoheki1::Button2Click() {
  SaveSettings();
  accept();
}

Theki TFyoheki1::ReadInputs() const {
  Theki h;
  h.fugo = RetainingWallMark(editex[1]->text());
  h.con_W = MoziSuuti(editex[2]->text());
  h.to_W = MoziSuuti(editex[3]->text());
  h.Masatu = MoziSuuti(editex[4]->text());
  h.Chitai = MoziSuuti(editex[5]->text());
  h.M_kaku = MoziSuuti(editex[6]->text());
  h.w_t1 = MoziSuuti(editex[7]->text());
  h.w_t2 = MoziSuuti(editex[8]->text());
  h.B1 = MoziSuuti(editex[9]->text());
  h.B2 = MoziSuuti(editex[10]->text());
  h.H_t1 = MoziSuuti(editex[11]->text());
  h.H_t2 = MoziSuuti(editex[12]->text());
  h.H1 = MoziSuuti(editex[13]->text());
  h.H2 = MoziSuuti(editex[14]->text());
  h.w1 = MoziSuuti(editex[15]->text());
  h.w2 = MoziSuuti(editex[16]->text());
  h.kabe_kaburi = MoziSuuti(SaEdit[1]->text());
  h.yuka_kaburi = MoziSuuti(SaEdit[2]->text());
  h.anzenritu = MoziSuuti(SaEdit[3]->text());
  h.tekin_No1 = ComboBox[1]->currentIndex();
  h.tekin_No2 = ComboBox[2]->currentIndex();
  h.tekin_No3 = ComboBox[3]->currentIndex();
  h.tekin_No4 = ComboBox[4]->currentIndex();
  const Rzai& z = zai_->Myzai;
  h._conckyo = z.conckyo;
  h._concsyu = z.concsyu;
  h._syutetu = z.syutetu;
  h._sttetu = z.sttetu;
  h._gemma = z.gemma;
  return h;
}

void TFyoheki1::Button3Click() {
  RunCalculatorButton([this] {
    // Every box is read before anything changes, so a refused box keeps the previous report.
    const Theki h = ReadInputs();
    const double tento = MoziSuuti(SaEdit[4]->text());
    RetainingWall next = calc_;
    try {
      next.Calculate(h, tento, RetainingWallMaterials{*zai_->Myconc, *zai_->MYtekin, *zai_->Mydanmen});
    } catch (const CalcError&) {
      ShowCalcNotices(next.Notices);  // what was met before the step that could not go on
      throw;
    }
    ShowCalcNotices(next.Notices);
    calc_ = std::move(next);
    Memo1->setPlainText(calc_.MyList.join(u'\n'));
    Memo1->moveCursor(QTextCursor::Start);
    Label12->setText(calc_.Label12);
    Label13->setText(calc_.Label13);
    Label44->setText(calc_.Label44);
    Button5->setEnabled(true);
  });
}

void TFyoheki1::Button4Click() {
  const char16_t* values[] = {u"24.0", u"18.0", u"0.45", u"50.0", u"30.0"};
  for (int i = 0; i < 5; ++i) editex[i + 2]->setText(S(values[i]));
}

void TFyoheki1::Button5Click() {
  if (Memo1->document()->isEmpty()) return;
  clipboard().setText(Memo1->toPlainText());
}

void TFyoheki1::editex13Exit() {
  try {
    if (MoziSuuti(editex[13]->text()) <= MoziSuuti(editex[12]->text()))
      dialogs().message(QStringLiteral("Ht_2より大きい数値にしてください!"), MsgKind::Error, MsgButtons::Ok,
                        QStringLiteral("警告"));
  } catch (const CalcError&) {
    // A box that holds no number is refused when the calculation reads it.
  }
}

}  // namespace kelvo
