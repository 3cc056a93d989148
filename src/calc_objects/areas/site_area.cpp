/*
 * Collects the triangles of a site-area calculation and turns them into an overlay for the plan
 * and a ruled table with optional CSV text. Add picks a builder by Fkyuseki_type; the base/height
 * and Heron builders each append one record to SikiData and advance Fichi. matome then rebuilds
 * the overlay from those records, and HyoudataSaku the table. Products and sums are taken from the
 * numbers as displayed, not from the coordinates, so the printed figures agree with each other.
 * Kakudo is shared state: it must hold the wanted angle before a text is placed. Outer boundary
 * points must be in SgaiData before matome runs if their edges are to be left out.
 */
#include "calc_objects/areas/site_area.h"

#include "calc_objects/areas/area_table_format.h"
#include "geometry/point_angle.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// An absolute tolerance for one coordinate: 10 and 10.0005 match, 10 and 10.002 do not.
bool Near(double a, double b) { return std::fabs(a - b) <= 0.001; }

// Both directions count as the same line, since neighbouring triangles may run their shared side
// opposite ways. Line type and colour are not compared.
bool SameLine(const RSendata& a, double x1, double y1, double x2, double y2) {
  return (Near(a.x1, x1) && Near(a.y1, y1) && Near(a.x2, x2) && Near(a.y2, y2)) ||
         (Near(a.x1, x2) && Near(a.y1, y2) && Near(a.x2, x1) && Near(a.y2, y1));
}

RSendata Line(double x1, double y1, double x2, double y2, uint8_t typ, uint8_t col) {
  RSendata s;
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
  s.typ = typ;
  s.col = col;
  return s;
}

}  // namespace

TSikichiMenobj::TSikichiMenobj(uint8_t _Grp, uint8_t _Lay, double _scale,
                               const std::vector<Rmoziretu2>& styles, uint8_t /*_moziban*/,
                               uint8_t /*_mozibanF*/, uint8_t _kyuseki_type,
                               const RFirstData22Rec& settings)
    : scale(_scale), MyGrp(_Grp), MyLay(_Lay), Fkyuseki_type(_kyuseki_type), Settings(settings) {
  // The smaller of the two sizes bounds the copy: surplus styles are dropped, and with too few the
  // rest of MoziRetu keeps its default entries.
  std::copy_n(styles.begin(), std::min(styles.size(), MoziRetu.size()), MoziRetu.begin());
  // A style number from the settings file beyond the 61 styles would index past them.
  Str_No = Str_No2 = TableTextStyle(settings.str_no);
}

// Add treats every kind that both this and IsHeronKind reject as a section triangle, so a new
// triangle kind has to be entered in one of the two.
bool TSikichiMenobj::IsBaseHeightKind() const {
  return Fkyuseki_type == kSiteBaseHeight || Fkyuseki_type == kSiteSemiBaseHeight ||
         Fkyuseki_type == kSiteAutoBaseHeight;
}

bool TSikichiMenobj::IsHeronKind() const {
  return Fkyuseki_type == kSiteHeron || Fkyuseki_type == kSiteSemiHeron || Fkyuseki_type == kSiteAutoHeron;
}

// ---- numbers as shown

QString TSikichiMenobj::FormatRealLength(double x) const {
  return FormatRoundedLength(x, Settings.Sikichi_hyouziketa, Settings.kiri_age);
}

QString TSikichiMenobj::FormatArea(double x) const {
  return FormatRoundedArea(x, Settings.Sikichi_hyouziketa, Settings.kiri_age);
}

QString TSikichiMenobj::FormatSideLength(double x1, double y1, double x2, double y2) const {
  return FormatPaperLength(PointDistance(x1, y1, x2, y2), scale, Settings.Sikichi_tani,
                           Settings.Sikichi_hyouziketa, Settings.kiri_age);
}

QString TSikichiMenobj::FormatBaseTimesHeight(const QString& base, const QString& height) const {
  // Multiplies the two displayed strings read back as numbers, so that the printed base and height
  // lead to the printed product.
  return FormatArea(ShownNumber(base) * ShownNumber(height));
}

