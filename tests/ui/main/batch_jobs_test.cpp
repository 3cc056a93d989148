// Batch conversion over small native, JWW, JWC and DXF files, some unreadable: the targets equal
// what a save of the read drawing writes, no kept copies are left, and the targets of unreadable
// sources stay untouched; the print run's file load.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "files/drawing_files.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/printing/continuous_print_dialog.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "ui/main/test_elements.h"

#include <memory>

namespace kelvo {
namespace {

using test::Line;

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class BatchJobsTest : public testing::Test {
 protected:
  QTemporaryDir dir;
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  std::unique_ptr<TFKelvo1> w;
  std::vector<int> sleeps;

  void SetUp() override {
    w = std::make_unique<TFKelvo1>(StartOptions{dir.filePath("kelvo"), {}});
    w->batchSleep = [this](int ms) { sleeps.push_back(ms); };
  }
  QString P(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // A source drawing of two lines written in the format of `name`'s extension.
  void Source(const char* name, double shift) {
    Drawing d;
    d.store.data_add(Line(10 + shift, 10, 100, 50));
    d.store.data_add(Line(20, 80 + shift, 150, 80));
    ASSERT_TRUE(SaveDrawing(P(name), d).ok) << name;
  }
  // A drawing of one text, in the format of `name`'s extension.
  void TextFile(const char* name, const QString& text) {
    Drawing d;
    Rdata t;
    t.ztyp = DrMozi;
    t.no = 3;
    t.s = 0;
    d.store.FStrList.append(text);
    t.mx1 = 10, t.my1 = 10, t.mx2 = 60, t.my2 = 10;
    d.store.data_add(t);
    ASSERT_TRUE(SaveDrawing(P(name), d).ok) << name;
  }
  // What the batch must write: the source read into a fresh drawing and saved as `target`. A
  // source that holds no grid keeps the grid the canvas had before it (`grid`).
  QByteArray Expected(const char* source, const char* target, const GridSettings* grid = nullptr,
                      std::unique_ptr<Drawing> fresh = nullptr) {
    std::unique_ptr<Drawing> d = fresh ? std::move(fresh) : w->FreshDrawing();
    if (grid) d->grid = *grid;
    EXPECT_TRUE(OpenDrawing(P(source), *d).ok);
    d->store.Mozi_seiri();
    const QString path = dir.filePath(QStringLiteral("expected_") + QString::fromLatin1(target));
    EXPECT_TRUE(SaveDrawing(path, *d).ok);
    const QByteArray bytes = Bytes(path);
    QFile::remove(path);
    return bytes;
  }
};

TEST_F(BatchJobsTest, ConversionWritesReadableSourcesAndLeavesTheOthersTargetsAlone) {
  Source("a.kdv", 0);
  Source("b.jww", 5);
  Source("c.dxf", 7);
  Source("d.jwc", 9);
  Write(P("bad.jww"), "not a drawing at all");
  Write(P("bad.kdv"), QByteArray(40, '\x01'));
  Write(P("note.txt"), "text");
  // Targets that exist: an unreadable source must not empty them, a readable one replaces them.
  Write(P("bad_out.dxf"), "keep me");
  Write(P("bad2_out.jww"), "keep me too");
  Write(P("a_out.jww"), "old");

  const QByteArray a = Expected("a.kdv", "a_out.jww"), b = Expected("b.jww", "b_out.dxf"),
                   dj = Expected("d.jwc", "d_out.kdv"),
                   aj = Expected("a.kdv", "a_out.jwc");
  w->FRenf = {{true, P("a.kdv"), P("a_out.jww")},     {true, P("b.jww"), P("b_out.dxf")},
              {true, P("bad.jww"), P("bad_out.dxf")},  {true, P("c.dxf"), P("c_out.kdv")},
              {false, P("a.kdv"), P("skipped.kdv")},   {true, P("bad.kdv"), P("bad2_out.jww")},
              {true, P("note.txt"), P("note_out.kdv")}, {true, P("d.jwc"), P("d_out.kdv")},
              {true, P("a.kdv"), P("a_out.jwc")}};
  std::unique_ptr<Drawing> cFresh = w->FreshDrawing();  // the look the batch starts from
  const QStringList failed = w->Renzoku_f_hen();

  EXPECT_EQ(Bytes(P("a_out.jww")), a);
  EXPECT_EQ(Bytes(P("b_out.dxf")), b);
  // The DXF source holds no grid: its target carries the canvas's grid of that moment, which
  // the sources before it set; everything else is what the source gives.
  Drawing cOut;
  ASSERT_TRUE(OpenDrawing(P("c_out.kdv"), cOut).ok);
  EXPECT_EQ(Bytes(P("c_out.kdv")), Expected("c.dxf", "c_out.kdv", &cOut.grid, std::move(cFresh)));
  EXPECT_EQ(Bytes(P("d_out.kdv")), dj);
  EXPECT_EQ(Bytes(P("a_out.jwc")), aj);
  EXPECT_EQ(Bytes(P("bad_out.dxf")), QByteArray("keep me"));
  EXPECT_EQ(Bytes(P("bad2_out.jww")), QByteArray("keep me too"));
  EXPECT_FALSE(QFile::exists(P("skipped.kdv")));
  EXPECT_FALSE(QFile::exists(P("note_out.kdv")));
  EXPECT_EQ(failed, (QStringList{P("bad.jww"), P("bad.kdv"), P("note.txt")}));
  // No kept copies and no temporary files.
  const QStringList left = QDir(dir.path()).entryList(QDir::Files);
  for (const QString& f : left)
    EXPECT_FALSE(f.endsWith("$$") || f.endsWith(".jw$") || f.contains(".tmp") || f.startsWith(".")) << f.toStdString();
  EXPECT_EQ(sleeps.size(), 8u);
  // The unknown kind is said at once; the end message lists what was not converted.
  ASSERT_EQ(shown->shown.size(), 2);
  EXPECT_EQ(shown->shown[0], QStringLiteral("このファイルはKelvoで読めるcadファイルではありません！"));
  EXPECT_TRUE(shown->shown[1].startsWith(QStringLiteral("　　　変換が完了しました。　　 　")));
  EXPECT_TRUE(shown->shown[1].contains(P("bad.jww")));
  // The end: an empty untitled drawing, the last target first in the recent files.
  EXPECT_TRUE(w->canvas_->core().drawing().store.Fdata.empty());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kelvo32"));  // the one untitled title
  EXPECT_EQ(w->FileNameKeep1.FileNames()[0], P("a_out.jwc"));
}

TEST_F(BatchJobsTest, TextReplacementRewritesOnlyTheNativeFilesWhoseTextsItChanged) {
  TextFile("hit.kdv", QStringLiteral(" 居間"));  // a leading blank still matches
  TextFile("miss.kdv", QStringLiteral("寝室"));
  TextFile("hit.jww", QStringLiteral("居間"));
  Write(P("bad.kdv"), QByteArray(40, '\x01'));
  const QByteArray miss = Bytes(P("miss.kdv")), jww = Bytes(P("hit.jww")), bad = Bytes(P("bad.kdv"));
  w->MyMemostr = {QStringLiteral("&H& 居間\" リビング\" 0\"")};
  w->FRenf = {{true, P("hit.kdv"), P("hit.kdv")},
              {true, P("miss.kdv"), P("miss.kdv")},
              {true, P("hit.jww"), P("hit.jww")},
              {true, P("bad.kdv"), P("bad.kdv")}};
  const QStringList failed = w->Renzoku_f_mohen();

  Drawing back;
  ASSERT_TRUE(OpenDrawing(P("hit.kdv"), back).ok);
  ASSERT_EQ(back.store.FStrList.size(), 1);
  EXPECT_EQ(back.store.FStrList[0], QStringLiteral("リビング"));
  EXPECT_EQ(Bytes(P("miss.kdv")), miss);
  EXPECT_EQ(Bytes(P("hit.jww")), jww);
  EXPECT_EQ(Bytes(P("bad.kdv")), bad);
  EXPECT_EQ(failed, QStringList{P("bad.kdv")});
  EXPECT_EQ(sleeps.size(), 4u);
  ASSERT_FALSE(shown->shown.isEmpty());
  EXPECT_TRUE(shown->shown.back().startsWith(QStringLiteral("　　　変換が完了しました。　　 　")));
  // What the run did: one text in one file, and the JWW file is none of the files it changes.
  EXPECT_TRUE(shown->shown.back().contains(QStringLiteral("1個のファイルで 1個の文字を変換しました。")))
      << shown->shown.back().toStdString();
  EXPECT_TRUE(shown->shown.back().contains(QStringLiteral("Kelvoファイル(*.kdv)以外の 1個のファイルは変換しません。")))
      << shown->shown.back().toStdString();
  EXPECT_TRUE(w->canvas_->core().drawing().store.Fdata.empty());
}

TEST_F(BatchJobsTest, JwcTargetOverThePoolLimitIsNotWrittenAndListed) {
  Drawing d;
  for (int i = 0; i < 120; ++i) {
    Rdata t;
    t.ztyp = DrMozi;
    t.s = static_cast<int32_t>(d.store.FStrList.size());
    d.store.FStrList.append(QString(600, QLatin1Char('a' + i % 26)));
    t.mx1 = i, t.my1 = i, t.mx2 = i + 50, t.my2 = i;
    d.store.data_add(t);
  }
  ASSERT_TRUE(SaveDrawing(P("texts.kdv"), d).ok);
  Source("small.kdv", 0);
  w->FRenf = {{true, P("texts.kdv"), P("texts.jwc")}, {true, P("small.kdv"), P("small.jwc")}};
  const QStringList failed = w->Renzoku_f_hen();
  EXPECT_FALSE(QFile::exists(P("texts.jwc")));
  EXPECT_TRUE(QFile::exists(P("small.jwc")));
  ASSERT_EQ(failed.size(), 1);
  EXPECT_TRUE(failed[0].startsWith(P("texts.kdv")));
  EXPECT_TRUE(failed[0].contains(QStringLiteral("文字総数の制限が超えたので保存をキャンセルします。")));
}

TEST_F(BatchJobsTest, WhatASourceLostGoesToTheRunsListNotToAMessageOfItsOwn) {
  Write(P("lossy.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n11\n5\n0\nSOLID\n0\nSOLID\n0\nENDSEC\n0\nEOF\n");
  Source("clean.kdv", 0);
  w->FRenf = {{true, P("lossy.dxf"), P("lossy.kdv")}, {true, P("clean.kdv"), P("clean.jww")}};
  EXPECT_TRUE(w->Renzoku_f_hen().isEmpty());
  EXPECT_TRUE(QFile::exists(P("lossy.kdv")));
  ASSERT_EQ(shown->shown.size(), 1);  // only the end of the run
  EXPECT_TRUE(shown->shown[0].contains(P("lossy.dxf") + QStringLiteral(": SOLID 2個"))) << shown->shown[0].toStdString();
  EXPECT_FALSE(shown->shown[0].contains(P("clean.kdv")));
}

// A source read in another form (a colour number the drawing has no pen for) is listed as changed,
// not among what was not read; one file can be in both lists.
TEST_F(BatchJobsTest, WhatASourceShowsInAnotherFormIsListedAsChangedNotAsUnread) {
  Write(P("recoloured.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n62\n20\n11\n5\n0\nENDSEC\n0\nEOF\n");
  Write(P("both.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n62\n20\n11\n5\n0\nSOLID\n0\nENDSEC\n0\nEOF\n");
  w->FRenf = {{true, P("recoloured.dxf"), P("recoloured.kdv")}, {true, P("both.dxf"), P("both.kdv")}};
  EXPECT_TRUE(w->Renzoku_f_hen().isEmpty());
  ASSERT_EQ(shown->shown.size(), 1);
  const QString said = shown->shown[0];
  const QString recoloured = QStringLiteral("色番号が1〜9以外の線・円・点 1個（線色1にしました）");
  const qsizetype unread = said.indexOf(QStringLiteral("読み込まなかった要素:"));
  const qsizetype changed = said.indexOf(QStringLiteral("形を変えて読み込んだもの:"));
  ASSERT_GE(unread, 0) << said.toStdString();
  ASSERT_GT(changed, unread) << said.toStdString();
  EXPECT_EQ(said.mid(unread, changed - unread).trimmed(),
            QStringLiteral("読み込まなかった要素:\n") + P("both.dxf") + QStringLiteral(": SOLID 1個"));
  EXPECT_EQ(said.mid(changed).trimmed(), QStringLiteral("形を変えて読み込んだもの:\n") + P("recoloured.dxf") +
                                             QStringLiteral(": ") + recoloured + u'\n' + P("both.dxf") +
                                             QStringLiteral(": ") + recoloured);
}

// What a target could not hold (a pen JWW has not, the fixture text's colour) and what it holds in
// another form (a character CP932 lacks) are listed per target in the end message; a target that
// keeps everything is not.
TEST_F(BatchJobsTest, WhatATargetCouldNotKeepIsListedPerTarget) {
  Drawing pen10;
  pen10.store.data_add(Line(10, 10, 100, 50, 10));
  ASSERT_TRUE(SaveDrawing(P("pen10.kdv"), pen10).ok);
  TextFile("hangul.kdv", QStringLiteral("한글 居間"));
  Source("clean.kdv", 0);
  w->FRenf = {{true, P("pen10.kdv"), P("pen10.jww")},
              {true, P("hangul.kdv"), P("hangul.jww")},
              {true, P("clean.kdv"), P("clean.jww")}};
  EXPECT_TRUE(w->Renzoku_f_hen().isEmpty());
  EXPECT_TRUE(QFile::exists(P("pen10.jww")));
  EXPECT_TRUE(QFile::exists(P("hangul.jww")));
  ASSERT_EQ(shown->shown.size(), 1);
  const QString said = shown->shown[0];
  const qsizetype notSaved = said.indexOf(QStringLiteral("保存できなかった要素:"));
  const qsizetype changed = said.indexOf(QStringLiteral("形を変えて保存したもの:"));
  ASSERT_GE(notSaved, 0) << said.toStdString();
  ASSERT_GT(changed, notSaved) << said.toStdString();
  EXPECT_EQ(said.mid(notSaved, changed - notSaved).trimmed(),
            QStringLiteral("保存できなかった要素:\n") + P("pen10.jww") + QStringLiteral(": 線色 1個\n") +
                P("hangul.jww") + QStringLiteral(": 文字の色 1個"));
  EXPECT_EQ(said.mid(changed).trimmed(), QStringLiteral("形を変えて保存したもの:\n") + P("hangul.jww") +
                                             QStringLiteral(": 文字 1個（CP932にない文字を?にしました）"));
  EXPECT_FALSE(said.contains(P("clean.jww"))) << said.toStdString();

  // A run whose targets keep everything says only that it is done.
  shown->shown.clear();
  w->FRenf = {{true, P("clean.kdv"), P("clean.jww")}};
  EXPECT_TRUE(w->Renzoku_f_hen().isEmpty());
  ASSERT_EQ(shown->shown.size(), 1);
  EXPECT_EQ(shown->shown[0], QStringLiteral("　　　変換が完了しました。　　 　"));
}

TEST_F(BatchJobsTest, TheConversionDialogRunsTheTextReplacementAndEmptiesTheList) {
  TextFile("a.kdv", QStringLiteral("壁"));
  TextFile("b.kdv", QStringLiteral("床"));
  const QByteArray b = Bytes(P("b.kdv"));
  w->session.SaveFilePath = dir.path();
  shown->onModal = [this](QDialog& d) {
    auto& form = dynamic_cast<TFpri1&>(d);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ファイル一括変換"));
    form.CtrlGrid1->SetCells(1, 1, QStringLiteral("壁"));
    form.CtrlGrid1->SetCells(2, 1, QStringLiteral("外壁"));
    form.CtrlGrid1->SetCells(3, 1, QStringLiteral("1"));
    form.SpeedButton1Click();
    shown->answers = {MsgAnswer::Yes};
    form.Button7Click();
    return d.result();
  };
  w->OpenBatchConversion();

  Drawing a;
  ASSERT_TRUE(OpenDrawing(P("a.kdv"), a).ok);
  EXPECT_EQ(a.store.FStrList.value(0), QStringLiteral("外壁"));
  EXPECT_EQ(Bytes(P("b.kdv")), b);  // held no such text: not written
  EXPECT_EQ(w->MyMemostr, QStringList{QStringLiteral("&H& 壁\" 外壁\"1\"")});
  EXPECT_TRUE(w->FRenf.empty());
  EXPECT_EQ(w->MyFhenmozi.size(), 20);
  EXPECT_EQ(w->session.SaveFilePath, dir.path());
  EXPECT_TRUE(shown->shown.back().startsWith(QStringLiteral("　　　変換が完了しました。　　 　")));
}

TEST_F(BatchJobsTest, AConversionDialogClosedWithoutARunKeepsTheListAsItWas) {
  Source("a.kdv", 0);
  w->FRenf = {{true, QStringLiteral("kept.kdv"), P("kept.kdv")}};
  shown->onModal = [this](QDialog& d) {
    auto& form = dynamic_cast<TFpri1&>(d);
    form.SpeedButton1Click();
    shown->answers = {MsgAnswer::Cancel};
    form.ConvertClick(QStringLiteral(".jww"));  // the question cancelled: no run
    return int(QDialog::Rejected);
  };
  w->OpenBatchConversion();
  ASSERT_EQ(w->FRenf.size(), 1u);
  EXPECT_EQ(w->FRenf[0].ren_fneme, QStringLiteral("kept.kdv"));
  EXPECT_FALSE(QFile::exists(P("a.jww")));
}

TEST_F(BatchJobsTest, TheChosenPrintListKeepsTheOrderPickedAndLoadsNothingYet) {
  Source("a.kdv", 0);
  Source("b.kdv", 3);
  Write(P("bad.kdv"), "garbage");
  w->session.SaveFilePath = dir.path();
  // Picks the folder's files in `names` order and answers OK's question with Yes.
  const auto choose = [this](QStringList names) {
    shown->onModal = [this, names](QDialog& d) {
      auto& form = dynamic_cast<TFpri1&>(d);
      EXPECT_TRUE(form.Button3->isHidden());
      for (const QString& n : names)
        for (int i = 0; i < static_cast<int>(form.Rows().size()); ++i)
          if (form.Rows()[static_cast<size_t>(i)].caption == n) {
            form.ListView1->setCurrentItem(form.ListView1->topLevelItem(i));
            form.N1Click();
          }
      shown->answers = {MsgAnswer::Yes};
      form.Button1Click();
      return d.result();
    };
  };
  const QString title = w->windowTitle();
  choose({"b.kdv", "a.kdv"});
  EXPECT_TRUE(w->ChoosePrintFiles());
  EXPECT_EQ(w->PrintRunFiles(), (QList<QPair<QString, QString>>{{"b.kdv", P("b.kdv")}, {"a.kdv", P("a.kdv")}}));
  // The print panel loads the first file, where it can keep what the load says for the run.
  EXPECT_EQ(w->windowTitle(), title);
  choose({"bad.kdv", "a.kdv"});
  EXPECT_TRUE(w->ChoosePrintFiles());
  EXPECT_EQ(w->PrintRunFiles().front().second, P("bad.kdv"));
}

TEST_F(BatchJobsTest, PrintRunLoadsAFileAndKeepsTheNameOfOneThatCannotBeRead) {
  Source("a.kdv", 0);
  Write(P("bad.kdv"), "garbage");
  w->canvas_->core().MyDraw1().data_add(Line(0, 0, 5, 5));
  ASSERT_TRUE(w->renzoku_print(P("a.kdv")));
  EXPECT_TRUE(shown->shown.isEmpty());  // a print run does not ask
  EXPECT_EQ(w->DrawingElementCount(), 2);
  EXPECT_EQ(w->session.CheckDatacount, 2);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("a.kdv"));
  EXPECT_FALSE(w->renzoku_print(P("bad.kdv")));
  EXPECT_EQ(w->session.SaveFileName, QFileInfo(P("a.kdv")).absoluteFilePath());
  EXPECT_EQ(w->DrawingElementCount(), 2);
  EXPECT_EQ(shown->shown.size(), 1);  // the reader says why
}

}  // namespace
}  // namespace kelvo
