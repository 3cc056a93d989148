// External programs run from the menu, with stand-ins for the program list, the environment
// header and the answer's execution: the order of the steps, the working folder, a program that
// does not start, an answer that is only our header, and no second run while one waits.
#include "ui/main/main_window.h"

#include "canvas/commands/copy_buffer_stock.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/child_handshake.h"
#include "support/qstring_print.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/files/file_panel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

// Runs a real shell script from the main window's actions 74 and 75, with the steps around it
// replaced by lambdas that write to one shared log, so the log shows which steps ran and in what
// order. Action 74 chooses a program, puts the header on the clipboard, starts the program and
// hands the clipboard on as the answer; 75 does the same without choosing. FilePanelWindowTest
// keeps the window's own steps and checks the start state, placing stock and reading an answer.
class LogPanel : public CommandPanel {
 public:
  LogPanel(int slot, PanelHost& h, QStringList& log) : CommandPanel(h) { log.append(QStringLiteral("panel %1").arg(slot)); }
};

class ExternalProgramsTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TFKelvo1> w;
  QStringList log;
  QString program;  // what the program list returns
  QStringList header = {"read_begin", "hp 1", "read_end"};

  void SetUp() override {
    w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
    // Set after the constructor, so a panel opened at start is not logged. With every slot
    // reported as built, later panels come from makePanel.
    w->panelBuilt = [](int) { return true; };
    w->makePanel = [this](int slot, PanelHost& h) { return new LogPanel(slot, h, log); };
    w->externalSteps.chooseProgram = [this]() -> std::optional<QString> {
      log.append("choose");
      return program;
    };
    w->externalSteps.environmentHeader = [this] {
      log.append("header");
      return header;
    };
    w->externalSteps.executeAnswer = [this] { log.append("answer: " + QApplication::clipboard()->text()); };
    // Whether the actions are enabled depends on the steps just installed, so it must be worked
    // out again.
    w->UpdateActionAvailability();
  }
  // The lambdas in the window use log, program and header, which are declared after w and so
  // destroyed before it. The window must go while they still exist.
  void TearDown() override { w.reset(); }
  // A program in its own folder: records its working folder, then does `body`.
  QString Script(const char* body) {
    QDir().mkpath(dir.filePath("prog dir"));
    // The spaces in the folder and file name check that the path reaches the system as one piece.
    const QString path = dir.filePath("prog dir/run it.sh");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The path is relative, so ran.txt lands in whatever folder the program was started in.
    f.write("#!/bin/sh\npwd > ran.txt\n");
    f.write(body);
    // The script must be written out and closed before it is run; a file still open for writing
    // may be refused.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
};

TEST_F(ExternalProgramsTest, StepsRunInOrderAndTheAnswerIsExecuted) {
  EXPECT_TRUE(w->Actions[74]->isEnabled());
  EXPECT_FALSE(w->Actions[75]->isEnabled());  // nothing ran yet
  program = Script(test::ChildHandshake::kScript);
  {
    // The program answers by replacing the clipboard while it runs.
    test::ChildHandshake answer(dir.filePath("prog dir"), [] { QApplication::clipboard()->setText("answer text"); });
    w->Actions[74]->trigger();
    EXPECT_TRUE(answer.Called());
  }
  // Compared right after trigger(), which therefore has to return only when the program has ended
  // and its answer was handled.
  EXPECT_EQ(log, (QStringList{"choose", "header", "panel 15", "answer: answer text"}));
  QFile ran(dir.filePath("prog dir/ran.txt"));
  ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
  // The canonical path is used because pwd may print the temporary folder with its symbolic links
  // resolved.
  EXPECT_EQ(QString::fromUtf8(ran.readAll()).trimmed(), QDir(dir.filePath("prog dir")).canonicalPath());
  EXPECT_TRUE(w->Actions[75]->isEnabled());
  // Again with the same program, without choosing.
  log.clear();
  header.clear();  // no header: the clipboard is left as it is and read as the answer
  QApplication::clipboard()->clear();
  test::ChildHandshake again(dir.filePath("prog dir"), {});
  w->Actions[75]->trigger();
  // The empty clipboard still counts as an answer, since no header was written that it could
  // equal.
  EXPECT_EQ(log, (QStringList{"header", "panel 15", "answer: "}));
}

