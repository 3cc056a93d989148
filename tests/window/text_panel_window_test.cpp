// The text command's panel in the main window in a real X server: what the angle box and the
// writing direction show after Esc restarts the command, and what the next text is then written as.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "support/qstring_print.h"
#include "ui/controls/value_box.h"
#include "ui/panels/text/text_panel.h"
#include "window/real_input.h"

#include <QComboBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr int kTextAction = 12;
constexpr uint32_t kXkEscape = 0xff1b;
constexpr uint8_t kVerticalText = 32;

struct DirectionRow {
  const char* name;
  bool vertical;         // "縦" pressed before the first text
  const char* angle;     // what the angle box shows after Esc
  double kakudo;         // the angle both texts are written at
  const char16_t* caption;
};

void PrintTo(const DirectionRow& r, std::ostream* os) { *os << r.name; }

const DirectionRow kRows[] = {
    {"Horizontal", false, "0", 0, u"横"},
    {"Vertical", true, "270", 270, u"縦"},
};

class TextPanelWindowTest : public test::MainWindowTest, public ::testing::WithParamInterface<DirectionRow> {
 protected:
  // The texts of the drawing in the order written.
  std::vector<Rdata> Texts() {
    std::vector<Rdata> texts;
    for (const Rdata& d : Elements())
      if (d.ztyp == DrMozi) texts.push_back(d);
    return texts;
  }
  // Types `text` into the panel's box and writes it with a click on the drawing.
  void Write(const QString& text, double fx, double fy) {
    TypeIntoTextBox(text);
    OntoTheDrawing(fx, fy);
    input->Click(At(fx, fy));
    test::SettleEvents();
  }
};

// Esc restarts the command and keeps the writing direction: the angle box starts along the X axis
// in that direction, as the "縦" toggle shows it, and the next text is written as the first was.
TEST_P(TextPanelWindowTest, EscKeepsTheWritingDirectionAndTheAngleThatGoesWithIt) {
  const DirectionRow& r = GetParam();
  Start(kTextAction);
  auto* panel = qobject_cast<TFrame5*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  if (r.vertical) test::ClickOn(*panel->SpeedButton2);
  Write(QStringLiteral("ab"), 0.3, 0.4);

  OntoTheDrawing(0.5, 0.5);
  input->Key(kXkEscape);
  test::SettleEvents();
  panel = qobject_cast<TFrame5*>(w->OpenPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SpeedButton2->isChecked(), r.vertical);
  EXPECT_EQ(panel->SpeedButton2->text(), QString::fromUtf16(r.caption));
  EXPECT_EQ(panel->ComboBox4->currentText(), QString::fromLatin1(r.angle));
  EXPECT_EQ(canvas().SunPo.H_kakudo, r.kakudo);

  Write(QStringLiteral("cd"), 0.6, 0.4);
  const std::vector<Rdata> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  for (const Rdata& t : texts) {
    EXPECT_EQ(t.y_t, r.vertical ? kVerticalText : 0);
    EXPECT_EQ(t.kakudo, r.kakudo);
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, TextPanelWindowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<DirectionRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvo
