// The program's own shape files through the copy buffer: Qzzukei_Get on hand-made ".sk3" and ".sk2"
// files by option code, scale and text style; the shape save state dtZukeiHozon through the
// canvas dispatch and ZukeiHozonziko writing the selection.
#include "canvas/commands/xor_board.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/shape_save_commands.h"
#include "canvas/panel_notifications.h"
#include "platform/gui/dialogs.h"
#include "shapes/native_shape_file.h"
#include "shapes/shape_loader.h"
#include "support/test_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

Rdata Line(double x1, double y1, double x2, double y2, uint8_t col = 2, uint8_t typ = 1) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = typ, d.col = col;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

// A shape of a line (0,0)-(40,0) of pen 2, an arc of pen 3 and type 2, a point of pen 4 and a
// text "門" of style 3, base point (0, 0), drawn at 1:`scale`, with the file styles `styles`.
QString ShapeFile(const QString& folder, const QString& name, double scale, const TRRmoziretu2& styles) {
  const QStringList strings{QStringLiteral("門")};
  TXzukeiFileObj f;
  f.DataInput(Line(0, 0, 40, 0), 0, 0, scale, strings, styles);
  Rdata arc;
  arc.ztyp = Dren;
  arc.col = 3, arc.typ = 2;
  arc.ex1 = 10, arc.ey1 = 10, arc.r = 5, arc.henpei = 1;
  f.DataInput(arc, 0, 0, scale, strings, styles);
  Rdata point;
  point.ztyp = DrTen;
  point.col = 4, point.typ = 1;
  point.tx1 = 20, point.ty1 = 20;
  f.DataInput(point, 0, 0, scale, strings, styles);
  Rdata text;
  text.ztyp = DrMozi;
  text.col = 1;
  text.mx1 = 0, text.my1 = 30, text.mx2 = 3, text.my2 = 30;
  text.s = 0;
  text.no = 3;
  f.DataInput(text, 0, 0, scale, strings, styles);
  const QString path = folder + QLatin1Char('/') + name;
  EXPECT_TRUE(f.Zukei_Save(path)) << f.Error.toStdString();
  return path;
}

const Rdata* FirstOf(const std::vector<Rdata>& v, ZuDrawType k) {
  const auto it = std::find_if(v.begin(), v.end(), [k](const Rdata& d) { return d.ztyp == k; });
  return it == v.end() ? nullptr : &*it;
}

struct ShapeBoard : test::XorBoard {
  ScopedScriptedDialogs dialogs;
  QTemporaryDir dir;
  ShapeBoard() {
    box->FGrupe_Scale().fill(100);
    // The drawing's style 3 has the file's sizes: a text keeps its number.
    box->FMyMoziRetu() = DefaultShapeTextStyles();
  }
  Tdrawinp& Store() { return box->MyDraw1(); }
  const std::vector<Rdata>& Buffer() { return Store().FCopydata; }
};

