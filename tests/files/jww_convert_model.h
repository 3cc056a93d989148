// A small independent model of the JWW conversions, written from the format's rules: the records of
// a file to the drawing they open as, and a drawing to the records a save writes.
#pragma once

#include "files/jww_archive.h"
#include "files/jww_attributes.h"
#include "files/jww_convert.h"
#include "platform/charset.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace kelvo::jww_model {

inline constexpr double kPi = 3.14159265358979323846;

// ---- Shared rules ----------------------------------------------------------------------------

inline JwwPaperOffset Offset(uint32_t code) {
  // An open adds this shift to the file's coordinates and a save subtracts it, so with code 3 the
  // file's (0, 0) is the drawing's (210, 149). Codes 5 to 7 and those above 14 share the row of
  // code 11.
  switch (code) {
    case 0: return {594.5, 420.5};
    case 1: return {420.5, 297};
    case 2: return {297, 210};
    case 3: return {210, 149};
    case 4: return {148.5, 105.5};
    case 8: return {841, 594.5};
    case 9: return {1189, 841};
    case 10: return {1681, 1189};
    case 11: return {2378, 1682};
    case 12: return {5000, 3536.5};
    case 13: return {25000, 17683};
    case 14: return {50000, 35366};
    default: return {2378, 1682};
  }
}

// [0, 360) by one step.
inline double Normalize(double a) {
  // One step is enough for the difference of two angles in [0, 360), such as 10 - 350 = -340,
  // which gives 20. An angle further out stays out: 725 becomes 365.
  if (a >= 360) return a - 360;
  if (a < 0) return a + 360;
  return a;
}

// 2.5 gives 2 and 3.5 gives 4. The limits lie just inside the int64 range, so the cast can't
// overflow, and infinities end at the extremes as well.
inline int64_t Nearest(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);  // halves to even under the default rounding mode
  if (r >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (r <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}
inline int32_t ClampInt(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
// Widths and heights go through here, so a negative size becomes 0; spacing uses ClampSmallInt
// because it may be negative.
inline uint16_t ClampWord(int64_t v) { return static_cast<uint16_t>(std::clamp<int64_t>(v, 0, 65535)); }
inline int16_t ClampSmallInt(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767)); }

// ---- Reading ---------------------------------------------------------------------------------

// [0, 360) whatever the angle: an arc of more than a whole turn must not keep an end beyond it.
inline double Wrap(double a) {
  // fmod keeps the sign of its argument, so -30 needs the added turn to become 330. A tiny
  // negative angle can round up to exactly 360 there, which the last line turns into 0.
  double w = std::fmod(a, 360.0);
  if (w < 0) w += 360;
  return w >= 360 ? 0.0 : w;
}

// Pens 0 to 8 are kept. Others fall back to 2 for lines, points and arcs, but to 8 for texts.
inline uint8_t ColOfLine(uint16_t pen) { return pen < 9 ? static_cast<uint8_t>(pen) : 2; }
inline uint8_t ColOfText(uint16_t pen) { return pen < 9 ? static_cast<uint8_t>(pen) : 8; }
// Style 0 and styles above 9 become 1; base stores the JWW-only ones separately.
inline uint8_t TypOf(uint8_t style) { return style >= 1 && style <= 9 ? style : 1; }
// Numbers from 16 to 255 are divided down to a group, so 37 gives 2; from 256 on it is group 0.
inline uint8_t GlpOf(uint16_t g) { return g < 16 ? static_cast<uint8_t>(g) : g < 256 ? static_cast<uint8_t>(g / 16) : 0; }
inline uint8_t LayOf(uint16_t l) { return l < 16 ? static_cast<uint8_t>(l) : 15; }
// State 3, the write layer, becomes 2 here; run records its position in FR_ban.
inline uint8_t StateOf(uint32_t s) { return s == 0 ? 0 : s == 1 ? 1 : 2; }

// What the model says an open gives: the drawing's fields it sets, the elements with their strings,
// and the count of what has no place in the drawing.
struct Opened {
  std::unique_ptr<Drawing> drawing = std::make_unique<Drawing>();  // the fields the header sets
  std::vector<Rdata> elements;
  // A text element refers to its string by index, so the order of this list matters.
  QStringList strings;
  // Solids are counted but give no elements.
  int64_t solids = 0;
  // How often each branch of the model was taken, to show that the random inputs reach them all.
  std::array<int64_t, 40> branch{};
};

