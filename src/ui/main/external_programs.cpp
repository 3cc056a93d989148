// External programs started from the menu: the environment header on the clipboard, the program
// run as a child process while the window stays responsive, then its answer from the clipboard.
#include "ui/main/main_window.h"

#include "canvas/commands/external_answer.h"
#include "platform/gui/dialogs.h"
#include "settings/dialog_settings_file.h"
#include "ui/main/program_list_dialog.h"
#include "ui/panels/text/clipboard_import_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

namespace kelvo {

void TFKelvo1::InstallExternalProgramSteps() {
  externalSteps.chooseProgram = [this]() -> std::optional<QString> {
    TFprog1 form(DialogSettingsFileName(ExePath), this);
    const QWidget* tools = findChild<QWidget*>(QStringLiteral("ToolBar4"));
    form.move(x() + (tools ? tools->width() : 0) + 10, y() + 80);
    dialogs().modal(form);
    // Closing without a run forgets the program chosen before.
    return form.ProHan ? form.f_name : QString();
  };
  externalSteps.environmentHeader = [this] {
    QStringList lines;
    Gaibuclip_read(PanelCanvas(), lines);
    return lines;
  };
  // The answer is read as the clipboard-text import does it, hidden.
  externalSteps.executeAnswer = [this] {
    TFexel1 form(PanelCanvas(), MainSettingsFile(), DriveKakikomi, this);
    form.Button1Click();
  };
}

bool TFKelvo1::ExternalProgramsBuilt() const {
  const ExternalProgramSteps& s = externalSteps;
  return s.chooseProgram && s.environmentHeader && s.executeAnswer;
}

bool TFKelvo1::ExternalProgramRunning() const { return gaibuProcess_ && gaibuProcess_->Running(); }

void TFKelvo1::Action74Execute() {
  if (!ExternalProgramsBuilt() || ExternalProgramRunning()) return;
  const std::optional<QString> chosen = externalSteps.chooseProgram();
  Actions[75]->setEnabled(false);
  if (!chosen || chosen->isEmpty()) return;
  Gaibu_fullname = *chosen;
  RunExternalProgram();
  Actions[75]->setEnabled(true);
}

void TFKelvo1::Action75Execute() {
  if (Gaibu_fullname.isEmpty() || !ExternalProgramsBuilt() || ExternalProgramRunning()) return;
  RunExternalProgram();
}

bool TFKelvo1::RunExternalProgram() {
  QClipboard* clip = QApplication::clipboard();
  const QStringList header = externalSteps.environmentHeader();
  const QString headerText = header.join(QStringLiteral("\r\n"));
  if (!header.isEmpty()) {
    clip->clear();
    clip->setText(headerText);
  }
  if (!gaibuProcess_) gaibuProcess_ = new ChildProcess(this);
  // The wait serves events: neither action may start a second run meanwhile.
  Actions[74]->setEnabled(false);
  Actions[75]->setEnabled(false);
  const ProcessResult r =
      gaibuProcess_->Run({Gaibu_fullname, {}, QFileInfo(Gaibu_fullname).absolutePath()});
  Actions[74]->setEnabled(true);
  Actions[75]->setEnabled(true);
  if (r.outcome == ProcessOutcome::FailedToStart) {
    // Whatever the clipboard holds is no answer of this program: never execute it.
    dialogs().message(QStringLiteral("外部プログラムを起動できません。\n") + Gaibu_fullname + QStringLiteral("\n") + r.error,
                      MsgKind::Error, MsgButtons::Ok);
    return false;
  }
  if (ToolButtonOf[24]) ToolButtonOf[24]->click();
  // The program answers by replacing the clipboard; our own header left there is no answer.
  const QString answer = clip->text();
  if (!header.isEmpty() && answer == headerText) return true;
  externalSteps.executeAnswer();
  return true;
}

}  // namespace kelvo
