// The splice form: its three tabs, the list and its operations, the settings and list files, the
// preview at 1:5 and the output handed to the canvas.
#include "ui/panels/members/steel_splice_form.h"

#include "calc_objects/figures/steel_splice_list.h"
#include "canvas/canvas_widget.h"
#include "canvas/cad_box.h"
#include "canvas/commands/areas/area_output.h"
#include "canvas/commands/command_support.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/members/steel_shape_chooser.h"
#include "ui/panels/common/panel_values.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {
namespace {

// Edits a list of steel splice records, previews one of them and hands its figure to the main
// canvas. The text lines in ListBox1 are the master copy; ComboBox1 repeats their names in the
// same order, so one index means the same record in both. Values travel from a list line into a
// grid, from the draw grid into Tugitedata, and from there through DrawSpliceFigure into a sink,
// one for the preview and one for the output. The pens, layers, view type and gap are members
// shared by the pages, loaded by LoadSettings once the pages exist and stored by SaveSettings.
const QString kSetSection = QStringLiteral("tugite_set");
constexpr double kPreviewScale = 5.0;
constexpr uint8_t kPreviewPaper = 4;
constexpr uint8_t kPreviewStyle = 3;

// Title r - 1 labels grid row r, so the order here has to match the order in which the cells are
// read and written. The first five are the sizes SpeedButton5Click fills from the chooser.
const char16_t* const kRowTitles[kSpliceFields] = {
    u"H (mm)", u"B (mm)", u"tw(mm)", u"tf(mm)", u"r (mm)", u"ﾌﾗﾝｼﾞﾀｲﾌﾟ1:1列 2:千鳥 3:2列", u"ﾌﾗﾝｼﾞ外PL長さ(mm)",
    u"ﾌﾗﾝｼﾞ外PL幅(mm)", u"ﾌﾗﾝｼﾞ外PL厚(mm)", u"ﾌﾗﾝｼﾞ内PL幅(mm) 無しは0", u"ﾌﾗﾝｼﾞ内PL厚(mm) 無しは0",
    u"ﾌﾗﾝｼﾞﾎﾞﾙﾄ径(mm)", u"ﾌﾗﾝｼﾞﾎﾞﾙﾄ本数", u"ﾌﾗﾝｼﾞはしあき①(mm) X", u"ﾌﾗﾝｼﾞはしあき②(mm) Y",
    u"ﾌﾗﾝｼﾞﾎﾞﾙﾄ間隔①(mm)", u"ﾌﾗﾝｼﾞﾎﾞﾙﾄ間隔②(mm)千鳥･2列用", u"ｳｴﾌﾞﾎﾞﾙﾄ配置ﾀｲﾌﾟ 1:1列 2:2列", u"ｳｴﾌﾞPLの長さ(mm)",
    u"ｳｴﾌﾞPL厚(mm)", u"ｳｴﾌﾞﾎﾞﾙﾄ径(mm)", u"ｳｴﾌﾞﾎﾞﾙﾄ本数", u"ｳｴﾌﾞはしあき①(mm) X", u"ｳｴﾌﾞはしあき②(mm) Y",
    u"ｳｴﾌﾞﾎﾞﾙﾄ間隔①(mm)", u"ｳｴﾌﾞﾎﾞﾙﾄ間隔②(mm)2列用"};

// Starts at row 1 because row 0 is the title row; entry 0 of the result is therefore grid row 1.
QStringList Cells(const TCtrlGrid& g) {
  QStringList cells;
  for (int r = 1; r <= kSpliceFields; ++r) cells << g.Cells(1, r);
  return cells;
}

// The preview sink: each element added to the preview canvas's drawing, kept (no undo step
// cleared per element), in its write group and layer.
class PreviewSink : public SpliceSink {
 public:
  // Holds a reference, so the canvas core has to outlive the sink; Button3Click keeps the sink on
  // its stack for one drawing.
  explicit PreviewSink(TcadBox& box) : box_(box) {}
  void Line(uint8_t col, uint8_t typ, double x1, double y1, double x2, double y2) override {
    box_.SenGaibuAdd(x1, y1, x2, y2, col, typ, 1);
  }
  void Arc(uint8_t col, uint8_t typ, double cx, double cy, double r, double henpei, double start,
           double end) override {
    box_.EnGaibuAdd(cx, cy, r, henpei, start, end, 0, col, typ, 1);
  }
  // The preview uses its own fixed text style, not the number chosen on the output page.
  void Text(const QString& text, double x, double y) override { box_.MoziGaibuAdd(x, y, 0, text, kPreviewStyle, 0); }

