// The main window in a real X server with a window manager, printing a list of drawings through a
// real CUPS queue: "印刷" → "連続", three drawings chosen, OK and Yes, the frame fixed on the first
// drawing with the server's pointer, "印刷実行" and Yes.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/printer.h"
#include "support/test_paths.h"
#include "ui/panels/printing/continuous_print_dialog.h"
#include "ui/panels/printing/print_dialogs.h"
#include "ui/panels/printing/print_panel.h"
#include "window/real_input.h"

#include <QApplication>
#include <QPrinter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QMap>
#include <QStandardPaths>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// A command-line tool's standard output (CUPS_SERVER reaches it through the environment).
QString ToolOutput(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(-1);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Answers from the script and notes, for every message, whether a print progress box stood on the
// screen when it was shown: one behind it could be neither read nor answered.
class ProgressWatchingDialogs : public ScriptedDialogs {
 public:
  MsgAnswer message(const QString& text, MsgKind kind, MsgButtons buttons, const QString& caption) override {
    bool progress = false;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (dynamic_cast<Tprichk*>(top) && top->isVisible()) progress = true;
    underProgress << progress;
    return ScriptedDialogs::message(text, kind, buttons, caption);
  }
  QList<bool> underProgress;
};

class ContinuousPrintWindowTest : public test::MainWindowTest {};

TEST_F(ContinuousPrintWindowTest, ThreeChosenDrawingsPrintThroughTheQueueWithOneMessageAtTheEnd) {
  KELVO_REQUIRE_SAMPLES();
  const QString queue = qEnvironmentVariable("KELVO_PDF_QUEUE");
  const QString outFolder = qEnvironmentVariable("KELVO_PDF_QUEUE_OUT");
  if (queue.isEmpty() || outFolder.isEmpty())
    GTEST_SKIP() << "no print queue: ./test.sh starts one with scripts/print-queue.sh";
  const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  ASSERT_FALSE(lpstat.isEmpty() || pdfinfo.isEmpty()) << "cups-client and poppler-utils";

  // The user's folder: a framing plan with solids, an empty file and a shadow study.
  QDir folder(dir.filePath(QStringLiteral("plans")));
  ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
  ASSERT_TRUE(QFile::copy(test::SamplePath(QStringLiteral("jww/fuse-solids.jww")), folder.filePath("amansion-heimen.jww")));
  QFile empty(folder.filePath(QStringLiteral("empty.jww")));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  ASSERT_TRUE(QFile::copy(test::SamplePath(QStringLiteral("jww/test1-v600.jww")), folder.filePath("hikage.jww")));
  w->session.SaveFilePath = folder.path();
  w->windowSettings.t_time = 0.05;  // the pause between sheets, kept short

  QtPrinter queuePrinter;
  queuePrinter.Device().setPrinterName(queue);
  SetPrinter(&queuePrinter);
  struct PrinterBack {
    ~PrinterBack() { SetPrinter(nullptr); }
  } printerBack;
  ProgressWatchingDialogs said;
  SetDialogs(&said);
  struct DialogsBack {
    ~DialogsBack() { SetDialogs(nullptr); }
  } dialogsBack;

  // "印刷" on the tool bar.
  QToolButton* printTool = w->ToolButtonOf[18];
  ASSERT_NE(printTool, nullptr);
  {
    test::RealInput on(*printTool);
    on.Click(printTool->rect().center());
  }
  auto* panel = dynamic_cast<TFrame8*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);

  // "連続": the list type jww, "△全て追加", OK, and Yes to the question about the working drawing.
  bool chosen = false;
  said.onModal = test::ShowFormAndAct<TFpri1>([&](TFpri1& form) {
    form.ComboBox1->setCurrentIndex(1);  // "jww"
    test::SettleEvents();
    {
      test::RealInput on(*form.SpeedButton1);
      on.Click(form.SpeedButton1->rect().center());
    }
    ASSERT_EQ(form.Chosen().size(), 3);
    said.answers = {MsgAnswer::Yes};
    test::RealInput on(*form.Button1);
    on.Click(form.Button1->rect().center());
  }, chosen);
  {
    test::RealInput on(*panel->SpeedButton15);
    on.Click(panel->SpeedButton15->rect().center());
  }
  test::SettleEvents();
  ASSERT_TRUE(chosen);
  ASSERT_EQ(w->PrintRunFiles().size(), 3);

  // The first drawing is on the canvas with the frame floating on it and the prompt in the
  // caption; what its load had to say waits for the run.
  EXPECT_EQ(w->session.SaveFileName, folder.filePath(QStringLiteral("amansion-heimen.jww")));
  EXPECT_EQ(canvas().FButonType, dtprintsen);
  // Shown so far: the form (by its title) and its question, nothing of the load.
  EXPECT_EQ(said.shown.size(), 2) << said.shown.join(QStringLiteral(" | ")).toStdString();
  input->MoveTo(At(0.45, 0.45));
  input->MoveTo(At(0.5, 0.5));
  EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("印刷範囲を指定"))) << w->windowTitle().toStdString();
  EXPECT_FALSE(panel->SpeedButton1->isEnabled());

  // A click fixes the frame: "印刷実行" and "範囲変更" can be pressed.
  input->Click(At(0.5, 0.5));
  test::SettleEvents();
  ASSERT_TRUE(panel->SpeedButton1->isEnabled());
  EXPECT_TRUE(panel->SpeedButton5->isEnabled());

  // cups-pdf names its file after the job's title, so a later run writes over the same name: a
  // file is new when its name or its time of writing is.
  QMap<QString, QDateTime> before;
  for (const QFileInfo& f : QDir(outFolder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
    before.insert(f.fileName(), f.lastModified());
  said.answers = {MsgAnswer::Yes};  // "ファイル連続印刷を開始します。"
  said.shown.clear();
  said.underProgress.clear();
  {
    test::RealInput on(*panel->SpeedButton1);
    on.Click(panel->SpeedButton1->rect().center());
  }
  test::SettleEvents();

  // The question, then one message after the run: the empty file left out and the solids the
  // framing plan's drawing could not keep, shown with no progress box in front.
  ASSERT_EQ(said.shown.size(), 2) << said.shown.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(said.shown[0], QStringLiteral("ファイル連続印刷を開始します。\n\r\n\r"));
  EXPECT_TRUE(said.shown[1].contains(QStringLiteral("empty.jww"))) << said.shown[1].toStdString();
  EXPECT_TRUE(said.shown[1].contains(QStringLiteral("ソリッド"))) << said.shown[1].toStdString();
  EXPECT_EQ(said.underProgress, (QList<bool>{false, false}));
  // The last drawing is on the canvas, its frame floating for the next print.
  EXPECT_EQ(w->session.SaveFileName, folder.filePath(QStringLiteral("hikage.jww")));
  EXPECT_EQ(canvas().FButonType, dtprintsen);
  EXPECT_FALSE(panel->ren_pri_han);

  // One job of two sheets reaches the queue. A queue that never writes it fails this test after
  // two minutes rather than holding the other window tests until the watchdog stops them all.
  const QStringList pending{QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o"), queue};
  QString pdf;
  const QDeadlineTimer giveUp(120'000);
  while (pdf.isEmpty() && !giveUp.hasExpired()) {
    if (ToolOutput(lpstat, pending).trimmed().isEmpty()) {
      for (const QFileInfo& f : QDir(outFolder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        if (before.value(f.fileName()) != f.lastModified()) pdf = f.absoluteFilePath();
      // cups-pdf may write the file a moment after the job leaves the list: keep looking.
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no new PDF into " << outFolder.toStdString();
  EXPECT_TRUE(ToolOutput(pdfinfo, {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))))
      << ToolOutput(pdfinfo, {pdf}).toStdString();
}

}  // namespace
}  // namespace kelvo
