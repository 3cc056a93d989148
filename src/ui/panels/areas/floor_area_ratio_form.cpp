// The coverage and floor-area ratio form: its grids, the settings rows and the calculation.
#include "ui/panels/areas/floor_area_ratio_form.h"

#include "evaluators/floor_area_ratio.h"
#include "platform/inifile.h"
#include "ui/controls/comma_text.h"
#include "ui/controls/control_grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace kelvo {
namespace {

// Shows a form that works out a site's permitted ratios and a building's actual ones, then judges
// one against the other. The arithmetic lives in free functions that share the methods' names; the
// methods copy grid cells in and put formatted results into the read-only boxes. A calculation
// runs SikichiKei, then MensekiKei, then Hantei: the first leaves the site total in Sgokei for the
// second, and the last compares the text of boxes the other two filled. The grids are loaded on
// construction and written back by the close button.
const QString kSection = QStringLiteral("YousekiData");
// The keys of the site grid's rows 0..3 and of the area grid's rows 1..6.
const char16_t* const kSiteKeys[] = {u"Sikichi", u"Yoto", u"Yousekiritu", u"kenpeiritu"};
// Entry 0 belongs to grid row 1, since row 0 holds the column titles; loading and saving both
// index with r - 1.
const char16_t* const kAreaKeys[] = {u"Kenmen", u"Nobemen", u"ChikaiZyu", u"KyoudouZyu", u"Syako", u"Zyutaku"};
// Neutral text of both judgement labels, shown until Hantei replaces it and again once the user
// clicks or moves in a grid.
const QString kJudge = QStringLiteral("判定");

QLineEdit* ResultBox(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  QPalette pal = e->palette();
  // Fills the field with the button colour so that it reads as output and not as a box to type in.
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  e->setPalette(pal);
  e->setFixedWidth(90);
  return e;
}

// Sums the current column widths and row heights, so it must run after they are set; a later
// change would leave the grid cut off or with a gap. The frame counts twice, once for each side:
// five columns of 90 give 450 plus two frame widths. With the whole content in view, the scroll
// bars can be switched off.
void FixGridSize(TCtrlGrid* g) {
  int w = 2 * g->frameWidth(), h = 2 * g->frameWidth();
  for (int c = 0; c < g->ColCount(); ++c) w += g->columnWidth(c);
  for (int r = 0; r < g->RowCount(); ++r) h += g->rowHeight(r);
  g->setFixedSize(w, h);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace

TFmenseki::TFmenseki(const CalculatorSettingsFile& settingsFile, QWidget* parent)
    : QDialog(parent), settingsFile_(settingsFile) {
  setWindowTitle(QStringLiteral("建ぺい率・容積率の計算"));
  auto* outer = new QVBoxLayout(this);

  StringGrid1 = new TCtrlGrid(this);
  StringGrid1->SetColCount(5);
  StringGrid1->SetRowCount(4);
  StringGrid1->SetFixedRows(0);
  StringGrid1->SetFixedCols(1);
  for (int c = 0; c < 5; ++c) StringGrid1->setColumnWidth(c, 90);
  StringGrid1->verticalHeader()->setDefaultSectionSize(18);
  for (int r = 0; r < 4; ++r) StringGrid1->setRowHeight(r, 18);
  StringGrid1->SetGoEditing(true);
  FixGridSize(StringGrid1);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems({QStringLiteral("１種低層住"), QStringLiteral("第2種低層"), QStringLiteral("第1種中高層"),
                       QStringLiteral("第2種中高層"), QStringLiteral("第1種住居"), QStringLiteral("第2種住居"),
                       QStringLiteral("準住居"), QStringLiteral("近隣商業"), QStringLiteral("商業"),
                       QStringLiteral("準工業"), QStringLiteral("工業"), QStringLiteral("工業専用"),
                       QStringLiteral("指定なし")});
  // The district is a label only: a name typed stays as typed (the list offers the usual ones),
  // never completed into an entry the user did not type.
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setCompleter(nullptr);
  // The box is in no layout and is handed to StringGrid1 as a cell control further down, so it
  // must not show by itself at the start.
  ComboBox1->setVisible(false);

  StringGrid2 = new TCtrlGrid(this);
  StringGrid2->SetColCount(4);
  StringGrid2->SetRowCount(7);
  StringGrid2->SetFixedRows(1);
  StringGrid2->SetFixedCols(1);
  const int widths[] = {180, 82, 98, 93};
  for (int c = 0; c < 4; ++c) StringGrid2->setColumnWidth(c, widths[c]);
  for (int r = 0; r < 7; ++r) StringGrid2->setRowHeight(r, 16);
  StringGrid2->SetGoEditing(true);
  StringGrid2->SetColTitles({QStringLiteral(" "), QStringLiteral("申請部分"), QStringLiteral("申請以外の部分"),
                             QStringLiteral("合計")});
  FixGridSize(StringGrid2);

  Edit1 = ResultBox(this);
  Edit2 = ResultBox(this);
  Edit3 = ResultBox(this);
  Edit5 = ResultBox(this);
  Edit4 = ResultBox(this);
  Edit6 = ResultBox(this);
  Label13 = new QLabel(kJudge, this);
  Label14 = new QLabel(kJudge, this);

  outer->addWidget(StringGrid1);
  auto* site = new QGridLayout;
  site->addWidget(new QLabel(QStringLiteral("敷地面積の合計"), this), 0, 0);
  site->addWidget(Edit1, 0, 1);
  site->addWidget(new QLabel(QStringLiteral("㎡"), this), 0, 2);
  site->addWidget(new QLabel(QStringLiteral("建築可能な述べ面積を敷地面積で除した数値"), this), 1, 0);
  site->addWidget(Edit2, 1, 1);
  site->addWidget(new QLabel(QStringLiteral("％"), this), 1, 2);
  site->addWidget(new QLabel(QStringLiteral("建築可能な建築面積を敷地面積で除した数値"), this), 2, 0);
  site->addWidget(Edit3, 2, 1);
  site->addWidget(new QLabel(QStringLiteral("％"), this), 2, 2);
  outer->addLayout(site);
  outer->addWidget(StringGrid2);
  outer->addWidget(new QLabel(QStringLiteral("*地階の住宅部分がある場合は、住宅部分の蘭に面積を入力してください"), this));
  auto* building = new QGridLayout;
  building->addWidget(new QLabel(QStringLiteral("容積対象延べ面積"), this), 0, 0);
  building->addWidget(Edit5, 0, 1);
  building->addWidget(new QLabel(QStringLiteral("㎡"), this), 0, 2);
  building->addWidget(new QLabel(QStringLiteral("建築面積の敷地面積に対する割合"), this), 1, 0);
  building->addWidget(Edit4, 1, 1);
  building->addWidget(new QLabel(QStringLiteral("％"), this), 1, 2);
  building->addWidget(Label13, 1, 3);
  building->addWidget(new QLabel(QStringLiteral("延べ面積の敷地面積に対する割合"), this), 2, 0);
  building->addWidget(Edit6, 2, 1);
  building->addWidget(new QLabel(QStringLiteral("％"), this), 2, 2);
  building->addWidget(Label14, 2, 3);
  outer->addLayout(building);

  auto* buttons = new QHBoxLayout;
  Button3 = new QPushButton(QStringLiteral("クリア"), this);
  Button1 = new QPushButton(QStringLiteral("計算"), this);
  Button2 = new QPushButton(QStringLiteral("閉じる"), this);
  buttons->addWidget(Button3);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  // Push buttons in a QDialog are auto-default, so Enter pressed while filling in a grid could
  // otherwise set off one of them.
  for (QPushButton* b : {Button3, Button1, Button2}) b->setAutoDefault(false);
  outer->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, this, &TFmenseki::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFmenseki::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFmenseki::Button3Click);
  for (TCtrlGrid* g : {StringGrid1, StringGrid2}) {
    // Both signals are needed: clicking the cell that is already current does not change the
    // current cell, and moving with the keyboard is no click. The lambdas drop the cell positions,
    // which the slot does not use.
    connect(g, &QTableWidget::cellClicked, this, [this] { StringGrid1Click(); });
    connect(g, &QTableWidget::currentCellChanged, this, [this] { StringGrid1Click(); });
  }

  // FormCreate
  StringGrid1->Ctrls().Add(-1, 1, ComboBox1, QString());
  LoadSettings();
  // Written after loading, so column 0 ends up with the fixed captions whatever the stored rows
  // contained.
  WriteRowTitles();
  // sizeHint() depends on the grids' fixed sizes, so the form can be frozen only after they are
  // known.
  setFixedSize(sizeHint());
}

void TFmenseki::WriteRowTitles() {
  const QString site[] = {QStringLiteral("敷地面積"), QStringLiteral("用途地域"), QStringLiteral("容積率"),
                          QStringLiteral("建ぺい率")};
  for (int r = 0; r < 4; ++r) StringGrid1->SetCells(0, r, site[r]);
  const QString areas[] = {QStringLiteral("建築面積"), QStringLiteral("建築物全体延べ面積"),
                           QStringLiteral("地階の住宅の部分"), QStringLiteral("共同住宅の共用部分"),
                           QStringLiteral("自動車車庫等の部分"), QStringLiteral("住宅部分(地階住宅がある場合)")};
  for (int r = 1; r <= 6; ++r) StringGrid2->SetCells(0, r, areas[r - 1]);
}

// A key that is absent gives a single blank as the row text. Site rows use their own number as key
// index, area rows one less: row 4 of the area grid reads kAreaKeys[3], "KyoudouZyu".
void TFmenseki::LoadSettings() {
  const MemIniFile ini(settingsFile_.fileName);
  const QString none = QStringLiteral(" ");
  for (int r = 0; r < 4; ++r) SetGridRow(*StringGrid1, r, ini.ReadString(kSection, QString::fromUtf16(kSiteKeys[r]), none));
  for (int r = 1; r <= 6; ++r)
    SetGridRow(*StringGrid2, r, ini.ReadString(kSection, QString::fromUtf16(kAreaKeys[r - 1]), none));
}

// Keys and row offsets must match LoadSettings, or a row would come back in another place. The
// writes are passed as a function because SaveCalculatorSettings supplies the ini object they go
// to.
void TFmenseki::SaveSettings() {
  SaveCalculatorSettings(settingsFile_, [this](MemIniFile& ini) {
    for (int r = 0; r < 4; ++r) ini.WriteString(kSection, QString::fromUtf16(kSiteKeys[r]), GridRowText(*StringGrid1, r));
    for (int r = 1; r <= 6; ++r)
      ini.WriteString(kSection, QString::fromUtf16(kAreaKeys[r - 1]), GridRowText(*StringGrid2, r));
  });
}

// The district box is put away before the grid is read. The order of the two steps matters:
// MensekiKei needs the Sgokei that SikichiKei has just stored, and its judgement reads the
// permitted ratios that SikichiKei has just displayed.
void TFmenseki::Button1Click() {
  StringGrid1->ControlHide();
  RunCalculatorButton([this] {
    SikichiKei();
    MensekiKei();
  });
}

// As in Button1Click, the cell control is hidden before the rows are read, here for saving.
void TFmenseki::Button2Click() {
  StringGrid1->ControlHide();
  SaveSettings();
  accept();
}

// Both loops start at column 1 to keep the row captions, and the area grid also starts at row 1 to
// keep its column titles. Column 3 of that grid holds the calculated totals, which are cleared
// along with the entries. The settings file is not touched here.
void TFmenseki::Button3Click() {
  for (int r = 0; r < 4; ++r)
    for (int c = 1; c <= 4; ++c) StringGrid1->SetCells(c, r, QString());
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 3; ++c) StringGrid2->SetCells(c, r, QString());
}

