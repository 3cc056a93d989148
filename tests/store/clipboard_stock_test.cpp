// The clipboard element stock: the stream written and read back, its byte layout, the three
// numbered stocks, the style map, and malformed stocks that must paste nothing.
#include "store/clipboard_stock.h"

#include "platform/binary_stream.h"
#include "platform/charset.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"

#include "store/text_style_stream.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;
using test::Text;

// Col and Haba carry the seed, so maps with different seeds compare unequal and a test can tell
// the writer's styles from the receiver's. The other fields depend on i alone, with Pitch cycling
// through -1, 0 and 1. Some entries have font names and some don't, so the style blocks in a
// stream differ in length and later offsets can't be taken as fixed.
TRmoziretu Styles(int seed) {
  TRmoziretu s{};
  for (int i = 0; i < kTextStyles; ++i) {
    Rmoziretu2& m = s[i];
    m.col = 0x00102030u + i + seed;
    m.Pcol = 0x00ABCDEFu - i;
    m.PBcol = 0x00FFFFFFu;
    m.Haba = static_cast<uint16_t>(10 * i + seed);
    m.takasa = static_cast<uint16_t>(12 * i);
    m.Pitch = static_cast<int16_t>(i % 3 - 1);
    m.Futosa = static_cast<uint16_t>(400 + i);
    m.itaric = static_cast<uint16_t>(i % 2);
    if (i % 3 == 0) m.fontname.assign(ToCp932(QStringLiteral("ＭＳ ゴシック")));
    if (i % 4 == 1) m.Pfontname.assign(QByteArray(80, 'A'));
  }
  return s;
}

// Each group has its own scale, from 1 for group 0 to 8.5 for group 15, so swapped or shifted
// entries show up. They are above 0, which the stock reader demands of a scale.
TRScale Scales() {
  TRScale s{};
  for (int g = 0; g < kGroups; ++g) s[g] = 1 + g * 0.5;
  return s;
}

// GoogleTest builds a new fixture for each test, so the clipboard contents and the list of shown
// dialogs start fresh. Within one test both accumulate unless the test clears them.
struct StockFixture : ::testing::Test {
  ScopedMemoryClipboard clip;
  ScopedScriptedDialogs dlg;
};

// Writes `records` with `strings` as stock `no`, base point (bx, by).
bool WriteStock(const std::vector<Rdata>& records, const QStringList& strings, uint8_t no, double bx = 0,
                double by = 0, int32_t claimed = -1) {
  // A negative claimed means that the true record count is announced to DataInput; a test passes
  // another number to show that the announced count does not decide the header. The strings are
  // set after the records here, so indices in text records are resolved at the earliest when the
  // stock is copied. The result is that of CopyToClipBoad, false when nothing was written.
  TDDGObject o;
  const TRScale scales = Scales();
  const TRmoziretu styles = Styles(1);
  for (const Rdata& r : records)
    o.DataInput(r, claimed < 0 ? static_cast<int32_t>(records.size()) : claimed, bx, by, 15.5, 2, 3, scales, styles);
  o.FSList = strings;
  return o.CopyToClipBoad(no);
}

// The kinds take turns in the order line, text, arc, point, so four records are enough to cover
// them. The same seed gives the same records. The string index of a text is i % 5, so a caller
// must supply at least five strings or the write is refused.
std::vector<Rdata> Mixed(int n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> v(-1e4, 1e4);
  std::vector<Rdata> out;
  for (int i = 0; i < n; ++i) {
    Rdata d;
    switch (i % 4) {
      case 0: d = Line(v(rng), v(rng), v(rng), v(rng), i % 16, (i * 7) % 16); d.sflg2 = 0x41; break;
      case 1: d = Text(v(rng), v(rng), v(rng), v(rng), i % 5, 3, 4, i % 61); d.kakudo = 33; d.m_h = 7; break;
      case 2: d = Arc(v(rng), v(rng), 12, 30, 120, 0.5, 10, 15, 15); break;
      default: d = Point(v(rng), v(rng), 1, 2); d.tkakudo = 5; break;
    }
    // Both flags are set to non-zero values because a stock carries them as 0; left at 0 here, a
    // writer that forgot to clear them would pass unnoticed.
    d.flg = 1;
    d.Pflg = 3;
    d.hdmy[2] = 0x5A;
    out.push_back(d);
  }
  return out;
}

