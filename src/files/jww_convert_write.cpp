// A drawing to JWW records: header defaults, then paper, scales, states, pens, text styles, comment
// and names, and every line, point, arc and text; and the file entry point that saves it.
#include "files/jww_archive.h"
#include "files/jww_attributes.h"
#include "files/jww_convert.h"
#include "files/jww_convert_rules.h"
#include "files/save_left_out.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/memory_hints.h"
#include "platform/numeric.h"
#include "platform/tokenizer.h"
#include "settings/program_settings.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <tuple>
#include <vector>

namespace kelvo {

namespace {

// The sweep of a whole figure as the file holds it: 2 pi in single precision.
constexpr double kWholeSweep = 6.2831854820251465;

// A bar state to a JWW state: hidden, shown, editable (the write group and layers get 3).
uint32_t JwwState(uint8_t s) { return s == 0 ? 0 : s == 1 ? 1 : 2; }
uint16_t LinePen(uint8_t col) { return col < 9 ? col : 8; }

// Where the store's lines, arcs and points lie, when the writer converts them as it writes.
struct BulkPlaces {
  std::vector<uint32_t> lines, arcs, points;
};

class Saver {
 public:
  Saver(const Drawing& d, SaveLeftOut* leftOut, std::vector<uint32_t>* textColours = nullptr)
      : d_(d), leftOut_(leftOut), textColours_(textColours) {}

  // The records of the drawing. With `places`, the lines, arcs and points are left out of the
  // records and their places in the store are given there instead, for a DrawingFeed.
  JwwArchive run(BulkPlaces* places = nullptr) {
    JwwArchive a;
    JWWHead& h = a.JWWHd;
    jwwHeadInit(h);
    h.m_nZumen = d_.FPapa_No;
    const JwwPaperOffset off = JwwPaperHalfSize(d_.FPapa_No);
    dx_ = off.dx;
    dy_ = off.dy;

    const LayerBarStates& bar = d_.layerBar;
    for (int g = 0; g < kGroups; ++g) {
      JWWGLay& gl = h.GLay[g];
      gl.m_adScale = d_.FGrupe_Scale[g];
      gl.m_anGLay = g == d_.FWriteGrupe_No ? 3 : JwwState(bar.LGCheck[g]);
      for (int l = 0; l < kLayers; ++l)
        gl.m_aanLay[l] = l == bar.FR_ban[g] ? 3 : JwwState(bar.LCheck[LayerIndex(g, l)]);
    }
    h.m_nWriteGLay = d_.FWriteGrupe_No;

    const PenTables& pens = d_.pens;
    h.m_Pen[0].m_m_aPenColor = pens.Pen_color[0];
    for (int i = 1; i <= 9; ++i) {
      h.m_Pen[i].m_m_aPenColor = pens.Pen_color[i];
      h.m_PrtPen[i].m_aPrtpenColor = pens.PrPen_color[i];
      h.m_PrtPen[i].m_anPrtPenWidth = pens.Pen_width[i];
      h.m_PrtPen[i].m_adPrtTenHankei = pens.Pen_Tenkei[i];
    }
    for (int k = 1; k <= 10; ++k) {
      const Rmoziretu2& st = d_.FMyMoziRetu[k];
      JWWMojiStyle& m = h.m_Moji[k - 1];
      m.m_adMojiX = st.Haba * 0.1;
      m.m_adMojiy = st.takasa * 0.1;
      m.m_adMojiD = st.Pitch * 0.1;
      m.m_anMojiCol = TextStylePen(k);
    }
    grid(h);
    int64_t recoded[3] = {0, 0, 0};
    h.m_strMemo = SaveLeftOut::ToCp932Counted(d_.JwFile_Koment, recoded[2]);
    for (int i = 0; i < kGroups * kLayers; ++i) h.m_aStrLayName[i] = SaveLeftOut::ToCp932Counted(d_.names.layer[i], recoded[0]);
    for (int g = 0; g < kGroups; ++g) h.m_aStrGLayName[g] = SaveLeftOut::ToCp932Counted(d_.names.group[g], recoded[1]);
    if (leftOut_) {
      leftOut_->layerNamesRecoded += recoded[0];
      leftOut_->groupNamesRecoded += recoded[1];
      leftOut_->commentsRecoded += recoded[2];
    }

    for (int k = 0; k < kTextStyles; ++k) {
      const QByteArray font = d_.FMyMoziRetu[k].fontname.bytes();
      fonts_[k] = font.isEmpty() ? jww_rules::DefaultFontBytes() : font;
    }
    reserve(a, places);
    const TRdata& list = d_.store.Fdata;
    for (size_t i = 0; i < list.size(); ++i) {
      const Rdata& r = list[i];
      const auto at = static_cast<uint32_t>(i);
      switch (r.ztyp) {
        case DrSen: places ? places->lines.push_back(at) : line(r, a.JwwSen.emplace_back()); break;
        case DrTen: places ? places->points.push_back(at) : point(r, a.JwwTen.emplace_back()); break;
        case Dren: places ? places->arcs.push_back(at) : arc(r, a.JwwEnko.emplace_back()); break;
        case DrMozi: text(r, a); break;
        default:  // kinds without a JWW counterpart are not written
          if (leftOut_) ++leftOut_->unwritable;
          break;
      }
    }
    if (leftOut_) leftOut_->textsRecoded += textsRecoded_;
    return a;
  }

