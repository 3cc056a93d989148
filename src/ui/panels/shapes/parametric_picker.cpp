// The parametric shape picker: the scripts' thumbnails, the chosen script's input area and
// editor, the write-back of the values and the save of an edited script.
#include "ui/panels/shapes/parametric_picker.h"

#include "canvas/cad_box.h"
#include "files/external_batch.h"
#include "platform/file_write.h"
#include "platform/gui/dialogs.h"
#include "settings/canvas_settings.h"
#include "settings/program_settings.h"
#include "shapes/command_text_writer.h"
#include "shapes/shape_loader.h"
#include "shapes/thumbnail_renderer.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/shapes/parametric_input_grid.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {

// The base form is built first from the stored columns and rows. The constructor then trims its
// choices and moves its widgets into a splitter above the input area. `host` may be null, so each
// use of it here has to allow for that.
TParview1::TParview1(TcadBox& canvas, QWidget* parent, PanelHost* host)
    : ShapePickerForm(canvas, settings().shapePicker.PYoko, settings().shapePicker.Ptate, parent), host_(host) {
  setWindowTitle(QStringLiteral("変形図形選択"));
  // This picker offers up to five columns and rows, "×" between the two boxes.
  w_bunkazu = std::min(w_bunkazu, 5);
  h_bunkazu = std::min(h_bunkazu, 5);
  // Recomputed because the counts may just have been capped: a stored 7 by 4 becomes 5 by 4,
  // giving 20.
  All_index = w_bunkazu * h_bunkazu;
  // Entries are dropped from the end, so the first five keep their positions and entry n - 1 still
  // stands for n.
  for (QComboBox* b : {ComboBox1, ComboBox2}) {
    while (b->count() > 5) b->removeItem(b->count() - 1);
  }
  ComboBox1->setCurrentIndex(w_bunkazu - 1);
  ComboBox2->setCurrentIndex(h_bunkazu - 1);
  Label2 = new QLabel(QStringLiteral("×"), this);
  TopRow->insertWidget(TopRow->indexOf(ComboBox1) + 1, Label2);
  Button2->setText(QStringLiteral("キャンセル"));
  Label5->setText(QStringLiteral("DN"));
  // The colour setting is kept as the other pickers left it, not offered here.
  AddColourControls(false);
  SpeedButton6 = new QToolButton(this);
  SpeedButton6->setText(QStringLiteral("表示用のﾌｧｲﾙを作成する"));
  SpeedButton6->hide();
  TopRow->addWidget(SpeedButton6);
  TopRow->addStretch(1);

  PageControl1 = new QTabWidget(this);
  Input = new ParametricInputGrid(host, PageControl1);
  PageControl1->addTab(Input, QStringLiteral("入力"));
  auto* script = new QWidget(PageControl1);
  auto* row = new QHBoxLayout(script);
  row->setContentsMargins(0, 0, 0, 0);
  auto* strip = new QVBoxLayout;
  SpeedButton5 = new QToolButton(script);
  SpeedButton5->setText(QStringLiteral("保存"));
  SpeedButton7 = new QToolButton(script);
  SpeedButton7->setText(QStringLiteral("戻"));
  SpeedButton7->setToolTip(QStringLiteral("元に戻す"));
  strip->addWidget(SpeedButton5);
  strip->addWidget(SpeedButton7);
  strip->addStretch(1);
  row->addLayout(strip);
  Memo1 = new QPlainTextEdit(script);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  row->addWidget(Memo1, 1);
  PageControl1->addTab(script, QStringLiteral("選択図形データー"));

  // The tree and thumbnails above, the input area below, with Splitter2 between them.
  auto* outer = qobject_cast<QVBoxLayout*>(layout());
  // The parent and its slot are read before anything moves: once the widget has left the layout,
  // indexOf no longer finds it, and the splitter has to go into that same slot.
  QWidget* top = DrawGrid1->parentWidget();
  const int at = outer->indexOf(top);
  outer->removeWidget(top);
  Splitter2 = new QSplitter(Qt::Vertical, this);
  Splitter2->addWidget(top);
  Splitter2->addWidget(PageControl1);
  outer->insertWidget(at, Splitter2, 1);
  const QWidget* w = parent ? parent->window() : nullptr;
  const int windowHeight = w ? w->height() : 700;
  const int windowWidth = w ? w->width() : 1000;
  // The lower part gets half the window less 150, or the full half when that leaves 150 or less. A
  // height of 700 gives 200 below and 500 above; 600 gives exactly 150, so 300 is used instead.
  int below = windowHeight / 2 - 150;
  if (below <= 150) below = windowHeight / 2;
  Splitter2->setSizes({std::max(windowHeight - below, 100), below});
  Input->SetColumnWidths(windowWidth / 2 - 106, windowWidth / 2 - 106);
  Input->placeRefer = [this](QDialog& d) {
    const QWidget* main = parentWidget() ? parentWidget()->window() : this;
    const QRect g = main->geometry();
    d.move(g.left() + DrawGrid1->x(), g.top() + DrawGrid1->y());
    d.resize(d.width(), g.top() + DrawGrid1->height() + 20);
  };

  // splitterMoved comes from dragging, not from setSizes above, so the initial split does not
  // overwrite the stored height.
  connect(Splitter2, &QSplitter::splitterMoved, this, [this] {
    if (MainWindowSettings* s = host_ ? host_->WindowSettings() : nullptr) s->Henkei_height = PageControl1->height();
    DrawGrid1->update();
  });
  connect(SpeedButton5, &QToolButton::clicked, this, &TParview1::SaveScript);
  // setPlainText clears the undo history, so this goes back no further than the text last loaded
  // or written back.
  connect(SpeedButton7, &QToolButton::clicked, Memo1, &QPlainTextEdit::undo);
  // The filter sits on the viewport because that is the widget that receives the mouse events of a
  // scrolling area.
  Input->CtrlGrid1->viewport()->installEventFilter(this);
  PageControl1->tabBar()->installEventFilter(this);
}

