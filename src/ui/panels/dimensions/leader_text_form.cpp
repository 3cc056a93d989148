// The leader-text form: the text box with its history and overwrite mode, the style and spacing
// boxes, the browse list and its sources, picking texts on the canvas and the menu's text tools.
#include "ui/panels/dimensions/leader_text_form.h"

#include "canvas/cad_box.h"
#include "files/finishing_schedule_file.h"
#include "geometry/serial_label.h"
#include "platform/charset.h"
#include "platform/file_read.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/tokenizer.h"
#include "settings/canvas_settings.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/registered_strings.h"
#include "ui/panels/text/registered_strings_dialog.h"
#include "ui/panels/text/text_style_items.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kelvo {
namespace {

// Keeps the text of HikiBox1 and settings().RFirstData11.HikiMozi equal while the text is typed,
// picked, joined from the browse list or converted, with ".." between its separate strings.
// Changes in the box reach the record through editTextChanged and HikiBox1Enter, and SetText also
// writes it directly. The items of HikiBox1 are the history: the constructor loads them from the
// host and closeEvent hands them back. The checked state of SpeedButton1 tells whether the browse
// part is open, and SpeedButton3 switches the canvas between picking and the state that
// leaderState returns.
const QString kDots = QStringLiteral("..");

// The text box, whose opening drop-down reorders the history first.
class HistoryBox : public QComboBox {
 public:
  HistoryBox(QWidget* parent, std::function<void()> opening) : QComboBox(parent), opening_(std::move(opening)) {}
  // The callback has to run before the base call, so that the list opens with its items already
  // reordered.
  void showPopup() override {
    opening_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> opening_;
};

// The style list, whose drop-down is wider than the box.
class StyleBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // The box itself is held to 60 pixels, too narrow for a style line with its width, height and
  // spacing, so the view gets its own minimum.
  void showPopup() override {
    view()->setMinimumWidth(240);
    QComboBox::showPopup();
  }
};

// Changes ASCII letters alone, by the fixed distance of 32 between the cases: 'a' (97) becomes 'A'
// (65). Every other character, full-width letters included, passes unchanged, and the length stays
// the same.
QString CaseOf(const QString& s, bool upper) {
  QString out = s;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (upper && u >= 'a' && u <= 'z') c = QChar(u - 32);
    else if (!upper && u >= 'A' && u <= 'Z') c = QChar(u + 32);
  }
  return out;
}

}  // namespace

// "A..B..C" becomes "C..B..A". The split takes the first two dots it meets, so of three dots the
// last stays with the string after it: "A...B" becomes ".B..A".
QString ReverseLeaderStrings(const QString& text) {
  if (!text.contains(kDots)) return text;
  QStringList parts = text.split(kDots);
  std::reverse(parts.begin(), parts.end());
  return parts.join(kDots);
}

QString ConvertLeaderSelection(const QString& selection, int tool) {
  switch (tool) {
    case 0: return ToHalfWidthForm(selection);
    case 1: return ToFullWidthForm(selection);
    default: {
      const bool upper = tool == 3;
      // CaseOf does not see full-width letters, hence the way through half width. With tool 3 "Ａb"
      // goes to "Ab", then "AB", then "ＡＢ", so half-width letters in such a selection come back
      // wide as well.
      if (IsWideFirstChar(selection, QString()))
        return ToFullWidthForm(CaseOf(ToHalfWidthForm(selection), upper));
      return CaseOf(selection, upper);
    }
  }
}

