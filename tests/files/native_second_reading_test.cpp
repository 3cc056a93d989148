// Random drawings against a second, minimal byte writer of the native file's current layout,
// written apart from the program's writer: the bytes must agree, and the program's reader must
// give every stored field back.
#include "files/native_archive.h"
#include "files/native_file.h"
#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace kelvo {
namespace {

// Little-endian byte sink of the second writer.
class Sink {
 public:
  void u8(uint8_t v) { b_.append(static_cast<char>(v)); }
  // The comma runs the left call before the right, so the low byte goes out first: 0x1234 is
  // written as 34 12.
  void u16(uint16_t v) { u8(v & 0xFF), u8(v >> 8); }
  void u32(uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  // The bit pattern is copied, not converted, so junk and odd values such as a negative zero keep
  // their exact bytes.
  void f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    u32(u);
  }
  void f64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    u32(static_cast<uint32_t>(u)), u32(static_cast<uint32_t>(u >> 32));
  }
  void zeros(int n) { b_.append(n, '\0'); }
  void bytes(const QByteArray& x) { b_.append(x); }
  // The count includes the ending NUL: "4.10" is written as 05 00, its four characters and 00.
  void ansi(const QByteArray& t) {
    u16(static_cast<uint16_t>(t.size() + 1));
    bytes(t);
    u8(0);
  }
  // The count is in bytes and includes the ending NUL unit, so three units give 8. It has 16 bits,
  // so a text must stay below 32767 units; longer ones need longWide.
  void wide(const QString& t) {
    u16(static_cast<uint16_t>(2 * (t.size() + 1)));
    units(t);
  }
  void longWide(const QString& t) {
    u32(static_cast<uint32_t>(2 * (t.size() + 1)));
    units(t);
  }
  // A text as the extension holds it: its byte count, then its units without an ending NUL.
  void counted(const QString& t) {
    u32(static_cast<uint32_t>(2 * t.size()));
    for (QChar c : t) u16(c.unicode());
  }
  const QByteArray& data() const { return b_; }

 private:
  // Writes UTF-16 units rather than characters. A character outside the basic plane goes out as
  // two surrogates, which agrees with the counts above because QString::size() counts units too.
  void units(const QString& t) {
    for (QChar c : t) u16(c.unicode());
    u16(0);
  }
  QByteArray b_;
};

// A length of this many drawing units makes 678 picture units: on paper 3 a width of 210 becomes
// 210 * 678 / 420 = 339. Codes not listed here, such as 5 or 200, share the value of paper 2, and
// RandomDrawing picks such codes on purpose.
double Divisor(uint8_t paper) {
  switch (paper) {
    case 0: return 1189;
    case 1: return 841;
    case 2: return 594;
    case 3: return 420;
    case 4: return 297;
    case 8: return 1682;
    case 9: return 2378;
    case 10: return 3364;
    case 11: return 4756;
    case 12: return 10000;
    case 13: return 50000;
    case 14: return 100000;
    default: return 594;
  }
}

// The field has the same size whatever the text: a count byte, the code page bytes, then zeros up
// to the capacity. "abc" in a capacity of 8 takes 03, the three letters and five zeros, 9 bytes in
// all.
void ShortString(Sink& s, const QString& text, int capacity) {
  const QByteArray b = ToCp932Cut(text, capacity);
  s.u8(static_cast<uint8_t>(b.size()));
  s.bytes(b);
  s.zeros(capacity - static_cast<int>(b.size()));
}

// The current layout, section by section, from the drawing, the settings in force and a comment.
bool NamesNeedTheExtension(const Drawing& d) {
  // Lengths are measured in code page bytes, not characters: five kanji take 10 bytes and overflow
  // a layer name's 8. One long name anywhere is enough for true.
  for (const QString& n : d.names.layer)
    if (ToCp932(n).size() > 8) return true;
  for (const QString& n : d.names.group)
    if (ToCp932(n).size() > 16) return true;
  return false;
}

