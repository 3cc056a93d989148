// JWW records to a drawing: paper, scales, states, pens, text styles and names, every supported
// entity, and the expansion of block inserts into plain elements.
#include "files/jww_archive.h"
#include "files/jww_attributes.h"
#include "files/jww_convert.h"
#include "files/jww_convert_rules.h"
#include "files/block_placement.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/numeric.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace kelvo {

namespace {

using jww_rules::ArcTooNarrow;
using jww_rules::Deg;
using jww_rules::Finite;

// Attribute rules, from a JWW CData to an element.
uint8_t LineCol(uint16_t c) { return c < 9 ? static_cast<uint8_t>(c) : 2; }
uint8_t TextCol(uint16_t c) { return c < 9 ? static_cast<uint8_t>(c) : 8; }
uint8_t PenStyle(uint8_t s) { return s >= 1 && s <= 9 ? s : 1; }
uint8_t GroupOf(uint16_t g) { return static_cast<uint8_t>(g <= 15 ? g : g <= 255 ? g / 16 : 0); }
uint8_t LayerOf(uint16_t l) { return static_cast<uint8_t>(l <= 15 ? l : 15); }
// A JWW group or layer state to the bar's state: hidden, shown, editable.
uint8_t StateOf(uint32_t s) { return s == 0 ? 0 : s == 1 ? 1 : 2; }

// Nearest integer, halves to even, saturated (callers pass finite values).
int32_t Nearest(double x) { return RoundInt32Sat(x); }
uint16_t ClampWord(int64_t v) { return static_cast<uint16_t>(std::clamp<int64_t>(v, 0, 65535)); }
int16_t ClampSmallInt(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767)); }
uint8_t ClampByte(uint32_t v) { return static_cast<uint8_t>(std::min<uint32_t>(v, 255)); }

// Characters 0..32 at both ends do not count: a text of nothing else is not added.
bool HasVisibleCharacter(const QString& s) {
  for (QChar c : s)
    if (c.unicode() > 32) return true;
  return false;
}

// The font of a text as a style holds it: CP932 bytes, at most 80, "ＭＳ ゴシック" when empty.
QByteArray StyleFontBytes(const QByteArray& archiveString) {
  QByteArray bytes = IsJwwUtf16String(archiveString) ? ToCp932Cut(JwwStringText(archiveString), 80)
                                                     : CutCp932(archiveString, 80);
  if (bytes.isEmpty()) bytes = jww_rules::DefaultFontBytes();
  return bytes;
}

// The placement of a JWW insert: scaled, then turned by the block angle, which is the rotation
// plus half a turn when only the y factor mirrors (how the files hold a block flipped left to right).
BlockPlacement InsertPlacement(const CDataBlock& b) {
  const bool flipped = b.m_dBairitsuY < 0 && b.m_dBairitsuX > 0;
  const double theta = WrapAngle360(Deg(b.m_radKaitenKaku) + (flipped ? 180.0 : 0.0));
  return BlockPlacement::Insert(b.m_DPKijunTen_x, b.m_DPKijunTen_y, b.m_dBairitsuX, b.m_dBairitsuY, theta);
}

bool UsableInsert(const CDataBlock& b) {
  return Finite(b.m_DPKijunTen_x, b.m_DPKijunTen_y, b.m_dBairitsuX, b.m_dBairitsuY, b.m_radKaitenKaku) &&
         b.m_dBairitsuX != 0 && b.m_dBairitsuY != 0;  // a zero scale places nothing
}

// The attribute source of an entity inside a block (group, layer, point drop flag, vertical flag).
struct Context {
  uint16_t glp = 0, lay = 0, sFlg = 0;
  static Context Of(const CData& c) { return Context{c.m_nGLayer, c.m_nLayer, c.m_sFlg}; }
};

class Converter {
 public:
  Converter(const JwwArchive& a, Drawing& d, const JwwOpenSettingsRec& o, JwwOpenMode m)
      : a_(a), d_(d), store_(d.store), opt_(o), view_(m == JwwOpenMode::View) {}