TFhikid1::TFhikid1(PanelHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      host_(host) {
  setWindowTitle(QStringLiteral("引出線文字入力(ﾄﾞｯﾄ2つ\"..\"で文字列分割)"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  auto* top = new QHBoxLayout;
  column->addLayout(top);
  HikiBox1 = new HistoryBox(this, [this] { HistoryOpened(); });
  HikiBox1->setEditable(true);
  HikiBox1->setInsertPolicy(QComboBox::NoInsert);
  HikiBox1->setMaxVisibleItems(15);
  HikiBox1->setMinimumWidth(260);
  HikiBox1->setToolTip(QStringLiteral("文字間に..を入力すると、文字同士が分離して出力される"));
  top->addWidget(HikiBox1, 1);
  Button2 = new QPushButton(QStringLiteral("C"), this);
  SetHint(Button2, QStringLiteral("｜クリア"));
  SpeedButton1 = HintButton(this, QStringLiteral("閲覧"), QString(), true);
  SpeedButton4 = HintButton(this, QStringLiteral("単"),
                            QStringLiteral("｜登録文字から読込む。ショートカット無効となる為半角文字の入力可能"));
  SpeedButton2 = HintButton(this, QStringLiteral("±"), QStringLiteral("左クリック：値増加　右クリック：値減少"));
  SpeedButton3 = HintButton(this, QStringLiteral("Get"),
                            QStringLiteral("|canvasu上の文字を左クリックすれば文字が追加されます。右クリックで取込みが解除となります。"),
                            true);
  for (QWidget* w : {static_cast<QWidget*>(Button2), static_cast<QWidget*>(SpeedButton1),
                     static_cast<QWidget*>(SpeedButton4), static_cast<QWidget*>(SpeedButton2),
                     static_cast<QWidget*>(SpeedButton3)})
    top->addWidget(w);
  Label1 = new QLabel(QStringLiteral("NO"), this);
  top->addWidget(Label1);
  HikiBox2 = new StyleBox(this);
  SetHint(HikiBox2, QStringLiteral("｜文字種NO"));
  HikiBox2->setMaxVisibleItems(15);
  HikiBox2->setMaximumWidth(60);
  top->addWidget(HikiBox2);
  Label2 = new QLabel(QStringLiteral("行間"), this);
  top->addWidget(Label2);
  ComboCalc1 = new TComboCalc(this);
  SetHint(ComboCalc1, QStringLiteral("|0以下を指定すると文字間の空き寸法となる。"));
  ComboCalc1->SetHistory({QStringLiteral("3"), QStringLiteral("3.5"), QStringLiteral("4"), QStringLiteral("5"),
                          QStringLiteral("5.5"), QStringLiteral("6"), QStringLiteral("6.5"), QStringLiteral("7"),
                          QStringLiteral("7.5"), QStringLiteral("8"), QStringLiteral("8.5"), QStringLiteral("9"),
                          QStringLiteral("0"), QStringLiteral("-0.5"), QStringLiteral("-1"), QStringLiteral("-1.5"),
                          QStringLiteral("-2"), QStringLiteral("-2.5"), QStringLiteral("-3"), QStringLiteral("-3.5"),
                          QStringLiteral("-4")});
  ComboCalc1->setMainasu(true);
  ComboCalc1->setMaxVisibleItems(30);
  ComboCalc1->setMaximumWidth(70);
  top->addWidget(ComboCalc1);

  auto* browse = new QHBoxLayout;
  column->addLayout(browse, 1);
  ListBox1 = new QListWidget(this);
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  browse->addWidget(ListBox1, 1);
  auto* side = new QVBoxLayout;
  browse->addLayout(side);
  Button1 = new QPushButton(QStringLiteral("追加選択"), this);
  Button4 = new QPushButton(QStringLiteral("新規選択"), this);
  Button5 = new QPushButton(QStringLiteral("ｸﾘｯﾌﾟ貼付"), this);
  Button3 = new QPushButton(QStringLiteral("仕上読込"), this);
  for (QPushButton* b : {Button1, Button4, Button5, Button3}) side->addWidget(b);
  side->addStretch(1);

  PopupMenu3 = new QMenu(this);
  QLineEdit* edit = HikiBox1->lineEdit();
  QAction* undo = PopupMenu3->addAction(QStringLiteral("元に戻す"), edit, &QLineEdit::undo);
  QAction* undoBar = PopupMenu3->addSeparator();
  undo->setVisible(false);
  undoBar->setVisible(false);
  PopupMenu3->addAction(QStringLiteral("コピー"), edit, &QLineEdit::copy);
  PopupMenu3->addAction(QStringLiteral("貼り付け"), this, [this, edit] {
    edit->paste();
    edit->selectAll();
    HikiBox1->setFocus();
  });
  PopupMenu3->addAction(QStringLiteral("選択文字列のみ残す"), this, [this, edit] { SetText(edit->selectedText()); });
  PopupMenu3->addSeparator();
  PopupMenu3->addAction(QStringLiteral("切り取り"), edit, &QLineEdit::cut);
  PopupMenu3->addAction(QStringLiteral("削除"), this, &TFhikid1::DeleteClick);
  PopupMenu3->addSeparator();
  PopupMenu3->addAction(QStringLiteral("全て選択"), this, [this, edit] {
    edit->selectAll();
    HikiBox1->setFocus();
  });
  PopupMenu3->addAction(QStringLiteral("逆順入れ替え"), this, &TFhikid1::ReverseClick);
  PopupMenu3->addSeparator();
  PopupMenu3->addAction(QStringLiteral("全角→半角"), this, [this] { ConvertClick(0); });
  PopupMenu3->addAction(QStringLiteral("半角→全角"), this, [this] { ConvertClick(1); });
  PopupMenu3->addSeparator();
  PopupMenu3->addAction(QStringLiteral("大文字→小文字"), this, [this] { ConvertClick(2); });
  PopupMenu3->addAction(QStringLiteral("小文字→大文字"), this, [this] { ConvertClick(3); });
  // Turns the line edit's built-in menu off, so that a right click brings only the request signal
  // that opens PopupMenu3.
  edit->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edit, &QWidget::customContextMenuRequested, this,
          [this, edit](const QPoint& at) { PopupMenu3->popup(edit->mapToGlobal(at)); });

  // This signal comes for typing and for setEditText alike, so callers that only set the box's
  // text, such as TakePickedText, still update the record.
  connect(HikiBox1, &QComboBox::editTextChanged, this, [this] { HikiBox1Enter(); });
  // The filter sits on the inner line edit for keys and focus, and on the combo box itself for the
  // pointer entering it. eventFilter tells the two apart by the watched object.
  edit->installEventFilter(this);
  HikiBox1->installEventFilter(this);
  ComboCalc1->installEventFilter(this);
  // activated comes only from a choice by the user. The setCurrentIndex calls in Mozi_Okisa_Dai
  // and TakePickedText therefore do not write the style number. Row 0 is stored as style 1.
  connect(HikiBox2, &QComboBox::activated, this,
          [](int i) { settings().RFirstData11.HikiMoziNo = static_cast<uint8_t>(std::max(0, i) + 1); });
  connect(ComboCalc1, &TComboCalc::OnClick, this, &TFhikid1::SpacingChanged);
  connect(ComboCalc1, &TComboCalc::OnChange, this, &TFhikid1::SpacingChanged);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { SpacingChanged(); });
  connect(Button2, &QPushButton::clicked, this, &TFhikid1::Button2Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFhikid1::SpeedButton1Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFhikid1::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFhikid1::SpeedButton4Click);
  SpeedButton2->installEventFilter(this);
  connect(Button1, &QPushButton::clicked, this, [this] { AddSelected(false); });
  connect(Button4, &QPushButton::clicked, this, [this] { AddSelected(true); });
  connect(Button5, &QPushButton::clicked, this, &TFhikid1::Button5Click);
  connect(Button3, &QPushButton::clicked, this, &TFhikid1::Button3Click);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListDoubleClick(); });

  // Collapsed: the top row alone.
  ListBox1->hide();
  for (QPushButton* b : {Button1, Button4, Button5, Button3}) b->hide();
  adjustSize();
  resize(width(), sizeHint().height());
  // Taken only now that the list and its buttons are hidden, because Collapse() returns the form
  // to this height.
  takasa = height();

  // Creation.
  const RFirstData11Rec& r = settings().RFirstData11;
  HikiBox1->setEditText(r.HikiMozi);
  if (!host_.BulkTextLines().isEmpty()) ListBox1->addItems(host_.BulkTextLines());
  if (!host_.TextHistory().isEmpty()) {
    // Adding items to an empty combo box makes the first one current and puts it in the edit
    // field. The text is saved here and set again afterwards, which also brings the record back to
    // it through editTextChanged.
    const QString text = HikiBox1->currentText();
    HikiBox1->addItems(host_.TextHistory());
    HikiBox1->setEditText(text);
  }
  Mozi_Okisa_Dai();
  ComboCalc1->setEditText(FormatG(r.Hikikankaku));
  ComboCalc1->Anser = r.Hikikankaku;
  _uwagaki = false;
}

