// The text-number filter dialog: the style list read from and written to the selection filter,
// the text-content condition, the group buttons and the list menu.
#include "ui/panels/text/text_number_dialog.h"

#include "ui/panels/text/text_style_items.h"

#include "canvas/cad_box.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace kelvo {
namespace {

// Decides which of the 60 text styles and which text contents a selection filter accepts, and
// gives other panels helpers that edit the same filter. The dialog keeps references to the
// caller's filter and condition string: the constructor loads them into the widgets, the buttons
// and the list menu change the widgets alone, and OK copies the widgets back. Row 0 of the list is
// a caption, so row i stands for style i, which is filter member SakLMozi1 + i - 1. RunMoSet2
// binds the dialog to the canvas's own fields, so an accepted change is already in place when it
// returns.
constexpr int kStyles = 60;

}  // namespace

TSyoukyoTyp DefaultEraseFilter() {
  TSyoukyoTyp filter;
  filter.set();
  filter.reset(SakNanameSen);
  // Clears styles 51 to 60: i = 51 gives member SakLMozi1 + 50 and i = 60 gives SakLMozi1 + 59.
  for (int i = 51; i <= kStyles; ++i) filter.reset(SakLMozi1 + i - 1);
  filter.reset(SakMoziMei);
  return filter;
}

TSyoukyoTyp RangeSelectionFilter(const QString& MoziRetu3) {
  TSyoukyoTyp filter;
  filter.set();
  filter.reset(SakNanameSen);
  filter.set(SakMoziMei, !MoziRetu3.trimmed().isEmpty());
  return filter;
}

