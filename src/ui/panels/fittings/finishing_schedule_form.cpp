// The finishing schedule form: the rooms' boxes and record number, the files and word lists, the
// output page and the hand-over of the schedule or one room to the canvas.
#include "ui/panels/fittings/finishing_schedule_form.h"

#include "calc_objects/figures/finishing_schedule.h"
#include "canvas/cad_box.h"
#include "canvas/commands/areas/area_output.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/main_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/line_pickers.h"
#include "ui/panels/common/command_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// A registered-data text file larger than this is not a word list.
constexpr int64_t kWordFileLimit = 4 * 1024 * 1024;

// The word list (0..3) each field's boxes offer, -1 for none (the floor level).
constexpr std::array<int, kSiageFieldCount> kFieldList{-1, 0, 0, 1, 1, 2, 2, 2, 3, 3};

// The box index of line `line` of field `field`.
int BoxIndex(int field, int line) {
  // Boxes lie in one flat array, field after field, so the index is the sum of the line counts of
  // the fields before this one plus the line within it. The constructor of the page and every loop
  // over the boxes rely on this order.
  int index = 0;
  for (int f = 0; f < field; ++f) index += kSiageFields[static_cast<size_t>(f)].lines;
  return index + line;
}

// Input page captions as the form starts.
const std::array<const char16_t*, kSiageFieldCount> kStartCaptions{u"階", u"室名", u"天井高", u"床", u"巾木",
                                                                   u"腰壁", u"壁", u"天井", u"廻縁", u"備考"};

// Column ranges of the output page's nine width boxes.
constexpr std::array<std::pair<int, int>, 9> kWidthRanges{
    {{5, 30}, {30, 200}, {15, 100}, {30, 200}, {15, 100}, {30, 200}, {30, 200}, {30, 200}, {10, 100}}};

// Layers 0 to 9 are shown as digits and 10 to 15 as letters: 10 gives "A" and 15 gives "F".
QString LayerName(int i) { return i < 10 ? QString::number(i) : QString(QLatin1Char(static_cast<char>('A' + i - 10))); }

// Heights and row spacings are kept negative in the settings but shown positive, so -340.0 becomes
// 340 for its spin box.
int WholeAbs(double v) { return static_cast<int>(std::lround(std::fabs(v))); }

}  // namespace

// Runs the form modally and returns its dialog result. The canvas command is switched to dtNo
// first; when an output button was used, the figures have already been handed to the canvas by the
// time this returns.
int OpenFinishingScheduleForm(PanelHost& host, QWidget* mainWindow, int panelWidth) {
  host.PanelCanvas().SwitchCommand(dtNo);
  TFsiage1 form(host, mainWindow);
  if (mainWindow) {
    const QRect g = mainWindow->geometry();
    form.move(g.left() + panelWidth + 10, g.top() + 80);
  }
  return dialogs().modal(form);
}

