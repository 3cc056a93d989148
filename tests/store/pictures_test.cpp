// Attached pictures: kinds by extension, the aspect fit of the frame, the 40 slots, removal,
// reordering in memory, counts, and files that must not be read.
#include "store/element_store.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/images.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kelvo {
namespace {

struct PictureFixture : ::testing::Test {
  QTemporaryDir dir;
  ScopedScriptedDialogs dlg;
  Tdrawinp st;

  QString Path(const QString& name) const { return dir.filePath(name); }
  QString Image(const QString& name, int w, int h, const char* format = nullptr) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString p = Path(name);
    EXPECT_TRUE(img.save(p, format)) << name.toStdString();
    return p;
  }
  QString Bytes(const QString& name, const QByteArray& b) {
    const QString p = Path(name);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    return p;
  }
  bool Add(const QString& p, double x1 = 0, double y1 = 0, double x2 = 10, double y2 = 10, uint8_t hiritu = 0,
           bool jpgtobmp = false, uint8_t g = 0, uint8_t l = 0) {
    return st.BitMapdata_add(x1, y1, x2, y2, g, l, p, hiritu, jpgtobmp);
  }
};

QByteArray Le32(uint32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}
QByteArray Le16(uint16_t v) { return Le32(v).left(2); }

// A placeable WMF for a 1440 x 720 box at 1440 units per inch (96 x 48 pixels), of no records.
QByteArray Wmf() {
  return Le32(0x9AC6CDD7u) + Le16(0) + Le16(0) + Le16(0) + Le16(1440) + Le16(720) + Le16(1440) + Le32(0) +
         Le16(0) + Le16(1) + Le16(9) + Le16(0x0300) + Le32(12) + Le16(0) + Le32(3) + Le16(0) +  // header
         Le32(3) + Le16(0);                                                                   // end
}
// An EMF with bounds 0..99 x 0..49 and no frame, of no records.
QByteArray Emf() {
  QByteArray b = Le32(1) + Le32(88) + Le32(0) + Le32(0) + Le32(99) + Le32(49) + QByteArray(16, '\0') +
                 Le32(0x464D4520u);
  b.append(Le32(0x10000) + Le32(108) + Le32(2) + Le16(1));
  b.append(QByteArray(88 - b.size(), '\0'));
  return b + Le32(14) + Le32(20) + Le32(0) + Le32(16) + Le32(20);  // the end record
}
// A 1 x 1 GIF.
QByteArray Gif() {
  return QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
}

TEST_F(PictureFixture, KindsFollowTheExtensionWhateverItsCase) {
  struct Case {
    QString file;
    bool jpgtobmp;
    int kind;
    int bits;
  } cases[] = {
      {Image("a.bmp", 4, 2), false, 1, 32},   {Image("b.JPG", 4, 2, "jpg"), false, 2, 24},
      {Image("c.jpeg", 4, 2), true, 20, 32},  {Bytes("d.wmf", Wmf()), false, 3, 0},
      {Bytes("e.EMF", Emf()), false, 3, 0},   {Image("f.png", 4, 2), false, 4, 32},
      {Bytes("g.gif", Gif()), false, 5, 0},   {Image("h.TIFF", 4, 2, "tiff"), false, 6, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    ASSERT_TRUE(Add(c.file, 0, 0, 10, 10, 0, c.jpgtobmp));
    const RBitMapData& s = st.MyBitMapData[st.BitMap_Ban - 1];
    EXPECT_EQ(s.imageNo, c.kind);
    PictureHandle held = c.kind == 1 || c.kind == 6 || c.kind == 20 ? s.MyBitMap
                         : c.kind == 2                             ? s.MyJpg
                         : c.kind == 3                             ? s.MyMeta
                         : c.kind == 4                             ? s.MyPNG
                                                                   : s.MyGif;
    ASSERT_TRUE(held);
    if (c.bits) {
      EXPECT_EQ(held->bitsPerPixel, c.bits);
    }
    EXPECT_EQ(held->transparentWhite, c.kind == 1 || c.kind == 6 || c.kind == 20);
  }
  EXPECT_EQ(st.MyBitMapData[3].Hi_ritu, 2);  // the WMF: 96 x 48 pixels
  EXPECT_EQ(st.MyBitMapData[4].Hi_ritu, 2);  // the EMF: 100 x 50 pixels
  EXPECT_EQ(st.Kazu_Data[0][0].sen, 8);
  // Refused without a word.
  EXPECT_FALSE(Add(Image("i.jpe", 4, 2, "jpg")));
  EXPECT_FALSE(Add(Path("j.txt")));
  EXPECT_TRUE(dlg->shown.isEmpty());
  EXPECT_EQ(st.BitMap_Ban, 8);
}

TEST_F(PictureFixture, FrameFollowsThePictureProportions) {
  const QString wide = Image("wide.png", 200, 100), tall = Image("tall.png", 100, 200);
  struct Case {
    QString file;
    double x2, y2, wantX2, wantY2;
  } cases[] = {
      {wide, 50, 999, 50, 25},   {tall, 999, 40, 20, 40},
      {wide, -50, -999, -50, 25},  // the height is laid upward whatever the signs
      {tall, -999, -40, 20, -40},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Add(c.file, 0, 0, c.x2, c.y2, 1));
    const RBitMapData& s = st.MyBitMapData[st.BitMap_Ban - 1];
    EXPECT_EQ(s.x1, 0);
    EXPECT_EQ(s.y1, 0);
    EXPECT_DOUBLE_EQ(s.x2, c.wantX2);
    EXPECT_DOUBLE_EQ(s.y2, c.wantY2);
  }
  ASSERT_TRUE(Add(wide, 0, 0, 7, 8, 0));
  EXPECT_EQ(st.MyBitMapData[st.BitMap_Ban - 1].x2, 7);
  EXPECT_EQ(st.MyBitMapData[st.BitMap_Ban - 1].y2, 8);
}

