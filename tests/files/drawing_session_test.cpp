// The main window's file rules without a window: a failed open leaves the drawing and its name,
// saves mark the drawing saved only after a complete write and keep a copy of the file they
// replace, cancelled dialogs and drops change nothing, backups count only when written; and the
// recent-files list with its settings section.
#include "files/drawing_files.h"
#include "files/drawing_session.h"
#include "files/jww_archive.h"
#include "files/jww_convert.h"
#include "files/native_file.h"
#include "files/recent_files.h"
#include "platform/drive_type.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>

namespace kelvo {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void AddLine(Drawing& d, double x) {
  Rdata e;
  e.ztyp = DrSen, e.typ = 1, e.col = 1, e.x1 = x, e.x2 = x + 10;
  d.store.Filedata_add(e);
}

// Session on a fixed drive, with its folder and a saved one-line drawing "saved.kdv".
struct SessionFixture : testing::Test {
  QTemporaryDir dir;
  ScopedScriptedDialogs dialogs;
  TFileNameKeep recent;
  DrawingSession session{&recent, [](const QString&) { return false; }};
  QString saved;
  SessionFixture() {
    Drawing d;
    AddLine(d, 0);
    saved = dir.filePath(QStringLiteral("saved.kdv"));
    EXPECT_TRUE(Qz_save_bk(saved, d).ok);
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
};

TEST_F(SessionFixture, FailedOpenLeavesTheDrawingAndItsName) {
  session.SaveFileName = saved;
  Drawing current;
  AddLine(current, 5);
  AddLine(current, 6);
  const QString cases[] = {Write(QStringLiteral("bad.kdv"), "Qz(Ri_T) but not really"),
                           Write(QStringLiteral("cut.kdv"), ReadAll(saved).left(500)),
                           dir.filePath(QStringLiteral("missing.kdv")), Write(QStringLiteral("notes.txt"), "text")};
  for (const QString& path : cases) {
    SCOPED_TRACE(path.toStdString());
    dialogs->shown.clear();
    const DrawingSession::Result r = session.OpenFile(path, current, nullptr);
    EXPECT_EQ(r.outcome, DrawingSession::Outcome::Failed);
    EXPECT_FALSE(r.drawing);
    EXPECT_EQ(session.SaveFileName, saved);
    EXPECT_EQ(recent.Count(), 0);
    // Only why the file could not be opened: a file that cannot be read asks nothing first.
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_NE(dialogs->shown[0], kDiscardQuestion);
  }
  EXPECT_EQ(current.store.Fdata.size(), 2u);
  EXPECT_EQ(dialogs->shown.last(), QStringLiteral("このファイルはKelvoで読めるcadファイルではありません！"));
}

TEST_F(SessionFixture, OpenAsksBeforeDiscardingAndAdoptsTheNameOnSuccess) {
  Drawing current;
  AddLine(current, 1);
  dialogs->answers = {MsgAnswer::Cancel};
  EXPECT_EQ(session.OpenFile(saved, current, nullptr).outcome, DrawingSession::Outcome::Cancelled);
  EXPECT_TRUE(session.SaveFileName.isEmpty());
  EXPECT_EQ(dialogs->buttonSets, QList<MsgButtons>{MsgButtons::YesCancel});

  const DrawingSession::Result r = session.OpenFile(saved, current, nullptr);
  ASSERT_EQ(r.outcome, DrawingSession::Outcome::Done);
  ASSERT_TRUE(r.drawing);
  EXPECT_EQ(r.drawing->store.Fdata.size(), 1u);
  EXPECT_EQ(session.SaveFileName, saved);
  EXPECT_EQ(session.CheckDatacount, 1);
  EXPECT_EQ(recent.FileNames()[0], saved);

  // An empty drawing is replaced without a question.
  dialogs->shown.clear();
  EXPECT_EQ(session.OpenFile(saved, Drawing(), nullptr).outcome, DrawingSession::Outcome::Done);
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(SessionFixture, WhatAFileLostIsToldOnceAndACleanFileSaysNothing) {
  const QByteArray head("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n11\n5\n");
  const QByteArray tail("0\nENDSEC\n0\nEOF\n");
  const struct {
    const char* name;
    QByteArray middle;
    const char16_t* told;
  } cases[] = {
      {"clean.dxf", QByteArray(), nullptr},
      {"lossy.dxf", "0\nSOLID\n10\n0\n0\nHATCH\n0\nSOLID\n10\n1\n", u"HATCH 1個\nSOLID 2個"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->shown.clear();
    const DrawingSession::Result r =
        session.OpenFile(Write(QString::fromLatin1(c.name), head + c.middle + tail), Drawing(), nullptr);
    ASSERT_EQ(r.outcome, DrawingSession::Outcome::Done);
    if (!c.told) {
      EXPECT_TRUE(dialogs->shown.isEmpty());
      continue;
    }
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].contains(QLatin1String(c.name)));
    EXPECT_TRUE(dialogs->shown[0].endsWith(QString::fromUtf16(c.told))) << dialogs->shown[0].toStdString();
  }
}

TEST_F(SessionFixture, DroppedFiles) {
  Drawing current;
  AddLine(current, 1);
  // A picture is handed back to attach, whatever the case of its extension.
  DrawingSession::Result r = session.DropFiles({QStringLiteral("/x/photo.JPG"), saved}, current, nullptr);
  EXPECT_EQ(r.outcome, DrawingSession::Outcome::AttachPicture);
  EXPECT_EQ(r.path, QStringLiteral("/x/photo.JPG"));
  // Cancel ends the drop.
  dialogs->answers = {MsgAnswer::Cancel};
  EXPECT_EQ(session.DropFiles({saved}, current, nullptr).outcome, DrawingSession::Outcome::Cancelled);
  EXPECT_TRUE(session.SaveFileName.isEmpty());
  // Only the first of several drawings opens.
  r = session.DropFiles({saved, dir.filePath(QStringLiteral("other.kdv"))}, current, nullptr);
  EXPECT_EQ(r.outcome, DrawingSession::Outcome::Done);
  EXPECT_EQ(session.SaveFileName, saved);
  EXPECT_EQ(recent.Count(), 1);
}

TEST_F(SessionFixture, SaveAsCancelledOrEmptyChangesNothing) {
  session.SaveFileName = saved;
  Drawing d;
  EXPECT_FALSE(DrawingSession::CanSaveAs(d));
  EXPECT_EQ(session.SaveAs(dir.filePath(QStringLiteral("empty.kdv")), d).outcome, DrawingSession::Outcome::Cancelled);
  AddLine(d, 3);
  EXPECT_EQ(session.SaveAs(std::nullopt, d).outcome, DrawingSession::Outcome::Cancelled);
  EXPECT_EQ(session.SaveFileName, saved);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("empty.kdv"))));
  EXPECT_EQ(recent.Count(), 0);
}

