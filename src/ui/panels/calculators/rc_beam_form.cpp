// The RC beam form: input and material grids, the bar-count table, the report and the figure.
#include "ui/panels/calculators/rc_beam_form.h"

#include "evaluators/calculator_helpers.h"
#include "evaluators/rc_materials.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/inifile.h"
#include "settings/dialog_settings_file.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/calculators/calculator_forms.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Both LoadSettings and SaveSettings use this section name and the keys below, so changing any of
// them makes values saved earlier read back as defaults.
const QString kSection = QStringLiteral("RCharikei");

struct InputRow {
  const char16_t* title;
  const char16_t* key;
};
// The row order is a contract: a row's index here is also its row in CtrlGrid1 and its position in
// the list that LoadSettings and ReadRcBeamInput receive. Row 0 is the mark, 1 to 3 the section, 4
// to 6 ML, 7 and 8 QL, 9 and 10 Mk, 11 Qk. Moving a row means changing the indices in LoadSettings
// and the layer split in CtrlGrid1SelectCell too.
const InputRow kInputRows[12] = {
    {u"符号", u"Fugo"},
    {u"梁幅                        Ｂ   (cm)", u"b"},
    {u"梁成                        Ｄ   (cm)", u"d"},
    {u"                              ｄｔ  (cm)", u"dt"},
    {u"長期左端曲げモーメントＭＬ(KN･m)", u"ML_0"},
    {u"      中央曲げモーメントＭＬ(KN･m)", u"ML_1"},
    {u"      右端曲げモーメントＭＬ(KN･m)", u"ML_2"},
    {u"長期左端せん断力      ＱＬ(KN)", u"QL_0"},
    {u"      右端せん断力      ＱＬ(KN)", u"QL_1"},
    {u"地震左端曲げモーメントＭｋ(KN･m)", u"MK_0"},
    {u"      右端曲げモーメントＭｋ(KN･m)", u"MK_1"},
    {u"地震      せん断力      Ｑｋ(KN)", u"OK_1"},
};
struct MaterialRow {
  const char16_t *title, *key, *def;
};
// Rows 0, 1, 3 and 4 are chosen from a list and start with its code; row 2, the factor α, is typed
// as a plain number. The defaults match the initial values of the form's material members: 2, 1,
// 2, 1 and 1.
const MaterialRow kMaterialRows[5] = {
    {u"コンクリート強度(KN/mm2)", u"Fc", u"2: Fc-21"},
    {u"コンクリート種類", u"Fc_syu", u"1: 普通"},
    {u"せん断割増率α", u"alfa", u"2"},
    {u"主筋鉄筋種類", u"SD1", u"1: SD295"},
    {u"ｽﾀｰﾗｯﾌﾟ鉄筋種類", u"SD2", u"1: SD295"},
};

QString S(const char16_t* s) { return QString::fromUtf16(s); }

// The paint box: shows the form's figure image.
class PaintBox : public QWidget {
 public:
  // The fixed size also decides the size of figureImage, which the form's constructor takes from
  // this widget, so the figure is shown unscaled.
  PaintBox(TFrchari1* form, QWidget* parent) : QWidget(parent), form_(form) { setFixedSize(277, 137); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Only copies the finished image. Uncovering the window therefore neither redraws the figure
    // nor raises paintCount; PaintBox1Paint does both.
    p.drawImage(0, 0, form_->figureImage);
  }

 private:
  TFrchari1* form_;
};

}  // namespace

// The form lives on this stack frame, so everything in it is gone once the modal call returns;
// what lasts is what SaveSettings wrote to the file.
int OpenRcBeamForm(QWidget* owner, const QString& programFolder, bool writable) {
  TFrchari1 form(programFolder, writable, owner);
  return dialogs().modal(form);
}

namespace {

// A grid of titles and values: the titles' column as wide as given, the values' column filling
// the rest, and the grid never narrower than both with room for a long value, so that the
// dialog's layout cannot squeeze the values to a sliver.
void ValueColumn(TCtrlGrid* grid, int titleWidth) {
  grid->setColumnWidth(0, titleWidth);
  grid->horizontalHeader()->setStretchLastSection(true);
  const int value = grid->fontMetrics().horizontalAdvance(QStringLiteral("-0000000.000")) + 16;
  const int header = grid->verticalHeader()->isVisible() ? grid->verticalHeader()->sizeHint().width() : 0;
  grid->setMinimumWidth(titleWidth + value + header + 2 * grid->frameWidth() +
                        grid->verticalScrollBar()->sizeHint().width());
}

}  // namespace

