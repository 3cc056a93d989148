// The file list's comments read from the first bytes of native, JWW and JWC files, and the
// preview reads that leave everything outside their own drawing alone.
#include "files/drawing_file_comments.h"
#include "files/drawing_preview.h"
#include "files/drawing_session.h"
#include "files/jwc_archive.h"
#include "files/native_file.h"
#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/drawing_test_files.h"
#include "support/qstring_print.h"
#include "support/test_paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kelvo {
namespace {

void U16(QByteArray& b, uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}
void U32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
QByteArray Ansi(const QByteArray& s) { return test::NativeAnsiText(s); }
QByteArray Wide(const QString& s) { return test::NativeWideText(s); }

const QString kZumen = QStringLiteral("一階平面図 memo");

TEST(NativeListComment, WideAfter317AnsiUpTo317) {
  EXPECT_EQ(NativeListComment(Ansi("Qz(Ri_T)") + Ansi("3.5") + Wide(kZumen)), kZumen);
  EXPECT_EQ(NativeListComment(Ansi("Qz(Ri_T)") + Ansi("4.10") + Wide(kZumen)), kZumen);
  EXPECT_EQ(NativeListComment(Ansi("Qz(Ri_T)") + Ansi("3.17") + Ansi(ToCp932(kZumen))), kZumen);
  // A version that is no number counts as 1.2: an ANSI comment.
  EXPECT_EQ(NativeListComment(Ansi("Qz(Ri_T)") + Ansi("x") + Ansi("old")), QStringLiteral("old"));
}

TEST(NativeListComment, CountsPastTheBytesGiveNoComment) {
  QByteArray cut = Ansi("Qz(Ri_T)") + Ansi("4.10") + Wide(kZumen);
  cut.chop(3);
  EXPECT_TRUE(NativeListComment(cut).isEmpty());
  QByteArray huge = Ansi("Qz(Ri_T)") + Ansi("4.10");
  U16(huge, 0xFFFF);
  EXPECT_TRUE(NativeListComment(huge).isEmpty());
  EXPECT_TRUE(NativeListComment(QByteArray("\x05")).isEmpty());
}

// A JWW head: signature, version and the memo in the form that version uses.
QByteArray JwwHead(uint32_t version, const QByteArray& memo, bool archiveString) {
  QByteArray b("JwwData.");
  U32(b, version);
  if (!archiveString) {
    U16(b, static_cast<uint16_t>(memo.size()));
  } else if (memo.size() < 255) {
    b += static_cast<char>(memo.size());
  } else {
    b += '\xFF';
    U16(b, static_cast<uint16_t>(memo.size()));
  }
  return b + memo + QByteArray(16, '\0');
}

TEST(JwwListComment, MemoInEachVersionsForm) {
  const QByteArray shortMemo = ToCp932(kZumen);
  const QByteArray longMemo = ToCp932(QString(200, QChar(0x58C1)));  // 400 bytes of 壁
  const struct {
    uint32_t version;
    QByteArray memo;
    bool archiveString;
  } cases[] = {
      {700, shortMemo, true}, {700, longMemo, true}, {230, shortMemo, true}, {300, longMemo, true},
      {250, shortMemo, false},  // neither 230 nor 300 and above: a 16-bit length
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JwwListComment(JwwHead(c.version, c.memo, c.archiveString)), FromCp932(c.memo)) << c.version;
  }
}

TEST(JwwListComment, Utf16Form) {
  QByteArray b("JwwData.");
  U32(b, 700);
  b += QByteArray("\xFF\xFE\xFF", 3);
  const QString memo = QStringLiteral("図面①");
  b += static_cast<char>(memo.size());
  for (QChar c : memo) U16(b, c.unicode());
  EXPECT_EQ(JwwListComment(b), memo);
  b.chop(1);
  EXPECT_TRUE(JwwListComment(b).isEmpty());
}

TEST(JwwListComment, TruncatedHeadGivesNoComment) {
  QByteArray b = JwwHead(700, ToCp932(QString(200, QChar(0x58C1))), true);
  b.truncate(100);
  EXPECT_TRUE(JwwListComment(b).isEmpty());
  EXPECT_TRUE(JwwListComment(QByteArray("JwwData.")).isEmpty());
}

