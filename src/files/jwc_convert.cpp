// Converting between JWC records and the Drawing: units by paper, the element rules both ways,
// pictures as pool texts, the header values and the dimension settings; open and save of files.
#include "files/jwc_convert.h"
#include "files/jww_convert.h"

#include "platform/charset.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/numeric.h"
#include "settings/program_settings.h"
#include "platform/angle_units.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo {

namespace {

constexpr double kNoPaperLongSide = 594;  // what a code without a JWC paper is written with (A2)
// Must stay the code of the paper whose long side is kNoPaperLongSide. The coordinates are scaled
// by that length on writing and by the length of this code on reading.
constexpr uint8_t kNoPaperWriteCode = 2;
constexpr uint8_t kNoPaperReadCode = 11;  // read as 5A

// The header values exchanged with the dimension settings record, in record order; the record
// packs them from offset 0 (savegamenvew_bai, block 0, is no header field).
struct DimensionField {
  // Block 0 marks the one entry without a header field; its bytes still take up room in the
  // record.
  uint8_t block, index, size;  // size 1 byte, 2 word, 4 float32
};
constexpr DimensionField kDimensionFields[] = {
    {2, jwc_b2::sunpomozi_point, 1}, {2, jwc_b2::sunposencolor_point, 1}, {2, jwc_b2::sunpotencolor_point, 1},
    {3, jwc_b3::sunpo_hanare, 4}, {3, jwc_b3::hikidasisen_tositu, 4}, {3, jwc_b3::yazirusi_nagasa, 4},
    {3, jwc_b3::yazirusi_kakudo, 4}, {3, jwc_b3::hankei_ichi, 1}, {3, jwc_b3::sunpo_kanma, 1},
    {3, jwc_b3::sunpo_fdou, 1}, {3, jwc_b3::sunpotan_keizyo, 1}, {3, jwc_b3::sunpochi_tani, 1},
    {3, jwc_b3::sunpo_hyouziketa, 1}, {3, jwc_b3::yokomozi_leftzure, 4}, {3, jwc_b3::yokomozi_nakazure, 4},
    {3, jwc_b3::yokomozi_rightzure, 4}, {3, jwc_b3::tatemozi_downzure, 4}, {3, jwc_b3::tatemozi_nakazure, 4},
    {3, jwc_b3::tatemozi_upzure, 4}, {3, jwc_b3::bunhenmozisu_sitei, 2}, {3, jwc_b3::yokomozi_kizyunten, 1},
    {3, jwc_b3::tatemozi_kizyunten, 1}, {3, jwc_b3::fukusen_kankaku, 4}, {3, jwc_b3::saveleftdown_x, 4},
    {3, jwc_b3::saveleftdown_y, 4}, {0, 0, 4},
    {4, jwc_b4::subugamen0_x + 0, 4}, {4, jwc_b4::subugamen0_x + 1, 4}, {4, jwc_b4::subugamen0_x + 2, 4},
    {4, jwc_b4::subugamen0_x + 3, 4}, {4, jwc_b4::subugamen0_x + 4, 4}, {4, jwc_b4::subugamen0_x + 5, 4},
    {4, jwc_b4::subugamen0_x + 6, 4}, {4, jwc_b4::subugamen0_x + 7, 4}, {4, jwc_b4::subugamen0_x + 8, 4},
    {4, jwc_b4::subugamen0_x + 9, 4}, {4, jwc_b4::subugamen0_x + 10, 4}, {4, jwc_b4::subugamen0_x + 11, 4},
    {4, jwc_b4::subugamen0_x + 12, 4}, {4, jwc_b4::subugamen0_x + 13, 4}, {4, jwc_b4::subugamen0_x + 14, 4},
};
// The sizes before entry n add up to its offset: the 25 entries before the block 0 entry take 65
// bytes, that entry 4, and the 15 floats behind it 60, so 129 bytes are exchanged. Adding,
// removing or resizing an entry moves everything after it, which the assertions below catch.
constexpr size_t DimensionOffset(size_t n) {
  size_t at = 0;
  for (size_t i = 0; i < n; ++i) at += kDimensionFields[i].size;
  return at;
}
static_assert(DimensionOffset(25) == jwc_dimension::savegamenvew_bai);
static_assert(DimensionOffset(26) == jwc_dimension::subugamen);
static_assert(DimensionOffset(std::size(kDimensionFields)) == jwc_dimension::exchanged);

// Any block other than 2 or 3 lands in b4, so callers must sort out block 0 first.
double& HeaderValue(JwcHeader& h, int block, int index) {
  return block == 2 ? h.b2[index] : block == 3 ? h.b3[index] : h.b4[index];
}

// The header comes by value because HeaderValue needs one it could change.
void HeaderToDimension(JwcHeader h, DimensionSettingsRec& rec) {
  size_t at = 0;
  for (const DimensionField& f : kDimensionFields) {
    const double v = f.block == 0 ? 1.0 : HeaderValue(h, f.block, f.index);
    if (f.size == 1) rec.set<uint8_t>(at, static_cast<uint8_t>(v));
    else if (f.size == 2) rec.set<uint16_t>(at, static_cast<uint16_t>(v));
    else rec.set<float>(at, static_cast<float>(v));
    at += f.size;
  }
}

// The reverse of HeaderToDimension over the same table, so both agree on every offset.
void DimensionToHeader(const DimensionSettingsRec& rec, JwcHeader& h) {
  size_t at = 0;
  for (const DimensionField& f : kDimensionFields) {
    if (f.block != 0) {
      double& v = HeaderValue(h, f.block, f.index);
      if (f.size == 1) v = rec.get<uint8_t>(at);
      else if (f.size == 2) v = rec.get<uint16_t>(at);
      else v = rec.get<float>(at);
      // A header field must be a finite number to be read again, so NaN and infinity are written
      // as 0.
      if (!std::isfinite(v)) v = 0;
    }
    // Also counted for the block 0 entry, whose four bytes are skipped without being read.
    at += f.size;
  }
}

// Group and layer states from the shown and editable flags; nothing for a pair not in the table.
std::optional<uint8_t> StateOf(uint8_t shown, uint8_t editable) {
  // A hidden but editable pair, 0 and 1, has no state. JwcToDrawing then leaves a group as it was
  // and gives a layer state 2.
  if (shown == 0 && editable == 0) return 0;
  if (shown == 1 && editable == 0) return 1;
  if (shown == 1 && editable == 1) return 2;
  return std::nullopt;
}
// The way back from StateOf. A state above 2 gets the flags of 2 and is read back as 2.
void FlagsOf(uint8_t state, uint8_t& shown, uint8_t& editable) {
  shown = state == 0 ? 0 : 1;
  editable = state >= 2 ? 1 : 0;
}

// The effective state of a layer: a hidden group hides all, a shown-only group caps its layers.
uint8_t Effective(uint8_t group, uint8_t layer) {
  // Under a shown-only group an editable layer, state 2, counts as 1; under a group of state 2 or
  // more the layer's own state holds.
  if (group == 0) return 0;
  if (group == 1) return layer == 0 ? 0 : 1;
  return layer;
}

// Corrects by one turn only: -90 becomes 270 and 360 becomes 0, but 725 becomes 365.
double WrapOnce(double a) {
  if (a >= 360) return a - 360;
  if (a < 0) return a + 360;
  return a;
}

// A picture reference "^@BM<name>,<width>,<height>"; the name may itself hold commas.
struct PictureRef {
  QString name;
  double width = 0, height = 0;
};
// Looks for the commas from the right, so those in the name do no harm: "^@BMa,b.bmp,100,50" gives
// the name "a,b.bmp", width 100 and height 50. Text that does not fit the form returns nothing and
// is treated as ordinary text.
std::optional<PictureRef> ParsePictureRef(const QString& text) {
  if (!text.startsWith(QStringLiteral("^@BM"))) return std::nullopt;
  const QString rest = text.mid(4);
  const qsizetype second = rest.lastIndexOf(QLatin1Char(','));
  if (second < 0) return std::nullopt;
  const qsizetype first = rest.lastIndexOf(QLatin1Char(','), second - 1);
  if (first < 0) return std::nullopt;
  PictureRef p;
  p.name = rest.left(first);
  if (!TryStrToFloat(rest.mid(first + 1, second - first - 1), p.width) ||
      !TryStrToFloat(rest.mid(second + 1), p.height) || !std::isfinite(p.width) || !std::isfinite(p.height) ||
      p.name.isEmpty()) {
    return std::nullopt;
  }
  return p;
}

// Where the picture of a reference is: its last path part beside the JWC file, else the name as it
// stands when that is an absolute path; only existing regular files count.
QString FindPicture(const QString& name, const QString& folder) {
  // Both separators are tried, as the name may be a Windows path: for "C:\draw\logo.bmp" and the
  // folder "/jobs" the first place looked at is "/jobs/logo.bmp". A file there wins over the
  // absolute path.
  const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
  const QString last = name.mid(cut + 1);
  if (!last.isEmpty() && !folder.isEmpty()) {
    const QFileInfo beside(folder + QLatin1Char('/') + last);
    if (beside.isFile()) return beside.filePath();
  }
  const QFileInfo asIs(name);
  // A relative name is not accepted here, so the result does not depend on the current directory.
  if (asIs.isAbsolute() && asIs.isFile()) return asIs.filePath();
  return QString();
}

// The pen a pen colour is written with: 1..6 as they are, 7..10 through the settings, others as 10.
int WrittenPen(int col, const JwcWriteOptions& o) {
  // The result can still lie outside 1..6 when the settings say so; DrawingToJwc then leaves out
  // the line, arc or point.
  if (col >= 1 && col <= 6) return col;
  if (col >= 7 && col <= 10) return o.PenBan[col - 7];
  return o.PenBan[3];
}

// Group 2, layer 5 gives 37. The masks keep each number within its four bits, and reading splits
// the byte with >> 4 and & 15.
uint8_t GroupLayer(const Rdata& d) { return static_cast<uint8_t>((d.glp & 15) * 16 + (d.lay & 15)); }

bool AllFinite(std::initializer_list<float> values) {
  for (const float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

QString FileName(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

JwcWriteOptions JwcWriteOptionsFrom(const ProgramSettings& s) {
  JwcWriteOptions o;
  o.hozyosen_del = s.drawing.hozyosen_del;
  for (int i = 0; i < kJwcTextEntries; ++i) o.jww_Mozi_PenNo[i] = static_cast<uint8_t>(s.drawing.jww_Mozi_PenNo[i]);
  // Pens 7..10 sit at indexes 0..3, the layout WrittenPen relies on.
  for (int pen = 7; pen <= 10; ++pen) o.PenBan[pen - 7] = s.dimension.HozonBan(pen);
  for (int i = 0; i < kJwcTextEntries; ++i) o.readTextColours[i] = s.sd.SMoziRetu[i].col;
  return o;
}

// Fills `out` in a fixed order: units, header values, layer states, then the elements, because
// skipping hidden elements needs the layer states. Elements are added to the store while its text
// list starts afresh, so `out` should come in without elements.
void JwcToDrawing(const JwcArchive& a, const QString& folder, const JwcReadOptions& options, Drawing& out,
                  DimensionSettingsRec& dimension, TjwData& component) {
  JwcHeader h = a.header;
  // Units: the paper's long side over window_haba; a code without a JWC paper is read as 5A.
  int paper = static_cast<int>(h.b2[jwc_b2::paper_size]);
  if (!PaperLongSide(paper)) {
    // The message appears only on a real opening; a view or preview changes the paper silently.
    if (!options.view && !options.preview) {
      dialogs().message(QStringLiteral("このﾌｧｲﾙはA4～5A以外の用紙ｻｲｽﾞです！\n\r用紙ｻｲｽﾞをA4～5Aに変換し再度開いてください。"),
                        MsgKind::Warning, MsgButtons::Ok);
    }
    // This code must be one PaperLongSide knows, since its result is used unchecked below.
    paper = kNoPaperReadCode;
  }
  // A zero would be a divisor in mm(). It can come from the file itself or from a header text that
  // ends before this field.
  const double haba = h.b2[jwc_b2::window_haba] == 0 ? kJwcWindowHabaZero : h.b2[jwc_b2::window_haba];
  const double longSide = *PaperLongSide(paper);
  // The inverse of jw() in DrawingToJwc. With a long side of 594 and a width of 1188, a coordinate
  // of 100 becomes 50.
  const auto mm = [&](float v) { return static_cast<double>(v) * longSide / haba; };

  // Header values: grid, dimension settings, the kept drawing time and temporary points.
  if (h.b3[jwc_b3::sunpotan_keizyo] > 1) h.b3[jwc_b3::sunpotan_keizyo] = 1;
  HeaderToDimension(h, dimension);
  // These values are kept in `component` so that a later save can write them back through
  // DrawingToJwc.
  component.sakuzu_time = static_cast<int32_t>(h.b2[jwc_b2::sakuzu_time]);
  component.kaso_x = a.kaso_x;
  component.kaso_y = a.kaso_y;
  component.kaso_lay = a.kaso_lay;
  // Rounds by way of the number's text form; 9.1 is taken should that text not read as a number.
  const auto round3 = [](double v) { return StrToFloatDef(FormatF(v, 3, 2), 9.1); };
  out.grid.Grd_x = round3(h.b2[jwc_b2::memori_kx]);
  out.grid.Grd_y = round3(h.b2[jwc_b2::memori_ky]);
  out.grid.Grd_kx = mm(static_cast<float>(h.b2[jwc_b2::memori_gx]));
  out.grid.Grd_ky = mm(static_cast<float>(h.b2[jwc_b2::memori_gy]));
  out.grid.Grd_Kakudo = 0;
  // With this set, DrawingToJwc writes Grd_x and Grd_y undivided, so they go back as they were
  // read.
  out.grid.FGridType = true;
  out.grid.FGridview = 0;
  out.JwFile_Koment = FromCp932(a.comment);

  // Str_setei: paper, write group and layer, text sizes, scales, bar states, names.
  out.FPapa_No = static_cast<uint8_t>(paper);
  // One number holds both: 37 is group 2, layer 5.
  const int kreiya = static_cast<int>(h.b2[jwc_b2::kreiya_no]);
  out.FWriteGrupe_No = static_cast<uint8_t>(kreiya / 16);
  out.FWriteReiya_No = static_cast<uint8_t>(kreiya % 16);
  for (int i = 0; i < kJwcTextEntries; ++i) {
    Rmoziretu2& style = out.FMyMoziRetu[i];
    // The field is unsigned, so a stored -1 arrives as 65535; sizes above 65000 are replaced by
    // 30.
    style.Haba = a.mozi_haba[i] > 65000 ? 30 : a.mozi_haba[i];
    style.takasa = a.mozi_height[i] > 65000 ? 30 : a.mozi_height[i];
    style.Pitch = a.mozi_pictch[i] < 0 ? 0 : a.mozi_pictch[i];
  }
  LayerBarStates& bar = out.layerBar;
  for (int g = 0; g < kGroups; ++g) {
    out.FGrupe_Scale[g] = a.layg_scale[g];
    if (const auto s = StateOf(a.view_layg[g], a.sachi_layg[g])) bar.LGCheck[g] = *s;
    // The upper four bits repeat the group number, as DrawingToJwc writes them, and are dropped.
    bar.FR_ban[g] = a.write_lay[g] & 15;
    for (int l = 0; l < kLayers; ++l) {
      const int i = LayerIndex(g, l);
      bar.LCheck[i] = StateOf(a.view_lay[i], a.sachi_lay[i]).value_or(2);
      // Must follow the group's LGCheck above. hidden() below decides by this value.
      out.store.FRead_Check[i] = Effective(bar.LGCheck[g], bar.LCheck[i]);
    }
  }
  for (int i = 0; i < kGroups * kLayers; ++i) out.names.layer[i] = FromCp932(a.layerNames[i]);
  for (int g = 0; g < kGroups; ++g) out.names.group[g] = FromCp932(a.groupNames[g]);

  // Sen_SenAdd / Sen_SenAddview: lines, arcs, texts and pictures, points.
  Tdrawinp& store = out.store;
  // Elements on hidden layers are dropped in a view only; otherwise they are kept, since they
  // belong to the drawing.
  const auto hidden = [&](uint8_t gl) { return options.view && store.FRead_Check[gl] == 0; };
  for (const RjwSen& s : a.Lsen) {
    if (hidden(s.gl)) continue;
    Rdata d;
    d.ztyp = DrSen;
    d.x1 = mm(s.x1), d.y1 = mm(s.y1), d.x2 = mm(s.x2), d.y2 = mm(s.y2);
    int typ = s.typ;
    // Types 11..19 are mapped to basic ones before the range test below, which would make 16..19
    // plain type 1. Types 0, 10 and 20 upwards do end as 1.
    if (typ >= 11 && typ <= 15) typ = 1;
    else if (typ == 16) typ = 6;
    else if (typ == 17) typ = 8;
    else if (typ == 18) typ = 3;
    else if (typ == 19) typ = 4;
    if (typ == 0 || typ > 9) typ = 1;
    d.typ = static_cast<uint8_t>(typ);
    d.col = s.col;
    d.glp = s.gl >> 4, d.lay = s.gl & 15;
    d.sflg1 = s.sflg1;
    d.sflg2 = s.sflg2;
    store.Filedata_add(d);
  }
  for (const RjwEnko& e : a.Lenko) {
    if (hidden(e.gl)) continue;
    Rdata d;
    d.ztyp = Dren;
    d.ex1 = mm(e.x), d.ey1 = mm(e.y), d.r = mm(e.r);
    // Fixed-point values: a flattening of 10000 is 1.0, and an angle of 5898240 is 90 degrees.
    d.henpei = e.henpei / 10000.0;
    d.kaisikaku = WrapOnce(e.kaisikaku / 65536.0);
    d.syurokaku = WrapOnce(e.syurokaku / 65536.0);
    d.katamuki = WrapOnce(e.katamuki / 65536.0);
    // A view keeps a type outside 1..9 as it is, while an opened drawing gets type 1.
    d.typ = (!options.view && (e.typ == 0 || e.typ > 9)) ? 1 : e.typ;
    d.col = e.col;
    d.glp = e.gl >> 4, d.lay = e.gl & 15;
    d.eflg1 = e.eflg1, d.eflg2 = e.eflg2, d.eflg3 = e.eflg3;
    store.Filedata_add(d);
  }
  store.FStrList.clear();
  store.FStrList.reserve(a.JwStringList.size());
  for (size_t i = 0; i < a.Lmoziretu.size(); ++i) {
    const RjwMozi& m = a.Lmoziretu[i];
    const qsizetype si = static_cast<qsizetype>(i);
    // A record without a string in the list gets an empty one.
    const QString text = si < a.JwStringList.size() ? a.JwStringList[si] : QString();
    const uint8_t glp = m.gl >> 4, lay = m.gl & 15;
    // When the file is not found or the store does not take it, control falls through and the
    // reference stays in the drawing as a text.
    if (const auto ref = ParsePictureRef(text)) {
      const QString path = FindPicture(ref->name, folder);
      const double x1 = mm(m.x1), y1 = mm(m.y1);
      // Width and height are in the units of the coordinates and scale the same way. The end point
      // of the record is not used for a picture.
      const double w = ref->width * longSide / haba, h2 = ref->height * longSide / haba;
      if (!path.isEmpty() && store.BitMapdata_add(x1, y1, x1 + w, y1 + h2, glp, lay, path, 0, options.jpgtobmp)) continue;
    }
    Rdata d;
    d.ztyp = DrMozi;
    d.mx1 = mm(m.x1), d.my1 = mm(m.y1), d.mx2 = mm(m.x2), d.my2 = mm(m.y2);
    // This picks the text style and is forced into 1..10; the colour below takes the kind as read.
    d.no = (m.kind >= 1 && m.kind <= 10) ? m.kind : (options.view ? 2 : 10);
    d.col = m.kind;
    double angle = std::atan2(d.my2 - d.my1, d.mx2 - d.mx1) * 180.0 / kPi;
    if (angle < 0) angle += 360;
    // A tiny negative angle plus 360 rounds to exactly 360, which this brings back to 0.
    if (angle >= 360) angle -= 360;
    d.kakudo = angle;
    // The index of the string appended below, so it must be taken first. It can be smaller than
    // `i`, because texts that became pictures are not in the list.
    d.s = static_cast<int32_t>(store.FStrList.size());
    d.y_t = m.y_t;
    d.mflg1 = m.mflg1;
    d.futosa = 1;
    d.f_no = 1;
    d.glp = glp, d.lay = lay;
    store.FStrList.append(text);
    store.Filedata_add(d);
  }
  for (const RjwTen& t : a.Lten) {
    if (hidden(t.gl)) continue;
    Rdata d;
    d.ztyp = DrTen;
    d.tx1 = mm(t.x), d.ty1 = mm(t.y);
    d.col = t.col;
    d.glp = t.gl >> 4, d.lay = t.gl & 15;
    d.tflg1 = t.tflg1, d.tflg2 = t.tflg2;
    store.Filedata_add(d);
  }
  store.senmozikaku();
}

// Leaves the drawing untouched and returns the records together with counts of what was left out
// or changed, which jwcsave reports. Lmoziretu and JwStringList must grow together, since text i
// belongs to record i.
JwcFromDrawing DrawingToJwc(const Drawing& dr, const DimensionSettingsRec& dimension, const TjwData& component,
                            const JwcWriteOptions& o) {
  JwcFromDrawing result;
  JwcArchive& a = result.archive;
  JwcHeader& h = a.header;
  // The paper: a code without a JWC paper is written as A2, whose long side it converts with.
  const std::optional<double> known = PaperLongSide(dr.FPapa_No);
  const double longSide = known.value_or(kNoPaperLongSide);
  // The inverse of mm() in JwcToDrawing. A double too large for a float becomes infinite here, so
  // the results are tested after the conversion.
  const auto jw = [&](double v) { return static_cast<float>(v * kJwcWindowHaba / longSide); };

  // Str_Savesetei and the header values.
  DimensionToHeader(dimension, h);
  h.b2[jwc_b2::paper_size] = known ? dr.FPapa_No : kNoPaperWriteCode;
  h.b2[jwc_b2::kreiya_no] = (dr.FWriteGrupe_No & 15) * 16 + (dr.FWriteReiya_No & 15);
  h.b2[jwc_b2::kreiya_scale] = static_cast<float>(dr.FGrupe_Scale[dr.FWriteGrupe_No & 15]);
  h.b2[jwc_b2::sakuzu_time] = component.sakuzu_time;
  // A grid of the other type is written as a hundredth of its values, so 250 goes out as 2.5.
  const double divide = dr.grid.FGridType ? 1 : 100;
  h.b2[jwc_b2::memori_kx] = static_cast<float>(dr.grid.Grd_x / divide);
  h.b2[jwc_b2::memori_ky] = static_cast<float>(dr.grid.Grd_y / divide);
  h.b2[jwc_b2::memori_gx] = jw(dr.grid.Grd_kx);
  h.b2[jwc_b2::memori_gy] = jw(dr.grid.Grd_ky);
  // HederYomuBlock refuses a block with a number that is not finite, so such values become 0.
  for (const int f : {jwc_b2::kreiya_scale, jwc_b2::memori_kx, jwc_b2::memori_ky, jwc_b2::memori_gx, jwc_b2::memori_gy}) {
    if (!std::isfinite(h.b2[f])) h.b2[f] = 0;
  }
  SaveLeftOut& out = result.leftOut;
  a.comment = dr.JwFile_Koment.isEmpty()
                  ? ToCp932(QStringLiteral("Qzﾌｧｲﾙ　"))
                  : SaveLeftOut::ToCp932Field(dr.JwFile_Koment, kJwcCommentBytes, out.commentsCut, out.commentsRecoded);
  a.kaso_x = component.kaso_x;
  a.kaso_y = component.kaso_y;
  a.kaso_lay = component.kaso_lay;
  for (int i = 0; i < kJwcTextEntries; ++i) {
    const Rmoziretu2& style = dr.FMyMoziRetu[i];
    a.mozi_haba[i] = style.Haba;
    a.mozi_height[i] = style.takasa;
    a.mozi_pictch[i] = style.Pitch;
    // Entry 0 is written with the pen of text kind 1.
    a.mozipen_no[i] = o.jww_Mozi_PenNo[i == 0 ? 1 : i];
  }
  for (int g = 0; g < kGroups; ++g) {
    a.layg_scale[g] = static_cast<float>(dr.FGrupe_Scale[g]);
    FlagsOf(dr.layerBar.LGCheck[g], a.view_layg[g], a.sachi_layg[g]);
    // Layer 5 of group 2 is written as 37; JwcToDrawing takes the low four bits.
    a.write_lay[g] = static_cast<uint8_t>(g * 16 + (dr.layerBar.FR_ban[g] & 15));
    for (int l = 0; l < kLayers; ++l) {
      const int i = LayerIndex(g, l);
      FlagsOf(dr.layerBar.LCheck[i], a.view_lay[i], a.sachi_lay[i]);
    }
  }
  for (int i = 0; i < kGroups * kLayers; ++i) {
    a.layerNames[i] = SaveLeftOut::ToCp932Field(dr.names.layer[i], kJwcLayerNameBytes, out.layerNamesCut, out.layerNamesRecoded);
  }
  for (int g = 0; g < kGroups; ++g) {
    a.groupNames[g] = SaveLeftOut::ToCp932Field(dr.names.group[g], kJwcGroupNameBytes, out.groupNamesCut, out.groupNamesRecoded);
  }

  // Data_make: the elements in store order, then the pictures.
  const Tdrawinp& store = dr.store;
  for (const Rdata& d : store.Fdata) {
    const bool lineOrArc = d.ztyp == DrSen || d.ztyp == Dren;
    const int pen = WrittenPen(d.col, o);
    const bool penWritten = pen >= 1 && pen <= 6;
    // Written as points they would print in the other program.
    if (SaveLeftOut::IsTemporaryPoint(d)) {
      ++out.temporaryPoints;
      continue;
    }
    // Each test that leaves an element out ends its turn, so an auxiliary line without a writable
    // pen is counted here and not again as penless.
    if (lineOrArc && o.hozyosen_del && d.typ == 9) {
      ++out.auxiliary;
      continue;
    }
    // Texts pass whatever their pen, as a text record has no pen field.
    if ((lineOrArc || d.ztyp == DrTen) && !penWritten) {
      ++out.penless;
      continue;
    }
    // A written line, arc or point in another pen than its own (pens 7..10 go as the pens chosen).
    const auto written = [&] {
      // Called only after a record was added, so elements left out do not count as changed.
      if (d.ztyp != DrMozi && pen != d.col) ++out.penColours;
      out.CountJwwAttributes(d);
    };
    const uint8_t typ = (d.typ >= 1 && d.typ <= 9) ? d.typ : 1;
    if (d.ztyp == DrSen) {
      RjwSen s{jw(d.x1), jw(d.y1), jw(d.x2), jw(d.y2), typ, static_cast<uint8_t>(pen), GroupLayer(d), 0, 0};
      const uint16_t f = d.sflg2;
      // Only these five values are carried over; any other is written as 0.
      if (f == 0x0040 || f == 0x0080 || f == 0x00C0 || f == 0x1000 || f == 0x9000) s.sflg2 = f;
      if (!AllFinite({s.x1, s.y1, s.x2, s.y2})) {
        ++out.unwritable;
        continue;
      }
      a.Lsen.push_back(s);
      written();
    } else if (d.ztyp == Dren) {
      double r = d.r, f = d.henpei, start = d.kaisikaku, end = d.syurokaku, tilt = d.katamuki;
      // The field holds at most 65535, that is 6.5535. A radius of 10 with flattening 8 becomes 80
      // with 0.125: the axes stay 10 and 80 long. The tilt gains 90 degrees and both angles lose
      // 90, so the ends of the arc stay in place. The radius must be multiplied before `f` is
      // inverted.
      if (f > 6.5535) {  // too flat for the 16-bit field: the same ellipse with its axes exchanged
        r *= f, f = 1 / f, tilt = WrapOnce(tilt + 90), start = WrapOnce(start - 90), end = WrapOnce(end - 90);
      }
      const auto a1 = TruncToInt32(start * 65536), a2 = TruncToInt32(end * 65536), a3 = TruncToInt32(tilt * 65536);
      const auto flat = TruncToInt32(f * 10000);
      RjwEnko e{jw(d.ex1), jw(d.ey1), jw(r), 0, 0, 0, 0, typ, static_cast<uint8_t>(pen), GroupLayer(d),
                d.eflg1, d.eflg2, d.eflg3};
      // An angle or flattening that does not fit its integer field drops the whole arc instead of
      // being written with a wrapped value.
      if (!a1 || !a2 || !a3 || !flat || *flat < 0 || *flat > 65535 || !AllFinite({e.x, e.y, e.r})) {
        ++out.unwritable;
        continue;
      }
      e.henpei = static_cast<uint16_t>(*flat);
      e.kaisikaku = *a1, e.syurokaku = *a2, e.katamuki = *a3;
      a.Lenko.push_back(e);
      written();
    } else if (d.ztyp == DrMozi) {
      // An index outside the list gives an empty string, which the test below counts as
      // unwritable.
      const QString text = d.s >= 0 && d.s < store.FStrList.size() ? store.FStrList[d.s] : QString();
      const uint8_t kind = (d.no >= 1 && d.no <= 10) ? d.no : 10;
      RjwMozi m{jw(d.mx1), jw(d.my1), jw(d.mx2), jw(d.my2), 0, kind, GroupLayer(d), d.y_t, d.mflg1};
      // An empty text would merge with the next one in the pool.
      const bool empty = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() == 0; });
      // JwcPoolText removes NULs, so a text made of nothing else counts as empty too.
      if (empty || !AllFinite({m.x1, m.y1, m.x2, m.y2})) {
        ++out.unwritable;
        continue;
      }
      // A negative spacing is read back as none: the text comes back in another style, unless its
      // own size suffix carries its spacing.
      TextSizeSuffix own;
      // Also counts a kind that had to be replaced by 10.
      if (kind != d.no || (dr.FMyMoziRetu[kind].Pitch < 0 && !ParseTextSizeSuffix(text, own))) ++out.textStyles;
      // Compares with the colour the program's settings give this kind, because the record has no
      // colour of its own. The minimum keeps a large `no` inside the style table.
      if (dr.FMyMoziRetu[std::min<int>(d.no, kTextStyles - 1)].col != o.readTextColours[kind]) ++out.textColours;
      a.Lmoziretu.push_back(m);
      // Called only for its count; EncodeJwcArchive converts the string itself.
      SaveLeftOut::ToCp932Counted(text, out.textsRecoded);
      a.JwStringList.append(text);
      written();
    } else if (d.ztyp == DrTen) {
      RjwTen t{jw(d.tx1), jw(d.ty1), GroupLayer(d), static_cast<uint8_t>(pen), d.tflg1, d.tflg2};
      if (!AllFinite({t.x, t.y})) {
        ++out.unwritable;
        continue;
      }
      a.Lten.push_back(t);
      written();
    } else {
      ++out.unwritable;  // rectangles and solid triangles have no JWC record
    }
  }
  for (const RBitMapData& p : store.MyBitMapData) {
    if (p.FileName.isEmpty()) continue;
    const float x1 = jw(p.x1), y1 = jw(p.y1), x2 = jw(p.x2);
    // Measured between the converted corners, so the size is in JWC units, as JwcToDrawing expects
    // it.
    const double w = std::fabs(static_cast<double>(x1) - x2);
    const double hgt = std::fabs(static_cast<double>(y1) - jw(p.y2));
    if (!AllFinite({x1, y1, x2, static_cast<float>(hgt)})) {
      ++out.pictures;
      continue;
    }
    const uint8_t gl = static_cast<uint8_t>((p.glp & 15) * 16 + (p.lay & 15));
    // A picture travels as a level text of kind 1 along its y1 edge. Its height appears only in
    // the string.
    a.Lmoziretu.push_back(RjwMozi{x1, y1, x2, y1, 0, 1, gl, 0, 0});
    // All parts are put in with one call, so a "%2" in a file name stays as it is.
    a.JwStringList.append(QStringLiteral("^@BM%1,%2,%3").arg(p.FileName, FormatF(w, 2, 1), FormatF(hgt, 2, 1)));
  }
  return result;
}

namespace {

// One byte per text for its NUL, as EncodeJwcArchive appends it, so the sum matches the pool
// written.
int64_t PoolSize(const JwcArchive& a) {
  int64_t size = 0;
  for (const QString& s : a.JwStringList) size += JwcPoolText(s).size() + 1;
  return size;
}

DrawingFileResult PoolCheck(int64_t size) {
  // Exactly 65000 bytes still pass.
  if (size > kJwcPoolLimit) return {false, QStringLiteral("文字総数の制限が超えたので保存をキャンセルします。")};
  return {true, QString()};
}

}  // namespace

// Converts the whole drawing on every call, so the cost grows with its size.
int64_t JwcPoolSize(const Drawing& d) {
  // What DrawingToJwc puts in the pool; pens and line types do not matter to texts and pictures.
  return PoolSize(DrawingToJwc(d, DimensionSettingsRec{}, TjwData{}, JwcWriteOptions{}).archive);
}

// Applies the limit jwcsave applies, without encoding or writing anything.
DrawingFileResult jwcsave_check(const Drawing& d) { return PoolCheck(JwcPoolSize(d)); }

void JwcDrawingRead::ApplyDimension(DimensionSettingsRec& to) const {
  // Copies only the bytes the header exchanges; the rest of `to` keeps its settings.
  std::copy_n(dimension.bytes.begin(), jwc_dimension::exchanged, to.bytes.begin());
}

// `out` is filled only after the file has been read and decoded, so a failure up to then leaves
// the drawing as it was and is told in `message`.
JwcDrawingRead jwcopen(const QString& path, Drawing& out, const JwcReadOptions& options, TjwData* component) {
  JwcDrawingRead result;
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFile(path, kMaxJwcFileBytes, bytes, reason)) {
    result.message = QStringLiteral("%1: %2").arg(FileName(path), reason);
    return result;
  }
  const JwcReadResult read = ReadJwcArchive(bytes, path);
  if (!read.archive) {
    result.message = read.error;
    return result;
  }
  // The component changes only once the whole file has been read.
  TjwData kept;
  JwcToDrawing(*read.archive, QFileInfo(path).absolutePath(), options, out, result.dimension, kept);
  // `component` may be null when the caller has no use for the kept values.
  if (component) *component = kept;
  result.ok = true;
  return result;
}

// Converts, checks the pool, encodes and only then writes, so a failure before the last step does
// not touch the file at `path`. Without a component the kept values are written as defaults.
DrawingFileResult jwcsave(const QString& path, const Drawing& d, const JwcWriteOptions& options,
                          const TjwData* component) {
  const JwcFromDrawing records = DrawingToJwc(d, settings().dimension, component ? *component : TjwData{}, options);
  DrawingFileResult check = PoolCheck(PoolSize(records.archive));
  if (!check.ok) return check;
  const JwcEncodeResult encoded = EncodeJwcArchive(records.archive);
  if (!encoded.ok()) return {false, QStringLiteral("%1: %2").arg(FileName(path), encoded.error)};
  QString reason;
  if (!WriteFileAtomically(path, encoded.bytes, reason)) {
    return {false, QStringLiteral("%1: %2").arg(FileName(path), reason)};
  }
  // A copy, as `records` is const and the fill settings are still to be counted.
  SaveLeftOut leftOut = records.leftOut;
  // The file holds no fill settings: a drawing opened from it takes the program's.
  leftOut.CountFillSettings(d, settings().sd.Betanuri);
  // Leaving things out does not fail the save; the counts are passed on with a successful result.
  DrawingFileResult written{true};
  leftOut.Report(written);
  return written;
}

}  // namespace kelvo