// Both the filter and the condition string are held by reference, so they must outlive the dialog.
TFmo_set2::TFmo_set2(TSyoukyoTyp& filter, QString& MoziRetu3, const std::array<Rmoziretu2, 61>& styles,
                     QWidget* parent)
    : QDialog(parent), filter_(filter), moziRetu3_(MoziRetu3) {
  setWindowTitle(QStringLiteral("文字Ｎoの詳細設定"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(436, 352);

  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setGeometry(8, 8, 316, 272);
  // Added before the styles so that it takes row 0; the first style line then lands in row 1 and
  // row numbers equal style numbers.
  auto* header = new QListWidgetItem(QStringLiteral("文字サイズリスト"), CheckListBox1);
  header->setFlags(Qt::ItemIsEnabled);  // a caption, neither checkable nor selectable
  const QStringList lines =
      TextStyleItems(styles, kStyles, QStringLiteral("No%-3d  W=%-3.1f  H=%-3.1f  間隔=%-3.1fmm%s"));
  for (const QString& line : lines) {
    auto* item = new QListWidgetItem(line, CheckListBox1);
    // The selectable flag is needed by OnlySelectedStyle, which asks whether the current item is
    // selected.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }

  PopupMenu1 = new QMenu(this);
  PopupMenu1->addAction(QStringLiteral("クリックしたサイズのみ選択"), this, &TFmo_set2::OnlySelectedStyle);
  CheckListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  // An item view reports this position in viewport coordinates, so the viewport and not the list
  // maps it to the screen.
  connect(CheckListBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(CheckListBox1->viewport()->mapToGlobal(at)); });

  auto* label = new QLabel(QStringLiteral("選択文字列　(複数選択は文字間に「”」挿入)"), this);
  label->setGeometry(8, 286, 420, 18);
  LabeledEdit1 = new QLineEdit(this);
  LabeledEdit1->setGeometry(8, 306, 316, 24);
  const QString hint = QStringLiteral("複数選択は文字間に「”」挿入　非選択の場合は、最後に\"＃を入力");
  LabeledEdit1->setToolTip(hint);
  LabeledEdit1->setStatusTip(hint);
  label->setBuddy(LabeledEdit1);

  auto button = [this](const QString& text, int y) {
    auto* b = new QPushButton(text, this);
    b->setGeometry(336, y, 90, 28);
    // A push button in a dialog is otherwise auto-default, and Enter would press the focused one
    // instead of OK.
    b->setAutoDefault(false);
    return b;
  };
  Button3 = button(QStringLiteral("全て選択"), 8);
  Button4 = button(QStringLiteral("全て解除"), 42);
  Button5 = button(QStringLiteral("クリア"), 304);
  Button1 = button(QStringLiteral("OK"), 210);
  Button2 = button(QStringLiteral("ｷｬﾝｾﾙ"), 244);
  Button1->setDefault(true);

  connect(Button1, &QPushButton::clicked, this, &TFmo_set2::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, [this] { AllStyles(true); });
  connect(Button4, &QPushButton::clicked, this, [this] { AllStyles(false); });
  connect(Button5, &QPushButton::clicked, LabeledEdit1, &QLineEdit::clear);

  // The text-name member follows whether a condition is set, whatever the dialog's answer.
  LabeledEdit1->setText(moziRetu3_);
  filter_.set(SakMoziMei, !moziRetu3_.isEmpty());
  // Must run after the rows exist. With member SakLMozi1 + 2 set, row 3 is ticked.
  for (int i = 1; i <= kStyles; ++i) SetStyleChecked(i, filter_.test(SakLMozi1 + i - 1));
}

bool TFmo_set2::StyleChecked(int i) const {
  const QListWidgetItem* item = CheckListBox1->item(i);
  return item && item->checkState() == Qt::Checked;
}

void TFmo_set2::SetStyleChecked(int i, bool on) {
  // The lower bound protects the caption: giving row 0 a check state would make the list draw a
  // tick box on it.
  if (QListWidgetItem* item = i >= 1 && i <= kStyles ? CheckListBox1->item(i) : nullptr)
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TFmo_set2::AllStyles(bool on) {
  for (int i = 1; i <= kStyles; ++i) SetStyleChecked(i, on);
}

void TFmo_set2::OnlySelectedStyle() {
  const int row = CheckListBox1->currentRow();
  const QListWidgetItem* item = CheckListBox1->currentItem();
  // Qt keeps the current item apart from the selection, so a current row can be unselected; the
  // caption in row 0 is refused too.
  if (row < 1 || row > kStyles || !item || !item->isSelected()) {
    dialogs().message(QStringLiteral("先に文字NOを選択してください"));
    return;
  }
  // Clears first and ticks afterwards; the other way round the chosen row would lose its tick as
  // well.
  AllStyles(false);
  SetStyleChecked(row, true);
}

void TFmo_set2::Button1Click() {
  // Each style member is written from its tick, so unticked styles are cleared, while the filter's
  // members for other kinds stay as they are.
  for (int i = 1; i <= kStyles; ++i) filter_.set(SakLMozi1 + i - 1, StyleChecked(i));
  const QString text = LabeledEdit1->text();
  // Trimming only decides whether there is a condition; the text is stored as typed, outer blanks
  // included.
  if (!Trim(text).isEmpty()) {
    filter_.set(SakMoziMei);
    moziRetu3_ = text;
  } else {
    filter_.reset(SakMoziMei);
    moziRetu3_.clear();
  }
  accept();
}

void ApplyKindBox(TSyoukyoTyp& filter, const KindBox& kind) { filter.set(kind.member, kind.box->isChecked()); }

// Each member is set from its box after the box was changed, so the two agree. If `kept` is not
// among `kinds`, all of these boxes end unticked and their members cleared.
void KeepOnlyKind(TSyoukyoTyp& filter, std::span<const KindBox> kinds, const QCheckBox* kept) {
  for (const KindBox& k : kinds) {
    k.box->setChecked(k.box == kept);
    ApplyKindBox(filter, k);
  }
}

void TextNumberButtonReleased(QWidget* owner, TcadBox& canvas, bool right) {
  if (!right) {
    RunMoSet2(owner, canvas);
    return;
  }
  canvas.SunPo.MoziRetu3.clear();
  canvas.SunPo.SyoukyoTyp.reset(SakMoziMei);
}

int RunMoSet2(QWidget* owner, TcadBox& canvas) {
  const QPoint P = QCursor::pos();
  auto dialog = std::make_unique<TFmo_set2>(canvas.SunPo.SyoukyoTyp, canvas.SunPo.MoziRetu3,
                                            canvas.FMyMoziRetu(), owner);
  // The constructor's fixed size makes width() valid before the dialog is shown: with the cursor
  // at (500, 200) the 436 wide window goes to (282, 218).
  dialog->move(P.x() - dialog->width() / 2, P.y() + 18);
  return dialogs().modal(*dialog);
}

}  // namespace kelvo
