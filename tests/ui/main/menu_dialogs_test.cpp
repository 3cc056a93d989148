// The small dialogs of the menu: system settings (backup interval, associations, launcher) and
// the version box.
#include "ui/main/about_box.h"
#include "ui/main/system_settings_dialog.h"

#include "platform/gui/dialogs.h"
#include "support/qstring_print.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Drives the system settings dialog and the version box through their own click handlers, then
// checks the labels, the timer and the files that result. Members are built in the order they are
// declared, so the temporary home exists before the paths and the program name derived from it.
// The dialogs borrow the fixture's timer by pointer, and messages land in the scripted dialogs,
// where the tests read them back.
class SystemSettingsTest : public testing::Test {
 protected:
  QTemporaryDir home;
  ScopedScriptedDialogs shown;
  QTimer timer;
  DesktopPaths paths{home.filePath("data"), home.filePath("Desktop")};
  QString program = home.filePath("bin/kelvo");
};

TEST_F(SystemSettingsTest, IntervalTakesTenToFourHundredEightyMinutes) {
  struct Case {
    const char* text;
    bool accepted;
    const char* message;
  };
  const Case cases[] = {{"10", true, ""},
                        {"480", true, ""},
                        {"9", false, "ﾊﾞｯｸｱｯﾌﾟ間隔は 10分～480分です"},
                        {"481", false, "ﾊﾞｯｸｱｯﾌﾟ間隔は 10分～480分です"},
                        {"", false, "'' は整数ではありません"}};
  for (const Case& c : cases) {
    // An accepted case changes the shared timer, so each round starts again from 900000 ms, which
    // the box shows as 900000 / 60000 = 15 minutes.
    timer.setInterval(900000);
    shown->shown.clear();
    Tbackset d(&timer, program, paths);
    EXPECT_EQ(d.SaEdit2->text(), QStringLiteral("15"));
    d.SaEdit2->setText(QString::fromLatin1(c.text));
    d.OkClick();
    EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted) << c.text;
    // Accepted minutes become milliseconds, so "480" gives 28800000; refused text must leave the
    // old interval in force.
    EXPECT_EQ(timer.interval(), c.accepted ? QString::fromLatin1(c.text).toInt() * 60000 : 900000) << c.text;
    EXPECT_EQ(shown->shown.join(""), QString::fromUtf8(c.message)) << c.text;
  }
}

TEST_F(SystemSettingsTest, EveryTabShowsItsWholeCaption) {
  Tbackset d(&timer, program, paths);
  d.show();
  QTabBar* bar = d.Tabs->tabBar();
  ASSERT_EQ(bar->count(), 3);
  for (int i = 0; i < bar->count(); ++i) {
    // A tab scrolled out of the bar fails the first check, a tab too narrow for its caption the
    // second.
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
    EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
        << bar->tabText(i).toStdString();
  }
}

TEST_F(SystemSettingsTest, RegistersTickedTypesAndShowsEachOutcome) {
  Tbackset d(&timer, program, paths);
  d.SpeedButton1Click();  // nothing ticked: nothing written
  EXPECT_FALSE(QFile::exists(AssociationEntryPath(paths, "kdv")));
  d.TypeBoxes[0]->setChecked(true);
  d.TypeBoxes[2]->setChecked(true);
  d.SpeedButton1Click();
  EXPECT_TRUE(QFile::exists(AssociationEntryPath(paths, "kdv")));
  EXPECT_FALSE(QFile::exists(AssociationEntryPath(paths, "jwc")));
  EXPECT_TRUE(QFile::exists(MimePackagePath(paths, "jww")));
  EXPECT_EQ(d.StatusLines[0]->text(), QStringLiteral("KDV ファイル を登録しました"));
  EXPECT_TRUE(d.StatusLines[1]->text().isEmpty());
  d.TypeBoxes[0]->setChecked(false);
  // Only box 2 is still ticked, so the jww entry goes and kdv stays registered. The kdv line
  // written by the earlier click must be emptied as well.
  d.SpeedButton2Click();
  EXPECT_FALSE(QFile::exists(AssociationEntryPath(paths, "jww")));
  EXPECT_TRUE(QFile::exists(AssociationEntryPath(paths, "kdv")));
  EXPECT_EQ(d.StatusLines[2]->text(), QStringLiteral("JWw ファイル の登録を解除しました"));
  EXPECT_TRUE(d.StatusLines[0]->text().isEmpty());

  // A data folder that cannot hold the files: the outcome in red.
  QFile blocker(home.filePath("blocked"));
  // A plain file stands where the data folder should be, so no folder can be made beneath it,
  // whatever rights the process has.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Tbackset bad(&timer, program, DesktopPaths{home.filePath("blocked"), home.filePath("blocked")});
  bad.TypeBoxes[1]->setChecked(true);
  bad.SpeedButton1Click();
  EXPECT_TRUE(bad.StatusLines[1]->text().startsWith(QStringLiteral("JWC ファイル を登録できません")));
  EXPECT_TRUE(bad.StatusLines[1]->styleSheet().contains(QStringLiteral("red")));
  bad.ShortcutClick();
  EXPECT_TRUE(bad.ShortcutStatus->text().startsWith(QStringLiteral("作成できません")));
  d.ShortcutClick();
  EXPECT_TRUE(QFile::exists(paths.desktopFolder + "/" + DesktopShortcutName()));
}

TEST(AboutBoxTest, ShowsWordWidthProcessorsAndTheEraYear) {
  // The era year is the year less 2018, padded to two places: 2026 gives " 8" and 2030 gives "12".
  EXPECT_EQ(TAboutBox::EraLabel(2026), QStringLiteral("本年は令和 8年です"));
  EXPECT_EQ(TAboutBox::EraLabel(2030), QStringLiteral("本年は令和12年です"));
  // The date is passed in, so the label does not depend on the day the test runs.
  TAboutBox box(nullptr, QDate(2026, 12, 13));
  EXPECT_EQ(box.windowTitle(), QStringLiteral("バージョン情報"));
  EXPECT_EQ(box.EraText->text(), QStringLiteral("本年は令和 8年です"));
  EXPECT_EQ(box.WordWidth->text(), sizeof(void*) == 8 ? QStringLiteral("64bit") : QStringLiteral("32bit"));
  EXPECT_TRUE(box.Processors->text().startsWith(QStringLiteral("CPU ")));
}

}  // namespace
}  // namespace kelvo