// Can be run again after the canvas styles changed: clear() loses the selection, and the last line
// restores it from the record. Styles count from 1, so a stored 5 selects row 4.
void TFhikid1::Mozi_Okisa_Dai() {
  HikiBox2->clear();
  HikiBox2->addItems(TextStyleItems(host_.PanelCanvas().FMyMoziRetu(), 60,
                                    QStringLiteral("%-3d  W=%-3.1f  H=%-3.1f  間隔=%-3.1fmm%s")));
  HikiBox2->setCurrentIndex(settings().RFirstData11.HikiMoziNo - 1);
}

void TFhikid1::HikiBox1Enter() { settings().RFirstData11.HikiMozi = HikiBox1->currentText(); }

// When the box already shows this text, no change signal comes. The direct store makes the record
// right in that case too.
void TFhikid1::SetText(const QString& text) {
  HikiBox1->setEditText(text);
  settings().RFirstData11.HikiMozi = text;
}

// The text reaches the record through editTextChanged. The style is a number counted from 1, so it
// is lowered by one to give the row.
void TFhikid1::TakePickedText(const QString& text, int style) {
  HikiBox1->setEditText(text);
  HikiBox2->setCurrentIndex(style - 1);
}

// setChecked does not emit clicked, so the handler is called by hand to switch the canvas back.
void TFhikid1::ReleaseGet() {
  SpeedButton3->setChecked(false);
  SpeedButton3Click();
}