TEST_F(StockFixture, WrittenStockReadsBackIdentically) {
  const std::vector<Rdata> records = Mixed(40, 5);
  // The list holds an empty string, a non-ASCII one and one of 300 characters, so a reader that
  // drops empty entries or limits the length would shift or change what the records refer to.
  const QStringList strings = {"zero", "", "二", QString(300, QChar(0x3042)), "four"};
  ASSERT_TRUE(WriteStock(records, strings, 1, 100, -50));

  TDDGObject in;
  // The receiving map differs from the Styles(1) that WriteStock puts in the stream, so the checks
  // on FMymoziretu and Sakimoziretu fail if the two are exchanged.
  const TRmoziretu receiving = Styles(0);
  in.DataOutput(receiving, 1);
  ASSERT_EQ(in.FData_kazu, 40);
  EXPECT_EQ(in.Fkakudo, 15.5);
  EXPECT_EQ(in.FBai_x, 2);
  EXPECT_EQ(in.FBai_y, 3);
  EXPECT_EQ(in.FMaeGrupe_Scale, Scales());
  EXPECT_EQ(in.FMymoziretu, Styles(1));
  EXPECT_EQ(in.Sakimoziretu, receiving);
  EXPECT_EQ(in.FStrings, strings);
  ASSERT_EQ(in.FRecords.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    Rdata want = records[i];
    want.flg = 0;
    want.Pflg = 0;
    // Coordinates in a stock are relative to the base point (100, -50): x loses 100, and y gains
    // 50 because -50 is subtracted. A record at (130, 20) is stored as (30, 70).
    want.x1 -= 100, want.y1 += 50;
    // Lines and texts have a second point that moves with the first. For arcs and points x2 and y2
    // must stay as they are, or the expected bytes would no longer match.
    if (want.ztyp == DrSen || want.ztyp == DrMozi) want.x2 -= 100, want.y2 += 50;
    EXPECT_EQ(SerializeRdata(want), SerializeRdata(in.FRecords[i])) << "record " << i;
  }
  EXPECT_TRUE(dlg->shown.isEmpty());
}

TEST_F(StockFixture, ByteLayoutOfTheStream) {
  Rdata t = Text(10, 20, 30, 20, 5);
  ASSERT_TRUE(WriteStock({t}, {"a", "b", "c", "d", "e", "sixth"}, 0, 10, 20));
  const QByteArray b = clip->formats.value(ClipboardMimeType("Qzstock00"));
  // Values are copied out with memcpy because fields follow each other without padding: the first
  // double sits at offset 4, which is not aligned for a double.
  auto i32 = [&](int at) { int32_t v; std::memcpy(&v, b.constData() + at, 4); return v; };
  auto f64 = [&](int at) { double v; std::memcpy(&v, b.constData() + at, 8); return v; };
  // The header is the record count in 4 bytes, three doubles at 4, 12 and 20, then 16 group scales
  // of 8 bytes from 28. The styles therefore start at 28 + 128 = 156.
  EXPECT_EQ(i32(0), 1);
  EXPECT_EQ(f64(4), 15.5);
  EXPECT_EQ(f64(12), 2);
  EXPECT_EQ(f64(20), 3);
  EXPECT_EQ(f64(28), 1);
  EXPECT_EQ(f64(28 + 15 * 8), 8.5);
  // Style 0: fixed fields, then its font name (ＭＳ ゴシック, 7 characters), then an empty name.
  EXPECT_EQ(static_cast<uint32_t>(i32(156)), Styles(1)[0].col);
  // A name's length is in bytes and includes the two-byte terminator: 7 characters give (7 + 1) *
  // 2 = 16. The length sits after the 22 bytes of fixed fields, and the name after its own 4 bytes
  // at 156 + 26. The second length follows 16 bytes later, and an empty name counts 2 for its
  // terminator.
  EXPECT_EQ(i32(156 + 22), 16);
  EXPECT_EQ(i32(156 + 26 + 16), 2);
  TDDGObject in;
  in.DataOutput(Styles(0), 0);
  ASSERT_EQ(in.FData_kazu, 1);
  EXPECT_EQ(in.FRecords[0].s, 5);
  EXPECT_EQ(in.FStrings[in.FRecords[0].s], "sixth");
  EXPECT_EQ(in.FRecords[0].mx1, 0);
  EXPECT_EQ(in.FRecords[0].my2, 0);
  // The caller's reading position is the first record.
  Rdata raw;
  ASSERT_TRUE(ReadRdataAt(in.FM, in.FMPos, raw));
  EXPECT_EQ(raw.s, 5);
}

// The triangle is a kind that a stock leaves out, so three records go in and two are counted. The
// announced 99 must not reach the header, since a reader would then look for records that are not
// there.
TEST_F(StockFixture, TheHeaderCountsWhatWasWritten) {
  Rdata tri = Line(0, 0, 1, 1);
  tri.ztyp = Drsankaku;
  ASSERT_TRUE(WriteStock({Line(0, 0, 1, 1), tri, Point(2, 2)}, {}, 0, 0, 0, 99));
  TDDGObject in;
  in.DataOutput(Styles(0), 0);
  EXPECT_EQ(in.FData_kazu, 2);
}