// Besides its arguments this reads the settings in force, so the caller must have filled them
// before the call. The order of the writes is the layout itself; moving one shifts everything
// behind it.
QByteArray SecondWriter(const Drawing& d, const QString& comment) {
  const ProgramSettings& ps = settings();
  Sink s;
  s.ansi("Qz(Ri_T)");
  s.ansi("4.10");
  s.wide(comment);

  // Layer and style block.
  s.u8(d.FPapa_No);
  for (double v : d.FGrupe_Scale) s.f64(v);
  s.u8(d.FWriteGrupe_No);
  s.u8(d.FWriteReiya_No);
  for (uint8_t v : d.store.FRead_Check) s.u8(v);
  // Values above 15 are stored as 0, and ExpectReadBack expects the same 0 back.
  for (uint8_t v : d.layerBar.FR_ban) s.u8(v > 15 ? 0 : v);
  for (uint8_t v : d.layerBar.LGCheck) s.u8(v);
  for (uint8_t v : d.layerBar.LCheck) s.u8(v);
  // The styles are stored table by table, not style by style: all sizes, then all colours, then
  // the two font tables. The signed Pitch keeps its two's complement bits, so -1 becomes FF FF.
  for (const Rmoziretu2& m : d.FMyMoziRetu) s.u16(m.Haba), s.u16(m.takasa), s.u16(static_cast<uint16_t>(m.Pitch));
  for (const Rmoziretu2& m : d.FMyMoziRetu) s.u32(m.col), s.u32(m.Pcol), s.u32(m.PBcol);
  for (const Rmoziretu2& m : d.FMyMoziRetu) s.wide(FromCp932(m.fontname.bytes()));
  for (const Rmoziretu2& m : d.FMyMoziRetu) s.wide(FromCp932(m.Pfontname.bytes()));
  // The same table of Futosa values stands in the file twice.
  for (int k = 0; k < 2; ++k)
    for (const Rmoziretu2& m : d.FMyMoziRetu) s.u16(m.Futosa);
  // The pen tables start at pen 1. Slot 0 has no place in them; the reader fills colour 0 from the
  // Color value written further down.
  for (int p = 1; p <= 256; ++p) s.u32(d.pens.Pen_color[p]);
  for (int p = 1; p <= 256; ++p) s.u8(d.pens.Pen_width[p]);
  // Each fill takes 31 bytes: six colours, then seven single bytes. Its texture paths are not here
  // but in the settings block.
  for (const Rbetanuri& f : d.Betanuri) {
    for (uint32_t c : {f.leiya_d, f.leiya_e, f.leiya_f, f.leiya_d2, f.leiya_e2, f.leiya_f2}) s.u32(c);
    for (uint8_t k : {f.ironuriTyp, f.beta_gura_d, f.beta_gura_e, f.beta_gura_f, f.Houkou_d, f.Houkou_e, f.Houkou_f})
      s.u8(k);
  }
  s.u8(d.pens.FPrintMoziiro);
  s.u8(d.pens.FPrintSeniro);
  for (int p = 1; p <= 256; ++p) s.f32(d.pens.Pen_Tenkei[p]);
  for (int p = 1; p <= 256; ++p) s.u32(d.pens.Prdot_color[p]);
  for (const SenpitchEntry& e : d.pens.Senpitch)
    for (int32_t v : e) s.i32(v);
  for (const PrSenpitchEntry& e : d.pens.prSenpitch)
    for (double v : e) s.f64(v);
  // One colour, stored three times over, followed by a fixed table of the numbers 1 to 256 that
  // takes nothing from the drawing.
  for (int k = 0; k < 3; ++k) s.u32(d.Color);
  for (uint32_t v = 1; v <= 256; ++v) s.u32(v);

  // Settings block.
  s.bytes(QByteArray(reinterpret_cast<const char*>(ps.dimension.bytes.data()), 135));
  s.bytes(QByteArray(reinterpret_cast<const char*>(ps.command.bytes.data()), 280));
  s.bytes(QByteArray(reinterpret_cast<const char*>(ps.outlineText.bytes.data()), 43));
  // There are three paths to a group: those of group g are entries 3g to 3g + 2, which is how
  // ExpectReadBack assigns them to the fills.
  for (const QString& t : ps.fillTextures) s.wide(t);
  // Names are cut to their capacity here even when the extension also carries them whole.
  for (const QString& n : d.names.layer) ShortString(s, n, 8);
  for (const QString& n : d.names.group) ShortString(s, n, 16);

  // Element block.
  uint32_t n = 0;
  // Each comparison adds 0 or 1. The count has to cover exactly the four kinds the switch below
  // writes, or a reader would lose its place after the last record.
  for (const Rdata& e : d.store.Fdata) n += e.ztyp == DrSen || e.ztyp == DrMozi || e.ztyp == Dren || e.ztyp == DrTen;
  s.u32(n);
  for (const Rdata& e : d.store.Fdata) {
    switch (e.ztyp) {
      case DrSen:
        // A line record takes 58 bytes: 7 of head, six doubles and 3 of flags. Both z values
        // follow the two end points instead of standing beside them.
        s.u8(0), s.u8(0), s.u8(e.typ), s.u8(e.col), s.u8(e.glp), s.u8(e.lay), s.zeros(1);
        for (double v : {e.x1, e.y1, e.x2, e.y2, e.z1, e.z2}) s.f64(v);
        s.u8(e.sflg1), s.u16(e.sflg2);
        break;
      case DrMozi:
        // A text record has no type byte in its head and takes 91 bytes, of which the runs of
        // zeros hold places for values not taken from the element.
        s.u8(2), s.u8(2), s.u8(e.col), s.u8(e.glp), s.u8(e.lay), s.zeros(1);
        for (double v : {e.mx1, e.my1, e.mx2, e.my2}) s.f64(v);
        s.zeros(16);
        s.f64(e.kakudo);
        s.zeros(12);
        s.i32(e.s);
        s.zeros(4);
        // A style outside 1 to 60 is stored as 60, so 0 and 200 both come back as 60.
        s.u8(e.no >= 1 && e.no <= 60 ? e.no : 60), s.u8(e.y_t);
        s.zeros(2);
        for (uint8_t v : {e.mflg1, e.itaric, e.nini, e.futosa, e.f_no}) s.u8(v);
        break;
      case Dren:
        // An arc record also takes 91 bytes. The zeros after the centre keep the place of one
        // double.
        s.u8(3), s.u8(3), s.u8(e.typ), s.u8(e.col), s.u8(e.glp), s.u8(e.lay), s.zeros(1);
        s.f64(e.ex1), s.f64(e.ey1), s.zeros(8);
        for (double v : {e.r, e.henpei, e.kaisikaku, e.syurokaku, e.katamuki}) s.f64(v);
        s.zeros(17);
        s.u8(e.eflg1), s.u8(e.eflg2), s.u8(e.eflg3);
        break;
      case DrTen:
        // Unlike the other three kinds, a point has no zero byte after its layer. Its tkakudo is
        // not written here; only the extension carries it.
        s.u8(4), s.u8(4), s.u8(e.col), s.u8(e.glp), s.u8(e.lay);
        s.f64(e.tx1), s.f64(e.ty1), s.f64(e.tz1);
        s.zeros(25);
        s.u8(e.tflg1), s.u8(e.tflg2);
        break;
      default:
        break;
    }
  }

  // String block.
  s.u32(static_cast<uint32_t>(d.store.FStrList.size()));
  // Every string is written, even one no text refers to, because the texts refer to strings by
  // their position in this list.
  for (const QString& t : d.store.FStrList) s.longWide(t);

  // Picture block: last slot first.
  QStringList entries;
  const double D = Divisor(d.FPapa_No);
  for (int slot = kPictureSlots - 1; slot >= 0; --slot) {
    const RBitMapData& p = d.store.MyBitMapData[slot];
    if (p.FileName.isEmpty()) continue;
    // The frame's size is scaled to picture units but its corner is not. On paper 3, with x1 = 10
    // and x2 = 52, the width is 42 * 678 / 420, printed as 67.80, while x1 is printed as 10.00.
    entries << QString::asprintf("^@BM%s,%2.2f,%2.2f,%2.2f,%2.2f,%d,%d", p.FileName.toUtf8().constData(),
                                 std::fabs(p.x1 - p.x2) * 678 / D, std::fabs(p.y1 - p.y2) * 678 / D, p.x1, p.y1,
                                 p.glp, p.lay);
  }
  s.u32(static_cast<uint32_t>(entries.size()));
  for (const QString& t : entries) s.longWide(t);

  // Grid block and its reserved area.
  s.i32(d.grid.FGridview);
  s.u8(d.grid.FGridType ? 1 : 0);
  for (double v : {d.grid.Grd_x, d.grid.Grd_y, d.grid.Grd_kx, d.grid.Grd_ky, d.grid.Grd_Kakudo}) s.f64(v);
  for (int k = 0; k < 1000; ++k) s.u16(32);

  // The extension, only when a name is longer than its short string or an element carries a JWW
  // attribute (curve/group attribute in bytes 12..15, a JWW line type in byte 9, a point's flag).
  const bool longNames = NamesNeedTheExtension(d);
  // Gathered in a sink of its own because the section's byte count and record count stand before
  // the records and are known only at the end.
  Sink attributes;
  uint32_t withAttributes = 0, ordinal = 0;
  for (const Rdata& e : d.store.Fdata) {
    // Must skip the same kinds as the element block, so that ordinal is a record's position in the
    // file. A box between two lines takes no number: the lines are 0 and 1.
    if (e.ztyp != DrSen && e.ztyp != DrMozi && e.ztyp != Dren && e.ztyp != DrTen) continue;
    uint32_t group = 0;
    // hdmy starts at byte 9 of the record, so byte 12 is hdmy + 3. The copy avoids reading an
    // integer at an address that may not be aligned.
    std::memcpy(&group, e.hdmy + 3, 4);  // little-endian on this machine
    const bool point = e.ztyp == DrTen;
    // A flag that is not a number also compares unequal to 0 and therefore gets an entry. The junk
    // bytes of RandomElement can produce one.
    if (group != 0 || (point ? e.tkakudo != 0 : e.hdmy[0] != 0)) {
      ++withAttributes;
      // An entry takes 17 bytes: ordinal, group, line type and flag. Points leave the line type 0
      // and the other kinds leave the flag 0.
      attributes.u32(ordinal), attributes.u32(group), attributes.u8(point ? 0 : e.hdmy[0]);
      attributes.f64(point ? e.tkakudo : 0);
    }
    // Counts records without attributes too, and also those the reader will later drop.
    ++ordinal;
  }
  // With nothing to carry, the file ends after the grid block, without even the extension's tag.
  if (!longNames && withAttributes == 0) return s.data();
  s.bytes("KVEX");
  if (longNames) {
    Sink names;
    // 256 layer names and 16 group names. Once the section exists it holds all of them, including
    // the short ones.
    names.u32(272);
    for (const QString& n : d.names.layer) names.counted(n);
    for (const QString& n : d.names.group) names.counted(n);
    s.bytes("NAME");
    s.u32(static_cast<uint32_t>(names.data().size()));
    s.bytes(names.data());
  }
  if (withAttributes > 0) {
    s.bytes("JWAT");
    // The byte count includes the 4 bytes of the record count: two entries give 4 + 34 = 38.
    s.u32(static_cast<uint32_t>(4 + attributes.data().size()));
    s.u32(withAttributes);
    s.bytes(attributes.data());
  }
  return s.data();
}

