// Child programs through QProcess: own process group, nested event loop for the wait, the group
// ended by SIGKILL on cancel or time-out.
#include "platform/process.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace kelvo {

bool ExecutableProgram(const QString& path) {
  const QFileInfo fi(path);
  return !path.isEmpty() && fi.isFile() && fi.isExecutable();
}

ChildProcess::ChildProcess(QObject* parent) : QObject(parent) {}

ChildProcess::~ChildProcess() {
  if (running_) EndGroup();
  if (process_) {
    process_->waitForFinished(1000);
    delete process_;
  }
}

qint64 ChildProcess::ProcessId() const { return running_ && process_ ? process_->processId() : 0; }

void ChildProcess::EndGroup() {
  // The program may have started others: the whole group goes, not just the first process.
  if (groupId_ > 0) ::kill(static_cast<pid_t>(-groupId_), SIGKILL);
  if (process_ && process_->state() != QProcess::NotRunning) process_->kill();
}

void ChildProcess::Cancel() {
  if (!running_) return;
  cancelled_ = true;
  EndGroup();
}

ProcessResult ChildProcess::Run(const ProcessRequest& request) {
  ProcessResult r;
  if (running_) {
    r.error = QStringLiteral("already running");
    return r;
  }
  if (!request.workingFolder.isEmpty() && !QFileInfo(request.workingFolder).isDir()) {
    r.error = QStringLiteral("working folder not found: ") + request.workingFolder;
    return r;
  }
  delete process_;
  process_ = new QProcess(this);
  process_->setProgram(request.program);
  process_->setArguments(request.arguments);
  if (!request.workingFolder.isEmpty()) process_->setWorkingDirectory(request.workingFolder);
  process_->setProcessChannelMode(QProcess::ForwardedChannels);
  process_->setInputChannelMode(QProcess::ForwardedInputChannel);
  // Its own group, so that a cancel reaches everything it starts.
  process_->setChildProcessModifier([] { ::setpgid(0, 0); });
  cancelled_ = timedOut_ = false;
  groupId_ = 0;

  process_->start();
  if (!process_->waitForStarted(-1)) {
    r.error = process_->errorString();
    return r;
  }
  running_ = true;
  groupId_ = process_->processId();

  QEventLoop loop;
  connect(process_, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer limit;
  limit.setSingleShot(true);
  if (request.timeLimitMs > 0) {
    connect(&limit, &QTimer::timeout, this, [this] {
      timedOut_ = true;
      EndGroup();
    });
    limit.start(request.timeLimitMs);
  }
  if (process_->state() != QProcess::NotRunning) loop.exec();
  limit.stop();
  running_ = false;
  if (timedOut_ || cancelled_) {
    // Whatever the first process left behind in its group goes too.
    EndGroup();
    r.outcome = timedOut_ ? ProcessOutcome::TimedOut : ProcessOutcome::Cancelled;
    r.error = timedOut_ ? QStringLiteral("time limit passed") : QStringLiteral("cancelled");
  } else if (process_->exitStatus() == QProcess::CrashExit) {
    r.outcome = ProcessOutcome::Crashed;
    r.error = process_->errorString();
  } else {
    r.outcome = ProcessOutcome::Finished;
    r.exitCode = process_->exitCode();
  }
  groupId_ = 0;
  return r;
}

}  // namespace kelvo