// Builds the three pages, then wires the signals, loads the settings and prepares the figure. The
// last part depends on order: LoadSettings fills grids that must already exist, and PaintBox1Paint
// dereferences figureDc_ without a check.
TFrchari1::TFrchari1(const QString& programFolder, bool writable, QWidget* parent)
    : QDialog(parent), settingsFile_(DialogSettingsFileName(programFolder)), writable_(writable) {
  setWindowTitle(QStringLiteral("ＲＣ梁の断面算定"));
  setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
  resize(624, 477);
  auto* top = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  top->addWidget(PageControl1);
  Button2 = new QPushButton(QStringLiteral("閉じる"), this);
  top->addWidget(Button2, 0, Qt::AlignRight);

  // 入力
  auto* input = new QWidget;
  auto* inputLayout = new QHBoxLayout(input);
  auto* left = new QVBoxLayout;
  auto* group1 = new QGroupBox(QStringLiteral("入力"));
  auto* g1 = new QVBoxLayout(group1);
  CtrlGrid1 = new TCtrlGrid(group1);
  CtrlGrid1->SetColCount(2);
  CtrlGrid1->SetRowCount(12);
  CtrlGrid1->SetFixedCols(1);
  CtrlGrid1->SetFixedRows(0);
  CtrlGrid1->SetGoEditing(true);
  for (int r = 0; r < 12; ++r) CtrlGrid1->SetCells(0, r, S(kInputRows[r].title));
  ValueColumn(CtrlGrid1, 230);
  g1->addWidget(CtrlGrid1);
  PaintBox1 = new PaintBox(this, group1);
  g1->addWidget(PaintBox1);
  left->addWidget(group1);
  inputLayout->addLayout(left);
  auto* group2 = new QGroupBox(QStringLiteral("全ての鉄筋径本数を計算"));
  auto* g2 = new QVBoxLayout(group2);
  CtrlGrid2 = new TCtrlGrid(group2);
  CtrlGrid2->SetColCount(5);
  // Row 0 holds the column titles, row 1 the upper-bar heading, rows 2 to 9 the upper bars, row 10
  // the lower-bar heading, rows 11 to 18 the lower bars and rows 19 and 20 the stirrups.
  // Button1Click writes to these rows by number.
  CtrlGrid2->SetRowCount(21);
  CtrlGrid2->SetFixedCols(4);
  CtrlGrid2->SetFixedRows(1);
  CtrlGrid2->SetColTitles({QStringLiteral(" "), QStringLiteral("左端"), QStringLiteral("中央"), QStringLiteral("右端"),
                           QStringLiteral(" ")});
  CtrlGrid2->SetRowTitles({QStringLiteral(" "), QStringLiteral("上ば筋"), QStringLiteral("D13"),
                           QStringLiteral("D13,16"), QStringLiteral("D16"), QStringLiteral("D16,19"),
                           QStringLiteral("D19"), QStringLiteral("D19,22"), QStringLiteral("D22"),
                           QStringLiteral("D25 "), QStringLiteral("下ば筋"), QStringLiteral("D13"),
                           QStringLiteral("D13,16"), QStringLiteral("D16"), QStringLiteral("D16,19"),
                           QStringLiteral("D19"), QStringLiteral("D19,22"), QStringLiteral("D22"),
                           QStringLiteral("D25 "), QStringLiteral("ST D10"), QStringLiteral("    D13")});
  g2->addWidget(CtrlGrid2);
  Button1 = new QPushButton(QStringLiteral("計算"), group2);
  g2->addWidget(Button1);
  inputLayout->addWidget(group2);
  PageControl1->addTab(input, QStringLiteral("入力"));

  // 使用材料
  auto* materials = new QWidget;
  auto* m = new QVBoxLayout(materials);
  m->addWidget(new QLabel(QStringLiteral("付着の検討については、RC基準1991年度版のみです。")));
  m->addWidget(new QLabel(QStringLiteral("短期設計せん断力はQD＝QL+αQEのみです。")));
  auto* group3 = new QGroupBox(QStringLiteral("材料選択"));
  auto* g3 = new QVBoxLayout(group3);
  CtrlGrid3 = new TCtrlGrid(group3);
  CtrlGrid3->SetColCount(2);
  // Only the first five rows get titles and are loaded, read and saved; the other six stay blank.
  CtrlGrid3->SetRowCount(11);
  CtrlGrid3->SetFixedCols(1);
  CtrlGrid3->SetFixedRows(0);
  CtrlGrid3->SetGoEditing(true);
  for (int r = 0; r < 5; ++r) CtrlGrid3->SetCells(0, r, S(kMaterialRows[r].title));
  ValueColumn(CtrlGrid3, 200);
  g3->addWidget(CtrlGrid3);
  // Makes a hidden list that CtrlGrid3Enter later attaches to a cell. The event filter is what
  // lets the form notice the list taking focus. Items must stay in code order, because
  // ComboBox1Enter selects code - 1.
  const auto combo = [&](const QStringList& items) {
    auto* c = new QComboBox(group3);
    c->addItems(items);
    c->hide();
    c->installEventFilter(this);
    return c;
  };
  ComboBox1 = combo({QStringLiteral("1: FC-18"), QStringLiteral("2: FC-21"), QStringLiteral("3: FC-24"),
                     QStringLiteral("4: FC-27")});
  ComboBox2 = combo({QStringLiteral("1: 普通"), QStringLiteral("2: 軽量")});
  ComboBox3 = combo({QStringLiteral("1: SD295"), QStringLiteral("2: SD345")});
  ComboBox4 = combo({QStringLiteral("1:SD295"), QStringLiteral("2:SD345")});
  m->addWidget(group3);
  PageControl1->addTab(materials, QStringLiteral("使用材料"));

  // 計算結果
  auto* result = new QWidget;
  auto* rl = new QVBoxLayout(result);
  Memo1 = new QPlainTextEdit(result);
  Memo1->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  rl->addWidget(Memo1);
  Button3 = new QPushButton(QStringLiteral("結果コピー"), result);
  rl->addWidget(Button3, 0, Qt::AlignRight);
  PageControl1->addTab(result, QStringLiteral("計算結果"));

  // Enter belongs to the grids' cells: no button of the form takes it.
  for (QPushButton* b : {Button1, Button2, Button3}) b->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  // Qt reports the row first, while the handler, like the grid's Cells and SetCells, takes the
  // column first, hence the swap.
  connect(CtrlGrid1, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { CtrlGrid1SelectCell(col, row); });
  CtrlGrid3->installEventFilter(this);
  CtrlGrid3Enter();

  // FormCreate
  LoadSettings();
  // A new QImage has undefined pixels; the full-size white rectangle in PaintBox1Paint covers them
  // before anything is shown. The context keeps a pointer to this member, which is declared before
  // figureDc_ and so outlives it on destruction.
  figureImage = QImage(PaintBox1->width(), PaintBox1->height(), QImage::Format_RGB32);
  figureDc_ = std::make_unique<DeviceContext>(&figureImage);
  Myveiw.text_Set2(figureDc_.get(), 150, 100, PaintBox1->width(), PaintBox1->height());
  _eno = 0;
  // Called directly because CtrlGrid1SelectCell would return early: _eno is already 0.
  PaintBox1Paint();
}