 private:
  TcadBox& box_;
};

// Both ends are included: 1 to 60 gives 60 items, with item index 0 reading "1".
QStringList Numbers(int from, int to) {
  QStringList l;
  for (int i = from; i <= to; ++i) l << QString::number(i);
  return l;
}

// A stored value of section "tugite_set" within lo..hi, or the default when outside.
uint8_t Stored(const MemIniFile& ini, const char* key, int def, int lo, int hi) {
  // The range is tested on the int, before the narrowing cast; a stored 256 would otherwise wrap
  // to 0. With limits 1 to 10 and default 1, a stored 11 comes back as 1.
  const int v = ini.ReadInteger(kSetSection, QString::fromLatin1(key), def);
  return uint8_t(v >= lo && v <= hi ? v : def);
}

}  // namespace

void OpenSteelSpliceForm(TcadBox& mainCanvas, const QString& iniFile, bool writable, QWidget* panel) {
  mainCanvas.SwitchCommand(dtNo);
  TFtugite1 form(mainCanvas, iniFile, writable, panel);
  if (const QWidget* main = panel ? panel->window() : nullptr) {
    // The form opens a sixth of the window's width in from its left edge and 76 pixels below its
    // top: for a window 1200 wide at x 0 that is x 200. Without a panel the position is left
    // alone.
    const QRect g = main->frameGeometry();
    form.move(g.left() + g.width() / 6, g.top() + 76);
  }
  // The form lives on this stack frame, so the call has to last until the dialog is closed.
  dialogs().modal(form);
}

// The pages are built first because the rest works on their widgets: the preview canvas comes from
// the draw page, the list from the data page and the colour boxes from the output page.
TFtugite1::TFtugite1(TcadBox& mainCanvas, const QString& iniFile, bool writable, QWidget* parent)
    : QDialog(parent), main_(mainCanvas), iniFile_(iniFile), writable_(writable) {
  setWindowTitle(QStringLiteral("鉄骨継手リスト"));
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->addTab(BuildDrawPage(), QStringLiteral("作図"));
  PageControl1->addTab(BuildDataPage(), QStringLiteral("ﾃﾞｰﾀｰ作成"));
  PageControl1->addTab(BuildOutputPage(), QStringLiteral("出力設定"));
  outer->addWidget(PageControl1);
  // Connected after the pages are added, since adding the first tab already emits currentChanged,
  // at a time when ListBox1 does not exist yet. From then on a page change carries edits of the
  // list over to the names on the draw page.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { RefillNames(); });

  // FormCreate: the preview canvas in the main canvas's pens and background, shows sheet 4 and
  // tells nobody; the main canvas waits with an empty copy buffer.
  TcadBox& v = tugibox1->core();
  v.SwitchCommand(dtNo);
  v.drawing().CopyLookFrom(main_.drawing());
  v.drawSettings = main_.drawSettings;
  v.FPapa_No() = kPreviewPaper;
  v.FWriteGrupe_No() = 0;
  v.FWriteReiya_No() = 0;
  v.Fpmsg_on = false;
  for (TMColorBox* b : {MColorBox1, MColorBox2}) b->irocopy(main_.Pen_color());
  main_.SwitchCommand(dtCopyZukei);
  main_.SunPo.b_x = 1.0;
  main_.SunPo.b_y = 1.0;
  LoadSettings();
  // LoadSettings sets the number out_kiten but leaves the radio buttons alone, so the matching one
  // is checked here.
  CheckRadio(RadioGroup1, out_kiten);
  // Selecting a name in code does not emit activated, so the grid and preview of the stored choice
  // are loaded by this call. With no name selected it returns at once.
  ComboBox1Change();
}

TFtugite1::~TFtugite1() = default;

// Makes the grid used by both the draw and the data page: a title row, then one row per splice
// field with its name in column 0 and its value in column 1, starting at "0".
TCtrlGrid* TFtugite1::NewSpecGrid(QWidget* parent) {
  auto* g = new TCtrlGrid(parent);
  g->SetColCount(2);
  g->SetRowCount(kSpliceFields + 1);
  g->SetColTitles({QStringLiteral("名　称　"), QStringLiteral("入力欄 ")});
  for (int r = 1; r <= kSpliceFields; ++r) {
    g->SetCells(0, r, QString::fromUtf16(kRowTitles[r - 1]));
    g->SetCells(1, r, QStringLiteral("0"));
  }
  g->setColumnWidth(0, 220);
  g->horizontalHeader()->setStretchLastSection(true);
  // The row height of 18 is used again in the minimum size below; change both together or rows
  // drop out of sight.
  g->verticalHeader()->setDefaultSectionSize(18);
  // Every row in sight: the rows and the frame.
  g->setMinimumSize(320, (kSpliceFields + 1) * 18 + 2 * g->frameWidth() + 2);
  // Key presses are watched on the grid and mouse presses on its viewport, as eventFilter expects,
  // so both need the filter.
  g->installEventFilter(this);
  g->viewport()->installEventFilter(this);
  return g;
}