// These index Opened::branch. There are 32 values before kBranchCount; when adding one, keep it
// before kBranchCount and the array's 40 slots sufficient.
enum Branch : int {
  kLineKept, kLineNotNumber, kLinePenless, kPointKept, kPointAtCentre, kPointFlagged, kPointNotNumber,
  kPointTemporary, kArcKept, kArcWhole, kArcNegativeSweep, kArcNarrow, kArcNoRadius, kArcFlat, kArcPenless,
  kTextKept, kTextBlank, kTextNewStyle, kTextSameStyle, kTextSuffix, kTextVertical, kTextItalic,
  kDimensionKept, kDimensionEmpty, kHiddenInView, kJwwOnlyLineType, kCurveGroup, kWriteLayerFound,
  kScaleReplaced, kPaperOutOfTable, kWriteGroupCut, kTextNotNumber, kBranchCount
};

// Replays an open: run fills the header fields first, because the entity methods depend on the
// offset, pens and layer states it leaves in members. The archive is held by reference and must
// outlive the model. The result is moved out at the end, so a model serves for one run.
class OpenModel {
 public:
  OpenModel(const JwwArchive& a, const Drawing& before, const JwwOpenSettingsRec& o, JwwOpenMode mode)
      : a_(a), o_(o), view_(mode == JwwOpenMode::View) {
    out_.drawing->CopyLookFrom(before);
    // The layer bar and text styles start from the drawing that was open before, so whatever the
    // file doesn't set keeps its earlier value.
    out_.drawing->layerBar = before.layerBar;
    out_.drawing->FMyMoziRetu = before.FMyMoziRetu;
  }

  Opened run() {
    Drawing& d = *out_.drawing;
    const JWWHead& h = a_.JWWHd;
    // A paper code beyond the table is the sheet its offset measures.
    const uint32_t zumen = h.m_nZumen;
    if (zumen > 14) hit(kPaperOutOfTable);
    d.FPapa_No = static_cast<uint8_t>(zumen > 14 ? 11 : zumen);
    // The raw code is used, not the stored one; beyond 14 both lead to the same offset. It must be
    // set before the entity loops, which add it to each position.
    off_ = Offset(zumen);
    for (int g = 0; g < 16; ++g) {
      const JWWGLay& gl = h.GLay[g];
      const double s = gl.m_adScale;
      // A scale of zero, below zero, NaN or infinity is replaced by 1.
      const bool scaleOk = std::isfinite(s) && s > 0;
      if (!scaleOk) hit(kScaleReplaced);
      d.FGrupe_Scale[g] = scaleOk ? s : 1.0;
      d.layerBar.LGCheck[g] = StateOf(gl.m_anGLay);
      for (int l = 0; l < 16; ++l) {
        d.layerBar.LCheck[LayerIndex(g, l)] = StateOf(gl.m_aanLay[l]);
        // If several layers of a group carry state 3, the last one wins. If none does, the group
        // keeps the write layer of the earlier drawing.
        if (gl.m_aanLay[l] == 3) {
          d.layerBar.FR_ban[g] = static_cast<uint8_t>(l);
          hit(kWriteLayerFound);
        }
      }
    }
    if (h.m_nWriteGLay > 15) hit(kWriteGroupCut);
    const uint8_t w = static_cast<uint8_t>(std::min<uint32_t>(h.m_nWriteGLay, 15));
    d.FWriteGrupe_No = w;
    // This must follow the loop above, which may change FR_ban[w].
    d.FWriteReiya_No = d.layerBar.FR_ban[w];
    for (int g = 0; g < 16; ++g) {
      for (int l = 0; l < 16; ++l) {
        const uint8_t gs = d.layerBar.LGCheck[g], ls = d.layerBar.LCheck[LayerIndex(g, l)];
        // A hidden group hides its layers, a group in state 1 holds visible layers down to 1, and
        // a group in state 2 leaves them as they are. Group 1 with layer 2 gives 1.
        effective_[LayerIndex(g, l)] = gs == 0 ? 0 : gs == 1 ? (ls == 0 ? 0 : 1) : ls;
      }
    }
    const uint32_t screen = o_.jGamencol_Han ? h.m_Pen[0].m_m_aPenColor : static_cast<uint32_t>(o_.syo_gcolor);
    // Pen 0 is the background pen: it carries the screen colour.
    d.pens.Pen_color[0] = screen;
    // Asked for, the file's background is the screen's too; otherwise the screen keeps its own.
    if (o_.jGamencol_Han) d.Color = screen;
    // In view mode pen 0 is included, so with jSencol_Han the file's colour replaces the screen
    // colour set just above.
    const int firstPen = view_ ? 0 : 1;
    for (int i = firstPen; i <= 9; ++i) {
      if (o_.jSencol_Han) {
        d.pens.Pen_color[i] = h.m_Pen[i].m_m_aPenColor;
        d.pens.PrPen_color[i] = h.m_PrtPen[i].m_aPrtpenColor;
      }
      // Print widths and dot radii are taken even when the file's colours are not wanted. A width
      // of 300 is cut to 255.
      d.pens.Pen_width[i] = static_cast<uint8_t>(std::min<uint32_t>(h.m_PrtPen[i].m_anPrtPenWidth, 255));
      d.pens.Pen_Tenkei[i] = static_cast<float>(h.m_PrtPen[i].m_adPrtTenHankei);
    }
    // The drawing counts styles from 1 and the file from 0. Sizes become tenths, so 2.5 is stored
    // as 25.
    for (int k = 1; k <= 10; ++k) {
      const JWWMojiStyle& m = h.m_Moji[k - 1];
      d.FMyMoziRetu[k].Haba = ClampWord(Nearest(m.m_adMojiX * 10));
      d.FMyMoziRetu[k].takasa = ClampWord(Nearest(m.m_adMojiy * 10));
      d.FMyMoziRetu[k].Pitch = ClampSmallInt(Nearest(m.m_adMojiD * 10));
    }
    d.JwFile_Koment = JwwStringText(h.m_strMemo);
    for (int i = 0; i < 256; ++i) d.names.layer[i] = JwwStringText(h.m_aStrLayName[i]);
    for (int g = 0; g < 16; ++g) d.names.group[g] = JwwStringText(h.m_aStrGLayName[g]);

    // This order fixes both the order of the elements and the numbering of text styles: free texts
    // claim their slots before the dimension texts do.
    for (const CDataSen& s : a_.JwwSen) line(s, s.Root, s.Root);
    for (const CDataTen& t : a_.JwwTen) point(t, t.Root);
    for (const CDataEnko& e : a_.JwwEnko) arc(e);
    for (const CDataMoji& m : a_.JwwMoji) text(m, m.Root, m.Root);
    for (const CDataSunpou& s : a_.JwwSunpou) dimension(s);
    out_.solids = static_cast<int64_t>(a_.JwwSolid.size());
    return std::move(out_);
  }

