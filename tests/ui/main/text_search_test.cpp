// The text position search window: equal and partial matches, hidden layers, the slider's view
// width, the move onto a result and the picked text arriving from the canvas.
#include "ui/main/main_window.h"
#include "ui/main/text_search_window.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "platform/messages.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo {
namespace {

using namespace panel_note;

// Each test starts from a shown main window holding three texts, one of them on a hidden layer.
// The search window is opened through the main window's N66Click, and a search fills both Myjump,
// which holds the view for each hit, and the grid the user picks from. Moving applies one of those
// views to the canvas. The last test goes the other way: a text picked on the canvas reaches the
// search window as a posted message, after which notifications return to the main window.
class TextSearchTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TFKelvo1> w;

  void SetUp() override {
    w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    Text("A", 10, 10, 0);
    Text("AB", 100, 50, 0);
    Text("A", 200, 90, 3);  // layer 3 of group 0, hidden below
    canvas().MyDraw1().FRead_Check[3] = 0;
  }
  TcadBox& canvas() { return w->canvas_->core(); }
  void Text(const char* s, double x, double y, uint8_t layer) {
    Tdrawinp& st = canvas().MyDraw1();
    Rdata d;
    d.ztyp = DrMozi;
    d.lay = layer;
    // A text record refers to its string by index, so the index is taken before the append; taken
    // afterwards it would point one past the new string.
    d.s = static_cast<int32_t>(st.FStrList.size());
    st.FStrList.append(QString::fromLatin1(s));
    // Every text is 10 long and level, which puts its centre at x + 5.
    d.mx1 = x, d.my1 = y, d.mx2 = x + 10, d.my2 = y;
    st.data_add(d);
  }
  TFkensa1* Open() {
    w->N66Click();
    return qobject_cast<TFkensa1*>(w->Fkensa1);
  }
};

TEST_F(TextSearchTest, FindsEqualOrContainingTextsOnShownLayers) {
  TFkensa1* k = Open();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->windowTitle(), QStringLiteral("文字列位置検索"));
  k->ComboBox1->setEditText(QStringLiteral("A"));
  k->SpeedButton2Click();
  EXPECT_EQ(k->Label2->text(), QStringLiteral("1"));
  ASSERT_EQ(k->Myjump.size(), 1u);
  // The text runs from x = 10 to 20, so the view is centred on 15.
  EXPECT_DOUBLE_EQ(k->Myjump[0].kcenter_x, 15);
  EXPECT_FALSE(k->CtrlGrid1->isHidden());
  // Containing is now enough, so "AB" joins "A". The second "A" on the hidden layer stays out,
  // otherwise the count would be 3.
  k->CheckBox1->setChecked(true);
  k->SpeedButton2Click();
  EXPECT_EQ(k->Label2->text(), QStringLiteral("2"));
  EXPECT_EQ(k->CtrlGrid1->rowCount(), 2);
  k->ComboBox1->setEditText(QStringLiteral("Z"));
  k->SpeedButton2Click();
  EXPECT_EQ(k->Label2->text(), QStringLiteral("0"));
  EXPECT_TRUE(k->CtrlGrid1->isHidden());
  // Without hits the grid is hidden but still keeps one row, so the row count is no measure of the
  // number of hits; Label2 is.
  EXPECT_EQ(k->CtrlGrid1->rowCount(), 1);
  // The partial match is still on, and an empty string is contained in every text, yet an empty
  // search must find nothing.
  k->ComboBox1->setEditText(QString());
  k->SpeedButton2Click();
  EXPECT_EQ(k->Label2->text(), QStringLiteral("0"));
  // A second open while one is shown does nothing.
  w->N66Click();
  EXPECT_EQ(w->Fkensa1, k);
}