 private:
  friend class DrawingFeed;

  void reserve(JwwArchive& a, BulkPlaces* places) const {
    size_t n[5] = {};
    for (const Rdata& r : d_.store.Fdata)
      if (r.ztyp <= DrTen) ++n[r.ztyp];
    if (places) {
      places->lines.reserve(n[DrSen]);
      places->points.reserve(n[DrTen]);
      places->arcs.reserve(n[Dren]);
    } else {
      ReserveAdvised(a.JwwSen, n[DrSen]);
      ReserveAdvised(a.JwwTen, n[DrTen]);
      ReserveAdvised(a.JwwEnko, n[Dren]);
    }
    ReserveAdvised(a.JwwMoji, n[DrMozi]);
  }

  uint16_t TextStylePen(int n) const { return jww_rules::TextStylePen(d_, n); }

  void root(const Rdata& r, CData& c, uint16_t pen) const {
    // The file's pens end at 9, the auxiliary colour the reader does not take: pens 9 and 10 go as 8.
    if (r.ztyp != DrMozi && pen != r.col && leftOut_) ++leftOut_->penColours;
    c.m_lGroup = CurveGroup(r);
    // A line type of the file's own comes back unless the element was given another type since.
    const uint8_t own = JwwLineType(r);
    c.m_nPenStyle = r.ztyp != DrTen && own >= kFirstJwwOnlyLineType && r.typ == 1 ? own : r.typ;
    c.m_nPenColor = pen;
    c.m_nPenWidth = 1;
    c.m_nGLayer = r.glp;
    c.m_nLayer = r.lay;
    c.m_sFlg = 0;
  }

  void line(const Rdata& r, CDataSen& s) const {
    root(r, s.Root, LinePen(r.col));
    s.m_start_x = r.x1 - dx_;
    s.m_start_y = r.y1 - dy_;
    s.m_end_x = r.x2 - dx_;
    s.m_end_y = r.y2 - dy_;
  }

  void point(const Rdata& r, CDataTen& t) const {
    root(r, t.Root, LinePen(r.col));
    t.m_start_x = r.tx1 - dx_;
    t.m_start_y = r.ty1 - dy_;
    // A temporary point stays one: written as a real point it would print in the other program.
    t.m_bKariten = r.tkakudo > 0 && r.tkakudo <= 0xFFFFFFFF ? static_cast<uint32_t>(r.tkakudo) : 0;
  }