 private:
  void hit(Branch b) { ++out_.branch[b]; }

  // Attributes from the entity's own common part, group and layer from `place`.
  Rdata base(ZuDrawType kind, const CData& own, const CData& place) {
    Rdata r;
    r.ztyp = kind;
    r.col = kind == DrMozi ? ColOfText(own.m_nPenColor) : ColOfLine(own.m_nPenColor);
    r.typ = TypOf(own.m_nPenStyle);
    // Points have no line type to keep; a pen style of 100 on them only announces extra fields.
    if (kind != DrTen && own.m_nPenStyle >= kFirstJwwOnlyLineType) SetJwwLineType(r, own.m_nPenStyle);
    r.glp = GlpOf(place.m_nGLayer);
    r.lay = LayOf(place.m_nLayer);
    SetCurveGroup(r, own.m_lGroup);
    return r;
  }
  bool hidden(const Rdata& r) {
    // Outside view mode entities on hidden layers are opened too. The entity methods ask this
    // before their other checks, so a hidden entity counts under no other entity branch, and a
    // hidden text claims no style slot.
    if (!view_ || effective_[LayerIndex(r.glp, r.lay)] != 0) return false;
    hit(kHiddenInView);
    return true;
  }
  void add(const Rdata& r) {
    // CheckFileRecord has the last word. The branches are counted before this, so they show what
    // the model chose, not what was accepted.
    if (CheckFileRecord(r) == FileRecord::Accepted) out_.elements.push_back(r);
  }

  void line(const CDataSen& s, const CData& own, const CData& place) {
    Rdata r = base(DrSen, own, place);
    if (hidden(r)) return;
    r.x1 = s.m_start_x + off_.dx;
    r.y1 = s.m_start_y + off_.dy;
    r.x2 = s.m_end_x + off_.dx;
    r.y2 = s.m_end_y + off_.dy;
    // A coordinate that is NaN or infinite in the file stays so after the offset is added, so one
    // test after the shift is enough.
    if (!std::isfinite(r.x1) || !std::isfinite(r.y1) || !std::isfinite(r.x2) || !std::isfinite(r.y2)) {
      hit(kLineNotNumber);
      return;
    }
    if (JwwLineType(r) != 0) hit(kJwwOnlyLineType);
    if (CurveGroup(r) != 0) hit(kCurveGroup);
    // A line with colour 0 is counted apart but still added.
    hit(r.col == 0 ? kLinePenless : kLineKept);
    add(r);
  }

