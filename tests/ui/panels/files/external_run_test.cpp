// The external transform run with small shell scripts as the configured runner: the answer and
// the "#ht" deletion as one undo step; no runner, a refused option, a time-out, a cancel, a crash
// and an unanswered file change nothing; options reach the runner as plain arguments; "#hr"
// repeats only after an answer.
#include "canvas/canvas_fixture.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "support/child_handshake.h"
#include "support/qstring_print.h"
#include "ui/panels/files/external_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace kelvo {
namespace {

using namespace panel_note;

struct RunBoard : test::CanvasFixture, PanelHost, testing::Test {
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  ComboListStore store;
  QTemporaryDir dir;
  int refreshed = 0;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RefreshDrawingContent() override { ++refreshed; }
  void RunHandOverAction(int) override {}
  void FocusCanvas() override {}

  RunBoard() {
    box->FWriteGrupe_No() = 0;
    box->FGrupe_Scale().fill(1);
    // Two lines of the drawing; the first one selected.
    box->AddLineEntity(box->MyDraw1(), 0, 0, 10, 0);
    box->AddLineEntity(box->MyDraw1(), 0, 5, 10, 5);
    box->MyDraw1().Dcls();
    box->MyDraw1().Fdata[0].flg = 1;
  }

  QString Write(const QString& name, const QByteArray& text, bool executable) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    if (executable) f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  // The runner: records its arguments and working folder, then does `body`.
  void Runner(const QByteArray& body, int timeLimit = 60) {
    settings().externalRunner.program = Write(QStringLiteral("runner.sh"),
                                              "#!/bin/sh\n: > args.txt\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> args.txt; done\n"
                                              "pwd > cwd.txt\n" + body + "\n",
                                              true);
    settings().externalRunner.timeLimitSeconds = timeLimit;
  }
  QString Batch(const QByteArray& directives) {
    return Write(QStringLiteral("t.bat"), "@echo off\r\nREM #jww\r\n" + directives, false);
  }
  QStringList Args() {
    QFile f(dir.filePath(QStringLiteral("args.txt")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  std::vector<std::string> Elements() { return test::ElementBytes(box->MyDraw1()); }
};

constexpr const char* kAnswerOneLine = "printf '0 0 100 100\\r\\n' > jwc_temp.txt";
// A runner that only a time limit or a cancel ends: it waits on a pipe nobody writes to.
constexpr const char* kWaitForTheEnd = "mkfifo never; read x < never";

// Calls `shown` for every widget shown while it exists.
class ShowWatch : public QObject {
 public:
  explicit ShowWatch(std::function<void(QObject*)> shown) : shown_(std::move(shown)) {
    qApp->installEventFilter(this);
  }
  ~ShowWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) shown_(watched);
    return false;
  }

 private:
  std::function<void(QObject*)> shown_;
};

TEST_F(RunBoard, AnswerAndDeletionAreOneUndoStep) {
  Runner(kAnswerOneLine);
  const std::vector<std::string> before = Elements();
  TFrame31 panel(*this);
  panel.OpenBatch(Batch("REM #ht1\r\n"));
  EXPECT_EQ(panel.LastResult(), ExternalRunResult::Applied);
  const Tdrawinp& s = box->MyDraw1();
  ASSERT_EQ(s.Fdata.size(), 2u);  // the selected line went, the answer's line came
  const auto added = std::find_if(s.Fdata.begin(), s.Fdata.end(), [](const Rdata& d) { return d.x2 == 100; });
  ASSERT_NE(added, s.Fdata.end());
  EXPECT_EQ(added->y2, 100);
  EXPECT_EQ(std::count_if(s.Fdata.begin(), s.Fdata.end(), [](const Rdata& d) { return d.y1 == 0 && d.x2 == 10; }), 0);
  EXPECT_EQ(box->FButonType, dtNo);
  EXPECT_GT(refreshed, 0);
  EXPECT_TRUE(panel.SpeedButton13->isEnabled());
  // The runner got the batch file's path and ran in its folder.
  EXPECT_EQ(Args(), QStringList{QFileInfo(dir.filePath("t.bat")).absoluteFilePath()});
  Undo2(*box);
  EXPECT_EQ(Elements(), before);
}

TEST_F(RunBoard, RunsThatGiveNoAnswerChangeNothing) {
  struct Case {
    const char* name;
    QByteArray body;  // the runner's work; empty: no runner configured
    int timeLimit;
    bool cancel;
    ExternalRunResult result;
    const char* message;  // part of the message shown
  };
  const Case cases[] = {
      {"no runner configured", "", 60, false, ExternalRunResult::NotStarted, "[ExternalRunner] program"},
      {"unanswered file", "exit 3", 60, false, ExternalRunResult::Unanswered, "外部変形は実行されませんでした。"},
      {"time limit", kWaitForTheEnd, 1, false, ExternalRunResult::Ended, "制限時間"},
      // The runner ends unanswered after the handshake unless the cancel ended it first.
      {"cancel in the wait box", test::ChildHandshake::kScript, 60, true, ExternalRunResult::Ended, "中止しました"},
      {"crash", "kill -SEGV $$", 60, false, ExternalRunResult::Ended, "異常終了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown->shown.clear();
    QFile::remove(dir.filePath("jwc_temp.txt"));
    QFile::remove(dir.filePath("args.txt"));
    settings().externalRunner = {};
    if (!c.body.isEmpty()) Runner(c.body, c.timeLimit);
    const std::vector<std::string> before = Elements();
    TFrame31 panel(*this);
    bool waitBoxShown = false;
    ShowWatch watch([&](QObject* shown) { waitBoxShown |= shown && shown == panel.Runner().WaitBox(); });
    // The wait box's cancel is clicked once the runner says it runs.
    std::optional<test::ChildHandshake> running;
    if (c.cancel)
      running.emplace(dir.path(), [&] {
        ASSERT_TRUE(panel.Runner().WaitBox());
        EXPECT_TRUE(waitBoxShown);
        panel.Runner().WaitBox()->findChild<QPushButton*>()->click();
      });
    panel.OpenBatch(Batch("REM #ht1\r\n"));
    EXPECT_EQ(waitBoxShown, !c.body.isEmpty());
    EXPECT_EQ(panel.LastResult(), c.result);
    EXPECT_EQ(Elements(), before);  // not even the selected line was deleted
    ASSERT_FALSE(shown->shown.isEmpty());
    EXPECT_TRUE(shown->shown.join("\n").contains(QString::fromUtf8(c.message))) << shown->shown.join("\n").toStdString();
    // Without a runner nothing was written either.
    if (c.body.isEmpty()) {
      EXPECT_FALSE(QFile::exists(dir.filePath("jwc_temp.txt")));
    }
    box->MyDraw1().Fdata[0].flg = 1;  // selected again for the next case
  }
}

TEST_F(RunBoard, OptionsArePlainArgumentsAndRefusedTokensStartNothing) {
  Runner(kAnswerOneLine);
  const QString batch = Batch("REM #c 値/ \r\n");
  {
    TFrame31 panel(*this);
    panel.OpenBatch(batch);
    ASSERT_EQ(panel.Page(), 2);
    panel.Steps().optionstr.clear();
    // A command substitution stays text: the runner receives it, no shell runs it.
    panel.ComboBox1->setEditText(QStringLiteral("$(touch x)"));
    panel.CadMessage(kPointPicked);
    EXPECT_EQ(panel.LastResult(), ExternalRunResult::Applied);
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("x")));
    const QStringList args = Args();
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[1], QStringLiteral("$(touch"));
    EXPECT_EQ(args[2], QStringLiteral("x)"));
  }
  for (const char* token : {"a&b", "a|b", "a<b", "a>b", "a^b", "%PATH%", "a\"b", "a\tb"}) {
    SCOPED_TRACE(token);
    QFile::remove(dir.filePath("args.txt"));
    QFile::remove(dir.filePath("jwc_temp.txt"));
    shown->shown.clear();
    const std::vector<std::string> before = Elements();
    TFrame31 panel(*this);
    panel.OpenBatch(batch);
    panel.ComboBox1->setEditText(QString::fromUtf8(token));
    panel.CadMessage(kPointPicked);
    EXPECT_EQ(panel.LastResult(), ExternalRunResult::NotStarted);
    EXPECT_FALSE(QFile::exists(dir.filePath("args.txt")));  // the runner never started
    EXPECT_FALSE(QFile::exists(dir.filePath("jwc_temp.txt")));
    EXPECT_EQ(Elements(), before);
    ASSERT_EQ(shown->shown.size(), 1);
    EXPECT_TRUE(shown->shown[0].contains(QStringLiteral("使えない文字")));
  }
}

