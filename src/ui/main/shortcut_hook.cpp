// The main window's shortcut keys: the actions' key names and sequences, "Key_Set" at start-up,
// the "alt+" prefix of the text command, the key dialog's result and the hook for F1, F2 and Esc.
#include "ui/main/main_window.h"

#include "canvas/canvas_note.h"
#include "canvas/canvas_widget.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/input_stand_ins.h"
#include "platform/inifile.h"
#include "ui/main/key_settings_dialog.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QSet>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace kelvo {
namespace {

// The text command's action, whose panel takes typed letters.
constexpr int kTextAction = 12;
// Its panel's slot.
constexpr int kTextPanelSlot = 4;

// The action numbers in action-list order.
std::vector<int> ListOrder() {
  std::vector<int> order;
  for (const ActionSpec& a : ActionTable()) order.push_back(a.number);
  std::sort(order.begin(), order.end(),
            [](int x, int y) { return ActionSpecOf(x).position < ActionSpecOf(y).position; });
  return order;
}

// F1 and F2 are the left and right click at the pointer, with any modifier: the hook takes them
// before any action, so an action given one would show a key in its menu item that never runs it.
bool ClickKey(const QKeySequence& k) {
  if (k.count() != 1) return false;
  const Qt::Key key = k[0].key();
  return key == Qt::Key_F1 || key == Qt::Key_F2;
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// Sees the keys of the whole application before the shortcuts do and hands F1, F2 and Esc of the
// main window to its hook.
class ShortcutHook : public QObject {
 public:
  explicit ShortcutHook(TFKelvo1& w) : QObject(&w), w_(w) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(o);
    if (!widget || widget->window() != &w_) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    // The canvas note is the last step's word: a key the user presses takes it off, before the
    // key's own work may write the next one.
    if (!IsModifierKey(key)) LiftCanvasNote(w_.canvas_->core());
    if (key != Qt::Key_F1 && key != Qt::Key_F2 && key != Qt::Key_Escape) return false;
    if (e->type() == QEvent::ShortcutOverride) {
      // Ours before any action's shortcut; the key press that follows runs the hook.
      if (key == Qt::Key_Escape && QApplication::activeWindow() != &w_) return false;
      k->accept();
      pending_ = key;
      return true;
    }
    if (pending_ != key) return false;
    pending_ = 0;
    w_.FormShortCut(key);
    return true;
  }

 private:
  TFKelvo1& w_;
  int pending_ = 0;
};

}  // namespace

void TFKelvo1::ApplyShortcutNames() {
  QSet<QKeySequence> taken;
  for (int n : ListOrder()) {
    QList<QKeySequence> keys;
    for (const QString& name : ShortcutNames[n]) {
      const QKeySequence k = KeySequenceOfName(name);
      if (k.isEmpty() || taken.contains(k) || ClickKey(k)) continue;
      taken.insert(k);
      keys.append(k);
    }
    Actions[n]->setShortcuts(keys);
  }
}

void TFKelvo1::ApplyKeySet() {
  if (!windowSettings.keySetPresent) return;
  for (QStringList& names : ShortcutNames) names.clear();
  // Every action of a number writes its own line, and every line goes to every action of its
  // number: a name an action already holds is not added again, or the lists would grow with
  // each save and load.
  for (const KeySetEntry& e : windowSettings.keySet)
    for (const ActionSpec& a : ActionTable()) {
      if (a.tag != e.tag) continue;
      for (const QString& key : e.keys)
        if (!ShortcutNames[a.number].contains(key, Qt::CaseInsensitive)) ShortcutNames[a.number].append(key);
    }
  MozikaHan = false;
  ApplyShortcutNames();
}

void TFKelvo1::ActionList1Execute(int number) {
  if (!MozikaHan && number == kTextAction) {
    MozikaHan = true;
    for (QStringList& names : ShortcutNames)
      for (QString& name : names) name = WithAltPrefix(name);
    ApplyShortcutNames();
  } else if (MozikaHan && number != kTextAction) {
    MozikaHan = false;
    for (QStringList& names : ShortcutNames)
      for (QString& name : names) name = WithoutAltPrefix(name);
    ApplyShortcutNames();
  }
}

