// Reading and writing the settings export file and the paint-page files field by field; every
// count is checked against what is left, and nothing is returned before the whole file was read.
#include "settings/settings_export_file.h"

#include "platform/binary_stream.h"
#include "platform/charset.h"

#include <algorithm>
#include <cstring>

namespace kelvo {
namespace {

// Walks the fixed part of the export file in its order; `io` reads or writes each field.
template <class IO, class R>
void FixedFields(IO& io, R& r) {
  // The order of these lines is the byte layout. WriteSettingsExport runs them with Out and a
  // const record, ReadSettingsExport with In and a fresh one, so both sides stay in step. The file
  // has no field tags: moving, adding or resizing a field shifts everything after it, and files
  // already written under the same version number would then be misread.
  for (auto& w : r.spen_w) io.i32(w);
  io.i32(r.pwno);
  for (auto& c : r.Pen_color) io.u32(c);
  for (auto& c : r.PrPen_color) io.u32(c);
  for (auto& c : r.Prdot_color) io.u32(c);
  for (auto& f : r.Pen_Tenkei) io.f32(f);
  for (auto& w : r.Pen_width) io.u8(w);
  io.b(r.PriMOkime);
  io.u32(r.gcolor), io.u32(r.syo_gcolor), io.u32(r.Sentakucol), io.u32(r.Sentakucol2);
  io.u32(r.Sentakucol3), io.u32(r.Sentakucol4), io.u32(r.Ringcol), io.i32(r.RingHan);
  io.u32(r.Gridcolor1), io.u32(r.Gridcolor2), io.i32(r.PrintMoziiro), io.i32(r.Printseniro);
  io.i32(r.PrintMozino), io.i32(r.PrintSenno), io.i32(r.DridoL1), io.i32(r.DridoL2);
  io.b(r.DGamen_LR), io.b(r.Upsensentaku), io.b(r.scl_han), io.b(r.Dothyouzi), io.b(r.tensen_mabiki);
  io.b(r.FontMei_Han), io.b(r.Mozicol_Han), io.b(r.MoziFutosa_Han), io.b(r.Sencol_Han);
  io.b(r.SenHaba_Han), io.b(r.Gamencol_Han), io.b(r.Hozyo_Out), io.b(r.En_Henkan);
  io.i32(r.Gamen_Nomi);
  io.b(r.jFontMei_Han), io.b(r.jSencol_Han), io.b(r.jGamencol_Han);
  for (auto& p : r.jww_Mozi_PenNo) io.i32(p);
  io.i32(r.Pen7_HozonBan), io.i32(r.Pen8_HozonBan), io.i32(r.Pen9_HozonBan), io.i32(r.Pen10_HozonBan);
  io.b(r.BitDrawtyp), io.b(r.jpgtobmp);
  io.i32(r.Bittukatyp);
  io.b(r.hozyosen_del);
  io.i32(r.wheel_typ), io.i32(r.wheel_kasoku), io.i32(r.key_kasoku);
  io.f64(r.T_time);
  io.i32(r.Sen_kitemindex), io.i32(r.FLayer_Hozi), io.i32(r.CLayer_Hozi), io.i32(r.jwLayer_Hozi);
  io.i32(r.QzLayer_Hozi), io.i32(r.syo_yosiNo), io.i32(r.syo_MoziNo);
  for (auto& s : r.setf_open) io.b(s);
  io.b(r.kage_on);
  // 201 of the array's 204 bytes go to the file. The reader skips them, so `yobi_data` keeps its
  // initial content after a read.
  io.reserved(r.yobi_data, 201);
}

// The paint colours and bytes of one group (31 bytes).
template <class IO, class P>
void PaintFields(IO& io, P& p) {
  // Six colours of 4 bytes and seven single bytes make the 31. The picture paths stay outside
  // because the export file keeps them with each group, while the paint-page files put them at the
  // end.
  io.u32(p.leiya_d), io.u32(p.leiya_e), io.u32(p.leiya_f);
  io.u32(p.leiya_d2), io.u32(p.leiya_e2), io.u32(p.leiya_f2);
  io.u8(p.ironuriTyp), io.u8(p.beta_gura_d), io.u8(p.beta_gura_e), io.u8(p.beta_gura_f);
  io.u8(p.Houkou_d), io.u8(p.Houkou_e), io.u8(p.Houkou_f);
}

// The field writer.
struct Out {
  BinaryWriter w;
  void i32(int32_t v) { w.i32(v); }
  void u32(uint32_t v) { w.u32(v); }
  void u8(uint8_t v) { w.u8(v); }
  void u16(uint16_t v) { w.u16(v); }
  void i16(int16_t v) { w.i16(v); }
  void f32(float v) { w.f32(v); }
  void f64(double v) { w.f64(v); }
  void b(bool v) { w.u8(v ? 1 : 0); }
  void reserved(const std::array<uint8_t, 204>& r, size_t n) { w.bytes(reinterpret_cast<const char*>(r.data()), n); }
  // A text: signed 32-bit byte count, UTF-16LE, one terminating zero character.
  void text(const QString& s) {
    // The count includes the terminator: "AB" is stored as 6, then three 16-bit units.
    w.i32(static_cast<int32_t>((s.size() + 1) * 2));
    for (QChar c : s) w.u16(c.unicode());
    w.u16(0);
  }
  // A short text: unsigned 16-bit byte count, UTF-16LE with the terminating zero.
  void shortText(const QString& s) {
    // 32766 characters and the zero take 65534 bytes, the largest even count 16 bits hold; one
    // character more would make 65536 and wrap to 0.
    const QString t = s.left(32766);
    w.u16(static_cast<uint16_t>((t.size() + 1) * 2));
    for (QChar c : t) w.u16(c.unicode());
    w.u16(0);
  }
};

// The field reader; the first fault stops it and is kept.
struct In {
  BinaryReader r;
  explicit In(const QByteArray& b) : r(b) {}
  void i32(int32_t& v) { v = r.i32(); }
  void u32(uint32_t& v) { v = r.u32(); }
  void u8(uint8_t& v) { v = r.u8(); }
  void u16(uint16_t& v) { v = r.u16(); }
  void i16(int16_t& v) { v = r.i16(); }
  void f32(float& v) { v = r.f32(); }
  void f64(double& v) { v = r.f64(); }
  // Any non-zero byte reads as true, although Out writes only 0 or 1.
  void b(bool& v) { v = r.u8() != 0; }
  void reserved(std::array<uint8_t, 204>&, size_t n) { r.skip(n); }
  QString units(size_t n) {
    // `n` counts bytes including the terminator, so even an empty text has 2, and an odd count
    // cannot be UTF-16.
    if (n < 2 || n % 2 != 0) {
      r.fail(QStringLiteral("文字列の長さ %1 が正しくありません").arg(n));
      return {};
    }
    const char* p = r.take(n);
    if (!p) return {};
    if (p[n - 1] != 0 || p[n - 2] != 0) {
      r.fail(QStringLiteral("文字列に終端がありません"));
      return {};
    }
    // The string starts uninitialised, so the loop must fill every character. With `n` = 6 it
    // holds 2, and `i` takes the values 0 and 2, stopping before the terminator.
    QString s(static_cast<qsizetype>(n / 2 - 1), Qt::Uninitialized);
    for (size_t i = 0; i + 2 < n; i += 2)
      s[static_cast<qsizetype>(i / 2)] = QChar(static_cast<char16_t>(static_cast<uint8_t>(p[i]) | (static_cast<uint8_t>(p[i + 1]) << 8)));
    return s;
  }
  void text(QString& s) {
    const int32_t n = r.i32();
    // The count is used only if it was really read; on a failed read `s` keeps its old value.
    if (!r.ok()) return;
    // Must come before the cast to `size_t`, which would turn a negative count into a huge one.
    if (n < 0) {
      r.fail(QStringLiteral("文字列の長さが負です"));
      return;
    }
    s = units(static_cast<size_t>(n));
  }
  void shortText(QString& s) {
    const uint16_t n = r.u16();
    if (r.ok()) s = units(n);
  }
  bool ok() const { return r.ok(); }
};

QString Cut(const QString& why) { return QStringLiteral("設定ファイルが壊れています（%1）。").arg(why); }

// A font name between its ANSI form in memory and a text in the file.
QString FontText(const ShortString80& s) { return FromCp932(s.bytes()); }
// The ANSI form is cut to the short string's capacity, so a long name from a file is shortened,
// not refused.
void SetFont(ShortString80& s, const QString& text) { s.assign(ToCp932Cut(text, ShortString80::kCapacity)); }

}  // namespace

QByteArray WriteSettingsExport(const Tsyoki_data& record) {
  Out o;
  o.i32(kSettingsExportVersion);
  FixedFields(o, record);
  for (const Rbetanuri& b : record.Betanuri) {
    PaintFields(o, b);
    o.text(b.Filepath_d), o.text(b.filepath_e), o.text(b.filepath_f);
  }
  for (const Rmoziretu2& m : record.SMoziRetu) {
    o.u32(m.col), o.u32(m.Pcol), o.u32(m.PBcol);
    o.u16(m.Haba), o.u16(m.takasa), o.i16(m.Pitch), o.u16(m.Futosa), o.u16(m.itaric);
    o.u8(m.fontNo);
    o.text(FontText(m.fontname)), o.text(FontText(m.Pfontname));
  }
  for (int k = 0; k < 5; ++k) {
    // Screen and print names alternate for each `k`; the reader takes them in the same pairs.
    o.text(FontText(record.kbFont.fontname[k]));
    o.text(FontText(record.kbFont.Pfontname[k]));
  }
  return o.w.data();
}

SettingsExportRead ReadSettingsExport(const QByteArray& bytes) {
  SettingsExportRead out;
  In in(bytes);
  int32_t version = 0;
  in.i32(version);
  // Checked before the version, so that a file too short to hold one is reported as short and not
  // as a wrong version.
  if (!in.ok()) {
    out.error = Cut(QStringLiteral("短すぎます"));
    return out;
  }
  if (version != kSettingsExportVersion) {
    out.error = QStringLiteral("この設定ファイルは版 %1 です。読み込めるのは版 %2 の設定ファイルだけです。")
                    .arg(version)
                    .arg(kSettingsExportVersion);
    return out;
  }
  Tsyoki_data r;
  r.setf_open.fill(false);
  FixedFields(in, r);
  for (Rbetanuri& b : r.Betanuri) {
    PaintFields(in, b);
    in.text(b.Filepath_d), in.text(b.filepath_e), in.text(b.filepath_f);
  }
  for (Rmoziretu2& m : r.SMoziRetu) {
    in.u32(m.col), in.u32(m.Pcol), in.u32(m.PBcol);
    in.u16(m.Haba), in.u16(m.takasa), in.i16(m.Pitch), in.u16(m.Futosa), in.u16(m.itaric);
    in.u8(m.fontNo);
    QString screen, print;
    // The names pass through local strings because the record holds them in ANSI form.
    in.text(screen), in.text(print);
    SetFont(m.fontname, screen);
    SetFont(m.Pfontname, print);
  }
  for (int k = 0; k < 5; ++k) {
    QString screen, print;
    in.text(screen), in.text(print);
    SetFont(r.kbFont.fontname[k], screen);
    SetFont(r.kbFont.Pfontname[k], print);
  }
  // One check is enough for all the reads above, since the reader keeps its first fault.
  if (!in.ok()) {
    out.error = Cut(in.r.error());
    return out;
  }
  // Bytes left over mean the layout did not match, so the file is refused even though every field
  // could be read.
  if (!in.r.atEnd()) {
    out.error = Cut(QStringLiteral("最後の文字列の後に %1 バイトあります").arg(in.r.remaining()));
    return out;
  }
  // The record is handed over only here. Members the file does not carry, such as `mozi_ari` of
  // the text styles, keep the defaults of Tsyoki_data.
  out.record = r;
  return out;
}

// ---- Paint-page files ----

namespace {

// An ANSI short string of the saved layout: a length byte and an 80-byte area.
void WriteAnsi(Out& o, const ShortString80& s) { o.w.shortString(s.bytes(), ShortString80::kCapacity); }
void ReadAnsi(In& in, ShortString80& s) { s.assign(in.r.shortString(ShortString80::kCapacity)); }

// Reads the layout "全設定を保存" writes; false when the bytes do not have it.
bool ReadSavedLayout(const QByteArray& bytes, int tab, PaintPageData& d) {
  // Reads in the order WritePaintPageFile writes. The values go to locals first where only a part
  // of them is wanted, but `d.paint`, the modes and the radii are filled directly and may be
  // changed even when the result is false.
  In in(bytes);
  std::array<Rmoziretu2, 61> styles{};
  for (Rmoziretu2& m : styles) {
    in.u32(m.col), in.u32(m.Pcol), in.u32(m.PBcol);
    in.u16(m.Haba), in.u16(m.takasa), in.i16(m.Pitch), in.u16(m.Futosa), in.u16(m.itaric);
    in.u8(m.fontNo), in.u8(m.mozi_ari);
    ReadAnsi(in, m.fontname), ReadAnsi(in, m.Pfontname);
    in.r.skip(2);
  }
  // Ten ANSI names of 81 bytes each, the place where the writer puts the two `freeFonts` lists;
  // the page data does not take them.
  in.r.skip(810);
  std::array<uint32_t, 257> pens{};
  for (auto& c : pens) in.u32(c);
  in.r.skip(257 * 4);  // print pen colours: the read layout has no place for them
  std::array<uint32_t, 8> colours{};
  for (auto& c : colours) in.u32(c);
  // The six switches and the three integers `ringMode`, `drag1` and `drag2` are passed over.
  in.r.skip(6 + 3 * 4);
  for (PaintColours& p : d.paint) PaintFields(in, p);
  in.i32(d.textMode), in.i32(d.lineMode);
  for (float& f : d.radii) in.f32(f);
  FillTexturePaths names;
  for (QString& s : names) in.shortText(s);
  // The layout has no signature, so reading without a fault and ending exactly at the last byte is
  // what identifies it.
  if (!in.ok() || !in.r.atEnd()) return false;
  for (int r = 0; r < 10; ++r) {
    // Each tab covers ten styles and index 0 is left out: tab 2 takes 21..30, and tab 5 ends at
    // 60, the last of the 61. The clamp keeps any other tab number inside the array.
    const Rmoziretu2& m = styles[std::clamp(tab, 0, 5) * 10 + r + 1];
    d.sizes[r] = {m.Haba, m.takasa, m.Pitch};
    d.textColours[r] = m.col;
    d.fontNames[r] = FromCp932(m.fontname.bytes());
  }
  // Entry 0 of the pen table is a filler, so pen colour 0 of the page comes from entry 1.
  for (int n = 0; n < 10; ++n) d.penColours[n] = pens[n + 1];
  d.background = colours[1];
  d.pictures = names;
  return true;
}

// Reads the layout "設定ﾌｧｲﾙを開く" reads, with or without the picture names.
bool ReadReadLayout(const QByteArray& bytes, PaintPageData& d) {
  In in(bytes);
  for (auto& s : d.sizes)
    for (int32_t& v : s) in.i32(v);
  for (auto& c : d.textColours) in.u32(c);
  for (auto& c : d.penColours) in.u32(c);
  std::array<int32_t, 10> widths{};
  for (auto& w : widths) in.i32(w);
  // Only this layout carries widths; after ReadSavedLayout they stay unset.
  d.widths = widths;
  for (QString& s : d.fontNames) in.shortText(s);
  in.u32(d.background);
  for (PaintColours& p : d.paint) PaintFields(in, p);
  in.i32(d.textMode), in.i32(d.lineMode);
  for (float& f : d.radii) in.f32(f);
  if (!in.ok()) return false;
  // A file may end before the picture names. `d.pictures` then stays unset, which differs from a
  // list of empty names.
  if (in.r.atEnd()) return true;
  FillTexturePaths names;
  for (QString& s : names) in.shortText(s);
  if (!in.ok() || !in.r.atEnd()) return false;
  d.pictures = names;
  return true;
}

}  // namespace

QByteArray WritePaintPageFile(const PaintPageSave& s) {
  Out o;
  for (const Rmoziretu2& m : s.styles) {
    o.u32(m.col), o.u32(m.Pcol), o.u32(m.PBcol);
    o.u16(m.Haba), o.u16(m.takasa), o.i16(m.Pitch), o.u16(m.Futosa), o.u16(m.itaric);
    o.u8(m.fontNo), o.u8(m.mozi_ari);
    WriteAnsi(o, m.fontname), WriteAnsi(o, m.Pfontname);
    o.w.zeros(2);
  }
  for (const ShortString80& f : s.freeFonts.fontname) WriteAnsi(o, f);
  for (const ShortString80& f : s.freeFonts.Pfontname) WriteAnsi(o, f);
  // Each table fills 257 entries: a zero, the ten colours, then 246 zeros. ReadSavedLayout counts
  // on that length for both tables.
  for (const auto* table : {&s.penColours, &s.printPenColours}) {
    o.u32(0);
    for (uint32_t c : *table) o.u32(c);
    o.w.zeros((257 - 11) * 4);
  }
  for (uint32_t c : s.screenColours) o.u32(c);
  for (bool b : s.switches) o.b(b);
  o.i32(s.ringMode), o.i32(s.drag1), o.i32(s.drag2);
  for (const PaintColours& p : s.paint) PaintFields(o, p);
  o.i32(s.textMode), o.i32(s.lineMode);
  for (float f : s.radii) o.f32(f);
  for (const QString& n : s.pictures) o.shortText(n);
  return o.w.data();
}

QByteArray WritePaintPageReadLayout(const PaintPageData& d) {
  Out o;
  for (const auto& s : d.sizes)
    for (int32_t v : s) o.i32(v);
  for (uint32_t c : d.textColours) o.u32(c);
  for (uint32_t c : d.penColours) o.u32(c);
  // Widths that are unset are written as ten zeros to keep the layout's length, so they read back
  // as set.
  for (int32_t w : d.widths.value_or(std::array<int32_t, 10>{})) o.i32(w);
  for (const QString& s : d.fontNames) o.shortText(s);
  o.u32(d.background);
  for (const PaintColours& p : d.paint) PaintFields(o, p);
  o.i32(d.textMode), o.i32(d.lineMode);
  for (float f : d.radii) o.f32(f);
  // Unset names are left out altogether, giving the shorter form that ReadReadLayout accepts.
  if (d.pictures)
    for (const QString& n : *d.pictures) o.shortText(n);
  return o.w.data();
}

PaintPageRead ReadPaintPageFile(const QByteArray& bytes, int tab) {
  PaintPageRead out;
  PaintPageData d;
  if (ReadReadLayout(bytes, d)) {
    out.data = d;
    return out;
  }
  // The failed attempt may have filled part of `d`, for example the widths, which the saved layout
  // never overwrites, so the second attempt starts from a fresh object.
  d = PaintPageData{};
  if (ReadSavedLayout(bytes, tab, d)) {
    out.data = d;
    return out;
  }
  out.error = QStringLiteral("ペイント設定ファイルとして読めません（%1 バイト）。").arg(bytes.size());
  return out;
}

}  // namespace kelvo
