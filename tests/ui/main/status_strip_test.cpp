// The status strip as a user meets it: where the keys go after start-up and after a file opens,
// the scale box's change as an undo step that marks the drawing changed, and the zoom figure
// following the wheel.
#include "ui/main/main_window.h"

#include "files/drawing_files.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/main/group_layer_overview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEnterEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "ui/main/test_elements.h"

#include <memory>

namespace kelvo {
namespace {

using test::Line;

// A window whose close can be tried without a real save-as dialog.
class StripWindow : public TFKelvo1 {
 public:
  using TFKelvo1::TFKelvo1;
  bool TryClose() {
    QCloseEvent e;
    closeEvent(&e);
    return e.isAccepted();
  }

 protected:
  bool N15Click() override { return false; }
};

class StatusStripTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<StripWindow> w;
  QString plan;  // a drawing of two lines in group 0 and one in group 1

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    plan = dir.filePath("plan.kdv");
    Drawing d;
    d.store.Filedata_add(Line(10, 20, 110, 20));
    Rdata other = Line(0, 0, 7, 9);
    other.glp = 1;
    d.store.Filedata_add(other);
    d.store.Filedata_add(Line(-3.3, 0.7, 1.1, 41.9));
    ASSERT_TRUE(SaveDrawing(plan, d).ok);
  }
  void Start(QStringList arguments = {}) {
    w = std::make_unique<StripWindow>(StartOptions{dir.filePath("kelvo"), arguments});
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
  }
  TcadBox& canvas() { return w->canvas_->core(); }
  const std::vector<Rdata>& elements() { return canvas().MyDraw1().Fdata.view(); }
  void TypeScale(const QString& scale) {
    w->ScaleBox1->setFocus();
    w->ScaleBox1->setEditText(QString());
    test::TypeText(w->ScaleBox1, scale);
    test::Enter(w->ScaleBox1);
  }
};

TEST_F(StatusStripTest, ArrowKeysPanTheDrawingAfterStartUpAndAfterAFileOpens) {
  for (const bool openedLater : {false, true}) {
    Start(openedLater ? QStringList() : QStringList{plan});
    if (openedLater) {
      w->ScaleBox1->setFocus();  // the box had the keys before the drawing was opened
      ASSERT_TRUE(w->OpenDrawingFile(plan, false));
    }
    EXPECT_EQ(w->focusWidget(), w->cadBox1) << openedLater;
    const std::vector<Rdata> before = elements();
    const double centre = canvas().center_x;
    QWidget* keys = w->focusWidget();
    ASSERT_NE(keys, nullptr);
    test::KeyClick(keys, Qt::Key_Right);
    EXPECT_GT(canvas().center_x, centre) << openedLater;
    EXPECT_EQ(canvas().FGrupe_Scale()[0], 100) << openedLater;
    EXPECT_EQ(elements()[0].x2, before[0].x2) << openedLater;
    EXPECT_FALSE(w->session.update_data) << openedLater;
  }
}

TEST_F(StatusStripTest, ScaleBoxChangeIsOneUndoStepThatMarksTheDrawingChanged) {
  Start({plan});
  const std::vector<Rdata> before = elements();
  ASSERT_EQ(before.size(), 3u);
  TypeScale(QStringLiteral("30"));
  ASSERT_EQ(canvas().FGrupe_Scale()[0], 30);
  EXPECT_DOUBLE_EQ(elements()[0].x2, 110 * 100.0 / 30);
  EXPECT_EQ(elements()[1].x2, 7);  // another group keeps its size
  EXPECT_TRUE(w->session.update_data);
  shown->answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(w->TryClose());  // quitting asks
  EXPECT_EQ(shown->shown.size(), 1);

  // Picking an element between leaves the step in place; undo brings back every coordinate
  // exactly, not rescaled twice, and keeps what is picked.
  canvas().MyDraw1().Fdata[2].flg = 1;
  w->Actions[1]->trigger();
  EXPECT_EQ(canvas().FGrupe_Scale()[0], 100);
  EXPECT_EQ(w->ScaleBox1->currentText(), QStringLiteral("100"));
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(elements()[i].x1, before[i].x1) << i;
    EXPECT_EQ(elements()[i].y1, before[i].y1) << i;
    EXPECT_EQ(elements()[i].x2, before[i].x2) << i;
    EXPECT_EQ(elements()[i].y2, before[i].y2) << i;
  }
  EXPECT_EQ(elements()[2].flg, 1);
  // A second undo takes it forward again.
  w->Actions[1]->trigger();
  EXPECT_EQ(canvas().FGrupe_Scale()[0], 30);
  EXPECT_DOUBLE_EQ(elements()[0].x2, 110 * 100.0 / 30);
}