  DrawingFileResult run() {
    readHeader();
    const size_t estimate = a_.JwwSen.size() + a_.JwwTen.size() + a_.JwwEnko.size() + a_.JwwMoji.size() +
                            4 * a_.JwwSunpou.size();
    store_.Fdata.reserve(estimate);
    store_.FStrList.reserve(static_cast<qsizetype>(a_.JwwMoji.size() + a_.JwwSunpou.size()));
    for (const CDataSen& s : a_.JwwSen) line(s, Context::Of(s.Root), nullptr);
    for (const CDataTen& t : a_.JwwTen) point(t, Context::Of(t.Root), nullptr);
    for (const CDataEnko& e : a_.JwwEnko) arc(e, Context::Of(e.Root), nullptr);
    for (const CDataMoji& m : a_.JwwMoji) text(m, m.Root, m.Root.m_nPenColor, Context::Of(m.Root), nullptr);
    for (const CDataSunpou& s : a_.JwwSunpou) dimension(s);
    if (!a_.JwwBlock.empty()) {
      indexDefinitions();
      for (const CDataBlock& b : a_.JwwBlock) {
        if (!UsableInsert(b)) continue;
        if (!expand(b.m_n_Number, InsertPlacement(b), Context::Of(b.Root), /*depth=*/1)) {
          return {false, QStringLiteral("ブロックを展開すると要素が%1個を超えるため、読み込めません。")
                             .arg(kJwwMaxBlockEntities)};
        }
      }
    }
    DrawingFileResult done{true, QString()};
    // The drawing has no filled figure: the solids (those placed by inserts too) are not kept; nor
    // are the pictures the file bundles, which only the native file holds.
    QStringList notKept;
    const int64_t solids = static_cast<int64_t>(a_.JwwSolid.size()) + blockSolids_;
    if (solids > 0) notKept << QStringLiteral("ソリッド %1個").arg(solids);
    if (!a_.JwwBundleImage.empty()) notKept << QStringLiteral("画像 %1個").arg(a_.JwwBundleImage.size());
    done.notKept = notKept.join(u'\n');
    // What is read in another form than the file holds it: said at the open, so that a save back
    // to the file does not change it unnoticed.
    QStringList changed;
    if (a_.longStringsCut > 0)
      changed << QStringLiteral("長すぎる文字列 %1個（%2バイトまでに切り詰めました）")
                     .arg(a_.longStringsCut)
                     .arg(kJwwMaxStringBytes);
    if (a_.longUtf16StringsCut > 0)
      changed << QStringLiteral("長すぎる文字列 %1個（%2文字までに切り詰めました）")
                     .arg(a_.longUtf16StringsCut)
                     .arg(kJwwMaxStringBytes);
    if (otherTextColours_ > 0)
      changed << QStringLiteral("文字の色 %1個（ファイルの線色ではなく文字種の色にしました）").arg(otherTextColours_);
    done.changed = changed.join(u'\n');
    return done;
  }

 private:
  // ---- Header ---------------------------------------------------------------------------------