TEST_F(StockFixture, NumberedStocksLiveSideBySide) {
  ASSERT_TRUE(WriteStock({Point(1, 1)}, {}, 1));
  ASSERT_TRUE(WriteStock({Point(2, 2), Point(3, 3)}, {}, 2));
  ASSERT_TRUE(WriteStock({Point(4, 4)}, {}, 3));  // stock numbers above 2 are stock 0
  EXPECT_TRUE(clip->formats.contains(ClipboardMimeType("Qzstock00")));
  int counts[3];
  // Stock 0 holds the one point written under number 3, stock 1 one point and stock 2 two. Reading
  // them after the last write shows that no write replaced a neighbour.
  for (uint8_t n = 0; n < 3; ++n) {
    TDDGObject in;
    in.DataOutput(Styles(0), n);
    counts[n] = in.FData_kazu;
  }
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(counts[2], 2);
}

TEST_F(StockFixture, MissingOrEmptyStockPastesNothingQuietly) {
  TDDGObject none;
  none.DataOutput(Styles(0), 2);
  EXPECT_EQ(none.FData_kazu, 0);
  EXPECT_FALSE(WriteStock({}, {}, 0));  // no record, no stock: the canvas never asks for one
  // A stock of just a header, the styles and no strings is valid.
  ASSERT_TRUE(WriteStock({Point(0, 0)}, {}, 0));
  QByteArray b = clip->formats.value(ClipboardMimeType("Qzstock00"));
  // What remains after the cut is the header and the styles; four zero bytes then serve as a
  // string count of 0, and the record count is zeroed to match. Changing just one of the two
  // counts would leave a malformed stream.
  b.chop(104 + 4);  // the record and the string count
  b.append(QByteArray(4, '\0'));
  std::memset(b.data(), 0, 4);
  clip->formats.insert(ClipboardMimeType("Qzstock00"), b);
  TDDGObject in;
  in.DataOutput(Styles(0), 0);
  EXPECT_EQ(in.FData_kazu, 0);
  // A count of 0 alone can't tell an accepted empty stock from a refused one. The style map taken
  // over from the stream shows that this one was accepted.
  EXPECT_EQ(in.FMymoziretu, Styles(1));
  EXPECT_TRUE(dlg->shown.isEmpty());
}

TEST_F(StockFixture, FailedWritesAreReported) {
  clip->failWrites = true;
  EXPECT_FALSE(WriteStock({Point(1, 1)}, {}, 0));
  EXPECT_EQ(dlg->shown.size(), 1);
  clip->failWrites = false;
  // A text naming a string the stock would not carry.
  EXPECT_FALSE(WriteStock({Text(0, 0, 1, 0, 3)}, {"only"}, 0));
  // The dialog list is not cleared between the two attempts, so 2 means one message for each. The
  // second failure comes from string index 3 with a list of one string, not from the clipboard.
  EXPECT_EQ(dlg->shown.size(), 2);
  EXPECT_FALSE(clip->formats.contains(ClipboardMimeType("Qzstock00")));
}

// A good stock's bytes with the offsets of its parts.
struct Layout {
  QByteArray bytes;
  int records = 0;  // offset of the first record
  int strings = 0;  // offset of the string count
};

// Offsets are counted back from the end because the style block varies with its font names. The
// strings take 4 bytes for the count, 4 + 4 for "x" and 4 + 6 for "yy", 22 in total, and the four
// records before them take 104 bytes each. The line is at records, the text at + 104, the arc at +
// 208 and the point at + 312; the malformed cases rely on this order.
Layout GoodStock(MemoryClipboard& clip) {
  WriteStock({Line(1, 2, 3, 4), Text(0, 0, 5, 0, 1, 2, 3, 7), Arc(1, 1, 2), Point(5, 5)}, {"x", "yy"}, 0);
  Layout l;
  l.bytes = clip.formats.value(ClipboardMimeType("Qzstock00"));
  l.strings = static_cast<int>(l.bytes.size()) - (4 + 8 + 10);  // count, "x", "yy"
  l.records = l.strings - 4 * 104;
  return l;
}

// Taking the non-const data() detaches a shared QByteArray first, so writing into a copy leaves
// the good stock's bytes unchanged for the next case.
void PutI32(QByteArray& b, int at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }
void PutF64(QByteArray& b, int at, double v) { std::memcpy(b.data() + at, &v, 8); }