// The left side holds the record to draw, the right side the view type, base point, preview and
// closing buttons.
QWidget* TFtugite1::BuildDrawPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("選択"), page));
  ComboBox1 = new QComboBox(page);
  ComboBox1->setMaxVisibleItems(20);
  ComboBox1->setMinimumWidth(160);
  top->addWidget(ComboBox1);
  SpeedButton8 = HintButton(page, QStringLiteral("差替"), QString());
  // Enabled by the first mouse press in this page's grid, see eventFilter; it then stays enabled.
  SpeedButton8->setEnabled(false);
  top->addWidget(SpeedButton8);
  g->addLayout(top, 0, 0);
  CtrlGrid2 = NewSpecGrid(page);
  g->addWidget(CtrlGrid2, 1, 0, 3, 1);

  auto* right = new QVBoxLayout;
  auto* types = new QHBoxLayout;
  types->addWidget(new QLabel(QStringLiteral("作図形状タイプ"), page));
  TypeButtons = new QButtonGroup(page);
  const char16_t* captions[4] = {u"側面", u"上面", u"断面", u"文字列"};
  // Button ids run from 1 to 4 while out_typ runs from 0 to 3, so id 3 (断面) is stored as 2.
  for (int tag = 1; tag <= 4; ++tag) {
    QToolButton* b = HintButton(page, QString::fromUtf16(captions[tag - 1]), QString(), true);
    TypeButtons->addButton(b, tag);
    types->addWidget(b);
  }
  TypeButtons->button(1)->setChecked(true);
  CheckBox1 = new QCheckBox(QStringLiteral("母材を作図"), page);
  CheckBox1->setChecked(true);
  types->addWidget(CheckBox1);
  right->addLayout(types);
  auto* base = new QGroupBox(QStringLiteral("作図基準点"), page);
  RadioGroup1 = NewRadioGroup(page, base, {QStringLiteral("下"), QStringLiteral("中"), QStringLiteral("上")}, false);
  CheckRadio(RadioGroup1, 0);
  auto* row = new QHBoxLayout;
  row->addWidget(base);
  Button3 = new QPushButton(QStringLiteral("再作画"), page);
  row->addWidget(Button3);
  right->addLayout(row);
  tugibox1 = new CanvasWidget(nullptr, page);
  tugibox1->setMinimumSize(420, 300);
  right->addWidget(tugibox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Button1 = new QPushButton(QStringLiteral("OK"), page);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), page);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  right->addLayout(buttons);
  g->addLayout(right, 0, 1, 4, 1);
  // Without this, Enter in another control of the dialog could press one of these buttons.
  for (QPushButton* b : {Button1, Button2, Button3}) b->setAutoDefault(false);

  // activated reports the user's choices alone. With currentIndexChanged, RefillNames would reload
  // the grid and lose values typed there.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  connect(SpeedButton8, &QToolButton::clicked, this, &TFtugite1::SpeedButton8Click);
  connect(TypeButtons, &QButtonGroup::idClicked, this, &TFtugite1::SpeedButton6Click);
  // No redraw follows, because the preview ignores the base point.
  connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int id) { out_kiten = uint8_t(id); });
  connect(Button3, &QPushButton::clicked, this, &TFtugite1::Button3Click);
  connect(Button1, &QPushButton::clicked, this, &TFtugite1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  return page;
}