// Builds all three pages before loading anything, since the loading steps write straight into the
// boxes, the title grid and the word list editors and need them to exist.
TFsiage1::TFsiage1(PanelHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setWindowTitle(QStringLiteral("仕上デ－タ－入力・仕上表作成"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* root = new QVBoxLayout(this);

  auto* menu = new QMenuBar(this);
  QMenu* file = menu->addMenu(QStringLiteral("ファイル(&F)"));
  connect(file->addAction(QStringLiteral("新規作成(&N)")), &QAction::triggered, this, &TFsiage1::New1Click);
  connect(file->addAction(QStringLiteral("仕上げデーター開く(&O)")), &QAction::triggered, this, &TFsiage1::Open1Click);
  connect(file->addAction(QStringLiteral("登録データー開く(&K)")), &QAction::triggered, this, &TFsiage1::K1Click);
  connect(file->addAction(QStringLiteral("仕上げデーター保存(&S)")), &QAction::triggered, this, &TFsiage1::Save1Click);
  connect(file->addAction(QStringLiteral("登録データー保存(&T)")), &QAction::triggered, this, &TFsiage1::N3Click);
  connect(file->addAction(QStringLiteral("閉じる(&X)")), &QAction::triggered, this, &TFsiage1::Exit1Click);
  root->setMenuBar(menu);

  auto* top = new QHBoxLayout;
  const auto button = [this, top](const QString& text, void (TFsiage1::*slot)()) {
    auto* b = new QPushButton(text, this);
    // In a dialog a push button is auto-default, so Enter could click it. Enter is used on the
    // input page to walk between the boxes.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    top->addWidget(b);
  };
  button(QStringLiteral("閉じる"), &TFsiage1::SpeedButton10Click);
  button(QStringLiteral("表示ﾚｺ-ﾄﾞ保持"), &TFsiage1::SpeedButton14Click);
  button(QStringLiteral("保持ﾚｺ-ﾄﾞ貼付"), &TFsiage1::SpeedButton15Click);
  button(QStringLiteral("表示ﾚｺ-ﾄﾞ出力"), &TFsiage1::SpeedButton3Click);
  button(QStringLiteral("仕上表出力"), &TFsiage1::SpeedButton9Click);
  top->addStretch();
  root->addLayout(top);

  PageControl1 = new QTabWidget(this);
  auto* input = new QWidget;
  auto* output = new QWidget;
  auto* lists = new QWidget;
  BuildInputPage(input);
  BuildOutputPage(output);
  BuildListPage(lists);
  PageControl1->addTab(input, QStringLiteral("仕上入力"));
  PageControl1->addTab(output, QStringLiteral("出力設定"));
  PageControl1->addTab(lists, QStringLiteral("登録"));
  // Titles are edited on the output page but also label the input page, so each change of tab
  // copies them across.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ShowTitleCaptions(); });
  root->addWidget(PageControl1);

  // Keys reach the form before its controls: the Enter walk of the input page.
  for (QWidget* w : input->findChildren<QWidget*>()) w->installEventFilter(this);

  // FormCreate.
  LoadWorkingFile();
  for (TMColorBox* pen : Pens) pen->irocopy(host_.PanelCanvas().Pen_color());
  ShowOutputSettings();
  // The order matters from here: this fills the editors and the title grid, FillEntryLists copies
  // the words from the editors into the boxes, and ShowTitleCaptions reads the titles from the
  // grid.
  LoadTitlesAndLists();
  FillEntryLists();
  ShowTitleCaptions();
}

// Lays out the record bar in row 0 and one row per field below it, with the caption in column 0
// and the field's lines from column 1 on.
void TFsiage1::BuildInputPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* number = new QHBoxLayout;
  number->addWidget(new QLabel(QStringLiteral("ﾚｺ-ﾄﾞNO."), page));
  UpDown1 = new QScrollBar(Qt::Horizontal, page);
  UpDown1->setRange(0, kSiageRooms - 1);
  // A click beside the slider moves by the page step, so it goes one record at a time just as the
  // arrows do.
  UpDown1->setPageStep(1);
  UpDown1->setFixedWidth(60);
  number->addWidget(UpDown1);
  Label1 = new QLabel(QStringLiteral("0"), page);
  number->addWidget(Label1);
  number->addWidget(new QLabel(QStringLiteral("DN　　　　UP"), page));
  number->addStretch();
  const auto button = [this, page, number](const QString& text, void (TFsiage1::*slot)()) {
    auto* b = new QPushButton(text, page);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    number->addWidget(b);
  };
  button(QStringLiteral("表示ﾚｺ-ﾄﾞ削除"), &TFsiage1::BitBtn1Click);
  button(QStringLiteral("表示ﾃﾞ-ﾀ-ｸﾘｱ"), &TFsiage1::Button1Click);
  button(QStringLiteral("ﾚｺ-ﾄﾞ挿入"), &TFsiage1::BitBtn2Click);
  grid->addLayout(number, 0, 0, 1, 4);
  // The slot stores the boxes before it shows another record. Code that moves the bar itself must
  // go through ShowNumber, which keeps this signal from firing.
  connect(UpDown1, &QScrollBar::valueChanged, this, &TFsiage1::UpDown1Click);

  for (int f = 0; f < kSiageFieldCount; ++f) {
    const SiageField& field = kSiageFields[static_cast<size_t>(f)];
    const int row = 1 + f;
    Captions[static_cast<size_t>(f)] = new QLabel(QString::fromUtf16(kStartCaptions[static_cast<size_t>(f)]), page);
    grid->addWidget(Captions[static_cast<size_t>(f)], row, 0);
    for (int line = 0; line < field.lines; ++line) {
      auto* box = new QComboBox(page);
      box->setEditable(true);
      // Typed text belongs to the record only; without this, Enter would also add it to the
      // drop-down words.
      box->setInsertPolicy(QComboBox::NoInsert);
      // Limits what can be typed to the field's capacity, the same number by which StoreRecord
      // cuts the text.
      box->lineEdit()->setMaxLength(field.capacity);
      // Floor levels and ceiling heights are typed as numbers, the rest in Japanese.
      const bool numeric = field.lines == 1;
      box->setAttribute(Qt::WA_InputMethodEnabled, !numeric);
      box->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, !numeric);
      box->setMinimumWidth(numeric ? 80 : 200);
      // A number typed is the number kept: no inline completion to a longer registered one.
      if (numeric) box->setCompleter(nullptr);
      Boxes[static_cast<size_t>(BoxIndex(f, line))] = box;
      grid->addWidget(box, row, 1 + line);
    }
  }
}

