// Native files read piece by piece: whatever the piece size, and wherever a piece ends (inside a
// record, a text or its length), a read gives what a read of the whole bytes at once gives, the
// same file or the same message; and a file on disk opens as its bytes do.
#include "files/native_archive.h"
#include "files/native_bytes_fixture.h"
#include "files/native_file.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using test::NativeBytes;
using test::NativeSections;
using test::SmallNativeFile;

// Bytes in memory given piece by piece, noting where each read the reader asked for ended.
class PieceSource final : public NativeMemorySource {
 public:
  using NativeMemorySource::NativeMemorySource;
  size_t read(uint64_t offset, char* to, size_t n) override {
    const size_t got = NativeMemorySource::read(offset, to, n);
    ends.insert(static_cast<qsizetype>(offset + got));
    return got;
  }
  std::set<qsizetype> ends;
};

NativeReadResult ReadInPieces(const QByteArray& bytes, size_t pieceBytes, std::set<qsizetype>* ends = nullptr) {
  PieceSource source(bytes);
  NativeReadResult r = ReadNativeArchive(source, QStringLiteral("pieces.kdv"), pieceBytes);
  if (ends) *ends = source.ends;
  return r;
}

// Two reads that must agree on everything: the message, and the file down to every record.
void ExpectSameRead(const NativeReadResult& pieces, const NativeReadResult& whole) {
  EXPECT_EQ(pieces.error.toStdString(), whole.error.toStdString());
  EXPECT_EQ(pieces.signature, whole.signature);
  ASSERT_EQ(static_cast<bool>(pieces.archive), static_cast<bool>(whole.archive));
  if (!whole.archive) return;
  const NativeArchive& p = *pieces.archive;
  const NativeArchive& w = *whole.archive;
  EXPECT_EQ(p.layout.version, w.layout.version);
  ASSERT_EQ(p.elements.size(), w.elements.size());
  for (size_t i = 0; i < w.elements.size(); ++i) {
    ASSERT_EQ(SerializeRdata(p.elements[i]), SerializeRdata(w.elements[i])) << "element " << i;
  }
  EXPECT_EQ(p.strings, w.strings);
  EXPECT_EQ(p.pictures, w.pictures);
  EXPECT_EQ(p.comment, w.comment);
  EXPECT_EQ(p.grid, w.grid);
  EXPECT_EQ(p.wholeNames, w.wholeNames);
  // Every other section, as the writer puts it down.
  EXPECT_EQ(EncodeNativeArchive(p).bytes, EncodeNativeArchive(w).bytes);
}

// A current-layout file of the small drawing's sections around `repeats` times its four records,
// with kind bytes that have no record among them, and `strings` texts of varying length (some
// empty, some longer than a small piece).
QByteArray ManyRecordsFile(int repeats, int strings) {
  NativeSections s;
  const QByteArray small = SmallNativeFile("4.10", &s, {QStringLiteral("^@BMa.bmp,1.00,1.00,0.00,0.00,0,0")});
  const QByteArray records = small.mid(s.elementBlock + 4, s.stringBlock - s.elementBlock - 4);
  QByteArray block;
  uint32_t count = 0;
  for (int i = 0; i < repeats; ++i) {
    if (i % 97 == 3 || i % 1024 == 1023) {
      block.append('\x07');
      ++count;
    }
    block.append(records);
    count += 4;
  }
  NativeBytes list;
  list.u32(static_cast<uint32_t>(strings));
  for (int i = 0; i < strings; ++i) {
    const QString text = i % 11 == 0   ? QString()
                         : i % 53 == 7 ? QString(300 + i % 5, QChar(0x5BF8))
                                       : QStringLiteral("寸法 %1 mm").arg(i);
    list.u32(static_cast<uint32_t>(2 * text.size()));
    list.raw(QByteArray(reinterpret_cast<const char*>(text.utf16()), 2 * text.size()));
  }
  NativeBytes head;
  head.raw(small.left(s.elementBlock)).u32(count);
  return head.bytes() + block + list.bytes() + small.mid(s.pictureBlock);
}