TEST(QzzukeiGet, OptionCodesAdaptLinesArcsPointsAndTexts) {
  struct Case {
    int32_t code;
    uint8_t lineCol, lineTyp, arcCol, arcTyp, pointCol;
    bool suffix;
  };
  const Case cases[] = {
      {0, 2, 1, 3, 2, 4, false},        {-5, 2, 1, 3, 2, 4, false},       {99999, 2, 1, 3, 2, 4, false},
      {110000, 2, 1, 3, 2, 4, false},   {429500, 10, 6, 10, 6, 10, false}, {210000, 1, 1, 1, 2, 1, false},
      {335300, 2, 4, 3, 4, 4, true},    {110001, 2, 1, 3, 2, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ShapeBoard b;
    b.box->SunPo.b_x = 3;
    const QString path = ShapeFile(b.dir.path(), QStringLiteral("s.sk3"), 100, DefaultShapeTextStyles());
    ASSERT_TRUE(Qzzukei_Get(*b.box, path, 0, 1, c.code));
    ASSERT_EQ(b.Buffer().size(), 4u);
    const Rdata* line = FirstOf(b.Buffer(), DrSen);
    const Rdata* arc = FirstOf(b.Buffer(), Dren);
    const Rdata* point = FirstOf(b.Buffer(), DrTen);
    const Rdata* text = FirstOf(b.Buffer(), DrMozi);
    ASSERT_TRUE(line && arc && point && text);
    EXPECT_EQ(line->col, c.lineCol);
    EXPECT_EQ(line->typ, c.lineTyp);
    EXPECT_EQ(arc->col, c.arcCol);
    EXPECT_EQ(arc->typ, c.arcTyp);
    EXPECT_EQ(point->col, c.pointCol);
    EXPECT_EQ(text->no, 3);
    EXPECT_EQ(b.Store().FDDStrList.value(text->s),
              c.suffix ? QStringLiteral("門##30/30/2/0/0/0") : QStringLiteral("門"));
    // Same scales: the shape keeps its size; nothing else of the placement is touched.
    EXPECT_EQ(line->x2, 40);
    EXPECT_EQ(b.box->SunPo.b_x, 3);
    EXPECT_EQ(b.box->MaeGrupe_Scale[0], 100);
  }
}

TEST(QzzukeiGet, TheFileScaleOverTheWriteGroupsKeepsTheRealSize) {
  struct Case {
    double fileScale, writeScale, length;
  };
  // 1/50 into 1/100: halved; a file scale of 0 counts as the write group's.
  const Case cases[] = {{50, 100, 20}, {100, 50, 80}, {100, 100, 40}, {0, 100, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileScale);
    ShapeBoard b;
    b.box->FGrupe_Scale()[3] = c.writeScale;
    const QString path = ShapeFile(b.dir.path(), QStringLiteral("s.sk3"), c.fileScale, DefaultShapeTextStyles());
    // The last two digits are not read: 110001 converts as 110000 does.
    ASSERT_TRUE(Qzzukei_Get(*b.box, path, 0, 1, 110001));
    const Rdata* line = FirstOf(b.Buffer(), DrSen);
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->x2 - line->x1, c.length);
    const Rdata* arc = FirstOf(b.Buffer(), Dren);
    EXPECT_DOUBLE_EQ(arc->r, 5 * c.length / 40);
  }
}

TEST(QzzukeiGet, TextsTakeAFreeOrAnEqualStyleOfTheDrawing) {
  // The drawing's style 3 differs from the file's 30/30/2.
  struct Case {
    const char* name;
    bool style1Equal;  // style 1 is used by a text of 30/30/2 (else of other sizes)
    int expected;
  };
  const Case cases[] = {{"a used style of equal sizes", true, 1}, {"the first free style", false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeBoard b;
    TRmoziretu& styles = b.box->FMyMoziRetu();
    styles[3].Haba = 40, styles[3].takasa = 40, styles[3].Pitch = 4;
    styles[1].Haba = c.style1Equal ? 30 : 50, styles[1].takasa = c.style1Equal ? 30 : 50;
    styles[1].Pitch = c.style1Equal ? 2 : 5;
    Rdata used;
    used.ztyp = DrMozi;
    used.no = 1;
    used.mx2 = 5;
    b.Store().FStrList.append(QStringLiteral("x"));
    used.s = 0;
    b.Store().data_add(used);
    const QString path = ShapeFile(b.dir.path(), QStringLiteral("s.sk3"), 100, DefaultShapeTextStyles());
    ASSERT_TRUE(Qzzukei_Get(*b.box, path, 0, 1, 110000));
    const Rdata* text = FirstOf(b.Buffer(), DrMozi);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->no, c.expected);
    EXPECT_EQ(styles[size_t(c.expected)].Haba, 30);
    EXPECT_EQ(styles[size_t(c.expected)].Pitch, 2);
    EXPECT_EQ(styles[3].Haba, 40);  // the drawing's own style is left alone
  }
}