  void readHeader() {
    const JWWHead& h = a_.JWWHd;
    // Paper codes beyond the paper table share the offset of code 11, so they become 11.
    const uint32_t paper = h.m_nZumen & 0xFF;
    d_.FPapa_No = static_cast<uint8_t>(paper <= 14 ? paper : 11);
    const JwwPaperOffset off = JwwPaperHalfSize(d_.FPapa_No);
    dx_ = off.dx;
    dy_ = off.dy;

    LayerBarStates& bar = d_.layerBar;
    for (int g = 0; g < kGroups; ++g) {
      const JWWGLay& gl = h.GLay[g];
      // A scale that is no positive number would make every real length meaningless.
      d_.FGrupe_Scale[g] = std::isfinite(gl.m_adScale) && gl.m_adScale > 0 ? gl.m_adScale : 1.0;
      bar.LGCheck[g] = StateOf(gl.m_anGLay);
      for (int l = 0; l < kLayers; ++l) {
        bar.LCheck[LayerIndex(g, l)] = StateOf(gl.m_aanLay[l]);
        if (gl.m_aanLay[l] == 3) bar.FR_ban[g] = static_cast<uint8_t>(l);
      }
    }
    const uint8_t w = static_cast<uint8_t>(std::min<uint32_t>(h.m_nWriteGLay, kGroups - 1));
    d_.FWriteGrupe_No = w;
    d_.FWriteReiya_No = bar.FR_ban[w];

    for (int g = 0; g < kGroups; ++g) {
      for (int l = 0; l < kLayers; ++l) {
        const int i = LayerIndex(g, l);
        const uint8_t gs = bar.LGCheck[g], ls = bar.LCheck[i];
        store_.FRead_Check[i] = gs == 0 ? 0 : gs == 1 ? (ls == 0 ? 0 : 1) : ls;
      }
    }

    PenTables& pens = d_.pens;
    pens.Pen_color[0] = opt_.jGamencol_Han ? h.m_Pen[0].m_m_aPenColor : static_cast<uint32_t>(opt_.syo_gcolor);
    // With its switch on, the file's background is the screen's; off, the screen keeps its own.
    if (opt_.jGamencol_Han) d_.Color = pens.Pen_color[0];
    const int firstPen = view_ ? 0 : 1;
    if (opt_.jSencol_Han) {
      for (int i = firstPen; i <= 9; ++i) {
        pens.Pen_color[i] = h.m_Pen[i].m_m_aPenColor;
        pens.PrPen_color[i] = h.m_PrtPen[i].m_aPrtpenColor;
      }
    }
    for (int i = firstPen; i <= 9; ++i) {
      pens.Pen_width[i] = ClampByte(h.m_PrtPen[i].m_anPrtPenWidth);
      pens.Pen_Tenkei[i] = static_cast<float>(h.m_PrtPen[i].m_adPrtTenHankei);
    }

    for (int k = 1; k <= 10; ++k) {
      const JWWMojiStyle& m = h.m_Moji[k - 1];
      Rmoziretu2& style = d_.FMyMoziRetu[k];
      style.Haba = ClampWord(Nearest(m.m_adMojiX * 10));
      style.takasa = ClampWord(Nearest(m.m_adMojiy * 10));
      style.Pitch = ClampSmallInt(Nearest(m.m_adMojiD * 10));
    }

    grid(h);
    d_.JwFile_Koment = JwwStringText(h.m_strMemo);
    // Names are kept whole, so that a save gives them back; the layer bar shortens them itself.
    for (int i = 0; i < kGroups * kLayers; ++i) d_.names.layer[i] = JwwStringText(h.m_aStrLayName[i]);
    for (int g = 0; g < kGroups; ++g) d_.names.group[g] = JwwStringText(h.m_aStrGLayName[g]);
  }

  // The header's grid: shown with its divisor (1..4; any other mode not 0 shows it undivided),
  // pitches (a negative x pitch marks real lengths, else paper lengths) and base point. A header
  // whose values are no finite numbers leaves the grid the drawing had.
  void grid(const JWWHead& h) {
    if (!Finite(h.m_dMemoriX, h.m_dMemoriY, h.m_DpMemoriKijunTen_x, h.m_DpMemoriKijunTen_y)) return;
    GridSettings& g = d_.grid;
    g.FGridview = static_cast<uint8_t>(h.m_nMemoriMode <= 4 ? h.m_nMemoriMode : 1);
    g.FGridType = !std::signbit(h.m_dMemoriX);
    g.Grd_x = std::abs(h.m_dMemoriX);
    g.Grd_y = std::abs(h.m_dMemoriY);
    g.Grd_kx = h.m_DpMemoriKijunTen_x + dx_;
    g.Grd_ky = h.m_DpMemoriKijunTen_y + dy_;
    g.Grd_Kakudo = 0;
  }