TEST_F(SessionFixture, SaveAsGivesAnUnknownExtensionTheNativeOne) {
  Drawing d;
  AddLine(d, 3);
  const DrawingSession::Result r = session.SaveAs(dir.filePath(QStringLiteral("plan.txt")), d);
  ASSERT_EQ(r.outcome, DrawingSession::Outcome::Done);
  EXPECT_EQ(session.SaveFileName, dir.filePath(QStringLiteral("plan.txt.kdv")));
  EXPECT_TRUE(QFileInfo(session.SaveFileName).isFile());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.txt"))));
  EXPECT_EQ(recent.FileNames()[0], session.SaveFileName);
  EXPECT_FALSE(session.update_data);
}

TEST_F(SessionFixture, OverwriteKeepsACopyOfTheFileItReplaces) {
  const QByteArray before = ReadAll(saved);
  session.SaveFileName = saved;
  Drawing d;
  AddLine(d, 1);
  AddLine(d, 2);
  ASSERT_EQ(session.OverwriteSave(d).outcome, DrawingSession::Outcome::Done);
  EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("saved.k$$"))), before);
  EXPECT_NE(ReadAll(saved), before);
  EXPECT_EQ(session.CheckDatacount, 2);
  EXPECT_FALSE(session.update_data);

  // On a removable or network drive no copy is made.
  QFile::remove(dir.filePath(QStringLiteral("saved.k$$")));
  DrawingSession removable{&recent, [](const QString&) { return true; }};
  removable.SaveFileName = saved;
  ASSERT_EQ(removable.OverwriteSave(d).outcome, DrawingSession::Outcome::Done);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("saved.k$$"))));
}