// Random drawings.
class Random {
 public:
  // The fixed seed makes a failing run repeatable with the same standard library. Each draw
  // depends on those before it, so adding or moving one anywhere changes all the later drawings.
  explicit Random(uint32_t seed) : g_(seed) {}
  // Both ends are included.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g_); }
  uint8_t Byte() { return static_cast<uint8_t>(Int(0, 255)); }
  uint32_t Colour() { return static_cast<uint32_t>(Int(0, 0xFFFFFF)); }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  // The power of ten is drawn first, so tiny values turn up as often as huge ones: anything from
  // millionths to ten million, with either sign.
  double Real() {
    const double magnitude = std::pow(10.0, Int(-6, 7));
    return std::uniform_real_distribution<double>(-1, 1)(g_) * magnitude;
  }
  // Japanese and Latin text; `ansiOnly` keeps to characters the ANSI code page holds.
  QString Text(int maxChars, bool ansiOnly) {
    // Each character of the pool is a single UTF-16 unit, so picking one unit never splits a
    // character. The one that needs two units, and which the ANSI code page lacks, is appended
    // separately below.
    static const QString pool = QStringLiteral("あいうアイウ漢字図面壁柱ｶﾀｶﾅabcXYZ019 .,-_（）「」※ー");
    QString t;
    // Counts picks, not units: a text of 30 picks may have more than 30 units, and 0 gives an
    // empty text.
    const int n = Int(0, maxChars);
    for (int i = 0; i < n; ++i) {
      if (!ansiOnly && Chance(5))
        t += QStringLiteral("𠮷");
      else
        t += pool[Int(0, static_cast<int>(pool.size()) - 1)];
    }
    return t;
  }