  // ---- Entities -------------------------------------------------------------------------------

  // The head of every element: its kind, the pen colour given, the line type of `attr`, group and
  // layer of the context. False when a preview leaves out that layer.
  bool head(Rdata& r, ZuDrawType kind, uint8_t col, const CData& attr, const Context& ctx) const {
    r.ztyp = kind;
    r.col = col;
    r.typ = PenStyle(attr.m_nPenStyle);
    r.glp = GroupOf(ctx.glp);
    r.lay = LayerOf(ctx.lay);
    // What the drawing does not use but a JWW save writes back: the curve/group attribute and a
    // line type of the file's own (random and double-pitch lines), drawn meanwhile as `typ`. On a
    // point the pen style is no line type (100 marks its symbol fields).
    SetCurveGroup(r, attr.m_lGroup);
    if (kind != DrTen && attr.m_nPenStyle >= kFirstJwwOnlyLineType) SetJwwLineType(r, attr.m_nPenStyle);
    return !view_ || store_.FRead_Check[LayerIndex(r.glp, r.lay)] != 0;
  }

  // Places an element given in definition (or sheet-centre) coordinates on the sheet: by the
  // insert's placement when there is one, then by the paper offset. False when nothing is left.
  bool place(Rdata& r, const BlockPlacement* p, double* along = nullptr, double* across = nullptr) const {
    // Every insert of a block would place the same curve numbers: expanded contents join no curve.
    if (p) SetCurveGroup(r, 0);
    if (p && !PlaceElement(r, *p, along, across)) return false;
    PlaceElement(r, BlockPlacement::ScaleMove(1, dx_, dy_));
    return true;
  }

  // A line; `ctx` gives group and layer, the line itself pen colour and line type.
  void line(const CDataSen& s, const Context& ctx, const BlockPlacement* p) {
    Rdata r;
    if (!head(r, DrSen, LineCol(s.Root.m_nPenColor), s.Root, ctx)) return;
    r.x1 = s.m_start_x, r.y1 = s.m_start_y, r.x2 = s.m_end_x, r.y2 = s.m_end_y;
    if (!place(r, p) || !Finite(r.x1, r.y1, r.x2, r.y2)) return;
    add(r);
  }

  void point(const CDataTen& t, const Context& ctx, const BlockPlacement* p) {
    Rdata r;
    if (!head(r, DrTen, LineCol(t.Root.m_nPenColor), t.Root, ctx)) return;
    // A point at the origin (the sheet's centre, or the definition's origin) or flagged 8192 is
    // a construction mark, not a point of the drawing.
    if (std::abs(t.m_start_x) <= 0.0001 && std::abs(t.m_start_y) <= 0.0001) return;
    if (ctx.sFlg == 8192) return;
    r.tx1 = t.m_start_x, r.ty1 = t.m_start_y;
    if (!place(r, p) || !Finite(r.tx1, r.ty1)) return;
    r.tkakudo = t.m_bKariten;
    add(r);
  }