TEST(NativePieces, AnyPieceSizeReadsAsTheWholeBytes) {
  struct File {
    const char* name;
    QByteArray bytes;
    std::vector<size_t> pieces;
  };
  std::vector<File> files;
  for (const char* version : {"4.10", "4.0", "3.17", "1.30", "1.0"}) {
    files.push_back({version, SmallNativeFile(version, nullptr, {QStringLiteral("^@BMa.bmp,1.00,1.00,0.00,0.00,0,0")}),
                     {1, 2, 3, 64, 91, 92, 500, 4096, kNativePieceBytes}});
  }
  // Records that straddle every kind of piece end, and pieces large enough to be decoded in slices.
  files.push_back({"many records", ManyRecordsFile(30000, 3000), {91, 1000, 65536 + 3, kNativePieceBytes, 3 << 20}});
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    const NativeReadResult whole = ReadNativeArchive(f.bytes, QStringLiteral("pieces.kdv"));
    ASSERT_TRUE(whole.archive) << whole.error.toStdString();
    for (const size_t piece : f.pieces) {
      SCOPED_TRACE("pieces of " + std::to_string(piece));
      ExpectSameRead(ReadInPieces(f.bytes, piece), whole);
    }
  }
}

// Where a piece ends, the file is cut short or a byte is damaged (a kind byte, a text's length, a
// count): each gives what the whole damaged bytes give, message for message.
TEST(NativePieces, DamageWherePiecesEndIsFoundAsInTheWholeBytes) {
  const QByteArray bytes = ManyRecordsFile(150, 400);
  for (const size_t piece : {size_t{200}, size_t{4096}}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    std::set<qsizetype> all;
    ReadInPieces(bytes, piece, &all);
    ASSERT_GT(all.size(), 10u);
    // Some fifteen of the piece ends, from the first to the last.
    const size_t stride = std::max<size_t>(1, all.size() / 15);
    std::vector<qsizetype> ends;
    size_t k = 0;
    for (const qsizetype end : all)
      if (k++ % stride == 0) ends.push_back(end);
    for (const qsizetype end : ends) {
      for (const qsizetype at : {end - 4, end - 1, end, end + 1, end + 3}) {
        if (at < 0 || at >= bytes.size()) continue;
        struct Damage {
          const char* name;
          QByteArray bytes;
        };
        QByteArray high = bytes, odd = bytes, kind = bytes;
        high[at] = '\xFF';  // a length's or count's high byte: far more than the file holds
        odd[at] = '\x01';   // an odd text length, or another kind of record
        kind[at] = '\x07';  // a kind byte that has no record
        for (const Damage& d : {Damage{"cut", bytes.left(at)}, Damage{"high", high}, Damage{"odd", odd},
                                Damage{"kind", kind}}) {
          SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(at));
          ExpectSameRead(ReadInPieces(d.bytes, piece), ReadNativeArchive(d.bytes, QStringLiteral("pieces.kdv")));
        }
      }
    }
  }
}

// Bytes that claim more than they hold, as a file that shrinks while it is read: the reads stop
// where the bytes end.
class ShrunkSource final : public NativeByteSource {
 public:
  ShrunkSource(const QByteArray& bytes, uint64_t claimed) : bytes_(bytes), claimed_(claimed) {}
  uint64_t size() const override { return bytes_.size() + claimed_; }
  size_t read(uint64_t offset, char* to, size_t n) override { return bytes_.read(offset, to, n); }

 private:
  NativeMemorySource bytes_;
  uint64_t claimed_;
};