// Defined here because the header only forward-declares DeviceContext, and unique_ptr needs the
// complete type to delete it.
TFrchari1::~TFrchari1() = default;

// Only observes focus changes: the event always goes on to QDialog, so the grid and the lists
// still handle it themselves. The four lists share one handler, which sets all of them.
bool TFrchari1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == CtrlGrid3) CtrlGrid3Enter();
    else if (watched == ComboBox1 || watched == ComboBox2 || watched == ComboBox3 || watched == ComboBox4)
      ComboBox1Enter();
  }
  return QDialog::eventFilter(watched, event);
}

// List index equals grid row, which the callers rely on when they pick values by position.
QStringList TFrchari1::Column1(TCtrlGrid* grid, int rows) const {
  QStringList cells;
  for (int r = 0; r < rows; ++r) cells << grid->Cells(1, r);
  return cells;
}

void TFrchari1::LoadSettings() {
  const MemIniFile ini(settingsFile_);
  for (int r = 0; r < 12; ++r) CtrlGrid1->SetCells(1, r, ini.ReadString(kSection, S(kInputRows[r].key), QString()));
  // A cell that is no number must not keep the form from opening: the record takes 0, the cell
  // keeps its text and "計算" reports it.
  const auto number = [](const QString& text) {
    try {
      return MoziSuuti(text);
    } catch (const CalcError&) {
      return 0.0;
    }
  };
  const QStringList in = Column1(CtrlGrid1, 12);
  // Only the record's mark is cut to 30 characters; the cell keeps the full text, and that is what
  // SaveSettings writes.
  haridata.fgo = in[0].left(30);
  haridata.b = number(in[1]);
  haridata.d = number(in[2]);
  haridata.dt = number(in[3]);
  for (int i = 0; i < 3; ++i) haridata.ML[i] = number(in[4 + i]);
  haridata.QL = {number(in[7]), number(in[8])};
  haridata.Mk = {number(in[9]), number(in[10])};
  haridata.Qk = static_cast<float>(number(in[11]));
  for (int r = 0; r < 5; ++r)
    CtrlGrid3->SetCells(1, r, ini.ReadString(kSection, S(kMaterialRows[r].key), S(kMaterialRows[r].def)));
  QStringList mats = Column1(CtrlGrid3, 5);
  RcBeamMaterials chosen;
  try {
    chosen = ReadRcBeamMaterials(mats);
  } catch (const CalcError&) {
    // Only the local copy is cleared, so the cell still shows what the user typed.
    mats[2].clear();  // α that is no number: 0 here, reported by "計算"
    chosen = ReadRcBeamMaterials(mats);
  }
  _fc = chosen._fc;
  _fcsyu = chosen._fcsyu;
  _syutetu = chosen._syutetu;
  _sttetu = chosen._sttetu;
  _Qwari = chosen._Qwari;
}

