// The external-program list in section "EXEList" of the dialog settings file, its dialog, the
// environment header an external program receives, and the "外変" action opening its panel.
#include "canvas/commands/external_answer.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/main/main_window.h"
#include "ui/main/program_list_dialog.h"
#include "ui/panels/files/external_panel.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Checks the program list from stored text to use. The first test parses section text held in
// memory. The dialog test calls the form's click handlers on a file in a temporary directory and
// reads that file back after stored changes, so form and disk must agree. The last two tests cover
// what an external program is given and what comes back from it: the header lines built from the
// canvas, then a batch run in a main window, with a small shell script as runner, whose answer
// becomes an element that undo removes.
TEST(ProgramList, LoadedFromItsSection) {
  struct Case {
    const char* name;
    const char* ini;
    QStringList entries;
  };
  // "Total" is only an upper bound: reading starts at No-0 and stops at the first missing or empty
  // key. With Total=5 and No-2 absent, the result is two entries even though No-3 exists. A
  // missing or negative "Total" gives an empty list.
  const Case cases[] = {
      {"no section", "[Other]\nTotal=2\n", {}},
      {"two entries", "[EXEList]\nTotal=2\nNo-0=a|/bin/a\nNo-1=b|/bin/b|1\n", {"a|/bin/a", "b|/bin/b|1"}},
      {"a missing entry ends the list", "[EXEList]\nTotal=5\nNo-0=a|/a\nNo-1=b|/b\nNo-3=d|/d\n", {"a|/a", "b|/b"}},
      {"an empty entry ends the list", "[EXEList]\nTotal=3\nNo-0=a|/a\nNo-1=\nNo-2=c|/c\n", {"a|/a"}},
      {"keys beyond Total are not read", "[EXEList]\nTotal=1\nNo-0=a|/a\nNo-1=b|/b\n", {"a|/a"}},
      {"no Total", "[EXEList]\nNo-0=a|/a\n", {}},
      {"a negative Total", "[EXEList]\nTotal=-4\nNo-0=a|/a\n", {}},
  };
  for (const Case& c : cases) {
    MemIniFile ini;
    ini.SetText(QString::fromUtf8(c.ini));
    EXPECT_EQ(LoadProgramList(ini), c.entries) << c.name;
  }
  // Saving a shorter list leaves the former keys beyond "Total".
  MemIniFile ini;
  ini.SetText(QStringLiteral("[EXEList]\nTotal=3\nNo-0=a|/a\nNo-1=b|/b\nNo-2=c|/c\n"));
  // Saving one entry over three brings "Total" down to 1, and that alone keeps the old No-2 out of
  // the next load.
  SaveProgramList(ini, {"x|/x"});
  EXPECT_EQ(LoadProgramList(ini), QStringList{"x|/x"});
  EXPECT_EQ(ini.ReadString("EXEList", "No-2", ""), QStringLiteral("c|/c"));

  // An entry is comment, path and an optional third part, separated by bars. The third part must
  // not leak into the path, and an entry without a bar has no path.
  EXPECT_EQ(ProgramEntryComment("無題|/bin/x|1"), QStringLiteral("無題"));
  EXPECT_EQ(ProgramEntryPath("無題|/bin/x|1"), QStringLiteral("/bin/x"));
  EXPECT_TRUE(ProgramEntryPath("no path").isEmpty());
}

// The scripted dialogs answer the file picker from `files` and record each message in `shown`, so
// the handlers can be called without a user.
class ProgramListDialog : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedScriptedDialogs shown;
  QString ini() const { return DialogSettingsFileName(dir.path()); }
  // Every file gets the same script text and differs only in the execute permission, so
  // "plain.txt" can be refused for nothing but its mode.
  QString File(const char* name, bool executable) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    if (executable) f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
};