TEST_F(ExternalProgramsTest, OurOwnHeaderIsNoAnswerAndAMissingProgramRunsNothing) {
  // The script ends without touching the clipboard, so the header is still there and must not be
  // executed.
  program = Script("exit 0\n");
  w->Actions[74]->trigger();
  EXPECT_EQ(log, (QStringList{"choose", "header", "panel 15"}));
  // The header lines are joined by CR LF, with none after the last.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("read_begin\r\nhp 1\r\nread_end"));

  log.clear();
  program = dir.filePath("missing/program");
  w->Actions[74]->trigger();
  // The header is prepared before the start is tried, but a failed start opens no panel and
  // executes nothing.
  EXPECT_EQ(log, (QStringList{"choose", "header"}));
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_TRUE(shown->shown[0].startsWith(QStringLiteral("外部プログラムを起動できません。")));
}

TEST_F(ExternalProgramsTest, NoSecondRunAndNoCloseWhileTheProgramRuns) {
  program = Script(test::ChildHandshake::kScript);
  // Starts as true so that false below proves close() was called and refused.
  bool closed = true;
  // This runs while the script waits, inside the first trigger(), so the calls below re-enter the
  // window in the middle of a run.
  test::ChildHandshake running(dir.filePath("prog dir"), [&] {
    EXPECT_TRUE(w->ExternalProgramRunning());
    EXPECT_FALSE(w->Actions[74]->isEnabled());
    w->Actions[74]->trigger();
    // Triggering a disabled action does nothing, so the handler is also called directly to show
    // that it refuses by itself.
    w->Action75Execute();
    closed = w->close();
  });
  w->Actions[74]->trigger();
  EXPECT_TRUE(running.Called());
  EXPECT_FALSE(closed);
  // One entry each: neither attempt during the run got as far as choosing a program or building a
  // header.
  EXPECT_EQ(log.count("choose"), 1);
  EXPECT_EQ(log.count("header"), 1);
  EXPECT_FALSE(w->ExternalProgramRunning());
}

TEST_F(ExternalProgramsTest, WithoutTheProgramListTheActionsStayDisabled) {
  w->externalSteps = {};
  w->UpdateActionAvailability();
  EXPECT_FALSE(w->Actions[74]->isEnabled());
  EXPECT_FALSE(w->Actions[75]->isEnabled());
}

// The window as it starts, with its own panels and answer reader.
class FilePanelWindowTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  ScopedMemoryClipboard clip;
  std::unique_ptr<TFKelvo1> w;
  void SetUp() override { w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}}); }
  void TearDown() override { w.reset(); }
  TcadBox& Canvas() { return w->PanelCanvas(); }
};

TEST_F(FilePanelWindowTest, StartsWithTheFilePanelAndTheExternalActions) {
  EXPECT_TRUE(qobject_cast<TFrame16*>(w->OpenPanel()));
  EXPECT_TRUE(w->Actions[24]->isChecked());
  EXPECT_TRUE(w->Actions[49]->isEnabled());
  EXPECT_TRUE(w->Actions[74]->isEnabled());
  EXPECT_EQ(Canvas().FButonType, dtNo);
}

TEST_F(FilePanelWindowTest, StockActionPlacesTheClipboardStock) {
  // The smallest line that can be stocked, from the origin to (10, 0), with flg set so that
  // StockSelection finds it.
  Rdata d;
  d.ztyp = DrSen;
  d.typ = d.col = 1;
  d.x2 = 10;
  d.flg = 1;
  Canvas().MyDraw1().data_add(d);
  ASSERT_TRUE(StockSelection(Canvas()));
  w->ActionExecute(49);
  EXPECT_TRUE(qobject_cast<TFrame16*>(w->OpenPanel()));
  EXPECT_TRUE(w->Actions[24]->isChecked());
  EXPECT_EQ(Canvas().FButonType, dtCopyTazuMen);
  EXPECT_EQ(Canvas().MyDraw1().FCopydata.size(), 1u);
  // Running the file panel's action again ends the placing and returns the canvas to dtNo.
  w->ActionExecute(24);
  EXPECT_EQ(Canvas().FButonType, dtNo);
}

TEST_F(FilePanelWindowTest, TheAnswerIsReadIntoTheCopyBuffer) {
  // One line and one dot between the begin and end marks give two entries in the copy buffer, in
  // the order written, so the dot is entry 1.
  clip->setText(QStringLiteral("write_begin\r\nzusun_set\r\nline:0:0:10:0:0:1:1\r\ndot:1:1:2\r\nwrite_end\r\n"));
  // Called directly, so the window's own reader is tested without starting a program.
  w->externalSteps.executeAnswer();
  EXPECT_EQ(Canvas().FButonType, dtCopyZukei);
  ASSERT_EQ(Canvas().MyDraw1().FCopydata.size(), 2u);
  EXPECT_EQ(Canvas().MyDraw1().FCopydata[1].ztyp, DrTen);
  EXPECT_TRUE(shown->shown.isEmpty());
}

}  // namespace
}  // namespace kelvo