// Creates the output controls and their ranges but sets no values; ShowOutputSettings fills them
// from the settings and StoreOutputSettings reads them back. A range added or changed here must
// suit both.
void TFsiage1::BuildOutputPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  CtrlGrid1 = new TCtrlGrid(page);
  CtrlGrid1->SetColCount(11);
  CtrlGrid1->SetRowCount(2);
  CtrlGrid1->SetFixedRows(1);
  CtrlGrid1->SetFixedCols(1);
  CtrlGrid1->SetGoEditing(true);  // the titles are typed in place
  CtrlGrid1->SetCells(0, 0, QStringLiteral("ﾀｲﾄﾙNo"));
  static const char16_t* const circled[10] = {u"①", u"②", u"③", u"④", u"⑤", u"⑥", u"⑦", u"⑧", u"⑨", u"⑩"};
  // Title k sits in grid column k + 1, as column 0 holds the row captions. The code that reads and
  // writes the titles uses the same shift, in row 1.
  for (int k = 0; k < 10; ++k) CtrlGrid1->SetCells(k + 1, 0, QStringLiteral("      ") + QString::fromUtf16(circled[k]));
  CtrlGrid1->SetCells(0, 1, QStringLiteral("ﾀｲﾄﾙ名称"));
  CtrlGrid1->setFixedHeight(70);
  v->addWidget(CtrlGrid1);

  auto* size = new QGroupBox(QStringLiteral("全体枠サイズ　(図寸法)"), page);
  auto* sizeRow = new QHBoxLayout(size);
  EditW = new QSpinBox(size);
  // A spin box clamps values set by code as well as typed ones, so a stored size outside the range
  // is shown as the nearest limit and written back as that.
  EditW->setRange(200, 1000);
  EditH = new QSpinBox(size);
  EditH->setRange(100, 1000);
  sizeRow->addWidget(new QLabel(QStringLiteral("Ｗ"), size));
  sizeRow->addWidget(EditW);
  sizeRow->addWidget(new QLabel(QStringLiteral("Ｈ"), size));
  sizeRow->addWidget(EditH);
  const auto sizeButton = [this, sizeRow, size](const QString& text, void (TFsiage1::*slot)()) {
    auto* b = new QPushButton(text, size);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    sizeRow->addWidget(b);
  };
  sizeButton(QStringLiteral("A2ｻｲｽﾞ"), &TFsiage1::SpeedButton4Click);
  sizeButton(QStringLiteral("A3ｻｲｽﾞ"), &TFsiage1::SpeedButton5Click);
  v->addWidget(size);

  auto* columns = new QGroupBox(QStringLiteral("間隔・出力設定  (図寸法)"), page);
  auto* cg = new QGridLayout(columns);
  cg->addWidget(new QLabel(QStringLiteral("仕上の間隔"), columns), 1, 0);
  cg->addWidget(new QLabel(QStringLiteral("仕上出力有無"), columns), 2, 0);
  for (size_t k = 0; k < 9; ++k) {
    cg->addWidget(new QLabel(QString::fromUtf16(circled[k]), columns), 0, static_cast<int>(k) + 1);
    auto* w = new QSpinBox(columns);
    w->setRange(kWidthRanges[k].first, kWidthRanges[k].second);
    // The spin box's lineEdit() is protected in Qt, so the inner editor is found as a child widget
    // instead.
    w->findChild<QLineEdit*>()->setReadOnly(true);  // stepped by its arrows only
    Widths[k] = w;
    cg->addWidget(w, 1, static_cast<int>(k) + 1);
  }
  // Only nine widths are set for ten columns. The caption tells the user that column ⑩ takes up
  // what is left of the overall width.
  cg->addWidget(new QLabel(QStringLiteral("*残りは⑩で調整"), columns), 1, 10);
  CheckBox1 = new QCheckBox(QStringLiteral("出力"), columns);
  CheckBox2 = new QCheckBox(QStringLiteral("出力"), columns);
  CheckBox3 = new QCheckBox(QStringLiteral("出力"), columns);
  // Grid column n stands under circled number n, so the three output switches belong to columns ③,
  // ⑦ and ⑨.
  cg->addWidget(CheckBox1, 2, 3);
  cg->addWidget(CheckBox2, 2, 7);
  cg->addWidget(CheckBox3, 2, 9);
  v->addWidget(columns);

  auto* pens = new QGroupBox(QStringLiteral("出力線色設定"), page);
  auto* pg = new QHBoxLayout(pens);
  static const char16_t* const penNames[3] = {u"外周線色", u"仕上毎の区切り線色", u"仕上内線色"};
  for (size_t i = 0; i < 3; ++i) {
    pg->addWidget(new QLabel(QString::fromUtf16(penNames[i]), pens));
    Pens[i] = new TMColorBox(pens);
    pg->addWidget(Pens[i]);
  }
  v->addWidget(pens);

  auto* rest = new QGridLayout;
  rest->addWidget(new QLabel(QStringLiteral("仕上の無い下の残り部分の処理"), page), 0, 0);
  Grouping = new QComboBox(page);
  // The item index is the number of rows per line minus 2: item 0 means 2 rows and item 1 means 3.
  // A new choice has to keep this or change both the show and the store step.
  Grouping->addItems({QStringLiteral("２行毎に線を引く"), QStringLiteral("３行毎に線を引く")});
  rest->addWidget(Grouping, 0, 1);
  auto* rows = new QGroupBox(QStringLiteral("行間設定　(図寸法)"), page);
  auto* rg = new QHBoxLayout(rows);
  TitleRow = new QSpinBox(rows);
  DataRow = new QSpinBox(rows);
  for (QSpinBox* s : {TitleRow, DataRow}) {
    // Shown as positive values from 4 to 16; StoreOutputSettings negates them for the settings.
    s->setRange(4, 16);
    s->findChild<QLineEdit*>()->setReadOnly(true);
  }
  rg->addWidget(new QLabel(QStringLiteral("タイトル行間"), rows));
  rg->addWidget(TitleRow);
  rg->addWidget(new QLabel(QStringLiteral("仕上行間"), rows));
  rg->addWidget(DataRow);
  rest->addWidget(rows, 1, 0, 1, 2);
  TitleStyle = new QComboBox(page);
  EntryStyle = new QComboBox(page);
  // Style numbers start at 1 and item indexes at 0, so style 12 is item 11.
  for (int i = 1; i <= 50; ++i) {
    TitleStyle->addItem(QString::number(i));
    EntryStyle->addItem(QString::number(i));
  }
  rest->addWidget(new QLabel(QStringLiteral("タイトル文字NO"), page), 2, 0);
  rest->addWidget(TitleStyle, 2, 1);
  rest->addWidget(new QLabel(QStringLiteral("仕上文字NO"), page), 3, 0);
  rest->addWidget(EntryStyle, 3, 1);
  Layer = new QComboBox(page);
  // Here the item index is the layer number itself, with no shift.
  for (int i = 0; i < 16; ++i) Layer->addItem(LayerName(i));
  rest->addWidget(new QLabel(QStringLiteral("仕上表出力開始ﾚｲﾔ番号"), page), 4, 0);
  rest->addWidget(Layer, 4, 1);
  v->addLayout(rest);

  auto* defaults = new QHBoxLayout;
  for (const auto& [text, slot] : {std::pair{QStringLiteral("上記を初期設定に戻す"), &TFsiage1::SpeedButton6Click},
                                   std::pair{QStringLiteral("この設定を初期設定として登録する"), &TFsiage1::SpeedButton7Click}}) {
    auto* b = new QPushButton(text, page);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    defaults->addWidget(b);
  }
  v->addLayout(defaults);
}