TEST_F(ProgramListDialog, AddChangeDeleteAndRun) {
  const QString prog = File("b_prog", true);
  {
    MemIniFile seed(ini());
    SaveProgramList(seed, {"zz|/z"});
    // The seed has to be on disk before the form is built, because the form is given just the file
    // name and shows the stored entries straight away.
    ASSERT_TRUE(seed.UpdateFile());
  }
  TFprog1 form(ini());
  EXPECT_EQ(form.Entries(), QStringList{"zz|/z"});
  EXPECT_FALSE(form.Button1->isEnabled());
  // The picker's answer must be set before the click that asks for it. Choosing a file also
  // enables "追加" and fills the empty comment with "無題".
  shown->files = {prog};
  form.SpeedButton1Click();  // "参照"
  EXPECT_EQ(form.Edit1->text(), prog);
  EXPECT_TRUE(form.Button1->isEnabled());
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("無題"));
  form.Button1Click();  // "追加": sorted in, saved
  EXPECT_EQ(form.Entries(), (QStringList{"zz|/z", "無題|" + prog}));
  // A new MemIniFile is built from the file name here, so the comparison sees what reached the
  // disk while the form is still open.
  EXPECT_EQ(LoadProgramList(MemIniFile(ini())), form.Entries());

  // Not an executable regular file: refused with a message, nothing stored.
  for (const QString& bad : {File("plain.txt", false), dir.path(), dir.filePath("missing")}) {
    // Emptied on each round so that the count of 1 below belongs to this path's message alone.
    shown->shown.clear();
    form.Edit1->setText(bad);
    form.Button1Click();
    EXPECT_EQ(form.Entries().size(), 2) << bad.toStdString();
    EXPECT_EQ(shown->shown.size(), 1);
  }

  // "変更" keeps the place and marks the entry with a third part.
  form.ListBox1->setCurrentRow(0);
  // Called by hand after the row is set; it must have copied the entry into the edits before they
  // are overwritten, and "変更" is available from then on.
  form.ListBox1Click();
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("/z"));
  EXPECT_TRUE(form.Button2->isEnabled());
  form.Edit1->setText(prog);
  form.Edit3->setText(QStringLiteral("ｚｚ"));  // would sort after "無題"
  form.Button2Click();
  // The changed entry stays in row 0 and gains "|1", while the one made by "追加" still has two
  // parts.
  EXPECT_EQ(form.Entries(), (QStringList{"ｚｚ|" + prog + "|1", "無題|" + prog}));
  EXPECT_EQ(LoadProgramList(MemIniFile(ini())), form.Entries());

  // Row 1 is the "無題" entry, so the changed entry is what must remain in the file.
  form.ListBox1->setCurrentRow(1);
  form.Button5Click();  // "削除"
  EXPECT_EQ(LoadProgramList(MemIniFile(ini())), (QStringList{"ｚｚ|" + prog + "|1"}));

  form.Edit1->clear();
  form.Button3Click();  // an empty path runs nothing
  // ProHan tells whether a program was chosen to run, and f_name then holds its path. An empty
  // path must leave the flag false.
  EXPECT_FALSE(form.ProHan);
  form.Edit1->setText(prog);
  form.Button3Click();
  EXPECT_TRUE(form.ProHan);
  EXPECT_EQ(form.f_name, prog);
}

