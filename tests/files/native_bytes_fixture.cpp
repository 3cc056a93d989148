// Native files built by hand from the section tables, and the same small drawing as a Drawing.
#include "files/native_bytes_fixture.h"

#include "platform/charset.h"
#include "platform/format.h"

#include <bit>

namespace kelvo::test {

// Builds native drawing files as raw bytes, and fills a Drawing and the settings records with the
// same values, so that tests can hold the reader and the writer against them. NativeBytes appends
// little-endian numbers and counted strings to one buffer, and its calls chain in file order.
// SmallNativeFile picks the layout from the version text, writes block after block and notes where
// the blocks start. FillSmallDrawing and FillSmallRecords use the same formulas and byte patterns,
// so a changed value or order has to be changed on both sides.
NativeBytes& NativeBytes::u8(uint8_t v) {
  b_.append(static_cast<char>(v));
  return *this;
}
// Low byte first: 0x1234 goes out as 34 12. The wider numbers are built from this call, so their
// byte order follows from it.
NativeBytes& NativeBytes::u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
NativeBytes& NativeBytes::u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
NativeBytes& NativeBytes::f32(float v) { return u32(std::bit_cast<uint32_t>(v)); }
// The bit pattern is split into two 32-bit halves, low half first, which gives eight little-endian
// bytes whatever the byte order of the host.
NativeBytes& NativeBytes::f64(double v) {
  const uint64_t u = std::bit_cast<uint64_t>(v);
  return u32(static_cast<uint32_t>(u)).u32(static_cast<uint32_t>(u >> 32));
}
NativeBytes& NativeBytes::zeros(int n) {
  b_.append(n, '\0');
  return *this;
}
NativeBytes& NativeBytes::raw(const QByteArray& b) {
  b_.append(b);
  return *this;
}
// The count covers the closing NUL, so Qz(Ri_T) with its 8 characters is written as count 9, the
// text and a zero: 11 bytes.
NativeBytes& NativeBytes::ansi(const QByteArray& text) { return u16(static_cast<uint16_t>(text.size() + 1)).raw(text).u8(0); }
// The count is in bytes, not characters, and includes the two-byte NUL. Arial gives 2 * (5 + 1) =
// 12, followed by six 16-bit units. A character outside the basic plane counts as two units, since
// a QString is made of UTF-16 units.
NativeBytes& NativeBytes::wide(const QString& text) {
  u16(static_cast<uint16_t>(2 * (text.size() + 1)));
  for (QChar c : text) u16(c.unicode());
  return u16(0);
}
NativeBytes& NativeBytes::longWide(const QString& text) {
  u32(static_cast<uint32_t>(2 * (text.size() + 1)));
  for (QChar c : text) u16(c.unicode());
  return u16(0);
}

namespace {

using namespace small;

// The small drawing's elements.
Rdata Line() {
  // Group 1, layer 4 is state index 1 * 16 + 4 = 20, and ReadCheck(20) is 2. The other three
  // elements land on indexes 63, 240 and 120, where it is 0, which the viewer tests rely on.
  Rdata d;
  d.ztyp = DrSen, d.typ = 2, d.col = 3, d.glp = 1, d.lay = 4;
  d.x1 = 10.5, d.y1 = 20.25, d.x2 = 110.125, d.y2 = -5, d.z1 = 1.5, d.z2 = 2.5;
  d.sflg1 = 7, d.sflg2 = 0x1234;
  return d;
}
Rdata Text() {
  Rdata d;
  d.ztyp = DrMozi, d.col = 2, d.glp = 3, d.lay = 15;
  d.mx1 = 1.25, d.my1 = 2.5, d.mx2 = 31.25, d.my2 = 2.5, d.kakudo = 30;
  d.s = 0, d.no = 5, d.y_t = 32, d.mflg1 = 1, d.itaric = 1, d.nini = 2, d.futosa = 3, d.f_no = 4;
  return d;
}
Rdata Arc() {
  Rdata d;
  d.ztyp = Dren, d.typ = 9, d.col = 10, d.glp = 15, d.lay = 0;
  d.ex1 = 50, d.ey1 = 60, d.r = 12.5, d.henpei = 0.5, d.kaisikaku = 45, d.syurokaku = 270, d.katamuki = 15;
  d.eflg1 = 1, d.eflg2 = 2, d.eflg3 = 3;
  return d;
}
Rdata Point() {
  Rdata d;
  d.ztyp = DrTen, d.col = 6, d.glp = 7, d.lay = 8;
  d.tx1 = -3.5, d.ty1 = 4.75, d.tz1 = 0;
  d.tflg1 = 9, d.tflg2 = 10;
  return d;
}

// Per group six colours come first and then seven one-byte kinds, 6 * 4 + 7 = 31 bytes. The order
// of k has to match the fields FillSmallDrawing sets from the same indexes.
void PutFills(NativeBytes& b) {
  for (int g = 0; g < 16; ++g) {
    for (int k = 0; k < 6; ++k) b.u32(FillColour(g, k));
    for (int k = 0; k < 7; ++k) b.u8(FillKind(g, k));
  }
}

// An entry takes capacity + 1 bytes: a length byte, the CP932 text and zero padding. The encoded
// text has to fit the capacity, as nothing is cut here; 壁255 needs 5 of 8 bytes.
QByteArray ShortStrings(const std::function<QString(int)>& name, int count, int capacity) {
  QByteArray out;
  for (int i = 0; i < count; ++i) {
    const QByteArray b = ToCp932(name(i));
    out.append(static_cast<char>(b.size()));
    out.append(b);
    out.append(capacity - b.size(), '\0');
  }
  return out;
}

QByteArray LayerNameBytes() {
  return ShortStrings(LayerName, 256, 8) + ShortStrings(GroupName, 16, 16);
}

// A repeating pattern instead of real settings. The three records use different multipliers and
// starts, for example 1, 8, 15 against 2, 5, 8, so swapped or shifted records show up.
QByteArray Bytes(int n, int mul, int add) {
  QByteArray b;
  for (int i = 0; i < n; ++i) b.append(static_cast<char>((i * mul + add) & 0xFF));
  return b;
}

}  // namespace

QByteArray SmallNativeFile(const QByteArray& versionText, NativeSections* sections, const QStringList& pictures) {
  double version = 0;
  if (!TryStrToFloat(QString::fromLatin1(versionText), version)) version = 1.2;
  // The two limits differ: 3.17 still has CP932 texts, 3.5 and 4.0 have UTF-16 texts in the old
  // block layout, and 4.10 has the current layout.
  const bool current = version > 4.0, ansiTexts = version <= 3.17;
  NativeSections s;
  NativeBytes b;
  auto text = [&](const QString& t) -> NativeBytes& { return ansiTexts ? b.ansi(ToCp932(t)) : b.wide(t); };

  b.ansi("Qz(Ri_T)");
  b.ansi(versionText);
  s.comment = b.size();
  text(Comment());

  // Layer and style block.
  s.layerBlock = b.size();
  b.u8(3);
  for (int g = 0; g < 16; ++g) b.f64(Scale(g));
  b.u8(2).u8(5);
  for (int i = 0; i < 256; ++i) b.u8(ReadCheck(i));
  for (int g = 0; g < 16; ++g) b.u8(WriteLayer(g));
  for (int g = 0; g < 16; ++g) b.u8(GroupState(g));
  if (current) {
    for (int i = 0; i < 256; ++i) b.u8(LayerState(i));
    for (int n = 0; n <= 60; ++n) b.u16(Haba(n)).u16(Takasa(n)).i16(Pitch(n));
    for (int n = 0; n <= 60; ++n) b.u32(Col(n)).u32(Pcol(n)).u32(PBcol(n));
    for (int n = 0; n <= 60; ++n) b.wide(FontName(n));
    for (int n = 0; n <= 60; ++n) b.wide(PrinterFontName(n));
    // The weight table is written twice in succession. Without the second copy, what follows would
    // sit 61 * 2 = 122 bytes too early.
    for (int n = 0; n <= 60; ++n) b.u16(Futosa(n));
    for (int n = 0; n <= 60; ++n) b.u16(Futosa(n));
    for (int n = 1; n <= 256; ++n) b.u32(PenColor(n));
    for (int n = 1; n <= 256; ++n) b.u8(PenWidth(n));
    PutFills(b);
    b.u8(2).u8(3);
    for (int n = 1; n <= 256; ++n) b.f32(Tenkei(n));
    for (int n = 1; n <= 256; ++n) b.u32(PrDot(n));
    for (int i = 0; i < 40; ++i)
      for (int k = 0; k < 4; ++k) b.i32(Senpitch(i, k));
    for (int i = 0; i < 40; ++i)
      for (int k = 0; k < 4; ++k) b.f64(PrSenpitch(i, k));
    b.u32(kBackground).u32(kBackground).u32(kBackground);
    for (uint32_t i = 1; i <= 256; ++i) b.u32(i);
  } else {
    if (version >= 1.31)
      for (int i = 0; i < 256; ++i) b.u8(LayerState(i));
    for (int n = 1; n <= 10; ++n) b.u16(Haba(n)).u16(Takasa(n)).i16(Pitch(n));
    for (int n = 1; n <= 10; ++n) b.u32(Col(n));
    for (int n = 1; n <= 10; ++n) text(FontName(n));
    for (int n = 1; n <= 10; ++n) b.u16(Futosa(n));
    for (int n = 1; n <= 10; ++n) b.u32(PenColor(n));
    for (int n = 1; n <= 10; ++n) b.u8(PenWidth(n));
    PutFills(b);
    b.u8(2).u8(3);
    for (int n = 1; n <= 10; ++n) b.f32(Tenkei(n));
    b.u32(kBackground);
    b.u32(77).u32(88);
  }

  // Settings block.
  s.settingsBlock = b.size();
  b.raw(Bytes(135, 7, 1)).raw(Bytes(280, 3, 2)).raw(Bytes(43, 5, 3));
  if (current) {
    for (int i = 0; i < 48; ++i) b.wide(Texture(i));
  } else {
    // These 26 bytes exist up to 1.01 only; the tests expect a panelState from them for version
    // 1.0.
    if (version <= 1.01) b.raw(Bytes(26, 1, 100));
    b.zeros(1968);
  }
  b.raw(LayerNameBytes());

  // Element block.
  s.elementBlock = b.size();
  b.u32(4);
  const Rdata l = Line(), t = Text(), a = Arc(), p = Point();
  if (current) {
    // An element opens with its kind number twice: 0 line, 2 text, 3 arc, 4 point. In the current
    // layout a zero byte follows the layer, except for the point.
    b.u8(0).u8(0).u8(l.typ).u8(l.col).u8(l.glp).u8(l.lay).zeros(1);
    b.f64(l.x1).f64(l.y1).f64(l.x2).f64(l.y2).f64(l.z1).f64(l.z2).u8(l.sflg1).u16(l.sflg2);
    b.u8(2).u8(2).u8(t.col).u8(t.glp).u8(t.lay).zeros(1);
    b.f64(t.mx1).f64(t.my1).f64(t.mx2).f64(t.my2).zeros(16).f64(t.kakudo);
    b.i32(0).i32(0).i32(0).i32(t.s).zeros(4).u8(t.no).u8(t.y_t).zeros(2);
    b.u8(t.mflg1).u8(t.itaric).u8(t.nini).u8(t.futosa).u8(t.f_no);
    b.u8(3).u8(3).u8(a.typ).u8(a.col).u8(a.glp).u8(a.lay).zeros(1);
    b.f64(a.ex1).f64(a.ey1).zeros(8).f64(a.r).f64(a.henpei).f64(a.kaisikaku).f64(a.syurokaku).f64(a.katamuki);
    b.zeros(17).u8(a.eflg1).u8(a.eflg2).u8(a.eflg3);
    b.u8(4).u8(4).u8(p.col).u8(p.glp).u8(p.lay).f64(p.tx1).f64(p.ty1).f64(p.tz1).zeros(25).u8(p.tflg1).u8(p.tflg2);
  } else {
    b.u8(0).u8(0).u8(l.typ).u8(l.col).u8(l.glp).u8(l.lay);
    b.f64(l.x1).f64(l.y1).f64(l.x2).f64(l.y2).u8(l.sflg1).u16(l.sflg2);
    // Old texts know styles 1..10 only; the small text's style 5 fits.
    b.u8(2).u8(2).u8(t.col).u8(t.glp).u8(t.lay).f64(t.mx1).f64(t.my1).f64(t.mx2).f64(t.my2);
    // The 16-bit field comes out as 0x0101, and the tests expect 1 in mflg1, its low byte.
    b.f32(static_cast<float>(t.kakudo)).u16(static_cast<uint16_t>(t.s)).u8(t.no).u8(t.y_t).u16(0x0100 | t.mflg1);
    b.u8(3).u8(3).u8(a.typ).u8(a.col).u8(a.glp).u8(a.lay).f64(a.ex1).f64(a.ey1).f64(a.r);
    b.f32(static_cast<float>(a.henpei)).f32(static_cast<float>(a.kaisikaku)).f32(static_cast<float>(a.syurokaku));
    b.f32(static_cast<float>(a.katamuki)).u8(a.eflg1).u8(a.eflg2).u8(a.eflg3);
    b.u8(4).u8(4).u8(p.col).u8(p.glp).u8(p.lay).f64(p.tx1).f64(p.ty1).u8(p.tflg1).u8(p.tflg2);
  }

  // String block and picture block, encoded alike.
  auto list = [&](const QStringList& texts) {
    // Current files count entries and bytes in 32 bits. Older ones use 16 bits and the encoding
    // picked by text(), so 3.5 still gets UTF-16 entries.
    if (current) {
      b.u32(static_cast<uint32_t>(texts.size()));
      for (const QString& x : texts) b.longWide(x);
    } else {
      b.u16(static_cast<uint16_t>(texts.size()));
      for (const QString& x : texts) text(x);
    }
  };
  s.stringBlock = b.size();
  list(Strings());
  // Up to 1.29 there is no picture block: the pictures argument is then ignored and pictureBlock
  // stays -1.
  if (version > 1.29) {
    s.pictureBlock = b.size();
    list(pictures);
  }
  if (version > 3.16) {
    s.gridBlock = b.size();
    b.i32(1).u8(1).f64(5).f64(7.5).f64(0.25).f64(-0.5).f64(30);
    for (int i = 0; i < 1000; ++i) b.u16(0x0020);
  }
  s.end = b.size();
  if (sections) *sections = s;
  return b.bytes();
}

void FillSmallDrawing(Drawing& d) {
  d.JwFile_Koment = Comment();
  d.FPapa_No = 3;
  for (int g = 0; g < 16; ++g) d.FGrupe_Scale[g] = Scale(g);
  d.FWriteGrupe_No = 2;
  d.FWriteReiya_No = 5;
  for (int i = 0; i < 256; ++i) {
    d.store.FRead_Check[i] = ReadCheck(i);
    d.layerBar.LCheck[i] = LayerState(i);
    d.names.layer[i] = LayerName(i);
  }
  for (int g = 0; g < 16; ++g) {
    d.layerBar.FR_ban[g] = WriteLayer(g);
    d.layerBar.LGCheck[g] = GroupState(g);
    d.names.group[g] = GroupName(g);
    Rbetanuri& f = d.Betanuri[g];
    f.leiya_d = FillColour(g, 0), f.leiya_e = FillColour(g, 1), f.leiya_f = FillColour(g, 2);
    f.leiya_d2 = FillColour(g, 3), f.leiya_e2 = FillColour(g, 4), f.leiya_f2 = FillColour(g, 5);
    f.ironuriTyp = FillKind(g, 0);
    f.beta_gura_d = FillKind(g, 1), f.beta_gura_e = FillKind(g, 2), f.beta_gura_f = FillKind(g, 3);
    f.Houkou_d = FillKind(g, 4), f.Houkou_e = FillKind(g, 5), f.Houkou_f = FillKind(g, 6);
    f.Filepath_d = Texture(g * 3), f.filepath_e = Texture(g * 3 + 1), f.filepath_f = Texture(g * 3 + 2);
  }
  for (int n = 0; n <= 60; ++n) {
    Rmoziretu2& t = d.FMyMoziRetu[n];
    t.Haba = Haba(n), t.takasa = Takasa(n), t.Pitch = Pitch(n);
    t.col = Col(n), t.Pcol = Pcol(n), t.PBcol = PBcol(n);
    t.fontname.assign(ToCp932(FontName(n)));
    t.Pfontname.assign(ToCp932(PrinterFontName(n)));
    t.Futosa = Futosa(n);
  }
  for (int n = 1; n <= 256; ++n) {
    d.pens.Pen_color[n] = PenColor(n);
    d.pens.Pen_width[n] = PenWidth(n);
    d.pens.Pen_Tenkei[n] = Tenkei(n);
    d.pens.Prdot_color[n] = PrDot(n);
  }
  d.pens.FPrintMoziiro = 2;
  d.pens.FPrintSeniro = 3;
  for (int i = 0; i < 40; ++i)
    for (int k = 0; k < 4; ++k) {
      d.pens.Senpitch[i][k] = Senpitch(i, k);
      d.pens.prSenpitch[i][k] = PrSenpitch(i, k);
    }
  d.pens.Pen_color[0] = kBackground;
  d.Color = kBackground;
  d.store.FStrList = Strings();
  for (const Rdata& e : {Line(), Text(), Arc(), Point()}) d.store.Filedata_add(e);
  // A solid triangle the writer has to leave out. It must be added last, because a test removes it
  // with pop_back to get the drawing a file holds.
  Rdata triangle;
  triangle.ztyp = Drsankaku;
  triangle.px2 = 5;
  triangle.py3 = 5;
  d.store.Filedata_add(triangle);
  d.grid = GridSettings{1, true, 5, 7.5, 0.25, -0.5, 30};
}

void FillSmallRecords(DimensionSettingsRec& dimension, CommandSettingsRec& command, OutlineTextSettingsRec& outline,
                      FillTexturePaths& textures) {
  const QByteArray dim = Bytes(135, 7, 1), cmd = Bytes(280, 3, 2), out = Bytes(43, 5, 3);
  std::copy(dim.begin(), dim.end(), dimension.bytes.begin());
  std::copy(cmd.begin(), cmd.end(), command.bytes.begin());
  std::copy(out.begin(), out.end(), outline.bytes.begin());
  for (int i = 0; i < 48; ++i) textures[i] = Texture(i);
}

}  // namespace kelvo::test
