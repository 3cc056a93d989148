// Windows and dialogs in their place on the real main window: a question stands in front of the
// window it blocks wherever the focus was when it came, the offset window opens clear of the menus
// and the command panel or where it was last, the print panel reads whole in a small window, and
// the printer dialog starts on the drawing's paper and orientation.
#include "ui/main/main_window.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/printer.h"
#include "settings/program_settings.h"
#include "ui/panels/files/file_dialog.h"
#include "ui/panels/printing/print_panel.h"
#include "window/real_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// The slot of the print panel among the open panels.
constexpr int kPrintPanelSlot = 7;

class WindowsInPlaceWindowTest : public test::MainWindowTest {
 public:
  void TearDown() override {
    // Closing the window may ask; the scripted boxes answer then.
    SetDialogs(&shown.get());
    MainWindowTest::TearDown();
  }
  // A widget's rectangle on the screen.
  static QRect OnScreen(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }
  // Waits until the window manager has framed `window` and Qt knows its frame.
  static bool Framed(QWidget& window) {
    return QTest::qWaitForWindowExposed(&window, 60000) && test::WaitFramed(window) &&
           test::RunEventsUntil([&] { return window.frameGeometry().top() < window.geometry().top(); });
  }
  // A real click in the middle of `widget`.
  static void ClickOn(QWidget& widget) { test::RealInput(widget).Click(widget.rect().center()); }
};

// The save dialog asks before it replaces a file. Whether the user pressed "保存", or the program
// had no active window when the question came, or a question names the main window as its owner
// while the save dialog is up, the question stands in front of the save dialog and the main
// window, also after the user clicks them, and takes a real click.
TEST_F(WindowsInPlaceWindowTest, AQuestionStandsInFrontOfTheSaveDialogAndTheMainWindow) {
  const QString existing = QDir(dir.path()).filePath(QStringLiteral("plan.jww"));
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
  }
  enum class Ask { SaveButton, NoActiveWindow, OwnedByTheMainWindow };
  for (const Ask ask : {Ask::SaveButton, Ask::NoActiveWindow, Ask::OwnedByTheMainWindow}) {
    SCOPED_TRACE(static_cast<int>(ask));
    SetDialogs(nullptr);  // the program's real boxes
    TShelview dialog(dir.path(), w.get());
    dialog.Open_Save_Han(true, 0, false);
    dialog.Edit1->setText(QStringLiteral("plan.jww"));
    bool inFront = false, answered = false, stayed = false, unframed = false;
    test::WhenShown question([](QWidget& x) { return qobject_cast<QMessageBox*>(&x) != nullptr; },
                             [&](QWidget& x) {
                               auto& box = static_cast<QMessageBox&>(x);
                               // A box the window manager left unframed has no place in the
                               // stacking order to check; left open it would hold the test in
                               // its loop.
                               if (!Framed(box)) {
                                 unframed = true;
                                 box.reject();
                                 return;
                               }
                               // The user clicks the main window and the save dialog where the
                               // box is not, as one does when a box seems to be gone.
                               const QRect strip = OnScreen(*w->statusBar());
                               test::ClickOnScreen(QPoint(strip.left() + 20, strip.center().y()));
                               const bool overMain = test::StackedAbove(box, *w) && test::StackedAbove(box, dialog);
                               test::ClickOnScreen(OnScreen(dialog).bottomLeft() + QPoint(12, -12));
                               inFront = overMain && test::StackedAbove(box, *w) && test::StackedAbove(box, dialog);
                               if (!inFront) {
                                 box.reject();
                                 return;
                               }
                               ClickOn(*box.button(QMessageBox::Cancel));
                               answered = true;
                             });
    QTimer::singleShot(0, &dialog, [&] {
      const auto done = qScopeGuard([&] { dialog.reject(); });
      ASSERT_TRUE(Framed(dialog));
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, 60000));
      switch (ask) {
        case Ask::SaveButton: {
          QAction* save = dialog.findChild<QAction*>(QStringLiteral("ToolBar2Confirm"));
          ASSERT_NE(save, nullptr);
          QWidget* button = dialog.ToolBar2->widgetForAction(save);
          ASSERT_NE(button, nullptr);
          ClickOn(*button);
          break;
        }
        case Ask::NoActiveWindow:
          // As between two windows, when the window manager has not yet handed the focus on:
          // the program has no active window when the question comes.
          QApplication::setActiveWindow(nullptr);
          dialog.SaveClick();
          break;
        case Ask::OwnedByTheMainWindow: {
          QMessageBox box(QMessageBox::Warning, QStringLiteral("Kelvo"), QStringLiteral("?"),
                          QMessageBox::Ok | QMessageBox::Cancel, w.get());
          box.exec();
          break;
        }
      }
      // Cancel in the question keeps the dialog open and the file as it was.
      stayed = dialog.isVisible() && !dialog.hantei;
    });
    dialog.exec();
    SetDialogs(&shown.get());
    // Seen on a loaded machine: openbox once framed no window for a minute. That says nothing of
    // the program, and what follows would only measure the window manager's backlog.
    if (unframed) GTEST_SKIP() << "the window manager did not frame the question within a minute";
    EXPECT_TRUE(question.Acted());
    EXPECT_TRUE(inFront);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(stayed);
  }
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("kept"));
}