TEST(EnvironmentHeader, TwentyLinesFromTheCanvas) {
  TcadBox box;
  // All 16 scales get a known value so that the whole line can be compared. Elements 3 to 5 then
  // differ: 50 must land in the fourth field, 2.5 must keep its fraction and 100 must carry no
  // decimals.
  box.FGrupe_Scale().fill(1);
  box.FGrupe_Scale()[3] = 50;
  box.FGrupe_Scale()[4] = 2.5;
  box.FGrupe_Scale()[5] = 100;
  // The character styles are written from element 1 on, so these values must be the first field of
  // their lines.
  box.FMyMoziRetu()[1].Haba = 25;
  box.FMyMoziRetu()[1].takasa = 30;
  box.FMyMoziRetu()[1].Pitch = -5;
  box.FWriteGrupe_No() = 3;
  box.FWriteReiya_No() = 15;
  box.FPencol = 2;
  box.FPentyp = 4;
  box.FMozi_No = 7;
  QStringList lines{"kept"};
  Gaibuclip_read(box, lines);
  // The line already in the list takes index 0, so line n of the header is lines[n], from
  // "read_begin" at 1 to "read_end" at 20.
  ASSERT_EQ(lines.size(), 21);  // appended, nothing cleared
  EXPECT_EQ(lines[1], QStringLiteral("read_begin"));
  EXPECT_EQ(lines[3], QStringLiteral("setgrupe_scale:1:1:1:50:2.5:100:1:1:1:1:1:1:1:1:1:1"));
  EXPECT_TRUE(lines[5].startsWith(QStringLiteral("setmoji_haba:25:")));
  EXPECT_TRUE(lines[7].startsWith(QStringLiteral("setmoji_takasa:30:")));
  EXPECT_TRUE(lines[9].startsWith(QStringLiteral("setmoji_aki:-5:")));
  // Ten colons mean ten values after the command word, one for each style.
  EXPECT_EQ(lines[5].count(':'), 10);
  EXPECT_EQ(lines[11], QStringLiteral("setgrupe_no:3"));
  EXPECT_EQ(lines[13], QStringLiteral("setlay_no:15"));
  EXPECT_EQ(lines[15], QStringLiteral("setpen_col:2"));
  EXPECT_EQ(lines[17], QStringLiteral("setpen_typ:4"));
  EXPECT_EQ(lines[19], QStringLiteral("setmozi_no:7"));
  EXPECT_EQ(lines[20], QStringLiteral("read_end"));
}

TEST(ExternalTransformAction, OpensThePanelAndTheProgramActionsWaitForTheirReader) {
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  TFKelvo1 w(StartOptions{dir.filePath("kelvo"), {}});
  w.UpdateActionAvailability();
  // Asserted first because triggering a disabled QAction does nothing, and the panel lookup below
  // would then fail for a less obvious reason.
  ASSERT_TRUE(w.Actions[57]->isEnabled());
  w.Actions[57]->trigger();
  auto* panel = w.findChild<TFrame31*>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Page(), 0);
  // Disabled until a batch has been opened; the same button is checked again after OpenBatch.
  EXPECT_FALSE(panel->SpeedButton13->isEnabled());
  // The list, the header and the answer's reader are there: a program can be chosen; running
  // the last one again waits for a first choice.
  EXPECT_TRUE(w.externalSteps.chooseProgram);
  EXPECT_TRUE(w.externalSteps.environmentHeader);
  EXPECT_TRUE(w.externalSteps.executeAnswer);
  EXPECT_TRUE(w.Actions[74]->isEnabled());
  EXPECT_FALSE(w.Actions[75]->isEnabled());

  // A batch file whose runner answers one line adds that line; "Back" takes it away again.
  const auto write = [&dir](const char* name, const QByteArray& text) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return f.fileName();
  };
  // The runner ignores the batch file and writes a fixed answer to jwc_temp.txt, relative to the
  // directory it is started in. Its four numbers are x1, y1, x2 and y2 of one line.
  settings().externalRunner.program = write("runner", "#!/bin/sh\nprintf '10 20 30 40\\r\\n' > jwc_temp.txt\n");
  // With all scales at 1 the stored coordinates can be compared directly with the numbers in the
  // answer.
  w.PanelCanvas().FGrupe_Scale().fill(1);
  const size_t before = w.PanelCanvas().MyDraw1().Fdata.size();
  panel->OpenBatch(write("one.bat", "REM #jw\r\n"));
  const auto& data = w.PanelCanvas().MyDraw1().Fdata;
  ASSERT_EQ(data.size(), before + 1);
  EXPECT_EQ(data.back().x1, 10);
  EXPECT_EQ(data.back().y2, 40);
  EXPECT_TRUE(panel->SpeedButton13->isEnabled());
  w.Actions[1]->trigger();
  EXPECT_EQ(w.PanelCanvas().MyDraw1().Fdata.size(), before);
}

}  // namespace
}  // namespace kelvo
