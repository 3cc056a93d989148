// The run of an external transform: the configured runner program started on the batch file
// with the option string's tokens (never through a shell), a modal wait box with cancel and a
// time limit, and the answer added to the drawing as one undo step only when it is valid.
#pragma once

#include "platform/process.h"
#include "settings/external_runner.h"

#include <QString>
#include <QStringList>

#include <vector>

class QDialog;
class QWidget;

namespace kelvo {

struct RGdata;
class ExternalSteps;
class TGaibuhen;
class TcadBox;

// The runner's program and fixed arguments from its setting. False with `reason` (naming the
// setting) when none is configured or the program is no executable regular file.
bool ResolveRunner(const ExternalRunnerRec& runner, QString& program, QStringList& arguments, QString& reason);

// The option string split at blanks into the arguments after the batch file's path (as %1..%9
// are). False with `refused` set to the first token holding a character a command interpreter
// acts on (& | < > ^ % " or a control character).
bool SplitOptionTokens(const QString& optionstr, QStringList& tokens, QString& refused);

// Adds the answer's records in order on the write group and layer, joining the current undo
// step: lines, circles and arcs, points (line type 1), texts and vertical texts.
void AddExternalAnswer(TcadBox& box, const std::vector<RGdata>& records);

// How a run ended.
enum class ExternalRunResult {
  NotStarted,  // no runner, a refused token, an exchange file that could not be written, no start
  Ended,       // cancelled, timed out or crashed: nothing changed
  Unanswered,  // the program finished but left no valid answer: nothing changed
  Applied,     // the answer was added (with the "#ht" deletion) as one undo step
};

class ExternalRun {
 public:
  // Runs `batch` (its file FF_name) with the answers gathered in `steps`; messages say why
  // nothing changed. `owner` parents the wait box.
  ExternalRunResult Run(TcadBox& box, TGaibuhen& batch, const ExternalSteps& steps, const QString& FF_name,
                        QWidget* owner);
  // The wait box while the program runs; null otherwise.
  QDialog* WaitBox() const { return waitBox_; }

 private:
  ChildProcess child_;
  QDialog* waitBox_ = nullptr;
};

}  // namespace kelvo