 private:
  std::mt19937 g_;
};

void RandomElement(Random& r, Drawing& d, Rdata& e) {
  // Junk in every byte first: fields a record does not carry must not reach the file (the JWW
  // attributes in bytes 9 and 12..15 and a point's flag go to the extension).
  auto* raw = reinterpret_cast<uint8_t*>(&e);
  // Has to run before any field is set, as it overwrites the whole record.
  for (size_t i = 0; i < sizeof(Rdata); ++i) raw[i] = r.Byte();
  // Of 20 equal chances, lines get 6, texts 5, arcs 4, points 4 and kinds the file does not hold
  // get 1.
  const int kind = r.Int(0, 19);
  e.glp = static_cast<uint8_t>(r.Int(0, 15));
  e.lay = static_cast<uint8_t>(r.Int(0, 15));
  // Colours above 10 make the reader drop a line, arc or point, but not a text. The types 0 and 10
  // below lie just outside the accepted 1 to 9.
  e.col = static_cast<uint8_t>(r.Chance(95) ? r.Int(1, 10) : r.Int(11, 255));
  e.typ = static_cast<uint8_t>(r.Chance(95) ? r.Int(1, 9) : (r.Chance(50) ? 0 : 10));
  if (kind < 6) {
    e.ztyp = DrSen;
    e.x1 = r.Real(), e.y1 = r.Real(), e.z1 = r.Real(), e.z2 = r.Real();
    if (r.Chance(3)) {
      e.x2 = e.x1 + 1e-6, e.y2 = e.y1;  // too short to be read in
    } else {
      e.x2 = r.Real(), e.y2 = r.Real();
    }
  } else if (kind < 11) {
    e.ztyp = DrMozi;
    e.mx1 = r.Real(), e.my1 = r.Real(), e.mx2 = r.Real(), e.my2 = r.Real(), e.kakudo = r.Real();
    // Taken before the append, so it is the index the new string is about to get.
    e.s = static_cast<int32_t>(d.store.FStrList.size());
    d.store.FStrList.append(r.Text(30, false));
    e.no = static_cast<uint8_t>(r.Chance(85) ? r.Int(1, 60) : (r.Chance(30) ? 0 : r.Int(61, 255)));
    e.y_t = r.Chance(50) ? 0 : 32;
  } else if (kind < 15) {
    e.ztyp = Dren;
    e.ex1 = r.Real(), e.ey1 = r.Real(), e.r = std::fabs(r.Real()) + 0.1;
    e.henpei = r.Chance(50) ? 1.0 : r.Real();
    e.kaisikaku = r.Real(), e.syurokaku = r.Real(), e.katamuki = r.Real();
  } else if (kind < 19) {
    e.ztyp = DrTen;
    e.tx1 = r.Real(), e.ty1 = r.Real(), e.tz1 = r.Real();
  } else {
    // Neither writer stores these kinds, and they must not disturb the count or the ordinals of
    // the elements around them.
    const ZuDrawType others[] = {DrBox, Drboxsen, Drsankaku, Drno, delSen, static_cast<ZuDrawType>(200)};
    e.ztyp = others[r.Int(0, 5)];
  }
}

