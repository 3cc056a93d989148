// The picture panel driven offscreen: the first size, the kept aspect ratio, the base points and
// the frame corners at quarter turns, the clipboard picture's file name and the loading steps.
#include "ui/panels/pictures/picture_panel.h"

#include "canvas/canvas_fixture.h"
#include "canvas/panel_notifications.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/common/panel_test_host.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QCheckBox>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using Host = test::PanelTestHost;

// The panel is deleted in the destructor's body, while the host, the scripted dialogs and the
// parent widget still exist. Deleting it takes it out of `area`, so the parent doesn't delete it a
// second time. A test that never opens the panel deletes null, which does nothing.
struct PicturePanel : ::testing::Test, test::CanvasFixture {
  ScopedSettings scoped;
  ScopedScriptedDialogs scripted;
  Host host{*box};
  QWidget area;
  TFrame15* panel = nullptr;
  QStringList added;

  ~PicturePanel() override { delete panel; }
  // Called by each test and not by the fixture, so that a test can set up its dialogs first. The
  // adding step is replaced by one that records the path and reports success, so a chosen file
  // need not exist.
  TFrame15& Open() {
    area.setGeometry(0, 0, 1200, 47);
    panel = new TFrame15(host, &area);
    panel->loading.pictureAdd = [this](const QString& f) {
      added.append(f);
      return true;
    };
    panel->setGeometry(0, 0, 1200, 47);
    area.show();
    panel->FrameResize();
    return *panel;
  }
};