  void arc(const CDataEnko& e, const Context& ctx, const BlockPlacement* p) {
    Rdata r;
    if (!head(r, Dren, LineCol(e.Root.m_nPenColor), e.Root, ctx)) return;
    if (!Finite(e.m_start_x, e.m_start_y, e.m_radKaishiKaku, e.m_radEnkoKaku, e.m_radKatamukiKaku,
                e.m_dHenpeiRitsu, e.m_dHankei))
      return;  // an infinite radius gives no arc either
    const double a = Deg(e.m_radKaishiKaku), s = Deg(e.m_radEnkoKaku);
    bool whole = e.m_bZenEnFlg == 1;
    r.ex1 = e.m_start_x;
    r.ey1 = e.m_start_y;
    r.r = std::abs(e.m_dHankei);
    r.henpei = std::abs(e.m_dHenpeiRitsu);
    r.kaisikaku = whole ? 0 : WrapAngle360(s >= 0 ? a : a + s);
    r.syurokaku = whole ? 0 : WrapAngle360(s >= 0 ? a + s : a);
    // A sweep of a whole turn whose ends meet is the whole figure, flagged or not: a file whose
    // writer leaves the flag off (or stores the turn in single precision, a hair over 2 pi) keeps
    // its circles, which the meeting ends would otherwise drop as too narrow.
    if (!whole && std::abs(s) >= 360 - jww_rules::kNarrowestArc && ArcTooNarrow(r.kaisikaku, r.syurokaku))
      whole = true, r.kaisikaku = 0, r.syurokaku = 0;
    r.katamuki = WrapAngle360(Deg(e.m_radKatamukiKaku));
    if (!whole && ArcTooNarrow(r.kaisikaku, r.syurokaku)) return;
    if (!Finite(r.r, r.henpei) || r.r == 0 || r.henpei == 0) return;
    if (!place(r, p) || !Finite(r.ex1, r.ey1, r.r, r.henpei)) return;
    if (!whole && ArcTooNarrow(r.kaisikaku, r.syurokaku)) return;
    add(r);
  }

  // A text. `attr` gives the line type, `pen` the pen colour, `ctx` group, layer and the vertical
  // flag; at top level all three are the text's own.
  void text(const CDataMoji& m, const CData& attr, uint16_t pen, const Context& ctx, const BlockPlacement* p,
            uint8_t futosa = 1) {
    Rdata r;
    if (!head(r, DrMozi, TextCol(pen), attr, ctx)) return;
    r.y_t = static_cast<uint8_t>(ctx.sFlg & 0xFF);
    if (!Finite(m.m_start_x, m.m_start_y, m.m_end_x, m.m_end_y, m.m_dSizeX, m.m_dSizeY, m.m_dKankaku,
                m.m_degKakudo))
      return;
    r.mx1 = m.m_start_x, r.my1 = m.m_start_y, r.mx2 = m.m_end_x, r.my2 = m.m_end_y;
    r.kakudo = m.m_degKakudo;
    // A placed text keeps its glyphs readable: its width and spacing take the run's growth, its
    // height the growth across it.
    double along = 1, across = 1;
    if (!place(r, p, &along, &across) || !Finite(r.mx1, r.my1, r.mx2, r.my2)) return;
    if (!p) r.kakudo = m.m_degKakudo;
    r.m_h = Nearest(m.m_dSizeY * 10 * across);
    r.m_w = Nearest(m.m_dSizeX * 10 * along);
    r.m_pt = ClampSmallInt(Nearest(m.m_dKankaku * 10 * along));
    r.itaric = m.m_nMojiShu >= 1000 ? 1 : 0;
    r.futosa = futosa;
    r.f_no = 1;

    // The style is taken before the string is looked at: a text without visible characters is
    // not added but still holds its style, so the styles are numbered as the file's program does.
    QString suffix;
    r.no = assignStyle(r.m_w, r.m_h, r.m_pt, r.col, m.m_strFontName, suffix);
    const QString string = JwwStringText(m.m_string);
    if (!HasVisibleCharacter(string)) return;
    // A text shows its style's colour: one whose style is not of the file's pen colour, or whose
    // style a save would give another pen, no longer has the colour the file gives it.
    if (d_.FMyMoziRetu[r.no].col != d_.pens.Pen_color[r.col] || jww_rules::TextStylePen(d_, r.no) != r.col)
      ++otherTextColours_;
    store_.FStrList.append(suffix.isEmpty() ? string : string + suffix);
    r.s = static_cast<int32_t>(store_.FStrList.size() - 1);
    add(r);
    added_ = true;
  }

