// The section catalogue dialog: its tree built from the catalogue table, the dispatch of a
// selection to the families, the free-size "計算", "クリア" and "クリップコピー".
#include "ui/panels/calculators/section_catalogue_dialog.h"

#include "evaluators/section_catalogue_angles.h"
#include "evaluators/section_catalogue_bars.h"
#include "evaluators/section_catalogue_channels.h"
#include "evaluators/section_catalogue_h.h"
#include "evaluators/section_catalogue_lipped.h"
#include "evaluators/section_catalogue_piles.h"
#include "evaluators/section_catalogue_pipes.h"
#include "evaluators/section_catalogue_solids.h"
#include "evaluators/section_catalogue_tubes.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/input_stand_ins.h"
#include "ui/controls/control_grid.h"

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <array>
#include <functional>

namespace kelvo {
namespace {

// AddNodes stores each node's size code under this role, and CodeOf, ItemOfCode and
// TreeView1Change read it back. Items without such data read as 0, the code that cannot be
// selected.
constexpr int kCodeRole = Qt::UserRole;
// Every loop over the input grid runs to this count. CalcBuiltUpH and CalcPhcPile read all five
// columns, the other free sizes fewer.
constexpr int kGridCols = 5;

// An invalid index yields an empty QVariant, so the result is 0 rather than an error.
int CodeOf(const QModelIndex& index) { return index.data(kCodeRole).toInt(); }

// The tree asks `changing` before the selection moves to a node; a node refused leaves the
// selection where it was.
class CatalogueTreeView : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  // Empty until the dialog sets it. selectionCommand tests it first because calling an empty
  // std::function throws.
  std::function<bool(int code)> changing;

 protected:
  // Qt asks this for the selection flags of a click or key move, so answering NoUpdate stops the
  // change before any selection signal is sent. The current item can still move to the refused
  // node, so current item and selection may differ. An invalid index, such as a click on blank
  // space, goes to the base class.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* e) const override {
    if (index.isValid() && changing && !changing(CodeOf(index))) return QItemSelectionModel::NoUpdate;
    return QTreeWidget::selectionCommand(index, e);
  }
};

// Adds the nodes depth first in table order. A null `parent` means the top level, the only case in
// which `tree` is used to attach an item; deeper items hang on the one made just before the
// recursive call.
void AddNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<CatalogueNode>& nodes) {
  for (const CatalogueNode& n : nodes) {
    // The constructor itself appends the item to its parent or to the tree, which then owns and
    // deletes it.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, n.caption);
    item->setData(0, kCodeRole, n.code);
    AddNodes(item, tree, n.children);
  }
}

// Serves as the first radio caption and also as the mark SelectCode tests to see whether the
// captions were renamed, so both uses must keep the same text.
const QString kPropertiesItem = QStringLiteral("断面性能");
const QString kWeightItem = QStringLiteral("重量");

}  // namespace