std::optional<QString> TSikichiMenobj::FormatHeronArea(const QString& a, const QString& b, const QString& c) const {
  const double la = ShownNumber(a), lb = ShownNumber(b), lc = ShownNumber(c);
  const double s = (la + lb + lc) / 2;
  // Heron's formula on the displayed sides: 3, 4 and 5 give s = 6, product 6 * 3 * 2 * 1 = 36 and
  // area 6.
  const double product = s * (s - la) * (s - lb) * (s - lc);
  // Rounding can make one side longer than the other two together. Sides 1, 1 and 2.01 give s - lc
  // = -0.005 and a negative product, whose root would be NaN. A product of exactly 0 passes and
  // yields area 0.
  if (product < 0) return std::nullopt;
  return FormatArea(std::sqrt(product));
}

double TSikichiMenobj::RoundLengthDigits(double x) const {
  const uint8_t l = Settings.Sikichi_hyouziketa;
  // The third argument stops at 4: a setting of 2 is passed as 2 and 2, a setting of 5 as 5 and 4.
  return RoundAsShown(x, l, l > 3 ? 4 : l, Settings.kiri_age);
}

double TSikichiMenobj::RoundAreaDigits(double x) const {
  // Areas carry two digits more than lengths, so a setting of 2 rounds to 4.
  const int32_t d = Settings.Sikichi_hyouziketa + 2;
  return RoundAsShown(x, d, d, Settings.kiri_age);
}

double TSikichiMenobj::RoundSixDigits(double x) const { return RoundAsShown(x, 6, 6, Settings.kiri_age); }

// ---- texts

void TSikichiMenobj::PlaceText(Rmoziko& m, double x, double y, int32_t alignment) const {
  // The qualifier is needed because this member hides the free function of the same name. Both
  // m.str and Kakudo must be set before the call, as the position depends on them.
  const PlacedText t = kelvo::PlaceText(m.str, TextStyle(), Kakudo, x, y, alignment);
  m.mx1 = t.x1, m.my1 = t.y1, m.mx2 = t.x2, m.my2 = t.y2;
  m.kakudo = Kakudo;
}

Rmoziko TSikichiMenobj::SideText(double x1, double y1, double x2, double y2) {
  Rmoziko m;
  m.str = FormatSideLength(x1, y1, x2, y2);
  m.No = Str_No;
  // Has to come before PlaceText, which reads Kakudo. The angle stays set after the return, so a
  // level text placed next must reset it.
  Kakudo = UprightTextAngle(x1, y1, x2, y2);
  PlaceText(m, (x1 + x2) / 2, (y1 + y2) / 2, 1);
  return m;
}

void TSikichiMenobj::AddLabel(RSikiData& r, int32_t index, double x1, double y1, double x2, double y2,
                              double x3, double y3) {
  // The mean of the sides' midpoints: the centroid.
  const double cx = ((x1 + x2) / 2 + (x2 + x3) / 2 + (x3 + x1) / 2) / 3;
  const double cy = ((y1 + y2) / 2 + (y2 + y3) / 2 + (y3 + y1) / 2) / 3;
  // Fichi is passed as the index, so with SMen_Ban 5 the first triangle is labelled 5 and the next
  // 6. The sum is made in 64 bits to keep a large start number from overflowing.
  r.Fugostr.str = QString::number(static_cast<int64_t>(Settings.SMen_Ban) + index);
  r.Fugostr.No = Str_No;
  // Drops the slant that the preceding SideText left behind; the number is always level.
  Kakudo = 0;
  PlaceText(r.Fugostr, cx, cy, 6);
  r.FugoEn.x = cx;
  r.FugoEn.y = cy;
  r.FugoEn.r = StyleTextHeight(TextStyle());
  // matome draws its own mark with henpei 0.7 and takes only the centre and radius from this one.
  r.FugoEn.henpei = 1;
  r.FugoEn.typ = 1;
  r.FugoEn.col = Settings.enco1_no;
}

// ---- triangles

CalcNotices TSikichiMenobj::Add(double _x1, double _y1, double _x2, double _y2, double _x3, double _y3,
                                bool /*senhyozi*/) {
  CalcNotices notices;
  if (IsBaseHeightKind()) {
    AddBaseHeightTriangle(_x1, _y1, _x2, _y2, _x3, _y3);
  } else if (IsHeronKind()) {
    notices = AddHeronTriangle(_x1, _y1, _x2, _y2, _x3, _y3);
  } else {
    AddSectionTriangle(_x1, _y1, _x2, _y2, _x3, _y3);
  }
  // Leaves the angle level for later texts, whichever builder ran.
  Kakudo = 0;
  return notices;
}