  // The drawing's grid into the header: the mode is the divisor (0 hidden; one above 4 shows no
  // lines, so it is written hidden), a real-length pitch is written negative, the base point
  // measures from the sheet's centre. The file holds no grid angle. A drawing without pitches
  // keeps the header's defaults.
  void grid(JWWHead& h) const {
    const GridSettings& g = d_.grid;
    if (g.Grd_x == 0 && g.Grd_y == 0) return;
    h.m_nMemoriMode = g.FGridview <= 4 ? g.FGridview : 0;
    const double sign = g.FGridType ? 1.0 : -1.0;
    h.m_dMemoriX = sign * std::abs(g.Grd_x);
    h.m_dMemoriY = sign * std::abs(g.Grd_y);
    h.m_DpMemoriKijunTen_x = g.Grd_kx - dx_;
    h.m_DpMemoriKijunTen_y = g.Grd_ky - dy_;
  }

  void arc(const Rdata& r, CDataEnko& e) const {
    root(r, e.Root, LinePen(r.col));
    e.m_start_x = r.ex1 - dx_;
    e.m_start_y = r.ey1 - dy_;
    e.m_dHankei = r.r;
    e.m_dHenpeiRitsu = r.henpei;
    e.m_radKatamukiKaku = r.katamuki * kDegToRad;
    e.m_bZenEnFlg = 0;
    e.m_radKaishiKaku = NormalizeAngle(r.kaisikaku) * kDegToRad;
    e.m_radEnkoKaku = NormalizeAngle(r.syurokaku - r.kaisikaku) * kDegToRad;
    // The reader's test runs on the angles as written, so an arc just at its limit is judged
    // after the trip through radians, as the reader will judge it.
    const double a = jww_rules::Deg(e.m_radKaishiKaku);
    if (std::abs(r.syurokaku - r.kaisikaku) < 0.00001 ||
        jww_rules::ArcTooNarrow(WrapAngle360(a), WrapAngle360(a + jww_rules::Deg(e.m_radEnkoKaku)))) {
      e.m_bZenEnFlg = 1;
      e.m_radKaishiKaku = 0;
      e.m_radEnkoKaku = kWholeSweep;
    }
  }

  void text(const Rdata& r, JwwArchive& a) const {
    if (r.s < 0 || r.s >= d_.store.FStrList.size() || d_.store.FStrList[r.s].isEmpty()) {
      if (leftOut_) ++leftOut_->unwritable;
      return;
    }
    const QString& string = d_.store.FStrList[r.s];
    const int no = r.no;
    const Rmoziretu2& st = d_.FMyMoziRetu[std::min(no, kTextStyles - 1)];
    CDataMoji& m = a.JwwMoji.emplace_back();
    root(r, m.Root, TextStylePen(no));
    if (textColours_) textColours_->push_back(st.col);
    m.Root.m_sFlg = r.y_t;
    m.m_start_x = r.mx1 - dx_;
    m.m_start_y = r.my1 - dy_;
    m.m_end_x = r.mx2 - dx_;
    m.m_end_y = r.my2 - dy_;
    m.m_degKakudo = r.kakudo;
    m.m_nMojiShu = no <= 10 ? static_cast<uint32_t>(no) : 0;
    TextSizeSuffix suffix;
    if (ParseTextSizeSuffix(string, suffix)) {
      m.m_string = SaveLeftOut::ToCp932Counted(suffix.text, textsRecoded_);
      m.m_dSizeX = suffix.width * 0.1;
      m.m_dSizeY = suffix.height * 0.1;
      m.m_dKankaku = suffix.spacing * 0.1;
    } else {
      m.m_string = SaveLeftOut::ToCp932Counted(string, textsRecoded_);
      m.m_dSizeX = st.Haba * 0.1;
      m.m_dSizeY = st.takasa * 0.1;
      m.m_dKankaku = st.Pitch * 0.1;
    }
    m.m_strFontName = fonts_[std::min(no, kTextStyles - 1)];
  }

  const Drawing& d_;
  SaveLeftOut* leftOut_;  // counts what the file cannot hold, when the caller asks
  mutable int64_t textsRecoded_ = 0;  // texts written with '?' for characters CP932 has not
  std::vector<uint32_t>* textColours_;  // the colour of each text written, in file order, when asked
  double dx_ = 0, dy_ = 0;
  std::array<QByteArray, kTextStyles> fonts_;  // the font of each style as texts take it, one copy each
};

// The lines, arcs and points of a drawing converted batch by batch as the writer takes them: a
// large drawing's are never all held as records, only one small batch at a time, which is written
// out while it is still in the cache.
class DrawingFeed final : public JwwEntityFeed {
 public:
  DrawingFeed(const Saver& saver, const BulkPlaces& places) : saver_(saver), places_(places) {}