// The grid and name here are a work area: nothing reaches the list until one of the add, insert or
// replace buttons is pressed.
QWidget* TFtugite1::BuildDataPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("名称"), page));
  ComboBox5 = new QComboBox(page);
  ComboBox5->setEditable(true);
  ComboBox5->setMinimumWidth(160);
  top->addWidget(ComboBox5);
  SpeedButton3 = HintButton(page, QStringLiteral("開く"), QStringLiteral("ファイルを開く"));
  SpeedButton4 = HintButton(page, QStringLiteral("保存"), QStringLiteral("ファイルに保存"));
  SpeedButton5 = HintButton(page, QStringLiteral("鋼材"), QStringLiteral("鋼材データー読み込み"));
  for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton5}) top->addWidget(b);
  g->addLayout(top, 0, 0, 1, 2);
  CtrlGrid1 = NewSpecGrid(page);
  g->addWidget(CtrlGrid1, 1, 0);
  auto* right = new QVBoxLayout;
  auto* buttons = new QGridLayout;
  const char16_t* captions[6] = {u"追加", u"削除", u"挿入", u"読込", u"差替", u"全ｸﾘｱ"};
  // Runs parallel to captions, so the two arrays have to keep the same order. Index 4, for
  // example, is 差替, stored in Button8 and placed in row 1, column 1.
  QPushButton** targets[6] = {&Button4, &Button5, &Button6, &Button7, &Button8, &Button9};
  for (int i = 0; i < 6; ++i) {
    *targets[i] = new QPushButton(QString::fromUtf16(captions[i]), page);
    (*targets[i])->setAutoDefault(false);
    buttons->addWidget(*targets[i], i / 3, i % 3);
  }
  right->addLayout(buttons);
  SpeedButton9 = HintButton(page, QStringLiteral("下記ﾘｽﾄを保持する"), QString());
  right->addWidget(SpeedButton9);
  right->addWidget(new QLabel(QStringLiteral("データーリスト"), page));
  ListBox1 = new QListWidget(page);
  ListBox1->setMinimumWidth(360);
  right->addWidget(ListBox1, 1);
  g->addLayout(right, 1, 1);

  connect(Button4, &QPushButton::clicked, this, &TFtugite1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TFtugite1::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TFtugite1::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &TFtugite1::Button7Click);
  connect(Button8, &QPushButton::clicked, this, &TFtugite1::Button8Click);
  connect(Button9, &QPushButton::clicked, this, &TFtugite1::Button9Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFtugite1::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFtugite1::SpeedButton4Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TFtugite1::SpeedButton5Click);
  // Stores the whole state of the form, the settings of the other pages included, not just the
  // list.
  connect(SpeedButton9, &QToolButton::clicked, this, &TFtugite1::SaveSettings);
  return page;
}

// Its boxes write straight into the members, so Pens and the drawing code never have to ask the
// widgets.
QWidget* TFtugite1::BuildOutputPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  MColorBox1 = new TMColorBox(page);
  LineBox1 = new TLineBox(page);
  LineBox4 = new TLineBox(page);
  MColorBox2 = new TMColorBox(page);
  LineBox2 = new TLineBox(page);
  LineBox3 = new TLineBox(page);
  const auto pair = [&](int r, const char16_t* caption, QWidget* w) {
    g->addWidget(new QLabel(QString::fromUtf16(caption), page), r, 0);
    g->addWidget(w, r, 1);
  };
  pair(0, u"母材線色", MColorBox1);
  pair(1, u"母材線種", LineBox1);
  pair(2, u"裏線種", LineBox4);
  pair(3, u"継手材線色", MColorBox2);
  pair(4, u"継手材表線種", LineBox2);
  pair(5, u"裏線種", LineBox3);
  ComboBox2 = new QComboBox(page);
  ComboBox2->addItems(Numbers(1, 60));
  pair(6, u"文字NO", ComboBox2);
  auto* layers = new QGroupBox(QStringLiteral("作図レイヤ"), page);
  auto* lg = new QGridLayout(layers);
  // Items 10 to 15 read A to F; the item index is itself the layer number, which is why these two
  // boxes are stored with an offset of 0.
  const QStringList layerItems = Numbers(0, 9) << "A" << "B" << "C" << "D" << "E" << "F";
  ComboBox3 = new QComboBox(layers);
  ComboBox4 = new QComboBox(layers);
  ComboBox3->addItems(layerItems);
  ComboBox4->addItems(layerItems);
  lg->addWidget(new QLabel(QStringLiteral("図形"), layers), 0, 0);
  lg->addWidget(ComboBox3, 0, 1);
  lg->addWidget(new QLabel(QStringLiteral("文字"), layers), 1, 0);
  lg->addWidget(ComboBox4, 1, 1);
  g->addWidget(layers, 7, 0, 1, 2);
  ComboCalc1 = new TComboCalc(page);
  ComboCalc1->SetHistory({QStringLiteral("5"), QStringLiteral("10")});
  ComboCalc1->setWenter(false);
  g->addWidget(new QLabel(QStringLiteral("母材間の空き寸法"), page), 8, 0);
  g->addWidget(ComboCalc1, 8, 1);
  g->addWidget(new QLabel(QStringLiteral("mm"), page), 8, 2);
  g->setRowStretch(9, 1);

  // Ties a box to a member: the item index plus the offset becomes the value, so item 0 with
  // offset 1 stores 1. The field is captured by reference and must be a member of the form, not a
  // local. An index of -1, as a cleared box reports, is ignored and leaves the old value.
  const auto store = [this](QComboBox* b, uint8_t& field, int plus) {
    connect(b, &QComboBox::currentIndexChanged, this, [&field, plus](int i) {
      if (i >= 0) field = uint8_t(i + plus);
    });
  };
  // The boxes filled on this page already have their items by now, so the index change caused by
  // filling them does not reach the members.
  store(MColorBox1, bozai_col, 1);
  store(LineBox1, bozai_typ, 1);
  store(LineBox4, bozaiu_typ, 1);
  store(MColorBox2, tugite_col, 1);
  store(LineBox2, tugite_typ, 1);
  store(LineBox3, tugiteu_typ, 1);
  store(ComboBox2, bmozi_no, 1);
  store(ComboBox3, bzukei_lay, 0);
  store(ComboBox4, bmozi_lay, 0);
  // Runs at each change of the text; while the text is not a number the gap counts as 10.
  connect(ComboCalc1, &QComboBox::editTextChanged, this,
          [this](const QString& t) { bozai_aki = StrToFloatDef(t, 10.0); });
  return page;
}