TEST_F(SessionFixture, FailedWriteMarksNothingAndLeavesTheOldFile) {
  const QByteArray before = ReadAll(saved);
  session.SaveFileName = saved;
  session.update_data = true;
  Drawing d;
  AddLine(d, 1);
  d.JwFile_Koment = QString(40000, QLatin1Char('x'));  // too long for the file: the write fails
  EXPECT_EQ(session.OverwriteSave(d).outcome, DrawingSession::Outcome::Failed);
  EXPECT_TRUE(session.update_data);
  EXPECT_EQ(session.CheckDatacount, 0);
  EXPECT_EQ(ReadAll(saved), before);
  EXPECT_EQ(recent.Count(), 0);

  // Save as into a folder that cannot be made (a file stands where it belongs) keeps the previous name.
  d.JwFile_Koment.clear();
  EXPECT_EQ(session.SaveAs(saved + QStringLiteral("/new.kdv"), d).outcome, DrawingSession::Outcome::Failed);
  EXPECT_EQ(session.SaveFileName, saved);
  EXPECT_EQ(ReadAll(saved), before);
}

// A save into a folder that is not there, in every format, says so in its message, names the file
// and leaves the drawing's name as it was.
TEST_F(SessionFixture, ASaveIntoAMissingFolderSaysTheFolderIsMissing) {
  ScopedSettings scoped;
  session.SaveFileName = saved;
  Drawing d;
  AddLine(d, 1);
  for (const char* name : {"plan.jww", "plan.jwc", "plan.dxf", "plan.kdv"}) {
    SCOPED_TRACE(name);
    dialogs->shown.clear();
    const QString path = dir.filePath(QStringLiteral("図面 なし/") + QString::fromLatin1(name));
    EXPECT_EQ(session.SaveAs(path, d).outcome, DrawingSession::Outcome::Failed);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].contains(QString::fromLatin1(name))) << dialogs->shown[0].toStdString();
    EXPECT_TRUE(dialogs->shown[0].contains(QStringLiteral("保存先のフォルダーがありません"))) << dialogs->shown[0].toStdString();
    EXPECT_EQ(session.SaveFileName, saved);
  }
}

// A small PNG in `dir` for the pictures of a drawing.
QString SmallPicture(const QString& dir) {
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString path = dir + QStringLiteral("/photo.png");
  EXPECT_TRUE(image.save(path));
  return path;
}

// A save that left a picture out (JWW) or wrote something in another form (an ellipse into DXF)
// says so once. What it could not keep is then in no file, and a new drawing or an open asks
// first, unless the drawing came unchanged from a file that holds it whole (saved whole before
// into the native format): then they ask nothing. `savedWhole` tells a whole save.
TEST_F(SessionFixture, ASaveThatLeftSomethingOutSaysSoOnceAndAsksOnlyWhileNoFileHoldsTheDrawing) {
  ScopedSettings scoped;
  const QString bmp = SmallPicture(dir.path());
  enum class Before { Nothing, WholeFile, WholeFileThenChanged };
  const struct {
    const char* name;
    bool picture, ellipse;
    Before before;
    bool lossy, unsaved;
  } cases[] = {
      {"plan.jww", true, false, Before::Nothing, true, true},
      {"plan.dxf", false, true, Before::Nothing, true, true},
      {"plan.jww", false, false, Before::Nothing, false, false},
      {"plan.kdv", true, true, Before::Nothing, false, false},
      {"plan.jww", true, false, Before::WholeFile, true, false},
      {"plan.dxf", false, true, Before::WholeFile, true, false},
      {"plan.dxf", false, true, Before::WholeFileThenChanged, true, true},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.picture ? " picture" : "") + (c.ellipse ? " ellipse" : "") + " before " +
                 std::to_string(static_cast<int>(c.before)));
    Drawing d;
    AddLine(d, 1);
    if (c.picture) {
      ASSERT_TRUE(d.store.BitMapdata_add(10, 20, 60, 45, 0, 3, bmp, 0, false));
    }
    if (c.ellipse) {
      Rdata e;
      e.ztyp = Dren, e.typ = 1, e.col = 1, e.ex1 = 50, e.ey1 = 50, e.r = 10, e.henpei = 0.5;
      d.store.Filedata_add(e);
    }
    if (c.before != Before::Nothing) {
      const QString whole = dir.filePath(QStringLiteral("whole%1.kdv").arg(++round));
      ASSERT_EQ(session.SaveAs(whole, d).outcome, DrawingSession::Outcome::Done);
      ASSERT_TRUE(session.savedWhole);
      if (c.before == Before::WholeFileThenChanged) AddLine(d, 3);
    }
    dialogs->shown.clear();
    ASSERT_EQ(session.SaveAs(dir.filePath(QString::fromLatin1(c.name)), d).outcome, DrawingSession::Outcome::Done);
    EXPECT_EQ(dialogs->shown.size(), c.lossy ? 1 : 0);
    EXPECT_EQ(session.savedWhole, !c.lossy);
    EXPECT_EQ(session.HasUnsavedChanges(d), c.unsaved);
    dialogs->shown.clear();
    dialogs->answers = {MsgAnswer::Cancel};
    EXPECT_EQ(session.ConfirmDiscard(d), !c.unsaved);
    EXPECT_EQ(dialogs->shown, c.unsaved ? QStringList{kDiscardQuestion} : QStringList{});
    // A change after the save is asked about again.
    AddLine(d, 2);
    EXPECT_TRUE(session.HasUnsavedChanges(d));
  }
}