TEST_F(StockFixture, MalformedStocksPasteNothing) {
  const Layout good = GoodStock(clip.get());
  {
    // The unspoilt bytes are read first. If the fixture itself were refused, each malformed case
    // below would pass without testing its own defect.
    clip->formats.insert(ClipboardMimeType("Qzstock00"), good.bytes);
    TDDGObject in;
    in.DataOutput(Styles(0), 0);
    ASSERT_EQ(in.FData_kazu, 4) << "the fixture must be a valid stock";
  }
  struct Case {
    const char* what;
    std::function<void(QByteArray&)> spoil;
  };
  const int rec = good.records, str = good.strings;
  // Each entry breaks one rule of an otherwise valid stock, often right at the limit: there are
  // two strings, so index 2 is the first bad one, and style 61 is one past 60. A count of 5 makes
  // the reader look for a fifth record in the 22 bytes of strings, too few for 104. The
  // truncations added afterwards try each length below 200 and then each seventh.
  std::vector<Case> cases = {
      {"huge record count", [](QByteArray& b) { PutI32(b, 0, 0x7FFFFFFF); }},
      {"negative record count", [](QByteArray& b) { PutI32(b, 0, -1); }},
      {"one record more than present", [](QByteArray& b) { PutI32(b, 0, 5); }},
      {"huge string count", [str](QByteArray& b) { PutI32(b, str, 0x7FFFFFFF); }},
      {"negative string count", [str](QByteArray& b) { PutI32(b, str, -5); }},
      {"odd string length", [str](QByteArray& b) { PutI32(b, str + 4, 3); }},
      {"string length past the end", [str](QByteArray& b) { PutI32(b, str + 4, 1000); }},
      {"negative string length", [str](QByteArray& b) { PutI32(b, str + 4, -2); }},
      {"zero string length", [str](QByteArray& b) { PutI32(b, str + 4, 0); }},
      {"string without terminator", [str](QByteArray& b) { b[str + 10] = 'x'; }},
      {"odd font name length", [](QByteArray& b) { PutI32(b, 156 + 22, 15); }},
      {"huge font name length", [](QByteArray& b) { PutI32(b, 156 + 22, 0x7FFFFFF0); }},
      {"unknown kind", [rec](QByteArray& b) { b[rec] = 1; }},
      {"kind beyond the enumeration", [rec](QByteArray& b) { b[rec] = static_cast<char>(200); }},
      {"group 16", [rec](QByteArray& b) { b[rec + 104 + 3] = 16; }},
      {"layer 255", [rec](QByteArray& b) { b[rec + 4] = static_cast<char>(255); }},
      {"text style 61", [rec](QByteArray& b) { b[rec + 104 + 92] = 61; }},
      {"string index = count", [rec](QByteArray& b) { PutI32(b, rec + 104 + 84, 2); }},
      {"negative string index", [rec](QByteArray& b) { PutI32(b, rec + 104 + 84, -1); }},
      {"NaN coordinate", [rec](QByteArray& b) { PutF64(b, rec + 16, std::numeric_limits<double>::quiet_NaN()); }},
      {"infinite radius", [rec](QByteArray& b) { PutF64(b, rec + 208 + 40, std::numeric_limits<double>::infinity()); }},
      {"zero group scale", [](QByteArray& b) { PutF64(b, 28 + 8 * 3, 0); }},
      {"NaN factor", [](QByteArray& b) { PutF64(b, 12, std::numeric_limits<double>::quiet_NaN()); }},
  };
  // Every truncation of the stream.
  for (int n = 0; n < good.bytes.size(); n += (n < 200 ? 1 : 7))
    cases.push_back({"truncated", [n](QByteArray& b) { b.truncate(n); }});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray b = good.bytes;
    c.spoil(b);
    clip->formats.insert(ClipboardMimeType("Qzstock00"), b);
    // Clearing the list here makes the count below belong to this case alone.
    dlg->shown.clear();
    Tdrawinp st;
    st.FDDStrList << "kept";
    TDDGObject in;
    // 77 differs from the 15.5 in the stream, so a reader that stores header values before it has
    // checked the whole stock is caught.
    in.Fkakudo = 77;
    in.DataOutput(Styles(0), 0);
    EXPECT_EQ(in.FData_kazu, 0);
    EXPECT_EQ(in.Fkakudo, 77);  // nothing of a bad stock is taken over
    in.PasteIntoCopyBuffer(st);
    EXPECT_TRUE(st.FCopydata.empty());
    EXPECT_EQ(st.FDDStrList, QStringList{"kept"});
    // The truncation to 0 bytes leaves an empty entry on the clipboard, so the message is not
    // demanded for that case.
    if (b.size() > 0) {
      EXPECT_EQ(dlg->shown.size(), 1);
    }
  }
}

