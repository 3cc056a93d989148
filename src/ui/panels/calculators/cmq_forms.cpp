// The two C Mo Q forms: their load grid with the type list and figure, the computation of one
// span's five rows through the CMQ engine and the result tables; the first form's settings.
#include "ui/panels/calculators/cmq_forms.h"

#include "canvas/commands/calc_notices.h"
#include "evaluators/calculator_helpers.h"
#include "evaluators/cmq_engine.h"
#include "evaluators/cmq_report.h"
#include "evaluators/formula_evaluator.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/inifile.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/value_box.h"
#include "ui/panels/calculators/calculator_forms.h"
#include "ui/panels/calculators/load_type_figures.h"
#include "ui/panels/text/replacement_list_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace kelvo {
namespace {

const QString kSection = QStringLiteral("cmqkei");
constexpr int kRows = 5;

// The load grid of both forms: 4 columns by 6 rows, titles in the first row and column.
void SetupLoadGrid(TCtrlGrid* g) {
  g->SetColCount(4);
  g->SetRowCount(kRows + 1);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->SetGoEditing(true);
  g->verticalHeader()->setMinimumSectionSize(1);
  g->verticalHeader()->setDefaultSectionSize(18);
  const int widths[] = {45, 48, 171, 204};
  for (int c = 0; c < 4; ++c) g->setColumnWidth(c, widths[c]);
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(15);
  g->setFont(font);
  g->SetColTitles({QStringLiteral(" "), QStringLiteral("TYPE"), QStringLiteral("DATA1"), QStringLiteral("DATA2")});
  g->SetRowTitles({QStringLiteral(" "), QStringLiteral("NO.1"), QStringLiteral("NO.2"), QStringLiteral("NO.3"),
                   QStringLiteral("NO.4"), QStringLiteral("NO.5")});
}

// The TYPE column's list: the load types, then a blank item.
QComboBox* MakeTypeList(TCtrlGrid* grid) {
  auto* list = new QComboBox(grid);
  list->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                  QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("10"),
                  QStringLiteral("11"), QStringLiteral("12"), QStringLiteral(" ")});
  list->setMaxVisibleItems(12);
  list->hide();
  return list;
}

QPlainTextEdit* MakeResultText(QWidget* parent, const QRect& place) {
  auto* memo = new QPlainTextEdit(parent);
  QFont font(QStringLiteral("ＭＳ ゴシック"));
  font.setPixelSize(15);
  font.setStyleHint(QFont::TypeWriter);
  memo->setFont(font);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setGeometry(place);
  return memo;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int x, int y, int width = 75) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(x, y, width, 25);
  return b;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, int x, int y) {
  auto* l = new QLabel(caption, parent);
  l->move(x, y);
  return l;
}

// The figure of the type list's current item; the blank item and no selection show nothing.
void ShowChosenType(LoadFigureBox* box, const QComboBox* list) {
  box->type = LoadTypeOfListItem(list->currentIndex());
  box->update();
}

// The five rows of a load grid as the engine's input: the type by `typeOf`, DATA1 and DATA2 as
// formulas (a text that is no formula counts 999999999) unless the type is 0; the formulas' notes
// go to calc's notices.
template <class TypeOf>
void ReadRows(const TCtrlGrid* grid, Rinputdata& in, TypeOf typeOf, const TGPcalc& calc) {
  for (int r = 1; r <= kRows; ++r) {
    RGriddata& row = in.inpData[r - 1];
    row._Type = typeOf(grid->Cells(1, r));
    row.Data1 = row._Type != 0 ? calc.GPcalc(grid->Cells(2, r)) : 0;
    row.Data2 = row._Type != 0 ? calc.GPcalc(grid->Cells(3, r)) : 0;
  }
}

}  // namespace

// ---- LoadFigureBox

LoadFigureBox::LoadFigureBox(QWidget* parent) : QWidget(parent) { setFixedSize(129, 129); }

void LoadFigureBox::PaintFigure(DeviceContext& dc) const {
  dc.pen = GdiPen{};
  dc.brush = GdiBrush{};
  dc.Rectangle(0, 0, width(), height());
  KazyuZu(dc, type, width(), LoadCaptionSet::CmqForms);
}

void LoadFigureBox::paintEvent(QPaintEvent*) {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    DeviceContext dc(&image);
    dc.font.face = font().family();
    dc.font.height = -12;
    PaintFigure(dc);
  }
  QPainter(this).drawImage(0, 0, image);
}

// ---- TFcmqk1

