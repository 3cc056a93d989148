// Byte-by-byte JWW file builder for tests.
#include "files/jww_bytes_fixture.h"

#include <cstring>

namespace kelvo::test {

// The other writers all end in one of the two raw overloads, so bytes land strictly in call order
// and nothing already written is patched later.
JwwBytes& JwwBytes::raw(std::initializer_list<uint8_t> b) {
  for (uint8_t x : b) b_.append(static_cast<char>(x));
  return *this;
}

JwwBytes& JwwBytes::raw(const QByteArray& b) {
  b_.append(b);
  return *this;
}

JwwBytes& JwwBytes::u8(uint8_t v) { return raw({v}); }

// The casts keep one byte each, low byte first, whatever the host's byte order: 0x1234 goes out as
// 34 12.
JwwBytes& JwwBytes::u16(uint16_t v) { return raw({uint8_t(v), uint8_t(v >> 8)}); }

JwwBytes& JwwBytes::u32(uint32_t v) {
  return raw({uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

// The bit pattern is copied with memcpy, since reading a double through an integer pointer is
// undefined. The low half goes first, so 1.0 ends in F0 3F.
JwwBytes& JwwBytes::f64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  u32(uint32_t(bits));
  return u32(uint32_t(bits >> 32));
}

// The limit is exact: 254 bytes go out behind FE, 255 bytes already behind FF FF 00. The bytes are
// written as given, so the caller must have encoded them.
JwwBytes& JwwBytes::str(const QByteArray& s) {
  if (s.size() < 255) {
    u8(uint8_t(s.size()));
  } else {
    u8(0xFF);
    u16(uint16_t(s.size()));
  }
  return raw(s);
}

// The length is a plain word here, not the form str uses, and no terminator is written. "CDataSen"
// with schema 700 gives FF FF BC 02 08 00 and then the eight letters.
JwwBytes& JwwBytes::classRecord(const char* name, uint16_t schema) {
  u16(0xFFFF);
  u16(schema);
  u16(uint16_t(std::strlen(name)));
  return raw(QByteArray(name));
}

// The part takes 15 bytes from version 351 on and 13 before, where penWidth is ignored. A wrong
// version therefore shifts every byte that follows.
JwwBytes& JwwBytes::cdata(uint32_t group, uint8_t penStyle, uint16_t penColor, uint16_t penWidth, uint16_t layer,
                          uint16_t gLayer, uint16_t flags, uint32_t version) {
  u32(group);
  u8(penStyle);
  u16(penColor);
  if (version >= 351) u16(penWidth);
  u16(layer);
  u16(gLayer);
  return u16(flags);
}

// Since each number differs from the others, a reader that skips or swaps a field shows a
// neighbour's value. The first two dwords are 1 and 2, and the first group's m_adScale is 5.5.
// Strings take no count.
JwwBytes& JwwBytes::header(uint32_t version, const QByteArray& memo) {
  // The signature is eight bare bytes without a length, unlike the memo after it.
  raw(QByteArray("JwwData."));
  u32(version);
  str(memo);
  d();  // m_nZumen
  d();  // m_nWriteGLay
  // A group uses 36 counts (four fields and two for each of 16 layers), so group g's m_anGLay
  // holds 3 + 36 * g.
  for (int gi = 0; gi < 16; ++gi) {
    d();  // m_anGLay
    d();  // m_anWriteLay
    g();  // m_adScale
    d();  // m_anGLayProtect
    for (int l = 0; l < 16; ++l) {
      d();  // m_aanLay
      d();  // m_aanLayProtect
    }
  }
  for (int i = 0; i < 14; ++i) d();  // Dummy
  for (int i = 0; i < 5; ++i) d();   // m_lnSunpou1..5
  d();                               // Dummy1
  d();                               // m_nMaxDrawWid
  g();                               // m_DPPrtGenten_x
  g();                               // m_DPPrtGenten_y
  g();                               // m_dPrtBairitsu
  d();                               // m_nPrt90Kaiten
  d();                               // m_nMemoriMode
  for (int i = 0; i < 5; ++i) g();   // m_dMemoriHyoujiMin .. m_DpMemoriKijunTen_y
  for (int i = 0; i < 256; ++i) str("L" + QByteArray::number(i));
  for (int i = 0; i < 16; ++i) str("G" + QByteArray::number(i));
  g();  // m_dKageLevel
  g();  // m_dKageIdo
  d();  // m_nKage9_15Flg
  g();  // m_dKabeKageLevel
  // Fields left out for an old version take no count either, so later fields get lower numbers
  // there. Expected values must come from mark() on a header of the same version.
  if (version >= 300) {
    g();  // m_dTenkuuZuLevel
    g();  // m_dTenkuuZuEnkoR
  }
  // The mark is set before the write, because d() moves the counter on; set afterwards it would
  // name the next field's value.
  marks_["m_nMMTani3D"] = counter_;
  d();                              // m_nMMTani3D
  for (int i = 0; i < 6; ++i) g();  // m_dBairitsu .. m_DPHanniGenten_y
  for (int z = 0; z < 4; ++z) {
    // This field is a double, so the file holds the mark plus 0.5.
    if (z == 3) marks_["m_dZoom[3].m_dZoomJumpBairitsu"] = counter_;
    g();
    g();
    g();
    if (version >= 300) d();  // m_nZoomJumpGLay
  }
  if (version >= 300) {
    for (int z = 4; z < 8; ++z) {
      g();
      g();
      g();
      d();
    }
    g();  // dDm11
    g();  // dDm12
    g();  // dDm13
    d();  // lnDm1
    g();  // dDm21
    g();  // dDm22
    g();  // m_dMojiBG
    d();  // m_nMojiBG
  }
  for (int i = 0; i < 11; ++i) g();  // m_adFukusenSuuchi x10, m_dRyoygawaFukusenTomeDe
  for (int i = 0; i < 10; ++i) {     // m_Pen
    d();
    d();
  }
  for (int i = 0; i < 10; ++i) {  // m_PrtPen
    d();
    d();
    g();
  }
  for (int i = 0; i < 8 * 4; ++i) d();  // m_alLType1
  for (int i = 0; i < 5 * 5; ++i) d();  // m_alLType2
  for (int i = 0; i < 4 * 4; ++i) d();  // m_alLType3
  for (int i = 0; i < 10; ++i) d();     // m_nDrawGamenTen .. m_nPrtKyoutuuGray
  marks_["m_nPrtDispOnlyNonDraw"] = counter_;
  d();
  for (int i = 0; i < 5; ++i) d();      // m_lnDrawTime, nEyeInit, m_dEye_H_ichi_1..3
  for (int i = 0; i < 9; ++i) g();      // m_dEye_Z_Ichi_1 .. m_dEnHankeySunpou
  d();                                  // m_nSolidNinniColor
  marks_["m_SolidColor"] = counter_;
  d();                                  // m_SolidColor
  // Below 420 the text styles follow m_SolidColor directly.
  if (version >= 420) {
    for (int i = 0; i < 257; ++i) {  // m_PenSxf
      d();
      d();
    }
    for (int i = 0; i < 257; ++i) {  // m_PrtPenSxf
      str("C" + QByteArray::number(i));
      d();
      d();
      g();
    }
    for (int i = 0; i < 33 * 4; ++i) d();  // m_alLType1Sxf
    for (int i = 0; i < 33; ++i) {         // m_alLType4Sxf
      str("T" + QByteArray::number(i));
      d();
      // Ten doubles follow whatever the dword before them holds, so the reader must not take that
      // number as their count.
      for (int k = 0; k < 10; ++k) g();
    }
  }
  for (int i = 0; i < 10; ++i) {  // m_Moji
    g();
    g();
    g();
    d();
  }
  g();                              // m_dMojiSizeX
  g();                              // m_dMojiSizeY
  g();                              // m_dMojiKankaku
  d();                              // m_nMojiColor
  d();                              // m_nMojiShu
  g();                              // m_dMojiSeiriGyouKan
  g();                              // m_dMojiSeiriSuu
  d();                              // m_nMojiKijunZureOn
  for (int i = 0; i < 6; ++i) g();  // m_adMojiKijunZureX x3, m_adMojiKijunZureY x3
  return *this;
}

// The version has to be passed down through each Put function, as the pen width in the common part
// depends on it.
void PutCData(JwwBytes& b, const CData& d, uint32_t version) {
  b.cdata(d.m_lGroup, d.m_nPenStyle, d.m_nPenColor, d.m_nPenWidth, d.m_nLayer, d.m_nGLayer, d.m_sFlg, version);
}

void PutSen(JwwBytes& b, const CDataSen& d, uint32_t version) {
  PutCData(b, d.Root, version);
  b.f64(d.m_start_x).f64(d.m_start_y).f64(d.m_end_x).f64(d.m_end_y);
}

void PutEnko(JwwBytes& b, const CDataEnko& d, uint32_t version) {
  PutCData(b, d.Root, version);
  b.f64(d.m_start_x).f64(d.m_start_y).f64(d.m_dHankei).f64(d.m_radKaishiKaku).f64(d.m_radEnkoKaku);
  b.f64(d.m_radKatamukiKaku).f64(d.m_dHenpeiRitsu).u32(d.m_bZenEnFlg);
}

void PutTen(JwwBytes& b, const CDataTen& d, uint32_t version) {
  PutCData(b, d.Root, version);
  b.f64(d.m_start_x).f64(d.m_start_y).u32(d.m_bKariten);
  // Pen style 100 adds 20 bytes. For another style the body ends at the dword, and a reader that
  // expects more would run into the next record.
  if (d.Root.m_nPenStyle == 100) b.u32(d.m_nCode).f64(d.m_radKaitenKaku).f64(d.m_dBairitsu);
}

void PutMoji(JwwBytes& b, const CDataMoji& d, uint32_t version) {
  PutCData(b, d.Root, version);
  b.f64(d.m_start_x).f64(d.m_start_y).f64(d.m_end_x).f64(d.m_end_y).u32(d.m_nMojiShu);
  b.f64(d.m_dSizeX).f64(d.m_dSizeY).f64(d.m_dKankaku).f64(d.m_degKakudo);
  // The font name comes before the text itself.
  b.str(d.m_strFontName).str(d.m_string);
}

void PutSolid(JwwBytes& b, const CDataSolid& d, uint32_t version) {
  PutCData(b, d.Root, version);
  b.f64(d.m_start_x).f64(d.m_start_y).f64(d.m_end_x).f64(d.m_end_y);
  b.f64(d.m_DPoint2_x).f64(d.m_DPoint2_y).f64(d.m_DPoint3_x).f64(d.m_DPoint3_y);
  // The colour is there only for pen colour 10; otherwise the body ends with the eighth double.
  if (d.Root.m_nPenColor == 10) b.u32(d.m_Color);
}

void PutBlock(JwwBytes& b, const CDataBlock& d, uint32_t version) {
  PutCData(b, d.Root, version);
  b.f64(d.m_DPKijunTen_x).f64(d.m_DPKijunTen_y).f64(d.m_dBairitsuX).f64(d.m_dBairitsuY).f64(d.m_radKaitenKaku);
  b.u32(d.m_n_Number);
}

// The parts are nested as bare bodies without class records, each with its own common part: three
// common parts below version 420, nine from there on.
void PutSunpou(JwwBytes& b, const CDataSunpou& d, uint32_t version) {
  PutCData(b, d.Root, version);
  PutSen(b, d.Sen, version);
  PutMoji(b, d.Moji, version);
  if (version >= 420) {
    // This flag is a word, while the flags of arcs, points and lists are dwords.
    b.u16(uint16_t(d.m_bSxfMode));
    PutSen(b, d.m_SenHo1, version);
    PutSen(b, d.m_SenHo2, version);
    PutTen(b, d.m_Ten1, version);
    PutTen(b, d.m_Ten2, version);
    PutTen(b, d.m_TenHo1, version);
    PutTen(b, d.m_TenHo2, version);
  }
}

void PutList(JwwBytes& b, const CDataList& d, uint32_t version) {
  PutCData(b, d.Root, version);
  // Only the count is written; the caller appends the entities it announces.
  b.u32(d.m_nNumber).u32(d.m_bReffered).u32(d.m_time).str(d.m_strName).u16(uint16_t(d.Count));
}

}  // namespace kelvo::test