// A drawing of pictures alone holds work too: it is asked about, saved (to the native file, which
// keeps pictures) and, once saved, a picture moved or deleted is a change again.
TEST_F(SessionFixture, PicturesAloneAreWorkToAskAbout) {
  ScopedSettings scoped;
  Drawing d;
  EXPECT_FALSE(session.HasUnsavedChanges(d));
  ASSERT_TRUE(d.store.BitMapdata_add(10, 20, 60, 45, 0, 3, SmallPicture(dir.path()), 0, false));
  EXPECT_TRUE(DrawingSession::CanSaveAs(d));
  EXPECT_TRUE(session.HasUnsavedChanges(d));
  dialogs->answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(session.ConfirmDiscard(d));

  ASSERT_EQ(session.SaveAs(dir.filePath(QStringLiteral("photo.kdv")), d).outcome, DrawingSession::Outcome::Done);
  EXPECT_FALSE(session.HasUnsavedChanges(d));
  Drawing back;
  ASSERT_TRUE(OpenDrawing(dir.filePath(QStringLiteral("photo.kdv")), back).ok);
  EXPECT_FALSE(back.store.MyBitMapData[0].FileName.isEmpty());

  d.store.MyBitMapData[0].x1 += 5;
  EXPECT_TRUE(session.HasUnsavedChanges(d));
  session.MarkUnchanged(d);
  d.store.BitMapdata_BubunDel(0);
  EXPECT_FALSE(session.HasUnsavedChanges(d)) << "a drawing left with nothing asks nothing";
}

TEST_F(SessionFixture, UntitledOverwriteSaveRunsSaveAs) {
  Drawing d;
  AddLine(d, 1);
  EXPECT_EQ(session.OverwriteSave(d).outcome, DrawingSession::Outcome::NeedsSaveAs);
}

TEST(DrawingFiles, KindsByExtension) {
  EXPECT_EQ(DrawingFileExtension(QStringLiteral("/a/B.KDV")), QStringLiteral(".kdv"));
  EXPECT_EQ(KeptCopyName(QStringLiteral("/a/plan.kdv")), QStringLiteral("/a/plan.k$$"));
  EXPECT_EQ(KeptCopyName(QStringLiteral("/a/plan.JWW")), QStringLiteral("/a/plan.jw$"));
  EXPECT_EQ(KeptCopyName(QStringLiteral("/a/plan.jwc")), QStringLiteral("/a/plan.j$$"));
  EXPECT_TRUE(KeptCopyName(QStringLiteral("/a/plan.dxf")).isEmpty());
  EXPECT_FALSE(DrawingFileKindOf(QStringLiteral("/a/plan.txt")));
  for (const char* name : {"a.kdv", "a.kvb", "a.jww"}) {
    const DrawingFileKind* kind = DrawingFileKindOf(QString::fromLatin1(name));
    ASSERT_TRUE(kind) << name;
    EXPECT_TRUE(kind->open && kind->save) << name;
  }
  EXPECT_TRUE(IsPictureFile(QStringLiteral("x.TIFF")));
  EXPECT_FALSE(IsPictureFile(QStringLiteral("x.kdv")));
}