TFcmqk1::TFcmqk1(const QString& settingsFile, bool writable, QWidget* parent)
    : QDialog(parent), settingsFile_(settingsFile), writable_(writable) {
  setWindowTitle(QStringLiteral("Ｃ Ｍｏ Ｑの計算"));
  setFixedSize(683, 579);

  GroupBox1 = new QGroupBox(QStringLiteral("荷重図"), this);
  GroupBox1->setGeometry(7, 5, 161, 186);
  PaintBox1 = new LoadFigureBox(GroupBox1);
  PaintBox1->move(16, 24);

  GroupBox2 = new QGroupBox(QStringLiteral("入力"), this);
  GroupBox2->setGeometry(173, 5, 506, 186);
  MakeLabel(GroupBox2, QStringLiteral("符号"), 32, 20);
  Edit1 = new QLineEdit(GroupBox2);
  Edit1->setGeometry(64, 16, 153, 21);
  Edit1->installEventFilter(this);
  MakeLabel(GroupBox2, QStringLiteral("スパン"), 24, 42);
  NValEdit1 = new TSaEdit(GroupBox2);
  NValEdit1->setGeometry(64, 39, 215, 21);
  NValEdit1->setAlignmentMode(Qt::AlignRight | Qt::AlignVCenter);
  NValEdit1->setNumberOnly(true);
  NValEdit1->setDotEnabled(true);
  NValEdit1->setMinusEnabled(true);
  NValEdit1->setLimitEnabled(true);
  NValEdit1->setLimitDecimal(2);
  NValEdit1->setText(QStringLiteral("0"));
  MakeLabel(GroupBox2, QStringLiteral("ｍ"), 285, 45);
  CtrlGrid1 = new TCtrlGrid(GroupBox2);
  CtrlGrid1->setGeometry(1, 64, 487, 119);
  SetupLoadGrid(CtrlGrid1);
  CtrlGrid1->installEventFilter(this);
  ComboBox1 = MakeTypeList(CtrlGrid1);
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });

  Memo1 = MakeResultText(this, QRect(8, 226, 667, 345));
  Button3 = MakeButton(this, QStringLiteral("クリア"), 16, 195);
  Button4 = MakeButton(this, QStringLiteral("結果ｺﾋﾟｰ"), 104, 195);
  Button4->setEnabled(false);
  Button1 = MakeButton(this, QStringLiteral("計算"), 346, 195, 105);
  Button1->setFocusPolicy(Qt::ClickFocus);  // the Tab key passes it by
  Button2 = MakeButton(this, QStringLiteral("閉じる"), 458, 195);
  for (QPushButton* b : {Button1, Button2, Button3, Button4}) b->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

  LoadSettings();
}

void TFcmqk1::LoadSettings() {
  const MemIniFile ini(settingsFile_);
  Edit1->setText(ini.ReadString(kSection, QStringLiteral("fugo"), QString()));
  NValEdit1->setText(ini.ReadString(kSection, QStringLiteral("L"), QString()));
  for (int r = 1; r <= kRows; ++r) {
    const QStringList cells = CommaItems(
        ini.ReadString(kSection, QStringLiteral("kazyu%1").arg(r), QStringLiteral("NO.%1").arg(r)));
    // A row of the file may hold more cells than the grid: the rest is left out.
    for (int c = 0; c < 4; ++c) CtrlGrid1->SetCells(c, r, cells.value(c));
  }
  static const QStringList kTitles{QStringLiteral("-----"), QStringLiteral("NO.1"), QStringLiteral("NO.2"),
                                   QStringLiteral("NO.3"), QStringLiteral("NO.4"), QStringLiteral("NO.5")};
  for (int r = 0; r <= kRows; ++r) CtrlGrid1->SetCells(0, r, kTitles[r]);
}

void TFcmqk1::SaveSettings() {
  CtrlGrid1->ControlHide();
  MemIniFile ini(settingsFile_);
  ini.WriteString(kSection, QStringLiteral("fugo"), Edit1->text());
  ini.WriteString(kSection, QStringLiteral("L"), NValEdit1->text());
  for (int r = 1; r <= kRows; ++r) {
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells << CtrlGrid1->Cells(c, r);
    ini.WriteString(kSection, QStringLiteral("kazyu%1").arg(r), CommaText(cells));
  }
  ini.UpdateFile();
}

void TFcmqk1::done(int r) {
  if (writable_) SaveSettings();
  QDialog::done(r);
}

void TFcmqk1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Edit1->setFocus();
}