// The values are positional: colour, line type and hidden line type of the member, then the same
// three of the splice parts.
SplicePens TFtugite1::Pens() const {
  return {bozai_col, bozai_typ, bozaiu_typ, tugite_col, tugite_typ, tugiteu_typ};
}

QStringList TFtugite1::ListLines() const {
  QStringList lines;
  for (int i = 0; i < ListBox1->count(); ++i) lines << ListBox1->item(i)->text();
  return lines;
}

// Reads the cells as they stand, so the preview and the output both use values that were typed but
// not put in the list. A height H of 0 means there is no record, and sakuga_han tells both callers
// to draw nothing.
void TFtugite1::ReadDrawGrid() {
  Tugitedata = ReadSpliceRecord(Cells(*CtrlGrid2));
  Tugitedata.Meisyo.clear();
  sakuga_han = Tugitedata.h != 0;
}

// Builds a list line from the data page, where a missing name becomes NONAME, or from the draw
// page under the name selected there.
QString TFtugite1::MakeListLine(bool fromDataTab) const {
  if (fromDataTab) {
    const QString name = ComboBox5->currentText();
    // The member hides the free function of the same name, so the namespace has to be written out;
    // a plain call would look up the member.
    return kelvo::MakeListLine(name.isEmpty() ? QStringLiteral("NONAME") : name, Cells(*CtrlGrid1));
  }
  return kelvo::MakeListLine(ComboBox1->currentText(), Cells(*CtrlGrid2));
}

// The index is saved first because clearing the box resets it. If the list shrank from three lines
// to two and the third was selected, nothing is selected afterwards. The draw grid is not
// reloaded.
void TFtugite1::RefillNames() {
  const int keep = ComboBox1->currentIndex();
  ComboBox1->clear();
  for (const QString& line : ListLines()) ComboBox1->addItem(SplitListLine(line)[0]);
  ComboBox1->setCurrentIndex(keep < ComboBox1->count() ? keep : -1);
}

void TFtugite1::ComboBox1Change() {
  const int i = ComboBox1->currentIndex();
  // ListBox1 can be changed on the data page, so the index is checked against the list as well as
  // for -1.
  if (i < 0 || i >= ListBox1->count()) return;
  const QStringList fields = SplitListLine(ListBox1->item(i)->text());
  // Field 0 is the name, so field r belongs in grid row r without a shift. The split line has to
  // supply kSpliceFields + 1 entries.
  for (int r = 1; r <= kSpliceFields; ++r) CtrlGrid2->SetCells(1, r, CellOrZero(fields[r]));
  Button3Click();
}

// Rebuilds the preview from the draw grid. The old figure is cleared before the height is tested,
// so an empty record leaves a blank sheet, which Button9Click relies on.
void TFtugite1::Button3Click() {
  ReadDrawGrid();
  TcadBox& v = tugibox1->core();
  v.DataAllclear();
  if (sakuga_han) {
    // The write group and the view need the same scale; with different ones the figure would no
    // longer fit the centre computed below.
    v.FGrupe_Scale()[v.FWriteGrupe_No()] = kPreviewScale;
    const Rpapa& paper = v.Fpapa[v.FPapa_No() < v.Fpapa.size() ? v.FPapa_No() : kPreviewPaper];
    SpliceView view;
    view.type = out_typ;
    view.kiten = 1;  // the preview is built about the sheet's centre whatever base point is chosen
    // Half the sheet in model size: a sheet 420 wide gives 420 × 5 × 0.5 = 1050.
    view.X0 = paper.w * kPreviewScale * 0.5;
    view.Y0 = paper.h * kPreviewScale * 0.5;
    view.gap = bozai_aki;
    // The preview shows the members even when CheckBox1 leaves them out of the output.
    view.members = true;
    view.scale = kPreviewScale;
    PreviewSink sink(v);
    DrawSpliceFigure(Tugitedata, view, Pens(), sink);
  }
  v.Paint_original(false);
  tugibox1->update();
}

