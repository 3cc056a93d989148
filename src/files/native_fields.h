// The field order of the native file's current layout, written once and used by both the reader
// and the writer: the layer and style block, the settings block, the grid block and the four
// element records, so that the two can never disagree about layout.
#pragma once

#include "files/native_archive.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace kelvo::native_fields {

// An Io offers, on references: u8, u16, i16, u32, i32, f32, f64, kind (a ZuDrawType byte),
// layerNo (a write layer: above 15 becomes 0 both ways), wide (a 16-bit counted UTF-16 text),
// raw (a byte array), repeated32 (one value written n times, the first read back), ordinals32
// (the values 1..n written, skipped when read) and reserved (zeros written, skipped when read).

// Rows 1-6 of the layer and style block, the same in every layout.
template <class Io>
void LayerBlockHead(Io& io, auto& a) {
  io.u8(a.FPapa_No);
  for (auto& v : a.FGrupe_Scale) io.f64(v);
  io.u8(a.FWriteGrupe_No);
  io.u8(a.FWriteReiya_No);
  for (auto& v : a.Read_Check) io.u8(v);
  for (auto& v : a.FR_ban) io.layerNo(v);
  for (auto& v : a.LGCheck) io.u8(v);
}

// The colour-fill settings of the 16 groups, the same in every layout.
template <class Io>
void FillRows(Io& io, auto& a) {
  for (auto& f : a.fills) {
    for (auto& c : f.colours) io.u32(c);
    for (auto& k : f.kinds) io.u8(k);
  }
}

template <class Io>
void CurrentLayerBlock(Io& io, auto& a) {
  LayerBlockHead(io, a);
  for (auto& v : a.LCheck) io.u8(v);
  for (auto& s : a.styles) {
    io.u16(s.Haba);
    io.u16(s.takasa);
    io.i16(s.Pitch);
  }
  for (auto& s : a.styles) {
    io.u32(s.col);
    io.u32(s.Pcol);
    io.u32(s.PBcol);
  }
  for (auto& s : a.styles) io.wide(s.fontname);
  for (auto& s : a.styles) io.wide(s.Pfontname);
  for (auto& s : a.styles) io.u16(s.FutosaFirst);
  for (auto& s : a.styles) io.u16(s.Futosa);
  for (int n = 1; n <= kNativePens; ++n) io.u32(a.Pen_color[n]);
  for (int n = 1; n <= kNativePens; ++n) io.u8(a.Pen_width[n]);
  FillRows(io, a);
  io.u8(a.FPrintMoziiro);
  io.u8(a.FPrintSeniro);
  for (int n = 1; n <= kNativePens; ++n) io.f32(a.Pen_Tenkei[n]);
  for (int n = 1; n <= kNativePens; ++n) io.u32(a.Prdot_color[n]);
  for (auto& e : a.Senpitch)
    for (auto& v : e) io.i32(v);
  for (auto& e : a.prSenpitch)
    for (auto& v : e) io.f64(v);
  io.repeated32(a.background, 3);
  io.ordinals32(256);
}

template <class Io>
void CurrentSettingsBlock(Io& io, auto& a) {
  io.raw(a.dimension);
  io.raw(a.command);
  io.raw(a.outlineText);
  for (auto& t : a.textures) io.wide(t);
  io.raw(a.layerNames);
}

template <class Io>
void GridRecord(Io& io, auto& g) {
  io.i32(g.RGridview);
  io.u8(g.RGridType);
  io.f64(g.RGrd_x);
  io.f64(g.RGrd_y);
  io.f64(g.RGrd_kx);
  io.f64(g.RGrd_ky);
  io.f64(g.RGrd_Kakudo);
}

// The element records of the current layout, each starting with the kind byte.

template <class Io>
void LineRecord(Io& io, auto& d) {
  io.kind(d.ztyp);
  io.u8(d.typ);
  io.u8(d.col);
  io.u8(d.glp);
  io.u8(d.lay);
  io.reserved(1);
  io.f64(d.x1);
  io.f64(d.y1);
  io.f64(d.x2);
  io.f64(d.y2);
  io.f64(d.z1);
  io.f64(d.z2);
  io.u8(d.sflg1);
  io.u16(d.sflg2);
}