TEST_F(StatusStripTest, OverviewScaleChangeIsOneUndoStepThatMarksTheDrawingChanged) {
  Start({plan});
  w->showOverviewHook = [&](QDialog& d) {
    auto& o = static_cast<TFLgh1&>(d);
    o.ScaleChange(30);
    o.ApplyAndClose();
  };
  test::Mouse(w->GLview1, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton);
  ASSERT_EQ(canvas().FGrupe_Scale()[0], 30);
  EXPECT_DOUBLE_EQ(elements()[0].x2, 110 * 100.0 / 30);
  EXPECT_TRUE(w->session.update_data);
  EXPECT_EQ(w->ScaleBox1->currentText(), QStringLiteral("30"));
  w->Actions[1]->trigger();
  EXPECT_EQ(canvas().FGrupe_Scale()[0], 100);
  EXPECT_EQ(elements()[0].x2, 110);
}

TEST_F(StatusStripTest, UndoAfterALaterStepTakesThatStepAndLeavesTheScale) {
  Start({plan});
  Tdrawinp& store = canvas().MyDraw1();
  store.data_add(Line(0, 0, 5, 5));  // a step before the scale change: no longer undone after it
  TypeScale(QStringLiteral("50"));
  ASSERT_EQ(canvas().FGrupe_Scale()[0], 50);
  ASSERT_EQ(elements().size(), 4u);
  EXPECT_DOUBLE_EQ(elements()[3].x2, 10);
  store.Dcls();
  store.data_add(Line(1, 1, 2, 2));  // a later step
  w->Actions[1]->trigger();
  EXPECT_EQ(elements().size(), 4u);  // the later line is taken back
  EXPECT_EQ(canvas().FGrupe_Scale()[0], 50);
  EXPECT_DOUBLE_EQ(elements()[0].x2, 220);
  w->Actions[1]->trigger();  // and forward again: the scale step is gone
  EXPECT_EQ(elements().size(), 5u);
  EXPECT_EQ(canvas().FGrupe_Scale()[0], 50);
}

TEST_F(StatusStripTest, ZoomFigureShowsTheViewAfterEachWheelStep) {
  Start({plan});
  QWidget* c = w->cadBox1;
  double last = canvas().Fbairitu;
  for (int step = 0; step < 2; ++step) {
    const QPointF at(c->width() / 2.0, c->height() / 2.0);
    QWheelEvent e(at, c->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(c, &e);
    QApplication::processEvents();  // the canvas paints the new view
    EXPECT_NE(canvas().Fbairitu, last) << step;
    last = canvas().Fbairitu;
    EXPECT_EQ(w->StatusPanels[1]->text(), QStringLiteral("倍率") + FormatF(last, 3, 2)) << step;
  }
}

// A hint marked for the status line ("|long") shows without its bar when the pointer enters the
// control: the print panel's buttons and value boxes are written that way.
TEST_F(StatusStripTest, StatusLineShowsAHintWithoutItsBar) {
  Start();
  w->Actions[18]->trigger();  // "印刷"
  QApplication::processEvents();
  for (const char16_t* hint : {u"印刷実行", u"90度回転印刷", u"印刷部分倍率"}) {
    const QString marked = QLatin1Char('|') + QString::fromUtf16(hint);
    QWidget* target = nullptr;
    for (QWidget* x : w->findChildren<QWidget*>())
      if (x->isVisible() && x->statusTip().startsWith(marked)) target = x;
    ASSERT_NE(target, nullptr) << marked.toStdString();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), target->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_EQ(w->statusBar()->currentMessage(), target->statusTip().mid(1)) << marked.toStdString();
  }
}

// "背景色を読む": with the JWW switch on, an open paints the screen in the file's background (pen
// 0), and a native save of the drawing then writes that colour; with it off the screen keeps its
// own colour, and a native save writes the colour the user sees.
TEST_F(StatusStripTest, TheScreenTakesAJwwFilesBackgroundOnlyWhenAsked) {
  constexpr uint32_t kFileBackground = 0x336699;
  const QString jww = dir.filePath("site.jww");
  {
    Drawing d;
    d.pens.Pen_color[0] = kFileBackground;
    d.store.Filedata_add(Line(0, 0, 10, 10));
    ASSERT_TRUE(SaveDrawing(jww, d).ok);
  }
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "switch on" : "switch off");
    Start();
    settings().jwwOpen.jGamencol_Han = asked;  // after the start, which reads the settings file
    const uint32_t own = canvas().drawSettings.Color;
    ASSERT_NE(own, kFileBackground);
    ASSERT_TRUE(w->OpenDrawingFile(jww, false));
    const uint32_t shown = asked ? kFileBackground : own;
    EXPECT_EQ(canvas().drawSettings.Color, shown);
    const QString kdv = dir.filePath(asked ? "on.kdv" : "off.kdv");
    ASSERT_TRUE(SaveDrawing(kdv, canvas().drawing()).ok);
    Drawing back;
    ASSERT_TRUE(OpenDrawing(kdv, back).ok);
    EXPECT_EQ(back.pens.Pen_color[0], shown) << "the background a native file keeps";
    w.reset();
  }
}

}  // namespace
}  // namespace kelvo