// The four editors stand in the order of the list numbers in kFieldList, so the third one, list 2,
// serves fields 5, 6 and 7. Changing the order here means changing that table too.
void TFsiage1::BuildListPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  static const char16_t* const names[4] = {u"室名・天井高", u"床・巾木", u"壁・天井", u"廻縁・備考"};
  for (size_t i = 0; i < 4; ++i) {
    g->addWidget(new QLabel(QString::fromUtf16(names[i]), page), 0, static_cast<int>(i));
    Memos[i] = new QPlainTextEdit(page);
    // Each line is one registered word, and a wrapped long word would look like two.
    Memos[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
    g->addWidget(Memos[i], 1, static_cast<int>(i));
  }
  g->addWidget(new QLabel(QStringLiteral("ここで入力したデーターは仕上入力の▼で閲覧可能になります。"), page), 2, 0, 1, 4);
  // Typing in the editors does not refill the boxes. FillEntryLists runs when the form is built
  // and after a word file is opened, which is why the caption asks the user to reopen the form.
  g->addWidget(new QLabel(QStringLiteral("（追加・変更した場合は、一旦閉じて再立ち上げを行ってください。）"), page), 3, 0, 1, 4);
}

// ---- Records.

void TFsiage1::ShowRecord() {
  // Overwrites whatever the boxes hold, so a caller that wants to keep typed text has to call
  // StoreRecord first. Maeposition_ must be a valid index into Siagedata_.
  const Rsiage& r = Siagedata_[static_cast<size_t>(Maeposition_)];
  for (int f = 0; f < kSiageFieldCount; ++f)
    for (int line = 0; line < kSiageFields[static_cast<size_t>(f)].lines; ++line)
      Boxes[static_cast<size_t>(BoxIndex(f, line))]->setEditText(SiageText(r, f, line));
}

// Copies the boxes into `r`, which may be the current record or the held one in Stockdata_. The
// boxes are the working copy: what is typed reaches a record only through this method.
void TFsiage1::StoreRecord(Rsiage& r) const {
  for (int f = 0; f < kSiageFieldCount; ++f) {
    const SiageField& field = kSiageFields[static_cast<size_t>(f)];
    for (int line = 0; line < field.lines; ++line)
      SiageText(r, f, line) = SiageCut(Boxes[static_cast<size_t>(BoxIndex(f, line))]->currentText(), field.capacity);
  }
  // Comes last because the texts of the record must all be in place by then.
  SetSiageRowCount(r);
}