void TSikichiMenobj::AddBaseHeightTriangle(double x1, double y1, double x2, double y2, double x3,
                                           double y3) {
  RSikiData r;
  GenHyouzi = Fkyuseki_type == kSiteAutoBaseHeight ? 1 : Settings.SGen_Hyouzi;
  const uint8_t col = Settings.sencol_no;
  r.GenSen = Line(x1, y1, x2, y2, Settings.SGen_Typ, col);
  // matome reads these two sides only for the automatic kind; for the others they stay default
  // lines.
  if (Fkyuseki_type == kSiteAutoBaseHeight) {
    r.YaSen[1] = Line(x1, y1, x3, y3, Settings.SGen_Typ, col);
    r.YaSen[2] = Line(x2, y2, x3, y3, Settings.SGen_Typ, col);
  }
  r.Genstr = SideText(x1, y1, x2, y2);
  // Preset to the apex, then passed to PerpendicularFoot, which receives them as the foot's
  // coordinates.
  double fx = x3, fy = y3;
  PerpendicularFoot(x1, y1, x2, y2, x3, y3, fx, fy);
  r.YaSen[0] = Line(fx, fy, x3, y3, Settings.SYa_Typ, col);
  r.Yastr[0] = SideText(fx, fy, x3, y3);
  AddLabel(r, Fichi, x1, y1, x2, y2, x3, y3);
  // Needs both texts built above. A base of 6.00 and a height of 4.00 give 24.00, twice the
  // triangle; BaseHeightTable halves the sum at the end.
  r.syoukei = FormatBaseTimesHeight(r.Genstr.str, r.Yastr[0].str);
  SikiData.push_back(std::move(r));
  // Raised only after AddLabel has used the old value as this triangle's index. It grows in step
  // with SikiData, and Back lowers both.
  ++Fichi;
}

CalcNotices TSikichiMenobj::AddHeronTriangle(double x1, double y1, double x2, double y2, double x3, double y3) {
  RSikiData r;
  if (Fkyuseki_type != kSiteSemiHeron) GenHyouzi = 1;
  // The automatic kind takes the sides as 1-2, 1-3, 2-3, the others as 1-2, 2-3, 1-3. The order
  // decides which length appears in columns A, B and C of the table; the formula treats the three
  // sides alike.
  const std::array<TpointDblDbl, 3> sides =
      Fkyuseki_type == kSiteAutoHeron
          ? std::array<TpointDblDbl, 3>{{{x1, y1, x2, y2}, {x1, y1, x3, y3}, {x2, y2, x3, y3}}}
          : std::array<TpointDblDbl, 3>{{{x1, y1, x2, y2}, {x2, y2, x3, y3}, {x1, y1, x3, y3}}};
  for (size_t k = 0; k < 3; ++k) {
    const TpointDblDbl& s = sides[k];
    if (Fkyuseki_type != kSiteSemiHeron) {
      r.YaSen[k] = Line(s.x1, s.y1, s.x2, s.y2, Settings.SGen_Typ, Settings.sencol_no);
    }
    r.Yastr[k] = SideText(s.x1, s.y1, s.x2, s.y2);
  }
  AddLabel(r, Fichi, x1, y1, x2, y2, x3, y3);
  const std::optional<QString> area = FormatHeronArea(r.Yastr[0].str, r.Yastr[1].str, r.Yastr[2].str);
  // A triangle without a valid area still gets its record, number and texts. Its "0" adds nothing
  // to the table's sum, and the warning returned below does not undo the entry.
  r.syoukei = area.value_or(QStringLiteral("0"));
  SikiData.push_back(std::move(r));
  ++Fichi;
  if (area) return {};
  return {{CalcNotice::Kind::Warning, QString::fromUtf16(kHeronFlatMessage)}};
}

void TSikichiMenobj::Add_gaiZa(int32_t i, double _x1, double _y1) {
  if (i < 0) return;
  // The list is cut or extended to exactly i + 1 points, so points must arrive in ascending order.
  // Index 0 starts a new boundary; returning to index 2 after five points leaves three.
  SgaiData.resize(static_cast<size_t>(i) + 1);
  SgaiData[static_cast<size_t>(i)] = {_x1, _y1};
}

// ---- overlay