TDansei1::TDansei1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("断面性能"));
  QFont ui(QStringLiteral("Segoe UI"));
  ui.setPixelSize(12);
  setFont(ui);
  // All controls below are placed by pixel, not by a layout, so the dialog must not be resized.
  // The fixed size also lets OpenSectionCatalogue centre the form before it is shown.
  setFixedSize(kSectionCatalogueWidth, kSectionCatalogueHeight);

  auto* tree = new CatalogueTreeView(this);
  // Set through the local pointer because TreeView1 is a plain QTreeWidget pointer and has no
  // `changing` member.
  tree->changing = [this](int code) { return TreeView1Changing(code); };
  TreeView1 = tree;
  TreeView1->setGeometry(8, 24, 241, 513);
  TreeView1->setHeaderHidden(true);
  TreeView1->setIndentation(19);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
  TreeView1->setAllColumnsShowFocus(true);
  AddNodes(nullptr, TreeView1, CatalogueTree());
  TreeView1->collapseAll();

  Memo1 = new QPlainTextEdit(this);
  Memo1->setGeometry(255, 16, 541, 361);
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->document()->setDocumentMargin(4);
  // Fixed pitch: the labels are padded so that the values line up, a full-width character
  // taking two columns.
  QFont fixed(QStringLiteral("ＭＳ ゴシック"));
  fixed.setPixelSize(15);
  // If the named face is not installed, the hint asks for a fixed-pitch substitute, so the padded
  // columns still line up.
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setHintingPreference(QFont::PreferFullHinting);
  Memo1->setFont(fixed);

  GroupBox1 = new QGroupBox(QStringLiteral("任意サイズ入力"), this);
  GroupBox1->setGeometry(255, 383, 457, 93);
  CtrlGrid1 = new TCtrlGrid(GroupBox1);
  // Five columns of 64 make 320 and two rows of 24 make 48, so 326 by 51 shows the whole grid with
  // a few pixels to spare. The scroll bars are off, so a change to the section sizes or counts
  // needs a change here too.
  CtrlGrid1->setGeometry(16, 24, 326, 51);
  CtrlGrid1->SetColCount(kGridCols);
  CtrlGrid1->SetRowCount(2);
  CtrlGrid1->SetFixedCols(0);
  CtrlGrid1->SetFixedRows(1);
  CtrlGrid1->setFrameShape(QFrame::NoFrame);
  CtrlGrid1->horizontalHeader()->setDefaultSectionSize(64);
  CtrlGrid1->verticalHeader()->setDefaultSectionSize(24);
  CtrlGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CtrlGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A cell that has no item yet gives a null pointer and is passed over.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < kGridCols; ++c)
      if (QTableWidgetItem* it = CtrlGrid1->item(r, c)) it->setTextAlignment(Qt::AlignCenter);
  Button3 = new QPushButton(QStringLiteral("計算"), GroupBox1);
  Button3->setGeometry(367, 24, 75, 25);
  Button4 = new QPushButton(QStringLiteral("クリア"), GroupBox1);
  Button4->setGeometry(367, 55, 75, 25);

  RadioGroup1 = new QGroupBox(QStringLiteral("クリップコピー出力"), this);
  RadioGroup1->setGeometry(271, 490, 249, 39);
  auto* radios = new QHBoxLayout(RadioGroup1);
  radios->setContentsMargins(6, 0, 6, 2);
  RadioItems1 = new QButtonGroup(this);
  // The ids follow the caption order, 0 to 2. The renaming code addresses buttons 0 and 1 by id,
  // and Button2Click hands the checked id to CatalogueCopyText, so reordering the captions would
  // change what is copied.
  int id = 0;
  for (const QString& caption : {kPropertiesItem, kWeightItem, QStringLiteral("全て")}) {
    auto* b = new QRadioButton(caption, RadioGroup1);
    radios->addWidget(b);
    RadioItems1->addButton(b, id++);
  }
  // With nothing checked, checkedId() would return -1. The group is exclusive by default, so one
  // choice stays checked from here on.
  RadioItems1->button(0)->setChecked(true);

  Button2 = new QPushButton(QStringLiteral("クリップコピー"), this);
  Button2->setGeometry(542, 500, 90, 25);
  Button1 = new QPushButton(QStringLiteral("閉じる"), this);
  Button1->setGeometry(669, 500, 98, 25);

  setTabOrder(TreeView1, Memo1);
  setTabOrder(Memo1, CtrlGrid1);
  setTabOrder(CtrlGrid1, Button3);
  setTabOrder(Button3, Button4);
  setTabOrder(Button4, Button1);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, RadioItems1->button(0));

  // The signal carries no item, so the slot reads the selection from the tree itself. It is
  // connected after the tree is filled.
  connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, &TDansei1::TreeView1Change);
  connect(Button1, &QPushButton::clicked, this, &TDansei1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TDansei1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TDansei1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TDansei1::Button4Click);

  // Sizes are typed as digits: start in direct input.
  CloseInputMethod();
}

TDansei1::~TDansei1() = default;