// Up to eight bytes are overwritten at random, and the outcome may go either way. A refused stock
// must paste nothing, while an accepted one must go through paste and commit with groups and
// layers inside their tables. The fixed seed makes a failing round repeatable.
TEST_F(StockFixture, RandomlySpoiltStocksAreEitherRefusedOrSound) {
  const Layout good = GoodStock(clip.get());
  std::mt19937 rng(21);
  std::uniform_int_distribution<int> pos(0, static_cast<int>(good.bytes.size()) - 1), byte(0, 255), flips(1, 8);
  for (int round = 0; round < 2000; ++round) {
    QByteArray b = good.bytes;
    for (int k = flips(rng); k > 0; --k) b[pos(rng)] = static_cast<char>(byte(rng));
    // Truncation comes after the overwriting because positions are drawn from the full length; the
    // other way round they could lie past the end.
    if (round % 5 == 0) b.truncate(pos(rng));
    clip->formats.insert(ClipboardMimeType("Qzstock00"), b);
    TDDGObject in;
    in.DataOutput(Styles(0), 0);
    Tdrawinp st;
    in.PasteIntoCopyBuffer(st);
    if (in.FData_kazu == 0) {
      EXPECT_TRUE(st.FCopydata.empty());
      continue;
    }
    // Accepted: everything pasted can be committed without touching a table out of range.
    st.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, true, 0, true, false);
    for (const Rdata& d : st.Fdata) {
      EXPECT_LT(d.glp, kGroups);
      EXPECT_LT(d.lay, kLayers);
    }
  }
}

// What a stock reader must make of a stock's bytes, decoded unit by unit and record by record in
// stream order: the model the reader is compared with.
struct ModelStock {
  // The default stays false until the last step of ModelRead, so each early return of an empty
  // ModelStock is a refusal that carries no partial data.
  bool ok = false;
  int32_t n = 0;
  double kakudo = 0, bx = 0, by = 0;
  std::vector<Rdata> records;
  QStringList strings;
};

ModelStock ModelRead(const QByteArray& b) {
  ModelStock out;
  qsizetype at = 0;
  // The request is compared with the bytes that remain instead of being added to the position, so
  // a huge length can't overflow, and a negative one is refused outright. The helpers below share
  // the position and move it past what they read.
  const auto has = [&](qsizetype k) { return k >= 0 && b.size() - at >= k; };
  const auto i32 = [&](int32_t& v) {
    if (!has(4)) return false;
    std::memcpy(&v, b.constData() + at, 4);
    at += 4;
    return true;
  };
  const auto f64 = [&](double& v) {
    if (!has(8)) return false;
    std::memcpy(&v, b.constData() + at, 8);
    at += 8;
    return true;
  };
  // The length counts bytes with the terminator, so it must be even and at least 2. With length 4
  // the loop takes the unit at k = 0 and stops, and the last two bytes must be zero. A zero unit
  // before the end is kept as part of the string.
  const auto str = [&](QString& s) {
    int32_t len = 0;
    if (!i32(len) || len < 2 || len % 2 != 0 || !has(len)) return false;
    s.clear();
    for (int32_t k = 0; k + 2 < len; k += 2) {
      uint16_t u;
      std::memcpy(&u, b.constData() + at + k, 2);
      s.append(QChar(u));
    }
    const bool terminated = b[at + len - 2] == 0 && b[at + len - 1] == 0;
    at += len;
    return terminated;
  };
  if (!i32(out.n) || out.n < 0 || !f64(out.kakudo) || !f64(out.bx) || !f64(out.by)) return {};
  if (!std::isfinite(out.kakudo) || !std::isfinite(out.bx) || !std::isfinite(out.by)) return {};
  for (int g = 0; g < kGroups; ++g) {
    double v;
    // The negated comparison refuses zero and negative scales alike.
    if (!f64(v) || !std::isfinite(v) || !(v > 0)) return {};
  }
  for (int i = 0; i < kTextStyles; ++i) {
    QString name;
    if (!has(22)) return {};  // colours and sizes
    at += 22;
    if (!str(name) || !str(name)) return {};
  }
  // Nothing is reserved from the count, which is still unproven: a count of 0x7FFFFFFF simply ends
  // at the first record that can't be read.
  for (int32_t i = 0; i < out.n; ++i) {
    Rdata d;
    if (!ReadRdataAt(b, at, d)) return {};
    at += 104;
    out.records.push_back(d);
  }
  int32_t m = 0;
  if (!i32(m) || m < 0) return {};
  for (int32_t i = 0; i < m; ++i) {
    QString s;
    if (!str(s)) return {};
    out.strings.append(s);
  }
  const auto finite = [](std::initializer_list<double> v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
  };
  // Records are judged after the strings because a text's index is compared with the string count,
  // which comes later in the stream. With two strings index 1 passes and 2 is refused. Just the
  // fields listed for a kind must be finite, so odd values elsewhere in a record do not refuse the
  // stock. Bytes left over after the last string are not looked at either.
  for (Rdata& d : out.records) {
    bool good = d.glp < kGroups && d.lay < kLayers;
    switch (d.ztyp) {
      case DrSen: good = good && finite({d.x1, d.y1, d.x2, d.y2}); break;
      case DrMozi:
        good = good && d.no < kTextStyles && d.s >= 0 && d.s < m && finite({d.mx1, d.my1, d.mx2, d.my2, d.kakudo});
        break;
      case Dren: good = good && finite({d.ex1, d.ey1, d.r, d.kaisikaku, d.syurokaku, d.katamuki, d.henpei}); break;
      case DrTen: good = good && finite({d.tx1, d.ty1}); break;
      default: good = false;
    }
    if (!good) return {};
    d.flg = 0;
    d.Pflg = 0;
  }
  out.ok = true;
  return out;
}

