// The connection dialog: its two pages, grids and settings section, the inputs read for the
// generator, "計算", "出力" and the hand-over to the canvas.
#include "ui/panels/members/steel_connection_dialog.h"

#include "calc_objects/figures/steel_connection_detail.h"
#include "canvas/cad_box.h"
#include "canvas/commands/areas/area_output.h"
#include "canvas/commands/command_support.h"
#include "platform/angle_units.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "ui/controls/comma_text.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/calculators/calculator_forms.h"
#include "ui/panels/members/steel_shape_chooser.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// LoadSettings and SaveSettings both use this section. Renaming it, or a key on one side only,
// makes stored values fall back to their defaults.
const QString kSection = QStringLiteral("SSiguchi");
const QSize kPictureSize(300, 170);
// Serves twice: as the default text of Edit1 and, split at the commas, as the presets of the
// thickness boxes.
const QString kPlateList = QStringLiteral("6,9,12,13,14,15,16,18,20,22,25,28,32,36,38,40,45,50");

// Both ends are included. A list that starts at 1 shows index + 1, which is why ReadInputs adds 1
// to such indexes and not to the layer indexes.
QStringList Numbers(int from, int to) {
  QStringList l;
  for (int i = from; i <= to; ++i) l << QString::number(i);
  return l;
}

// Layers 0..13: "0".."9", then "A".."D".
QStringList LayerItems() { return Numbers(0, 9) << "A" << "B" << "C" << "D"; }

QComboBox* List(QWidget* parent, const QStringList& items, int index) {
  auto* b = new QComboBox(parent);
  b->addItems(items);
  b->setCurrentIndex(index);
  return b;
}

// A stored list index, or the default when it is outside the list.
int StoredIndex(const MemIniFile& ini, const QString& key, int def, int count) {
  // A stored index can be out of range, for instance after a list became shorter: with 3 items, 3
  // and -1 both give `def`.
  const int v = ini.ReadInteger(kSection, key, def);
  return v >= 0 && v < count ? v : def;
}

int Index(const QComboBox* b) { return b->currentIndex(); }

// Sets the text and the number together, because ReadInputs and SaveSettings read some boxes by
// text, while the thickness fields are taken from Anser. Text that is no number gives 0.
void SetBoxText(TComboCalc* box, const QString& text) {
  box->setEditText(text);
  box->Anser = StrToFloatDef(text, 0);
}

// `def` replaces text that is not a number; a typed "0" stays 0.
double Number(const QString& text, double def) { return StrToFloatDef(text, def); }

// The sample the picture draws: an upper column narrower than the lower one, so that the panel
// zone's taper and the upper column's position show, and a shallower right beam with its middle
// plate.
SteelConnectionInput PictureSample(int taper, int upper, int base) {
  SteelConnectionInput in;
  in.B1 = 400;
  in.B2 = 300;
  in.t1 = in.t2 = 22;
  in.H = {600, 450, 0, 0};
  in.tf = {25, 22, 0, 0};
  in.E = 25;
  in.taper = taper;
  in.upper = upper;
  in.base = base;
  in.PLU = in.PLD = 28;
  in.PLd = {0, 22, 0, 0};
  in.scallopText = QStringLiteral("35");
  // Sets the inner lines apart from the type 1 lines, so that SteelConnectionPicture draws them
  // dashed.
  in.inner.typ = 2;
  return in;
}

// The points of an arc from `start` to `end` degrees, counter-clockwise.
QPolygonF ArcPoints(const Rdata& d) {
  // Adding full turns makes the sweep positive: from 350 to 10 degrees, -340 becomes 20. Equal
  // angles give 360, a full circle.
  double sweep = d.syurokaku - d.kaisikaku;
  while (sweep <= 0) sweep += 360;
  QPolygonF points;
  const int steps = 16;
  // The loop includes both ends, so 16 steps give 17 points and the last one lies exactly on the
  // end angle. A quarter circle is drawn in steps of 5.625 degrees.
  for (int i = 0; i <= steps; ++i) {
    const double a = (d.kaisikaku + sweep * i / steps) * kDegToRad;
    points << QPointF(d.ex1 + d.r * std::cos(a), d.ey1 + d.r * std::sin(a));
  }
  return points;
}

}  // namespace

