// Child programs: arguments arrive unchanged, the working folder holds, a time limit or a cancel
// ends the whole process group, and a missing program fails to start.
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace kelvo {
namespace {

QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// True while `pid` is a live (not zombie) process.
bool Alive(qint64 pid) {
  const QString stat = ReadText(QStringLiteral("/proc/%1/stat").arg(pid));
  if (stat.isEmpty()) return false;
  const int close = stat.lastIndexOf(QLatin1Char(')'));
  return close > 0 && stat.mid(close + 2, 1) != QLatin1String("Z");
}

TEST(ChildProcess, ArgumentsArriveUnchangedInTheWorkingFolder) {
  QTemporaryDir dir;
  const QString out = dir.filePath("args.txt");
  const QStringList args = {"a b", "$(touch boom)", "x;y|z", "'q\"", "*", ""};
  ChildProcess p;
  const ProcessResult r = p.Run({"/bin/sh",
                                 QStringList{"-c", "pwd > cwd.txt; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt",
                                             "sh"} + args,
                                 dir.path()});
  ASSERT_EQ(r.outcome, ProcessOutcome::Finished);
  EXPECT_EQ(r.exitCode, 0);
  QString expected;
  for (const QString& a : args) expected += QLatin1Char('[') + a + QStringLiteral("]\n");
  EXPECT_EQ(ReadText(out), expected);
  EXPECT_EQ(ReadText(dir.filePath("cwd.txt")).trimmed(), QDir(dir.path()).canonicalPath());
  EXPECT_FALSE(QFile::exists(dir.filePath("boom")));
}

TEST(ChildProcess, ExitCodeIsReported) {
  ChildProcess p;
  const ProcessResult r = p.Run({"/bin/sh", {"-c", "exit 7"}});
  EXPECT_EQ(r.outcome, ProcessOutcome::Finished);
  EXPECT_EQ(r.exitCode, 7);
}

TEST(ChildProcess, MissingProgramOrFolderFailsToStart) {
  QTemporaryDir dir;
  ChildProcess p;
  EXPECT_EQ(p.Run({dir.filePath("no-such-program"), {}}).outcome, ProcessOutcome::FailedToStart);
  EXPECT_EQ(p.Run({"/bin/true", {}, dir.filePath("missing")}).outcome, ProcessOutcome::FailedToStart);
  EXPECT_FALSE(p.Running());
}

// A program that starts a second one in its group and waits; both must be gone afterwards.
struct GroupCase {
  const char* name;
  bool cancel;
};

class ChildProcessGroup : public testing::TestWithParam<GroupCase> {};

TEST_P(ChildProcessGroup, EndsTheWholeGroup) {
  QTemporaryDir dir;
  const QString pidFile = dir.filePath("child.pid");
  ChildProcess p;
  ProcessRequest request{"/bin/sh", {"-c", "sleep 30 & echo $! > child.pid; wait"}, dir.path()};
  if (GetParam().cancel) {
    QTimer::singleShot(300, &p, [&p] { p.Cancel(); });
  } else {
    request.timeLimitMs = 300;
  }
  const ProcessResult r = p.Run(request);
  EXPECT_EQ(r.outcome, GetParam().cancel ? ProcessOutcome::Cancelled : ProcessOutcome::TimedOut);
  const qint64 child = ReadText(pidFile).trimmed().toLongLong();
  ASSERT_GT(child, 0);
  for (int i = 0; i < 100 && Alive(child); ++i) usleep(10000);
  EXPECT_FALSE(Alive(child));
}

INSTANTIATE_TEST_SUITE_P(Ends, ChildProcessGroup,
                         testing::Values(GroupCase{"TimeLimit", false}, GroupCase{"Cancel", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChildProcess, SecondRunWhileRunningIsRefused) {
  ChildProcess p;
  ProcessResult inner;
  QTimer::singleShot(100, &p, [&] {
    inner = p.Run({"/bin/true", {}});
    p.Cancel();
  });
  const ProcessResult outer = p.Run({"/bin/sleep", {"10"}});
  EXPECT_EQ(inner.outcome, ProcessOutcome::FailedToStart);
  EXPECT_EQ(outer.outcome, ProcessOutcome::Cancelled);
}

}  // namespace
}  // namespace kelvo