bool TFcmqk1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == CtrlGrid1 && e->type() == QEvent::FocusIn) CtrlGrid1Enter();
  if (watched == Edit1 && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter moves on to the next control and is not typed.
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

void TFcmqk1::ComboBox1Change() { ShowChosenType(PaintBox1, ComboBox1); }

void TFcmqk1::CtrlGrid1Enter() { CtrlGrid1->Ctrls().Add(1, -1, ComboBox1, QString()); }

void TFcmqk1::Button1Click() {
  RunCalculatorButton([this] {
    CtrlGrid1->ControlHide();
    Rinputdata in;
    in.SetMark(Edit1->text());
    const QString span = NValEdit1->text();
    const TGPcalc calc;
    in.Spn = !span.isEmpty() ? calc.GPcalc(span) : MoziSuuti(span);
    ReadRows(CtrlGrid1, in, MoziSeisu, calc);
    ShowCalcNotices(calc.Notices);
    Tkeisancmq cmq;
    cmq._input(in);
    Memo1->setPlainText(CmqResultLines(cmq.CMQAlldata).join(QLatin1Char('\n')));
    Button4->setEnabled(true);
    Edit1->setFocus();
  });
}

void TFcmqk1::Button2Click() { reject(); }

void TFcmqk1::Button3Click() {
  Edit1->selectAll();
  NValEdit1->setText(QStringLiteral("0"));
  CtrlGrid1->ControlHide();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= 3; ++c) CtrlGrid1->SetCells(c, r, QString());
  Memo1->clear();
  Button4->setEnabled(false);
  Edit1->setFocus();
}

void TFcmqk1::Button4Click() {
  CopyReportLines(Memo1->toPlainText());
}

// ---- TFcmq2

TFcmq2::TFcmq2(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Fcmq2"));
  setFixedSize(721, 474);
  setFont(QFont(QStringLiteral("Segoe UI")));

  PaintBox1 = new LoadFigureBox(this);
  PaintBox1->move(8, 19);
  MakeLabel(this, QStringLiteral("スパン符号"), 183, 8);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setEditable(true);
  ComboBox2->addItems({QStringLiteral("[L1]"), QStringLiteral("[L2]"), QStringLiteral("[L3]")});
  ComboBox2->setCurrentIndex(0);
  ComboBox2->setGeometry(246, 5, 93, 23);
  MakeLabel(this, QStringLiteral("スパン(m)"), 359, 8);
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->setGeometry(419, 5, 251, 23);
  ComboCalc1->SetHistory({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
  ComboCalc1->setEditText(QStringLiteral("5"));
  CtrlGrid1 = new TCtrlGrid(this);
  CtrlGrid1->setGeometry(183, 40, 487, 119);
  SetupLoadGrid(CtrlGrid1);
  CtrlGrid1->installEventFilter(this);
  ComboBox1 = MakeTypeList(CtrlGrid1);
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });

  Memo1 = MakeResultText(this, QRect(24, 232, 667, 234));
  Button3 = MakeButton(this, QStringLiteral("クリア"), 224, 195);
  Button1 = MakeButton(this, QStringLiteral("計算"), 346, 195);
  Button1->setFocusPolicy(Qt::ClickFocus);  // the Tab key passes it by
  Button2 = MakeButton(this, QStringLiteral("閉じる"), 458, 195);
  for (QPushButton* b : {Button1, Button2, Button3}) b->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

bool TFcmq2::eventFilter(QObject* watched, QEvent* e) {
  if (watched == CtrlGrid1 && e->type() == QEvent::FocusIn) CtrlGrid1Enter();
  return QDialog::eventFilter(watched, e);
}

void TFcmq2::ComboBox1Change() { ShowChosenType(PaintBox1, ComboBox1); }

void TFcmq2::CtrlGrid1Enter() { CtrlGrid1->Ctrls().Add(1, -1, ComboBox1, QString()); }

void TFcmq2::Button1Click() {
  RunCalculatorButton([this] {
    CtrlGrid1->ControlHide();
    Rinputdata in;
    const TGPcalc calc;
    in.Spn = calc.GPcalc(ComboCalc1->currentText());
    // The type cell as it stands: blanks before the number are passed over, any other text that
    // is no integer (a trailing blank, the blank item) counts 0.
    ReadRows(CtrlGrid1, in, [](const QString& cell) {
      int64_t v = 0;
      if (cell.isEmpty() || cell.back().isSpace()) return 0;
      return TryStrToInt(cell, v) && v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : 0;
    }, calc);
    ShowCalcNotices(calc.Notices);
    Tkeisancmq cmq;
    cmq._input(in);
    Memo1->setPlainText(CmqTableLines(cmq.CMQAlldata).join(QLatin1Char('\n')));
  });
}

void TFcmq2::Button2Click() { reject(); }

void TFcmq2::Button3Click() {
  ComboCalc1->setEditText(QStringLiteral("0"));
  CtrlGrid1->ControlHide();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= 3; ++c) CtrlGrid1->SetCells(c, r, QString());
  Memo1->clear();
}

}  // namespace kelvo