// The history items stay in the drop-down, unlike in DeleteClick. The strings held by the canvas
// in SunPo.MoziRetu2 are emptied together with the box.
void TFhikid1::Button2Click() {
  SetText(QString());
  host_.PanelCanvas().SunPo.MoziRetu2.clear();
  HikiBox1->setFocus();
}

// The button has already changed its state when clicked arrives, so isChecked() means the form is
// to be opened. The width is kept and only the height changes.
void TFhikid1::SpeedButton1Click() {
  if (SpeedButton1->isChecked()) {
    // One group with "Get": at most one of the two is down.
    SpeedButton3->setChecked(false);
    ListBox1->show();
    for (QPushButton* b : {Button1, Button4, Button5, Button3}) b->show();
    resize(width(), kExpandedHeight);
    SpeedButton1->setText(QStringLiteral("閉じる"));
  } else {
    Collapse();
  }
}

// FormMouseLeave calls this without any click, so the button and its caption are put back here as
// well. After a click on "閉じる" the button is already up and setChecked changes nothing.
void TFhikid1::Collapse() {
  SpeedButton1->setChecked(false);
  SpeedButton1->setText(QStringLiteral("閲覧"));
  ListBox1->hide();
  for (QPushButton* b : {Button1, Button4, Button5, Button3}) b->hide();
  resize(width(), takasa);
}

// Down starts the picking command on the canvas, and up returns to the state that leaderState
// gives at that moment, so a mode changed during picking is respected. Both switches pass
// Keep::Everything.
void TFhikid1::SpeedButton3Click() {
  TcadBox& c = host_.PanelCanvas();
  if (SpeedButton3->isChecked()) {
    // "閲覧" goes up with the group; the form keeps its size.
    if (SpeedButton1->isChecked()) {
      SpeedButton1->setChecked(false);
      SpeedButton1->setText(QStringLiteral("閲覧"));
    }
    c.SwitchCommand(dtMoziyomu2, Keep::Everything);
  } else if (leaderState) {
    c.SwitchCommand(leaderState(), Keep::Everything);
  }
}