// Runs the same generator as the real output on a fixed sample, so the picture follows the three
// choices but not the sizes typed in the grids. It first collects the strokes and their common
// bounds, then scales them all to the image.
QImage SteelConnectionPicture(int taper, int upper, int base, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  const SteelConnectionOutput out = BuildConnection(PictureSample(taper, upper, base));
  std::vector<std::pair<QPolygonF, bool>> strokes;  // points and whether the line is an inner one
  QRectF box;
  for (const Rdata& d : out.Copydata) {
    QPolygonF points;
    // Straight lines and arcs are drawn; other records of the output, such as texts, are skipped
    // and do not count for the bounds.
    if (d.ztyp == DrSen) points << QPointF(d.x1, d.y1) << QPointF(d.x2, d.y2);
    else if (d.ztyp == Dren) points = ArcPoints(d);
    else continue;
    // The box starts as a null rectangle, which a union ignores, so the bounds begin with the
    // first stroke and are not stretched to the origin.
    box |= points.boundingRect();
    strokes.emplace_back(points, d.typ != 1);
  }
  const double margin = 6;
  // The smaller ratio makes both directions fit inside the margins. For a 300 x 170 image and a
  // box of 1200 x 1000, the ratios are 288 / 1200 = 0.24 and 158 / 1000 = 0.158, so 0.158 is used.
  // The lower limit of 1.0 prevents division by zero for a flat or empty box.
  const double k = std::min((size.width() - 2 * margin) / std::max(box.width(), 1.0),
                            (size.height() - 2 * margin) / std::max(box.height(), 1.0));
  // Centred, y up.
  const QPointF mid = box.center();
  // The calls take effect on a point in reverse order: it is first moved so that the box centre is
  // at 0, then scaled with y flipped, then moved to the image centre. Reordering the calls shifts
  // the picture.
  QTransform t;
  t.translate(size.width() / 2.0, size.height() / 2.0);
  t.scale(k, -k);
  t.translate(-mid.x(), -mid.y());
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (const auto& [points, inner] : strokes) {
    QPen pen(inner ? QColor(70, 70, 70) : QColor(Qt::black), 1, inner ? Qt::DashLine : Qt::SolidLine);
    p.setPen(pen);
    // The points are mapped instead of the painter, so pen width and dash lengths stay in pixels
    // whatever the scale.
    p.drawPolyline(t.map(points));
  }
  p.setPen(QPen(Qt::red, 1.5));
  p.setBrush(Qt::red);
  // The red dot marks the generated figure's origin. Its centre is mapped like the strokes, while
  // its radius stays 3.5 pixels.
  p.drawEllipse(t.map(QPointF(0, 0)), 3.5, 3.5);
  return image;
}

// The running command is ended before the form is built, because the form's constructor puts the
// canvas into its copy command. The form lives on the stack until the modal call returns.
void OpenSteelConnectionDialog(TcadBox& mainCanvas, const QString& iniFile, bool writable, QWidget* panel) {
  mainCanvas.SwitchCommand(dtNo);
  TFsigu1 form(mainCanvas, iniFile, writable, panel);
  const QWidget* main = panel ? panel->window() : nullptr;
  // Without a panel there is no main window to measure from, and the form is not moved.
  if (main) form.move(CalculatorFormPosition(main->frameGeometry(), ToolStripWidth(panel), 130));
  dialogs().modal(form);
}

// Both pages must exist before the lower half runs, since the pens, the list buttons and the
// settings all work on their widgets.
TFsigu1::TFsigu1(TcadBox& mainCanvas, const QString& iniFile, bool writable, QWidget* parent)
    : QDialog(parent), main_(mainCanvas), iniFile_(iniFile), writable_(writable) {
  setWindowTitle(QStringLiteral("鉄骨"));
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  auto* output = new QWidget;
  auto* members = new QWidget;
  BuildOutputPage(output);
  BuildMembersPage(members);
  PageControl1->addTab(output, QStringLiteral("出力設定"));
  PageControl1->addTab(members, QStringLiteral("鉄骨仕口"));
  // The form opens on the members page; the output settings page is the first tab.
  PageControl1->setCurrentIndex(1);
  outer->addWidget(PageControl1);

  // FormCreate: the pens, the canvas waiting with an empty copy buffer, the list buttons, the
  // settings.
  for (TMColorBox* b : {MColorBox1, MColorBox2, MColorBox3, MColorBox4}) b->irocopy(main_.Pen_color());
  main_.SwitchCommand(dtCopyZukei);
  main_.SunPo.b_x = 1.0;
  main_.SunPo.b_y = 1.0;
  // Places the buttons in the "ﾘｽﾄ" columns, the last ones of the two grids: column 5 of six and
  // column 4 of five. Changing the column counts means changing these numbers too.
  CtrlGrid1->Ctrls().Add(5, -1, Button5);
  CtrlGrid2->Ctrls().Add(4, -1, Button6);
  LoadSettings();
  // Loading redraws the picture when a stored choice differs from the first button. When all three
  // are the first ones nothing toggles, so this call draws it.
  ShowPicture();
}