// Saves the text of the cells, not the record, so entries that were never calculated, or are not
// numbers, come back as typed. When the folder is not writable or the file failed to load, nothing
// is written and the form still closes.
void TFrchari1::SaveSettings() {
  if (!writable_) return;
  MemIniFile ini(settingsFile_);
  if (ini.LoadFailed()) return;
  for (int r = 0; r < 12; ++r) ini.WriteString(kSection, S(kInputRows[r].key), CtrlGrid1->Cells(1, r));
  for (int r = 0; r < 5; ++r) ini.WriteString(kSection, S(kMaterialRows[r].key), CtrlGrid3->Cells(1, r));
  ini.UpdateFile();
}

void TFrchari1::Button1Click() {
  CtrlGrid1->ControlHide();
  CtrlGrid3->ControlHide();
  try {
    // The material codes are stored before the input grid is read, so they stay updated even if a
    // later step throws.
    const RcBeamMaterials chosen = ReadRcBeamMaterials(Column1(CtrlGrid3, 5));
    _fc = chosen._fc;
    _fcsyu = chosen._fcsyu;
    _syutetu = chosen._syutetu;
    _sttetu = chosen._sttetu;
    _Qwari = chosen._Qwari;
    Tconckyoudo condata;
    condata.Setcon(static_cast<uint8_t>(_fc), static_cast<uint8_t>(_fcsyu), 1.65);
    Ttekinkyoudo tetudata, sttetudata;
    tetudata.Settetu(static_cast<uint8_t>(_syutetu));
    sttetudata.Settetu(static_cast<uint8_t>(_sttetu));
    // The run works on a copy. If reading or calculating throws, haridata, the result table and
    // the report all keep the previous calculation.
    Rgdan next = haridata;
    ReadRcBeamInput(Column1(CtrlGrid1, 12), _Qwari, next);
    Trcg Maing;
    Maing.G_keisan(tetudata, sttetudata, condata, next);
    ShowCalcNotices(Maing.Notices);
    haridata = next;
  } catch (const CalcError& e) {
    ShowMessage(e.message());
    return;
  }
  const Rgdan& g = haridata;
  // Both arrays follow the order of the row titles, and each entry holds the left, middle and
  // right values. For example k = 3 (D16,19) and i = 1 (middle) go to column 2, row 5 for the
  // upper bars and row 14 for the lower.
  const Rgdan::B3* up[] = {&g.hon_u13, &g.hon_u1316, &g.hon_u16, &g.hon_u1619,
                           &g.hon_u19, &g.hon_u1922, &g.hon_u22, &g.hon_u25};
  const Rgdan::B3* down[] = {&g.hon_d13, &g.hon_d1316, &g.hon_d16, &g.hon_d1619,
                             &g.hon_d19, &g.hon_d1922, &g.hon_d22, &g.hon_d25};
  for (int k = 0; k < 8; ++k)
    for (int i = 0; i < 3; ++i) {
      CtrlGrid2->SetCells(1 + i, 2 + k, QString::number((*up[k])[i]));
      CtrlGrid2->SetCells(1 + i, 11 + k, QString::number((*down[k])[i]));
    }
  // The stirrup spacings are single values for the beam, so only the first value column is filled.
  CtrlGrid2->SetCells(1, 19, QString::number(g.stpitch10));
  CtrlGrid2->SetCells(1, 20, QString::number(g.stpitch13));
  WriteReport();
}