void RandomDrawing(Random& r, Drawing& d) {
  d.FPapa_No = static_cast<uint8_t>(r.Chance(80) ? r.Int(0, 14) : r.Int(15, 255));
  for (double& v : d.FGrupe_Scale) v = r.Chance(50) ? r.Int(1, 1000) : std::fabs(r.Real()) + 0.01;
  d.FWriteGrupe_No = static_cast<uint8_t>(r.Int(0, 15));
  d.FWriteReiya_No = static_cast<uint8_t>(r.Int(0, 15));
  for (uint8_t& v : d.store.FRead_Check) v = static_cast<uint8_t>(r.Int(0, 2));
  for (uint8_t& v : d.layerBar.FR_ban) v = static_cast<uint8_t>(r.Chance(85) ? r.Int(0, 15) : r.Int(16, 255));
  for (uint8_t& v : d.layerBar.LGCheck) v = static_cast<uint8_t>(r.Int(0, 2));
  for (uint8_t& v : d.layerBar.LCheck) v = static_cast<uint8_t>(r.Int(0, 2));
  for (Rmoziretu2& m : d.FMyMoziRetu) {
    m.Haba = static_cast<uint16_t>(r.Int(0, 65535));
    m.takasa = static_cast<uint16_t>(r.Int(0, 65535));
    m.Pitch = static_cast<int16_t>(r.Int(-32768, 32767));
    m.col = r.Colour(), m.Pcol = r.Colour(), m.PBcol = r.Colour();
    // The style holds its font name in code page bytes, hence the ANSI-only text and the cut to
    // the field's capacity.
    m.fontname.assign(ToCp932Cut(r.Text(50, true), ShortString80::kCapacity));
    m.Pfontname.assign(ToCp932Cut(r.Text(50, true), ShortString80::kCapacity));
    m.Futosa = static_cast<uint16_t>(r.Int(0, 1000));
  }
  // Slot 0 is filled as well, although the file does not carry it, so the comparison would notice
  // if that value were expected back.
  for (int p = 0; p < kPens; ++p) {
    d.pens.Pen_color[p] = r.Colour();
    d.pens.Pen_width[p] = r.Byte();
    d.pens.Pen_Tenkei[p] = static_cast<float>(r.Real());
    d.pens.Prdot_color[p] = r.Colour();
  }
  // Negative values are included because the reader's change to the first entry depends on the
  // sign of each entry's first value.
  for (SenpitchEntry& e : d.pens.Senpitch)
    for (int32_t& v : e) v = r.Int(-5, 100);
  for (PrSenpitchEntry& e : d.pens.prSenpitch)
    for (double& v : e) v = r.Real();
  d.pens.FPrintMoziiro = r.Byte();
  d.pens.FPrintSeniro = r.Byte();
  for (Rbetanuri& f : d.Betanuri) {
    f.leiya_d = r.Colour(), f.leiya_e = r.Colour(), f.leiya_f = r.Colour();
    f.leiya_d2 = r.Colour(), f.leiya_e2 = r.Colour(), f.leiya_f2 = r.Colour();
    f.ironuriTyp = r.Byte(), f.beta_gura_d = r.Byte(), f.beta_gura_e = r.Byte(), f.beta_gura_f = r.Byte();
    f.Houkou_d = r.Byte(), f.Houkou_e = r.Byte(), f.Houkou_f = r.Byte();
  }
  // Six characters can take 12 bytes against a limit of 8, and twelve can take 24 against 16, so
  // names fall on both sides of the limits.
  for (QString& n : d.names.layer) n = r.Text(6, true);
  for (QString& n : d.names.group) n = r.Text(12, true);
  d.grid.FGridview = r.Byte();
  d.grid.FGridType = r.Chance(50);
  d.grid.Grd_x = r.Real(), d.grid.Grd_y = r.Real(), d.grid.Grd_kx = r.Real(), d.grid.Grd_ky = r.Real();
  d.grid.Grd_Kakudo = r.Real();
  d.JwFile_Koment = r.Text(40, false);
  d.Color = r.Colour();
  // Both lists must be empty before the loop, since each text takes the list's current size as its
  // string index.
  d.store.FStrList.clear();
  d.store.Fdata.clear();
  const int elements = r.Int(0, 60);
  for (int i = 0; i < elements; ++i) {
    Rdata e;
    RandomElement(r, d, e);
    d.store.Fdata.push_back(e);
  }
  if (r.Chance(10)) d.store.FStrList.append(QString());  // a string no text refers to
  if (r.Chance(20)) {
    for (int k = r.Int(1, 3); k > 0; --k) {
      // The same slot may be drawn twice. The later picture then replaces the earlier one, so
      // three draws can leave fewer than three pictures.
      RBitMapData& p = d.store.MyBitMapData[r.Int(0, kPictureSlots - 1)];
      // The name must contain no comma, because ExpectReadBack splits the entry at commas.
      p.FileName = QStringLiteral("/nowhere/写真%1.bmp").arg(r.Int(0, 99));
      // Positions are whole hundredths, so printing them with two decimals loses nothing but
      // binary noise. The second corner always lies to the right of and below the first.
      p.x1 = r.Int(-50000, 50000) / 100.0, p.y1 = r.Int(-50000, 50000) / 100.0;
      p.x2 = p.x1 + r.Int(1, 40000) / 100.0, p.y2 = p.y1 - r.Int(1, 40000) / 100.0;
      p.glp = static_cast<uint8_t>(r.Int(0, 15)), p.lay = static_cast<uint8_t>(r.Int(0, 15));
    }
  }
}

