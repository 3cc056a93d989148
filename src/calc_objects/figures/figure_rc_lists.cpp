// The figure generator's RC kinds: one entry of an RC section list for a beam (30), a column (31)
// or a pile (32) with its texts, sections, dividers and boundary, and the mark of one bar (33).
#include "calc_objects/figures/figure_generator.h"
#include "calc_objects/figures/rc_sections.h"

#include "platform/charset.h"

#include <algorithm>

namespace kelvo {

namespace {

// Height of a text row of the entry, paper mm.
constexpr double kRowHeight = 5.0;
// Half the side of the stirrup or hoop symbol, paper mm whatever the scale.
constexpr double kHoopIconHalf = 1.2;

// Which bottom rows an entry has: 0 all, 1 without the web-bar and tie rows (beam) or the
// dia-hoop row (column, pile), 2 without the tie row (beam) or as 1; any other value as 0.
uint8_t OutputMode(const RcListSettingsRec& list) { return list.Rcwaku_typ <= 2 ? list.Rcwaku_typ : 0; }

// Writes one entry in the entry's own coordinates (u, v) from its lower left corner; the whole
// entry turns with the figure about its base point, its texts standing at the figure's angle.
class EntryWriter {
 public:
  // Places the base point for an entry `width` by `height` and empties the outputs.
  EntryWriter(TBuzaidanmenobj& g, double width, double height) : g_(g) {
    g_.PlaceBasePoint(width, height, 0);
    g_.Out.BStrData.clear();
    g_.Out.BuzaiData.clear();
  }

  // A text in full-width characters centred on (u, v), in the list text style.
  void Text(double u, double v, const QString& text) {
    const Tpointdbl p = g_.FigurePoint(u, v);
    g_.Out.BStrData.append(ToFullWidthForm(text));
    Rdata d;
    g_.MakeText(d, g_.Out.BStrData.last(), p.x, p.y, g_.katamuki, static_cast<int32_t>(g_.Out.BStrData.size() - 1), 6,
                g_.Set.rcSection.MoziNo);
    g_.Out.BuzaiData.push_back(d);
  }

  // A line in the current pen.
  void Line(double u1, double v1, double u2, double v2) {
    g_.Out.BuzaiData.push_back(g_.FigureLine({u1, v1, u2, v2}));
  }

  // The engine's elements, computed at centres in the entry's coordinates.
  void Sections(const TRCDanmenobj& o) {
    for (Rdata d : o.RcData) {
      if (d.ztyp == DrSen) {
        const Tpointdbl a = g_.FigurePoint(d.x1, d.y1);
        const Tpointdbl b = g_.FigurePoint(d.x2, d.y2);
        d.x1 = a.x, d.y1 = a.y, d.x2 = b.x, d.y2 = b.y;
      } else if (d.ztyp == Dren) {
        // Whole circles: only the centre moves.
        const Tpointdbl m = g_.FigurePoint(d.ex1, d.ey1);
        d.ex1 = m.x;
        d.ey1 = m.y;
      }
      g_.Out.BuzaiData.push_back(d);
    }
  }