TEST_F(PicturePanel, StartsAt200AndKeepsTheAspectOfThePickedPicture) {
  TFrame15& p = Open();
  EXPECT_EQ(p.ComboBCalc11->currentText(), QStringLiteral("200,200"));
  EXPECT_EQ(box->SunPo.FmP_x, 200);
  EXPECT_EQ(box->FButonType, dtpictureMove);
  EXPECT_EQ(box->SunPo.TateyokoHi, 1);
  EXPECT_EQ(p.ComboBox1->currentIndex(), 4);
  // A picked 200 x 100 picture, then 300,10 typed with the aspect kept.
  box->SunPo.b_x = 200;
  // The message takes over the picked picture's proportions and keeps the width: 200 * 100 / 200
  // gives a height of 100.
  box->SunPo.b_y = 100;
  EXPECT_TRUE(p.CadMessage(panel_note::kPictureChanged));
  EXPECT_EQ(p.y1, 100);
  // With the aspect kept the width leads and the typed height is dropped: 300 * 100 / 200 = 150
  // replaces the 10, in the box as well. Without it, further down, the 10 stands.
  p.ComboBCalc11->setEditText(QStringLiteral("300,10"));
  test::KeyDown(p.ComboBCalc11, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(p.x1, 300);
  EXPECT_EQ(p.y1, 150);
  EXPECT_EQ(p.ComboBCalc11->currentText(), QStringLiteral("300,150"));
  EXPECT_EQ(box->SunPo.FmP_x, 300);
  EXPECT_FALSE(p.CadMessage(panel_note::kStepDone));
  // Without the aspect the pair is taken as it is.
  p.CheckBox1->click();
  EXPECT_EQ(box->SunPo.TateyokoHi, 0);
  p.ComboBCalc11->setEditText(QStringLiteral("300,10"));
  test::KeyDown(p.ComboBCalc11, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(p.y1, 10);
}

TEST_F(PicturePanel, BasePointItemsRunByColumnAndTheVectorTurnsExactly) {
  // Index / 3 is the column from left to right and index % 3 the place from top to bottom, so item
  // 4 is the centre the panel starts with.
  const BKitan_bango items[9] = {Bhidariu, BhidariC, Bhidarid, BueC, Bcenter, BsitaC, BMigiu, BMigiC, BMigid};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(KitenOfItem(i), items[i]) << i;
  Tpointdbl d1, d2;
  PictureFrameCorners(Bcenter, 40, 20, 0, d1, d2);
  EXPECT_EQ(d1, (Tpointdbl{-20, -10}));
  EXPECT_EQ(d2, (Tpointdbl{20, 10}));
  // Only the offset from the base point to the first corner is turned, not the frame. For the
  // centre, (-20, -10) turned by 90 degrees is (10, -20), and adding the size 40 x 20 gives (50,
  // 0). At the lower left the offset is zero, so the angle changes nothing there.
  PictureFrameCorners(Bcenter, 40, 20, 90, d1, d2);
  EXPECT_EQ(d1, (Tpointdbl{10, -20}));
  EXPECT_EQ(d2, (Tpointdbl{50, 0}));
  PictureFrameCorners(Bhidarid, 40, 20, 90, d1, d2);
  EXPECT_EQ(d1, (Tpointdbl{0, 0}));
  EXPECT_EQ(d2, (Tpointdbl{40, 20}));
  // The panel hangs its frame at the chosen item.
  TFrame15& p = Open();
  p.ComboBox1->setCurrentIndex(8);
  emit p.ComboBox1->activated(8);
  // Item 8 is the lower right corner, so the 200 x 200 frame reaches left and up from the base
  // point.
  EXPECT_EQ(box->SunPo.H_D1, (Tpointdbl{-200, 0}));
  EXPECT_EQ(box->SunPo.H_D2, (Tpointdbl{0, 200}));
}

TEST(PictureFileName, OnlyTheNameIsFoldedAndGivenItsExtension) {
  struct Case {
    const char* chosen;
    bool bitmap;
    const char* file;
  };
  // The folder keeps its capitals while the name is lowered and cut after its own extension. A
  // foreign extension is kept as part of the name and the right one is added behind it.
  const Case cases[] = {
      {"/Home/Pics/Pic.BMP.old", true, "/Home/Pics/pic.bmp"},
      {"photo", true, "photo.bmp"},
      {"a.jpg", false, "a.jpg.emf"},
      {"/X/a.jpg", true, "/X/a.jpg.bmp"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClipboardPictureFileName(QString::fromUtf8(c.chosen), c.bitmap), QString::fromUtf8(c.file)) << c.chosen;
}

TEST_F(PicturePanel, LoadingAlwaysEndsInTheMoveMode) {
  TFrame15& p = Open();
  // A cancelled dialog changes nothing.
  box->SwitchCommand(dtNo, Keep::Everything);
  scripted->files = {std::nullopt};
  test::Click(p.SpeedButton11, {3, 3});
  EXPECT_TRUE(added.isEmpty());
  EXPECT_EQ(box->FButonType, dtNo);
  scripted->files = {QStringLiteral("/tmp/plan.png")};
  test::Click(p.SpeedButton11, {3, 3});
  EXPECT_EQ(added, QStringList{QStringLiteral("/tmp/plan.png")});
  EXPECT_TRUE(p.SpeedButton2->isChecked());
  EXPECT_EQ(box->FButonType, dtpictureMove);
  // No picture on the clipboard: the message alone (no file is asked for), nothing added.
  MemoryClipboard memory;
  // The clipboard holds only a pointer to this local object, so it is reset to null before the
  // object goes out of scope.
  SetClipboard(&memory);
  const qsizetype before = scripted->shown.size();
  test::Click(p.SpeedButton6, {3, 3});
  EXPECT_EQ(scripted->shown.mid(before), QStringList{QStringLiteral("ｸﾘｯﾌﾟﾎﾟｰﾄﾞに画像(bmp,emf)ﾃﾞｰﾀｰがありません。")});
  EXPECT_EQ(added.size(), 1);
  // A clipboard bitmap is saved as a 24-bit BMP under the folded name.
  QTemporaryDir dir;
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  memory.formats[QStringLiteral("image/png")] = png;
  scripted->files = {dir.path() + QStringLiteral("/Sub.BMP.old")};
  // As if another mode had been chosen meanwhile.
  p.SpeedButton4->setChecked(true);
  box->SwitchCommand(dtNo, Keep::Everything);
  test::Click(p.SpeedButton6, {3, 3});
  SetClipboard(nullptr);
  EXPECT_TRUE(p.SpeedButton2->isChecked());
  EXPECT_EQ(box->FButonType, dtpictureMove);
  ASSERT_EQ(added.size(), 2);
  EXPECT_EQ(added[1], dir.path() + QStringLiteral("/sub.bmp"));
  QImageReader reader(added[1]);
  EXPECT_EQ(reader.format(), QByteArray("bmp"));
  EXPECT_EQ(reader.size(), QSize(3, 2));
}

TEST_F(PicturePanel, AClipboardMetafileIsSavedAsItCameUnderItsOwnExtension) {
  TFrame15& p = Open();
  QTemporaryDir dir;
  QByteArray png;
  {
    QImage image(2, 2, QImage::Format_RGB32);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  struct Case {
    const char* type;  // the metafile's type on the clipboard, beside a PNG rendering
    const char* chosen;
    const char* file;
  } cases[] = {
      {"image/emf", "/Plan.emf", "/plan.emf"},
      {"image/x-emf", "/sketch", "/sketch.emf"},
      {"image/wmf", "/Old.WMF", "/old.wmf"},
      {"image/x-wmf", "/door.bmp", "/door.bmp.wmf"},
  };
  // The metafile is preferred to the PNG beside it and its bytes are written unchanged. The
  // extension follows the type on the clipboard: a name that already has it is only lowered, while
  // "/door.bmp" becomes "/door.bmp.wmf". The bytes name their type, so a file left from an earlier
  // round would be noticed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MemoryClipboard memory;
    const QByteArray bytes = QByteArray("metafile bytes of ") + c.type;
    memory.formats[QString::fromLatin1(c.type)] = bytes;
    memory.formats[QStringLiteral("image/png")] = png;
    SetClipboard(&memory);
    added.clear();
    scripted->files = {dir.path() + QString::fromLatin1(c.chosen)};
    test::Click(p.SpeedButton6, {3, 3});
    SetClipboard(nullptr);
    ASSERT_EQ(added, QStringList{dir.path() + QString::fromLatin1(c.file)});
    QFile saved(added[0]);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
  }
}

// The file dialogs get their filters in the dialog's own form, so that they list the pictures:
// the first filter of each holds patterns apart by blanks.
TEST_F(PicturePanel, TheFileDialogsListThePictures) {
  // Notes each filter and leaves the answer to the scripted dialogs, so the panel goes through its
  // usual steps.
  struct Recording : ScriptedDialogs {
    QStringList filters;
    std::optional<QString> fileName(bool save, const QString& caption, const QString& filter,
                                    const QString& initial) override {
      filters << filter;
      return ScriptedDialogs::fileName(save, caption, filter, initial);
    }
  } recording;
  SetDialogs(&recording);
  TFrame15& p = Open();
  test::Click(p.SpeedButton11, {3, 3});
  MemoryClipboard memory;
  QImage image(2, 2, QImage::Format_RGB32);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  memory.formats[QStringLiteral("image/png")] = png;
  SetClipboard(&memory);
  test::Click(p.SpeedButton6, {3, 3});
  SetClipboard(nullptr);
  // The recorder dies at the end of this test, before the fixture deletes the panel, so it must
  // not stay installed.
  SetDialogs(nullptr);
  // Expects a description followed by one pair of brackets. Filters are joined by ";;" and the
  // first is taken; its patterns are split at blanks and matched as wildcards. With patterns
  // joined by ";" there would be one long pattern that matches no file name.
  const QRegularExpression form(QStringLiteral("^[^()]* \\(([^()]+)\\)$"));
  const auto lists = [&](const QString& filter, const char* file) {
    const QRegularExpressionMatch m = form.match(filter.section(QStringLiteral(";;"), 0, 0));
    return m.hasMatch() && QDir::match(m.captured(1).split(QLatin1Char(' ')), QString::fromLatin1(file));
  };
  ASSERT_EQ(recording.filters.size(), 2);
  for (const char* file : {"plan.png", "site.jpg", "old.tiff", "detail.emf"})
    EXPECT_TRUE(lists(recording.filters[0], file)) << file;
  EXPECT_TRUE(lists(recording.filters[1], "pasted.bmp"));
}

}  // namespace
}  // namespace kelvo