// Replaces the whole text, so anything the user typed into the memo is lost at the next
// calculation.
void TFrchari1::WriteReport() {
  Memo1->clear();
  Memo1->setPlainText(RcBeamReport(haridata).join(u'\n'));
}

// The only place the form saves. Leaving with Esc ends in QDialog's reject and drops the edits.
void TFrchari1::Button2Click() {
  CtrlGrid1->ControlHide();
  CtrlGrid3->ControlHide();
  SaveSettings();
  accept();
}

void TFrchari1::Button3Click() {
  // Before the first calculation the memo is empty, and the clipboard keeps what it had. Otherwise
  // the text is copied as it stands, with the user's edits.
  if (Memo1->toPlainText().isEmpty()) return;
  clipboard().setText(Memo1->toPlainText());
}

// Rows 0 to 3 show layer 0 and rows 4 to 11 layer 1. Moving from row 3 to 4 redraws; moving from 4
// to 5 does not, since the layer is unchanged. Qt passes row -1 when no cell is current, and the
// figure then stays.
void TFrchari1::CtrlGrid1SelectCell(int, int ARow) {
  if (ARow < 0) return;
  const uint8_t layer = ARow <= 3 ? 0 : 1;
  if (layer == _eno) return;
  _eno = layer;
  PaintBox1Paint();
}

// Draws into figureImage, not onto the screen. Brush and pen are set each time so that the white,
// black-edged rectangle fully wipes the previous layer whatever state the context was left in. The
// closing update() only schedules the PaintBox to copy the image.
void TFrchari1::PaintBox1Paint() {
  ++paintCount;
  DeviceContext& dc = *figureDc_;
  dc.brush.style = BrushStyle::Solid;
  dc.brush.color = 0xFFFFFF;
  dc.pen.style = PenStyle::Solid;
  dc.pen.color = 0;
  dc.Rectangle(0, 0, figureImage.width(), figureImage.height());
  Myveiw.Drawit(_eno, figureImage.width(), figureImage.height());
  dc.Image();  // settles what the context still holds, so the paint box shows it all
  PaintBox1->update();
}

// Runs in the constructor and again whenever the grid gains focus, so the list is cleared first to
// avoid registering a control twice. Row 2 gets none because α is typed.
void TFrchari1::CtrlGrid3Enter() {
  CtrlGrid3->Ctrls().Clear();
  CtrlGrid3->Ctrls().Add(1, 0, ComboBox1);
  CtrlGrid3->Ctrls().Add(1, 1, ComboBox2);
  CtrlGrid3->Ctrls().Add(1, 3, ComboBox3);
  CtrlGrid3->Ctrls().Add(1, 4, ComboBox4);
}

// Codes count from 1 and list positions from 0: _fc = 2 selects index 1, "2: FC-21". A code of 0
// would give -1, which QComboBox takes as no selection.
void TFrchari1::ComboBox1Enter() {
  ComboBox1->setCurrentIndex(_fc - 1);
  ComboBox2->setCurrentIndex(_fcsyu - 1);
  ComboBox3->setCurrentIndex(_syutetu - 1);
  ComboBox4->setCurrentIndex(_sttetu - 1);
}

}  // namespace kelvo