TEST(QzzukeiGet, TheBufferIsNotEmptiedAndTheOldLayoutReads) {
  ShapeBoard b;
  b.box->FGrupe_Scale()[3] = 50;
  b.Store().FDDStrList.append(QStringLiteral("held"));
  Rdata held;
  held.ztyp = DrMozi;
  held.s = 0;
  held.mx2 = 1;
  b.Store().Copydata_add(held, 200);
  b.box->Dstart = {7, 8};
  b.box->SunPo.H_kakudo = 30;
  // The hand-made old-layout shape: 1/100, a line to x 10, a text "戸" of style 4.
  ASSERT_TRUE(Qzzukei_Get(*b.box, test::DataPath(QStringLiteral("shapes/old-wide.sk2")), 0, 1, 120000));
  ASSERT_EQ(b.Buffer().size(), 5u);  // the held text and the four elements the file has
  EXPECT_EQ(b.Store().FDDStrList.value(b.Buffer()[0].s), QStringLiteral("held"));
  const Rdata* line = FirstOf(b.Buffer(), DrSen);
  ASSERT_TRUE(line);
  EXPECT_DOUBLE_EQ(line->x2, 20);  // 1/100 into 1/50
  const auto text = std::find_if(b.Buffer().begin() + 1, b.Buffer().end(), [](const Rdata& d) { return d.ztyp == DrMozi; });
  ASSERT_NE(text, b.Buffer().end());
  EXPECT_EQ(text->no, 4);
  EXPECT_EQ(b.Store().FDDStrList.value(text->s), QStringLiteral("戸"));
  EXPECT_EQ(b.box->Dstart.x, 7);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 30);
}

TEST(QzzukeiGet, WhatCannotBeUsedAddsNothingAndSaysSo) {
  struct Case {
    const char* name;
    QByteArray bytes;  // the file (empty: none)
    double writeScale;
  };
  TXzukeiFileObj negative;
  negative.DataInput(Line(0, 0, 1, 0), 0, 0, -50, {}, DefaultShapeTextStyles());
  const Case cases[] = {
      {"missing", QByteArray(), 100},
      {"cut short", QByteArray("\x02\x00\x00\x00", 4), 100},
      {"negative file scale", negative.SaveImage(), 100},
      {"write group scale 0", negative.SaveImage(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeBoard b;
    b.box->FGrupe_Scale()[3] = c.writeScale;
    const QString path = b.dir.filePath(QStringLiteral("bad.sk3"));
    if (!c.bytes.isEmpty()) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
    }
    EXPECT_FALSE(Qzzukei_Get(*b.box, path, 0, 1, 110000));
    EXPECT_TRUE(b.Buffer().empty());
    EXPECT_TRUE(b.Store().FDDStrList.isEmpty());
    EXPECT_EQ(b.dialogs->shown.size(), 1);
  }
}

// ---- The shape save

struct SaveBoard : ShapeBoard {
  SaveBoard() {
    box->FGrupe_Scale()[3] = 100;
    box->FGrupe_Scale()[5] = 50;
    Store().FRead_Check.fill(2);
  }
  void Add(Rdata d, uint8_t group = 3, uint8_t layer = 0, bool selected = true) {
    d.glp = group;
    d.lay = layer;
    d.flg = selected ? 1 : 0;
    Store().data_add(d);
  }
  QString Path(const char* name) { return dir.filePath(QString::fromUtf8(name)); }
  TXzukeiFileObj Saved(const QString& path) {
    TXzukeiFileObj f;
    EXPECT_TRUE(f.Zukei_Open(path, box->FMyMoziRetu())) << f.Error.toStdString();
    return f;
  }
};

TEST(ShapeSave, ALeftClickTakesExactlyTheClickPointAndTheFileIsRelativeToIt) {
  SaveBoard b;
  b.Add(Line(100, 50, 140, 50));
  b.Add(Line(100, 50, 100, 90));
  b.Add(Line(110, 60, 130, 80), 5);  // a group of another scale
  b.Add(Line(0, 0, 10, 0), 3, 0, false);  // not selected
  b.Add(Line(0, 0, 10, 10), 3, 4);   // on a layer of state 1
  b.Store().FRead_Check[LayerIndex(3, 4)] = 1;
  b.Start(dtZukeiHozon);
  b.Move(100, 50);
  b.Click(100, 50);
  EXPECT_EQ(b.box->Msold2.x, 100);
  EXPECT_EQ(b.box->Msold2.y, 50);
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kTakenIntoBuffer});
  EXPECT_EQ(b.Buffer().size(), 3u);
  // Later clicks only move the placing point; the saved base point stays.
  b.Click(120, 70);
  EXPECT_EQ(b.box->Kold.x, 120);
  EXPECT_EQ(b.box->Msold2.x, 100);
  EXPECT_EQ(b.Buffer().size(), 3u);
  b.Move(130, 60);
  const QString path = b.Path("three.sk3");
  ASSERT_TRUE(ZukeiHozonziko(*b.box, path, false));
  EXPECT_TRUE(b.xor_.Balanced());  // the preview went before the buffer was emptied
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
  EXPECT_TRUE(b.Buffer().empty());
  const TXzukeiFileObj f = b.Saved(path);
  EXPECT_EQ(f.Scale, 100);
  EXPECT_EQ(f.Point_x, 100);
  EXPECT_EQ(f.Point_y, 50);
  ASSERT_EQ(f.Zu_Data.size(), 3u);
  EXPECT_EQ(f.Zu_Data[0].x2, 40);
  EXPECT_EQ(f.Zu_Data[1].y2, 40);
  // The other group's line keeps its paper coordinates under the write group's scale.
  EXPECT_EQ(f.Zu_Data[2].x1, 10);
  EXPECT_EQ(f.Zu_Data[2].y2, 30);
  EXPECT_EQ(f.Zu_Data[2].glp, 5);
}