// A JWC save through the table takes the writer's options from the settings in force: with
// auxiliary lines left out, a line of type 9 is not written.
TEST(DrawingFiles, JwcSaveFollowsTheSettings) {
  ScopedScriptedDialogs dialogs;
  QTemporaryDir dir;
  for (const bool leaveOut : {false, true}) {
    SCOPED_TRACE(leaveOut);
    ScopedSettings scoped;
    settings().drawing.hozyosen_del = leaveOut;
    Drawing d;
    AddLine(d, 0);
    Rdata aux = d.store.Fdata[0];
    aux.typ = 9;
    d.store.Filedata_add(aux);
    const QString path = dir.filePath(QStringLiteral("plan.jwc"));
    ASSERT_TRUE(SaveDrawingKeepingCopy(path, d, [](const QString&) { return false; }).ok);
    Drawing back;
    ASSERT_TRUE(OpenDrawing(path, back).ok);
    EXPECT_EQ(back.store.Fdata.size(), leaveOut ? 1u : 2u);
  }
}

TEST(DriveType, FileSystemsByKind) {
  EXPECT_EQ(DriveTypeOfFileSystem(QStringLiteral("nfs4"), QStringLiteral("server:/x")), DriveType::Remote);
  EXPECT_EQ(DriveTypeOfFileSystem(QStringLiteral("cifs"), QStringLiteral("//s/x")), DriveType::Remote);
  EXPECT_EQ(DriveTypeOfFileSystem(QStringLiteral("iso9660"), QStringLiteral("/dev/sr0")), DriveType::CdRom);
  EXPECT_EQ(DriveTypeOfFileSystem(QStringLiteral("tmpfs"), QStringLiteral("tmpfs")), DriveType::RamDisk);
  EXPECT_EQ(DriveTypeOfFileSystem(QString(), QString()), DriveType::Unknown);
  EXPECT_FALSE(IsRemovableDrive(QString()));
  EXPECT_EQ(DriveTypeOf(QStringLiteral("/proc/self/x/y")), DriveTypeOf(QStringLiteral("/proc/self")));
}

struct BackupFixture : SessionFixture {};

TEST_F(BackupFixture, BackupNames) {
  EXPECT_EQ(DrawingSession::BackupFileName(QString(), QStringLiteral("/prog")), QStringLiteral("/prog/noname.kvb"));
  EXPECT_EQ(DrawingSession::BackupFileName(QStringLiteral("/d/plan.jww"), QStringLiteral("/prog")),
            QStringLiteral("/d/plan.kvb"));
}

TEST_F(BackupFixture, BackupOnlyWhenTheCountChangedAndCountedOnlyWhenWritten) {
  Drawing d;
  EXPECT_TRUE(session.Timer1Timer(d, dir.path()).isEmpty());  // an empty drawing is never backed up
  AddLine(d, 1);
  EXPECT_EQ(session.Timer1Timer(d, dir.path()), kBackupDone);
  const QString backup = dir.filePath(QStringLiteral("noname.kvb"));
  ASSERT_TRUE(QFileInfo(backup).isFile());
  Drawing back;
  EXPECT_TRUE(Qz_Open_view(backup, back).ok);
  EXPECT_EQ(back.store.Fdata.size(), 1u);
  QFile::remove(backup);
  EXPECT_TRUE(session.Timer1Timer(d, dir.path()).isEmpty());  // unchanged: nothing written
  EXPECT_FALSE(QFileInfo::exists(backup));

  // A folder that cannot be written: said on the status line, tried again next time.
  AddLine(d, 2);
  const QString gone = dir.filePath(QStringLiteral("no/such/folder"));
  const QString failed = session.Timer1Timer(d, gone);
  EXPECT_TRUE(failed.startsWith(QStringLiteral("定期バックアップできません"))) << failed.toStdString();
  EXPECT_EQ(session.CheckDatacount, 1);
  EXPECT_EQ(session.Timer1Timer(d, dir.path()), kBackupDone);
  EXPECT_EQ(session.CheckDatacount, 2);
}

TEST_F(BackupFixture, NoBackupOnARemovableDrive) {
  DrawingSession removable{nullptr, [](const QString&) { return true; }};
  Drawing d;
  AddLine(d, 1);
  EXPECT_TRUE(removable.Timer1Timer(d, dir.path()).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("noname.kvb"))));
  EXPECT_EQ(removable.CheckDatacount, 1);
}