void TSikichiMenobj::matome(int32_t /*_typ*/) {
  // The lists are rebuilt from nothing, so repeated calls do not pile up and a triangle removed by
  // Back disappears.
  Fstr_d.clear();
  Fsen_d.clear();
  Fen_d.clear();
  auto addLine = [&](const RSendata& s) {
    RSendata c = s;
    c.flg = 0;
    Fsen_d.push_back(c);
  };
  auto addText = [&](const Rmoziko& m) {
    // Only position, angle and string are carried over; the style number is the object's current
    // Str_No, not the one stored with the record.
    Rmoziko c;
    c.mx1 = m.mx1, c.my1 = m.my1, c.mx2 = m.mx2, c.my2 = m.my2;
    c.kakudo = m.kakudo;
    c.str = m.str;
    c.No = Str_No;
    Fstr_d.push_back(c);
  };
  const uint8_t kind = Fkyuseki_type;
  for (const RSikiData& r : SikiData) {
    // The semi-automatic kind draws the height line but not the base; the base's length text is
    // still added below.
    if (kind == kSiteBaseHeight || kind == kSiteAutoBaseHeight) addLine(r.GenSen);
    if (IsBaseHeightKind()) {
      addLine(r.YaSen[0]);
      if (kind == kSiteAutoBaseHeight) {
        addLine(r.YaSen[1]);
        addLine(r.YaSen[2]);
      }
      addText(r.Genstr);
      addText(r.Yastr[0]);
    } else if (IsHeronKind()) {
      // The semi-automatic builder leaves YaSen unset, so drawing it would add default lines.
      if (kind != kSiteSemiHeron) {
        for (const RSendata& s : r.YaSen) addLine(s);
      }
      for (const Rmoziko& m : r.Yastr) addText(m);
    }
    Renkodata mark;
    mark.x = r.FugoEn.x;
    mark.y = r.FugoEn.y;
    mark.r = r.FugoEn.r;
    mark.henpei = 0.7;
    mark.typ = 1;
    mark.col = Settings.enco1_no;
    Fen_d.push_back(mark);
    addText(r.Fugostr);
  }

  // A side shared by two triangles gives its length text once.
  std::vector<Rmoziko> texts;
  for (Rmoziko& m : Fstr_d) {
    // Texts count as one only if the string and the start point both match; different strings at
    // one place are both kept. Moving m is possible because Fstr_d is replaced right after the
    // loop.
    const bool seen = std::any_of(texts.begin(), texts.end(), [&](const Rmoziko& k) {
      return k.str == m.str && Near(k.mx1, m.mx1) && Near(k.my1, m.my1);
    });
    if (!seen) texts.push_back(std::move(m));
  }
  Fstr_d = std::move(texts);
  // The semi-automatic kinds keep their lines as collected, with neither the duplicate nor the
  // boundary pass below.
  if (kind == kSiteSemiBaseHeight || kind == kSiteSemiHeron) return;

  std::vector<RSendata> lines;
  for (const RSendata& s : Fsen_d) {
    // The first of several equal lines stays, with its type and colour.
    const bool seen = std::any_of(lines.begin(), lines.end(),
                                  [&](const RSendata& k) { return SameLine(k, s.x1, s.y1, s.x2, s.y2); });
    if (!seen) lines.push_back(s);
  }
  // The edges of the outer boundary are drawn already: only the inner sides remain.
  const size_t nb = SgaiData.size();
  // Without boundary points nothing is removed and the outer sides stay in the overlay.
  if (nb > 0) {
    auto onBoundary = [&](const RSendata& s) {
      for (size_t j = 0; j < nb; ++j) {
        // Point 0 is paired with the last one, which closes the ring: four points give the edges
        // 3-0, 0-1, 1-2 and 2-3.
        const Tpointdbl& a = SgaiData[j == 0 ? nb - 1 : j - 1];
        const Tpointdbl& b = SgaiData[j];
        // Both ends must match one boundary edge; a side that covers only part of an edge stays.
        if (SameLine(s, a.x, a.y, b.x, b.y)) return true;
      }
      return false;
    };
    lines.erase(std::remove_if(lines.begin(), lines.end(), onBoundary), lines.end());
  }
  Fsen_d = std::move(lines);
}

// ---- step back and clear