void TFhikid1::SpeedButton4Click() {
  const QString folder = host_.ProgramFolder();
  TFtexttou1 d(folder + RegisteredStringsFileName(), host_.RegisteredStringsTab(),
               host_.ProgramFolderWritable() && !folder.isEmpty(), this);
  d.move(x() + d.width() / 2 - 50, QCursor::pos().y() + 16);
  // Only the choice of a string stays usable.
  for (QWidget* w : std::initializer_list<QWidget*>{d.CombopiBox1, d.SpeedButton1, d.SpeedButton8, d.SpeedButton14,
                                                    d.ComboBox1, d.ComboBox2, d.ComboBox3, d.ComboCalc1,
                                                    d.ComboBCalc1})
    if (w) w->setEnabled(false);
  // Taken before the dialog runs, because it both fills the dialog's edit field and is the text
  // the chosen string is joined to.
  const QString text = HikiBox1->currentText();
  if (!text.isEmpty()) d.Edit1->setText(text);
  dialogs().modal(d);
  // The outcome is read from the dialog's fields and not from a return value. With no string, or
  // with FHan false, the leader text stays as it was.
  if (d.FStrkeka.isEmpty() || !d.FHan) return;
  // With "B" in the box and "A" chosen, type 1 gives "A..B", type 2 gives "B..A", and any other
  // type replaces the text with "A".
  if (d.FMtype == 1) SetText(d.FStrkeka + kDots + text);
  else if (d.FMtype == 2) SetText(text.isEmpty() ? d.FStrkeka : text + kDots + d.FStrkeka);
  else SetText(d.FStrkeka);
}

void TFhikid1::StepLast(bool up) {
  QString result;
  StepLastChar(HikiBox1->currentText(), up, result);
  SetText(result);
}

// No equal item is looked for, so a text can stand in the history more than once. HistoryOpened
// takes one copy out before it calls this.
void TFhikid1::InsertFirstInHistory(const QString& text) {
  HikiBox1->insertItem(0, text);
  HikiBox1->setEditText(text);
}

// Joins the selected rows in list order, not in the order they were clicked. With "A" in the box
// and "B" and "C" selected, false gives "A ..B ..C" and true gives "B..C".
void TFhikid1::AddSelected(bool fresh) {
  if (fresh) HikiBox1->setEditText(QString());
  QString text = HikiBox1->currentText();
  const QString join = fresh ? kDots : QStringLiteral(" ..");
  for (int i = 0; i < ListBox1->count(); ++i) {
    const QListWidgetItem* item = ListBox1->item(i);
    if (!item->isSelected()) continue;
    // An empty text takes the first row without a separator, so the result does not begin with
    // dots.
    text = text.isEmpty() ? item->text() : text + join + item->text();
  }
  SetText(text);
  InsertFirstInHistory(text);
}

// Adds the one current row, joined by plain ".." without the space that AddSelected(false) puts
// before the dots: "A" and "B" give "A..B".
void TFhikid1::ListDoubleClick() {
  const QListWidgetItem* item = ListBox1->currentItem();
  if (!item) return;
  const QString text = HikiBox1->currentText();
  SetText(text.isEmpty() ? item->text() : text + kDots + item->text());
  InsertFirstInHistory(HikiBox1->currentText());
}

void TFhikid1::Button5Click() {
  const std::optional<QString> text = clipboard().text();
  // Without text on the clipboard the list keeps its present lines, which is why it is cleared
  // only after this test.
  if (!text) return;
  ListBox1->clear();
  QString rest = *text;
  // The loop ends because CutToken moves the part before each line break out of rest into line.
  // Blank lines are dropped. The lines go into this list alone and not into the host's
  // BulkTextLines().
  while (!rest.isEmpty()) {
    QString line;
    CutToken(rest, QStringLiteral("\n"), line);
    if (!line.isEmpty()) ListBox1->addItem(line);
  }
}