void RandomRecords(Random& r, ProgramSettings& ps) {
  for (uint8_t& b : ps.dimension.bytes) b = r.Byte();
  for (uint8_t& b : ps.command.bytes) b = r.Byte();
  for (uint8_t& b : ps.outlineText.bytes) b = r.Byte();
  for (QString& t : ps.fillTextures) t = r.Chance(30) ? QStringLiteral("/テクスチャ/") + r.Text(10, false) : QString();
}

// What the reader must give back of an element, or nothing when it drops the element.
std::optional<Rdata> ReadBackElement(const Rdata& e) {
  // Starts from a default record and copies only what the file carries, so leftover junk in any
  // other field of the result shows up as a difference.
  Rdata x;
  x.ztyp = e.ztyp, x.col = e.col, x.glp = e.glp, x.lay = e.lay;
  // The JWW attributes the extension carries: the curve/group attribute, the line type (not of a
  // point) and a point's flag, which comes back only as a number.
  std::copy(e.hdmy + 3, e.hdmy + 7, x.hdmy + 3);
  uint32_t group = 0;
  std::memcpy(&group, e.hdmy + 3, 4);
  if (e.ztyp != DrTen) x.hdmy[0] = e.hdmy[0];
  // A point's flag comes back only if the point had an entry in the extension. A flag that is
  // infinite or not a number is expected as 0.
  if (e.ztyp == DrTen && (group != 0 || e.tkakudo != 0)) x.tkakudo = std::isfinite(e.tkakudo) ? e.tkakudo : 0;
  const bool penOk = e.col >= 1 && e.col <= 10;
  const bool typeOk = e.typ >= 1 && e.typ <= 9;
  switch (e.ztyp) {
    case DrSen:
      // This is the case RandomElement makes with ends 1e-6 apart: the line is written to the file
      // but left out on reading.
      if (!penOk || !typeOk || std::hypot(e.x1 - e.x2, e.y1 - e.y2) < 1e-5) return std::nullopt;
      x.typ = e.typ, x.x1 = e.x1, x.y1 = e.y1, x.x2 = e.x2, x.y2 = e.y2, x.z1 = e.z1, x.z2 = e.z2;
      x.sflg1 = e.sflg1, x.sflg2 = e.sflg2;
      return x;
    case DrMozi:
      // Texts have no condition that drops them: a colour of 200 is kept as it is, and a bad style
      // only turns into 60.
      x.mx1 = e.mx1, x.my1 = e.my1, x.mx2 = e.mx2, x.my2 = e.my2, x.kakudo = e.kakudo, x.s = e.s;
      x.no = e.no >= 1 && e.no <= 60 ? e.no : 60, x.y_t = e.y_t;
      x.mflg1 = e.mflg1, x.itaric = e.itaric, x.nini = e.nini, x.futosa = e.futosa, x.f_no = e.f_no;
      return x;
    case Dren:
      if (!penOk || !typeOk) return std::nullopt;
      x.typ = e.typ, x.ex1 = e.ex1, x.ey1 = e.ey1, x.r = e.r, x.henpei = e.henpei;
      x.kaisikaku = e.kaisikaku, x.syurokaku = e.syurokaku, x.katamuki = e.katamuki;
      x.eflg1 = e.eflg1, x.eflg2 = e.eflg2, x.eflg3 = e.eflg3;
      return x;
    case DrTen:
      if (!penOk) return std::nullopt;
      x.tx1 = e.tx1, x.ty1 = e.ty1, x.tz1 = e.tz1, x.tflg1 = e.tflg1, x.tflg2 = e.tflg2;
      return x;
    default:
      return std::nullopt;
  }
}

// Gives -1 for equal arrays. If one is the start of the other, the result is the shorter length:
// "abc" against "abcd" gives 3.
qsizetype FirstDifference(const QByteArray& a, const QByteArray& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i)
    if (a[i] != b[i]) return i;
  return a.size() == b.size() ? -1 : n;
}