void TSikichiMenobj::Back() {
  // With no record left, a further step back also empties the boundary, the overlay and the table.
  if (Fichi == 0) {
    clear();
    return;
  }
  --Fichi;
  // Every triangle kind keeps its triangles in SikiData, so that is where the last one goes.
  if (IsBaseHeightKind() || IsHeronKind()) {
    // pop_back on an empty vector is undefined, hence the test here and in the branches below.
    if (!SikiData.empty()) SikiData.pop_back();
  } else if (Fkyuseki_type == kSiteCoordinates) {
    if (!SikiZaData.empty()) SikiZaData.pop_back();
  } else {
    if (!DanseiData.empty()) DanseiData.pop_back();
    // Must follow the removal, so that it works on the shortened list.
    SumSectionRecords();
  }
}

void TSikichiMenobj::clear() {
  HyouStrData.clear();
  SikiData.clear();
  DanseiData.clear();
  SikiZaData.clear();
  HyouData.clear();
  SgaiData.clear();
  Fstr_d.clear();
  Fsen_d.clear();
  Fen_d.clear();
  // Fichi has to fall together with the lists: it is the next triangle's index, so numbering
  // restarts at SMen_Ban.
  Fichi = 0;
  DRui = RDantotal{};
}

// ---- tables

double TSikichiMenobj::RowBaseline(int32_t row, double h) const {
  return TableRowBaseline(row, h, StyleTextHeight(TextStyle()));
}

void TSikichiMenobj::AddTableText(const QString& text, int32_t alignment, double x, double y,
                                  const QString& measuredAs) {
  AppendTableText(HyouData, HyouStrData, {TextStyle(), Str_No, MyGrp, MyLay}, text, alignment, x, y,
                  measuredAs);
}

void TSikichiMenobj::AddTableLine(double x1, double y1, double x2, double y2) {
  AppendTableLine(HyouData, {TextStyle(), Str_No, MyGrp, MyLay}, Settings.hyocol_no, x1, y1, x2, y2);
}

void TSikichiMenobj::PutCsv(const QStringList& lines) {
  QString text;
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  // An empty list still gives ClipText a value, namely an empty string, which differs from the
  // reset state.
  ClipText = text;
}

void TSikichiMenobj::HyoudataSaku() {
  // The elements and strings are cleared together because text elements refer to their strings by
  // index.
  HyouData.clear();
  HyouStrData.clear();
  // Otherwise a table built with clip_out off would leave the previous table's text to be copied.
  ClipText.reset();
  // The coordinate kind matches no branch here and leaves the table empty.
  if (Fkyuseki_type == kSiteSection) {
    SectionTable();
  } else if (IsHeronKind()) {
    HeronTable();
  } else if (IsBaseHeightKind()) {
    BaseHeightTable();
  }
}

void TSikichiMenobj::TableRows(const std::vector<TableColumn>& columns, double width,
                               const std::vector<QStringList>& rows, QStringList& csv) {
  const double h = Settings.Sikichi_h;
  QStringList csvHeader;
  for (const TableColumn& c : columns) {
    AddTableText(QString::fromUtf16(c.header), 6, c.headerX, RowCentre(0, h),
                 c.measuredAs != nullptr ? QString::fromUtf16(c.measuredAs) : QString());
    csvHeader << QString::fromUtf16(c.csvHeader != nullptr ? c.csvHeader : c.header);
  }
  csv << csvHeader.join(',');
  for (size_t j = 0; j < rows.size(); ++j) {
    // Row 0 is the header, so entry j draws the rule at -j * h but writes its values in row j + 1.
    // With h = 8, entry 0 draws at 0 and writes between -8 and -16. The rules from the last row's
    // top downward are left to TableRules.
    const double top = -static_cast<double>(j) * h;
    AddTableLine(0, top, width, top);
    const double y = RowBaseline(static_cast<int32_t>(j) + 1, h);
    // The loop stops at the shorter of the two, so a short row leaves its last columns blank.
    for (size_t k = 0; k < columns.size() && k < static_cast<size_t>(rows[j].size()); ++k) {
      // The label is centred in its column, the numbers end at their column's right inset.
      AddTableText(rows[j][static_cast<qsizetype>(k)], k == 0 ? 1 : 2, columns[k].valueX, y);
    }
    csv << rows[j].join(',');
  }
}