// Empties the boxes only; the record behind them keeps its texts until the next store.
void TFsiage1::ClearBoxes() {
  for (QComboBox* box : Boxes) box->setEditText(QString());
}

void TFsiage1::ShowNumber(int number) {
  // Without the blocker setValue would emit valueChanged and run UpDown1Click from inside the
  // caller's own change of record.
  const QSignalBlocker block(UpDown1);
  UpDown1->setValue(number);
  Label1->setText(QString::number(number));
}

// Moves to another record. Going from 3 to 4, the boxes are stored in record 3, Maeposition_
// becomes 4 and record 4 is shown.
void TFsiage1::UpDown1Click(int number) {
  number = std::clamp(number, 0, kSiageRooms - 1);
  // Must run before Maeposition_ changes, or the old texts would land in the new record. With an
  // unchanged number nothing is stored, and ShowRecord brings back the stored texts.
  if (number != Maeposition_) StoreRecord(Siagedata_[static_cast<size_t>(Maeposition_)]);
  Maeposition_ = number;
  ShowRecord();
  ShowNumber(number);
}

void TFsiage1::Button1Click() { ClearBoxes(); }

// Deletes the shown record without storing the boxes first. The number stays, so the form then
// shows the record that followed.
void TFsiage1::BitBtn1Click() {
  const auto p = static_cast<size_t>(Maeposition_);
  // Runs upwards so that each record is read before it is overwritten. With p = 2, record 3 goes
  // to 2, then 4 to 3, and so on; the last place is emptied afterwards.
  for (size_t i = p; i + 1 < Siagedata_.size(); ++i) Siagedata_[i] = Siagedata_[i + 1];
  Siagedata_.back() = Rsiage{};
  ShowRecord();
}

// Inserts an empty record after the shown one and moves to it. The array has a fixed size, so the
// contents of the last record drop out. On the last record there is no room behind it, and only
// the boxes are cleared.
void TFsiage1::BitBtn2Click() {
  const int p = Maeposition_;
  if (p < kSiageRooms - 1) {
    // Runs downwards, since running upwards would copy record p over all the later ones. The last
    // step puts a copy of p in p + 1, which is emptied below.
    for (int i = kSiageRooms - 1; i > p; --i) Siagedata_[static_cast<size_t>(i)] = Siagedata_[static_cast<size_t>(i - 1)];
    StoreRecord(Siagedata_[static_cast<size_t>(p)]);
    // The record after p is the new empty one.
    Siagedata_[static_cast<size_t>(p + 1)] = Rsiage{};
    Maeposition_ = p + 1;
    ShowNumber(Maeposition_);
  }
  ClearBoxes();
}

// Holds what the boxes show now, including text not yet stored in the record. The working file is
// written with this held record, so it can outlast the form.
void TFsiage1::SpeedButton14Click() { StoreRecord(Stockdata_); }

// Pastes the held record into the boxes only; the current record takes the texts over at the next
// store.
void TFsiage1::SpeedButton15Click() {
  for (int f = 0; f < kSiageFieldCount; ++f)
    for (int line = 0; line < kSiageFields[static_cast<size_t>(f)].lines; ++line)
      Boxes[static_cast<size_t>(BoxIndex(f, line))]->setEditText(SiageText(Stockdata_, f, line));
}

// ---- Files.

QString TFsiage1::WorkingFile() const { return host_.ProgramFolder() + QStringLiteral("siage.stc"); }

void TFsiage1::SaveWorkingFile() {
  // Done even when the folder cannot be written, because Output calls this method and then builds
  // its figures from Siagedata_.
  StoreRecord(Siagedata_[static_cast<size_t>(Maeposition_)]);
  // The working file lives in the program folder, which a read-only medium cannot take.
  if (!host_.ProgramFolderWritable()) return;
  QString reason;
  // A failed write is reported, but the caller goes on, so closing and output still take place.
  if (!WriteFileAtomically(WorkingFile(), WriteSiageWorkingFile(Maeposition_, Siagedata_, Stockdata_), reason))
    dialogs().message(QStringLiteral("siage.stc を保存できません: ") + reason, MsgKind::Error);
}

// Restores the rooms, the held record and the record number. A missing or unreadable file gives no
// message: the number is then 0 and the records stay as they are in memory.
void TFsiage1::LoadWorkingFile() {
  QByteArray bytes;
  QString reason;
  int32_t number = 0;
  if (QFileInfo(WorkingFile()).isFile() && ReadRegularFileHead(WorkingFile(), kSiageFileBytes, bytes, reason))
    ReadSiageWorkingFile(bytes, number, Siagedata_, Stockdata_);
  Maeposition_ = number;
  ShowRecord();
  ShowNumber(number);
}