// The long string form (0xFF, 0xFFFF, a dword length) is refused, not read as 65535 bytes of text.
TEST(JwwListComment, LongStringFormGivesNoComment) {
  QByteArray b("JwwData.");
  U32(b, 700);
  b += QByteArray("\xFF\xFF\xFF", 3);
  U32(b, 3);
  b += "abc" + QByteArray(70000, 'x');
  EXPECT_TRUE(JwwListComment(b).isEmpty());
}

TEST(JwcListComment, SixtyThreeBytesFromThe41stOnACharacterBoundary) {
  QByteArray block(kJwcHeaderStart);
  // 31 double-byte characters (62 bytes), then one more: its lead byte is byte 63.
  const QByteArray comment = ToCp932(QString(32, QChar(0x58C1)));
  block += comment;
  block += '\0';
  block = block.leftJustified(200, ' ');
  EXPECT_EQ(JwcListComment(block), QString(31, QChar(0x58C1)));

  QByteArray shortOne(kJwcHeaderStart);
  shortOne += ToCp932(QStringLiteral("テスト図面")) + '\0';
  EXPECT_EQ(JwcListComment(shortOne.leftJustified(200, ' ')), QStringLiteral("テスト図面"));
  EXPECT_TRUE(JwcListComment(QByteArray("jw_cad")).isEmpty());
}

