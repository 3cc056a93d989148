// Message boxes, confirmations and text prompts through one interface, so that the computing
// layers can report and tests can answer and record what was shown.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace kelvo {

enum class MsgKind { Information, Warning, Error, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesCancel, Yes };  // Yes: a single Yes button

// A font chosen in the font dialog: its face name and its size in points.
struct FontChoice {
  QString face;
  int points = 0;
  bool operator==(const FontChoice&) const = default;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MsgAnswer message(const QString& text, MsgKind kind = MsgKind::Information,
                            MsgButtons buttons = MsgButtons::Ok, const QString& caption = QString()) = 0;
  // A one-line text prompt; nothing when cancelled.
  virtual std::optional<QString> prompt(const QString& caption, const QString& label,
                                        const QString& initial = QString()) = 0;

  // ---- Files and the program's own modal forms.
  // A file to open (save false) or to save to (save true, the overwrite asked about), filtered by
  // `filter` ("Text files (*.txt)"), starting at `initial`; nothing when cancelled.
  virtual std::optional<QString> fileName(bool save, const QString& caption, const QString& filter,
                                          const QString& initial);
  // A folder chosen in the platform's folder browser, starting at `initial`; nothing when cancelled.
  virtual std::optional<QString> folderName(const QString& caption, const QString& initial);
  // Shows the form modally and returns its result (QDialog::Accepted or Rejected).
  virtual int modal(QDialog& form);
  // The platform's font dialog opened on the face `initialFace`; nothing when cancelled.
  virtual std::optional<FontChoice> font(const QString& initialFace);
};

// The process-wide dialogs; a Qt implementation unless a test installed its own. Where the Qt one
// cannot show a box (no display, or a thread other than the GUI's) the text goes to stderr and
// the answer is that of a box closed without a button: Ok, No or Cancel, never Yes.
Dialogs& dialogs();
// Installs `d` (the caller keeps it alive) or, with nullptr, restores the Qt implementation.
void SetDialogs(Dialogs* d);

// The window a modal box or form opened now belongs in front of: the modal window that blocks
// the others when one is up, otherwise the active window, otherwise the program's main window;
// nullptr when no window is shown. `except` (a window being shown) is never the answer.
QWidget* DialogParent(const QWidget* except = nullptr);

// From now on every modal window shown without an owner, or owned by a window that a modal
// window blocks, is kept in front of the window it blocks (the window manager places and raises
// it with that window). A window raised over a box that has no owner would hide the box, and the
// window, blocked by it, would take no click. Installing twice does nothing more.
void KeepModalWindowsInFront();

// Shorthands.
void ShowMessage(const QString& text);
bool Confirm(const QString& text, const QString& caption = QString());

// A scripted implementation for tests: answers from a queue (default Ok / Yes / nothing)
// and records every text shown.
class ScriptedDialogs : public Dialogs {
 public:
  MsgAnswer message(const QString& text, MsgKind kind, MsgButtons buttons, const QString& caption) override;
  std::optional<QString> prompt(const QString& caption, const QString& label, const QString& initial) override;

  QStringList shown;                     // every message and prompt label, in order
  QList<MsgButtons> buttonSets;          // the buttons of every message, in order
  QList<MsgAnswer> answers;              // next answers to give to message()
  QList<std::optional<QString>> replies; // next replies to give to prompt()

  std::optional<QString> fileName(bool save, const QString& caption, const QString& filter,
                                  const QString& initial) override;
  // Answered from `files` as well.
  std::optional<QString> folderName(const QString& caption, const QString& initial) override;
  int modal(QDialog& form) override;
  QList<std::optional<QString>> files;   // next answers to give to fileName() and folderName()
  // Records "font: " and the initial face in `shown`, answers from `fonts`.
  std::optional<FontChoice> font(const QString& initialFace) override;
  QList<std::optional<FontChoice>> fonts; // next answers to give to font()
  // Answers a modal form: it acts on the form (clicks, edits) and returns the form's result.
  // Without it a form is answered as closed without a button (Rejected) and never shown.
  std::function<int(QDialog&)> onModal;
};

// Installs a ScriptedDialogs for the lifetime of the guard.
class ScopedScriptedDialogs {
 public:
  ScopedScriptedDialogs() { SetDialogs(&d_); }
  ~ScopedScriptedDialogs() { SetDialogs(nullptr); }
  ScriptedDialogs* operator->() { return &d_; }
  ScriptedDialogs& get() { return d_; }

 private:
  ScriptedDialogs d_;
};

}  // namespace kelvo