// Every layout, its bytes damaged here and there or cut anywhere, read in pieces of any size: the
// same file or the same message as the whole bytes; and a file that shrinks while it is read opens
// (or is refused) as the bytes it still has, never read past them.
TEST(NativePieces, EveryLayoutDamagedOrShrunkReadsAsItsBytes) {
  std::mt19937 random(20261218);
  for (const char* version : {"4.10", "4.0", "3.17", "1.30", "1.0"}) {
    SCOPED_TRACE(version);
    // The small file's records a few hundred times over, so that records of every kind straddle
    // the pieces' ends.
    NativeSections sections;
    const QByteArray small =
        SmallNativeFile(version, &sections, {QStringLiteral("^@BMa.bmp,1.00,1.00,0.00,0.00,0,0")});
    const QByteArray records =
        small.mid(sections.elementBlock + 4, sections.stringBlock - sections.elementBlock - 4);
    NativeBytes head;
    head.raw(small.left(sections.elementBlock)).u32(4 * 300);
    const QByteArray file = head.bytes() + records.repeated(300) + small.mid(sections.stringBlock);
    ASSERT_TRUE(ReadNativeArchive(file, QStringLiteral("pieces.kdv")).archive);
    for (int k = 0; k < 200 && !HasFailure(); ++k) {
      QByteArray bytes = file;
      for (uint32_t n = 1 + random() % 4; n > 0; --n) bytes[random() % bytes.size()] = static_cast<char>(random());
      if (random() % 3 == 0) bytes = bytes.left(random() % bytes.size());
      const size_t piece = 1 + random() % 6000;
      SCOPED_TRACE("case " + std::to_string(k) + ", pieces of " + std::to_string(piece));
      const NativeReadResult whole = ReadNativeArchive(bytes, QStringLiteral("pieces.kdv"));
      ExpectSameRead(ReadInPieces(bytes, piece), whole);
      const QByteArray kept = file.left(random() % (file.size() + 1));
      ShrunkSource shrunk(kept, 1 + random() % 5000);
      const NativeReadResult fromShrunk = ReadNativeArchive(shrunk, QStringLiteral("pieces.kdv"), piece);
      const NativeReadResult fromKept = ReadNativeArchive(kept, QStringLiteral("pieces.kdv"));
      ASSERT_EQ(static_cast<bool>(fromShrunk.archive), static_cast<bool>(fromKept.archive)) << kept.size();
      if (fromKept.archive)
        EXPECT_EQ(EncodeNativeArchive(*fromShrunk.archive).bytes, EncodeNativeArchive(*fromKept.archive).bytes);
      else
        EXPECT_FALSE(fromShrunk.error.isEmpty());
    }
  }
}

// A file on disk opens as its bytes read; one cut short there is refused with the message its
// bytes give.
TEST(NativePieces, FileOnDiskOpensAsItsBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray bytes = ManyRecordsFile(5000, 700);
  struct Case {
    const char* name;
    QByteArray bytes;
    bool ok;
  };
  const Case cases[] = {{"whole", bytes, true}, {"cut in the records", bytes.left(bytes.size() / 2), false},
                        {"cut in the texts", bytes.left(bytes.size() - 2600), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QStringLiteral("drawing.kdv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(c.bytes), c.bytes.size());
    f.close();
    ScopedScriptedDialogs quiet;
    Drawing fromFile, fromBytes;
    const NativeFileRead a = ReadNativeDrawingFile(path, fromFile, NativeReadOptions::Main(false));
    const NativeFileRead b = ReadNativeDrawing(c.bytes, path, fromBytes, NativeReadOptions::Main(false));
    EXPECT_EQ(a.result.ok, c.ok);
    EXPECT_EQ(a.result.message.toStdString(), b.result.message.toStdString());
    if (!c.ok) continue;
    ASSERT_EQ(fromFile.store.Fdata.size(), fromBytes.store.Fdata.size());
    EXPECT_GT(fromFile.store.Fdata.size(), 10000u);
    for (size_t i = 0; i < fromBytes.store.Fdata.size(); ++i) {
      ASSERT_EQ(SerializeRdata(fromFile.store.Fdata[i]), SerializeRdata(fromBytes.store.Fdata[i])) << "element " << i;
    }
    EXPECT_EQ(fromFile.store.FStrList, fromBytes.store.FStrList);
  }
}

}  // namespace
}  // namespace kelvo