TEST(ReadListComment, UnreadableEntriesGiveEmptyComments) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath(QStringLiteral("pipe.kdv"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_TRUE(ReadListComment(fifo, DrawingListType::Native).isEmpty());  // returns, never waits
  EXPECT_TRUE(ReadListComment(dir.filePath(QStringLiteral("none.jww")), DrawingListType::Jww).isEmpty());
  const QString empty = dir.filePath(QStringLiteral("empty.jwc"));
  test::WriteTestFile(empty, QByteArray());
  EXPECT_TRUE(ReadListComment(empty, DrawingListType::Jwc).isEmpty());
  EXPECT_EQ(ReadListComment(empty, DrawingListType::Dxf), QString(15, QLatin1Char(' ')));

  const QString native = dir.filePath(QStringLiteral("a.kdv"));
  test::WriteTestFile(native, Ansi("Qz(Ri_T)") + Ansi("4.10") + Wide(kZumen) + QByteArray(100000, '\0'));
  EXPECT_EQ(ReadListComment(native, DrawingListType::Native), kZumen);
}

TEST(ReadPreviewDrawing, JwcPreviewKeepsItsOwnComponentAndLeavesTheProgramRecords) {
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.jwc"));
  test::WriteTestFile(path, test::JwcOneLineFile(QStringLiteral("jwc"), 555));
  settings().dimension.set<uint8_t>(0, 42);
  const DimensionSettingsRec before = settings().dimension;

  Drawing preview;
  TjwData jwData2;
  const DrawingFileResult r = ReadPreviewDrawing(path, preview, jwData2);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(preview.store.Fdata.size(), 1u);
  EXPECT_EQ(jwData2.sakuzu_time, 555);
  EXPECT_FLOAT_EQ(jwData2.kaso_x[1], 12.5f);
  EXPECT_TRUE(settings().dimension == before);
  EXPECT_TRUE(shown->shown.isEmpty());
}

TEST(ReadPreviewDrawing, NativePreviewLeavesTexturesAndDimensionsAndDropsHiddenLayers) {
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.kdv"));
  Drawing d;
  Rdata line{};
  line.ztyp = DrSen;
  line.col = 1;
  line.typ = 1;
  line.x2 = 50;
  d.store.data_add(line);
  line.lay = 3;
  d.store.data_add(line);
  d.store.FRead_Check[3] = 0;
  d.layerBar.LCheck[3] = 0;
  settings().fillTextures[0] = QStringLiteral("written.bmp");
  settings().dimension.set<uint8_t>(0, 9);
  ASSERT_TRUE(Qz_save_bk(path, d).ok);

  settings().fillTextures[0] = QStringLiteral("mine.bmp");
  settings().dimension.set<uint8_t>(0, 1);
  Drawing preview;
  TjwData jwData2;
  ASSERT_TRUE(ReadPreviewDrawing(path, preview, jwData2).ok);
  EXPECT_EQ(preview.store.Fdata.size(), 1u);  // layer 3 is hidden
  EXPECT_EQ(settings().fillTextures[0], QStringLiteral("mine.bmp"));
  EXPECT_EQ(settings().dimension.get<uint8_t>(0), 1);
  EXPECT_TRUE(shown->shown.isEmpty());
}

TEST(ReadPreviewDrawing, BrokenFilesFailQuietlyWithTheirMessage) {
  ScopedScriptedDialogs shown;
  QTemporaryDir dir;
  for (const char* name : {"bad.kdv", "bad.jww", "bad.jwc", "bad.dxf"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    test::WriteTestFile(path, QByteArray("garbage\x01\x02\x03", 10));
    Drawing preview;
    TjwData jwData2;
    const DrawingFileResult r = ReadPreviewDrawing(path, preview, jwData2);
    EXPECT_FALSE(r.ok) << name;
    EXPECT_FALSE(r.message.isEmpty()) << name;
  }
  Drawing preview;
  TjwData jwData2;
  const DrawingFileResult other = ReadPreviewDrawing(dir.filePath(QStringLiteral("a.txt")), preview, jwData2);
  EXPECT_FALSE(other.ok);
  EXPECT_TRUE(other.message.isEmpty());
  EXPECT_TRUE(shown->shown.isEmpty());
}

TEST(ReadPreviewDrawing, JwwSamplesPreview) {
  KELVO_REQUIRE_SAMPLES();
  for (const char* name : {"sample-v600.jww", "template-v700.jww"}) {
    Drawing preview;
    TjwData jwData2;
    const DrawingFileResult r = ReadPreviewDrawing(test::SamplePath(QStringLiteral("jww/") + name), preview, jwData2);
    EXPECT_TRUE(r.ok) << name << r.message.toStdString();
  }
}

// The main window's JWC component: a JWC file opened keeps its drawing time and temporary points
// for the next JWC save, which writes them back.
TEST(DrawingSessionJwc, DrawingTimeAndTemporaryPointsOutliveOpenForTheNextSave) {
  ScopedSettings scoped;
  ScopedScriptedDialogs shown;
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("in.jwc"));
  test::WriteTestFile(source, test::JwcOneLineFile(QStringLiteral("jwc"), 4321));
  DrawingSession session(nullptr, [](const QString&) { return false; });
  Drawing empty;
  DrawingSession::Result opened = session.OpenFile(source, empty, nullptr, false);
  ASSERT_EQ(opened.outcome, DrawingSession::Outcome::Done);
  EXPECT_EQ(session.jwData1.sakuzu_time, 4321);

  const QString target = dir.filePath(QStringLiteral("out.jwc"));
  ASSERT_EQ(session.SaveAs(target, *opened.drawing).outcome, DrawingSession::Outcome::Done);
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const JwcReadResult back = ReadJwcArchive(f.readAll(), target);
  ASSERT_TRUE(back.archive) << back.error.toStdString();
  EXPECT_EQ(back.archive->header.b2[jwc_b2::sakuzu_time], 4321);
  EXPECT_FLOAT_EQ(back.archive->kaso_x[1], 12.5f);
  EXPECT_FLOAT_EQ(back.archive->kaso_y[1], -3.0f);
  EXPECT_EQ(back.archive->kaso_lay[1], 0x21);

  // A preview's component is its own: the session's keeps the opened file's values.
  TjwData jwData2;
  test::WriteTestFile(dir.filePath(QStringLiteral("other.jwc")), test::JwcOneLineFile(QStringLiteral("jwc"), 7));
  Drawing preview;
  ASSERT_TRUE(ReadPreviewDrawing(dir.filePath(QStringLiteral("other.jwc")), preview, jwData2).ok);
  EXPECT_EQ(session.jwData1.sakuzu_time, 4321);
}

}  // namespace
}  // namespace kelvo