// "□" and then "ｵﾌｾｯﾄ": the offset window opens clear of the menus, the tool panel and the command
// panel, on the screen; once the user has left it somewhere clear it opens there again.
TEST_F(WindowsInPlaceWindowTest, TheOffsetWindowOpensBesideThePanelOrWhereItWasLast) {
  w->ActionExecute(9);
  test::SettleEvents();
  const auto clear = [&](const QRect& frame) {
    const QRect screen = w->screen()->availableGeometry();
    return screen.contains(frame) && !frame.intersects(OnScreen(*w->menuBar())) &&
           !frame.intersects(OnScreen(*w->Panel4)) && !frame.intersects(OnScreen(*w->Panel3));
  };
  struct Case {
    const char* what;
    int left, top;  // where it was last, from the window's corner
    bool there;     // it opens there
  };
  const Case cases[] = {
      {"never moved", 0, 0, false},
      {"left over the menus", 40, 8, false},
      {"left over the canvas", 420, 300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->windowSettings.ofv_left = static_cast<int16_t>(c.left);
    w->windowSettings.ofv_top = static_cast<int16_t>(c.top);
    ClickOn(*w->Speedofset1);
    ASSERT_TRUE(w->Fofset1);
    QWidget& f = *w->Fofset1;
    ASSERT_TRUE(Framed(f));
    const QRect frame = f.frameGeometry();
    EXPECT_TRUE(clear(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    const QPoint corner = w->frameGeometry().topLeft();
    if (c.there) {
      EXPECT_EQ(frame.topLeft(), corner + QPoint(c.left, c.top));
    }
    // Closed by its button it keeps its place, and opens there again.
    ClickOn(*w->Speedofset1);
    ASSERT_FALSE(w->Fofset1);
    EXPECT_EQ(QPoint(w->windowSettings.ofv_left, w->windowSettings.ofv_top), frame.topLeft() - corner);
    ClickOn(*w->Speedofset1);
    ASSERT_TRUE(w->Fofset1);
    ASSERT_TRUE(Framed(*w->Fofset1));
    EXPECT_EQ(w->Fofset1->frameGeometry().topLeft(), frame.topLeft());
    ClickOn(*w->Speedofset1);
    ASSERT_FALSE(w->Fofset1);
  }
}

// In a window of 800 by 600 the print panel shows every button, box and label whole, none over
// another, inside the panel area above the canvas; a wide window takes it back to one row.
TEST_F(WindowsInPlaceWindowTest, ThePrintPanelReadsWholeInASmallWindow) {
  w->ActionExecute(18);
  test::SettleEvents();
  CommandPanel* panel = w->MyFrame[kPrintPanelSlot];
  ASSERT_NE(panel, nullptr);
  const int wide = w->screen()->availableGeometry().width();
  for (const QSize size : {QSize(800, 600), QSize(wide - 20, 800)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    ASSERT_TRUE(test::RunEventsUntil([&] { return w->size() == size; }));
    test::SettleEvents();
    QList<QWidget*> shown;
    for (QWidget* c : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (c->isVisible() && panel->layout()->indexOf(c) >= 0) shown << c;
    ASSERT_GE(shown.size(), 20);
    const QRect area = OnScreen(*w->Panel4);
    for (int i = 0; i < shown.size(); ++i) {
      QWidget* c = shown[i];
      const auto* b = qobject_cast<QAbstractButton*>(c);
      SCOPED_TRACE((b ? b->text() : c->metaObject()->className()).toStdString());
      EXPECT_GE(c->width(), c->sizeHint().width());
      EXPECT_TRUE(area.contains(OnScreen(*c)));
      for (int j = 0; j < i; ++j) EXPECT_FALSE(OnScreen(*c).intersects(OnScreen(*shown[j])));
    }
    EXPECT_GE(OnScreen(*w->cadBox1).top(), area.bottom());
  }
  // The wide window holds the strip in one row.
  ASSERT_LE(panel->layout()->sizeHint().width(), w->Panel4->width());
  EXPECT_EQ(w->Panel4->height(), kPanelAreaHeight);
}

// "印刷" on an A3 landscape drawing and "プリンター・用紙": the dialog's page settings show A3
// landscape, and the printer prints on it whether the user opened those settings or not.
TEST_F(WindowsInPlaceWindowTest, ThePrinterDialogStartsOnTheDrawingsPaperAndOrientation) {
  auto* qt = dynamic_cast<QtPrinter*>(&printer());
  ASSERT_NE(qt, nullptr);
  w->Papabox1Change(3);  // A3, drawn landscape
  w->ActionExecute(18);
  test::SettleEvents();
  auto* panel = qobject_cast<TFrame8*>(w->MyFrame[kPrintPanelSlot]);
  ASSERT_NE(panel, nullptr);
  const auto okOf = [](QWidget& window) -> QAbstractButton* {
    for (QDialogButtonBox* box : window.findChildren<QDialogButtonBox*>())
      if (box->window() == &window && box->button(QDialogButtonBox::Ok)) return box->button(QDialogButtonBox::Ok);
    return nullptr;
  };
  for (const bool openSettings : {true, false}) {
    SCOPED_TRACE(openSettings);
    QString shownSize;
    bool shownLandscape = false;
    test::WhenShown printDialog([](QWidget& x) { return qobject_cast<QPrintDialog*>(&x) != nullptr; }, [&](QWidget& d) {
      ASSERT_TRUE(Framed(d));
      if (openSettings) {
        test::WhenShown settingsShown(
            [&](QWidget& x) { return x.parentWidget() == &d && x.findChild<QComboBox*>(QStringLiteral("pageSizeCombo")); },
            [&](QWidget& s) {
              ASSERT_TRUE(Framed(s));
              shownSize = s.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))->currentText();
              auto* landscape = s.findChild<QRadioButton*>(QStringLiteral("landscape"));
              shownLandscape = landscape && landscape->isChecked();
              QAbstractButton* ok = okOf(s);
              ASSERT_NE(ok, nullptr);
              ClickOn(*ok);
            });
        auto* properties = d.findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_NE(properties, nullptr);
        ClickOn(*properties);
        EXPECT_TRUE(settingsShown.Acted());
      }
      QAbstractButton* ok = okOf(d);
      ASSERT_NE(ok, nullptr);
      ClickOn(*ok);
    });
    ClickOn(*panel->SpeedButton2);
    EXPECT_TRUE(printDialog.Acted());
    if (openSettings) {
      EXPECT_EQ(shownSize, QStringLiteral("A3"));
      EXPECT_TRUE(shownLandscape);
    }
    const QPageLayout layout = qt->Device().pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A3) << layout.pageSize().name().toStdString();
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
  }
}

}  // namespace
}  // namespace kelvo