void TFhikid1::Button3Click() {
  const QString path = host_.ProgramFolder() + QStringLiteral("siage.stc");
  const QFileInfo info(path);
  // A missing file is passed over silently, while one that exists but cannot be read gets a
  // message.
  if (!info.exists()) return;
  QByteArray bytes;
  QString reason;
  // Only the rooms are read: a longer file is read no further than the records. An empty file
  // holds empty rooms; a file that cannot be read leaves the lists as they are.
  if (!ReadRegularFileHead(path, kSiageFileBytes, bytes, reason) && !(info.isFile() && info.size() == 0)) {
    dialogs().message(QStringLiteral("siage.stc を読めません: ") + reason, MsgKind::Error);
    return;
  }
  // A reference to the host's own list: the rooms outlive this form, and the constructor of the
  // next one shows them again.
  QStringList& memo = host_.BulkTextLines();
  memo = SiageRoomLines(ReadSiageRooms(bytes));
  ListBox1->clear();
  ListBox1->addItems(memo);
}

void TFhikid1::ReverseClick() {
  const QString text = HikiBox1->currentText();
  if (text.contains(kDots)) SetText(ReverseLeaderStrings(text));
}

void TFhikid1::ConvertClick(int tool) {
  QLineEdit* edit = HikiBox1->lineEdit();
  if (!edit->hasSelectedText()) return;
  // Must be read before insert(), which replaces the selection and leaves none behind.
  const int start = edit->selectionStart();
  const QString converted = ConvertLeaderSelection(edit->selectedText(), tool);
  // insert() changes the selected part alone and can be undone in the line edit, whereas setting
  // the whole text would drop its undo history.
  edit->insert(converted);
  // Uses the converted length, which may differ from the old one, so the same stretch stays
  // selected and another tool can follow at once.
  edit->setSelection(start, static_cast<int>(converted.size()));
  HikiBox1Enter();
}

// clear() removes the history items too. If none are added before the form closes, closeEvent
// hands the host an empty history.
void TFhikid1::DeleteClick() {
  HikiBox1->clear();
  SetText(QString());
}

void TFhikid1::HistoryOpened() {
  // Copied first, because removing the current item can change the text in the box.
  // InsertFirstInHistory puts this copy back.
  const QString text = HikiBox1->currentText();
  if (text.isEmpty()) return;
  // Searches from the end and removes one copy at most: with items A, B, A and the text "A" the
  // last A goes and the list becomes A, A, B.
  for (int i = HikiBox1->count() - 1; i >= 0; --i) {
    if (HikiBox1->itemText(i) == text) {
      HikiBox1->removeItem(i);
      break;
    }
  }
  InsertFirstInHistory(text);
}

void TFhikid1::SpacingChanged() {
  double v = 0;
  // The text itself, not the box's evaluated value; a text that is no number keeps the spacing.
  if (!TryStrToFloat(ComboCalc1->currentText(), v)) {
    dialogs().message(QStringLiteral("'%1' は有効な浮動小数点数ではありません").arg(ComboCalc1->currentText()),
                      MsgKind::Error);
    return;
  }
  // There is no range check: zero and negative values are stored as well, which the tooltip
  // describes as the gap between the texts.
  settings().RFirstData11.Hikikankaku = v;
}

// Hovering is enough to type into the box. The focus change also runs HikiBox1Enter through
// eventFilter.
void TFhikid1::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  HikiBox1->setFocus();
}

void TFhikid1::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  FormMouseLeave(QCursor::pos());
}

