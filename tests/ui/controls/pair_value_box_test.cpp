// The pair box driven with key events: Enter on key-down, arrow displacements, child keys,
// entering the box and the list.
#include "ui/controls/pair_value_box.h"

#include "widget_events.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvo {
namespace {

using test::KeyClick;
using test::KeyDown;
using test::TypeText;

// A form holding a pair box; records the keys that reach the form itself.
class Form : public QWidget {
 public:
  Form() {
    auto* layout = new QVBoxLayout(this);
    box = new TComboBCalc(this);
    layout->addWidget(box);
  }
  TComboBCalc* box;
  QList<int> formKeys;

 protected:
  void keyPressEvent(QKeyEvent* e) override { formKeys << e->key(); }
};

class PairBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    QApplication::setActiveWindow(&form);
    box()->setFocus();
  }
  TComboBCalc* box() { return form.box; }
  void Place(const QString& t) { box()->setEditText(t); }
  // Enter commits on its key-down.
  void EnterDown() { KeyDown(box(), Qt::Key_Return, QStringLiteral("\r")); }
  Form form;
};

TEST_F(PairBoxTest, EnterEvaluatesBothParts) {
  const struct {
    const char* text;
    const char* shown;
    double b, h;
  } cases[] = {
      {"1800,900", "1800,900", 1800, 900}, {"1800..900", "1800,900", 1800, 900},
      {"5", "5,5", 5, 5},                  {"", "0,0", 0, 0},
      {"910*2,455+5", "1820,460", 1820, 460}, {"1,2,3", "1,2", 1, 2},
      {"(1+1)*3,-4", "6,-4", 6, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Place(QString::fromUtf8(c.text));
    EnterDown();
    EXPECT_EQ(box()->currentText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(box()->Anser_B, c.b);
    EXPECT_EQ(box()->Anser_H, c.h);
    EXPECT_EQ(box()->lineEdit()->selectedText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(box()->itemText(0), QString::fromUtf8(c.shown));
  }
}

TEST_F(PairBoxTest, EnterCommitsOnItsPressOnly) {
  Place(QStringLiteral("2*3,4"));
  test::KeyUp(box(), Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(box()->currentText(), QStringLiteral("2*3,4"));
  EXPECT_EQ(box()->count(), 0);
  EnterDown();
  EXPECT_EQ(box()->currentText(), QStringLiteral("6,4"));
}

// A pair typed and left without Enter is taken as Enter takes it, once, and the panel hears the
// Enter it listens for; the completion of the history never changes what was typed.
TEST_F(PairBoxTest, ATypedPairIsTakenWhenTheBoxIsLeft) {
  box()->SetHistory({"7000,5000", "100,100"});
  Place(QStringLiteral("100,100"));
  int downs = 0, ups = 0;
  QObject::connect(box(), &TComboBCalc::OnKeyDown, [&](int key, Qt::KeyboardModifiers) { downs += IsEnterKey(key); });
  QObject::connect(box(), &TComboBCalc::OnKeyUp, [&](int key, Qt::KeyboardModifiers) { ups += IsEnterKey(key); });
  box()->lineEdit()->selectAll();
  TypeText(box(), QStringLiteral("70,50*2"));
  EXPECT_EQ(box()->currentText(), QStringLiteral("70,50*2"));
  for (int i = 0; i < 2; ++i) {
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(box(), &out);
  }
  EXPECT_EQ(box()->currentText(), QStringLiteral("70,100"));
  EXPECT_EQ(box()->Anser_B, 70.0);
  EXPECT_EQ(box()->Anser_H, 100.0);
  EXPECT_EQ(box()->itemText(0), QStringLiteral("70,100"));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST_F(PairBoxTest, ZeroRefusalAffectsExactZeroPartsOnly) {
  box()->setZerokyohi(true);
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"0,5", "1,5"}, {"5,0", "5,1"}, {"", "1,1"}, {"0.0,5", "0,5"}, {"2-2,3", "0,3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Place(QString::fromUtf8(c.text));
    EnterDown();
    EXPECT_EQ(box()->currentText(), QString::fromUtf8(c.shown));
  }
}

TEST_F(PairBoxTest, RepeatedEnterScalesBothValues) {
  box()->setWenter(true);
  Place(QStringLiteral("2,3"));
  EnterDown();
  EXPECT_EQ(box()->currentText(), QStringLiteral("2,3"));
  EnterDown();
  EXPECT_EQ(box()->currentText(), QStringLiteral("2000,3000"));
  EXPECT_EQ(box()->Anser_H, 3000.0);
  // A key-up does not restart the count; another key-down does.
  test::KeyUp(box(), Qt::Key_Return, QStringLiteral("\r"));
  EnterDown();
  EXPECT_EQ(box()->currentText(), QStringLiteral("2,3"));
  KeyDown(box(), Qt::Key_Shift);
  EXPECT_EQ(box()->EnterKai, 0);
}

TEST_F(PairBoxTest, ArrowKeysMakeAxisDisplacements) {
  const struct {
    int key;
    bool zerokyohi;
    const char* shown;
    double b, h;
  } cases[] = {
      {Qt::Key_Left, false, "-3,0", -3, 0}, {Qt::Key_Up, false, "0,3", 0, 3},
      {Qt::Key_Down, false, "0,-3", 0, -3}, {Qt::Key_Right, false, "3,0", 3, 0},
      {Qt::Key_Left, true, "-3,1", -3, 1},  {Qt::Key_Down, true, "1,-3", 1, -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    box()->setZerokyohi(c.zerokyohi);
    Place(QStringLiteral("3,4"));
    KeyClick(box(), c.key);
    EXPECT_EQ(box()->currentText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(box()->Anser_B, c.b);
    EXPECT_EQ(box()->Anser_H, c.h);
    EXPECT_EQ(box()->itemText(0), QString::fromUtf8(c.shown));
    EXPECT_EQ(box()->lineEdit()->selectedText(), QString::fromUtf8(c.shown));
  }
  // The first part is an expression and loses its sign.
  box()->setZerokyohi(false);
  Place(QStringLiteral("-2*5,1"));
  KeyClick(box(), Qt::Key_Up);
  EXPECT_EQ(box()->currentText(), QStringLiteral("0,10"));
}

TEST_F(PairBoxTest, ArrowKeysNeverLeaveTheBox) {
  for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
    QKeyEvent over(QEvent::ShortcutOverride, key, Qt::NoModifier);
    QCoreApplication::sendEvent(box(), &over);
    EXPECT_TRUE(over.isAccepted());
    KeyDown(box(), key);
  }
  EXPECT_TRUE(form.formKeys.isEmpty());
  // Other keys take the usual way: F2 is no business of the box and reaches the form.
  KeyDown(box(), Qt::Key_F2);
  EXPECT_EQ(form.formKeys, QList<int>{Qt::Key_F2});
}

TEST_F(PairBoxTest, TypedCharacterFilter) {
  Place(QString());
  TypeText(box(), QStringLiteral("(1+2)*3,4.5/6-7 a@=:;"));
  EXPECT_EQ(box()->currentText(), QStringLiteral("(1+2)*3,4.5/6-7"));
}

TEST_F(PairBoxTest, EnteringTheBoxEvaluatesExpressions) {
  // An unconfirmed expression is evaluated, not read as a plain number.
  Place(QStringLiteral("910*2,455"));
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(box(), &in);
  EXPECT_EQ(box()->currentText(), QStringLiteral("1820,455"));
  EXPECT_EQ(box()->Anser_B, 1820.0);
  EXPECT_EQ(box()->Anser_H, 455.0);
  EXPECT_EQ(box()->lineEdit()->maxLength(), 250);
}

TEST_F(PairBoxTest, ChoosingFromTheHistory) {
  box()->SetHistory({"1,2", "30,40", "5,6"});
  box()->setCurrentIndex(1);
  emit box()->activated(1);
  EXPECT_EQ(box()->History(), (QStringList{"30,40", "1,2", "5,6"}));
  EXPECT_EQ(box()->currentText(), QStringLiteral("30,40"));
  EXPECT_EQ(box()->Anser_B, 30.0);
  EXPECT_EQ(box()->Anser_H, 40.0);
}

TEST_F(PairBoxTest, HistoryKeepsAtMostFifteen) {
  for (int i = 1; i <= 17; ++i) {
    Place(QStringLiteral("%1,1").arg(i));
    EnterDown();
  }
  EXPECT_EQ(box()->count(), 15);
  EXPECT_EQ(box()->itemText(0), QStringLiteral("17,1"));
  Place(QStringLiteral("10,1"));
  box()->Atai_Set();
  EXPECT_EQ(box()->count(), 15);
  EXPECT_EQ(box()->History().count(QStringLiteral("10,1")), 1);
  // Atai_Set leaves the values alone.
  EXPECT_EQ(box()->Anser_B, 17.0);
}

}  // namespace
}  // namespace kelvo
