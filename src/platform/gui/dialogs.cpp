// Message boxes and prompts: the Qt implementation (with a text fallback when nobody can answer
// a window) and the scripted implementation that tests install.
#include "platform/gui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace kelvo {

namespace {

// The first button of the set, as a box's default button: what a scripted box answers when its
// queue is empty.
MsgAnswer DefaultAnswer(MsgButtons buttons) {
  const bool yes = buttons == MsgButtons::Yes || buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel || buttons == MsgButtons::YesCancel;
  return yes ? MsgAnswer::Yes : MsgAnswer::Ok;
}

// The answer of a box closed without a button: also given when nobody can be asked, so that a
// question ("delete?", "overwrite?") is never agreed to on the user's behalf.
MsgAnswer EscapeAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::Yes: return MsgAnswer::Yes;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::YesCancel: return MsgAnswer::Cancel;
  }
  return MsgAnswer::Cancel;
}

const char* KindName(MsgKind kind) {
  switch (kind) {
    case MsgKind::Information: return "information";
    case MsgKind::Warning: return "warning";
    case MsgKind::Error: return "error";
    case MsgKind::Question: return "question";
  }
  return "message";
}

// A window can be shown and answered: a widget application on a real display, asked from its
// own thread. Off that thread the box is not shown: the GUI thread may itself be waiting for the
// caller (a slice of a scan), and a blocking hand-over would never return.
bool CanShowWindows() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QString Caption(const QString& caption) {
  if (!caption.isEmpty()) return caption;
  const QString app = QCoreApplication::applicationName();
  return app.isEmpty() ? QStringLiteral("Kelvo32") : app;
}

// A window a box can stand in front of: shown, and neither a pop-up nor a tip.
bool CanOwnBoxes(const QWidget* w) {
  if (!w || !w->isWindow() || !w->isVisible()) return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

// Whether `window` is `owner` or stands in front of it through its chain of owners.
bool OwnedBy(const QWindow* window, const QWindow* owner) {
  for (const QWindow* w = window; w; w = w->transientParent())
    if (w == owner) return true;
  return false;
}

// Gives a modal window shown without an owner, or beside the modal window that blocks its owner,
// the owner it must stand in front of. The show event comes before the window is mapped and
// before it joins the modal windows, so the window manager gets the owner with the window and
// the blocking window is still the one before it.
class ModalWindowKeeper final : public QObject {
 public:
  explicit ModalWindowKeeper(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || !w->isModal()) return false;
    QWindow* handle = w->windowHandle();
    if (!handle) return false;
    QWidget* blocker = QApplication::activeModalWidget();
    QWidget* front = nullptr;
    if (blocker && blocker != w && CanOwnBoxes(blocker) && !OwnedBy(handle->transientParent(), blocker->windowHandle()))
      front = blocker;
    else if (!handle->transientParent())
      front = DialogParent(w);
    QWindow* owner = front ? front->windowHandle() : nullptr;
    // Never a chain that comes back to the window itself.
    if (owner && !OwnedBy(owner, handle)) handle->setTransientParent(owner);
    return false;
  }
};

class QtDialogs final : public Dialogs {
 public:
  MsgAnswer message(const QString& text, MsgKind kind, MsgButtons buttons, const QString& caption) override {
    if (!CanShowWindows()) {
      const MsgAnswer answer = EscapeAnswer(buttons);
      std::fprintf(stderr, "kelvo %s: %s\n", KindName(kind), qUtf8Printable(text));
      return answer;
    }
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
      case MsgKind::Information: icon = QMessageBox::Information; break;
      case MsgKind::Warning: icon = QMessageBox::Warning; break;
      case MsgKind::Error: icon = QMessageBox::Critical; break;
      case MsgKind::Question: icon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons set;
    QMessageBox::StandardButton def = QMessageBox::Ok;
    switch (buttons) {
      case MsgButtons::Ok: set = QMessageBox::Ok; break;
      case MsgButtons::Yes: set = QMessageBox::Yes; def = QMessageBox::Yes; break;
      case MsgButtons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
      case MsgButtons::YesNo: set = QMessageBox::Yes | QMessageBox::No; def = QMessageBox::Yes; break;
      case MsgButtons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        def = QMessageBox::Yes;
        break;
      case MsgButtons::YesCancel: set = QMessageBox::Yes | QMessageBox::Cancel; def = QMessageBox::Yes; break;
    }
    QMessageBox box(icon, Caption(caption), text, set, DialogParent());
    box.setDefaultButton(def);
    switch (box.exec()) {
      case QMessageBox::Ok: return MsgAnswer::Ok;
      case QMessageBox::Yes: return MsgAnswer::Yes;
      case QMessageBox::No: return MsgAnswer::No;
      case QMessageBox::Cancel: return MsgAnswer::Cancel;
      default:
        return EscapeAnswer(buttons);
    }
  }

