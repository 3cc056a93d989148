// Child programs: started from an argument list (never through a shell) in a working folder and
// their own process group, waited for while the caller's events are served, with cancel and a
// time limit that end the whole group.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace kelvo {

// Whether `path` names an existing regular file the user may execute.
bool ExecutableProgram(const QString& path);

// What to start.
struct ProcessRequest {
  QString program;          // full path, or a name looked up on PATH
  QStringList arguments;    // passed one by one, unchanged
  QString workingFolder;    // empty: the caller's
  int timeLimitMs = 0;      // 0: no limit
};

// How a run ended.
enum class ProcessOutcome {
  Finished,       // the program ended on its own (see exitCode)
  FailedToStart,  // missing, not executable, or the working folder does not exist
  TimedOut,       // the time limit passed; the group was ended
  Cancelled,      // Cancel() was called; the group was ended
  Crashed,        // ended by a signal it did not ask for
};

struct ProcessResult {
  ProcessOutcome outcome = ProcessOutcome::FailedToStart;
  int exitCode = -1;
  QString error;  // why it did not start or finish, for a message
};

// One child program. Run() returns when it ended; while it runs the calling thread's event loop
// is served, so a window stays responsive. One run at a time per object.
class ChildProcess : public QObject {
  Q_OBJECT

 public:
  explicit ChildProcess(QObject* parent = nullptr);
  ~ChildProcess() override;

  ProcessResult Run(const ProcessRequest& request);
  // Ends the running program's whole process group; Run() then returns Cancelled.
  void Cancel();
  bool Running() const { return running_; }
  // The process id of the running program (its group id too); 0 when none.
  qint64 ProcessId() const;

 private:
  void EndGroup();

  QProcess* process_ = nullptr;
  bool running_ = false;
  bool cancelled_ = false;
  bool timedOut_ = false;
  qint64 groupId_ = 0;
};

}  // namespace kelvo