void TFsiage1::New1Click() {
  if (dialogs().message(QStringLiteral("現在の入力デ－タ－がが破棄されますがよろしいですか？"), MsgKind::Warning,
                        MsgButtons::YesCancel) != MsgAnswer::Yes)
    return;
  // Both the boxes and the records have to be emptied. If the boxes kept their text, the next
  // store would write it back into the current record. The record number and the held record stay.
  ClearBoxes();
  Siagedata_.fill(Rsiage{});
}

void TFsiage1::Open1Click() {
  const std::optional<QString> path = dialogs().fileName(false, QStringLiteral("仕上げデーター開く"),
                                                         QStringLiteral("仕上げﾌｧｲﾙ (*.sdt)"), Save_openName);
  if (!path) return;
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFileHead(*path, kSiageDataFileBytes, bytes, reason)) {
    dialogs().message(reason, MsgKind::Error);
    return;
  }
  // A file that is not recognised ends here, before the file name, the record number and the boxes
  // are touched.
  if (!ReadSiageDataFile(bytes, Siagedata_)) {
    dialogs().message(QStringLiteral("このファイルは,仕上げﾃﾞ-ﾀ-ﾌｧｲﾙではありません！"), MsgKind::Question,
                      MsgButtons::Yes);
    return;
  }
  Save_openName = *path;
  // The boxes still show the previous data at this point. They are refilled from record 0 straight
  // away, as otherwise the next store would put old text into the newly opened rooms.
  Maeposition_ = 0;
  ShowRecord();
  ShowNumber(0);
}

void TFsiage1::Save1Click() {
  // The text in the boxes is not in the array yet, so it is stored before saving. This happens
  // even if the file dialog is then cancelled.
  StoreRecord(Siagedata_[static_cast<size_t>(Maeposition_)]);
  std::optional<QString> path = dialogs().fileName(true, QStringLiteral("仕上げデーター保存"),
                                                   QStringLiteral("仕上げﾌｧｲﾙ (*.sdt)"), Save_openName);
  if (!path) return;
  // The ending is added only when there is none: "plan" becomes "plan.sdt", while "plan.bak" is
  // kept as typed.
  if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".sdt");
  QString reason;
  if (!WriteFileAtomically(*path, WriteSiageDataFile(Siagedata_), reason)) {
    dialogs().message(reason, MsgKind::Error);
    return;
  }
  // Remembered only after a successful write; the next open or save dialog starts from this name.
  Save_openName = *path;
}

void TFsiage1::K1Click() {
  const std::optional<QString> path = dialogs().fileName(false, QStringLiteral("登録データー開く"),
                                                         QStringLiteral("テキストファイル（txt） (*.txt)"), QString());
  if (!path) return;
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFile(*path, kWordFileLimit, bytes, reason)) {
    dialogs().message(reason, MsgKind::Error);
    return;
  }
  // Replaces all four lists, not just the ones with words in the file. As done() registers the
  // editors' contents, the opened lists also become the registered ones when the form closes.
  SetLists(ReadSiageWordFile(bytes));
  FillEntryLists();
}

void TFsiage1::N3Click() {
  std::optional<QString> path = dialogs().fileName(true, QStringLiteral("登録データー保存"),
                                                   QStringLiteral("テキストファイル（txt） (*.txt)"),
                                                   QStringLiteral("仕上登録.txt"));
  if (!path) return;
  if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".txt");
  QString reason;
  if (!WriteFileAtomically(*path, WriteSiageWordFile(Lists()), reason)) dialogs().message(reason, MsgKind::Error);
}

// ---- Word lists and titles.

SiageWordLists TFsiage1::Lists() const {
  SiageWordLists lists;
  for (size_t i = 0; i < 4; ++i) {
    const QString text = Memos[i]->toPlainText();
    // Splitting an empty text would give one empty word, so an empty editor leaves its list empty.
    // Blank lines between words are kept as empty entries, which FillEntryLists skips.
    if (!text.isEmpty()) lists[i] = text.split(QLatin1Char('\n'));
  }
  return lists;
}

void TFsiage1::SetLists(const SiageWordLists& lists) {
  for (size_t i = 0; i < 4; ++i) Memos[i]->setPlainText(lists[i].join(QLatin1Char('\n')));
}

// Reads the settings file only if the program folder is writable. Otherwise the default titles are
// shown and the word lists are left alone.
void TFsiage1::LoadTitlesAndLists() {
  std::array<QString, 10> titles = DefaultSiageTitles();
  if (host_.ProgramFolderWritable()) {
    const MemIniFile ini(host_.SettingsFilePath());
    titles = ReadSiageTitles(ini);
    SetLists(ReadSiageWordLists(ini));
  }
  for (size_t k = 0; k < 10; ++k) CtrlGrid1->SetCells(static_cast<int>(k) + 1, 1, titles[k]);
}

