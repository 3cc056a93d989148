// The dialog settings file: created with the defaults when missing, read when present, and an
// existing file left byte for byte as it was.
#include "settings/dialog_settings_file.h"

#include "platform/charset.h"
#include "settings/startup_records.h"
#include "support/qstring_print.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DialogSettingsFile, MissingFileGivesDefaultsAndIsCreated) {
  QTemporaryDir dir;
  const QString path = DialogSettingsFileName(dir.path());
  RFirstData22Rec r;
  ReadKListSettings(path, r);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(r.Sikichi_fgo, QStringLiteral("Pt-"));
  EXPECT_EQ(r.SMen_Ban, 1);
  EXPECT_DOUBLE_EQ(r.Sikichi_h, 5.5);
  EXPECT_EQ(r.SGen_Typ, 2);
  EXPECT_EQ(r.susiki_zatyp, 1);
}

TEST(DialogSettingsFile, ExistingFileIsReadAndLeftAlone) {
  QTemporaryDir dir;
  const QString path = DialogSettingsFileName(dir.path());
  // An older file in the Japanese ANSI code page, with a section of another dialog.
  const QByteArray bytes = ToCp932(QStringLiteral(
      "[sikichidata]\r\nfugo=点\r\nkaisi_no=5\r\n[Skobarikei]\r\nhyou_h=7.5\r\nclip_out=1\r\n"
      "encol_no=3\r\n[memoset]\r\nText=メモ\r\n"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  RFirstData22Rec r;
  ReadKListSettings(path, r);
  EXPECT_EQ(r.Sikichi_fgo, QStringLiteral("点"));
  EXPECT_EQ(r.SMen_Ban, 5);
  EXPECT_DOUBLE_EQ(r.Sikichi_h, 7.5);
  EXPECT_TRUE(r.clip_out);
  EXPECT_EQ(r.enco1_no, 3);
  EXPECT_EQ(ReadAll(path), bytes);
}

}  // namespace
}  // namespace kelvo