void TFKelvo1::StripAltShortcuts() {
  if (MyFrame[kTextPanelSlot] || !MozikaHan) return;
  MozikaHan = false;
  for (QStringList& names : ShortcutNames)
    for (QString& name : names) name = WithoutAltPrefix(name);
  ApplyShortcutNames();
}

std::vector<ActionKeys> TFKelvo1::ActionKeyList() const {
  std::vector<ActionKeys> list;
  for (int n : ListOrder()) {
    const int tag = ActionSpecOf(n).tag;
    if (tag != 0) list.push_back({n, tag, ShortcutNames[n]});
  }
  return list;
}

void TFKelvo1::AssignKeysFromGrid(const KeyGrid& grid) {
  windowSettings.keySet.clear();
  for (const ActionSpec& a : ActionTable())
    if (a.tag != 0) ShortcutNames[a.number] = KeyNamesFromGrid(grid, a.tag);
  ApplyShortcutNames();
  // What the next start reads; without a writable folder the keys last for this run.
  const std::vector<ActionKeys> list = ActionKeyList();
  windowSettings.keySetPresent = true;
  for (const ActionKeys& a : list) windowSettings.keySet.push_back({a.number, a.names});
  if (!DriveKakikomi) return;
  MemIniFile ini(MainSettingsFile());
  WriteKeySet(ini, list);
  if (!ini.UpdateFile()) dialogs().message(ini.ErrorString(), MsgKind::Error);
}

void TFKelvo1::Action52Execute() {
  if (ToolButtonOf[kTextAction] && ToolButtonOf[kTextAction]->isChecked()) {
    dialogs().message(QStringLiteral("文字ｺﾏﾝﾄﾞ時にｷ-ｶｽﾀﾏｲｽﾞはできません！\n\r"
                                     "他のｺﾏﾝﾄに変更して再度行ってください。ﾞ"),
                      MsgKind::Information, MsgButtons::Ok);
    return;
  }
  OpenMenuDialog(MenuDialogId::Key);
}

bool TFKelvo1::FormShortCut(int key) {
  if (key == Qt::Key_F1 || key == Qt::Key_F2) {
    const Qt::MouseButton b = key == Qt::Key_F1 ? Qt::LeftButton : Qt::RightButton;
    if (clickAtPointer) clickAtPointer(b);
    else ClickAtPointer(b);
    return true;
  }
  if (key != Qt::Key_Escape) return false;
  // The first checked action in list order runs again (for a command: its panel restarts). The
  // keys go to the drawing when they were there or when the pointer rests on it: a restarted
  // panel puts the focus into its first box (or holds it while it sets itself up), which would
  // swallow the next keys meant for the drawing (Page Up/Down, Home, the arrows). A panel opened
  // by its key has left the focus so while the pointer stayed on the drawing.
  const bool keysOnCanvas = canvas_ ? canvas_->TakeKeysUnderThePointer() : cadBox1->hasFocus();
  for (int n : ListOrder()) {
    if (Actions[n]->isCheckable() && Actions[n]->isChecked()) {
      Actions[n]->trigger();
      break;
    }
  }
  // Esc also stops the drawing pass in flight: the picture shown stays.
  if (canvas_) canvas_->core().StopWorkerPass();
  if (keysOnCanvas) FocusCanvas();
  return true;
}

void TFKelvo1::InstallShortcutHook() {
  for (const ActionSpec& a : ActionTable()) {
    ShortcutNames[a.number].clear();
    if (a.keys[0] != '\0') ShortcutNames[a.number].append(QString::fromLatin1(a.keys));
  }
  ApplyShortcutNames();
  qApp->installEventFilter(new ShortcutHook(*this));
}

}  // namespace kelvo