// Random stocks, most of them spoilt somewhere (kinds, groups, styles, string indices, lengths,
// coordinates, truncations): the reader takes exactly what the model takes.
TEST_F(StockFixture, ReadsAsTheModelReads) {
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> pct(0, 99);
  for (int round = 0; round < 300; ++round) {
    const int n = 1 + static_cast<int>(rng() % 60);  // a stock holds at least one record
    std::vector<Rdata> records = Mixed(n, static_cast<uint32_t>(round));
    QStringList strings;
    const int m = static_cast<int>(rng() % 70);
    for (int i = 0; i < m; ++i)
      strings.append(i % 7 == 3 ? QString() : QString(static_cast<int>(rng() % 9), QChar(0x3041 + i % 80)));
    // Texts of Mixed name strings up to 60: the strings are made to hold them.
    while (strings.size() < 61) strings.append(QStringLiteral("s"));
    ASSERT_TRUE(WriteStock(records, strings, 0)) << round;
    QByteArray b = clip->formats.value(ClipboardMimeType("Qzstock00"));
    // The size of the string block is worked out from the strings, 4 bytes for the count and then
    // 4 + 2 * (length + 1) for each, so a string of three units takes 12. Subtracting it and the
    // records from the total finds the first record whatever the length of the styles. This has to
    // happen before the bytes are spoilt.
    int stringBytes = 4;
    for (const QString& t : strings) stringBytes += 4 + 2 * (static_cast<int>(t.size()) + 1);
    const int recordsAt = static_cast<int>(b.size()) - stringBytes - n * 104;
    const auto anywhere = [&] { return static_cast<int>(rng() % static_cast<uint32_t>(b.size())); };
    // Out of 100 values, 15 truncate, 30 overwrite one to four bytes, 25 aim at one field of one
    // record, and the remaining 30 leave the stock untouched.
    const int spoil = pct(rng);
    if (spoil < 15) {
      b.truncate(anywhere());
    } else if (spoil < 45) {
      for (int k = 1 + pct(rng) % 4; k > 0; --k) b[anywhere()] = static_cast<char>(rng());
    } else if (spoil < 70 && n > 0) {
      const int rec = recordsAt + 104 * static_cast<int>(rng() % static_cast<uint32_t>(n));
      // The values straddle the limits: groups 14 and 15 are valid while 16 is not, styles run
      // from 59 to 62 around the limit of 61, and string indices from -2 to 67. A style or index
      // written into a record that isn't a text may be harmless, so the model decides what to
      // expect.
      switch (pct(rng) % 5) {
        case 0: b[rec] = static_cast<char>(rng() % 8); break;                  // kind
        case 1: b[rec + 3] = static_cast<char>(14 + rng() % 4); break;         // group
        case 2: b[rec + 4] = static_cast<char>(14 + rng() % 4); break;         // layer
        case 3: b[rec + 92] = static_cast<char>(59 + rng() % 4); break;        // style of a text
        default: PutI32(b, rec + 84, static_cast<int32_t>(rng() % 70) - 2);   // string of a text
      }
    }
    clip->formats.insert(ClipboardMimeType("Qzstock00"), b);
    const ModelStock want = ModelRead(b);

    TDDGObject in;
    in.Fkakudo = 77;
    dlg->shown.clear();
    // Read into no room, or into a list that holds records already (they are not kept).
    in.DataOutput(Styles(0), 0, std::vector<Rdata>(round % 3 == 0 ? 0 : round % 50, Point(7, 7)));
    SCOPED_TRACE(round);
    ASSERT_EQ(!in.FM.isEmpty(), want.ok);  // the reader drops the bytes of a refused stock
    if (!want.ok) {
      EXPECT_EQ(in.Fkakudo, 77);
      EXPECT_TRUE(in.FRecords.empty());
      EXPECT_EQ(dlg->shown.size(), 1);
      continue;
    }
    EXPECT_EQ(in.FData_kazu, want.n);
    EXPECT_EQ(in.Fkakudo, want.kakudo);
    EXPECT_EQ(in.FBai_x, want.bx);
    EXPECT_EQ(in.FBai_y, want.by);
    EXPECT_EQ(in.FStrings, want.strings);
    ASSERT_EQ(in.FRecords.size(), want.records.size());
    for (size_t i = 0; i < want.records.size(); ++i)
      EXPECT_EQ(SerializeRdata(in.FRecords[i]), SerializeRdata(want.records[i])) << "record " << i;
    if (spoil >= 70) {
      // An untouched stock gives back each record written, field by field.
      ASSERT_EQ(want.records.size(), records.size());
      for (size_t i = 0; i < records.size(); ++i) {
        // WriteStock used base point (0, 0) here, so the coordinates come back unshifted and just
        // the two flags differ from what was written.
        Rdata d = records[i];
        d.flg = 0;
        d.Pflg = 0;
        EXPECT_EQ(SerializeRdata(want.records[i]), SerializeRdata(d)) << "record " << i;
      }
    }
    EXPECT_TRUE(dlg->shown.isEmpty());
  }
}