void TFsiage1::SaveRegisteredLists() {
  if (!host_.ProgramFolderWritable()) return;
  MemIniFile ini(host_.SettingsFilePath());
  WriteSiageWordLists(ini, Lists());
  ini.UpdateFile();
}

// Refills the drop-down words of all boxes from the editors without changing the text shown in
// them.
void TFsiage1::FillEntryLists() {
  const SiageWordLists lists = Lists();
  for (int f = 0; f < kSiageFieldCount; ++f) {
    const int list = kFieldList[static_cast<size_t>(f)];
    for (int line = 0; line < kSiageFields[static_cast<size_t>(f)].lines; ++line) {
      QComboBox* box = Boxes[static_cast<size_t>(BoxIndex(f, line))];
      // Clearing an editable combo box and adding its first item both change the edit text, so it
      // is saved here and put back after the refill.
      const QString text = box->currentText();
      box->clear();
      if (list >= 0)
        for (const QString& entry : lists[static_cast<size_t>(list)])
          if (!entry.isEmpty()) box->addItem(entry);
      box->setEditText(text);
    }
  }
}

std::array<QString, 10> TFsiage1::Titles() const {
  std::array<QString, 10> t;
  for (size_t k = 0; k < 10; ++k) t[k] = CtrlGrid1->Cells(static_cast<int>(k) + 1, 1);
  return t;
}

void TFsiage1::ShowTitleCaptions() {
  const std::array<QString, 10> t = Titles();
  // Titles and fields share one order, so title k labels field k and replaces the caption the page
  // was built with. An empty title gives an empty caption.
  for (size_t k = 0; k < 10; ++k) Captions[k]->setText(t[k]);
}

// ---- Output settings.

void TFsiage1::ShowOutputSettings() {
  // Fills the page from the shared settings. Sizes are rounded to whole numbers, and numbers
  // outside a list are brought to its nearest end so that an item is selected.
  const SiageSettingsRec& s = settings().siage;
  EditW->setValue(static_cast<int>(std::lround(s.Zentai_w)));
  EditH->setValue(WholeAbs(s.Zentai_H));
  for (size_t k = 0; k < 9; ++k) Widths[k]->setValue(static_cast<int>(std::lround(s.Title_w[k])));
  TitleRow->setValue(WholeAbs(s.TitleH));
  DataRow->setValue(WholeAbs(s.Gyokan));
  // Pen numbers run from 1 to 10 and item indexes from 0 to 9: pen 3 selects item 2, a stored 0
  // selects item 0 and a stored 12 selects item 9.
  Pens[0]->setCurrentIndex(std::clamp<int>(s.Gpencol, 1, 10) - 1);
  Pens[1]->setCurrentIndex(std::clamp<int>(s.Tpencol, 1, 10) - 1);
  Pens[2]->setCurrentIndex(std::clamp<int>(s.Npencol, 1, 10) - 1);
  TitleStyle->setCurrentIndex(std::clamp<int>(s.TMoziNo, 1, 50) - 1);
  EntryStyle->setCurrentIndex(std::clamp<int>(s.SMoziNo, 1, 50) - 1);
  Grouping->setCurrentIndex(std::clamp<int>(s.Gyokansensu, 2, 3) - 2);
  Layer->setCurrentIndex(std::min<int>(s.LayNo, 15));
  CheckBox1->setChecked(s.Han_tenzyo);
  CheckBox2->setChecked(s.Han_Kabe);
  CheckBox3->setChecked(s.Han_Mfuchi);
}

// The inverse of ShowOutputSettings, with the same shifts and signs, so a height shown as 340 is
// stored as -340. It changes the settings in memory only; SpeedButton7Click is what writes them to
// the settings file. The titles are not part of this record.
void TFsiage1::StoreOutputSettings() {
  SiageSettingsRec& s = settings().siage;
  s.Zentai_w = EditW->value();
  s.Zentai_H = -EditH->value();
  for (size_t k = 0; k < 9; ++k) s.Title_w[k] = Widths[k]->value();
  s.TitleH = -TitleRow->value();
  s.Gyokan = -DataRow->value();
  s.Gpencol = static_cast<uint8_t>(Pens[0]->currentIndex() + 1);
  s.Tpencol = static_cast<uint8_t>(Pens[1]->currentIndex() + 1);
  s.Npencol = static_cast<uint8_t>(Pens[2]->currentIndex() + 1);
  s.TMoziNo = static_cast<uint8_t>(TitleStyle->currentIndex() + 1);
  s.SMoziNo = static_cast<uint8_t>(EntryStyle->currentIndex() + 1);
  s.Gyokansensu = static_cast<uint8_t>(Grouping->currentIndex() + 2);
  s.LayNo = static_cast<uint8_t>(Layer->currentIndex());
  s.Han_tenzyo = CheckBox1->isChecked();
  s.Han_Kabe = CheckBox2->isChecked();
  s.Han_Mfuchi = CheckBox3->isChecked();
}

