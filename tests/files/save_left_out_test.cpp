// A save to JWW or DXF lists what the file could not hold, one kind a line with its count, and the
// session shows that list once after the file is written; a save that leaves nothing out, and
// every native save, says nothing.
#include "files/drawing_files.h"
#include "files/drawing_session.h"
#include "files/save_left_out.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

namespace kelvo {
namespace {

Rdata Line(uint8_t typ, uint8_t glp = 0, uint8_t lay = 0) {
  Rdata e;
  e.ztyp = DrSen, e.typ = typ, e.col = 1, e.glp = glp, e.lay = lay, e.x1 = 10, e.x2 = 20, e.y2 = 5;
  return e;
}

void AddText(Drawing& d, uint8_t style, uint8_t lay = 0) {
  d.store.FStrList.append(QStringLiteral("文字"));
  Rdata t;
  t.ztyp = DrMozi, t.col = 1, t.typ = 1, t.lay = lay, t.mx1 = 5, t.my1 = 5, t.mx2 = 15, t.my2 = 5;
  t.no = style, t.futosa = 1, t.f_no = 1;
  t.s = static_cast<int32_t>(d.store.FStrList.size() - 1);
  d.store.Filedata_add(t);
}

void AddPicture(Drawing& d, int slot) {
  RBitMapData& p = d.store.MyBitMapData[slot];
  p.FileName = QStringLiteral("/somewhere/plan.png");
  p.x1 = 10, p.y1 = 10, p.x2 = 60, p.y2 = 40, p.imageNo = 4;
}

void AddFill(Drawing& d) {
  for (int i = 0; i < 4; ++i) d.store.Fironuri.push_back(Rironuri{double(i % 2) * 10, double(i / 2) * 10, i == 3 ? 1 : 0});
}

// A drawing whose text styles all have a colour some pen has and that DXF keeps (white), with one
// plain line: nothing to leave out.
std::unique_ptr<Drawing> Plain() {
  auto d = std::make_unique<Drawing>();
  for (Rmoziretu2& s : d->FMyMoziRetu) s.col = 0xFFFFFF;
  d->pens.Pen_color[2] = 0xFFFFFF;
  d->store.Filedata_add(Line(1));
  return d;
}

QStringList Written(const QString& path, const Drawing& d) {
  const DrawingFileResult r = SaveDrawing(path, d);
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  return r.notKept.isEmpty() ? QStringList() : r.notKept.split(QLatin1Char('\n'));
}

TEST(SaveLeftOut, EachKindIsCountedByTheFormatsThatDropIt) {
  const struct {
    const char* name;
    std::function<void(Drawing&)> add;
    QStringList jww, dxf;  // what each save lists
  } cases[] = {
      {"nothing left out", [](Drawing&) {}, {}, {}},
      {"pictures", [](Drawing& d) { AddPicture(d, 0), AddPicture(d, 7); }, {"画像 2個"}, {"画像 2個"}},
      {"colour fills", [](Drawing& d) { AddFill(d), AddFill(d), AddFill(d); }, {"塗りつぶし 3個"}, {"塗りつぶし 3個"}},
      {"texts in a colour of a pen",
       [](Drawing& d) {
         d.FMyMoziRetu[4].col = 0x00FF00;
         d.pens.Pen_color[3] = 0x00FF00;
         AddText(d, 4), AddText(d, 1);
       },
       {},
       {"文字の色 1個"}},
      {"texts in a colour of no pen",
       [](Drawing& d) {
         d.FMyMoziRetu[5].col = 0x123456;
         AddText(d, 5), AddText(d, 5);
       },
       {"文字の色 2個"},
       {"文字の色 2個"}},
      {"hidden layers",
       [](Drawing& d) {
         d.store.FRead_Check[LayerIndex(0, 6)] = 0;
         d.store.FRead_Check[LayerIndex(2, 1)] = 0;
         for (int i = 0; i < 510; ++i) d.store.Filedata_add(Line(1, 0, 6));
         d.store.Filedata_add(Line(1, 2, 1));
         AddText(d, 1, 6);
         Rdata p;
         p.ztyp = DrTen, p.col = 1, p.lay = 6, p.tx1 = 3;
         d.store.Filedata_add(p);
       },
       {},
       {"非表示レイヤの線 511本", "非表示レイヤの文字 1個", "非表示レイヤの点 1個"}},
      {"auxiliary lines and arcs",
       [](Drawing& d) {
         d.store.Filedata_add(Line(9)), d.store.Filedata_add(Line(9));
         Rdata a;
         a.ztyp = Dren, a.typ = 9, a.col = 1, a.ex1 = 50, a.ey1 = 50, a.r = 5, a.henpei = 1;
         d.store.Filedata_add(a);
       },
       {},
       {"補助線 3本"}},
      {"several kinds, in one list",
       [](Drawing& d) {
         AddPicture(d, 3);
         d.store.Filedata_add(Line(9));
         AddFill(d);
       },
       {"画像 1個", "塗りつぶし 1個"},
       {"画像 1個", "塗りつぶし 1個", "補助線 1本"}},
  };
  ScopedSettings scoped;
  settings().dxf = DxfSettingsRec{};  // the default export options
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<Drawing> d = Plain();
    c.add(*d);
    EXPECT_EQ(Written(dir.filePath("a.jww"), *d), c.jww);
    EXPECT_EQ(Written(dir.filePath("a.dxf"), *d), c.dxf);
    EXPECT_EQ(Written(dir.filePath("a.kdv"), *d), QStringList());  // the native file keeps everything
  }
}

// With the export options that write them, hidden layers and auxiliary lines are no longer listed.
TEST(SaveLeftOut, DxfOptionsThatWriteThemListNothing) {
  ScopedSettings scoped;
  settings().dxf.out1 = 1;
  settings().dxf.out3 = 1;
  const std::unique_ptr<Drawing> d = Plain();
  d->store.FRead_Check[LayerIndex(0, 6)] = 0;
  d->store.Filedata_add(Line(1, 0, 6));
  d->store.Filedata_add(Line(9));
  QTemporaryDir dir;
  EXPECT_EQ(Written(dir.filePath("a.dxf"), *d), QStringList());
}

// The user hears it once, after the file is complete, naming the file; a save that leaves nothing
// out says nothing, and a failed save says only why it failed.
TEST(SaveLeftOut, TheSessionSaysItOnceAfterTheFileIsWritten) {
  ScopedScriptedDialogs dialogs;
  QTemporaryDir dir;
  DrawingSession session{nullptr, [](const QString&) { return false; }};
  std::unique_ptr<Drawing> d = Plain();
  AddPicture(*d, 0);

  const DrawingSession::Result jww = session.SaveAs(dir.filePath("plan.jww"), *d);
  EXPECT_EQ(jww.outcome, DrawingSession::Outcome::Done);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown[0], QStringLiteral("plan.jww には次のものを保存できないため、除いて保存しました。\n画像 1個"));

  dialogs->shown.clear();
  EXPECT_EQ(session.SaveAs(dir.filePath("plan.kdv"), *d).outcome, DrawingSession::Outcome::Done);
  EXPECT_TRUE(dialogs->shown.isEmpty());

  std::unique_ptr<Drawing> plain = Plain();
  EXPECT_EQ(session.SaveAs(dir.filePath("plain.jww"), *plain).outcome, DrawingSession::Outcome::Done);
  EXPECT_TRUE(dialogs->shown.isEmpty());

  EXPECT_EQ(session.SaveAs(dir.filePath("missing/folder/plan.jww"), *d).outcome, DrawingSession::Outcome::Failed);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_FALSE(dialogs->shown[0].contains(QStringLiteral("画像"))) << dialogs->shown[0].toStdString();
}

}  // namespace
}  // namespace kelvo