  void point(const CDataTen& t, const CData& place) {
    Rdata r = base(DrTen, t.Root, place);
    if (hidden(r)) return;
    // This looks at the file's own coordinates, before the offset. Both must be near zero, so (0,
    // 5) is kept. A NaN fails the comparison and goes on to the finite test below.
    if (std::fabs(t.m_start_x) <= 0.0001 && std::fabs(t.m_start_y) <= 0.0001) return hit(kPointAtCentre);
    // The whole word must equal 8192; a point with further bits set is kept.
    if (t.Root.m_sFlg == 8192) return hit(kPointFlagged);
    r.tx1 = t.m_start_x + off_.dx;
    r.ty1 = t.m_start_y + off_.dy;
    if (!std::isfinite(r.tx1) || !std::isfinite(r.ty1)) return hit(kPointNotNumber);
    // The number itself is kept rather than a yes or no, since a save writes it back.
    r.tkakudo = t.m_bKariten;
    if (t.m_bKariten != 0) hit(kPointTemporary);
    hit(kPointKept);
    add(r);
  }

  void arc(const CDataEnko& e) {
    Rdata r = base(Dren, e.Root, e.Root);
    if (hidden(r)) return;
    r.ex1 = e.m_start_x + off_.dx;
    r.ey1 = e.m_start_y + off_.dy;
    if (!std::isfinite(r.ex1) || !std::isfinite(r.ey1)) return hit(kArcNoRadius);
    // A negative radius loses its sign. An infinite one becomes 0 and is dropped further down, as
    // is NaN, which fabs lets through.
    r.r = std::isinf(e.m_dHankei) ? 0.0 : std::fabs(e.m_dHankei);
    r.henpei = std::fabs(e.m_dHenpeiRitsu);
    // The drawing holds two ends in degrees, running upward from kaisikaku, where the file has a
    // start and a signed sweep in radians. Start 350 with sweep 20 gives 350 to 10; start 90 with
    // sweep -30 swaps the ends and gives 60 to 90.
    const double a = e.m_radKaishiKaku * 180 / kPi, s = e.m_radEnkoKaku * 180 / kPi;
    if (s >= 0) {
      r.kaisikaku = Wrap(a);
      r.syurokaku = Wrap(a + s);
    } else {
      hit(kArcNegativeSweep);
      r.kaisikaku = Wrap(a + s);
      r.syurokaku = Wrap(a);
    }
    // A long sweep alone doesn't make a whole figure; its ends must meet too. From 0, a sweep of
    // 720 is whole, but 361 leaves an arc from 0 to 1.
    if (e.m_bZenEnFlg == 1 || (std::fabs(s) >= 359.999 && std::fabs(r.syurokaku - r.kaisikaku) < 0.001)) {
      r.kaisikaku = r.syurokaku = 0;
      hit(kArcWhole);
    } else if (std::fabs(r.syurokaku - r.kaisikaku) < 0.001) {
      // Equal ends mean a whole figure in the drawing, so an arc this narrow is dropped rather
      // than opened as a full circle.
      return hit(kArcNarrow);
    }
    r.katamuki = Wrap(e.m_radKatamukiKaku * 180 / kPi);
    // NaN compares unequal to 0, hence the separate isnan test. Whole figures pass here too, so a
    // circle without radius counts under both kArcWhole and kArcNoRadius.
    if (!(r.r != 0) || std::isnan(r.r)) return hit(kArcNoRadius);
    if (!(r.henpei != 0) || std::isnan(r.henpei)) return hit(kArcFlat);
    hit(r.col == 0 ? kArcPenless : kArcKept);
    add(r);
  }

