// The copy buffer: filling it from the selection or a whole group or layer, the colour rule of
// its records, and rescaling groups (elements, fills, picture frames, buffer) and the buffer.
#include "geometry/point_angle.h"
#include "platform/tasks.h"
#include "store/copy_buffer_records.h"
#include "store/element_store.h"
#include "store/query_context.h"
#include "store/reserve_for.h"

#include <cmath>

namespace kelvo {

// Fills the copy buffer FCopydata from the drawing and rescales drawing and buffer records in
// place. Both filling passes work on a copy of the element, append a text's string to FDDStrList,
// point s at that new entry and hand the copy to Copydata_add. CopyBufferTakes has the last word
// there; it turns away only lines, so a string already appended is not left without its text.
// Rescaling runs through ScaleRecord, which multiplies positions and an arc's radius but leaves
// angles and flattening alone, since one factor serves both axes.
void ScaleRecord(Rdata& d, double f) {
  switch (d.ztyp) {
    case DrSen:
      d.x1 *= f, d.y1 *= f, d.x2 *= f, d.y2 *= f;
      d.sflg10 = 0;
      d.sflg11 = 0;
      break;
    case DrMozi:
      d.mx1 *= f, d.my1 *= f, d.mx2 *= f, d.my2 *= f;
      break;
    case Dren:
      d.ex1 *= f, d.ey1 *= f, d.r *= f;
      break;
    case DrTen:
      d.tx1 *= f, d.ty1 *= f;
      break;
    default:
      break;
  }
}

bool CopyBufferTakes(Rdata& d, uint8_t sencol) {
  if (d.ztyp == DrSen && PointDistance(d.x1, d.y1, d.x2, d.y2) < 1e-5) return false;
  // Texts pass through with their own colour whatever sencol says.
  if (d.ztyp == DrSen || d.ztyp == Dren || d.ztyp == DrTen) {
    if (sencol >= 1 && sencol <= 10)
      d.col = sencol;
    else if (sencol == 0)
      d.col = 1;
  }
  return true;
}

std::optional<TRScale> CopyScaleFactors(uint8_t Writegrupe_No, const TRScale& Motogr_scale, const TRScale& gr_scale) {
  if (Writegrupe_No >= kGroups) return std::nullopt;
  const double target = gr_scale[Writegrupe_No];
  // A scale of zero (or no number at all) would turn every coordinate into infinities.
  if (!(target > 0) || !std::isfinite(target)) return std::nullopt;
  TRScale f{};
  // A group at scale 100 written into a target of 50 gets 100 / 50 = 2, so its coordinates double.
  for (int g = 0; g < kGroups; ++g) f[g] = Motogr_scale[g] / target;
  return f;
}

void Tdrawinp::Copydata_add(const Rdata& _Mydata, uint8_t _sencol) {
  Rdata d = _Mydata;
  if (CopyBufferTakes(d, _sencol)) FCopydata.push_back(d);
}

// A buffer that already holds records is appended to; an empty one takes over the storage of
// `records` after filtering. Either way `records` ends up empty.
void Tdrawinp::Copydata_adopt(std::vector<Rdata>&& records, uint8_t sencol) {
  if (!FCopydata.empty()) {
    ReserveFor(FCopydata, records.size());
    for (const Rdata& d : records) Copydata_add(d, sencol);
    records.clear();
    return;
  }
  size_t kept = 0;
  // Compacts in place: kept never passes the record being read, so no unread record is
  // overwritten.
  for (Rdata& d : records)
    if (CopyBufferTakes(d, sencol)) records[kept++] = d;
  records.resize(kept);
  FCopydata.swap(records);
  records.clear();
}

void Tdrawinp::Copy_add(double x, double y) {
  akaall_data_syutoku();
  ReserveFor(FCopydata, FakasenData2.size());
  // The body appends to shared lists and takes each string index from the list's size, so it must
  // not run concurrently with itself.
  RunSlices(1, [&](int) {
    for (const Rsakuga& k : FakasenData2) {
      if (k.DataBan < 0 || static_cast<size_t>(k.DataBan) >= Fdata.size()) continue;
      const Rdata& src = std::as_const(Fdata)[k.DataBan];
      if (LayerStateOf(FRead_Check.data(), src) != 2 || src.flg != 1) continue;
      // A text whose string is missing cannot be copied with it.
      if (src.ztyp == DrMozi && (src.s < 0 || src.s >= FStrList.size())) continue;
      Rdata c = src;
      // Only the copy is shifted and unmarked; a kind the buffer does not carry is dropped here,
      // before any string is appended.
      if (!ShiftedForBuffer(c, x, y)) continue;
      if (c.ztyp == DrMozi) {
        FDDStrList.append(FStrList.at(c.s));
        c.s = static_cast<int32_t>(FDDStrList.size() - 1);
      }
      // 200 lies outside 0..10, so the record keeps its colour.
      Copydata_add(c, 200);
    }
  });
  FakasenData2.clear();
}

// With _typ 0 one group or layer is copied as it stands; otherwise both of the pair are copied and
// exchanged, so with layers 2 and 5 the records of 2 arrive on 5 and those of 5 on 2.
void Tdrawinp::All_GlLay_Copyadd(bool Gl_Syoti, uint8_t Mae_Gl, uint8_t Mae_Lay, uint8_t _typ, uint8_t Ato_Gl,
                                 uint8_t Ato_Lay) {
  RunSlices(1, [&](int) {
    for (Rdata& src : Fdata) {
      if (src.glp < kGroups && src.lay < kLayers) FRead_Check[LayerIndex(src.glp, src.lay)] = 2;
      bool match;
      if (_typ == 0)
        match = Gl_Syoti ? src.glp == Mae_Gl : src.glp == Mae_Gl && src.lay == Mae_Lay;
      else
        match = Gl_Syoti ? src.glp == Mae_Gl || src.glp == Ato_Gl
                         : src.glp == Mae_Gl && (src.lay == Mae_Lay || src.lay == Ato_Lay);
      if (!match) continue;
      if (src.ztyp == DrMozi && (src.s < 0 || src.s >= FStrList.size())) continue;
      // src is a reference, so the element in the drawing stays marked while the copy's mark is
      // cleared below.
      src.flg = 1;
      Rdata c = src;
      if (_typ != 0) {
        if (Gl_Syoti)
          c.glp = c.glp == Mae_Gl ? Ato_Gl : Mae_Gl;
        else
          c.lay = c.lay == Mae_Lay ? Ato_Lay : Mae_Lay;
      }
      if (c.ztyp == DrSen) {
        c.sflg10 = 0;
        c.sflg11 = 0;
      } else if (c.ztyp == DrMozi) {
        FDDStrList.append(FStrList.at(c.s));
        c.s = static_cast<int32_t>(FDDStrList.size() - 1);
      }
      c.flg = 0;
      Copydata_add(c, 200);
    }
  });
}

void Tdrawinp::Scale_Hen(uint8_t grupe_No, uint8_t zukei_Hen, double Bai) {
  for (Rdata& d : Fdata)
    if (d.glp == grupe_No) ScaleRecord(d, Bai);
  for (Rironuri& v : Fironuri)
    if (v.glp == grupe_No) v.x *= Bai, v.y *= Bai;
  for (RBitMapData& p : MyBitMapData)
    if (!p.FileName.isEmpty() && p.glp == grupe_No) p.x1 *= Bai, p.y1 *= Bai, p.x2 *= Bai, p.y2 *= Bai;
  // With zukei_Hen 1 the whole buffer follows the factor, whatever group its records name.
  for (Rdata& d : FCopydata)
    if (zukei_Hen == 1 || d.glp == grupe_No) ScaleRecord(d, Bai);
}

void Tdrawinp::ScaleCopydata_Hen(uint8_t Writegrupe_No, uint8_t /*_Kakikomi*/, const TRScale& Motogr_scale,
                                 const TRScale& gr_scale) {
  const std::optional<TRScale> f = CopyScaleFactors(Writegrupe_No, Motogr_scale, gr_scale);
  if (!f) return;
  for (Rdata& d : FCopydata)
    if (d.glp < kGroups) ScaleRecord(d, (*f)[d.glp]);
}

}  // namespace kelvo
