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

TEST(DialogSettingsFile, ValuesOutsideTheirListsFallBackToTheDefaults) {
  QTemporaryDir dir;
  const QString path = DialogSettingsFileName(dir.path());
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Skobarikei]\r\nya_syu=0\r\ngen_syu=12\r\nsencol_no=-1\r\nhyoucol_no=10\r\nencol_no=300\r\n"
            "moji_no=61\r\nketa=4\r\ntani=2\r\nkiri_age=3\r\nza_type=2\r\ngen_hyozi=9\r\n");
  }
  RFirstData22Rec r;
  r.SYa_Typ = r.SGen_Typ = r.sencol_no = r.hyocol_no = r.enco1_no = r.str_no = 77;
  ReadKListSettings(path, r);
  EXPECT_EQ(r.SYa_Typ, 2);
  EXPECT_EQ(r.SGen_Typ, 2);
  EXPECT_EQ(r.sencol_no, 1);
  EXPECT_EQ(r.hyocol_no, 1);
  EXPECT_EQ(r.enco1_no, 1);
  EXPECT_EQ(r.str_no, 1);
  EXPECT_EQ(r.Sikichi_hyouziketa, 2);
  EXPECT_EQ(r.Sikichi_tani, 1);
  EXPECT_EQ(r.kiri_age, 0);
  EXPECT_EQ(r.susiki_zatyp, 1);
  EXPECT_EQ(r.SGen_Hyouzi, 1);
}

TEST(DialogSettingsFile, WithoutTheFileTheSiteKeysTakeTheDefaults) {
  RFirstData22Rec r;
  r.Sikichi_h = 9;
  r.SGen_Typ = r.sencol_no = 7;
  r.susiki_zatyp = 0;
  KListDefaults(r);
  EXPECT_DOUBLE_EQ(r.Sikichi_h, 5.5);
  EXPECT_EQ(r.SGen_Typ, 2);
  EXPECT_EQ(r.SGen_Hyouzi, 1);
  EXPECT_EQ(r.sencol_no, 1);
  EXPECT_EQ(r.susiki_zatyp, 1);
  EXPECT_EQ(r.Sikichi_fgo, QStringLiteral("Pt-"));
}

}  // namespace
}  // namespace kelvo