  // Returns false when the text is not added.
  bool text(const CDataMoji& m, const CData& own, const CData& place, uint8_t typFrom = 0, bool useTyp = false,
            uint16_t flags = 0, bool useFlags = false) {
    Rdata r = base(DrMozi, own, place);
    // Used for dimension texts. The 0 replaces a JWW-only type that base may have taken from the
    // text's own pen style.
    if (useTyp) {
      r.typ = TypOf(typFrom);
      SetJwwLineType(r, typFrom >= kFirstJwwOnlyLineType ? typFrom : 0);
    }
    // Only the low byte of the flags is kept, so 0x0120 gives 32, the value counted as vertical
    // below.
    r.y_t = static_cast<uint8_t>((useFlags ? flags : own.m_sFlg) & 0xFF);
    if (hidden(r)) return false;
    r.mx1 = m.m_start_x + off_.dx;
    r.my1 = m.m_start_y + off_.dy;
    r.mx2 = m.m_end_x + off_.dx;
    r.my2 = m.m_end_y + off_.dy;
    if (!std::isfinite(r.mx1) || !std::isfinite(r.my1) || !std::isfinite(r.mx2) || !std::isfinite(r.my2)) {
      hit(kTextNotNumber);
      return false;
    }
    r.kakudo = m.m_degKakudo;
    // Sizes or an angle that are no finite numbers leave nothing to draw.
    if (!std::isfinite(m.m_dSizeX) || !std::isfinite(m.m_dSizeY) || !std::isfinite(m.m_dKankaku) ||
        !std::isfinite(m.m_degKakudo)) {
      hit(kTextNotNumber);
      return false;
    }
    // The element keeps sizes in tenths at 32 bits, while the style slot holds them cut to a word.
    // The suffix made by style uses these wider numbers.
    r.m_h = ClampInt(Nearest(m.m_dSizeY * 10));
    r.m_w = ClampInt(Nearest(m.m_dSizeX * 10));
    r.m_pt = ClampSmallInt(Nearest(m.m_dKankaku * 10));
    r.itaric = m.m_nMojiShu >= 1000 ? 1 : 0;
    r.futosa = 1;
    r.f_no = 1;
    const QString font = m.m_strFontName.isEmpty() ? QString::fromUtf8("ＭＳ ゴシック") : JwwStringText(m.m_strFontName);
    QString suffix;
    // This comes before the blank test, so a text that is then dropped as blank may still have
    // claimed a slot. Moving it would renumber later styles.
    r.no = style(r.m_w, r.m_h, r.m_pt, r.col, font, suffix);
    const QString s = JwwStringText(m.m_string);
    int from = 0, to = static_cast<int>(s.size());
    while (from < to && s[from].unicode() <= 32) ++from;
    while (to > from && s[to - 1].unicode() <= 32) --to;
    // The trimming only decides whether anything is left; the string is stored with its blanks. A
    // full-width space has a code above 32 and counts as content.
    if (from == to) {
      hit(kTextBlank);
      return false;
    }
    if (r.y_t == 32) hit(kTextVertical);
    if (r.itaric) hit(kTextItalic);
    if (!suffix.isEmpty()) hit(kTextSuffix);
    out_.strings.append(s + suffix);
    r.s = static_cast<int32_t>(out_.strings.size() - 1);
    hit(kTextKept);
    add(r);
    return true;
  }

  uint8_t style(int32_t w, int32_t h, int32_t p, uint8_t c, const QString& font, QString& suffix) {
    TRRmoziretu2& st = out_.drawing->FMyMoziRetu;
    // The name is cut before it is compared as well as before it is stored; otherwise a long name
    // would never match the slot it had filled.
    const QByteArray f = CutCp932(ToCp932(font), ShortString80::kCapacity);
    for (int i = 1; i <= 60; ++i) {
      Rmoziretu2& s = st[i];
      // A slot not yet marked in this run still holds the earlier drawing's style and is
      // overwritten without comparison. Slots fill from 1 upward, so once an unmarked one is
      // reached, all the marked ones have been compared.
      if (!marks_[i]) {
        s.Haba = ClampWord(w);
        s.takasa = ClampWord(h);
        s.Pitch = ClampSmallInt(p);
        // The colour comes from the pen table, so run must load the pens before any text. Without
        // jSencol_Han the slot keeps its old colour, and texts that differ in colour alone share a
        // slot.
        if (o_.jSencol_Han) s.col = out_.drawing->pens.Pen_color[c];
        if (o_.jFontMei_Han) {
          s.fontname.assign(f);
          s.Pfontname.assign(f);
        }
        marks_[i] = true;
        hit(kTextNewStyle);
        return static_cast<uint8_t>(i);
      }
      // The wanted sizes are clamped as the stored ones were, so two widths above 65535 count as
      // equal.
      const bool same = s.Haba == ClampWord(w) && s.takasa == ClampWord(h) && s.Pitch == ClampSmallInt(p) &&
                        (!o_.jSencol_Han || s.col == out_.drawing->pens.Pen_color[c]) &&
                        (!o_.jFontMei_Han || s.fontname.bytes() == f);
      if (same) {
        hit(kTextSameStyle);
        return static_cast<uint8_t>(i);
      }
    }
    // With all 60 slots taken by other styles, the text uses slot 60 and carries its own sizes,
    // for example "##35/40/5/0/0/0". ReadSuffix takes them off again on a save.
    suffix = QStringLiteral("##%1/%2/%3/0/0/0").arg(w).arg(h).arg(p);
    return 60;
  }