TEST(RecentFiles, MostRecentFirstTwelveAtMostCaseSensitive) {
  TFileNameKeep k;
  int changes = 0;
  k.OnChanged = [&] { ++changes; };
  for (const char* n : {"A", "B", "C", "B"}) k.SetFileName(QString::fromLatin1(n));
  EXPECT_EQ(k.FileNames()[0], QStringLiteral("B"));
  EXPECT_EQ(k.FileNames()[1], QStringLiteral("C"));
  EXPECT_EQ(k.FileNames()[2], QStringLiteral("A"));
  EXPECT_EQ(k.Count(), 3);
  EXPECT_EQ(changes, 4);
  k.SetFileName(QStringLiteral("b"));
  EXPECT_EQ(k.Count(), 4);
  for (int i = 0; i < 12; ++i) k.SetFileName(QStringLiteral("f%1").arg(i));
  EXPECT_EQ(k.Count(), 12);
  EXPECT_EQ(k.FileNames()[0], QStringLiteral("f11"));
  EXPECT_EQ(k.FileNames()[11], QStringLiteral("f0"));
  k.SetFileName(QString());
  EXPECT_EQ(k.FileNames()[0], QStringLiteral("f11"));
}

TEST(RecentFiles, KeptInTheSettingsFile) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("kelvo.ini"));
  {
    MemIniFile f;
    f.WriteString(QStringLiteral("Other"), QStringLiteral("x"), QStringLiteral("1"));
    f.WriteString(QStringLiteral("KF_Names"), QStringLiteral("FileName3"), QStringLiteral("/d/三.kdv"));
    ASSERT_TRUE(f.Save(ini));
  }
  {
    TFileNameKeep k;
    k.SetIniFileName(ini);
    EXPECT_EQ(k.Count(), 1);
    EXPECT_EQ(k.FileNames()[0], QStringLiteral("/d/三.kdv"));
    k.SetFileName(QStringLiteral("/d/new.jww"));
    EXPECT_FALSE(k.SaveNames());  // not allowed to write yet
    k.MDriveKakikomi = true;
  }  // written when it goes
  {
    TFileNameKeep k;
    k.SetIniFileName(ini);
    EXPECT_EQ(k.FileNames()[0], QStringLiteral("/d/new.jww"));
    EXPECT_EQ(k.FileNames()[1], QStringLiteral("/d/三.kdv"));
    k.MDriveKakikomi = true;
    k.cls();
  }
  const MemIniFile f(ini);
  EXPECT_EQ(f.ReadSection(QStringLiteral("KF_Names")).size(), 12);
  EXPECT_TRUE(f.ReadString(QStringLiteral("KF_Names"), QStringLiteral("FileName1"), QStringLiteral("?")).isEmpty());
  EXPECT_EQ(f.ReadString(QStringLiteral("Other"), QStringLiteral("x"), QString()), QStringLiteral("1"));
}

// A drawing opened from a file whose elements it could not take: a save over that file says again
// what the file will lose, and Cancel leaves the file as it was. A save elsewhere, and a second
// save once the file has lost them, ask nothing.
TEST(SessionResave, ASaveOverAFileThatLostElementsAtOpenAsksFirst) {
  ScopedSettings scoped;
  ScopedScriptedDialogs dialogs;
  QTemporaryDir dir;
  const QString dxf = dir.filePath(QStringLiteral("wide.dxf"));
  {
    QFile f(dxf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n"
            "0\nLWPOLYLINE\n8\n0\n43\n2\n10\n0\n20\n5\n10\n10\n20\n5\n0\n3DFACE\n8\n0\n0\nENDSEC\n0\nEOF\n");
  }
  const QByteArray before = ReadAll(dxf);
  DrawingSession session{nullptr, [](const QString&) { return false; }};
  DrawingSession::Result opened = session.OpenFile(dxf, Drawing(), nullptr, false);
  ASSERT_EQ(opened.outcome, DrawingSession::Outcome::Done);
  ASSERT_EQ(dialogs->shown.size(), 1);  // the open's own message
  dialogs->shown.clear();

  dialogs->answers.append(MsgAnswer::Cancel);
  EXPECT_EQ(session.OverwriteSave(*opened.drawing).outcome, DrawingSession::Outcome::Cancelled);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown[0], QStringLiteral("wide.dxf を上書きすると、開いたときに読み込まなかった次の要素がファイルから失われます。\n"
                                              "3DFACE 1個\nLWPOLYLINEの幅 1個\n上書き保存しますか？"));
  EXPECT_EQ(ReadAll(dxf), before);

  dialogs->shown.clear();
  EXPECT_EQ(session.SaveAs(dir.filePath(QStringLiteral("copy.dxf")), *opened.drawing).outcome, DrawingSession::Outcome::Done);
  EXPECT_TRUE(dialogs->shown.isEmpty());

  dialogs->answers.append(MsgAnswer::Yes);
  EXPECT_EQ(session.SaveAs(dxf, *opened.drawing).outcome, DrawingSession::Outcome::Done);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_TRUE(dialogs->shown[0].startsWith(QStringLiteral("wide.dxf を上書きすると")));

  dialogs->shown.clear();
  EXPECT_EQ(session.OverwriteSave(*opened.drawing).outcome, DrawingSession::Outcome::Done);
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