template <class Io>
void TextRecord(Io& io, auto& d) {
  io.kind(d.ztyp);
  io.u8(d.col);
  io.u8(d.glp);
  io.u8(d.lay);
  io.reserved(1);
  io.f64(d.mx1);
  io.f64(d.my1);
  io.f64(d.mx2);
  io.f64(d.my2);
  io.reserved(16);
  io.f64(d.kakudo);
  io.i32(d.m_h);
  io.i32(d.m_w);
  io.i32(d.m_pt);
  io.i32(d.s);
  io.reserved(4);
  io.u8(d.no);
  io.u8(d.y_t);
  io.reserved(2);
  io.u8(d.mflg1);
  io.u8(d.itaric);
  io.u8(d.nini);
  io.u8(d.futosa);
  io.u8(d.f_no);
}

template <class Io>
void ArcRecord(Io& io, auto& d) {
  io.kind(d.ztyp);
  io.u8(d.typ);
  io.u8(d.col);
  io.u8(d.glp);
  io.u8(d.lay);
  io.reserved(1);
  io.f64(d.ex1);
  io.f64(d.ey1);
  io.reserved(8);
  io.f64(d.r);
  io.f64(d.henpei);
  io.f64(d.kaisikaku);
  io.f64(d.syurokaku);
  io.f64(d.katamuki);
  io.reserved(17);
  io.u8(d.eflg1);
  io.u8(d.eflg2);
  io.u8(d.eflg3);
}

template <class Io>
void PointRecord(Io& io, auto& d) {
  io.kind(d.ztyp);
  io.u8(d.col);
  io.u8(d.glp);
  io.u8(d.lay);
  io.f64(d.tx1);
  io.f64(d.ty1);
  io.f64(d.tz1);
  io.reserved(25);
  io.u8(d.tflg1);
  io.u8(d.tflg2);
}

// Little-endian loads and stores on fixed records whose size the caller has checked.
template <class T>
inline T LoadLE(const char* p) {
  static_assert(std::is_trivially_copyable_v<T>);
  T v;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, sizeof(T));
  } else {
    char b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = p[sizeof(T) - 1 - i];
    std::memcpy(&v, b, sizeof(T));
  }
  return v;
}
template <class T>
inline void StoreLE(char* p, T v) {
  static_assert(std::is_trivially_copyable_v<T>);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, sizeof(T));
  } else {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i) p[i] = b[sizeof(T) - 1 - i];
  }
}

// Reads one fixed record in place.
struct RecordIn {
  const char* p;
  void kind(ZuDrawType&) { ++p; }  // the kind byte before the record decides
  void u8(uint8_t& v) { v = static_cast<uint8_t>(*p++); }
  void u16(uint16_t& v) { v = LoadLE<uint16_t>(p), p += 2; }
  void i32(int32_t& v) { v = LoadLE<int32_t>(p), p += 4; }
  void f64(double& v) { v = LoadLE<double>(p), p += 8; }
  void reserved(int n) { p += n; }
};

// Writes one fixed record in place (the room is zeroed, so reserved bytes need no store).
struct RecordOut {
  char* p;
  void kind(ZuDrawType v) { *p++ = static_cast<char>(v); }
  void u8(uint8_t v) { *p++ = static_cast<char>(v); }
  void u16(uint16_t v) { StoreLE(p, v), p += 2; }
  void i32(int32_t v) { StoreLE(p, v), p += 4; }
  void f64(double v) { StoreLE(p, v), p += 8; }
  void reserved(int n) { p += n; }
};

// Counts the bytes a record takes, for the size checks of the tests and the writer's reserve.
struct RecordSize {
  int n = 0;
  void kind(ZuDrawType) { n += 1; }
  void u8(uint8_t) { n += 1; }
  void u16(uint16_t) { n += 2; }
  void i32(int32_t) { n += 4; }
  void f64(double) { n += 8; }
  void reserved(int k) { n += k; }
};

}  // namespace kelvo::native_fields