TEST(ShapeSave, ARightClickReadsTheNearestPointAndNoneOnEmptyPaper) {
  SaveBoard b;
  b.Add(Line(30, 0, 60, 0));
  b.box->RebuildDisplaySet();
  b.Start(dtZukeiHozon);
  b.Click(150, 150, 16);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_TRUE(b.Posted().empty());
  EXPECT_TRUE(b.Buffer().empty());
  b.Click(31, 1, 16);  // a read takes no point exactly under the cursor
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.box->Msold2.x, 30);
  EXPECT_EQ(b.box->Msold2.y, 0);
  EXPECT_EQ(b.Posted(), std::vector<int>{panel_note::kTakenIntoBuffer});
}

TEST(ShapeSave, WithTheFlagTheBasePointIsDstart) {
  SaveBoard b;
  b.Add(Line(10, 10, 20, 10));
  b.box->SwitchCommand(dtCopyFree);
  b.box->Dstart = {5, 5};
  b.box->Msold2 = {99, 99};
  const QString path = b.Path("flag.sk3");
  ASSERT_TRUE(ZukeiHozonziko(*b.box, path, true));
  EXPECT_EQ(b.box->Msold2.x, 5);
  const TXzukeiFileObj f = b.Saved(path);
  ASSERT_EQ(f.Zu_Data.size(), 1u);
  EXPECT_EQ(f.Zu_Data[0].x1, 5);
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
}

TEST(ShapeSave, NothingSelectedOrAnUnwritableFileWritesNothingAndKeepsTheCommand) {
  struct Case {
    const char* name;
    bool selected;
    const char* file;
  };
  const Case cases[] = {{"nothing selected", false, "none.sk3"}, {"no such folder", true, "no/such/folder/x.sk3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveBoard b;
    b.Add(Line(10, 10, 20, 10), 3, 0, c.selected);
    b.Start(dtZukeiHozon);
    b.Click(10, 10);
    const size_t held = b.Buffer().size();
    const QString path = b.Path(c.file);
    EXPECT_FALSE(ZukeiHozonziko(*b.box, path, false));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(b.box->FButonType, dtZukeiHozon);
    EXPECT_EQ(b.Buffer().size(), held);
    ASSERT_EQ(b.dialogs->shown.size(), 1);
    if (!c.selected) { EXPECT_EQ(b.dialogs->shown[0], QStringLiteral("図形が選択されていません！")); }
  }
}

TEST(ShapeSave, TheSaveDialogsNameGetsTheExtension) {
  EXPECT_EQ(ShapeFileNameOf(QStringLiteral("/a/door")), QStringLiteral("/a/door.sk3"));
  EXPECT_EQ(ShapeFileNameOf(QStringLiteral("/a/door.sk3")), QStringLiteral("/a/door.sk3"));
  EXPECT_EQ(ShapeFileNameOf(QStringLiteral("/a/door.SK3")), QStringLiteral("/a/door.SK3"));
}

}  // namespace
}  // namespace kelvo