// Reads the grid again, so cells changed since the last redraw count. The figure is built at the
// main canvas's write scale with the chosen base point and handed over; the settings are saved and
// the form closed even when there was nothing to draw.
void TFtugite1::Button1Click() {
  ReadDrawGrid();
  if (sakuga_han) {
    _Scale = WriteScale(main_);
    const TRRmoziretu2& styles = main_.FMyMoziRetu();
    // The text number is limited to the last style: with 11 styles, indexes 0 to 10, number 60
    // takes style 10.
    SpliceElementSink sink(_Scale, bzukei_lay, bmozi_lay, bmozi_no, styles[std::min<size_t>(bmozi_no, styles.size() - 1)]);
    SpliceView view;
    view.type = out_typ;
    view.kiten = out_kiten;
    view.gap = bozai_aki;
    // Here the check box decides, unlike in the preview.
    view.members = CheckBox1->isChecked();
    view.scale = _Scale;
    DrawSpliceFigure(Tugitedata, view, Pens(), sink);
    HandOverToCanvas(sink.Copydata, sink.MyStrList, 2);
  }
  SaveSettings();
  accept();
}

void TFtugite1::HandOverToCanvas(const std::vector<Rdata>& elements, const QStringList& strings, uint8_t layerMode) {
  SendToCanvas(main_, elements, strings, layerMode);
}

// Appends the data page's record; equal names are accepted, as records are told apart by position.
void TFtugite1::Button4Click() { ListBox1->addItem(MakeListLine(true)); }

void TFtugite1::Button5Click() {
  const int i = ListBox1->currentRow();
  // takeItem gives up ownership of the item, so it has to be deleted here. With no current row
  // nothing happens.
  if (i >= 0) delete ListBox1->takeItem(i);
}

void TFtugite1::Button6Click() {
  const int i = ListBox1->currentRow();
  if (i < 0) {
    dialogs().message(QStringLiteral("挿入位置を選択してください。"), MsgKind::Warning);
    return;
  }
  ListBox1->insertItem(i, MakeListLine(true));
}

// Swaps the selected line for the data page's record by removing it and inserting the new text at
// the same index.
void TFtugite1::Button8Click() {
  const int i = ListBox1->currentRow();
  if (i < 0) {
    dialogs().message(QStringLiteral("書換データーを選択してください。"), MsgKind::Warning);
    return;
  }
  const QString line = MakeListLine(true);
  delete ListBox1->takeItem(i);
  ListBox1->insertItem(i, line);
  // Taking the item out moves the selection, so the row is selected again and a second replace
  // hits the same record.
  ListBox1->setCurrentRow(i);
}

void TFtugite1::Button7Click() {
  CtrlGrid1->setFocus();
  const int i = ListBox1->currentRow();
  if (i < 0) {
    dialogs().message(QStringLiteral("読込データーを選択してください。"), MsgKind::Warning);
    return;
  }
  // The reverse of MakeListLine(true): the name goes to the editable box and the fields to rows 1
  // onward.
  const QStringList fields = SplitListLine(ListBox1->item(i)->text());
  ComboBox5->setEditText(fields[0]);
  for (int r = 1; r <= kSpliceFields; ++r) CtrlGrid1->SetCells(1, r, CellOrZero(fields[r]));
}

// Empties the list, both name boxes and both grids after a confirmation. The settings file is not
// touched here; it keeps its list until SaveSettings runs.
void TFtugite1::Button9Click() {
  if (dialogs().message(QStringLiteral("全データーリストがクリアされますが宜しいですか？"), MsgKind::Question,
                        MsgButtons::OkCancel) != MsgAnswer::Ok)
    return;
  ListBox1->clear();
  ComboBox1->clear();
  ComboBox5->clear();
  ComboBox5->setEditText(QString());
  for (TCtrlGrid* g : {CtrlGrid1, CtrlGrid2})
    for (int r = 1; r <= kSpliceFields; ++r) g->SetCells(1, r, QStringLiteral("0"));
  // With H now 0 this clears the preview.
  Button3Click();
}

