// The field order of the JWW header and entity bodies, with the object tags and class names, written
// once and used by both the reader and the writer, so that the two can never disagree about layout.
#pragma once

#include "files/jww_records.h"

#include <iterator>

namespace kelvo::jww_fields {

// Tags that begin the objects of the entity and block lists.
inline constexpr uint16_t kNullTag = 0x0000;
inline constexpr uint16_t kNewClassTag = 0xFFFF;
inline constexpr uint16_t kBigObjectTag = 0x7FFF;  // a dword with the index follows
inline constexpr uint16_t kClassTagBit = 0x8000;
inline constexpr uint32_t kBigClassTagBit = 0x80000000u;

// The class names of the object lists: the entity classes at their CDataType codes, then the
// block definition.
inline constexpr int kListClassCode = 7;
inline constexpr const char* kClassNames[] = {"CDataSen",   "CDataEnko",  "CDataTen",   "CDataMoji",
                                              "CDataSunpou", "CDataSolid", "CDataBlock", "CDataList"};
inline constexpr int kClassCount = 8;
static_assert(std::size(kClassNames) == kClassCount && kListClassCode == kClassCount - 1);

// An Io offers u8, u16, u32, f64 and str on references, and wordAsU32 for a word held widened.
// Reading fills the field; writing takes its value. Conditions on a field read earlier in the
// same body see the value just read.

template <class Io>
void CDataFields(Io& io, auto& d, uint32_t version) {
  io.u32(d.m_lGroup);
  io.u8(d.m_nPenStyle);
  io.u16(d.m_nPenColor);
  if (version >= 351) io.u16(d.m_nPenWidth);
  io.u16(d.m_nLayer);
  io.u16(d.m_nGLayer);
  io.u16(d.m_sFlg);
}

// The body of a line (CDataSen).
template <class Io>
void SenFields(Io& io, auto& d, uint32_t version) {
  CDataFields(io, d.Root, version);
  io.f64(d.m_start_x);
  io.f64(d.m_start_y);
  io.f64(d.m_end_x);
  io.f64(d.m_end_y);
}

// The body of a circle, arc or ellipse (CDataEnko).
template <class Io>
void EnkoFields(Io& io, auto& d, uint32_t version) {
  CDataFields(io, d.Root, version);
  io.f64(d.m_start_x);
  io.f64(d.m_start_y);
  io.f64(d.m_dHankei);
  io.f64(d.m_radKaishiKaku);
  io.f64(d.m_radEnkoKaku);
  io.f64(d.m_radKatamukiKaku);
  io.f64(d.m_dHenpeiRitsu);
  io.u32(d.m_bZenEnFlg);
}

// The body of a point (CDataTen).
template <class Io>
void TenFields(Io& io, auto& d, uint32_t version) {
  CDataFields(io, d.Root, version);
  io.f64(d.m_start_x);
  io.f64(d.m_start_y);
  io.u32(d.m_bKariten);
  if (d.Root.m_nPenStyle == kTenExtraPenStyle) {
    io.u32(d.m_nCode);
    io.f64(d.m_radKaitenKaku);
    io.f64(d.m_dBairitsu);
  }
}

// The body of a text (CDataMoji).
template <class Io>
void MojiFields(Io& io, auto& d, uint32_t version) {
  CDataFields(io, d.Root, version);
  io.f64(d.m_start_x);
  io.f64(d.m_start_y);
  io.f64(d.m_end_x);
  io.f64(d.m_end_y);
  io.u32(d.m_nMojiShu);
  io.f64(d.m_dSizeX);
  io.f64(d.m_dSizeY);
  io.f64(d.m_dKankaku);
  io.f64(d.m_degKakudo);
  io.str(d.m_strFontName);
  io.str(d.m_string);
}

// The body of a solid (CDataSolid).
template <class Io>
void SolidFields(Io& io, auto& d, uint32_t version) {
  CDataFields(io, d.Root, version);
  io.f64(d.m_start_x);
  io.f64(d.m_start_y);
  io.f64(d.m_end_x);
  io.f64(d.m_end_y);
  io.f64(d.m_DPoint2_x);
  io.f64(d.m_DPoint2_y);
  io.f64(d.m_DPoint3_x);
  io.f64(d.m_DPoint3_y);
  if (d.Root.m_nPenColor == kSolidOwnColourPen) io.u32(d.m_Color);
}

// The body of a block insert (CDataBlock).
template <class Io>
void BlockFields(Io& io, auto& d, uint32_t version) {
  CDataFields(io, d.Root, version);
  io.f64(d.m_DPKijunTen_x);
  io.f64(d.m_DPKijunTen_y);
  io.f64(d.m_dBairitsuX);
  io.f64(d.m_dBairitsuY);
  io.f64(d.m_radKaitenKaku);
  io.u32(d.m_n_Number);
}

// The body of a dimension (CDataSunpou).
template <class Io>
void SunpouFields(Io& io, auto& d, uint32_t version) {
  CDataFields(io, d.Root, version);
  SenFields(io, d.Sen, version);
  MojiFields(io, d.Moji, version);
  if (version >= 420) {
    io.wordAsU32(d.m_bSxfMode);
    SenFields(io, d.m_SenHo1, version);
    SenFields(io, d.m_SenHo2, version);
    TenFields(io, d.m_Ten1, version);
    TenFields(io, d.m_Ten2, version);
    TenFields(io, d.m_TenHo1, version);
    TenFields(io, d.m_TenHo2, version);
  }
}

// The definition body up to its entity count, which the caller reads or writes in the count form.
template <class Io>
void ListFieldsBeforeCount(Io& io, auto& d, uint32_t version) {
  CDataFields(io, d.Root, version);
  io.u32(d.m_nNumber);
  io.u32(d.m_bReffered);
  io.u32(d.m_time);
  io.str(d.m_strName);
}

// The body of an entity of a known class.
template <class Io, class D>
void BodyFields(Io& io, D& d, uint32_t version) {
  using T = std::remove_const_t<D>;
  if constexpr (std::is_same_v<T, CDataSen>) SenFields(io, d, version);
  else if constexpr (std::is_same_v<T, CDataEnko>) EnkoFields(io, d, version);
  else if constexpr (std::is_same_v<T, CDataTen>) TenFields(io, d, version);
  else if constexpr (std::is_same_v<T, CDataMoji>) MojiFields(io, d, version);
  else if constexpr (std::is_same_v<T, CDataSunpou>) SunpouFields(io, d, version);
  else if constexpr (std::is_same_v<T, CDataSolid>) SolidFields(io, d, version);
  else {
    static_assert(std::is_same_v<T, CDataBlock>);
    BlockFields(io, d, version);
  }
}

// One body of any entity class.
template <class Io>
void EntityFields(Io& io, auto& e, uint32_t version) {
  std::visit([&](auto& d) { BodyFields(io, d, version); }, e);
}

// One entry of a line-type table (JWWLType1).
template <class Io>
void LType1Fields(Io& io, auto& t) {
  io.u32(t.m_alLtype);
  io.u32(t.m_anTokushusSenUnitDot);
  io.u32(t.m_anTokushuSenPich);
  io.u32(t.m_anPrtTokushuSenPich);
}

// The header after the signature and the version, in file order.
template <class Io>
void HeaderFields(Io& io, auto& h, uint32_t version) {
  const bool v300 = version >= 300;
  const bool v420 = version >= 420;
  io.str(h.m_strMemo);
  io.u32(h.m_nZumen);
  io.u32(h.m_nWriteGLay);
  for (auto& g : h.GLay) {
    io.u32(g.m_anGLay);
    io.u32(g.m_anWriteLay);
    io.f64(g.m_adScale);
    io.u32(g.m_anGLayProtect);
    for (int l = 0; l < 16; ++l) {
      io.u32(g.m_aanLay[l]);
      io.u32(g.m_aanLayProtect[l]);
    }
  }
  for (auto& d : h.Dummy) io.u32(d);
  io.u32(h.m_lnSunpou1);
  io.u32(h.m_lnSunpou2);
  io.u32(h.m_lnSunpou3);
  io.u32(h.m_lnSunpou4);
  io.u32(h.m_lnSunpou5);
  io.u32(h.Dummy1);
  io.u32(h.m_nMaxDrawWid);
  io.f64(h.m_DPPrtGenten_x);
  io.f64(h.m_DPPrtGenten_y);
  io.f64(h.m_dPrtBairitsu);
  io.u32(h.m_nPrt90Kaiten);
  io.u32(h.m_nMemoriMode);
  io.f64(h.m_dMemoriHyoujiMin);
  io.f64(h.m_dMemoriX);
  io.f64(h.m_dMemoriY);
  io.f64(h.m_DpMemoriKijunTen_x);
  io.f64(h.m_DpMemoriKijunTen_y);
  for (auto& s : h.m_aStrLayName) io.str(s);
  for (auto& s : h.m_aStrGLayName) io.str(s);
  io.f64(h.m_dKageLevel);
  io.f64(h.m_dKageIdo);
  io.u32(h.m_nKage9_15Flg);
  io.f64(h.m_dKabeKageLevel);
  if (v300) {
    io.f64(h.m_dTenkuuZuLevel);
    io.f64(h.m_dTenkuuZuEnkoR);
  }
  io.u32(h.m_nMMTani3D);
  io.f64(h.m_dBairitsu);
  io.f64(h.m_DPGenten_x);
  io.f64(h.m_DPGenten_y);
  io.f64(h.m_dHanniBairitsu);
  io.f64(h.m_DPHanniGenten_x);
  io.f64(h.m_DPHanniGenten_y);
  for (int i = 0; i < 8; ++i) {
    if (i >= 4 && !v300) break;
    auto& z = h.m_dZoom[i];
    io.f64(z.m_dZoomJumpBairitsu);
    io.f64(z.m_DPZoomJumpGenten_x);
    io.f64(z.m_DPZoomJumpGenten_y);
    if (v300) io.u32(z.m_nZoomJumpGLay);
  }
  if (v300) {
    io.f64(h.dDm11);
    io.f64(h.dDm12);
    io.f64(h.dDm13);
    io.u32(h.lnDm1);
    io.f64(h.dDm21);
    io.f64(h.dDm22);
    io.f64(h.m_dMojiBG);
    io.u32(h.m_nMojiBG);
  }
  for (auto& d : h.m_adFukusenSuuchi) io.f64(d);
  io.f64(h.m_dRyoygawaFukusenTomeDe);
  for (auto& p : h.m_Pen) {
    io.u32(p.m_m_aPenColor);
    io.u32(p.m_anPrtPenWidth);
  }
  for (auto& p : h.m_PrtPen) {
    io.u32(p.m_aPrtpenColor);
    io.u32(p.m_anPrtPenWidth);
    io.f64(p.m_adPrtTenHankei);
  }
  for (auto& t : h.m_alLType1) LType1Fields(io, t);
  for (auto& t : h.m_alLType2) {
    io.u32(t.m_alLtype);
    io.u32(t.m_anRandSenWide);
    io.u32(t.m_anTokushuSenPich);
    io.u32(t.m_anPrtRandSenWide);
    io.u32(t.m_anPrtTokushuSenPich);
  }
  for (auto& t : h.m_alLType3) LType1Fields(io, t);
  io.u32(h.m_nDrawGamenTen);
  io.u32(h.m_nDrawPrtTen);
  io.u32(h.m_nBitMapFirstDraw);
  io.u32(h.m_nGyakuDraw);
  io.u32(h.m_nGyakuSearch);
  io.u32(h.m_nColorPrint);
  io.u32(h.m_nLayJunPrint);
  io.u32(h.m_nColJunPrint);
  io.u32(h.m_nPrtRenzoku);
  io.u32(h.m_nPrtKyoutuuGray);
  io.u32(h.m_nPrtDispOnlyNonDraw);
  io.u32(h.m_lnDrawTime);
  io.u32(h.nEyeInit);
  io.u32(h.m_dEye_H_ichi_1);
  io.u32(h.m_dEye_H_ichi_2);
  io.u32(h.m_dEye_H_ichi_3);
  io.f64(h.m_dEye_Z_Ichi_1);
  io.f64(h.m_dEye_Y_Ichi_1);
  io.f64(h.m_dEye_Z_Ichi_2);
  io.f64(h.m_dEye_Y_Ichi_2);
  io.f64(h.m_dEye_V_Ichi_3);
  io.f64(h.m_dSenNagasaSunpou);
  io.f64(h.m_dBoxSunpouX);
  io.f64(h.m_dBoxSunpouY);
  io.f64(h.m_dEnHankeySunpou);
  io.u32(h.m_nSolidNinniColor);
  io.u32(h.m_SolidColor);
  if (v420) {
    for (auto& p : h.m_PenSxf) {
      io.u32(p.m_m_aPenColor);
      io.u32(p.m_anPenWidth);
    }
    for (auto& p : h.m_PrtPenSxf) {
      io.str(p.m_astrUDColorName);
      io.u32(p.m_aPrtpenColor);
      io.u32(p.m_anPrtPenWidth);
      io.f64(p.m_adPrtTenHankei);
    }
    for (auto& t : h.m_alLType1Sxf) LType1Fields(io, t);
    for (auto& t : h.m_alLType4Sxf) {
      io.str(t.m_astrUDLTypeName);
      io.u32(t.m_anUDLTypeSegment);
      for (auto& d : t.m_aadUDLTypePitch) io.f64(d);
    }
  }
  for (auto& m : h.m_Moji) {
    io.f64(m.m_adMojiX);
    io.f64(m.m_adMojiy);
    io.f64(m.m_adMojiD);
    io.u32(m.m_anMojiCol);
  }
  io.f64(h.m_dMojiSizeX);
  io.f64(h.m_dMojiSizeY);
  io.f64(h.m_dMojiKankaku);
  io.u32(h.m_nMojiColor);
  io.u32(h.m_nMojiShu);
  io.f64(h.m_dMojiSeiriGyouKan);
  io.f64(h.m_dMojiSeiriSuu);
  io.u32(h.m_nMojiKijunZureOn);
  for (auto& d : h.m_adMojiKijunZureX) io.f64(d);
  for (auto& d : h.m_adMojiKijunZureY) io.f64(d);
}

}  // namespace kelvo::jww_fields