// checkedId gives -1 when no button is checked; the lower limit turns that into the first choice.
// The contents rectangle leaves out the label's frame, so the picture is not cut at its edges.
void TFsigu1::ShowPicture() {
  const QSize size = Image1->contentsRect().size();
  Image1->setPixmap(QPixmap::fromImage(SteelConnectionPicture(
      std::max(0, RadioGroup2->checkedId()), std::max(0, RadioGroup3->checkedId()), std::max(0, RadioGroup1->checkedId()), size)));
}

// Creates the pen, line type, layer and text style lists. The start indexes are the same as the
// defaults in LoadSettings, and a change to one should be made to the other.
void TFsigu1::BuildOutputPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  g->addWidget(new QLabel(QStringLiteral("線色・点色"), page), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("線種"), page), 0, 2);
  g->addWidget(new QLabel(QStringLiteral("レイヤNO"), page), 0, 3);
  MColorBox1 = new TMColorBox(page);
  MColorBox4 = new TMColorBox(page);
  MColorBox2 = new TMColorBox(page);
  MColorBox3 = new TMColorBox(page);
  ComboBox7 = List(page, Numbers(1, 9), 0);
  // Index 1 shows "2", a line type different from the outer lines, whose list starts at "1".
  ComboBox9 = List(page, Numbers(1, 9), 1);
  ComboBox8 = List(page, Numbers(1, 9), 0);
  ComboBox3 = List(page, LayerItems(), 0);
  ComboBox4 = List(page, LayerItems(), 0);
  ComboBox6 = List(page, LayerItems(), 0);
  ComboBox2 = List(page, Numbers(1, 10), 2);
  ComboBox1 = List(page, Numbers(1, 10), 1);
  // A null `type` or `layer` leaves that grid cell empty. The inner column lines have no layer
  // list because ReadInputs gives them the layer of the outer lines.
  const auto row = [&](int r, const char16_t* caption, QWidget* colour, QWidget* type, QWidget* layer) {
    g->addWidget(new QLabel(QString::fromUtf16(caption), page), r, 0);
    g->addWidget(colour, r, 1);
    if (type) g->addWidget(type, r, 2);
    if (layer) g->addWidget(layer, r, 3);
  };
  row(1, u"梁柱(外側)", MColorBox1, ComboBox7, ComboBox3);
  row(2, u"柱(内側)", MColorBox4, ComboBox9, nullptr);
  row(3, u"引き出し", MColorBox2, ComboBox8, ComboBox4);
  row(4, u"引き出し点", MColorBox3, nullptr, nullptr);
  g->addWidget(new QLabel(QStringLiteral("部材名文字NO"), page), 5, 0);
  g->addWidget(ComboBox2, 5, 1);
  g->addWidget(new QLabel(QStringLiteral("ﾌﾟﾚｰﾄ厚文字NO"), page), 6, 0);
  g->addWidget(ComboBox1, 6, 1);
  g->addWidget(new QLabel(QStringLiteral("レイヤNO"), page), 7, 0);
  g->addWidget(ComboBox6, 7, 1);
  g->setRowStretch(8, 1);
}