TEST_F(PictureFixture, FortySlotsThenTheMessage) {
  const QString p = Image("p.png", 2, 2);
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(Add(p, i, 0, i + 1, 1));
  st.BitMapdata_BubunDel(5);
  EXPECT_EQ(st.BitMap_Ban, 40);
  EXPECT_FALSE(Add(p));
  ASSERT_EQ(dlg->shown.size(), 1);
  EXPECT_EQ(dlg->shown[0], QStringLiteral("ｸﾞﾗﾌｨｯｸ表示は40までです。これ以上は表示できません！"));
  st.BitMapdata_ZenHan(0, 1);
  EXPECT_EQ(st.BitMap_Ban, 39);
  EXPECT_TRUE(Add(p));
  EXPECT_EQ(st.Kazu_Data[0][0].sen, 40);
}

TEST_F(PictureFixture, ReorderKeepsPicturesWhoseFilesAreGone) {
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(Add(Image(QStringLiteral("p%1.png").arg(i), 2, 2), i, 0, i + 1, 1));
  // Every file goes away: the pictures are held, not their files.
  for (int i = 0; i < 40; ++i) QFile::remove(Path(QStringLiteral("p%1.png").arg(i)));
  st.BitMapdata_ZenHan(17, 1);
  EXPECT_TRUE(dlg->shown.isEmpty());
  EXPECT_EQ(st.BitMap_Ban, 40);
  EXPECT_EQ(st.MyBitMapData[0].x1, 17);
  for (int i = 1; i < 40; ++i) EXPECT_EQ(st.MyBitMapData[i].x1, i <= 17 ? i - 1 : i);
  for (const RBitMapData& s : st.MyBitMapData) EXPECT_TRUE(s.MyPNG);
  st.BitMapdata_ZenHan(0, 0);  // and back to the end
  EXPECT_EQ(st.MyBitMapData[39].x1, 17);
  EXPECT_EQ(st.MyBitMapData[0].x1, 0);
  EXPECT_EQ(st.Kazu_Data[0][0].sen, 40);
}

TEST_F(PictureFixture, RemovingAndClearingKeepTheCounts) {
  const QString p = Image("p.png", 2, 2);
  st.data_add(Rdata());  // one line on group 0 layer 0
  ASSERT_TRUE(Add(p, 0, 0, 1, 1, 0, false, 0, 0));
  ASSERT_TRUE(Add(p, 0, 0, 1, 1, 0, false, 3, 4));
  ASSERT_TRUE(Add(p, 0, 0, 1, 1, 0, false, 3, 4));
  EXPECT_EQ(st.Kazu_Data[0][0].sen, 2);
  EXPECT_EQ(st.Kazu_Data[3][4].sen, 2);
  st.BitMapdata_BubunDel(0);
  st.BitMapdata_BubunDel(0);  // a free slot: must not take the line's count
  EXPECT_EQ(st.Kazu_Data[0][0].sen, 1);
  EXPECT_EQ(st.BitMap_Ban, 3);
  st.BitMapdata_cls();
  EXPECT_EQ(st.Kazu_Data[3][4].sen, 0);
  EXPECT_EQ(st.Kazu_Data[0][0].sen, 1);
  EXPECT_EQ(st.BitMap_Ban, 0);
  ASSERT_TRUE(Add(p));
  st.BitMapdata_BubunDel(0);  // the last picture: the slots start again
  EXPECT_EQ(st.BitMap_Ban, 0);
  st.BitMapdata_BubunDel(-1);
  st.BitMapdata_BubunDel(40);
  st.BitMapdata_ZenHan(99, 1);
}

