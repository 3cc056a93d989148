// The area settings dialog: Cancel stores nothing, OK stores every field and writes the keys in
// their order only when the program folder may be written, a table height that is no number,
// and the floor page with the common controls.
#include "ui/panels/areas/area_settings_dialog.h"

#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Opens the area settings dialog over a temporary folder and checks what its buttons leave in the
// settings record and in the file. ScopedSettings, the folder and the styles are members, so each
// test gets its own and they outlive the dialog made in the test body. A test fills or reads the
// record first, since the dialog takes its values from it when built, then moves the controls
// through Change and calls the button handler directly. The third constructor argument decides
// whether OK also writes the file.
struct AreaSettings : ::testing::Test {
  ScopedSettings scoped;
  QTemporaryDir dir;
  TRRmoziretu2 styles{};
  // Every control moved away from the record's values.
  static void Change(TSokuset& d) {
    d.ComboBox1->setCurrentIndex(0);
    d.ComboBox2->setCurrentIndex(3);
    d.ComboBox7->setCurrentIndex(2);
    d.ComboCalc1->setEditText(QStringLiteral("7"));
    d.ComboBox3->setCurrentIndex(9);
    d.ComboCalc2->setEditText(QStringLiteral("6.5"));
    d.Edit1->setText(QStringLiteral("No."));
    d.RadioGroup2->button(0)->setChecked(true);
    d.RadioGroup1->button(0)->setChecked(true);
    d.LineBox1->setCurrentIndex(4);
    d.LineBox2->setCurrentIndex(5);
    d.ComboBox4->setCurrentIndex(2);
    d.ComboBox5->setCurrentIndex(3);
    d.ComboBox6->setCurrentIndex(4);
    d.CheckBox1->setChecked(true);
  }
};

TEST_F(AreaSettings, CancelChangesNothing) {
  // A copy, while the later one is a reference to the live record: with two references the
  // comparison would hold whatever Cancel did.
  const RFirstData22Rec before = settings().RFirstData22;
  TSokuset d(styles, dir.path(), true);
  Change(d);
  d.Button2Click();
  const RFirstData22Rec& after = settings().RFirstData22;
  EXPECT_EQ(after.Sikichi_hyouziketa, before.Sikichi_hyouziketa);
  EXPECT_EQ(after.Sikichi_fgo, before.Sikichi_fgo);
  EXPECT_EQ(after.susiki_zatyp, before.susiki_zatyp);
  EXPECT_EQ(after.SGen_Typ, before.SGen_Typ);
  EXPECT_FALSE(QFile::exists(DialogSettingsFileName(dir.path())));
}

TEST_F(AreaSettings, OkStoresEveryFieldAndWritesTheKeysInOrderOnlyWhenWritable) {
  // The round without writing must come first, because both share one folder: a file left by the
  // writing round would make the check for its absence fail.
  for (bool writable : {false, true}) {
    // OK in the first round stores the changed values, so the record is reset before the second
    // dialog loads it.
    KListDefaults(settings().RFirstData22);
    TSokuset d(styles, dir.path(), writable);
    // Loaded from the record.
    EXPECT_EQ(d.ComboBox2->currentIndex(), 2);
    EXPECT_EQ(d.ComboCalc2->currentText(), QStringLiteral("5.5"));
    EXPECT_EQ(d.RadioGroup2->checkedId(), 1);
    EXPECT_EQ(d.LineBox1->currentIndex(), 1);
    Change(d);
    d.Button1Click();
    const RFirstData22Rec& s = settings().RFirstData22;
    EXPECT_EQ(s.Sikichi_tani, 0);
    EXPECT_EQ(s.Sikichi_hyouziketa, 3);
    EXPECT_EQ(s.kiri_age, 2);
    EXPECT_EQ(s.SMen_Ban, 7);
    // Some fields count from one: list index 9 is stored as 10, and line type index 4 as 5.
    // Others, such as the digits, store the index itself.
    EXPECT_EQ(s.str_no, 10);
    EXPECT_DOUBLE_EQ(s.Sikichi_h, 6.5);
    EXPECT_EQ(s.Sikichi_fgo, QStringLiteral("No."));
    EXPECT_EQ(s.susiki_zatyp, 0);
    EXPECT_EQ(s.SGen_Hyouzi, 0);
    EXPECT_EQ(s.SGen_Typ, 5);
    EXPECT_EQ(s.SYa_Typ, 6);
    EXPECT_EQ(s.sencol_no, 3);
    EXPECT_EQ(s.enco1_no, 4);
    EXPECT_EQ(s.hyocol_no, 5);
    EXPECT_TRUE(s.clip_out);
    const QString path = DialogSettingsFileName(dir.path());
    EXPECT_EQ(QFile::exists(path), writable);
    if (!writable) continue;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList keys;
    // Only lines with an equals sign count, which skips headings and blank lines; trimming also
    // drops a carriage return.
    for (const QByteArray& line : f.readAll().split('\n')) {
      const QString l = QString::fromUtf8(line).trimmed();
      if (l.contains(QLatin1Char('='))) keys << l.section(QLatin1Char('='), 0, 0);
    }
    EXPECT_EQ(keys, (QStringList{"fugo", "kaisi_no", "keta", "tani", "ya_syu", "gen_syu", "gen_hyozi", "za_type",
                                 "sencol_no", "hyoucol_no", "encol_no", "moji_no", "hyou_h", "clip_out", "kiri_age"}));
    // The start-up reader reads back what was written.
    RFirstData22Rec back;
    // Read into a fresh record, so the values can come only from the file and not from the
    // settings that OK has just changed.
    ReadKListSettings(path, back);
    EXPECT_EQ(back.Sikichi_hyouziketa, 3);
    EXPECT_DOUBLE_EQ(back.Sikichi_h, 6.5);
    EXPECT_EQ(back.Sikichi_fgo, QStringLiteral("No."));
  }
}

TEST_F(AreaSettings, ATableHeightThatIsNoNumberStoresFiveAndAHalf) {
  // Starts from 7 so that 5.5 can only be the fallback, not the old height left in place.
  settings().RFirstData22.Sikichi_h = 7;
  TSokuset d(styles, dir.path(), false);
  d.ComboCalc2->setEditText(QStringLiteral("abc"));
  d.Button1Click();
  EXPECT_DOUBLE_EQ(settings().RFirstData22.Sikichi_h, 5.5);
}

TEST_F(AreaSettings, TheFloorPageShowsTheNoteAndTheCommonControls) {
  TSokuset d(styles, dir.path(), false);
  d.ShowPage(1);
  // isVisible is false for children of a window that was never shown, so the dialog must be shown
  // before the controls are checked.
  d.show();
  EXPECT_FALSE(d.PageControl1->isTabVisible(0));
  EXPECT_TRUE(d.PageControl1->isTabVisible(1));
  EXPECT_TRUE(d.Label13->isVisible());
  EXPECT_EQ(d.Label13->text(), QStringLiteral("線色は、現在選択の線色に準じます。"));
  EXPECT_TRUE(d.ComboBox1->isVisible());
  EXPECT_TRUE(d.ComboCalc2->isVisible());
  EXPECT_FALSE(d.Edit1->isVisible());
  d.ShowPage(0);
  EXPECT_TRUE(d.Edit1->isVisible());
  EXPECT_FALSE(d.Label13->isVisible());
}

}  // namespace
}  // namespace kelvo