  std::optional<QString> prompt(const QString& caption, const QString& label, const QString& initial) override {
    if (!CanShowWindows()) {
      // Nobody can type an answer: the prompt counts as cancelled.
      std::fprintf(stderr, "kelvo prompt (cancelled, no display): %s\n", qUtf8Printable(label));
      return std::nullopt;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(DialogParent(), Caption(caption), label,
                                               QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
  }
};

}  // namespace

QWidget* DialogParent(const QWidget* except) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != except && CanOwnBoxes(modal)) return modal;
  QWidget* active = QApplication::activeWindow();
  if (active != except && CanOwnBoxes(active)) return active;
  // No window of the program has the focus (the user is in another program, or the window
  // manager has not handed it on yet): the box stands in front of the main window.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != except && qobject_cast<QMainWindow*>(w) && CanOwnBoxes(w)) return w;
  return nullptr;
}

void KeepModalWindowsInFront() {
  static QPointer<ModalWindowKeeper> keeper;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || keeper) return;
  keeper = new ModalWindowKeeper(app);
  app->installEventFilter(keeper);
}

std::optional<QString> Dialogs::fileName(bool save, const QString& caption, const QString& filter,
                                         const QString& initial) {
  if (!CanShowWindows()) {
    std::fprintf(stderr, "kelvo file choice (cancelled, no display): %s\n", qUtf8Printable(caption));
    return std::nullopt;
  }
  QWidget* parent = DialogParent();
  const QString name = save ? QFileDialog::getSaveFileName(parent, caption, initial, filter)
                            : QFileDialog::getOpenFileName(parent, caption, initial, filter);
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::optional<QString> Dialogs::folderName(const QString& caption, const QString& initial) {
  if (!CanShowWindows()) {
    std::fprintf(stderr, "kelvo folder choice (cancelled, no display): %s\n", qUtf8Printable(caption));
    return std::nullopt;
  }
  const QString name = QFileDialog::getExistingDirectory(DialogParent(), caption, initial);
  if (name.isEmpty()) return std::nullopt;
  return name;
}

int Dialogs::modal(QDialog& form) { return form.exec(); }

std::optional<FontChoice> Dialogs::font(const QString& initialFace) {
  if (!CanShowWindows()) {
    std::fprintf(stderr, "kelvo font choice (cancelled, no display): %s\n", qUtf8Printable(initialFace));
    return std::nullopt;
  }
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, QFont(initialFace), DialogParent());
  if (!ok) return std::nullopt;
  // A font sized in pixels has no point size: it is taken at the screen's 96 pixels per inch.
  const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : chosen.pixelSize() * 72.0 / 96.0;
  return FontChoice{chosen.family(), std::max(1, static_cast<int>(std::lround(points)))};
}

namespace {

QtDialogs& QtInstance() {
  static QtDialogs instance;
  return instance;
}

std::atomic<Dialogs*> g_installed{nullptr};

}  // namespace

Dialogs& dialogs() {
  Dialogs* d = g_installed.load();
  return d ? *d : QtInstance();
}

void SetDialogs(Dialogs* d) { g_installed.store(d); }

void ShowMessage(const QString& text) { dialogs().message(text, MsgKind::Information, MsgButtons::Ok, QString()); }

bool Confirm(const QString& text, const QString& caption) {
  return dialogs().message(text, MsgKind::Question, MsgButtons::YesNo, caption) == MsgAnswer::Yes;
}

MsgAnswer ScriptedDialogs::message(const QString& text, MsgKind, MsgButtons buttons, const QString&) {
  shown.append(text);
  buttonSets.append(buttons);
  return answers.isEmpty() ? DefaultAnswer(buttons) : answers.takeFirst();
}

std::optional<QString> ScriptedDialogs::prompt(const QString&, const QString& label, const QString&) {
  shown.append(label);
  if (replies.isEmpty()) return std::nullopt;
  return replies.takeFirst();
}

std::optional<QString> ScriptedDialogs::fileName(bool, const QString& caption, const QString&, const QString&) {
  shown.append(caption);
  if (files.isEmpty()) return std::nullopt;
  return files.takeFirst();
}

std::optional<QString> ScriptedDialogs::folderName(const QString& caption, const QString&) {
  shown.append(caption);
  if (files.isEmpty()) return std::nullopt;
  return files.takeFirst();
}

std::optional<FontChoice> ScriptedDialogs::font(const QString& initialFace) {
  shown.append(QStringLiteral("font: ") + initialFace);
  if (fonts.isEmpty()) return std::nullopt;
  return fonts.takeFirst();
}

int ScriptedDialogs::modal(QDialog& form) {
  shown.append(form.windowTitle());
  return onModal ? onModal(form) : QDialog::Rejected;
}

}  // namespace kelvo