// Writes the draw grid back over the selected record and saves at once. The name comes from
// ComboBox1 itself, so the names need no refill and the index stays valid.
void TFtugite1::SpeedButton8Click() {
  const int i = ComboBox1->currentIndex();
  if (i < 0 || i >= ListBox1->count()) return;
  const QString line = MakeListLine(false);
  delete ListBox1->takeItem(i);
  ListBox1->insertItem(i, line);
  SaveSettings();
}

void TFtugite1::SpeedButton5Click() {
  Tsteels1 chooser(this);
  chooser.hyouzi_typ = false;
  chooser.Tab_NO = buzaiTab_NO;
  // The dialog has not been shown yet, so it is sized first; the width is needed to centre it
  // under the pointer. With the pointer at x 800 and a width of 300 its left edge goes to 650.
  chooser.adjustSize();
  const QPoint at = QCursor::pos();
  chooser.move(at.x() - chooser.width() / 2, at.y());
  dialogs().modal(chooser);
  // A cancelled chooser leaves the name, the grid and the remembered tab as they were.
  if (!chooser.SentakuHan) return;
  buzaiTab_NO = chooser.Tab_NO;
  ComboBox5->setEditText(chooser.BuzaMei);
  // The order follows grid rows 1 to 5. The plate and bolt rows below them keep their values.
  const double v[5] = {chooser.BH, chooser.BB, chooser.Btw, chooser.Btf, chooser.Br};
  for (int r = 1; r <= 5; ++r) CtrlGrid1->SetCells(1, r, ShortestText(v[r - 1]));
}

void TFtugite1::SpeedButton3Click() {
  const std::optional<QString> path = dialogs().fileName(
      false, QStringLiteral("ファイルを開く"), QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt);;csvﾌｧｲﾙ (*.csv)"),
      QStringLiteral("継手.txt"));
  if (!path) return;
  QByteArray bytes;
  QString reason;
  // The file is read before the list is cleared, so a failed read, with the reason shown, costs no
  // data.
  if (!ReadRegularFile(*path, kSpliceFileLimit, bytes, reason)) {
    dialogs().message(reason, MsgKind::Error);
    return;
  }
  ListBox1->clear();
  // Replaces the list rather than adding to it; the names on the draw page follow at the next page
  // change.
  ListBox1->addItems(ParseSpliceListFile(bytes));
}

void TFtugite1::SpeedButton4Click() {
  std::optional<QString> path = dialogs().fileName(
      true, QStringLiteral("ファイルに保存"), QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt);;csvﾌｧｲﾙ (*.csv)"),
      QStringLiteral("継手.txt"));
  if (!path) return;
  // A name typed as "list" becomes "list.txt", while "list.csv" is kept.
  if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".txt");
  QString reason;
  if (!WriteFileAtomically(*path, FormatSpliceListFile(ListLines()), reason)) dialogs().message(reason, MsgKind::Error);
}

// Ids 1 to 4 become out_typ 0 to 3, and the preview is redrawn. The base point buttons are
// disabled for the text view, id 4.
void TFtugite1::SpeedButton6Click(int tag) {
  if (tag < 1 || tag > 4) return;
  out_typ = uint8_t(tag - 1);
  for (QAbstractButton* b : RadioGroup1->buttons()) b->setEnabled(tag != 4);
  Button3Click();
}

// Without a settings file an empty one is read, so the defaults given here apply. The list has to
// be loaded and the names refilled before the stored selection can be restored.
void TFtugite1::LoadSettings() {
  const MemIniFile ini = iniFile_.isEmpty() ? MemIniFile() : MemIniFile(iniFile_);
  const int no = ini.ReadInteger(kSetSection, QStringLiteral("NO"), 0);
  // A stored type outside 0..3 would draw nothing under a type button shown down: the side view.
  out_typ = Stored(ini, "Hyozi_type", 0, 0, 3);
  out_kiten = Stored(ini, "kizyun_ten", 0, 0, 2);
  // This setting has no member; the check box itself holds it until it is drawn or saved.
  CheckBox1->setChecked(ini.ReadBool(kSetSection, QStringLiteral("Bozai_Han"), true));
  bozai_col = Stored(ini, "bozai_col", 1, 1, 10);
  bozai_typ = Stored(ini, "bozai_typ", 1, 1, 9);
  bozaiu_typ = Stored(ini, "bozaiu_typ", 2, 1, 9);
  tugite_col = Stored(ini, "tugite_col", 1, 1, 10);
  tugite_typ = Stored(ini, "tugite_typ", 1, 1, 9);
  tugiteu_typ = Stored(ini, "tugiteu_typ", 2, 1, 9);
  bmozi_no = Stored(ini, "mozi_no", 3, 1, 60);
  bzukei_lay = Stored(ini, "zukei_lay", 0, 0, 15);
  bmozi_lay = Stored(ini, "mozi_lay", 0, 0, 15);
  bozai_aki = ini.ReadFloat(kSetSection, QStringLiteral("bozai_aki"), 10.0);
  ListBox1->clear();
  ListBox1->addItems(ReadSpliceListSection(ini));
  RefillNames();
  // A stored number past the end, such as 7 with five names, selects nothing.
  ComboBox1->setCurrentIndex(no >= 0 && no < ComboBox1->count() ? no : -1);
  TypeButtons->button(out_typ + 1)->setChecked(true);
  // The same rule as in SpeedButton6Click, where type 3 is id 4; checking a button in code does
  // not emit idClicked, so it is applied here too.
  for (QAbstractButton* b : RadioGroup1->buttons()) b->setEnabled(out_typ != 3);
  ShowOutputSettings();
}