TEST_F(RunBoard, RepeatOnlyAfterAnAnsweredRunOfAFileThatAsks) {
  // A file that asks nothing never repeats by itself.
  Runner("echo run >> count.txt\n" + QByteArray(kAnswerOneLine));
  {
    TFrame31 panel(*this);
    panel.OpenBatch(Batch("REM #hr\r\n"));
    EXPECT_EQ(panel.LastResult(), ExternalRunResult::Applied);
  }
  QFile count(dir.filePath("count.txt"));
  ASSERT_TRUE(count.open(QIODevice::ReadOnly));
  EXPECT_EQ(count.readAll().count('\n'), 1);
  count.close();
  // A file with a pick starts again at its pick after each answered run.
  TFrame31 panel(*this);
  panel.OpenBatch(Batch("REM #hr\r\nREM #1 点\r\n"));
  EXPECT_EQ(panel.Page(), 3);
  box->SunPo.Enc_za = {1, 2};
  panel.CadMessage(kPointPicked);
  EXPECT_EQ(panel.LastResult(), ExternalRunResult::Applied);
  EXPECT_EQ(panel.Page(), 3);  // asked again
  EXPECT_EQ(panel.Steps().si_kazu, 1);
}

TEST_F(RunBoard, StopAndResumeThePicksOfAPanel) {
  Runner(kAnswerOneLine);
  TFrame31 panel(*this);
  panel.OpenBatch(Batch("REM #1 始点\r\nREM #2 終点\r\n"));
  EXPECT_EQ(panel.Page(), 3);
  EXPECT_EQ(box->FButonType, dttenGaibuopt);
  box->SunPo.Enc_za = {1, 2};
  panel.CadMessage(kPointPicked);
  panel.Stop();  // "中止"
  EXPECT_EQ(panel.Page(), 0);
  EXPECT_EQ(box->FButonType, dttenGaibuopt);  // a click on the canvas goes on
  box->SunPo.Enc_za = {3, 4};
  panel.CadMessage(kPointPicked);
  EXPECT_EQ(panel.LastResult(), ExternalRunResult::Applied);
  EXPECT_EQ(panel.Steps().Siteitenza[1], (Tpointdbl{3, 4}));
}