QStringList TParview1::Masks() const { return {QStringLiteral("*.pz1")}; }

// Fills one thumbnail record by running the script. On failure it returns false before touching
// `rec`, and `why` holds the file name, followed by the error text if there is one.
bool TParview1::LoadItem(const QString& path, RZuRec& rec, QString& why) {
  TjwZukeiData z;
  // The script runs within its bounds; a failing one leaves its cell blank with the reason.
  if (!z.Parametzukeiopen(path, 0)) {
    why = z.OpenError.isEmpty() ? QFileInfo(path).fileName() : QFileInfo(path).fileName() + QStringLiteral(": ") + z.OpenError;
    return false;
  }
  TZukeiDraw& t = *rec.MyDraw;
  t.Add(z.LAll_Data);
  t.JwkStrList() = z.JwkStrList2;
  rec.Left_x = z.Left_x;
  rec.right_y = z.Right_y;
  rec.right_x = z.Right_x;
  rec.Left_y = z.Left_y;
  t.bai_kei(0.98);
  // Only the last suffix is removed: "a.b.pz1" is shown as "a.b".
  rec.FileName = QFileInfo(path).completeBaseName();
  return true;
}

void TParview1::FileChosen(const QString& previous) {
  if (SelectFileName.isEmpty()) {
    // With no file chosen, the save dialog starts from the folder again instead of the last
    // script.
    saveName_.clear();
    return;
  }
  // The same cell again keeps the values typed so far.
  if (SelectFileName == previous) return;
  LoadScript(SelectFileName);
  saveName_ = SelectFileName;
}

// Fills the editor and the grid from the same lines. An unreadable file empties both, so no values
// of the previous script stay beside the new choice, and the reason goes to the status panel.
void TParview1::LoadScript(const QString& path) {
  QStringList lines;
  QString reason;
  if (!ReadBatchLines(path, lines, reason)) {
    ClearInput();
    StatusPanel1->setText(reason);
    return;
  }
  Memo1->setPlainText(lines.join(u'\n'));
  const uint8_t g = canvas_.FWriteGrupe_No();
  // The mask keeps the group number within 0..15 for the scale lookup.
  const bool inputs = Input->LoadScript(lines, canvas_.FGrupe_Scale()[g & 15], canvas_.FMyMoziRetu());
  // Focus moves to the grid only while the input tab is in front.
  if (inputs && PageControl1->currentIndex() == 0) Input->CtrlGrid1->setFocus();
}

QStringList TParview1::ScriptLines() const {
  QString text = Memo1->toPlainText();
  // Splitting an empty text would give one empty line, so it is answered with an empty list
  // instead. A text ending in a line break does keep a last empty entry.
  if (text.isEmpty()) return {};
  return text.split(u'\n');
}

// The flag is cleared first, so a script without inputs reports false and its text stays
// untouched.
void TParview1::WriteInputsBack() {
  inputaru = false;
  if (!Input->HasInputs()) return;
  inputaru = true;
  // The `kelvo::` is needed: inside the class the plain name finds this member, not the free
  // function that does the work.
  Memo1->setPlainText(kelvo::WriteInputsBack(ScriptLines(), Input->Rows()).join(u'\n'));
}

void TParview1::ClearInput() {
  Input->ClearInput();
  Memo1->clear();
}

void TParview1::accept() {
  if (Sen_index == -1) {
    dialogs().message(QStringLiteral("図形が選択されていません！"), MsgKind::Warning, MsgButtons::Ok);
    return;
  }
  // Must come before closing: the caller reads ScriptLines() and inputaru after the dialog has
  // ended and expects the typed values in them.
  WriteInputsBack();
  QDialog::accept();
}

// Saves the editor's text as it stands. Values typed into the grid reach the editor through
// WriteInputsBack, which accept() calls, so saving alone does not include them.
void TParview1::SaveScript() {
  const std::optional<QString> name =
      dialogs().fileName(true, QString(), QStringLiteral("ﾊﾟﾗﾒﾄﾘｯｸ図形  (*.pz1)"), saveName_.isEmpty() ? Folder() : saveName_);
  if (!name || name->isEmpty()) return;
  QString path = *name;
  // A name without any suffix gets one: "door" becomes "door.pz1", while "door.txt" is kept as
  // typed.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pz1");
  QString reason;
  if (!WriteFileAtomically(path, ScriptTextBytes(ScriptLines()), reason))
    dialogs().message(QStringLiteral("%1 を保存できませんでした。\n%2").arg(QFileInfo(path).fileName(), reason),
                      MsgKind::Error, MsgButtons::Ok);
}

bool TParview1::eventFilter(QObject* watched, QEvent* e) {
  // A right-button release over the input grid or the input tab confirms.
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton &&
      (watched == Input->CtrlGrid1->viewport() || watched == PageControl1->tabBar())) {
    // Takes the same route as the confirm button, and returning true keeps the release from
    // reaching the grid or the tab bar as well.
    Button1Click();
    return true;
  }
  return ShapePickerForm::eventFilter(watched, e);
}

}  // namespace kelvo