TEST_F(TextSearchTest, SliderSetsTheViewWidthAndMoveGoesThere) {
  struct Case {
    int position;
    int halfWidth;
  };
  TFkensa1* k = Open();
  k->ComboBox1->setEditText(QStringLiteral("AB"));
  // The steps are uneven: 15 each up to position 3, then 25. The view spans twice the half width,
  // for example 220 at position 4.
  for (const Case c : {Case{0, 40}, Case{1, 55}, Case{2, 70}, Case{3, 85}, Case{4, 110}}) {
    EXPECT_EQ(TFkensa1::HalfWidth(c.position), c.halfWidth);
    // A slider change repeats the search and the move by itself, so signals are blocked to leave
    // the explicit click as the only search.
    k->TrackBar1->blockSignals(true);
    k->TrackBar1->setValue(c.position);
    k->TrackBar1->blockSignals(false);
    k->SpeedButton2Click();
    ASSERT_EQ(k->Myjump.size(), 1u);
    EXPECT_NEAR(k->Myjump[0].kRight_x - k->Myjump[0].kLeft_x, 2.0 * c.halfWidth, 1e-6) << c.position;
  }
  // The row has to be picked before the move, which marks it with "○" in column 2 and gives the
  // canvas that result's zoom.
  k->CellClick(0, 0);
  k->MoveClick();
  EXPECT_EQ(k->CtrlGrid1->item(0, 2)->text(), QStringLiteral("○"));
  EXPECT_DOUBLE_EQ(canvas().Fbairitu, k->Myjump[0].kbairitu);
  // Moving the slider repeats the search and the move: a closer view of the same text.
  const double wide = canvas().Fbairitu;
  // Signals are live this time. Going from position 4 to 0 narrows the half width from 110 to 40,
  // so the zoom figure must rise.
  k->TrackBar1->setValue(0);
  EXPECT_GT(canvas().Fbairitu, wide);
  // A position outside 0 to 4 gets the same half width as position 0.
  EXPECT_EQ(TFkensa1::HalfWidth(7), 40);
}

TEST_F(TextSearchTest, ResultLinesReadBackWithOneForFieldsThatAreNoNumber) {
  // Fields are zoom, centre, left and right, in that order. Blanks around a number are ignored and
  // exponents accepted; "x", an empty field and fields past the end of the line all become 1.
  const RJump j = ParseJumpLine(QStringLiteral(" 2.5, 1e-05 ,x,-3,,7,123456789012345 "));
  EXPECT_EQ(j.kbairitu, 2.5);
  EXPECT_EQ(j.kcenter_x, 1e-05);
  EXPECT_EQ(j.kcenter_y, 1.0);
  EXPECT_EQ(j.kLeft_x, -3);
  EXPECT_EQ(j.kLeft_y, 1.0);
  EXPECT_EQ(j.kRight_y, 123456789012345.0);
  EXPECT_EQ(ParseJumpLine(QStringLiteral("5")).kRight_y, 1.0);
}

TEST_F(TextSearchTest, PickedTextArrivesWhileTheOpenPanelKeepsItsNotifications) {
  TFkensa1* k = Open();
  k->ComboBox1->setEditText(QStringLiteral("A"));
  k->SpeedButton2Click();
  ASSERT_FALSE(k->CtrlGrid1->isHidden());
  bool panelHookInForce = false;
  {
    // Stands in for an open panel that is listening to the window's messages while the text is
    // being picked.
    ScopedMessageHook panel([&](const WindowMessage&, bool&) { panelHookInForce = true; });
    k->SpeedButton3Click();
    EXPECT_EQ(canvas().FButonType, dtMoziyomu);
    // The test plays the canvas here: the picked string must be in place before the message is
    // delivered, since the message itself does not carry it.
    canvas().SunPo.MoziRetu2 = QStringLiteral("AB");
    ASSERT_TRUE(PostWindowMessage(canvas().Fmessage_name, kTextRead));
    DeliverPostedMessages();
    EXPECT_EQ(k->ComboBox1->currentText(), QStringLiteral("AB"));
    // The hits belonged to the former search text, so they disappear when a new one arrives.
    EXPECT_TRUE(k->CtrlGrid1->isHidden());
    // Afterwards the notifications go to the main window again, through the panel's hook.
    EXPECT_EQ(canvas().Fmessage_name, QStringLiteral("TFKelvo1"));
    ASSERT_TRUE(PostWindowMessage(canvas().Fmessage_name, kRangeChanged));
    DeliverPostedMessages();
    EXPECT_TRUE(panelHookInForce);
  }
  // Closing frees the window and the main window forgets it.
  k->close();
  QApplication::processEvents();
  // Qt does not handle deferred deletion in a plain processEvents call, so it is requested
  // explicitly. From here on `k` points to a freed window and must not be used.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w->Fkensa1, nullptr);
}

}  // namespace
}  // namespace kelvo