  uint64_t size() const override {
    return uint64_t{places_.lines.size()} + places_.arcs.size() + places_.points.size();
  }
  void lines(const Put<CDataSen>& put) const override {
    convert(places_.lines, put, [this](const Rdata& r, CDataSen& d) { saver_.line(r, d); });
  }
  void arcs(const Put<CDataEnko>& put) const override {
    convert(places_.arcs, put, [this](const Rdata& r, CDataEnko& d) { saver_.arc(r, d); });
  }
  void points(const Put<CDataTen>& put) const override {
    convert(places_.points, put, [this](const Rdata& r, CDataTen& d) { saver_.point(r, d); });
  }

 private:
  static constexpr size_t kBatch = 2048;

  template <class T, class Convert>
  void convert(const std::vector<uint32_t>& at, const Put<T>& put, Convert one) const {
    const TRdata& list = saver_.d_.store.Fdata;
    std::vector<T> batch(std::min(kBatch, at.size()));
    for (size_t from = 0; from < at.size(); from += kBatch) {
      const size_t n = std::min(kBatch, at.size() - from);
      for (size_t k = 0; k < n; ++k) {
        batch[k] = T{};  // each as fresh as a record of its own: a converter sets only what it uses
        one(list[at[from + k]], batch[k]);
      }
      put(std::span<const T>(batch.data(), n));
    }
  }