  // The first 60 distinct size/colour/font combinations take styles 1..60 in order of
  // appearance; later ones take style 60 with their sizes in the in-text style suffix.
  uint8_t assignStyle(int32_t w, int32_t h, int32_t pt, uint8_t pen, const QByteArray& font, QString& suffix) {
    suffix.clear();
    const uint16_t W = ClampWord(w), H = ClampWord(h);
    const int16_t P = ClampSmallInt(pt);
    const uint32_t colour = d_.pens.Pen_color[pen];
    QByteArray fontBytes;
    if (opt_.jFontMei_Han) {
      if (!haveLastFont_ || font != lastFont_) {
        lastFont_ = font;
        lastFontBytes_ = StyleFontBytes(font);
        haveLastFont_ = true;
      }
      fontBytes = lastFontBytes_;
    }
    for (int i = 1; i <= 60; ++i) {
      Rmoziretu2& st = d_.FMyMoziRetu[i];
      if (marks_[i] == 0) {
        st.Haba = W;
        st.takasa = H;
        st.Pitch = P;
        if (opt_.jSencol_Han) st.col = colour;
        if (opt_.jFontMei_Han) {
          st.fontname.assign(fontBytes);
          st.Pfontname.assign(fontBytes);
        }
        marks_[i] = 100;
        return static_cast<uint8_t>(i);
      }
      if (st.Haba == W && st.takasa == H && st.Pitch == P && (!opt_.jSencol_Han || st.col == colour) &&
          (!opt_.jFontMei_Han || st.fontname.bytes() == fontBytes))
        return static_cast<uint8_t>(i);
    }
    suffix = QStringLiteral("##%1/%2/%3/0/0/0").arg(w).arg(h).arg(pt);
    return 60;
  }

  void dimension(const CDataSunpou& s) {
    const Context ctx = Context::Of(s.Root);
    added_ = false;
    const Context textCtx{ctx.glp, ctx.lay, s.Root.m_sFlg};
    text(s.Moji, s.Root, s.Moji.Root.m_nPenColor, textCtx, nullptr);
    if (!added_) return;  // a dimension without its text adds nothing
    line(s.Sen, ctx, nullptr);
    pointWithOwnFlag(s.m_Ten1, ctx, nullptr);
    pointWithOwnFlag(s.m_Ten2, ctx, nullptr);
  }

  // A point of a dimension: group and layer of the context, the drop flag of the point itself.
  void pointWithOwnFlag(const CDataTen& t, const Context& ctx, const BlockPlacement* p) {
    point(t, Context{ctx.glp, ctx.lay, t.Root.m_sFlg}, p);
  }

  // ---- Block expansion ------------------------------------------------------------------------

  struct Definition {
    int64_t start = 0;
    int32_t count = 0;
  };

  void indexDefinitions() {
    int64_t sum = 0;
    for (const CDataList& d : a_.JwwBlockList.BlockList()) {
      definitions_[d.m_nNumber] = Definition{sum, d.Count};  // the last of a number wins
      sum += d.Count;
    }
    onStack_.clear();
  }