// Undoes the join in ShowLines. Splitting an empty text would give a list of one empty string,
// hence the separate case.
QStringList TDansei1::MemoLines() const {
  const QString text = Memo1->toPlainText();
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Walks all items depth first, collapsed ones included, and returns the first match. Code 0 is
// turned away at once because groups share it and the first group would match.
QTreeWidgetItem* TDansei1::ItemOfCode(int code) const {
  if (code == 0) return nullptr;
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
    if ((*it)->data(0, kCodeRole).toInt() == code) return *it;
  return nullptr;
}

bool TDansei1::TreeView1Changing(int code) const { return code != 0; }

// The selection can become empty, for example by a Ctrl+click on the selected item; the listing,
// gen_ichi and copy kind then stay as they were. Code 0 is tested again because a selection made
// with setSelected does not pass through selectionCommand.
void TDansei1::TreeView1Change() {
  const QList<QTreeWidgetItem*> picked = TreeView1->selectedItems();
  if (picked.isEmpty()) return;
  const int code = picked.first()->data(0, kCodeRole).toInt();
  if (code != 0) SelectCode(code);
}

// Resets the shared state first and asks the families afterwards, since the family that answers
// may rename the captions, enable the input and set the copy kind. The memo is not cleared here;
// the answering family replaces its text.
void TDansei1::SelectCode(int code) {
  // The anchor-bolt families rename the first two copy choices; every other selection names them
  // back, the chosen one kept.
  if (RadioItems1->button(0)->text() != kPropertiesItem) {
    RadioItems1->button(0)->setText(kPropertiesItem);
    RadioItems1->button(1)->setText(kWeightItem);
  }
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < kGridCols; ++c) CtrlGrid1->SetCells(c, r, QString());
  // Stays disabled unless the answering family calls OpenInput.
  GroupBox1->setEnabled(false);
  // Must be set before the loop, because CalcRectangle and CalcCircle compare it instead of taking
  // a code. Button3Click later uses the same value to find the handler for the typed sizes.
  gen_ichi = code;
  // Only the rebar and anchor-bolt handlers replace this default, so it has to be set before they
  // are asked.
  clip_han = kCopyDefault;
  answeredBy.reset();
  // The first family to return true ends the search, so the order decides if two families would
  // accept the same code.
  for (CatalogueFamily f : kCatalogueDispatchOrder) {
    if (Ask(f, code)) {
      answeredBy = f;
      return;
    }
  }
}

// Maps a family to its handler and passes on the answer. The return after the switch serves a
// value that matches none of the cases.
bool TDansei1::Ask(CatalogueFamily family, int code) {
  switch (family) {
    case CatalogueFamily::HSection: return ShowHSection(code);
    case CatalogueFamily::LightH: return ShowLightH(code);
    case CatalogueFamily::SquarePipe: return ShowSquarePipe(code);
    case CatalogueFamily::RectPipe: return ShowRectPipe(code);
    case CatalogueFamily::BCRBCP: return ShowBCRBCP(code);
    case CatalogueFamily::RoundPipe: return ShowRoundPipe(code);
    case CatalogueFamily::LipChannel: return ShowLipChannel(code);
    case CatalogueFamily::EqualAngle: return ShowEqualAngle(code);
    case CatalogueFamily::UnequalAngle: return ShowUnequalAngle(code);
    case CatalogueFamily::Channel: return ShowChannel(code);
    case CatalogueFamily::IBeam: return ShowIBeam(code);
    case CatalogueFamily::CTSection: return ShowCTSection(code);
    case CatalogueFamily::FlatBar: return ShowFlatBar(code);
    case CatalogueFamily::Rebar: return ShowRebar(code);
    case CatalogueFamily::RoundBar: return ShowRoundBar(code);
    case CatalogueFamily::AnchorBoltABR: return ShowAnchorBoltABR(code);
    case CatalogueFamily::AnchorBoltBM: return ShowAnchorBoltBM(code);
    case CatalogueFamily::SteelPipePile: return ShowSteelPipePile(code);
    case CatalogueFamily::PhcPile: return ShowPhcPile(code);
    // The free-size rectangle and circle take no code: they test gen_ichi, just set.
    case CatalogueFamily::Rectangle: return CalcRectangle();
    case CatalogueFamily::Circle: return CalcCircle();
  }
  return false;
}