// fresh is an untouched drawing that supplies the expected value of whatever the file does not
// carry. A failed ASSERT in here leaves only this function, so the caller has to check for
// failures itself.
void ExpectReadBack(const Drawing& d, const ProgramSettings& ps, const NativeFileRead& read, const Drawing& fresh,
                    const Drawing& back) {
  EXPECT_EQ(back.JwFile_Koment, d.JwFile_Koment);
  EXPECT_EQ(back.FPapa_No, d.FPapa_No);
  EXPECT_EQ(back.FGrupe_Scale, d.FGrupe_Scale);
  EXPECT_EQ(back.FWriteGrupe_No, d.FWriteGrupe_No);
  EXPECT_EQ(back.FWriteReiya_No, d.FWriteReiya_No);
  EXPECT_EQ(back.store.FRead_Check, d.store.FRead_Check);
  for (int g = 0; g < kGroups; ++g)
    EXPECT_EQ(back.layerBar.FR_ban[g], d.layerBar.FR_ban[g] > 15 ? 0 : d.layerBar.FR_ban[g]) << "group " << g;
  EXPECT_EQ(back.layerBar.LGCheck, d.layerBar.LGCheck);
  EXPECT_EQ(back.layerBar.LCheck, d.layerBar.LCheck);
  for (int n = 0; n < kTextStyles; ++n) {
    Rmoziretu2 want = fresh.FMyMoziRetu[n];  // what the file does not carry stays the reader's own
    const Rmoziretu2& m = d.FMyMoziRetu[n];
    want.Haba = m.Haba, want.takasa = m.takasa, want.Pitch = m.Pitch, want.Futosa = m.Futosa;
    want.col = m.col, want.Pcol = m.Pcol, want.PBcol = m.PBcol;
    want.fontname = m.fontname, want.Pfontname = m.Pfontname;
    EXPECT_TRUE(back.FMyMoziRetu[n] == want) << "text style " << n;
  }
  PenTables pens = fresh.pens;
  for (int p = 1; p < kPens; ++p) {
    pens.Pen_color[p] = d.pens.Pen_color[p], pens.Pen_width[p] = d.pens.Pen_width[p];
    pens.Pen_Tenkei[p] = d.pens.Pen_Tenkei[p], pens.Prdot_color[p] = d.pens.Prdot_color[p];
  }
  // Slot 0 of the pen colours is expected to hold the drawing's Color, not the random value put
  // there.
  pens.Pen_color[0] = d.Color;
  pens.Senpitch = d.pens.Senpitch, pens.prSenpitch = d.pens.prSenpitch;
  bool any = false;
  // When at least one entry begins with a value of 0 or more, the reader sets the first value of
  // entry 0 to 1, even if that entry held -3. When all begin negative, the table comes back
  // unchanged. The drawing's tables must be copied before this step.
  for (const SenpitchEntry& e : pens.Senpitch) any = any || e[0] >= 0;
  if (any) pens.Senpitch[0][0] = 1;
  any = false;
  for (const PrSenpitchEntry& e : pens.prSenpitch) any = any || e[0] >= 0;
  if (any) pens.prSenpitch[0][0] = 1.0;
  pens.FPrintMoziiro = d.pens.FPrintMoziiro, pens.FPrintSeniro = d.pens.FPrintSeniro;
  EXPECT_EQ(back.pens.Pen_color, pens.Pen_color);
  // The file carries no PrPen_color, so this is compared with the fresh drawing's table.
  EXPECT_EQ(back.pens.PrPen_color, pens.PrPen_color);
  EXPECT_EQ(back.pens.Pen_width, pens.Pen_width);
  EXPECT_EQ(back.pens.Pen_Tenkei, pens.Pen_Tenkei);
  EXPECT_EQ(back.pens.Prdot_color, pens.Prdot_color);
  EXPECT_EQ(back.pens.Senpitch, pens.Senpitch);
  EXPECT_EQ(back.pens.prSenpitch, pens.prSenpitch);
  EXPECT_EQ(back.pens.FPrintMoziiro, pens.FPrintMoziiro);
  EXPECT_EQ(back.pens.FPrintSeniro, pens.FPrintSeniro);
  EXPECT_EQ(back.Color, d.Color);
  for (int g = 0; g < kGroups; ++g) {
    Rbetanuri want = d.Betanuri[g];
    // The paths are written from the settings, yet the reader also puts them into the drawing's
    // fills.
    want.Filepath_d = ps.fillTextures[g * 3], want.filepath_e = ps.fillTextures[g * 3 + 1];
    want.filepath_f = ps.fillTextures[g * 3 + 2];
    EXPECT_TRUE(back.Betanuri[g] == want) << "fill of group " << g;
  }
  // Names longer than their short strings come back whole through the extension.
  const bool whole = NamesNeedTheExtension(d);
  for (int i = 0; i < kGroups * kLayers; ++i)
    EXPECT_EQ(back.names.layer[i], whole ? d.names.layer[i] : FromCp932(ToCp932Cut(d.names.layer[i], 8)))
        << "layer name " << i;
  for (int g = 0; g < kGroups; ++g)
    EXPECT_EQ(back.names.group[g], whole ? d.names.group[g] : FromCp932(ToCp932Cut(d.names.group[g], 16)))
        << "group name " << g;
  EXPECT_TRUE(back.grid == d.grid);
  EXPECT_EQ(read.records.dimension, ps.dimension);
  // Stops here if the value is absent, since the next line dereferences it.
  ASSERT_TRUE(read.records.fillTextures.has_value());
  EXPECT_EQ(*read.records.fillTextures, ps.fillTextures);

  // Elements, then the texts that stand for pictures whose files cannot be found (first slot
  // first: the file lists the last slot first and the reader walks it backwards).
  std::vector<RdataBytes> want;
  for (const Rdata& e : d.store.Fdata)
    if (std::optional<Rdata> x = ReadBackElement(e)) want.push_back(SerializeRdata(*x));
  // Picture entries are appended after the drawing's own strings, which keeps the texts' indices
  // valid.
  QStringList strings = d.store.FStrList;
  const double D = Divisor(d.FPapa_No);
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    const RBitMapData& p = d.store.MyBitMapData[slot];
    if (p.FileName.isEmpty()) continue;
    const QString entry = QString::asprintf("^@BM%s,%2.2f,%2.2f,%2.2f,%2.2f,%d,%d", p.FileName.toUtf8().constData(),
                                            std::fabs(p.x1 - p.x2) * 678 / D, std::fabs(p.y1 - p.y2) * 678 / D, p.x1,
                                            p.y1, p.glp, p.lay);
    // Skips the four characters of the tag. The fields are then name, width, height, x, y, group
    // and layer, counted from 0.
    const QStringList f = entry.mid(4).split(',');
    Rdata t;
    t.ztyp = DrMozi, t.col = 1, t.glp = p.glp, t.lay = p.lay;
    // Read from the printed entry, not from the picture, so the rounding to two decimals is
    // included. A width of 67.80 on paper 3 gives back 67.8 * 420 / 678 = 42.
    t.mx1 = f[3].toDouble(), t.my1 = f[4].toDouble();
    // The text is as wide as the frame in millimetres: the entry's width is in picture units.
    t.mx2 = t.mx1 + f[1].toDouble() * D / 678, t.my2 = t.my1;
    // The index is taken before the entry is added to the list below.
    t.no = 1, t.s = static_cast<int32_t>(strings.size());
    strings << entry;
    want.push_back(SerializeRdata(t));
  }
  EXPECT_EQ(back.store.FStrList, strings);
  std::vector<RdataBytes> got;
  for (const Rdata& e : back.store.Fdata) got.push_back(SerializeRdata(e));
  // The loop indexes both lists by got's size, so unequal sizes must end the check here.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    size_t at = 0;
    while (at < kRdataSize && got[i][at] == want[i][at]) ++at;
    // at reaches kRdataSize only when every byte agrees; otherwise it names the first byte that
    // differs.
    EXPECT_EQ(at, kRdataSize) << "element " << i << " differs from byte " << at;
  }
}