  void dimension(const CDataSunpou& s) {
    // The text takes its colour from its own part and its line type and writing direction from the
    // dimension's; everything takes the dimension's group and layer.
    CData textRoot = s.Moji.Root;
    textRoot.m_lGroup = s.Root.m_lGroup;
    // The text decides for the whole dimension: if it is blank, hidden or not finite, the line and
    // points are left out as well.
    if (!text(s.Moji, textRoot, s.Root, s.Root.m_nPenStyle, true, s.Root.m_sFlg, true)) {
      hit(kDimensionEmpty);
      return;
    }
    hit(kDimensionKept);
    // The line keeps its own pen but takes the dimension's place. Each part passes its own checks,
    // so a dropped line doesn't stop the points. The members m_SenHo1, m_SenHo2, m_TenHo1 and
    // m_TenHo2 give no elements.
    line(s.Sen, s.Sen.Root, s.Root);
    point(s.m_Ten1, s.Root);
    point(s.m_Ten2, s.Root);
  }

  const JwwArchive& a_;
  const JwwOpenSettingsRec o_;
  const bool view_;
  Opened out_;
  JwwPaperOffset off_;
  std::array<uint8_t, 256> effective_{};
  // Styles are numbered from 1 to 60, so entry 0 stays unused.
  std::array<bool, 61> marks_{};
};

// ---- Writing --------------------------------------------------------------------------------

inline uint32_t StateToFile(uint8_t s) { return s <= 1 ? s : 2; }
// Colours above 8 are cut to 8, and SaveModel counts each such element in penColours.
inline uint16_t PenOfLine(uint8_t col) { return col < 9 ? col : 8; }

// The pen a text style is written with: the first of pens 1..8 showing the style's colour, else 2.
inline uint16_t TextStylePen(const Drawing& d, int n) {
  if (n > 60) return 2;
  for (int i = 1; i <= 8; ++i)
    if (d.pens.Pen_color[i] == d.FMyMoziRetu[n].col) return static_cast<uint16_t>(i);
  // Pen 2 can thus be a real match or the fallback; SaveModel compares the colours to tell them
  // apart.
  return 2;
}

// The sizes a string carries after "##" (width, height, spacing in 0.1 mm), as a save reads them.
struct Suffix {
  QString text;
  int32_t w = 0, h = 0, p = 0;
};
inline bool ReadSuffix(const QString& s, Suffix& out) {
  // "AB##35/40/5/0/0/0" gives the text "AB" with sizes 35, 40 and 5. A string that begins with
  // "##" has no text before it and is left as it is.
  if (s.size() <= 7) return false;
  const qsizetype at = s.indexOf(QStringLiteral("##"));
  if (at < 1) return false;
  const QStringList f = s.mid(at + 2).split(QLatin1Char('/'));
  auto number = [&](int i) {
    bool ok = false;
    // A missing or unreadable field counts as 0. For the width or height that rejects the suffix;
    // the spacing is simply 0.
    const double v = i < f.size() ? f[i].trimmed().toDouble(&ok) : 0;
    return ok && std::isfinite(v) ? v : 0.0;
  };
  const double w = number(0), h = number(1), p = number(2);
  // This is tested before the fraction is cut off, so a width of 0.5 passes and becomes 0.
  if (!(w > 0 && h > 0)) return false;
  out.text = s.left(at);
  // The value is clamped before the cast, because converting a double beyond the int32 range is
  // undefined.
  out.w = static_cast<int32_t>(std::clamp(std::trunc(w), -2147483648.0, 2147483647.0));
  out.h = static_cast<int32_t>(std::clamp(std::trunc(h), -2147483648.0, 2147483647.0));
  out.p = static_cast<int32_t>(std::clamp(std::trunc(p), -2147483648.0, 2147483647.0));
  return true;
}

// Text that CP932 cannot hold whole.
inline bool Recoded(const QString& s) { return FromCp932(ToCp932(s)) != s; }

// What the model says a save writes, and what it says is lost.
enum SaveBranch : int {
  kSaveLine, kSavePoint, kSaveTemporary, kSaveArc, kSaveWholeArc, kSaveNarrowArc, kSaveText, kSaveSuffix,
  kSaveNoSuffix, kSaveKindZero, kSaveNoPen, kSaveEmptyText, kSaveUnwritable, kSavePenCut, kSaveJwwLineType,
  kSaveCurveGroup, kSaveRecoded, kSaveBranchCount
};

struct Saved {
  JwwArchive archive;
  std::array<int64_t, kSaveBranchCount> branch{};
  int64_t penColours = 0, unwritable = 0, textsRecoded = 0, textStyles = 0;
  int64_t layerNamesRecoded = 0, groupNamesRecoded = 0, commentsRecoded = 0;
};