TEST_F(RunBoard, PicksOfAStoppedRunLeaveTheCopyBufferAtTheNextStart) {
  Runner(kAnswerOneLine);
  TFrame31 panel(*this);
  box->MyDraw1().Copydata_add(box->MyDraw1().Fdata[1], 200);
  panel.OpenBatch(Batch("REM #1ln 線\r\n"));
  EXPECT_TRUE(box->MyDraw1().FCopydata.empty());
}

TEST_F(RunBoard, ExchangeFileIsNeverWrittenThroughALink) {
  Runner(kAnswerOneLine);
  const QString target = Write(QStringLiteral("elsewhere.txt"), "keep", false);
  ASSERT_TRUE(QFile::link(target, dir.filePath(QStringLiteral("jwc_temp.txt"))));
  const std::vector<std::string> before = Elements();
  TFrame31 panel(*this);
  panel.OpenBatch(Batch("REM #ht1\r\n"));
  EXPECT_EQ(panel.LastResult(), ExternalRunResult::NotStarted);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("args.txt"))));
  EXPECT_EQ(Elements(), before);
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("keep"));
}

TEST(ExternalRunner, RunnerSettingAndTokens) {
  QString program, reason, refused;
  QStringList args, tokens;
  EXPECT_FALSE(ResolveRunner({}, program, args, reason));
  EXPECT_TRUE(reason.contains(QStringLiteral("[ExternalRunner] program")));
  EXPECT_FALSE(ResolveRunner({QStringLiteral("/nonexistent/runner"), {}, 60}, program, args, reason));
  ASSERT_TRUE(ResolveRunner({QStringLiteral("sh"), QStringLiteral("-e \"a b\""), 60}, program, args, reason));
  EXPECT_TRUE(QFileInfo(program).isAbsolute());
  EXPECT_EQ(args, (QStringList{"-e", "a b"}));
  EXPECT_TRUE(SplitOptionTokens(QStringLiteral("  -r10  -d2 "), tokens, refused));
  EXPECT_EQ(tokens, (QStringList{"-r10", "-d2"}));
  EXPECT_FALSE(SplitOptionTokens(QStringLiteral(" ok a\x01"), tokens, refused));
  EXPECT_EQ(refused, QStringLiteral("a\x01"));
  EXPECT_TRUE(tokens.isEmpty());
}

}  // namespace
}  // namespace kelvo