// Takes the overall width, the overall height and then the nine column widths, so sizes[2] belongs
// to column ① and sizes[10] to ⑨. Only the page changes; the settings follow when it is stored.
void TFsiage1::SetSizes(const std::array<int, 11>& sizes) {
  EditW->setValue(sizes[0]);
  EditH->setValue(sizes[1]);
  for (size_t k = 0; k < 9; ++k) Widths[k]->setValue(sizes[k + 2]);
}

void TFsiage1::SpeedButton4Click() { SetSizes({540, 340, 10, 26, 22, 70, 50, 70, 70, 60, 22}); }
void TFsiage1::SpeedButton5Click() { SetSizes({382, 234, 10, 25, 20, 60, 35, 60, 60, 60, 20}); }

// Goes back to the registered values: the settings file is read over the settings in memory, and
// the page and titles are then shown from it. Entries on the page that were not registered are
// lost.
void TFsiage1::SpeedButton6Click() {
  if (!host_.ProgramFolderWritable()) return;
  const MemIniFile ini(host_.SettingsFilePath());
  ReadSiageSettings(ini, settings().siage);
  const std::array<QString, 10> titles = ReadSiageTitles(ini);
  for (size_t k = 0; k < 10; ++k) CtrlGrid1->SetCells(static_cast<int>(k) + 1, 1, titles[k]);
  ShowOutputSettings();
}

void TFsiage1::SpeedButton7Click() {
  if (!host_.ProgramFolderWritable()) return;
  // What is registered is what the page shows.
  StoreOutputSettings();
  MemIniFile ini(host_.SettingsFilePath());
  WriteSiageSettings(ini, settings().siage);
  // Works on a copy: an empty title is registered under its default name, while the grid itself
  // stays empty until the titles are loaded again.
  std::array<QString, 10> titles = Titles();
  const std::array<QString, 10> defaults = DefaultSiageTitles();
  for (size_t k = 0; k < 10; ++k)
    if (titles[k].isEmpty()) titles[k] = defaults[k];
  WriteSiageTitles(ini, titles);
  ini.UpdateFile();
}

// ---- Outputs and closing.

void TFsiage1::Output(bool whole) {
  // This and the next call bring the typed texts into Siagedata_ and the page's values into the
  // settings. The builders below read from those and not from the controls.
  SaveWorkingFile();
  StoreOutputSettings();
  TcadBox& box = host_.PanelCanvas();
  const SiageStyles styles(box.FMyMoziRetu().begin(), box.FMyMoziRetu().end());
  std::array<QString, 10> titles = Titles();
  const std::array<QString, 10> defaults = DefaultSiageTitles();
  for (size_t k = 0; k < 10; ++k)
    if (titles[k].isEmpty()) titles[k] = defaults[k];
  // The whole schedule is built from all records with the titles, while a single output takes the
  // current record without titles and is given the canvas's own writing layer.
  const SiageOutput out =
      whole ? BuildSchedule(Siagedata_, titles, settings().siage, styles)
            : BuildRecordTexts(Siagedata_[static_cast<size_t>(Maeposition_)], settings().siage, styles,
                               box.FWriteReiya_No());
  SendToCanvas(box, out.Copydata, out.MyStrList, whole ? 2 : 1);
  // Closes the form once the figures are with the canvas. This leads through done(), so the word
  // lists are registered as well.
  accept();
}

void TFsiage1::SpeedButton9Click() { Output(true); }
void TFsiage1::SpeedButton3Click() { Output(false); }

// Closing with this button keeps the work: the records go to the working file and the output page
// to the settings in memory.
void TFsiage1::SpeedButton10Click() {
  SaveWorkingFile();
  StoreOutputSettings();
  accept();
}

// Leaves without writing the working file or taking over the output page. The word lists are still
// registered, by done().
void TFsiage1::Exit1Click() { reject(); }

// accept() and reject() both end here, and so does the title bar's close button, which Qt turns
// into a reject().
void TFsiage1::done(int r) {
  // FormClose: however the form closes, the word lists are kept.
  SaveRegisteredLists();
  QDialog::done(r);
}

void TFsiage1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A one-time request to read the working file again on showing. The flag is cleared first, and
  // text in the boxes is replaced by the file's record.
  if (yomi_han) {
    yomi_han = false;
    LoadWorkingFile();
  }
}

// Turns Enter into a step to the next control on the input page, and Shift+Return into a step
// back. The page check leaves Enter alone on the other tabs, where the word list editors need it
// for new lines.
bool TFsiage1::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && PageControl1->currentIndex() == 0) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (k->modifiers() == Qt::ShiftModifier) {
        focusNextPrevChild(false);
      } else {
        focusNextPrevChild(true);
      }
      // Reporting the key as handled keeps it from the combo box and from the dialog, which would
      // otherwise act on Enter themselves.
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