// Serves both grids. A click or move may be the start of an edit, so the last judgements are
// withdrawn until the next calculation; the numbers in the result boxes stay.
void TFmenseki::StringGrid1Click() {
  Label13->setText(kJudge);
  Label14->setText(kJudge);
}

// Grid columns 1 to 4 are the site parts and go to array places 0 to 3. Row 1, the district, is
// left out because it plays no part in the calculation.
void TFmenseki::SikichiKei() {
  std::array<QString, 4> areas, floors, coverages;
  for (int c = 1; c <= 4; ++c) {
    areas[c - 1] = StringGrid1->Cells(c, 0);
    floors[c - 1] = StringGrid1->Cells(c, 2);
    coverages[c - 1] = StringGrid1->Cells(c, 3);
  }
  // The qualifier is required: inside the class the plain name finds the member function, which
  // takes no arguments. The same holds for MensekiKei and Hantei below.
  const SiteRatios r = kelvo::SikichiKei(areas, floors, coverages);
  Sgokei = r.Sgokei;
  Edit1->setText(MensekiMozi(8, r.Sgokei));
  Edit2->setText(MensekiMozi(8, r.F));
  Edit3->setText(MensekiMozi(8, r.C));
}

// The evaluator reaches the area grid through two callbacks, one reading a cell by column and row,
// the other writing a row's total into column 3. It works with Sgokei as it stands, which is 0
// until SikichiKei has run.
void TFmenseki::MensekiKei() {
  const std::optional<BuildingRatios> b = kelvo::MensekiKei(
      Sgokei, [this](int c, int r) { return StringGrid2->Cells(c, r); },
      [this](int r, double total) { StringGrid2->SetCells(3, r, MensekiMozi(10, total)); });
  // Without a result the three boxes and the judgements keep what they showed before.
  if (!b) return;
  Edit5->setText(MensekiMozi(10, b->V));
  Edit4->setText(MensekiMozi(10, b->coverage));
  Edit6->setText(MensekiMozi(10, b->floorRatio));
  Hantei();
}

// Compares the displayed texts and not the underlying numbers, so the verdict agrees with the
// figures the user sees. The actual value comes first and the permitted one second: Edit4 against
// Edit3 for coverage, Edit6 against Edit2 for floor area. All four boxes must therefore be filled
// before the call.
void TFmenseki::Hantei() {
  Label13->setText(kelvo::Hantei(Edit4->text(), Edit3->text()));
  Label14->setText(kelvo::Hantei(Edit6->text(), Edit2->text()));
}

}  // namespace kelvo
