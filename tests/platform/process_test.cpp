// Child programs: arguments arrive unchanged, the working folder holds, a time limit or a cancel
// ends the whole process group, and a missing program fails to start.
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace kelvo {
namespace {

QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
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
  const ProcessResult r = p.Run({"/bin/sh", {"-c", "exit 7"}, {}});
  EXPECT_EQ(r.outcome, ProcessOutcome::Finished);
  EXPECT_EQ(r.exitCode, 7);
}

TEST(ChildProcess, MissingProgramOrFolderFailsToStart) {
  QTemporaryDir dir;
  ChildProcess p;
  EXPECT_EQ(p.Run({dir.filePath("no-such-program"), {}, {}}).outcome, ProcessOutcome::FailedToStart);
  EXPECT_EQ(p.Run({"/bin/true", {}, dir.filePath("missing")}).outcome, ProcessOutcome::FailedToStart);
  EXPECT_FALSE(p.Running());
}

// True once `pid` has ended (a zombie has ended too); waits for it to end, as an event of its own.
// The bound only keeps a broken build from hanging: a killed process ends at once.
bool Ends(qint64 pid) {
  const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
  if (fd < 0) return errno == ESRCH;  // already gone
  pollfd p{fd, POLLIN, 0};
  const bool ended = ::poll(&p, 1, 60000) == 1;
  ::close(fd);
  return ended;
}

// A program that starts a second one in its group, tells its process id through a pipe it was
// given, and waits; both must be gone afterwards. The test reads the id on the first turn of the
// run's event loop, before the time limit or the cancel can end the group.
struct GroupCase {
  const char* name;
  bool cancel;
};

class ChildProcessGroup : public testing::TestWithParam<GroupCase> {};

TEST_P(ChildProcessGroup, EndsTheWholeGroup) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);  // only the write end is the child's
  ChildProcess p;
  // bash, which takes descriptors above 9: the second program does not hold the pipe, and the
  // first lets go of it once the id is written, so that the read below ends however the group ends.
  const QString script = QStringLiteral("sleep 1000 %1>&- & echo $! >&%1; exec %1>&-; wait").arg(pipeEnds[1]);
  ProcessRequest request{"/bin/bash", {"-c", script}, {}};
  if (!GetParam().cancel) request.timeLimitMs = 300;
  qint64 child = 0;
  QTimer::singleShot(0, &p, [&] {
    // Ours closed, the read ends with the id or, if the group is gone, with nothing.
    ::close(std::exchange(pipeEnds[1], -1));
    QByteArray line;
    char c;
    while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') line += c;
    child = line.toLongLong();
    if (GetParam().cancel) p.Cancel();
  });
  const ProcessResult r = p.Run(request);
  if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
  ::close(pipeEnds[0]);
  EXPECT_EQ(r.outcome, GetParam().cancel ? ProcessOutcome::Cancelled : ProcessOutcome::TimedOut);
  ASSERT_GT(child, 0);
  EXPECT_TRUE(Ends(child));
}

INSTANTIATE_TEST_SUITE_P(Ends, ChildProcessGroup,
                         testing::Values(GroupCase{"TimeLimit", false}, GroupCase{"Cancel", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second run asked for on the first turn of the first run's event loop is refused; the first
// then waits for nothing but the cancel.
TEST(ChildProcess, SecondRunWhileRunningIsRefused) {
  ChildProcess p;
  ProcessResult inner;
  QTimer::singleShot(0, &p, [&] {
    inner = p.Run({"/bin/true", {}, {}});
    p.Cancel();
  });
  const ProcessResult outer = p.Run({"/bin/sleep", {"1000"}, {}});
  EXPECT_EQ(inner.outcome, ProcessOutcome::FailedToStart);
  EXPECT_EQ(outer.outcome, ProcessOutcome::Cancelled);
}

}  // namespace
}  // namespace kelvo