// A deleted picture held beside the journal: the undo puts it back into its slot with its count,
// the redo takes it out again (found by its image after a restacking moved it), a restore into a
// drawing whose slots filled up meanwhile takes the first free one, and the next step forgets it.
TEST_F(PictureFixture, TheStepOfADeletionTurnsBackAndForth) {
  const QString p = Image("p.png", 2, 2);
  ASSERT_TRUE(Add(p, 0, 0, 1, 1, 0, false, 3, 4));
  ASSERT_TRUE(Add(p, 5, 0, 6, 1, 0, false, 3, 4));
  EXPECT_FALSE(st.TurnPictureStep());
  st.BitMapdata_StepDel(0);
  ASSERT_EQ(st.Kazu_Data[3][4].sen, 1);

  ASSERT_TRUE(st.TurnPictureStep());  // undo
  EXPECT_EQ(st.MyBitMapData[0].x1, 0);
  EXPECT_TRUE(st.MyBitMapData[0].MyPNG);
  EXPECT_EQ(st.Kazu_Data[3][4].sen, 2);
  st.BitMapdata_ZenHan(0, 0);  // restacked: the picture is now behind the other, in slot 1
  ASSERT_EQ(st.MyBitMapData[1].x1, 0);
  ASSERT_TRUE(st.TurnPictureStep());  // redo
  EXPECT_TRUE(st.MyBitMapData[1].FileName.isEmpty());
  EXPECT_EQ(st.MyBitMapData[0].x1, 5);
  EXPECT_EQ(st.Kazu_Data[3][4].sen, 1);

  // Every slot but the picture's old one taken meanwhile: it goes back there; none free: it stays out.
  for (int i = 0; i < kPictureSlots; ++i)
    if (i != 1) st.MyBitMapData[i] = st.MyBitMapData[0];
  st.BitMap_Ban = kPictureSlots;
  ASSERT_TRUE(st.TurnPictureStep());
  EXPECT_EQ(st.MyBitMapData[1].x1, 0);
  ASSERT_TRUE(st.TurnPictureStep());
  st.MyBitMapData[1] = st.MyBitMapData[0];
  EXPECT_FALSE(st.TurnPictureStep());

  st.Dcls();
  EXPECT_FALSE(st.HasPictureStep());
}

TEST_F(PictureFixture, OnlyRegularReadableFilesWithinLimitsAreLoaded) {
  ASSERT_EQ(::mkfifo(Path("pipe.png").toLocal8Bit().constData(), 0600), 0);
  QDir(dir.path()).mkdir("folder.png");
  // A bitmap header claiming 100000 x 100000 pixels.
  QByteArray bmp = "BM" + Le32(54 + 16) + Le32(0) + Le32(54) + Le32(40) + Le32(100000) + Le32(100000) + Le16(1) +
                   Le16(32) + Le32(0) + Le32(16) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + QByteArray(16, '\0');
  const QString cases[] = {Path("pipe.png"), Path("folder.png"), Path("missing.png"), Bytes("huge.bmp", bmp),
                           Bytes("broken.png", "not a picture"), Bytes("empty.gif", ""), Bytes("bad.wmf", "xx"),
                           Bytes("cut.emf", Emf().left(100))};
  for (const QString& p : cases) {
    SCOPED_TRACE(p.toStdString());
    QString error;
    EXPECT_FALSE(st.BitMapdata_add(0, 0, 1, 1, 0, 0, p, 0, false, &error));
    EXPECT_FALSE(error.isEmpty());
  }
  EXPECT_EQ(st.BitMap_Ban, 0);
  EXPECT_EQ(st.Kazu_Data[0][0].sen, 0);
  EXPECT_FALSE(Add(Image("p.png", 2, 2), 0, 0, 1, 1, 0, false, 16, 0));
}

}  // namespace
}  // namespace kelvo