TEST(NativeSecondReading, RandomDrawingsGiveTheSameBytesAndReadBack) {
  ScopedScriptedDialogs dialogs;
  // Created once for all rounds, so a later round can be reached only by running those before it.
  Random r(20261213);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    // Must be in place and filled before either writer runs, since both take the settings in
    // force.
    ScopedSettings scoped;
    RandomRecords(r, scoped.get());
    Drawing d;
    RandomDrawing(r, d);

    const NativeEncodeResult written = EncodeNativeDrawing(d, NativeProgramRecords::FromSettings(), d.JwFile_Koment);
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    const QByteArray model = SecondWriter(d, d.JwFile_Koment);
    // The bytes are compared before reading, so a failure further on concerns the reader and not a
    // disagreement between the writers.
    ASSERT_EQ(FirstDifference(written.bytes, model), -1)
        << "sizes " << written.bytes.size() << " and " << model.size();

    NativeReadOptions options = NativeReadOptions::Main(false);
    // ExpectReadBack requires the file's own styles, pens and fills, and is written for all six of
    // these being on.
    options.open.FontMei_Han = options.open.Mozicol_Han = options.open.MoziFutosa_Han = true;
    options.open.Sencol_Han = options.open.SenHaba_Han = options.open.Gamencol_Han = true;
    const Drawing fresh;
    Drawing back;
    const NativeFileRead read = ReadNativeDrawing(written.bytes, QStringLiteral("ランダム.kdv"), back, options);
    ASSERT_TRUE(read.result.ok) << read.result.message.toStdString();
    ExpectReadBack(d, scoped.get(), read, fresh, back);
    // The EXPECT checks let a round run on, so the loop ends after the first bad one instead of
    // repeating similar failures hundreds of times.
    if (HasFailure()) break;
  }
  // Dropped elements and pictures that cannot be found must not bring up a dialog in any round.
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

}  // namespace
}  // namespace kelvo