inline CData RootOf(const Rdata& r, uint16_t pen, uint16_t flags) {
  CData c;
  c.m_lGroup = CurveGroup(r);
  // A JWW-only type goes back into the pen style it came from. Points are excepted, since style
  // 100 on them would announce extra fields.
  c.m_nPenStyle = JwwLineType(r) != 0 && r.ztyp != DrTen ? JwwLineType(r) : r.typ;
  c.m_nPenColor = pen;
  c.m_nPenWidth = 1;
  c.m_nLayer = r.lay;
  c.m_nGLayer = r.glp;
  c.m_sFlg = flags;
  return c;
}

inline Saved SaveModel(const Drawing& d) {
  Saved out;
  JwwArchive& a = out.archive;
  JWWHead& h = a.JWWHd;
  // The defaults must come first, as the lines below replace only part of them.
  jwwHeadInit(h);
  h.m_nZumen = d.FPapa_No;
  const JwwPaperOffset off = Offset(d.FPapa_No);
  for (int g = 0; g < 16; ++g) {
    h.GLay[g].m_adScale = d.FGrupe_Scale[g];
    // The write group is saved as 3 whatever its state in the drawing, so one that was hidden
    // opens again with state 2. Layers follow the same rule.
    h.GLay[g].m_anGLay = g == d.FWriteGrupe_No ? 3 : StateToFile(d.layerBar.LGCheck[g]);
    for (int l = 0; l < 16; ++l)
      h.GLay[g].m_aanLay[l] = l == d.layerBar.FR_ban[g] ? 3 : StateToFile(d.layerBar.LCheck[LayerIndex(g, l)]);
  }
  h.m_nWriteGLay = d.FWriteGrupe_No;
  // For pen 0 only the screen colour is saved; its print fields stay as jwwHeadInit left them.
  h.m_Pen[0].m_m_aPenColor = d.pens.Pen_color[0];
  for (int i = 1; i <= 9; ++i) {
    h.m_Pen[i].m_m_aPenColor = d.pens.Pen_color[i];
    h.m_PrtPen[i].m_aPrtpenColor = d.pens.PrPen_color[i];
    h.m_PrtPen[i].m_anPrtPenWidth = d.pens.Pen_width[i];
    h.m_PrtPen[i].m_adPrtTenHankei = d.pens.Pen_Tenkei[i];
  }
  for (int k = 1; k <= 10; ++k) {
    // The reverse of the open: 35 is written as about 3.5, and the rounding in Nearest brings back
    // 35.
    h.m_Moji[k - 1].m_adMojiX = d.FMyMoziRetu[k].Haba * 0.1;
    h.m_Moji[k - 1].m_adMojiy = d.FMyMoziRetu[k].takasa * 0.1;
    h.m_Moji[k - 1].m_adMojiD = d.FMyMoziRetu[k].Pitch * 0.1;
    h.m_Moji[k - 1].m_anMojiCol = TextStylePen(d, k);
  }
  h.m_strMemo = ToCp932(d.JwFile_Koment);
  out.commentsRecoded = Recoded(d.JwFile_Koment) ? 1 : 0;
  for (int i = 0; i < 256; ++i) {
    h.m_aStrLayName[i] = ToCp932(d.names.layer[i]);
    out.layerNamesRecoded += Recoded(d.names.layer[i]) ? 1 : 0;
  }
  for (int g = 0; g < 16; ++g) {
    h.m_aStrGLayName[g] = ToCp932(d.names.group[g]);
    out.groupNamesRecoded += Recoded(d.names.group[g]) ? 1 : 0;
  }

  for (const Rdata& r : d.store.Fdata) {
    auto hit = [&](SaveBranch b) { ++out.branch[b]; };
    if (r.col > 8 && r.ztyp != DrMozi && r.ztyp <= DrTen) hit(kSavePenCut);
    if (JwwLineType(r) != 0 && (r.ztyp == DrSen || r.ztyp == Dren)) hit(kSaveJwwLineType);
    if (CurveGroup(r) != 0 && r.ztyp <= DrTen && r.ztyp != DrBox) hit(kSaveCurveGroup);
    switch (r.ztyp) {
      case DrSen: {
        if (r.col > 8) ++out.penColours;
        hit(kSaveLine);
        a.JwwSen.push_back(CDataSen{RootOf(r, PenOfLine(r.col), 0), r.x1 - off.dx, r.y1 - off.dy, r.x2 - off.dx,
                                    r.y2 - off.dy});
        break;
      }
      case DrTen: {
        if (r.col > 8) ++out.penColours;
        CDataTen t;
        t.Root = RootOf(r, PenOfLine(r.col), 0);
        t.m_start_x = r.tx1 - off.dx;
        t.m_start_y = r.ty1 - off.dy;
        t.m_bKariten = static_cast<uint32_t>(r.tkakudo);  // the flag's number, as read
        hit(t.m_bKariten ? kSaveTemporary : kSavePoint);
        a.JwwTen.push_back(t);
        break;
      }
      case Dren: {
        if (r.col > 8) ++out.penColours;
        CDataEnko e;
        e.Root = RootOf(r, PenOfLine(r.col), 0);
        e.m_start_x = r.ex1 - off.dx;
        e.m_start_y = r.ey1 - off.dy;
        e.m_dHankei = r.r;
        e.m_dHenpeiRitsu = r.henpei;
        e.m_radKatamukiKaku = r.katamuki * kPi / 180;
        // Narrower than an open keeps: written as the whole figure it is drawn as.
        hit(kSaveArc);
        // The limit is the same 0.001 as in OpenModel::arc, which would drop such an arc if it
        // were written with its narrow sweep.
        if (std::fabs(r.syurokaku - r.kaisikaku) < 0.001) {
          hit(r.syurokaku == r.kaisikaku ? kSaveWholeArc : kSaveNarrowArc);
          e.m_bZenEnFlg = 1;
          e.m_radKaishiKaku = 0;
          // Slightly more than 2 * kPi, so the sweep alone also passes the 359.999 limit of an
          // open.
          e.m_radEnkoKaku = 6.2831854820251465;
        } else {
          e.m_radKaishiKaku = Normalize(r.kaisikaku) * kPi / 180;
          // The sweep is written as a positive angle: from 350 to 10 the difference of -340
          // becomes 20.
          e.m_radEnkoKaku = Normalize(r.syurokaku - r.kaisikaku) * kPi / 180;
        }
        a.JwwEnko.push_back(e);
        break;
      }
      case DrMozi: {
        // value() gives an empty string for an index outside the list, so such a text is counted
        // as unwritable too.
        const QString s = d.store.FStrList.value(r.s);
        if (s.isEmpty()) {
          hit(kSaveEmptyText);
          ++out.unwritable;  // a text without characters has no record
          break;
        }
        CDataMoji m;
        m.Root = RootOf(r, TextStylePen(d, r.no), r.y_t);
        m.m_start_x = r.mx1 - off.dx;
        m.m_start_y = r.my1 - off.dy;
        m.m_end_x = r.mx2 - off.dx;
        m.m_end_y = r.my2 - off.dy;
        m.m_degKakudo = r.kakudo;
        // The header holds ten text styles, so a higher style number is written as 0 and the sizes
        // in the record itself carry the style.
        m.m_nMojiShu = r.no <= 10 ? r.no : 0;
        hit(kSaveText);
        if (r.no > 10) hit(kSaveKindZero);
        if (m.Root.m_nPenColor == 2 && d.pens.Pen_color[2] != d.FMyMoziRetu[r.no].col) hit(kSaveNoPen);
        const Rmoziretu2& st = d.FMyMoziRetu[std::min<int>(r.no, 60)];
        Suffix x;
        QString text = s;
        // Sizes from a suffix take precedence over those of the slot, and the suffix is removed
        // from the text. The font still comes from the slot.
        if (ReadSuffix(s, x)) {
          hit(kSaveSuffix);
          text = x.text;
          m.m_dSizeX = x.w * 0.1;
          m.m_dSizeY = x.h * 0.1;
          m.m_dKankaku = x.p * 0.1;
        } else {
          // The "##" doesn't introduce usable sizes here, so it is written as part of the text.
          if (s.contains(QStringLiteral("##"))) hit(kSaveNoSuffix);
          m.m_dSizeX = st.Haba * 0.1;
          m.m_dSizeY = st.takasa * 0.1;
          m.m_dKankaku = st.Pitch * 0.1;
        }
        if (Recoded(text)) {
          hit(kSaveRecoded);
          ++out.textsRecoded;
        }
        m.m_string = ToCp932(text);
        // The slot already holds CP932 bytes, so they are written without conversion; only the
        // default name needs it.
        m.m_strFontName = st.fontname.len ? st.fontname.bytes() : ToCp932(QString::fromUtf8("ＭＳ ゴシック"));
        a.JwwMoji.push_back(m);
        break;
      }
      default:
        // These three kinds have no record and count as lost. Any other kind that reaches this
        // point is passed over without being counted.
        if (r.ztyp == DrBox || r.ztyp == Drboxsen || r.ztyp == Drsankaku) {
          hit(kSaveUnwritable);
          ++out.unwritable;
        }
        break;
    }
  }
  return out;
}

}  // namespace kelvo::jww_model