  const Saver& saver_;
  const BulkPlaces& places_;
};

}  // namespace

bool ParseTextSizeSuffix(const QString& s, TextSizeSuffix& out) {
  if (s.size() <= 7) return false;
  const qsizetype at = s.indexOf(QStringLiteral("##"), 1);
  if (at < 1) return false;
  QString rest = s.mid(at + 2);
  double sizes[3] = {0, 0, 0};
  for (double& v : sizes) {
    QString token;
    CutToken(rest, QStringLiteral("/"), token);
    if (!TryStrToFloat(token, v) || !std::isfinite(v)) v = 0;
  }
  if (!(sizes[0] > 0 && sizes[1] > 0)) return false;
  out.text = s.left(at);
  out.width = TruncInt32Sat(sizes[0]);
  out.height = TruncInt32Sat(sizes[1]);
  out.spacing = TruncInt32Sat(sizes[2]);
  return true;
}

JwwArchive DrawingToJww(const Drawing& drawing, SaveLeftOut* leftOut) { return Saver(drawing, leftOut).run(); }

namespace {

// The texts of `a` whose colour a reopen does not give back. The file holds a text's pen only; the
// reader gives each new size (with the pen's colour and the font, as it is set to take them) the
// next text style, in the colour the opened drawing's style has: the configured one, or the pen's
// when the reader takes the file's pen colours. So the file's texts are read back here alone, each
// string replaced by its place in the file, into the configured text styles, and each is compared
// with the colour it was written from (`colours`, in file order).
// Texts alike in all the reader judges them by (pen and attributes, kind, sizes, angle, font) get
// the same style, so only the first of each kind is read back; a text far out (where placing it on
// the sheet could overflow) is read back on its own. `a` is taken apart.
struct TextLook {
  CData root;
  uint32_t kind;
  std::array<uint64_t, 4> sizes;  // the bits of the sizes, spacing and angle
  QByteArray font;
  auto tie() const {
    return std::tie(root.m_lGroup, root.m_nPenStyle, root.m_nPenColor, root.m_nPenWidth, root.m_nLayer,
                    root.m_nGLayer, root.m_sFlg, kind, sizes, font);
  }
  bool operator==(const TextLook& o) const { return tie() == o.tie(); }
};
size_t qHash(const TextLook& t, size_t seed = 0) {
  return qHashMulti(seed, t.root.m_lGroup, t.root.m_nPenStyle, t.root.m_nPenColor, t.root.m_nPenWidth,
                    t.root.m_nLayer, t.root.m_nGLayer, t.root.m_sFlg, t.kind, t.sizes[0], t.sizes[1], t.sizes[2],
                    t.sizes[3], t.font);
}

int64_t TextColoursNotReopened(JwwArchive&& a, const std::vector<uint32_t>& colours,
                               const JwwOpenSettingsRec& options, const TRRmoziretu2& configured) {
  if (a.JwwMoji.empty()) return 0;
  JwwArchive texts;
  texts.JWWHd = std::move(a.JWWHd);
  std::vector<CDataMoji>& all = a.JwwMoji;
  std::vector<uint32_t> shownBy(all.size());  // per text, its look's place among those read back
  QHash<TextLook, uint32_t> looks;
  for (size_t i = 0; i < all.size(); ++i) {
    CDataMoji& m = all[i];
    const bool near = std::abs(m.m_start_x) < 1e300 && std::abs(m.m_start_y) < 1e300 &&
                      std::abs(m.m_end_x) < 1e300 && std::abs(m.m_end_y) < 1e300;
    const TextLook look{m.Root, m.m_nMojiShu,
                        {std::bit_cast<uint64_t>(m.m_dSizeX), std::bit_cast<uint64_t>(m.m_dSizeY),
                         std::bit_cast<uint64_t>(m.m_dKankaku), std::bit_cast<uint64_t>(m.m_degKakudo)},
                        m.m_strFontName};
    const auto next = static_cast<uint32_t>(texts.JwwMoji.size());
    if (near) {
      const auto it = looks.constFind(look);
      if (it != looks.constEnd()) {
        shownBy[i] = *it;
        continue;
      }
      looks.insert(look, next);
      shownBy[i] = next;
    } else {
      shownBy[i] = next;
    }
    m.m_string = QByteArray::number(next);
    texts.JwwMoji.push_back(std::move(m));
  }
  Drawing back;
  back.FMyMoziRetu = configured;
  if (!JwwToDrawing(texts, back, options).ok) return 0;
  constexpr uint32_t kNotRead = UINT32_MAX;  // the reader left the text out: it shows no colour
  std::vector<uint32_t> shown(texts.JwwMoji.size(), kNotRead);
  for (const Rdata& r : back.store.Fdata) {
    if (r.ztyp != DrMozi) continue;
    bool ok = false;
    const qulonglong at = back.store.FStrList.value(r.s).section(QStringLiteral("##"), 0, 0).toULongLong(&ok);
    if (ok && at < shown.size()) shown[at] = back.FMyMoziRetu[std::min<int>(r.no, kTextStyles - 1)].col;
  }
  int64_t lost = 0;
  for (size_t i = 0; i < all.size() && i < colours.size(); ++i)
    if (shown[shownBy[i]] != kNotRead && shown[shownBy[i]] != colours[i]) ++lost;
  return lost;
}

}  // namespace

DrawingFileResult WriteJwwDrawing(const QString& path, const Drawing& drawing) {
  const QString name = QFileInfo(path).fileName();
  QString reason;
  // The file holds no pictures and no colour fills; texts keep their colour only through a pen.
  SaveLeftOut leftOut;
  leftOut.CountPicturesAndFills(drawing);
  std::vector<uint32_t> textColours;
  // Only the texts are converted ahead; the lines, arcs and points follow as the file is written.
  Saver saver(drawing, &leftOut, &textColours);
  BulkPlaces places;
  JwwArchive archive = saver.run(&places);
  const DrawingFeed feed(saver, places);
  if (!WriteJwwArchive(path, archive, reason, &feed))
    return {false, QStringLiteral("%1 を保存できません。\n(%2)").arg(name, reason)};
  leftOut.textColours +=
      TextColoursNotReopened(std::move(archive), textColours, jww_rules::OpenSettings(), settings().sd.SMoziRetu);
  DrawingFileResult written{true};
  leftOut.Report(written);
  return written;
}

}  // namespace kelvo