void TDansei1::ShowLines(const QStringList& lines) { Memo1->setPlainText(lines.join(u'\n')); }

// value(c) gives an empty string past the end of the list, so a family with two titles leaves the
// other three blank. Only row 0 is written, so sizes already typed in row 1 survive.
void TDansei1::OpenInput(const QStringList& titles) {
  GroupBox1->setEnabled(true);
  for (int c = 0; c < kGridCols; ++c) CtrlGrid1->SetCells(c, 0, titles.value(c));
}

// Cells takes the column first and the row second, the reverse of item(r, c).
QString TDansei1::InputCell(int col) const { return CtrlGrid1->Cells(col, 1); }

// The kelvo:: prefix is needed here and in the handlers below: without it the name would find this
// member, not the evaluator function. An empty optional means the code belongs to another family,
// and nothing is changed. ze_view is read only at this moment, so switching it on shows at the
// next H listing.
bool TDansei1::ShowHSection(int code) {
  const std::optional<QStringList> lines = kelvo::ShowHSection(code, ze_view);
  if (!lines) return false;
  if (code == kBuiltUpHCode) OpenInput(BuiltUpHTitles());
  ShowLines(*lines);
  return true;
}

bool TDansei1::ShowLightH(int code) {
  const std::optional<QStringList> lines = kelvo::ShowLightH(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

bool TDansei1::ShowSquarePipe(int code) {
  const std::optional<QStringList> lines = kelvo::ShowSquarePipe(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

bool TDansei1::ShowRectPipe(int code) {
  const std::optional<QStringList> lines = kelvo::ShowRectPipe(code);
  if (!lines) return false;
  if (code == kFreeBoxPipeCode) {
    OpenInput(BoxPipeTitles());
    // Box pipes take four sizes, columns 0 to 3. After SelectCode the fifth cell is already empty;
    // clearing it matters when this public method is called on its own.
    CtrlGrid1->SetCells(4, 1, QString());
  }
  ShowLines(*lines);
  return true;
}

bool TDansei1::ShowBCRBCP(int code) {
  const std::optional<QStringList> lines = kelvo::ShowBCRBCP(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

bool TDansei1::ShowRoundPipe(int code) {
  const std::optional<QStringList> lines = kelvo::ShowRoundPipe(code);
  if (!lines) return false;
  if (code == kFreeRoundPipeCode) {
    OpenInput(RoundPipeTitles());
    for (int c = 2; c < kGridCols; ++c) CtrlGrid1->SetCells(c, 1, QString());
  }
  ShowLines(*lines);
  return true;
}

bool TDansei1::ShowLipChannel(int code) {
  const std::optional<QStringList> lines = kelvo::ShowLipChannel(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

bool TDansei1::ShowEqualAngle(int code) {
  const std::optional<QStringList> lines = kelvo::ShowEqualAngle(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

bool TDansei1::ShowUnequalAngle(int code) {
  const std::optional<QStringList> lines = kelvo::ShowUnequalAngle(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

bool TDansei1::ShowChannel(int code) {
  const std::optional<QStringList> lines = kelvo::ShowChannel(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

bool TDansei1::ShowIBeam(int code) {
  const std::optional<QStringList> lines = kelvo::ShowIBeam(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

bool TDansei1::ShowCTSection(int code) {
  const std::optional<QStringList> lines = kelvo::ShowCTSection(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

bool TDansei1::ShowFlatBar(int code) {
  const std::optional<QStringList> lines = kelvo::ShowFlatBar(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

bool TDansei1::ShowRebar(int code) {
  const std::optional<QStringList> lines = kelvo::ShowRebar(code);
  if (!lines) return false;
  ShowLines(*lines);
  // Set only once the code is accepted, so a refused code leaves the copy kind alone.
  clip_han = kCopyRebar;
  return true;
}

bool TDansei1::ShowRoundBar(int code) {
  const std::optional<QStringList> lines = kelvo::ShowRoundBar(code);
  if (lines) ShowLines(*lines);
  return lines.has_value();
}

// The two captions are set together, so testing the first is enough to know both. Changing the
// text does not alter which button is checked.
void TDansei1::NameCopyChoices(const QString& first, const QString& second) {
  if (RadioItems1->button(0)->text() == first) return;
  RadioItems1->button(0)->setText(first);
  RadioItems1->button(1)->setText(second);
}

bool TDansei1::ShowAnchorBoltABR(int code) {
  const std::optional<QStringList> lines = kelvo::ShowAnchorBoltABR(code);
  if (!lines) return false;
  ShowLines(*lines);
  // These names last until the next SelectCode, which puts the usual captions back before any
  // family is asked.
  NameCopyChoices(QStringLiteral("ABR490"), QStringLiteral("ABR400"));
  clip_han = kCopyBoltABR;
  return true;
}

bool TDansei1::ShowAnchorBoltBM(int code) {
  const std::optional<QStringList> lines = kelvo::ShowAnchorBoltBM(code);
  if (!lines) return false;
  ShowLines(*lines);
  NameCopyChoices(QStringLiteral("BM490"), QStringLiteral("ABM400"));
  clip_han = kCopyBoltBM;
  return true;
}

bool TDansei1::ShowSteelPipePile(int code) {
  const std::optional<QStringList> lines = kelvo::ShowSteelPipePile(code);
  if (!lines) return false;
  if (code == kFreeSteelPipePileCode) {
    OpenInput(SteelPipePileTitles());
    for (int c = 0; c < kGridCols; ++c) CtrlGrid1->SetCells(c, 1, QString());
  }
  ShowLines(*lines);
  return true;
}

bool TDansei1::ShowPhcPile(int code) {
  const std::optional<QStringList> lines = kelvo::ShowPhcPile(code);
  if (!lines) return false;
  if (code == kFreePhcPileCode) {
    OpenInput(PhcPileTitles());
    for (int c = 0; c < kGridCols; ++c) CtrlGrid1->SetCells(c, 1, QString());
  }
  ShowLines(*lines);
  return true;
}

// True means the selected node is this handler's, not that the calculation succeeded. After an
// error message it still returns true, so Button3Click asks no other handler, and the memo keeps
// its former listing.
bool TDansei1::CalcBuiltUpH() {
  if (gen_ichi != kBuiltUpHCode) return false;
  std::array<QString, 5> cells;
  for (int c = 0; c < 5; ++c) cells[static_cast<size_t>(c)] = InputCell(c);
  const BuiltUpResult r = kelvo::CalcBuiltUpH(cells);
  if (!r.error.isEmpty()) {
    dialogs().message(r.error, MsgKind::Error);
    return true;
  }
  // The cells were copied before the calculation, so blanking the fifth one here affects only what
  // the grid shows and the next calculation.
  if (r.emptyR) CtrlGrid1->SetCells(4, 1, QString());
  if (r.lines) ShowLines(*r.lines);
  return true;
}

// An error takes precedence over lines. With neither, the memo stays as it is, and the answer is
// still true because the node matched.
bool TDansei1::CalcBoxPipe() {
  if (gen_ichi != kFreeBoxPipeCode) return false;
  const BoxPipeResult r = kelvo::CalcBoxPipe({InputCell(0), InputCell(1), InputCell(2), InputCell(3)});
  if (!r.error.isEmpty())
    dialogs().message(r.error, MsgKind::Error);
  else if (r.lines)
    ShowLines(*r.lines);
  return true;
}

bool TDansei1::CalcSteelPipePile() {
  if (gen_ichi != kFreeSteelPipePileCode) return false;
  const PileResult r = kelvo::CalcSteelPipePile({InputCell(0), InputCell(1), InputCell(2)});
  if (!r.error.isEmpty())
    dialogs().message(r.error, MsgKind::Error);
  else if (r.lines)
    ShowLines(*r.lines);
  return true;
}

bool TDansei1::CalcPhcPile() {
  if (gen_ichi != kFreePhcPileCode) return false;
  const PileResult r = kelvo::CalcPhcPile({InputCell(0), InputCell(1), InputCell(2), InputCell(3), InputCell(4)});
  if (r.lines) ShowLines(*r.lines);
  return true;
}

// Runs on selection as well as from Button3Click. On selection SelectCode has just emptied the
// grid, so both inputs are empty strings; from the button, OpenInput rewrites the titles and
// leaves the typed sizes in place.
bool TDansei1::CalcRectangle() {
  if (gen_ichi != kSolidRectangleCode) return false;
  OpenInput(SolidRectangleTitles());
  ShowLines(kelvo::CalcRectangle(InputCell(0), InputCell(1)));
  return true;
}

bool TDansei1::CalcCircle() {
  if (gen_ichi != kSolidCircleCode) return false;
  OpenInput(SolidCircleTitles());
  ShowLines(kelvo::CalcCircle(InputCell(0)));
  return true;
}

void TDansei1::Button1Click() { close(); }

// Copies from the text now in the memo, not from the evaluators. clip_han tells which kind of
// listing it is and the radio id which part is wanted, so both must match the listing shown.
void TDansei1::Button2Click() {
  clipboard().setText(CatalogueCopyText(MemoLines(), clip_han, RadioItems1->checkedId()));
}

// Taking the focus from an open cell editor makes it commit its text, which must happen before the
// handlers read the cells through InputCell.
void TDansei1::Button3Click() {
  // A cell still being typed in counts with what it shows.
  if (QWidget* editor = CtrlGrid1->focusWidget(); editor && editor != CtrlGrid1 && CtrlGrid1->isAncestorOf(editor))
    CtrlGrid1->setFocus();
  // Each handler first compares gen_ichi with its own code and returns false without side effects
  // if they differ. At a catalogue size with no free input, the chain therefore runs through and
  // changes nothing.
  if (CalcBuiltUpH()) return;
  if (CalcBoxPipe()) return;
  if (CalcCircle()) return;
  if (CalcRectangle()) return;
  if (CalcPhcPile()) return;
  CalcSteelPipePile();
}

// Empties the input row only. Titles, listing and gen_ichi remain, so new sizes can be typed and
// calculated without selecting the node again.
void TDansei1::Button4Click() {
  for (int c = 0; c < kGridCols; ++c) CtrlGrid1->SetCells(c, 1, QString());
}

// Does not redraw the listing; an H size has to be selected again to show the difference.
void TDansei1::FormDblClick() { ze_view = true; }

void TDansei1::mouseDoubleClickEvent(QMouseEvent* e) {
  // Only the form's own surface: a double click on a control that passed it on does nothing.
  if (!childAt(e->position().toPoint())) FormDblClick();
  QDialog::mouseDoubleClickEvent(e);
}

// Without `at` or an owner the form is not moved, and its placement is left to the system.
void OpenSectionCatalogue(QWidget* owner, std::optional<QPoint> at) {
  TDansei1 form(owner);
  if (at) {
    form.move(*at);
  } else {
    const QWidget* main = owner ? owner->window() : nullptr;
    // When the owner sits in a dialog that has a parent, this goes one step up to the parent's
    // window, so the form centres there and not on the dialog.
    if (main && main->parentWidget()) main = main->parentWidget()->window();
    if (main) {
      // The size is already final because the constructor fixed it. With a main window centred at
      // (960, 540), the 813 by 545 form gets its top left at (554, 268).
      QRect r(QPoint(), form.size());
      r.moveCenter(main->frameGeometry().center());
      form.move(r.topLeft());
    }
  }
  // The form is a local object and is destroyed as soon as this function returns, so no pointer to
  // it may be kept.
  dialogs().modal(form);
}

}  // namespace kelvo