void TSikichiMenobj::TableRules(int32_t rows, int32_t totalRows, double width,
                                std::initializer_list<std::pair<double, bool>> verticals) {
  const double h = Settings.Sikichi_h;
  // Continues where TableRows stopped, without a gap or a double rule: for 3 rows and 1 total row
  // it draws at -3h, -4h and -5h.
  for (int32_t k = rows; k <= rows + totalRows + 1; ++k) AddTableLine(0, -k * h, width, -k * h);
  // A column rule runs to the foot of the table, or only past the rows to leave room for the
  // captions of the totals.
  for (const auto& [x, toFoot] : verticals) {
    // For 3 rows and 1 total row a full rule ends at -5h, a short one at -4h, the top of the total
    // row.
    AddTableLine(x, 0, x, -(toFoot ? rows + totalRows + 1 : rows + 1) * h);
  }
}

void TSikichiMenobj::HeronTable() {
  GenHyouzi = 1;
  const int32_t n = static_cast<int32_t>(SikiData.size());
  const double h = Settings.Sikichi_h;
  QStringList csv;
  if (n > 0) {
    std::vector<QStringList> rows;
    double sum = 0;
    for (const RSikiData& r : SikiData) {
      rows.push_back({r.Fugostr.str, r.Yastr[0].str, r.Yastr[1].str, r.Yastr[2].str, r.syoukei});
      // Adds the displayed subtotals, so the total equals what a reader gets by adding the column.
      sum += ShownNumber(r.syoukei);
    }
    TableRows({{u"符号", 5, 5},
               {u"線長A", 20, 25},
               {u"線長B", 40, 45},
               {u"線長C", 60, 65},
               {u"小　　計", 85, 93, u"小計"}},
              100, rows, csv);
    // Heron subtotals are areas already, so their plain sum is the site area shown: 6.00 and 10.00
    // give 16.00.
    Baimen = FormatArea(sum);
    Goukei = FormatArea(sum / 2);
    // The rules at 10, 30 and 50 stop above the total row, where the caption is centred at 40; the
    // one at 70 goes on to separate the caption from the figure.
    TableRules(n, 1, 100, {{0, true}, {10, false}, {100, true}, {30, false}, {50, false}, {70, true}});
    AddTableText(QStringLiteral("敷 地 面 積"), 6, 40, RowCentre(n + 1, h));
    AddTableText(Baimen, 2, 93, RowBaseline(n + 1, h));
    // The leading commas put the total in the fifth field, under the subtotals.
    csv << QStringLiteral(",,,敷地面積,") + Baimen;
  }
  if (Settings.clip_out) PutCsv(csv);
}

void TSikichiMenobj::BaseHeightTable() {
  GenHyouzi = Fkyuseki_type == kSiteAutoBaseHeight ? 1 : Settings.SGen_Hyouzi;
  const int32_t n = static_cast<int32_t>(SikiData.size());
  const double h = Settings.Sikichi_h;
  QStringList csv;
  if (n > 0) {
    std::vector<QStringList> rows;
    double sum = 0;
    for (const RSikiData& r : SikiData) {
      rows.push_back({r.Fugostr.str, r.Genstr.str, r.Yastr[0].str, r.syoukei});
      sum += ShownNumber(r.syoukei);
    }
    TableRows({{u"符号", 5, 5},
               {u"底　辺", 20, 25, u"底辺"},
               {u"高　さ", 40, 45, u"高さ"},
               {u"小　　計", 65, 73, u"小計"}},
              80, rows, csv);
    // The subtotals are base times height: their sum is twice the site area.
    Baimen = FormatArea(sum);
    // Halves the sum itself rather than the text in Baimen, which avoids rounding twice. Products
    // 24.00 and 10.00 give 34.00 and a site area of 17.00.
    Goukei = FormatArea(sum / 2);
    // Two total rows here; the rules at 10 and 30 end above them because both captions are centred
    // at 25.
    TableRules(n, 2, 80, {{0, true}, {10, false}, {80, true}, {30, false}, {50, true}});
    AddTableText(QStringLiteral("倍 面 積"), 6, 25, RowCentre(n + 1, h));
    AddTableText(QStringLiteral("敷 地 面 積"), 6, 25, RowCentre(n + 2, h));
    AddTableText(Baimen, 2, 73, RowBaseline(n + 1, h));
    AddTableText(Goukei, 2, 73, RowBaseline(n + 2, h));
    csv << QStringLiteral(",,倍面積,") + Baimen << QStringLiteral(",,敷地面積,") + Goukei;
  }
  // Runs without triangles too; ClipText is then an empty string.
  if (Settings.clip_out) PutCsv(csv);
}

}  // namespace kelvo