  // Places the entities of definition `number`, last first. A definition already being expanded
  // (an insert of itself, directly or through others) and nesting deeper than the limit are not
  // entered. False when the expansion passes the entity limit.
  bool expand(uint32_t number, const BlockPlacement& p, const Context& top, int depth) {
    const auto found = definitions_.find(number);
    if (found == definitions_.end() || depth > kJwwMaxBlockDepth) return true;
    if (std::find(onStack_.begin(), onStack_.end(), number) != onStack_.end()) return true;
    onStack_.push_back(number);
    const Definition def = found->second;
    const std::vector<JwwEntity>& list = a_.JwwBlockList.DataList();
    bool ok = true;
    for (int32_t j = def.count - 1; j >= 0 && ok; --j) {
      const int64_t at = def.start + j;
      if (at < 0 || at >= static_cast<int64_t>(list.size())) continue;
      if (++visited_ > kJwwMaxBlockEntities) {
        ok = false;
        break;
      }
      const bool nested = depth > 1;
      std::visit(
          [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, CDataSen>) {
              line(e, top, &p);
            } else if constexpr (std::is_same_v<T, CDataEnko>) {
              arc(e, top, &p);
            } else if constexpr (std::is_same_v<T, CDataTen>) {
              point(e, nested ? Context::Of(e.Root) : top, &p);
            } else if constexpr (std::is_same_v<T, CDataMoji>) {
              text(e, e.Root, e.Root.m_nPenColor, nested ? Context::Of(e.Root) : top, &p, 4);
            } else if constexpr (std::is_same_v<T, CDataSunpou>) {
              blockDimension(e, p);
            } else if constexpr (std::is_same_v<T, CDataBlock>) {
              ok = nestedInsert(e, p, top, depth);
            } else if constexpr (std::is_same_v<T, CDataSolid>) {
              ++blockSolids_;
            }
          },
          list[static_cast<size_t>(at)]);
    }
    onStack_.pop_back();
    return ok;
  }

  // An insert inside a definition: its own placement, then the outer one.
  bool nestedInsert(const CDataBlock& b, const BlockPlacement& p, const Context& top, int depth) {
    if (!UsableInsert(b)) return true;
    const BlockPlacement inner = p.after(InsertPlacement(b));
    if (!inner.finite() || inner.degenerate()) return true;
    return expand(b.m_n_Number, inner, top, depth + 1);
  }

  void blockDimension(const CDataSunpou& s, const BlockPlacement& p) {
    const Context ctx = Context::Of(s.Root);
    line(s.Sen, ctx, &p);
    text(s.Moji, s.Moji.Root, s.Moji.Root.m_nPenColor, ctx, &p, 4);
    if (s.m_bSxfMode == 0) return;
    line(s.m_SenHo1, Context::Of(s.m_SenHo1.Root), &p);
    line(s.m_SenHo2, Context::Of(s.m_SenHo2.Root), &p);
    for (const CDataTen* t : {&s.m_Ten1, &s.m_Ten2, &s.m_TenHo1, &s.m_TenHo2}) point(*t, Context::Of(t->Root), &p);
  }

  void add(const Rdata& r) { store_.Filedata_add(r); }

  const JwwArchive& a_;
  Drawing& d_;
  Tdrawinp& store_;
  const JwwOpenSettingsRec& opt_;
  bool view_;
  double dx_ = 0, dy_ = 0;
  std::array<uint8_t, 61> marks_{};  // 100: the style was taken by a text of this file
  QByteArray lastFont_, lastFontBytes_;  // the font of the last text and its style form
  bool haveLastFont_ = false;
  bool added_ = false;  // the last text call added its text
  std::unordered_map<uint32_t, Definition> definitions_;
  std::vector<uint32_t> onStack_;
  int64_t visited_ = 0;
  int64_t blockSolids_ = 0;  // solids met while expanding inserts
  int64_t otherTextColours_ = 0;  // texts shown in another colour than their pen in the file
};

}  // namespace

JwwPaperOffset JwwPaperHalfSize(uint32_t m_nZumen) {
  switch (m_nZumen) {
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

DrawingFileResult JwwToDrawing(const JwwArchive& data, Drawing& drawing, const JwwOpenSettingsRec& options,
                               JwwOpenMode mode) {
  drawing.store.All_clear();
  Converter c(data, drawing, options, mode);
  DrawingFileResult result = c.run();
  if (result.ok) drawing.store.Filedata_err_del();
  return result;
}

DrawingFileResult ReadJwwDrawing(const QString& path, Drawing& out, JwwOpenMode mode) {
  const QString name = QFileInfo(path).fileName();
  const JwwReadResult read = jwwRead(path);
  if (!read.archive) {
    // The archive's reason starts with the file name; the user sees the Japanese sentence first.
    QString why = read.error;
    if (why.startsWith(name + QStringLiteral(": "))) why = why.mid(name.size() + 2);
    return {false, QStringLiteral("%1 をJWWファイルとして読み込めません。\n(%2)").arg(name, why)};
  }
  DrawingFileResult result = JwwToDrawing(*read.archive, out, jww_rules::OpenSettings(), mode);
  if (!result.ok) result.message = QStringLiteral("%1: %2").arg(name, result.message);
  return result;
}

}  // namespace kelvo