void TFhikid1::FormMouseLeave(QPoint cursor) {
  // The position is kept only when the host has window settings and the form has a parent to
  // measure from. With the main window at (100, 50) and the form at (400, 80), top becomes 30 and
  // left 300.
  if (MainWindowSettings* w = host_.WindowSettings(); w && parentWidget()) {
    const QPoint main = parentWidget()->window()->pos();
    w->Hikimozi_top = y() - main.y();
    w->HikiMozi_left = x() - main.x();
  }
  if (!SpeedButton1->isChecked()) return;
  const QRect r = frameGeometry();
  // Computed by hand because QRect::right() and bottom() give the last pixel inside, one less than
  // these sums.
  const int right = r.left() + r.width(), bottom = r.top() + r.height();
  // The band of kMargin lies at the right and bottom only. With a bottom of 420, a cursor at y 415
  // leaves the form open and one at 416 collapses it.
  if (cursor.x() < r.left() || cursor.x() > right - kMargin || cursor.y() < r.top() || cursor.y() > bottom - kMargin)
    Collapse();
}

// The event is accepted first, so it does not travel on to the parent. With the focus in either
// box, or the pointer over the form, nothing more happens. Otherwise, the two lowest pixel rows
// included, the canvas gets the focus.
void TFhikid1::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (HikiBox1->hasFocus() || HikiBox2->hasFocus()) return;
  const QPoint at = event->globalPosition().toPoint();
  const QRect r = frameGeometry();
  if (at.x() >= r.left() && at.x() < r.left() + r.width() && at.y() >= r.top() && at.y() < r.top() + r.height() - 2)
    return;
  host_.FocusCanvas();
}

// The host's history is replaced only here, in the order of the drop-down, so items added while
// the form is open reach the host when it closes.
void TFhikid1::closeEvent(QCloseEvent* event) {
  QStringList& history = host_.TextHistory();
  history.clear();
  for (int i = 0; i < HikiBox1->count(); ++i) history.append(HikiBox1->itemText(i));
  QWidget::closeEvent(event);
}

// No event is held back: every path ends in the base call, so the widgets still handle the keys
// and clicks seen here. The overwrite step depends on that.
bool TFhikid1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == HikiBox1->lineEdit()) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Insert) _uwagaki = !_uwagaki;
      // The background is set on each key press, not only on Insert, so it always follows the mode
      // after a key. Outside overwrite mode it takes the form's own base colour.
      QPalette p = HikiBox1->lineEdit()->palette();
      p.setColor(QPalette::Base, _uwagaki ? QColor(0xF0, 0xFB, 0xFF) : palette().color(QPalette::Base));
      HikiBox1->lineEdit()->setPalette(p);
      // With "ABC" and the caret after A, typing X selects B here, and the line edit then replaces
      // it, giving "AXC". At the end of the text, or with a selection already made, typing goes on
      // as usual.
      QLineEdit* edit = HikiBox1->lineEdit();
      // Overwriting: the typed character replaces the one after the caret.
      if (_uwagaki && !k->text().isEmpty() && k->text()[0].isPrint() && !edit->hasSelectedText() &&
          edit->cursorPosition() < edit->text().size())
        edit->setSelection(edit->cursorPosition(), 1);
    } else if (e->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        HikiBox1Enter();
        // Enter adds the text at the end of the history without looking for an equal item.
        // HistoryOpened brings it to the front when the list is next opened.
        HikiBox1->addItem(HikiBox1->currentText());
      } else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        host_.FocusCanvas();
      }
    } else if (e->type() == QEvent::FocusIn) {
      HikiBox1Enter();
    }
  } else if (watched == HikiBox1 && e->type() == QEvent::Enter) {
    HikiBox1->setFocus();
  } else if (watched == ComboCalc1 && e->type() == QEvent::Enter) {
    ComboCalc1->setFocus();
  } else if (watched == SpeedButton2 && e->type() == QEvent::MouseButtonRelease) {
    // Handled at the release because clicked comes for the left button only, while here the right
    // button steps the value down.
    const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
    if (b == Qt::LeftButton || b == Qt::RightButton) StepLast(b == Qt::LeftButton);
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace kelvo