// Builds the members page and connects its signals. The groups, grids and boxes are created here
// with start values, which LoadSettings replaces afterwards.
void TFsigu1::BuildMembersPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  // Checks the first button at once, before the group is connected, so building the page draws no
  // picture.
  const auto radio = [page](const char16_t* caption, const QStringList& items) {
    auto* box = new QGroupBox(QString::fromUtf16(caption), page);
    QButtonGroup* group = NewRadioGroup(page, box, items, false);
    CheckRadio(group, 0);
    return std::pair{box, group};
  };
  const auto [box2, group2] = radio(u"柱が上下で異なる場合", {QStringLiteral("絞る"), QStringLiteral("絞らない")});
  const auto [box3, group3] = radio(u"絞り方向・上部柱の位置", {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")});
  const auto [box1, group1] = radio(u"基点位置", {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")});
  RadioGroup2 = group2;
  RadioGroup3 = group3;
  RadioGroup1 = group1;
  // The picture at the upper left, the choices it shows beside it.
  Image1 = new QLabel(page);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(kPictureSize);
  Image1->setFrameShape(QFrame::Box);
  g->addWidget(Image1, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
  auto* radios = new QVBoxLayout;
  for (QGroupBox* b : {box2, box3, box1}) radios->addWidget(b);
  g->addLayout(radios, 0, 2, 1, 2);
  for (QButtonGroup* group : {RadioGroup2, RadioGroup3, RadioGroup1})
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
      // A change toggles two buttons, the old one off and the new one on. Reacting to the second
      // alone redraws the picture once per change.
      if (on) ShowPicture();
    });

  // Makes a number box with presets. Anser is set beside the text so that both agree from the
  // start.
  const auto value = [page](const QStringList& presets, const QString& text) {
    auto* b = new TComboCalc(page);
    b->SetHistory(presets);
    b->setEditText(text);
    b->Anser = StrToFloatDef(text, 0);
    b->setWenter(false);
    b->setZerokyohi(false);
    return b;
  };
  ComboCalc1 = value({"0", "70", "75", "80", "-70", "-75", "-80"}, QStringLiteral("0"));
  ComboCalc1->setMainasu(true);
  ComboCalc2 = value({"25", "30", "35", "40"}, QStringLiteral("25"));
  ComboCalc3 = value({"0", "35"}, QStringLiteral("35"));
  const QStringList plates = kPlateList.split(QLatin1Char(','));
  auto* opts = new QGridLayout;
  const auto labelled = [&](int r, const char16_t* caption, QWidget* w) {
    opts->addWidget(new QLabel(QString::fromUtf16(caption), page), r, 0);
    opts->addWidget(w, r, 1);
    opts->addWidget(new QLabel(QStringLiteral("mm"), page), r, 2);
  };
  labelled(0, u"基点からの戻り距離", ComboCalc1);
  labelled(1, u"ﾌﾟﾚ-ﾄの出", ComboCalc2);
  labelled(2, u"ｽｶｰﾗｯﾌﾟ", ComboCalc3);
  g->addLayout(opts, 1, 0);

  CtrlGrid1 = new TCtrlGrid(page);
  // Row 0 and column 0 hold titles, so beam k (0..3) is in row k + 1 and its H, B, tw and tf are
  // in columns 1 to 4. Cells and SetCells take the column first, then the row.
  CtrlGrid1->SetColCount(6);
  CtrlGrid1->SetRowCount(5);
  CtrlGrid1->SetColTitles({"  梁", "  H", "  B", "  tw", "  tf", "ﾘｽﾄ "});
  CtrlGrid1->SetRowTitles({"  梁", "①H-", "②H-", "③H-", "④H-"});
  CtrlGrid2 = new TCtrlGrid(page);
  CtrlGrid2->SetColCount(5);
  CtrlGrid2->SetRowCount(3);
  CtrlGrid2->SetColTitles({"  柱", "  B", "  D", "  t", "ﾘｽﾄ "});
  CtrlGrid2->SetRowTitles({"  柱", "①□-", "②□-"});
  // Each grid as large as its cells, beside the picture: a scroll bar took the room of the last row.
  for (TCtrlGrid* grid : {CtrlGrid1, CtrlGrid2}) {
    grid->horizontalHeader()->setDefaultSectionSize(52);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * grid->frameWidth() + 2;
    // With the scroll bars off, the height must cover each row plus the frame on both sides;
    // otherwise the last row is cut off.
    grid->setFixedHeight(grid->RowCount() * grid->verticalHeader()->defaultSectionSize() + frame);
    grid->setMinimumWidth(grid->ColCount() * grid->horizontalHeader()->defaultSectionSize() + frame);
  }
  Button5 = new QPushButton(QStringLiteral("参照"), page);
  Button6 = new QPushButton(QStringLiteral("参照"), page);
  for (QPushButton* b : {Button5, Button6}) {
    // Without this, a push button in a dialog can become its default button and react to Enter
    // while a size is being typed. They start hidden, as the constructor hands them to the grids.
    b->setAutoDefault(false);
    b->hide();
  }
  g->addWidget(CtrlGrid1, 2, 0, 1, 2);
  g->addWidget(CtrlGrid2, 3, 0, 1, 2);
  Button3 = new QPushButton(QStringLiteral("部材ｻｲｽﾞ全ｸﾘｱ"), page);
  g->addWidget(Button3, 4, 0);

  auto* plateBox = new QGroupBox(QStringLiteral("仕口ﾌﾟﾚ-ﾄ厚の決定方法"), page);
  auto* pg = new QGridLayout(plateBox);
  pg->addWidget(new QLabel(QStringLiteral("梁ﾌﾗﾝｼﾞ最大厚≦下記厚 (mm)"), plateBox), 0, 0, 1, 2);
  Edit1 = new QLineEdit(kPlateList, plateBox);
  Edit1->setToolTip(QStringLiteral("ｶﾝﾏで区切って入力"));
  pg->addWidget(Edit1, 1, 0, 1, 2);
  PLriyo = new QCheckBox(QStringLiteral("最上部のﾌﾟﾚ-ﾄは下の厚みを使用"), plateBox);
  pg->addWidget(PLriyo, 2, 0);
  ComboCalc4 = value(plates, QStringLiteral("32"));
  ComboCalc4->setSeisu(true);
  pg->addWidget(new QLabel(QStringLiteral("ﾌﾟﾚ-ﾄ厚"), plateBox), 3, 0);
  pg->addWidget(ComboCalc4, 3, 1);
  g->addWidget(plateBox, 1, 2, 2, 2);

  auto* outBox = new QGroupBox(QStringLiteral("出力指定"), page);
  auto* og = new QGridLayout(outBox);
  PLMout = new QCheckBox(QStringLiteral("ﾌﾟﾚｰﾄ厚を出力"), outBox);
  BMout = new QCheckBox(QStringLiteral("部材名を出力"), outBox);
  og->addWidget(PLMout, 0, 0, 1, 2);
  og->addWidget(BMout, 1, 0, 1, 2);
  og->addWidget(new QLabel(QStringLiteral("出力PL厚"), outBox), 2, 0);
  // Order of the five plates: top, bottom, then the three middle ones. The same order is used by
  // the store lambda, Button4Click and the settings keys, so a change must be made in all of them.
  const char16_t* captions[5] = {u"最上PL-", u"最下PL-", u"中①PL-", u"中②PL-", u"中③PL-"};
  for (int i = 0; i < 5; ++i) {
    Thickness[size_t(i)] = value(plates, QStringLiteral("16"));
    og->addWidget(new QLabel(QString::fromUtf16(captions[i]), outBox), 3 + i, 0);
    og->addWidget(Thickness[size_t(i)], 3 + i, 1);
  }
  og->addWidget(new QLabel(QStringLiteral("計算をｸﾘｯｸすれば"), outBox), 8, 0, 1, 2);
  og->addWidget(new QLabel(QStringLiteral("PL厚自動計算します"), outBox), 9, 0, 1, 2);
  g->addWidget(outBox, 3, 2, 2, 2);

  Button4 = new QPushButton(QStringLiteral("計算"), page);
  Button1 = new QPushButton(QStringLiteral("出力"), page);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), page);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {Button4, Button1, Button2}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  g->addLayout(buttons, 5, 0, 1, 4);

  connect(Button1, &QPushButton::clicked, this, &TFsigu1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, &TFsigu1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TFsigu1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TFsigu1::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TFsigu1::Button6Click);
  // The signal passes the row first, unlike the grid's own calls. The position is remembered so
  // that Button5Click knows which row gets the chosen shape.
  connect(CtrlGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    scol1 = col;
    sRow1 = row;
  });
  connect(CtrlGrid2, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    scol2 = col;
    sRow2 = row;
  });
  // Each change of a thickness box stores its number in its field; a thickness chosen from the
  // box's list is such a change too.
  for (int i = 0; i < 5; ++i) {
    TComboCalc* box = Thickness[size_t(i)];
    // `box` and `i` are captured by value because they end with each pass of the loop, long before
    // the signal comes.
    const auto store = [this, box, i] {
      double* fields[5] = {&PLU, &PLD, &PLd[0], &PLd[1], &PLd[2]};
      *fields[i] = box->Anser;
    };
    connect(box, &TComboCalc::OnChange, this, store);
    connect(box, &TComboCalc::OnSelect, this, store);
  }
}

