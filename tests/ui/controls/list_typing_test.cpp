// Typing into list boxes: the entry the whole typed text chooses, and the keys and input-method
// text the application-wide watch turns into choices.
#include "ui/controls/list_typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <vector>

namespace kelvo {
namespace {

const QStringList kDistricts = {QStringLiteral("１種低層住"), QStringLiteral("第2種低層"), QStringLiteral("第1種中高層"),
                                QStringLiteral("第2種中高層"), QStringLiteral("近隣商業"), QStringLiteral("商業"),
                                QStringLiteral("  Ｗ=2.5")};

TEST(TypedEntry, ChoosesByTheWholeTypedText) {
  struct Case {
    const char16_t* typed;
    int entry;
  } cases[] = {
      {u"第1種低層", -1},  // no entry begins with it, though "第" and "第1種" do
      {u"第1種", 2},       // the first entry beginning with it, not the first with its first character
      {u"第", 1},
      {u"商業", 5},        // equal before beginning: "近隣商業" does not begin with it anyway
      {u"商", 5},
      {u"1種低層住", 0},   // half-width digits choose full-width ones
      {u"w=2", 6},         // letter case and width, and the blanks in front of an entry, do not count
      {u"", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
    EXPECT_EQ(TypedEntry(kDistricts, QString::fromUtf16(c.typed)), c.entry);
  }
  EXPECT_EQ(TypedEntry({QStringLiteral("商業地域"), QStringLiteral("商業")}, QStringLiteral("商業")), 1);
}

class ListTypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WatchListTyping();
    box.addItems(kDistricts);
    box.setCurrentIndex(4);
  }
  void Key(const QString& text, int key = 0) {
    QKeyEvent press(QEvent::KeyPress, key ? key : Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(&box, &press);
  }
  void Type(const QString& text) {
    for (QChar c : text) Key(QString(c));
  }
  QComboBox box;
};

TEST_F(ListTypingTest, AnEntryTypedIsChosenAndAnnounced) {
  std::vector<int> activated;
  QObject::connect(&box, &QComboBox::activated, [&](int i) { activated.push_back(i); });
  Type(QStringLiteral("第1種中"));
  EXPECT_EQ(box.currentIndex(), 2);
  ASSERT_FALSE(activated.empty());
  EXPECT_EQ(activated.back(), 2);
}

TEST_F(ListTypingTest, ATextThatBeginsNoEntryLeavesTheEntryOfBefore) {
  Type(QStringLiteral("第1種低層"));
  EXPECT_EQ(box.currentIndex(), 4);
  // Backspace takes characters back until the text chooses again.
  for (int i = 0; i < 2; ++i) Key({}, Qt::Key_Backspace);
  EXPECT_EQ(box.currentIndex(), 2);
}

TEST_F(ListTypingTest, AfterAWholeEntryTheNextCharacterStartsAnew) {
  QComboBox numbers;
  numbers.addItems({"1", "2", "5", "10"});
  const auto type = [&](const char* s) {
    for (const char* c = s; *c; ++c) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(*c)));
      QApplication::sendEvent(&numbers, &press);
    }
  };
  type("2");
  EXPECT_EQ(numbers.currentText(), QStringLiteral("2"));
  type("5");
  EXPECT_EQ(numbers.currentText(), QStringLiteral("5"));
  type("1");
  type("0");
  EXPECT_EQ(numbers.currentText(), QStringLiteral("10"));
}

TEST_F(ListTypingTest, TextFromTheInputMethodChoosesAsTyped) {
  QInputMethodEvent committed;
  committed.setCommitString(QStringLiteral("商業"));
  QApplication::sendEvent(&box, &committed);
  EXPECT_EQ(box.currentIndex(), 5);
}

TEST_F(ListTypingTest, ABoxWithFreeTextKeepsWhatIsTyped) {
  QComboBox free;
  free.setEditable(true);
  free.addItems(kDistricts);
  free.setCompleter(nullptr);
  free.setEditText(QString());
  for (QChar c : QStringLiteral("第1種低層")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&free, &press);
  }
  EXPECT_EQ(free.currentText(), QStringLiteral("第1種低層"));
}

}  // namespace
}  // namespace kelvo