// Turns the stored numbers back into item indexes: those counted from 1 lose 1, the layers go in
// unchanged.
void TFtugite1::ShowOutputSettings() {
  // The boxes' change handlers store what they show, which is what was just read.
  MColorBox1->setCurrentIndex(bozai_col - 1);
  LineBox1->setCurrentIndex(bozai_typ - 1);
  LineBox4->setCurrentIndex(bozaiu_typ - 1);
  MColorBox2->setCurrentIndex(tugite_col - 1);
  LineBox2->setCurrentIndex(tugite_typ - 1);
  LineBox3->setCurrentIndex(tugiteu_typ - 1);
  ComboBox2->setCurrentIndex(bmozi_no - 1);
  ComboBox3->setCurrentIndex(bzukei_lay);
  ComboBox4->setCurrentIndex(bmozi_lay);
  // Setting the text below fires the handler that parses it back into bozai_aki. The copy restores
  // the exact value in case the formatted text carries fewer digits.
  const double gap = bozai_aki;
  ComboCalc1->setEditText(FormatG(gap));
  ComboCalc1->Anser = gap;
  bozai_aki = gap;
}

// Does nothing, without a message, when the settings may not be written or there is no file.
void TFtugite1::SaveSettings() {
  if (!writable_ || iniFile_.isEmpty()) return;
  // Starts from the file's present contents, so that entries this form does not write are carried
  // along.
  MemIniFile ini(iniFile_);
  const auto integer = [&ini](const char* key, int v) { ini.WriteInteger(kSetSection, QString::fromLatin1(key), v); };
  integer("NO", ComboBox1->currentIndex());
  integer("Hyozi_type", out_typ);
  integer("kizyun_ten", out_kiten);
  ini.WriteBool(kSetSection, QStringLiteral("Bozai_Han"), CheckBox1->isChecked());
  integer("bozai_col", bozai_col);
  integer("bozai_typ", bozai_typ);
  integer("bozaiu_typ", bozaiu_typ);
  integer("tugite_col", tugite_col);
  integer("tugite_typ", tugite_typ);
  integer("tugiteu_typ", tugiteu_typ);
  integer("mozi_no", bmozi_no);
  integer("zukei_lay", bzukei_lay);
  integer("mozi_lay", bmozi_lay);
  ini.WriteFloat(kSetSection, QStringLiteral("bozai_aki"), bozai_aki);
  WriteSpliceListSection(ini, ListLines());
  // A failure is reported but not returned, so Button1Click closes the form all the same.
  if (!ini.UpdateFile()) dialogs().message(ini.ErrorString(), MsgKind::Error);
}

bool TFtugite1::eventFilter(QObject* watched, QEvent* e) {
  // The press is not consumed and still reaches the grid to select the cell.
  if (e->type() == QEvent::MouseButtonPress && watched == CtrlGrid2->viewport()) SpeedButton8->setEnabled(true);
  // Enter in a grid moves to the input cell of the next row, from the last back to the first.
  if (e->type() == QEvent::KeyPress && (watched == CtrlGrid1 || watched == CtrlGrid2)) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      auto* g = static_cast<TCtrlGrid*>(watched);
      // From row 5 the next is 6; from row kSpliceFields it wraps to 1, skipping the title row 0.
      const int next = g->Row() >= kSpliceFields ? 1 : g->Row() + 1;
      g->SetCurrentCell(1, next);
      // Reporting the key as handled keeps the grid and the dialog from acting on Enter as well.
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