// Collects the form's values, runs the generator and takes over its results. B_han is set when a
// needed size is missing; the method then returns before the generator runs, and the plate fields
// keep their values. Generate passes `mode` 0 for the output and 1 for the calculation.
void TFsigu1::ReadInputs(int mode) {
  B_han = false;
  SteelConnectionInput in;
  // Colours and line types count from 1, so their index gets 1 added; layers count from 0 and are
  // used as they are. A layer list without a selection (-1) gives layer 0.
  in.outer = {uint8_t(Index(MColorBox1) + 1), uint8_t(Index(ComboBox7) + 1), uint8_t(std::max(0, Index(ComboBox3)))};
  // Copies the layer from `outer`, which must therefore be filled first.
  in.inner = {uint8_t(Index(MColorBox4) + 1), uint8_t(Index(ComboBox9) + 1), in.outer.lay};
  in.leader = {uint8_t(Index(MColorBox2) + 1), uint8_t(Index(ComboBox8) + 1), uint8_t(std::max(0, Index(ComboBox4)))};
  in.Hitcol = uint8_t(Index(MColorBox3) + 1);
  in.BstrNo = uint8_t(Index(ComboBox2) + 1);
  in.PLstrNO = uint8_t(Index(ComboBox1) + 1);
  in.strLey = uint8_t(std::max(0, Index(ComboBox6)));

  in.B1 = Number(CtrlGrid2->Cells(1, 1), 0);
  in.B2 = Number(CtrlGrid2->Cells(1, 2), 0);
  // The first column is required. A cell that holds "0" or text that is no number ends here too,
  // although it passes the buttons' test for an empty cell.
  if (in.B1 == 0) {
    B_han = true;
    return;
  }
  // An empty thickness counts as 12 for the first column and as 0 for the second.
  in.t1 = Number(CtrlGrid2->Cells(3, 1), 12);
  in.t2 = Number(CtrlGrid2->Cells(3, 2), 0);
  for (int k = 0; k < 4; ++k) in.H[size_t(k)] = Number(CtrlGrid1->Cells(1, k + 1), 0);
  // One of the first two beams is enough; sizes in rows 3 and 4 alone do not produce a connection.
  if (in.H[0] == 0 && in.H[1] == 0) {
    B_han = true;
    return;
  }
  for (int k = 0; k < 4; ++k) in.tf[size_t(k)] = Number(CtrlGrid1->Cells(4, k + 1), 0);
  in.E = Number(ComboCalc2->currentText(), 25);
  in.taper = RadioGroup2->checkedId();
  in.upper = RadioGroup3->checkedId();
  in.base = RadioGroup1->checkedId();
  in.Z = Number(ComboCalc1->currentText(), 0);
  in.plateList = Edit1->text();
  in.mode = mode;
  // The thicknesses come from the fields that the boxes' change signals keep up to date, not from
  // the box texts.
  in.PLU = PLU;
  in.PLD = PLD;
  in.PLd = PLd;
  in.PLriyo = PLriyo->isChecked();
  in.minTopText = ComboCalc4->currentText();
  in.scallopText = ComboCalc3->currentText();
  in.BMout = BMout->isChecked();
  in.PLMout = PLMout->isChecked();
  // Besides the numbers, the generator gets the cells as typed. The + 1 skips the title row and
  // the title column.
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 4; ++c) in.beamCells[size_t(k)][size_t(c)] = CtrlGrid1->Cells(c + 1, k + 1);
  for (int k = 0; k < 2; ++k)
    for (int c = 0; c < 3; ++c) in.columnCells[size_t(k)][size_t(c)] = CtrlGrid2->Cells(c + 1, k + 1);
  const TRRmoziretu2& styles = main_.FMyMoziRetu();
  // The style number is used directly as an index and limited to the last entry: with 8 styles,
  // number 10 takes styles[7].
  in.memberStyle = styles[std::min<size_t>(in.BstrNo, styles.size() - 1)];
  in.plateStyle = styles[std::min<size_t>(in.PLstrNO, styles.size() - 1)];
  in.scale = _Scale;

  SteelConnectionOutput out = BuildConnection(in);
  Copydata = std::move(out.Copydata);
  MyStrList = out.MyStrList;
  // Writes the generator's thicknesses back into the fields, from which Button4Click fills the
  // boxes.
  PLU = out.PLU;
  PLD = out.PLD;
  PLd = out.PLd;
}

