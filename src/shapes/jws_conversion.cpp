// Turning the records of a Jw_cad shape file into elements relative to its base point: lines,
// points, arcs, texts, dimensions and block inserts of any depth, with the texts' sizes given to
// the loader's text styles.
#include "shapes/jws_archive.h"
#include "shapes/shape_loader.h"

#include "files/block_placement.h"
#include "files/jww_convert.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/numeric.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kelvo {

namespace {

bool Finite(std::initializer_list<double> v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

double Deg(double radians) { return radians * kRadToDeg; }

// Characters 0..32 at both ends do not count: a text of nothing else is left out.
bool HasVisibleCharacter(const QString& s) {
  for (QChar c : s)
    if (c.unicode() > 32) return true;
  return false;
}

// The record that gives an element its group, layer and point-skip flag.
struct Governing {
  uint16_t glp = 0, lay = 0, sFlg = 0;
  static Governing Of(const CData& c) { return Governing{c.m_nGLayer, c.m_nLayer, c.m_sFlg}; }
};

// The placement of an insert: scaled, then turned by its angle, plus half a turn when only the y
// factor mirrors (how the files hold a block flipped left to right), then moved to its point.
BlockPlacement InsertPlacement(const CDataBlock& b) {
  const bool flipped = b.m_dBairitsuY < 0 && b.m_dBairitsuX > 0;
  const double theta = WrapAngle360(Deg(b.m_radKaitenKaku) + (flipped ? 180.0 : 0.0));
  return BlockPlacement::Insert(b.m_DPKijunTen_x, b.m_DPKijunTen_y, b.m_dBairitsuX, b.m_dBairitsuY, theta);
}

bool UsableInsert(const CDataBlock& b) {
  return Finite({b.m_DPKijunTen_x, b.m_DPKijunTen_y, b.m_dBairitsuX, b.m_dBairitsuY, b.m_radKaitenKaku}) &&
         b.m_dBairitsuX != 0 && b.m_dBairitsuY != 0;
}

class JwsConverter {
 public:
  JwsConverter(TjwZukeiData& z, const JwsContent& c)
      : z_(z), c_(c), bx_(c.JwsHeader.m_dKijun_x), by_(c.JwsHeader.m_dKijun_y) {}

  bool run(QString& why) {
    if (!Finite({bx_, by_})) {
      why = QStringLiteral("JWSファイルの基準点が数ではありません");
      return false;
    }
    for (int g = 0; g < kGroups; ++g) {
      const double s = c_.JwsHeader.m_aScale[g];
      // A scale that is no positive number would make every real length meaningless.
      z_.MaeGrupe_Scale[g] = std::isfinite(s) && s > 0 ? s : 1.0;
    }
    for (const CDataSen& s : c_.JwsSen) line(s, s.Root, Governing::Of(s.Root), nullptr);
    for (const CDataTen& t : c_.JwsTen) point(t, t.Root, Governing::Of(t.Root), nullptr);
    for (const CDataEnko& e : c_.JwsEnko) arc(e, e.Root, Governing::Of(e.Root), nullptr);
    for (const CDataMoji& m : c_.JwsMoji) text(m, m.Root, Governing::Of(m.Root), m.Root.m_sFlg, nullptr);
    for (const CDataSunpou& d : c_.JwsSunpou) dimension(d);
    if (!c_.JwsBlock.empty()) {
      int64_t sum = 0;
      for (const CDataList& d : c_.JwsBlockList.BlockList()) {
        definitions_[d.m_nNumber] = Definition{sum, d.Count};  // the last of a number wins
        sum += d.Count;
      }
      for (const CDataBlock& b : c_.JwsBlock) {
        if (!UsableInsert(b)) continue;
        if (!expand(b.m_n_Number, InsertPlacement(b), Governing::Of(b.Root), 1)) {
          why = QStringLiteral("ブロックを展開すると要素が%1個を超えるため、読み込めません").arg(kJwwMaxBlockEntities);
          return false;
        }
      }
    }
    return true;
  }

 private:
  void head(Rdata& r, ZuDrawType kind, const CData& attr, const Governing& g) {
    r.ztyp = kind;
    r.typ = TjwZukeiData::ClampLineType(attr.m_nPenStyle);
    r.col = TjwZukeiData::ClampPenColour(attr.m_nPenColor);
    r.glp = TjwZukeiData::LayerOfByte(g.glp);
    r.lay = TjwZukeiData::LayerOfByte(g.lay);
    // Every element that reaches conversion, kept or not, names the figure's scale.
    z_.Scale_Bunbo = z_.MaeGrupe_Scale[r.glp];
  }

  // Places an element given in definition coordinates (when inside a block) and makes it
  // relative to the file's base point. False when nothing is left.
  bool place(Rdata& r, const BlockPlacement* p, double* along = nullptr, double* across = nullptr) const {
    if (p && !PlaceElement(r, *p, along, across)) return false;
    return PlaceElement(r, BlockPlacement::ScaleMove(1, -bx_, -by_));
  }

  void line(const CDataSen& s, const CData& attr, const Governing& g, const BlockPlacement* p) {
    Rdata r;
    head(r, DrSen, attr, g);
    r.x1 = s.m_start_x, r.y1 = s.m_start_y, r.x2 = s.m_end_x, r.y2 = s.m_end_y;
    if (!place(r, p) || !Finite({r.x1, r.y1, r.x2, r.y2})) return;
    z_.ExtendBoxBySegment(r.x1, r.y1, r.x2, r.y2);
    z_.LAll_Data.push_back(r);
  }

  void point(const CDataTen& t, const CData& attr, const Governing& g, const BlockPlacement* p) {
    // Flag 0x2000 marks a point that is no part of the figure; inside a block so does one at the
    // definition's origin.
    if (g.sFlg == 0x2000) return;
    if (p && t.m_start_x == 0 && t.m_start_y == 0) return;
    Rdata r;
    head(r, DrTen, attr, g);
    r.tx1 = t.m_start_x, r.ty1 = t.m_start_y;
    if (!place(r, p) || !Finite({r.tx1, r.ty1})) return;
    r.tkakudo = t.m_bKariten;
    if (!p) z_.ExtendBoxBySegment(r.tx1 - 1, r.ty1 - 1, r.tx1 + 1, r.ty1 + 1);
    z_.LAll_Data.push_back(r);
  }

  void arc(const CDataEnko& e, const CData& attr, const Governing& g, const BlockPlacement* p) {
    Rdata r;
    head(r, Dren, attr, g);
    if (!Finite({e.m_start_x, e.m_start_y, e.m_radKaishiKaku, e.m_radEnkoKaku, e.m_radKatamukiKaku,
                 e.m_dHenpeiRitsu}) ||
        std::isnan(e.m_dHankei))
      return;
    const double s = Deg(e.m_radKaishiKaku), a = Deg(e.m_radEnkoKaku);
    r.ex1 = e.m_start_x, r.ey1 = e.m_start_y;
    r.r = std::isinf(e.m_dHankei) ? 0 : std::abs(e.m_dHankei);
    r.henpei = std::abs(e.m_dHenpeiRitsu);
    if ((e.m_bZenEnFlg & 0xFFFF) == 1) {
      r.kaisikaku = r.syurokaku = 0;
    } else {
      r.kaisikaku = WrapAngle360(a >= 0 ? s : s + a);
      r.syurokaku = WrapAngle360(a >= 0 ? s + a : s);
    }
    r.katamuki = WrapAngle360(Deg(e.m_radKatamukiKaku));
    if (p) {
      if (r.r == 0 || r.henpei == 0 || !place(r, p)) return;
    } else {
      r.ex1 -= bx_;
      r.ey1 -= by_;
    }
    if (!Finite({r.ex1, r.ey1, r.r, r.henpei})) return;
    // The box takes the arc before a zero radius drops it.
    z_.ExtendBoxByArc(r.ex1, r.ey1, r.r, r.kaisikaku, r.syurokaku, r.henpei, r.katamuki);
    if (r.r == 0 || r.henpei == 0) return;
    z_.LAll_Data.push_back(r);
  }

  // A text; `attr` gives line type and pen, `g` group and layer, `flag` the vertical flag.
  void text(const CDataMoji& m, const CData& attr, const Governing& g, uint16_t flag, const BlockPlacement* p) {
    Rdata r;
    head(r, DrMozi, attr, g);
    if (!Finite({m.m_start_x, m.m_start_y, m.m_end_x, m.m_end_y, m.m_dSizeX, m.m_dSizeY, m.m_dKankaku,
                 m.m_degKakudo}))
      return;
    r.mx1 = m.m_start_x, r.my1 = m.m_start_y, r.mx2 = m.m_end_x, r.my2 = m.m_end_y;
    r.kakudo = m.m_degKakudo;
    // A placed text takes the growth of its run for its width and the growth across it for its
    // height, as magnitudes, so that a mirrored block keeps readable sizes.
    double along = 1, across = 1;
    if (!place(r, p, &along, &across) || !Finite({r.mx1, r.my1, r.mx2, r.my2, r.kakudo})) return;
    if (!p) r.kakudo = m.m_degKakudo;
    r.m_h = RoundInt32Sat(m.m_dSizeY * 10 * across);
    r.m_w = RoundInt32Sat(m.m_dSizeX * 10 * along);
    r.m_pt = RoundInt32Sat(m.m_dKankaku * 10);
    const uint32_t kind = p ? (m.m_nMojiShu & 0xFF) : (m.m_nMojiShu <= 255 ? m.m_nMojiShu : 1);
    // A kind beyond the 61 styles names none: it takes a free style as a kind-0 text does.
    r.no = kind < static_cast<uint32_t>(kTextStyles) ? static_cast<uint8_t>(kind) : 0;
    r.y_t = static_cast<uint8_t>(flag & 0xFF);
    r.futosa = 4;
    r.f_no = 1;
    const QString string = FromCp932(m.m_string);
    // Inside a block the style is given before the empty-text test, so a dropped text may set it.
    if (p) assignStyle(r);
    if (!HasVisibleCharacter(string)) return;
    if (!p) assignStyle(r);
    z_.JwkStrList2.append(string + suffix_);
    r.s = static_cast<int32_t>(z_.JwkStrList2.size() - 1);
    z_.ExtendBoxBySegment(r.mx1 - 1, r.my1 - 1, r.mx2 + 1, r.my2 + 1);
    z_.LAll_Data.push_back(r);
  }

  // A numbered text sets its style's sizes; a text of kind 0 takes the first of styles 11..50
  // that is free or has its sizes, and past those forty keeps style 0 with its sizes in the
  // in-text size code.
  void assignStyle(Rdata& r) {
    suffix_.clear();
    const uint16_t w = static_cast<uint16_t>(std::clamp<int32_t>(r.m_w, 0, 65535));
    const uint16_t h = static_cast<uint16_t>(std::clamp<int32_t>(r.m_h, 0, 65535));
    const int16_t pt = static_cast<int16_t>(std::clamp<int32_t>(r.m_pt, -32768, 32767));
    auto set = [&](Rmoziretu2& st) {
      st.Haba = w;
      st.takasa = h;
      st.Pitch = pt;
    };
    if (r.no != 0) {
      set(z_.MyMoziRetu[r.no]);
      return;
    }
    for (int i = 11; i <= 50; ++i) {
      Rmoziretu2& st = z_.MyMoziRetu[i];
      if (!marks_[i]) {
        set(st);
        marks_[i] = true;
        r.no = static_cast<uint8_t>(i);
        return;
      }
      if (st.Haba == w && st.takasa == h && st.Pitch == pt) {
        r.no = static_cast<uint8_t>(i);
        return;
      }
    }
    suffix_ = QStringLiteral("##%1/%2/%3/0/0/0").arg(r.m_w).arg(r.m_h).arg(r.m_pt);
  }

  // A dimension of the file: its line and text, and with the SXF mode its extension lines and
  // points, all with the dimension's attributes.
  void dimension(const CDataSunpou& d) {
    const Governing g = Governing::Of(d.Root);
    line(d.Sen, d.Root, g, nullptr);
    text(d.Moji, d.Root, g, d.Root.m_sFlg, nullptr);
    if (d.m_bSxfMode == 0) return;
    line(d.m_SenHo1, d.Root, g, nullptr);
    line(d.m_SenHo2, d.Root, g, nullptr);
    for (const CDataTen* t : {&d.m_Ten1, &d.m_Ten2, &d.m_TenHo1, &d.m_TenHo2}) point(*t, d.Root, g, nullptr);
  }

  // A dimension inside a block: each part keeps its own line type, pen and vertical flag; the
  // dimension gives group, layer and the point-skip flag.
  void blockDimension(const CDataSunpou& d, const BlockPlacement& p) {
    const Governing g = Governing::Of(d.Root);
    line(d.Sen, d.Sen.Root, g, &p);
    text(d.Moji, d.Moji.Root, g, d.Moji.Root.m_sFlg, &p);
    if (d.m_bSxfMode == 0) return;
    line(d.m_SenHo1, d.m_SenHo1.Root, g, &p);
    line(d.m_SenHo2, d.m_SenHo2.Root, g, &p);
    for (const CDataTen* t : {&d.m_Ten1, &d.m_Ten2, &d.m_TenHo1, &d.m_TenHo2}) point(*t, t->Root, g, &p);
  }

  struct Definition {
    int64_t start = 0;
    int32_t count = 0;
  };

  // Places the entities of definition `number`, last first. A definition already being expanded
  // and nesting deeper than the limit are not entered. False past the entity limit.
  bool expand(uint32_t number, const BlockPlacement& p, const Governing& top, int depth) {
    const auto found = definitions_.find(number);
    if (found == definitions_.end() || depth > kJwwMaxBlockDepth) return true;
    if (std::find(onStack_.begin(), onStack_.end(), number) != onStack_.end()) return true;
    onStack_.push_back(number);
    const Definition def = found->second;
    const std::vector<JwwEntity>& list = c_.JwsBlockList.DataList();
    const bool nested = depth > 1;
    bool ok = true;
    for (int32_t j = def.count - 1; j >= 0 && ok; --j) {
      const int64_t at = def.start + j;
      if (at < 0 || at >= static_cast<int64_t>(list.size())) continue;
      if (++visited_ > kJwwMaxBlockEntities) {
        ok = false;
        break;
      }
      std::visit(
          [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, CDataSen>) {
              line(e, e.Root, top, &p);
            } else if constexpr (std::is_same_v<T, CDataEnko>) {
              arc(e, e.Root, top, &p);
            } else if constexpr (std::is_same_v<T, CDataTen>) {
              point(e, e.Root, nested ? Governing::Of(e.Root) : top, &p);
            } else if constexpr (std::is_same_v<T, CDataMoji>) {
              text(e, e.Root, nested ? Governing::Of(e.Root) : top, e.Root.m_sFlg, &p);
            } else if constexpr (std::is_same_v<T, CDataSunpou>) {
              blockDimension(e, p);
            } else if constexpr (std::is_same_v<T, CDataBlock>) {
              if (UsableInsert(e)) {
                const BlockPlacement inner = p.after(InsertPlacement(e));
                if (inner.finite() && !inner.degenerate()) ok = expand(e.m_n_Number, inner, top, depth + 1);
              }
            }
          },
          list[static_cast<size_t>(at)]);
    }
    onStack_.pop_back();
    return ok;
  }

  TjwZukeiData& z_;
  const JwsContent& c_;
  double bx_, by_;
  std::array<bool, kTextStyles> marks_{};  // styles 11..50 given a size by this load
  QString suffix_;                         // the in-text size code of the text being converted
  std::unordered_map<uint32_t, Definition> definitions_;
  std::vector<uint32_t> onStack_;
  int64_t visited_ = 0;
};

}  // namespace

bool TjwZukeiData::jwsopen(const QString& filenamae, int) {
  QByteArray bytes;
  if (!readFile(filenamae, bytes)) return false;
  return LoadJws(bytes);
}

bool TjwZukeiData::LoadJws(const QByteArray& bytes) {
  OpenError.clear();
  JwsContent content;
  QString why;
  if (!jwsRead(bytes, content, why)) return refuse(why);
  const TRRmoziretu2 styles = MyMoziRetu;
  const TRScale scales = MaeGrupe_Scale;
  const double scale = Scale_Bunbo;
  JwsConverter converter(*this, content);
  const bool ok = converter.run(why);
  jwsDataClear(content);
  if (!ok) {
    MyMoziRetu = styles;
    MaeGrupe_Scale = scales;
    Scale_Bunbo = scale;
    return refuse(why);
  }
  All_Kazu = static_cast<int32_t>(LAll_Data.size());
  WidenBox();
  return true;
}

}  // namespace kelvo
