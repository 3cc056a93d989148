// The chooser's tables (the H rows are the steel form's catalogue), its tabs, list and result.
#include "ui/panels/members/steel_shape_chooser.h"

#include "calc_objects/figures/steel_section_tables.h"
#include "evaluators/section_catalogue_tubes.h"
#include "platform/format.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <vector>

namespace kelvo {
namespace {

// Offers rolled H sections or square tubes as formatted list rows and hands back the label and
// five sizes of the clicked one. The mode flag hyouzi_typ and the tab index select a table through
// RowCount and RowOf; filling the list and reading a click both go through them, so a list index
// is also a table row. The caller sets the mode and Tab_NO before showing, and showEvent then
// rebuilds tabs and list. The result fields are written at the click, not at OK, so a caller has
// to test SentakuHan before using them.
ChooserRow HRow(double H, double B, double tw, double tf, double r) {
  return {Format(QStringLiteral("H- %3.0f X %3.0f X %4.1f X %-3.0f"), {H, B, tw, tf}), H, B, tw, tf, r};
}

// The first five catalogue values are taken in the order H, B, tw, tf, r. A row outside the table
// gives an empty label and zero sizes.
ChooserRow FromCatalogue(SteelFamily f, int row) {
  if (row < 0 || row >= SteelRowCount(f)) return {};
  const SteelRow s = SteelSectionRow(f, row);
  return HRow(s.v[0], s.v[1], s.v[2], s.v[3], s.v[4]);
}

// The square tubes the chooser offers, as the tube table holds them.
const std::vector<TubeSize>& SquareTubes() {
  // Built on the first call and kept, so row numbers stay the same for the life of the program.
  // The 100 and 125 tubes come first and the sizes from 150 follow.
  static const std::vector<TubeSize> rows = [] {
    std::vector<TubeSize> tubes = SelectTubes({{100, 100, {2.3, 3.2, 4, 4.5}}, {125, 125, {3.2, 4.5, 5, 6}}});
    const std::vector<TubeSize> large = SelectTubes(SquareTubesFrom150());
    tubes.insert(tubes.end(), large.begin(), large.end());
    return tubes;
  }();
  return rows;
}

}  // namespace

ChooserRow Tsteels1::NarrowHRow(int row) { return FromCatalogue(SteelFamily::NarrowH, row); }

ChooserRow Tsteels1::MediumHRow(int row) { return FromCatalogue(SteelFamily::MediumH, row); }

ChooserRow Tsteels1::WideHRow(int row) { return FromCatalogue(SteelFamily::WideH, row); }

ChooserRow Tsteels1::SquareTubeRow(int row) {
  const auto& rows = SquareTubes();
  if (row < 0 || row >= int(rows.size())) return {};
  const TubeSize& s = rows[size_t(row)];
  // A tube has one wall thickness, which fills tw, tf and r alike.
  return {Format(QStringLiteral("□- %3.0f X %3.0f X %3.1f"), {s.H, s.B, s.t}), s.H, s.B, s.t, s.t, s.t};
}

int Tsteels1::RowCount(bool square, int tab) {
  // Square mode has a single tab, so another index, such as the -1 of an empty tab bar, counts no
  // rows.
  if (square) return tab == 0 ? int(SquareTubes().size()) : 0;
  switch (tab) {
    case 0: return SteelRowCount(SteelFamily::NarrowH);
    case 1: return SteelRowCount(SteelFamily::MediumH);
    case 2: return SteelRowCount(SteelFamily::WideH);
    default: return 0;
  }
}

ChooserRow Tsteels1::RowOf(bool square, int tab, int row) {
  if (square) return tab == 0 ? SquareTubeRow(row) : ChooserRow{};
  switch (tab) {
    case 0: return NarrowHRow(row);
    case 1: return MediumHRow(row);
    case 2: return WideHRow(row);
    default: return {};
  }
}

Tsteels1::Tsteels1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("部材選択"));
  auto* outer = new QVBoxLayout(this);
  TabControl1 = new QTabBar(this);
  ListBox1 = new QListWidget(this);
  ListBox1->setMinimumSize(260, 300);
  QFont mono = ListBox1->font();
  mono.setFamily(QStringLiteral("monospace"));
  mono.setStyleHint(QFont::TypeWriter);
  ListBox1->setFont(mono);
  outer->addWidget(TabControl1);
  outer->addWidget(ListBox1);
  auto* row = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  // Keeps Enter from pressing one of the buttons while the focus is elsewhere in the dialog.
  for (QPushButton* b : {Button1, Button2}) b->setAutoDefault(false);
  row->addStretch();
  row->addWidget(Button1);
  row->addWidget(Button2);
  outer->addLayout(row);
  connect(TabControl1, &QTabBar::currentChanged, this, [this] {
    if (!filling_) TabControl1Change();
  });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] {
    SentakuHan = true;
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tsteels1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void Tsteels1::FormActivate() {
  // Removing and adding tabs emits currentChanged, whose handler would overwrite Tab_NO before the
  // wanted tab is selected.
  filling_ = true;
  while (TabControl1->count() > 0) TabControl1->removeTab(0);
  if (hyouzi_typ) {
    TabControl1->addTab(QStringLiteral("□"));
  } else {
    for (const char16_t* t : {u"細幅", u"中幅", u"広幅"}) TabControl1->addTab(QString::fromUtf16(t));
  }
  // A Tab_NO of 2 left from the H sections falls back to 0 when the tubes show one tab.
  TabControl1->setCurrentIndex(Tab_NO >= 0 && Tab_NO < TabControl1->count() ? Tab_NO : 0);
  filling_ = false;
  // Called directly because the signal was held back above.
  TabControl1Change();
}

void Tsteels1::TabControl1Change() {
  Tab_NO = TabControl1->currentIndex();
  ListBox1->clear();
  for (int i = 0; i < RowCount(hyouzi_typ, Tab_NO); ++i) ListBox1->addItem(RowOf(hyouzi_typ, Tab_NO, i).label);
}

void Tsteels1::ListBox1Click() {
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  const ChooserRow r = RowOf(hyouzi_typ, TabControl1->currentIndex(), row);
  BuzaMei = r.label;
  BH = r.H;
  BB = r.B;
  Btw = r.tw;
  Btf = r.tf;
  Br = r.r;
}

}  // namespace kelvo