void TFsigu1::PlaceInCopyBuffer(uint8_t layerMode) { SendToCanvas(main_, Copydata, MyStrList, layerMode); }

// One run from inputs to canvas; returns false when a needed size is missing. In that case nothing
// is sent, and the caller must not go on to save or close.
bool TFsigu1::Generate(int mode) {
  // Must come before ReadInputs, which passes _Scale to the generator.
  _Scale = WriteScale(main_);
  Copydata.clear();
  MyStrList.clear();
  ReadInputs(mode);
  if (!B_han) PlaceInCopyBuffer(2);
  // The data is dropped after the hand-over, so nothing from this run stays in the form for the
  // next one.
  Copydata.clear();
  MyStrList.clear();
  return !B_han;
}

// "出力": checks, generates, saves, closes, in that order. If Generate fails, the form stays open
// and the settings file is not written.
void TFsigu1::Button1Click() {
  if (CtrlGrid2->Cells(1, 1).isEmpty()) {
    dialogs().message(QStringLiteral("部材の未入力部分があります。確認して下さい。"), MsgKind::Question, MsgButtons::Ok);
    return;
  }
  // On a first opening both fields are 0, the default in LoadSettings, so the user has to press
  // "計算" or enter the thicknesses before the output is accepted.
  if (PLU == 0 || PLD == 0) {
    dialogs().message(QStringLiteral("最上ﾌﾟﾚｰﾄ、最下ﾌﾟﾚｰﾄは、０入力は出来ません。"), MsgKind::Question, MsgButtons::Ok);
    return;
  }
  if (!Generate(0)) return;
  SaveSettings();
  accept();
}