// The stock a writer of one record at a time makes, field by field through the record and string
// serialisers: the model the writers are compared with.
QByteArray ModelStockBytes(const std::vector<Rdata>& records, const QStringList& strings, double bx, double by,
                           double kakudo, double baiX, double baiY, const TRScale& scales, const TRmoziretu& styles) {
  BinaryWriter w;
  // The count is a placeholder, patched at offset 0 once the loop knows how many records were
  // kept; kinds without a branch below are skipped and not counted.
  w.i32(0);
  w.f64(kakudo);
  w.f64(baiX);
  w.f64(baiY);
  for (double v : scales) w.f64(v);
  for (const Rmoziretu2& m : styles) WriteTextStyle(w, m, CountWidth::Bits32);
  int32_t n = 0;
  for (Rdata c : records) {
    if (c.ztyp == DrSen || c.ztyp == DrMozi)
      c.x1 -= bx, c.y1 -= by, c.x2 -= bx, c.y2 -= by;
    else if (c.ztyp == Dren || c.ztyp == DrTen)
      c.x1 -= bx, c.y1 -= by;
    else
      continue;
    c.flg = 0;
    c.Pflg = 0;
    WriteRdata(w, c);
    ++n;
  }
  w.i32(static_cast<int32_t>(strings.size()));
  for (const QString& t : strings) WriteCountedString(w, t, CountWidth::Bits32);
  w.patchU32(0, static_cast<uint32_t>(n));
  return w.data();
}

// Random buffers of every kind (those a stock leaves out too) with random bytes beyond the fields a
// kind uses, strings of every length (empty ones, surrogate pairs): each way of writing gives the
// model's bytes, whatever count the caller announced.
TEST_F(StockFixture, WritersGiveTheModelsBytes) {
  std::mt19937 rng(913);
  std::uniform_real_distribution<double> v(-1e6, 1e6);
  const ZuDrawType kinds[] = {DrSen, DrMozi, Dren, DrTen, DrBox, Drsankaku, Drboxsen};
  const TRScale scales = Scales();
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE(round);
    const int n = static_cast<int>(rng() % (round % 10 == 0 ? 3 : 90));
    QStringList strings;
    for (int i = static_cast<int>(rng() % 40); i > 0; --i) {
      QString t;
      for (int k = static_cast<int>(rng() % (i % 5 == 0 ? 300 : 12)); k > 0; --k)
        t += k % 7 == 0 ? QString::fromUcs4(U"\U0002000B") : QString(QChar(static_cast<char16_t>(0x20 + rng() % 0x3000)));
      strings.append(t);
    }
    std::vector<Rdata> records;
    for (int i = 0; i < n; ++i) {
      Rdata d;
      // Random bytes fill the whole record first, so fields that a kind doesn't use must also be
      // written unchanged. The kind and the coordinates are then set to proper values, which keeps
      // the subtraction of the base point ordinary arithmetic.
      auto* bytes = reinterpret_cast<uint8_t*>(&d);
      for (size_t k = 0; k < kRdataSize; ++k) bytes[k] = static_cast<uint8_t>(rng());
      d.ztyp = kinds[rng() % std::size(kinds)];
      d.x1 = v(rng), d.y1 = v(rng), d.x2 = v(rng), d.y2 = v(rng);
      // A text must name a string that exists, or the write would be refused. With an empty list
      // the index is 0, and the single string added below makes it valid.
      if (d.ztyp == DrMozi) d.s = strings.isEmpty() ? 0 : static_cast<int32_t>(rng() % strings.size());
      records.push_back(d);
    }
    const bool texts = std::any_of(records.begin(), records.end(), [](const Rdata& d) { return d.ztyp == DrMozi; });
    if (texts && strings.isEmpty()) strings.append(QStringLiteral("a"));
    const double bx = v(rng), by = v(rng), kakudo = v(rng);
    const TRmoziretu styles = Styles(round);
    const QByteArray want = ModelStockBytes(records, strings, bx, by, kakudo, 2, 3, scales, styles);
    const int32_t claimed = round % 3 == 0 ? static_cast<int32_t>(rng() % 200) : n;
    // Way 0 hands over the whole buffer at once, way 1 gives the strings and then one record at a
    // time, and way 2 gives the records first. They must agree byte for byte, also in each third
    // round, where the announced count is a random number below 200.
    for (int way = 0; way < 3; ++way) {
      clip->formats.clear();
      TDDGObject o;
      // Strings given before the records (room for them taken with the header) or after.
      if (way != 2) o.FSList = strings;
      if (way == 0) {
        o.DataInputAll(records, bx, by, kakudo, 2, 3, scales, styles);
      } else {
        for (const Rdata& d : records) o.DataInput(d, claimed, bx, by, kakudo, 2, 3, scales, styles);
      }
      if (way == 2) o.FSList = strings;
      const bool written = o.CopyToClipBoad(0);
      // Success depends on whether records were handed over, not on whether some were kept: a
      // buffer holding just left-out kinds still gives a stock, with a count of 0.
      ASSERT_EQ(written, !records.empty()) << "way " << way;
      if (written) EXPECT_EQ(clip->formats.value(ClipboardMimeType("Qzstock00")), want) << "way " << way;
    }
  }
}

