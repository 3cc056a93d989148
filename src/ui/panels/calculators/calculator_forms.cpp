// Placement, showing and error handling of the calculator forms; their settings file.
#include "ui/panels/calculators/calculator_forms.h"

#include "evaluators/calculator_helpers.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/dialog_settings_file.h"
#include "ui/panels/common/command_panel.h"

#include <QDialog>
#include <QWidget>

namespace kelvo {

CalculatorSettingsFile CalculatorSettings(const PanelHost& host) {
  return {DialogSettingsFileName(host.ProgramFolder()), host.ProgramFolderWritable()};
}

bool SaveCalculatorSettings(const CalculatorSettingsFile& file, const std::function<void(MemIniFile&)>& write) {
  if (!file.writable || file.fileName.isEmpty()) return false;
  MemIniFile ini(file.fileName);
  if (ini.LoadFailed()) return false;
  write(ini);
  return ini.UpdateFile();
}

QPoint CalculatorFormPosition(const QRect& mainFrame, int toolStripWidth, int offset) {
  return {mainFrame.left() + toolStripWidth + offset, mainFrame.top() + 80};
}

QPoint CatalogueFormPosition(const QRect& mainFrame, int formWidth) {
  // C++ division truncates toward zero, as the placement asks for a negative difference too.
  return {mainFrame.left() + (mainFrame.width() - formWidth) / 2, mainFrame.top() + 80};
}

int ToolStripWidth(const QWidget* w) {
  const QWidget* main = w ? w->window() : nullptr;
  const QWidget* tools = main ? main->findChild<QWidget*>(QStringLiteral("Panel3")) : nullptr;
  return tools ? tools->width() : 0;
}

void ShowCalculatorForm(std::unique_ptr<QDialog> form, QPoint at) {
  form->move(at);
  dialogs().modal(*form);
}

void RunCalculatorButton(const std::function<void()>& work) {
  try {
    work();
  } catch (const CalcError& e) {
    dialogs().message(e.message(), MsgKind::Error);
  }
}

void CopyReportLines(const QString& report) {
  if (report.isEmpty()) return;
  QString lines = report;
  lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  clipboard().setText(lines);
}

}  // namespace kelvo