// "計算": runs the generator in mode 1 and shows the resulting thicknesses. The figure goes to the
// canvas here as well, but the form stays open and the settings are not saved.
void TFsigu1::Button4Click() {
  if (CtrlGrid2->Cells(1, 1).isEmpty()) {
    dialogs().message(QStringLiteral("部材の未入力部分があります。確認して下さい。"), MsgKind::Question, MsgButtons::Ok);
    return;
  }
  if (!Generate(1)) return;
  const double values[5] = {PLU, PLD, PLd[0], PLd[1], PLd[2]};
  for (int i = 0; i < 5; ++i) SetBoxText(Thickness[size_t(i)], ShortestText(values[i]));
}

// Empties the size cells of 4 beams and 2 columns. The titles, the list column and the plate
// thicknesses stay as they are.
void TFsigu1::Button3Click() {
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) CtrlGrid1->SetCells(c, r, QString());
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c) CtrlGrid2->SetCells(c, r, QString());
}

// Shows the shape list and returns false when nothing was chosen; the four results are then left
// untouched, so a caller can return without writing a cell.
bool TFsigu1::RunChooser(bool squareTubes, double& H, double& B, double& tw, double& tf) {
  Tsteels1 chooser(this);
  chooser.hyouzi_typ = squareTubes;
  // The size must be settled before the move, because the position is computed from width and
  // height to centre the list on the mouse pointer.
  chooser.adjustSize();
  const QPoint at = QCursor::pos();
  chooser.move(at.x() - chooser.width() / 2, at.y() - chooser.height() / 2);
  dialogs().modal(chooser);
  if (!chooser.SentakuHan) return false;
  H = chooser.BH;
  B = chooser.BB;
  tw = chooser.Btw;
  tf = chooser.Btf;
  return true;
}

void TFsigu1::Button5Click() {
  double H = 0, B = 0, tw = 0, tf = 0;
  if (!RunChooser(false, H, B, tw, tf)) return;
  // Only a beam row takes sizes; the title row never does.
  if (sRow1 < 1 || sRow1 > 4) return;
  // The same order as columns 1 to 4 of the beam grid.
  const double v[4] = {H, B, tw, tf};
  for (int c = 0; c < 4; ++c) CtrlGrid1->SetCells(c + 1, sRow1, ShortestText(v[c]));
}

// The column grid has three size columns, B, D and t, which take the chooser's H, B and tw. Its tf
// has no cell and is dropped.
void TFsigu1::Button6Click() {
  double H = 0, B = 0, tw = 0, tf = 0;
  if (!RunChooser(true, H, B, tw, tf)) return;
  if (sRow2 < 1 || sRow2 > 2) return;
  const double v[3] = {H, B, tw};
  for (int c = 0; c < 3; ++c) CtrlGrid2->SetCells(c + 1, sRow2, ShortestText(v[c]));
}

// Fills the whole form from its section of the settings file. With no file name an empty set is
// read, so each value takes its default.
void TFsigu1::LoadSettings() {
  const MemIniFile ini = iniFile_.isEmpty() ? MemIniFile() : MemIniFile(iniFile_);
  const auto text = [&ini](const char* key, const QString& def) {
    return ini.ReadString(kSection, QString::fromLatin1(key), def);
  };
  CheckRadio(RadioGroup2, StoredIndex(ini, QStringLiteral("Siboru"), 0, 2));
  CheckRadio(RadioGroup3, StoredIndex(ini, QStringLiteral("Houkou"), 0, 3));
  CheckRadio(RadioGroup1, StoredIndex(ini, QStringLiteral("Kiten"), 0, 3));
  SetBoxText(ComboCalc1, text("zure_sun", QStringLiteral("0")));
  SetBoxText(ComboCalc2, text("PL_de", QStringLiteral("25")));
  QString list = text("KizyunPL", kPlateList);
  // The default passed above covers a missing key; this covers a key stored with an empty value,
  // so the list is not left blank after loading.
  Edit1->setText(list.isEmpty() ? kPlateList : list);
  SetBoxText(ComboCalc3, text("skr", QStringLiteral("35")));
  SetBoxText(ComboCalc4, text("UPPL", QStringLiteral("32")));
  // The default of a row is its title, so a row without a stored entry still gets its "①H-" and
  // the like.
  const QStringList beams{"①H-", "②H-", "③H-", "④H-"};
  for (int k = 0; k < 4; ++k)
    SetGridRow(*CtrlGrid1, k + 1, ini.ReadString(kSection, QStringLiteral("Hari%1").arg(k + 1), beams[k]));
  const QStringList columns{"①□-", "②□-"};
  for (int k = 0; k < 2; ++k)
    SetGridRow(*CtrlGrid2, k + 1, ini.ReadString(kSection, QStringLiteral("Hasira%1").arg(k + 1), columns[k]));
  PLriyo->setChecked(ini.ReadBool(kSection, QStringLiteral("PLRiyo"), false));
  PLMout->setChecked(ini.ReadBool(kSection, QStringLiteral("PLMout"), false));
  BMout->setChecked(ini.ReadBool(kSection, QStringLiteral("BMout"), false));
  // The limit is the box's own item count: a stored index of 12 in a list of 10 falls back to
  // `def`.
  const auto index = [&ini](QComboBox* b, const char* key, int def) {
    b->setCurrentIndex(StoredIndex(ini, QString::fromLatin1(key), def, b->count()));
  };
  index(MColorBox1, "Bscol_No", 0);
  index(ComboBox7, "Bstyp_No", 0);
  index(ComboBox3, "BsLay_No", 0);
  index(MColorBox2, "Hscol_No", 0);
  index(ComboBox8, "Hstyp_No", 0);
  index(ComboBox4, "HsLay_No", 0);
  index(MColorBox3, "Htcol_No", 0);
  index(MColorBox4, "BNcol_No", 0);
  index(ComboBox9, "BNtyp_No", 1);
  index(ComboBox2, "BMozi_No", 2);
  index(ComboBox1, "PLMozi_No", 1);
  index(ComboBox6, "MoziLay_No", 0);
  const char* keys[5] = {"PL_U", "PL_D", "PL_1", "PL_2", "PL_3"};
  // The boxes start at "0" here, not at the "16" they were built with, when no thickness is
  // stored.
  for (int i = 0; i < 5; ++i) SetBoxText(Thickness[size_t(i)], text(keys[i], QStringLiteral("0")));
  PLU = Thickness[0]->Anser;
  PLD = Thickness[1]->Anser;
  // The array has four entries but the form has three boxes for middle plates, so the last entry
  // is set to 0.
  PLd = {Thickness[2]->Anser, Thickness[3]->Anser, Thickness[4]->Anser, 0};
}

