// What the calculator forms share: where the calculator panel places them, how it shows and frees
// them, the one routine every form button runs its work through (so a refused input is shown and
// the output stays), and the dialog settings file a form reads and writes.
#pragma once

#include "canvas/commands/calc_notices.h"
#include "evaluators/calculator_helpers.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace kelvo {

class MemIniFile;
class PanelHost;

// The dialog settings file of the program folder, and whether the folder may be written.
struct CalculatorSettingsFile {
  QString fileName;
  bool writable = false;
};
// The settings file as the main window gives it.
CalculatorSettingsFile CalculatorSettings(const PanelHost& host);
// Runs `write` on the file's contents and saves it, only when the folder is writable and the file
// could be read (a file that could not be read is never overwritten). True when saved.
bool SaveCalculatorSettings(const CalculatorSettingsFile& file, const std::function<void(MemIniFile&)>& write);

// A calculator form's top left: beside the main window's left tool strip, `offset` (10, 50 or 80)
// pixels to its right and 80 pixels below the window's top.
QPoint CalculatorFormPosition(const QRect& mainFrame, int toolStripWidth, int offset);
// The section catalogue's top left: centred over the main window (the half difference truncated
// toward zero, so a wider form starts left of the window), 80 pixels below its top.
QPoint CatalogueFormPosition(const QRect& mainFrame, int formWidth);
// The width of the main window's left tool strip ("Panel3") above `w`; 0 when there is none.
int ToolStripWidth(const QWidget* w);

// Moves the form to `at`, shows it modally and frees it when the loop ends, also by an error.
void ShowCalculatorForm(std::unique_ptr<QDialog> form, QPoint at);

// Runs a form button's work; a refused conversion or a failed computation (CalcError) ends it with
// its message, and what the form showed before stays.
void RunCalculatorButton(const std::function<void()>& work);

// A calculator's "結果コピー": the report's lines on the clipboard, each ended by CR LF as other
// programs expect; an empty report copies nothing.
void CopyReportLines(const QString& report);

}  // namespace kelvo