 private:
  TBuzaidanmenobj& g_;
};

// "n-name": a bar count before a bar name.
QString CountText(int32_t n, const QString& name) { return QString::number(n) + u'-' + name; }
// "name-@pitch": a stirrup or hoop with its pitch.
QString PitchText(const QString& name, int32_t pitch) { return name + QStringLiteral("-@") + QString::number(pitch); }
// "B×D".
QString SizeText(int32_t b, int32_t d) { return QString::number(b) + u'\u00D7' + QString::number(d); }

// The centre u of section j (1..n) of an entry `width` wide.
double SectionU(double width, int32_t j, int32_t n) { return width * (2 * j - 1) / (2 * n); }
// The centre v of bottom row k.
double RowV(int32_t k) { return k * kRowHeight + kRowHeight / 2; }

// The section label of position j.
const QString& Label(const RFirstData3Rec& m, int32_t j) { return j == 1 ? m.HichiL : j == 2 ? m.HichiC : m.HichiR; }

// What the three kinds share: the sizes, the rows and the order of the parts.
struct EntryLayout {
  int32_t N = 0;        // sections
  int32_t maxN = 0;     // the most sections the kind has
  double P = 0, H = 0;  // width and height
  int32_t kb = 0;       // bottom rows
  int32_t dividerRows = 0;  // bottom rows the dividers cross, from the top bottom row down
  bool full = true;     // texts and lines as well as the sections
  bool inRange() const { return N >= 1 && N <= maxN; }
  // The centre height of the sections, midway between the bottom rows and the three head rows.
  double sectionV() const { return full ? (H + (kb - 3) * kRowHeight) / 2 : H / 2; }
};

EntryLayout Layout(const RFirstData3Rec& m, int32_t maxN, int32_t kb, int32_t dividerRows) {
  EntryLayout e;
  e.N = m.HHariType;
  e.maxN = maxN;
  e.P = e.N * m.HWaku_B;
  e.H = m.HWaku_H;
  e.kb = kb;
  e.dividerRows = dividerRows;
  e.full = !m.HDanmennomi;
  return e;
}

// The dividers between sections: through head row 3 and through the section's bottom rows.
void Dividers(EntryWriter& w, const EntryLayout& e) {
  if (!e.full || !e.inRange() || e.N < 2) return;
  const double r = kRowHeight;
  for (int32_t j = 1; j < e.N; ++j) {
    const double u = e.P * j / e.N;
    w.Line(u, e.H - 2 * r, u, e.H - 3 * r);
    w.Line(u, e.kb * r, u, (e.kb - e.dividerRows) * r);
  }
}

// Mark and size in head rows 1 and 2.
void HeadTexts(EntryWriter& w, const EntryLayout& e, const RFirstData3Rec& m, const QString& size) {
  w.Text(e.P / 2, e.H - kRowHeight / 2, m.HFugo);
  w.Text(e.P / 2, e.H - 1.5 * kRowHeight, size);
}

}  // namespace

void TBuzaidanmenobj::HoopIcon(uint8_t a, uint8_t b, double x, double y) {
  const double s = kHoopIconHalf;
  const auto line = [&](double u1, double v1, double u2, double v2) {
    Out.BuzaiData.push_back(FigureLine({u1, v1, u2, v2}));
  };
  line(x - s, y - s, x - s, y + s);
  line(x + s, y - s, x + s, y + s);
  line(x - s, y - s, x + s, y - s);
  line(x - s, y + s, x + s, y + s);
  // The inner legs of the section, in miniature.
  for (int32_t i = 2; i <= a - 1; ++i) {
    const double v = y - s + (i - 1) * 2 * s / (a - 1);
    line(x - s, v, x + s, v);
  }
  for (int32_t i = 2; i <= b - 1; ++i) {
    const double u = x - s + (i - 1) * 2 * s / (b - 1);
    line(u, y - s, u, y + s);
  }
}

void TBuzaidanmenobj::RcBeamListEntry() {
  const RFirstData3Rec& m = Set.rcMember;
  const uint8_t mode = OutputMode(Set.rcList);
  const int32_t kb = mode == 1 ? 3 : mode == 2 ? 4 : 5;
  // Bottom rows from the top one down: top bars, bottom bars, stirrup, web bars, tie bars.
  const int32_t topRow = kb - 1, bottomRow = kb - 2, stirrupRow = kb - 3, webRow = kb - 4, tieRow = kb - 5;
  const EntryLayout e = Layout(m, 3, kb, 2);
  EntryWriter w(*this, e.P, e.H);
  Dividers(w, e);
  if (e.full && e.inRange()) {
    const int32_t tops[3] = {m.HuekinHonL1 + m.HuekinHonL2, m.HuekinHonC1 + m.HuekinHonC2,
                             m.HuekinHonR1 + m.HuekinHonR2};
    const int32_t bottoms[3] = {m.HSitakinHonL1 + m.HSitakinHonL2, m.HSitakinHonC1 + m.HSitakinHonC2,
                                m.HSitakinHonR1 + m.HSitakinHonR2};
    for (int32_t j = 1; j <= e.N; ++j) {
      const double u = SectionU(e.P, j, e.N);
      w.Text(u, e.H - 2.5 * kRowHeight, Label(m, j));
      w.Text(u, RowV(topRow), CountText(tops[j - 1], m.HSyukin));
      w.Text(u, RowV(bottomRow), CountText(bottoms[j - 1], m.HSyukin));
    }
  }
  if (e.inRange()) {
    TRCDanmenobj o;
    o.create(Scale);
    for (int32_t j = 1; j <= e.N; ++j)
      o.HariKeisan(SectionU(e.P, j, e.N), e.sectionV(), static_cast<uint8_t>(j), m, Set.rcSection);
    w.Sections(o);
  }
  if (!e.full) return;
  w.Line(e.P, e.H, e.P, 0);
  // The symbol stands about one character left of the centred stirrup text.
  const Rmoziretu2& st = Style(Set.rcSection.MoziNo);
  HoopIcon(2, m.HSTHon, e.P / 2 - (5.0 * st.Haba + 3.0 * st.Pitch) / 10, RowV(stirrupRow));
  HeadTexts(w, e, m, SizeText(m.H_B, m.H_D));
  w.Text(e.P / 2, RowV(stirrupRow), PitchText(m.HStTekin, m.HStpitch));
  if (m.HHaraHon != 0) {
    if (mode != 1) w.Text(e.P / 2, RowV(webRow), CountText(m.HHaraHon, m.HHaraTekin));
    if (mode == 0) w.Text(e.P / 2, RowV(tieRow), m.HHabatome);
  }
}

void TBuzaidanmenobj::RcColumnListEntry() {
  const RFirstData3Rec& m = Set.rcMember;
  const uint8_t mode = OutputMode(Set.rcList);
  const int32_t kb = mode == 0 ? 3 : 2;
  const int32_t mainRow = kb - 1, hoopRow = kb - 2, diaRow = kb - 3;
  const EntryLayout e = Layout(m, 2, kb, 1);
  EntryWriter w(*this, e.P, e.H);
  Dividers(w, e);
  if (e.full && e.inRange()) {
    for (int32_t j = 1; j <= e.N; ++j) {
      const int32_t nY = j == 1 ? m.HuekinHonL1 : m.HuekinHonC1;
      const int32_t nX = j == 1 ? m.HSitakinHonL1 : m.HSitakinHonC1;
      // The bars the section draws: the top and bottom faces whole, the sides without corners
      // (2 (nX + nY) - 4 once a side has its two corners).
      const int32_t bars = 2 * nX + 2 * std::max(nY - 2, 0);
      const double u = SectionU(e.P, j, e.N);
      w.Text(u, e.H - 2.5 * kRowHeight, Label(m, j));
      w.Text(u, RowV(mainRow), CountText(bars, m.HSyukin));
    }
  }
  if (e.inRange()) {
    TRCDanmenobj o;
    o.create(Scale);
    for (int32_t j = 1; j <= e.N; ++j)
      o.HasiraKeisan(SectionU(e.P, j, e.N), e.sectionV(), static_cast<uint8_t>(j), m, Set.rcSection);
    w.Sections(o);
  }
  if (!e.full) return;
  w.Line(e.P, e.H, e.P, 0);
  const Rmoziretu2& st = Style(Set.rcSection.MoziNo);
  HoopIcon(m.HSTHon2, m.HSTHon, e.P / 2 - (5.0 * st.Haba + 3.0 * st.Pitch) / 10, RowV(hoopRow));
  HeadTexts(w, e, m, SizeText(m.H_B, m.H_D));
  w.Text(e.P / 2, RowV(hoopRow), PitchText(m.HStTekin, m.HStpitch));
  if (mode == 0) w.Text(e.P / 2, RowV(diaRow), m.HDaiyaHoop);
}

void TBuzaidanmenobj::RcPileListEntry() {
  const RFirstData3Rec& m = Set.rcMember;
  const uint8_t mode = OutputMode(Set.rcList);
  const int32_t kb = mode == 0 ? 3 : 2;
  const int32_t mainRow = kb - 1, hoopRow = kb - 2, diaRow = kb - 3;
  const EntryLayout e = Layout(m, 2, kb, 2);
  EntryWriter w(*this, e.P, e.H);
  Dividers(w, e);
  if (e.full && e.inRange()) {
    for (int32_t j = 1; j <= e.N; ++j) {
      const double u = SectionU(e.P, j, e.N);
      w.Text(u, e.H - 2.5 * kRowHeight, Label(m, j));
      w.Text(u, RowV(mainRow), CountText(j == 1 ? m.HuekinHonL1 : m.HSitakinHonL1, m.HSyukin));
    }
  }
  if (e.inRange()) {
    TRCDanmenobj o;
    o.create(Scale);
    for (int32_t j = 1; j <= e.N; ++j)
      o.KuiKeisan(SectionU(e.P, j, e.N), e.sectionV(), static_cast<uint8_t>(j), m, Set.rcSection);
    w.Sections(o);
  }
  if (!e.full) return;
  // Each section's hoop under it.
  if (e.inRange()) {
    w.Text(SectionU(e.P, 1, e.N), RowV(hoopRow), PitchText(m.HStTekin, m.HStpitch));
    if (e.N == 2) w.Text(SectionU(e.P, 2, e.N), RowV(hoopRow), PitchText(m.HStTekin2, m.HStpitch2));
  }
  w.Line(e.P, e.H, e.P, 0);
  HeadTexts(w, e, m, QString::number(m.H_B) + u'\u03C6');
  if (mode == 0) w.Text(e.P / 2, RowV(diaRow), m.KDaiyaHoop);
}

void TBuzaidanmenobj::RebarMarkFigure() {
  // The mark's box is one bar size square; its lower left corner is the figure's origin, and the
  // mark turns about it. No text.
  const double a = Set.rcSection.SyukinKei / Scale;
  EntryWriter w(*this, a, a);
  TRCDanmenobj o;
  o.create(Scale);
  o.TekinKeisan(a / 2, a / 2, Set.rcMember.HSyukin, Set.rcSection);
  w.Sections(o);
}

}  // namespace kelvo