// Called by Button1Click after a successful output, so cancelling keeps the earlier settings.
// Without write permission or a file name it returns silently.
void TFsigu1::SaveSettings() {
  if (!writable_ || iniFile_.isEmpty()) return;
  // Opens the existing file first, so that its other sections are still there when it is written
  // back.
  MemIniFile ini(iniFile_);
  const auto integer = [&ini](const char* key, int v) { ini.WriteInteger(kSection, QString::fromLatin1(key), v); };
  const auto text = [&ini](const char* key, const QString& v) { ini.WriteString(kSection, QString::fromLatin1(key), v); };
  const auto flag = [&ini](const char* key, bool v) { ini.WriteBool(kSection, QString::fromLatin1(key), v); };
  integer("Siboru", RadioGroup2->checkedId());
  integer("Houkou", RadioGroup3->checkedId());
  integer("Kiten", RadioGroup1->checkedId());
  text("zure_sun", ComboCalc1->currentText());
  text("PL_de", ComboCalc2->currentText());
  text("KizyunPL", Edit1->text());
  text("skr", ComboCalc3->currentText());
  text("UPPL", ComboCalc4->currentText());
  // Rows are stored under numbers from 1, "Hari1" to "Hari4", matching the keys that LoadSettings
  // reads.
  for (int k = 0; k < 4; ++k) ini.WriteString(kSection, QStringLiteral("Hari%1").arg(k + 1), GridRowText(*CtrlGrid1, k + 1));
  for (int k = 0; k < 2; ++k)
    ini.WriteString(kSection, QStringLiteral("Hasira%1").arg(k + 1), GridRowText(*CtrlGrid2, k + 1));
  flag("PLRiyo", PLriyo->isChecked());
  flag("PLMout", PLMout->isChecked());
  flag("BMout", BMout->isChecked());
  integer("Bscol_No", Index(MColorBox1));
  integer("Bstyp_No", Index(ComboBox7));
  integer("BsLay_No", Index(ComboBox3));
  integer("Hscol_No", Index(MColorBox2));
  integer("Hstyp_No", Index(ComboBox8));
  integer("HsLay_No", Index(ComboBox4));
  integer("Htcol_No", Index(MColorBox3));
  integer("BNcol_No", Index(MColorBox4));
  integer("BNtyp_No", Index(ComboBox9));
  integer("BMozi_No", Index(ComboBox2));
  integer("PLMozi_No", Index(ComboBox1));
  integer("MoziLay_No", Index(ComboBox6));
  const char* keys[5] = {"PL_U", "PL_D", "PL_1", "PL_2", "PL_3"};
  // Stores the text as shown in the box; LoadSettings turns it back into a number.
  for (int i = 0; i < 5; ++i) text(keys[i], Thickness[size_t(i)]->currentText());
  // A failed write is reported, but Button1Click still closes the form, since the figure has
  // already gone to the canvas.
  if (!ini.UpdateFile()) dialogs().message(ini.ErrorString(), MsgKind::Error);
}

}  // namespace kelvo