// A JWW file bundling pictures: the open names them, and a save over the file asks first, counting
// them as it counts solids, since the drawing holds none of them.
TEST(SessionResave, PicturesBundledInAJwwFileAreNamedAtOpenAndBeforeASaveOverIt) {
  ScopedSettings scoped;
  ScopedScriptedDialogs dialogs;
  QTemporaryDir dir;
  const QString jww = dir.filePath(QStringLiteral("photos.jww"));
  Drawing d;
  AddLine(d, 5);
  JwwArchive a = DrawingToJww(d);
  a.JwwBundleImage = {CDataBundleImage{"a.bmp", 3, QByteArray("BM\0", 3)},
                      CDataBundleImage{"b.jpg", 2, QByteArray("\xFF\xD8", 2)}};
  QString error;
  ASSERT_TRUE(WriteJwwArchive(jww, a, error)) << error.toStdString();
  const QByteArray before = ReadAll(jww);

  DrawingSession session{nullptr, [](const QString&) { return false; }};
  DrawingSession::Result opened = session.OpenFile(jww, Drawing(), nullptr, false);
  ASSERT_EQ(opened.outcome, DrawingSession::Outcome::Done);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown[0], QStringLiteral("photos.jww の次の要素はKelvoの図面に取り込めないため、読み込みませんでした。\n画像 2個"));
  dialogs->shown.clear();

  dialogs->answers.append(MsgAnswer::Cancel);
  EXPECT_EQ(session.OverwriteSave(*opened.drawing).outcome, DrawingSession::Outcome::Cancelled);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown[0], QStringLiteral("photos.jww を上書きすると、開いたときに読み込まなかった次の要素がファイルから失われます。\n"
                                              "画像 2個\n上書き保存しますか？"));
  EXPECT_EQ(ReadAll(jww), before);
}

// Real JWW files re-saved over a copy of themselves: one with solids asks first, naming them, and
// no re-save reports fills, whose boundary lines the file keeps.
TEST(SessionResave, RealJwwFilesAskOnlyForTheirSolidsAndReportNoFills) {
  KELVO_REQUIRE_SAMPLES();
  ScopedSettings scoped;
  QTemporaryDir dir;
  for (const char* name : {"fuse-solids.jww", "mokuzo-heimen-v600.jww", "sample-v600.jww", "test1-v600.jww"}) {
    SCOPED_TRACE(name);
    ScopedScriptedDialogs dialogs;
    const QString copy = dir.filePath(QString::fromLatin1(name));
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(test::SamplePath(QStringLiteral("jww/") + QString::fromLatin1(name)), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    DrawingSession session{nullptr, [](const QString&) { return false; }};
    DrawingSession::Result opened = session.OpenFile(copy, Drawing(), nullptr, false);
    ASSERT_EQ(opened.outcome, DrawingSession::Outcome::Done);
    const bool solids = QLatin1String(name) == QLatin1String("fuse-solids.jww");
    // The open says what it did not read (the solids) and what it shows otherwise (text colours).
    const qsizetype atOpen = dialogs->shown.size();
    ASSERT_LE(atOpen, 1);
    EXPECT_EQ(atOpen == 1 && dialogs->shown[0].contains(QStringLiteral("読み込みませんでした")), solids);
    EXPECT_EQ(session.OverwriteSave(*opened.drawing).outcome, DrawingSession::Outcome::Done);
    const QStringList said = dialogs->shown.mid(atOpen);
    if (solids) {
      ASSERT_FALSE(said.isEmpty());
      EXPECT_TRUE(said[0].contains(QStringLiteral("ソリッド 95個"))) << said[0].toStdString();
    }
    for (const QString& s : said) EXPECT_FALSE(s.contains(QStringLiteral("塗りつぶし"))) << s.toStdString();
  }
}

}  // namespace
}  // namespace kelvo
