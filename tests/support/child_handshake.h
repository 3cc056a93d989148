// A child program that waits for its test: the child tells that it runs by creating the file
// "running" in its folder, then reads a line from the named pipe "go" there. The test's
// `whileRunning` is called from the event loop its code serves while waiting for the child, once
// that file is there; then the line is written and the child goes on. Nothing here depends on how
// long the child takes to start.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kelvo::test {

class ChildHandshake {
 public:
  // The lines of a shell script that take part; the script's working folder is `folder`.
  static constexpr const char* kScript = ": > running\nread go < go\n";

  ChildHandshake(const QString& folder, std::function<void()> whileRunning)
      : running_(QDir(folder).filePath(QStringLiteral("running"))), whileRunning_(std::move(whileRunning)) {
    const QString go = QDir(folder).filePath(QStringLiteral("go"));
    QFile::remove(running_);
    QFile::remove(go);
    EXPECT_EQ(::mkfifo(QFile::encodeName(go).constData(), 0600), 0);
    // Held open for reading and writing: the child's opening never waits, and the line written
    // before the child reads stays in the pipe until it does.
    fd_ = ::open(QFile::encodeName(go).constData(), O_RDWR | O_CLOEXEC);
    EXPECT_GE(fd_, 0);
    watcher_.addPath(folder);
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] {
      if (called_ || !QFile::exists(running_)) return;
      called_ = true;
      if (whileRunning_) whileRunning_();
      Release();
    });
  }
  ~ChildHandshake() {
    Release();
    if (fd_ >= 0) ::close(fd_);
  }
  ChildHandshake(const ChildHandshake&) = delete;
  ChildHandshake& operator=(const ChildHandshake&) = delete;

  // Lets the child go on (at once if it has not come to its wait yet).
  void Release() {
    if (released_ || fd_ < 0) return;
    released_ = true;
    EXPECT_EQ(::write(fd_, "go\n", 3), 3);
  }
  // Whether `whileRunning` was called.
  bool Called() const { return called_; }

 private:
  QString running_;
  std::function<void()> whileRunning_;
  QFileSystemWatcher watcher_;
  int fd_ = -1;
  bool called_ = false;
  bool released_ = false;
};

}  // namespace kelvo::test