TEST_F(StockFixture, PasteFillsTheCopyBufferAfterItsStrings) {
  ASSERT_TRUE(WriteStock({Text(0, 0, 5, 0, 1), Point(1, 1)}, {"a", "b"}, 0));
  Tdrawinp st;
  st.FDDStrList << "earlier";
  TDDGObject in;
  in.DataOutput(Styles(0), 0);
  in.PasteIntoCopyBuffer(st);
  ASSERT_EQ(st.FCopydata.size(), 2u);
  // The text names string 1 of the stock, which is "b". The receiving list already holds
  // "earlier", so an index kept at 1 would name the wrong string once the stock's strings follow
  // it; the paste has to move it along.
  EXPECT_EQ(st.FDDStrList.at(st.FCopydata[0].s), "b");
}

TEST(StockStyleMap, MapsBySizeAndFallsBack) {
  TDDGObject o;
  TRmoziretu same = Styles(0);
  o.FMymoziretu = same;
  o.Sakimoziretu = same;
  // Private access is not needed: DataOutput builds the map, so go through a stock.
  ScopedMemoryClipboard clip;
  ScopedScriptedDialogs dlg;
  // Writes a one-point stock carrying the first map and reads it back with the second as the
  // receiver, then collects the answers for styles 1 to 10. Numbers outside that range, negative
  // ones and those past the table included, must give 1 whatever the maps are.
  auto mapWith = [&](const TRmoziretu& stock, const TRmoziretu& receiving) {
    {
      TDDGObject w;
      w.DataInput(Point(0, 0), 1, 0, 0, 0, 1, 1, Scales(), stock);
      w.CopyToClipBoad(0);
    }
    TDDGObject r;
    r.DataOutput(receiving, 0);
    std::array<int, 11> m{};
    for (int i = 1; i <= 10; ++i) m[i] = r.MoziBanHen(i);
    EXPECT_EQ(r.MoziBanHen(11), 1);
    EXPECT_EQ(r.MoziBanHen(60), 1);
    EXPECT_EQ(r.MoziBanHen(0), 1);
    EXPECT_EQ(r.MoziBanHen(61), 1);
    EXPECT_EQ(r.MoziBanHen(-3), 1);
    return m;
  };
  const auto identity = mapWith(same, same);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(identity[i], i);

  TRmoziretu stock = same, receiving = same;
  // Stock style 3 gets the width, height and spacing of receiving style 7 (70, 84, 0), so an exact
  // match must win over the equal number.
  stock[3].Haba = receiving[7].Haba, stock[3].takasa = receiving[7].takasa, stock[3].Pitch = receiving[7].Pitch;
  stock[4].Haba = 1, stock[4].Pitch = 0, stock[4].takasa = 1;  // smaller than every receiving style
  // Width 63 and height 999 rule out an exact match. With spacing -1, the receiving styles not
  // above it in spacing are 3, 6 and 9, whose widths are 30, 60 and 90; 90 is too wide, so 6 is
  // the answer.
  stock[5].Haba = static_cast<uint16_t>(receiving[6].Haba + 3), stock[5].takasa = 999;
  stock[5].Pitch = receiving[6].Pitch;
  const auto m = mapWith(stock, receiving);
  EXPECT_EQ(m[3], 7);
  EXPECT_EQ(m[4], 2);
  EXPECT_EQ(m[5], 6);  // the largest width and spacing not above the stock style's
  EXPECT_EQ(m[1], 1);
}

TEST(StockStyleMap, FreeSizeSuffix) {
  TDDGObject o;
  o.FMymoziretu[3].Haba = 250;
  o.FMymoziretu[3].takasa = 300;
  o.FMymoziretu[3].Pitch = 0;
  // The suffix starts with the style's width and height, here 250 and 300. Style 61 lies past the
  // end of the table, so the text comes back without a suffix.
  EXPECT_EQ(o.MoziNiniout("AB", 3), QStringLiteral("AB##250/300/0/0/0/0"));
  EXPECT_EQ(o.MoziNiniout("AB", 61), QStringLiteral("AB"));
}

}  // namespace
}  // namespace kelvo
