// The picture commands through the canvas dispatch: adding and picking, moving by a free click or
// a read point with the offset, resizing with and without the aspect, delete, front and back,
// the notifications, the full table of slots and the zoom cap while a picture is in view.
#include "canvas/commands/picture_commands.h"
#include "canvas/preview_layer.h"

#include "platform/gui/dialogs.h"
#include "xor_board.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace kelvo {
namespace {

constexpr int kPictureChanged = 1146, kStepDone = 1124;

// A canvas with the picture commands, a 40 x 20 red picture file and a 20 x 20 blue one.
struct PictureBoard : test::XorBoard {
  QTemporaryDir dir;
  ScopedScriptedDialogs dlg;
  QString red = File("red.png", 40, 20, Qt::red);
  QString blue = File("blue.png", 20, 20, Qt::blue);

  PictureBoard() {
    box->SunPo.FmP_x = 30;
    box->SunPo.TateyokoHi = 1;
  }
  QString File(const QString& name, int w, int h, Qt::GlobalColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    const QString p = dir.filePath(name);
    EXPECT_TRUE(img.save(p));
    return p;
  }
  Tdrawinp& store() { return box->MyDraw1(); }
  RBitMapData& slot(int i) { return store().MyBitMapData[i]; }
  // Adds a picture as the image panel does: in the move command, the frame then carried from its
  // first corner.
  void AddCarried(const QString& path) {
    Start(dtpictureMove);
    ASSERT_TRUE(pictureAdd(*box, path));
    box->SunPo.H_D1 = {0, 0};
    box->SunPo.H_D2 = {box->SunPo.b_x, box->SunPo.b_y};
  }
  QColor At(double x, double y) { return QColor(ShownImage(*box).pixel(Px(x), Py(y))); }
};

void ExpectFrame(const RBitMapData& s, double x1, double y1, double x2, double y2) {
  EXPECT_DOUBLE_EQ(s.x1, x1);
  EXPECT_DOUBLE_EQ(s.y1, y1);
  EXPECT_DOUBLE_EQ(s.x2, x2);
  EXPECT_DOUBLE_EQ(s.y2, y2);
}

TEST(PictureCommands, AddPicksTheNewPictureAndALeftClickPlacesIt) {
  PictureBoard b;
  b.AddCarried(b.red);
  // The short side follows the long one by the picture's 2:1 aspect.
  ExpectFrame(b.slot(0), 0, 0, 30, 15);
  EXPECT_EQ(b.slot(0).glp, 3);
  EXPECT_EQ(b.slot(0).lay, 7);
  EXPECT_TRUE(b.box->S_Switch);
  EXPECT_EQ(b.Posted(), std::vector<int>{kPictureChanged});
  b.Move(50, 40);
  EXPECT_EQ(b.Prompt(), QStringLiteral("作図点指示    [左クリック（自由）：右クリック（点読取り）]"));
  b.Click(50, 40);
  ExpectFrame(b.slot(0), 50, 40, 80, 55);
  EXPECT_FALSE(b.box->S_Switch);
  EXPECT_EQ(b.At(65, 47), QColor(Qt::red));
  EXPECT_NE(b.At(10, 5), QColor(Qt::red));
  EXPECT_TRUE(b.xor_.Balanced());
  // Nothing picked now: the prompt asks for a picture; picture edits are no undo steps.
  b.Move(0, 100);
  EXPECT_EQ(b.Prompt(), QStringLiteral("画像指示"));
  EXPECT_TRUE(b.Elements().empty());
}

TEST(PictureCommands, MovesByAFreeClickOrAReadPointWithTheOffset) {
  struct Case {
    const char* what;
    TShiftState shift;
    double x, y;    // the click
    double px, py;  // the point the frame's first corner goes to
  };
  const Case cases[] = {
      {"left click", 8, 100, 100, 110, 95},
      {"right click reads the line's end", 16, 201, 101, 210, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureBoard b;
    b.AddLine(200, 100, 250, 100);
    b.AddCarried(b.red);
    b.box->FOfsetRen = true;
    b.box->SunPo.ofs_x = 10, b.box->SunPo.ofs_y = -5, b.box->SunPo.Zikukaku = 0;
    b.Move(c.x, c.y);
    b.Click(c.x, c.y, c.shift);
    ExpectFrame(b.slot(0), c.px, c.py, c.px + 30, c.py + 15);
    EXPECT_TRUE(b.xor_.Balanced());
  }
}

TEST(PictureCommands, ARightClickThatReadsNothingDropsThePress) {
  PictureBoard b;
  b.AddCarried(b.red);
  b.Move(100, 100);
  b.Click(100, 100, 16);
  ExpectFrame(b.slot(0), 0, 0, 30, 15);
  EXPECT_TRUE(b.box->S_Switch);
}

TEST(PictureCommands, TheMoveCommandPicksByAClickAndTellsThePanel) {
  PictureBoard b;
  b.AddCarried(b.red);
  b.Start(dtpictureMove);
  b.Posted();
  b.ports.posted.clear();
  b.Click(100, 100);  // beside every picture
  EXPECT_FALSE(b.box->S_Switch);
  b.Click(10, 5);
  EXPECT_TRUE(b.box->S_Switch);
  EXPECT_EQ(b.box->DelsenNo2, 0);
  EXPECT_DOUBLE_EQ(b.box->SunPo.b_x, 30);
  EXPECT_DOUBLE_EQ(b.box->SunPo.b_y, 15);
  EXPECT_EQ(b.Posted(), std::vector<int>{kPictureChanged});
}

TEST(PictureCommands, ResizesWithAndWithoutTheAspect) {
  struct Case {
    const char* what;
    uint8_t keep;
    double x, y;              // the second click
    double x2, y2;            // the far corner it gives
  };
  const Case cases[] = {
      {"free", 0, 60, 40, 60, 40},
      {"aspect kept, the width decides", 1, 60, 100, 60, 30},
      {"aspect kept, to the lower left", 1, -40, 100, -40, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureBoard b;
    ASSERT_TRUE(pictureAdd(*b.box, b.red));
    b.Start(dtpictureKakudai);
    b.box->SunPo.TateyokoHi = c.keep;
    b.Posted();
    b.ports.posted.clear();
    b.Click(10, 5);
    ASSERT_TRUE(b.box->S_Switch);
    EXPECT_TRUE(b.Posted().empty());  // the pick tells nothing
    b.Move(c.x, c.y);
    b.Click(c.x, c.y);
    ExpectFrame(b.slot(0), 0, 0, c.x2, c.y2);
    EXPECT_DOUBLE_EQ(b.box->SunPo.b_x, c.x2);
    EXPECT_DOUBLE_EQ(b.box->SunPo.b_y, c.y2);
    EXPECT_EQ(b.Posted(), std::vector<int>{kStepDone});
    EXPECT_TRUE(b.xor_.Balanced());
    // Drawn normally whatever the corners' order.
    EXPECT_EQ(b.At(c.x2 / 2, c.y2 / 2), QColor(Qt::red));
  }
}

TEST(PictureCommands, DeleteFrontAndBackActOnTheClickedPicture) {
  PictureBoard b;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(pictureAdd(*b.box, i == 1 ? b.blue : b.red));
  // Side by side, overlapping: slot 0 at 0..30, slot 1 at 20..50, slot 2 at 40..70.
  for (int i = 0; i < 3; ++i) b.slot(i).x1 = 20 * i, b.slot(i).x2 = 20 * i + 30;
  const QString names[3] = {b.slot(0).FileName + "#0", b.slot(1).FileName, b.slot(2).FileName};
  b.slot(0).FileName = names[0];
  const auto order = [&b] {
    std::vector<QString> out;
    for (int i = 0; i < 3; ++i) out.push_back(b.slot(i).FileName);
    return out;
  };
  b.Start(dtpicturezen);
  b.Click(5, 5);  // slot 0 to the front
  EXPECT_EQ(order(), (std::vector<QString>{names[1], names[2], names[0]}));
  EXPECT_EQ(b.box->FKomand_ichi, 49);
  b.box->FKomand_ichi = 0;
  b.Start(dtpicturehai);
  b.Click(65, 5);  // slot 1 now holds the third picture: to the back
  EXPECT_EQ(order(), (std::vector<QString>{names[2], names[1], names[0]}));
  EXPECT_EQ(b.box->FKomand_ichi, 49);
  b.box->FKomand_ichi = 0;
  b.Start(dtpictureDel);
  b.Click(25, 5);  // the overlap of 20..30: the higher slot (the first picture, in front)
  EXPECT_TRUE(b.slot(2).FileName.isEmpty());
  EXPECT_EQ(b.slot(1).FileName, names[1]);
  EXPECT_EQ(b.box->FKomand_ichi, 49);
  EXPECT_NE(b.At(5, 5), QColor(Qt::red));
  // A click beside every picture changes nothing.
  b.box->FKomand_ichi = 0;
  b.Click(200, 200);
  EXPECT_EQ(b.box->FKomand_ichi, 0);
}

TEST(PictureCommands, APictureOnAShownButLockedLayerIsNotPicked) {
  PictureBoard b;
  ASSERT_TRUE(pictureAdd(*b.box, b.red));
  b.store().FRead_Check[LayerIndex(3, 7)] = 1;
  b.Start(dtpictureDel);
  b.Click(10, 5);
  EXPECT_FALSE(b.slot(0).FileName.isEmpty());
  EXPECT_EQ(b.box->FKomand_ichi, 0);
}

TEST(PictureCommands, FreedSlotsAreSqueezedBeforeAddingAndFortyHeldAreRefused) {
  PictureBoard b;
  for (int i = 0; i < kPictureSlots; ++i) ASSERT_TRUE(pictureAdd(*b.box, b.red));
  b.slot(39).FileName = QStringLiteral("last");
  b.box->DelsenNo2 = 5;
  PictureDelete(*b.box);
  ASSERT_EQ(b.store().BitMap_Ban, kPictureSlots);
  ASSERT_TRUE(pictureAdd(*b.box, b.blue));
  EXPECT_TRUE(b.dlg->shown.isEmpty());
  // The order is kept: the picture of slot 39 is now in slot 38, the new one after it.
  EXPECT_EQ(b.slot(38).FileName, QStringLiteral("last"));
  EXPECT_EQ(b.slot(39).FileName, b.blue);
  EXPECT_EQ(b.store().BitMap_Ban, kPictureSlots);
  EXPECT_FALSE(pictureAdd(*b.box, b.blue));
  EXPECT_EQ(b.dlg->shown, QStringList{QStringLiteral("ｸﾞﾗﾌｨｯｸ表示は40までです。これ以上は表示できません！")});
}

TEST(PictureCommands, AnUnreadableMetafileIsRefusedWithItsReasonAndNothingChanges) {
  PictureBoard b;
  b.AddCarried(b.red);
  // An EMF whose description lies past its header, and a WMF without its end record.
  QByteArray emf(88, '\0'), wmf = QByteArray::fromHex("010009000003" "0c000000" "0000" "03000000" "0000");
  const auto put32 = [](QByteArray& m, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) m[at + i] = char((v >> (8 * i)) & 0xFF);
  };
  put32(emf, 0, 1), put32(emf, 4, 88), put32(emf, 40, 0x464D4520), put32(emf, 48, 108), put32(emf, 64, 200);
  emf += QByteArray::fromHex("0e000000140000000000000010000000" "14000000");
  wmf += QByteArray::fromHex("0400000003010000");  // a record, then the file ends
  for (const auto& [name, bytes] : {std::pair{"desc.emf", emf}, std::pair{"open.wmf", wmf}}) {
    SCOPED_TRACE(name);
    const QString path = b.dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const qsizetype before = b.dlg->shown.size();
    EXPECT_FALSE(pictureAdd(*b.box, path));
    ASSERT_EQ(b.dlg->shown.size(), before + 1);
    EXPECT_TRUE(b.dlg->shown.last().startsWith(path + QStringLiteral(": "))) << b.dlg->shown.last().toStdString();
    EXPECT_TRUE(b.dlg->shown.last().contains(QString::fromLatin1(name).right(3).toUpper()));
    EXPECT_EQ(b.store().BitMap_Ban, 1);
    EXPECT_EQ(b.slot(0).FileName, b.red);
    EXPECT_TRUE(b.slot(1).FileName.isEmpty());
  }
}

TEST(PictureCommands, TheZoomIsCappedWhileAPictureInAnySlotIsInView) {
  for (const bool inView : {true, false}) {
    SCOPED_TRACE(inView);
    PictureBoard b;
    for (int i = 0; i <= 10; ++i) ASSERT_TRUE(pictureAdd(*b.box, b.red));
    for (int i = 0; i < 10; ++i) b.slot(i).x1 = b.slot(i).x2 = 90000;
    if (!inView) b.slot(10).x1 = b.slot(10).x2 = 90000;
    b.box->ZoomToBox(0, 0, 1, 1);
    if (inView) EXPECT_DOUBLE_EQ(b.box->Fbairitu, 12);
    else EXPECT_GT(b.box->Fbairitu, 12);
  }
}

TEST(PictureCommands, ClearRemovesEveryPicture) {
  PictureBoard b;
  ASSERT_TRUE(pictureAdd(*b.box, b.red));
  ASSERT_TRUE(pictureAdd(*b.box, b.blue));
  b.box->Paint_original(true);
  EXPECT_EQ(b.At(10, 5), QColor(Qt::blue));
  picture_cls(*b.box);
  b.box->Paint_original(true);
  EXPECT_EQ(b.store().BitMap_Ban, 0);
  EXPECT_NE(b.At(10, 5), QColor(Qt::blue));
}

}  // namespace
}  // namespace kelvo
