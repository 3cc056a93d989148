// The RC section engine: concrete outline, stirrup or hoop, bar marks in rows, web bars, tie
// lines and inner legs of beam and column sections, pile sections and single bar marks.
#include "calc_objects/figures/rc_sections.h"

#include "geometry/point_angle.h"

namespace kelvo {

namespace {

// A fixed half of the 30 mm by which inner legs stand off the bar they hold.
constexpr double kLegShift = 15.0;
// The clear gap between the first and the second row of main bars, beyond one bar size.
constexpr double kSecondRowGap = 30.0;
// The upright cross of the large bars reaches this much beyond the bar size.
constexpr double kUprightCrossExtra = 12.0;

}  // namespace

// Must run before the compute methods: ToPaper divides every size by Scale, so the scale must not
// be zero.
void TRCDanmenobj::create(double _Scale) {
  Scale = _Scale;
  Restart();
}

// Only the elements go; Scale and the centre Ki_x, Ki_y keep their values. The -1 agrees with
// Add's rule that kazu is the element count less one.
void TRCDanmenobj::Restart() {
  RcData.clear();
  kazu = -1;
}

void TRCDanmenobj::Add(const Rdata& d) {
  RcData.push_back(d);
  kazu = static_cast<int32_t>(RcData.size()) - 1;
}

// Coordinates come in as paper mm: callers convert real sizes with ToPaper first, and nothing is
// divided here. Fields not set below keep Rdata's defaults.
void TRCDanmenobj::AddLine(double x1, double y1, double x2, double y2, uint8_t typ, uint8_t col) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = typ;
  d.col = col;
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  Add(d);
}

// Centre and radius are paper mm, and henpei 1.0 makes it a true circle. The start and end angles
// are left at Rdata's defaults.
void TRCDanmenobj::AddCircle(double x, double y, double r, uint8_t typ, uint8_t col) {
  Rdata d;
  d.ztyp = Dren;
  d.typ = typ;
  d.col = col;
  d.ex1 = x;
  d.ey1 = y;
  d.r = r;
  d.henpei = 1.0;
  Add(d);
}

// Negative half sizes only swap opposite sides, so four lines are recorded in that case too.
void TRCDanmenobj::AddRectangle(double cx, double cy, double hb, double hd, uint8_t typ, uint8_t col) {
  AddLine(cx - hb, cy + hd, cx + hb, cy + hd, typ, col);
  AddLine(cx - hb, cy - hd, cx + hb, cy - hd, typ, col);
  AddLine(cx - hb, cy - hd, cx - hb, cy + hd, typ, col);
  AddLine(cx + hb, cy - hd, cx + hb, cy + hd, typ, col);
}

double TRCDanmenobj::ToPaper(double x) const { return x / Scale; }

// The name is compared exactly, and one that matches no branch, an empty one included, gets the
// last pattern, so a mark is drawn for every name. The small patterns below share g, the bar size
// on paper; a SyukinKei of 30 at scale 10 gives g = 3.
void TRCDanmenobj::BarMark(const QString& name, double x, double y, const RcSectionSettingsRec& style) {
  const uint8_t typ = style.SyukinTyp;
  const uint8_t col = style.SyukinCol;
  const double g = ToPaper(style.SyukinKei);
  const auto circle = [&](double r) { AddCircle(x, y, r, typ, col); };
  const auto rising = [&] { AddLine(x - g / 2, y - g / 2, x + g / 2, y + g / 2, typ, col); };
  const auto cross = [&] {
    rising();
    AddLine(x + g / 2, y - g / 2, x - g / 2, y + g / 2, typ, col);
  };
  // The extra is added before halving, so each arm gains half of it: a SyukinKei of 24 gives arms
  // of (24 + 12) / 2 = 18 real mm, standing 6 mm outside the circle of radius 12.
  const auto upright = [&] {
    const double t = ToPaper(style.SyukinKei + kUprightCrossExtra) / 2;
    AddLine(x, y - t, x, y + t, typ, col);
    AddLine(x + t, y, x - t, y, typ, col);
  };
  // Radii are 1, 3/4, 1/2 and 1/4 of g / 2. The divisor must stay 4.0: in integer division i / 4
  // would be 0 for each i and the four rings would coincide.
  const auto fourRings = [&] {
    for (int i = 0; i < 4; ++i) circle(g / 2 * (1 - i / 4.0));
  };
  // Every mark has the same overall size; only D10 has a size of its own.
  if (name == QLatin1String("D10")) {
    // D10Kei takes the place of SyukinKei here, and the three rings have radii of 1, 2/3 and 1/3
    // of h / 2. BeamWebBars makes the same choice of size to set its bars against the stirrup.
    const double h = ToPaper(style.D10Kei);
    for (int i = 0; i < 3; ++i) circle(h / 2 * (1 - i / 3.0));
  } else if (name == QLatin1String("D13")) {
    cross();
  } else if (name == QLatin1String("D16")) {
    rising();
    circle(g / 2);
  } else if (name == QLatin1String("D19")) {
    fourRings();
  } else if (name == QLatin1String("D22")) {
    circle(g / 2);
  } else if (name == QLatin1String("D25")) {
    circle(g / 2);
    // The two small rings at the centre have radii g / 9 and g / 18.
    for (int i = 0; i < 2; ++i) circle(g / 9 * (1 - i / 2.0));
  } else if (name == QLatin1String("D29")) {
    cross();
    circle(g / 2);
  } else if (name == QLatin1String("D32")) {
    circle(g / 2);
    circle(g / 4);
  } else if (name == QLatin1String("D35")) {
    upright();
    circle(g / 2);
  } else if (name == QLatin1String("D38")) {
    upright();
    fourRings();
  } else {
    cross();
    circle(g / 2);
    circle(g / 4);
  }
}

void TRCDanmenobj::BarRow(const QString& name, int32_t n, int32_t first, int32_t last, double x0, double y0,
                          double span, bool vertical, const RcSectionSettingsRec& style) {
  // A single bar has no neighbour to share the span with: it takes the first position.
  const double pitch = n > 1 ? span / (n - 1) : span;
  // Both ends are inclusive, so a count of 0 passed as 0..-1 draws nothing. The pitch depends on n
  // alone, so leaving out the end bars does not move the others: n = 4 over a span of 30 gives 0,
  // 10, 20, 30, and the range 1..2 draws those at 10 and 20.
  for (int32_t i = first; i <= last; ++i) {
    const double along = i * pitch;
    if (vertical) BarMark(name, x0, y0 + along, style);
    else BarMark(name, x0 + along, y0, style);
  }
}

// Has to run before the bar and leg methods, which are placed from the L, R, T and Bt set here.
// With y upward, T is the larger y. For H_B 400, Kaburi 40 and scale 10, bs = (400 - 80) / 10 / 2
// = 16, so L and R lie 16 paper mm either side of cx.
void TRCDanmenobj::RectangularSection(double cx, double cy, const RFirstData3Rec& member,
                                      const RcSectionSettingsRec& style, double& L, double& R, double& T,
                                      double& Bt) {
  Ki_x = cx;
  Ki_y = cy;
  AddRectangle(cx, cy, ToPaper(member.H_B) / 2, ToPaper(member.H_D) / 2, style.KugiriTyp, style.KugiriCol);
  // Covers of half the section or more give an empty or inverted stirrup, drawn as computed.
  const double bs = ToPaper(static_cast<double>(member.H_B) - 2.0 * style.Kaburi) / 2;
  const double ds = ToPaper(static_cast<double>(member.H_D) - 2.0 * style.Kaburi) / 2;
  AddRectangle(cx, cy, bs, ds, style.StTyp, style.StCol);
  L = cx - bs;
  R = cx + bs;
  T = cy + ds;
  Bt = cy - ds;
}

// Rows are numbered from the face inwards, so row 2 lies below row 1 at the top and above it at
// the bottom. An unknown position returns before anything is drawn.
void TRCDanmenobj::BeamMainBars(uint8_t position, double L, double R, double T, double Bt,
                                const RFirstData3Rec& member, const RcSectionSettingsRec& style) {
  int32_t top1 = 0, top2 = 0, bottom1 = 0, bottom2 = 0;
  switch (position) {
    case 1:
      top1 = member.HuekinHonL1, top2 = member.HuekinHonL2;
      bottom1 = member.HSitakinHonL1, bottom2 = member.HSitakinHonL2;
      break;
    case 2:
      top1 = member.HuekinHonC1, top2 = member.HuekinHonC2;
      bottom1 = member.HSitakinHonC1, bottom2 = member.HSitakinHonC2;
      break;
    case 3:
      top1 = member.HuekinHonR1, top2 = member.HuekinHonR2;
      bottom1 = member.HSitakinHonR1, bottom2 = member.HSitakinHonR2;
      break;
    default:
      return;
  }
  const double g = ToPaper(style.SyukinKei);
  // Distance between row centres: one bar size plus the clear gap, so a SyukinKei of 25 gives 55
  // real mm before scaling.
  const double rowGap = ToPaper(style.SyukinKei + kSecondRowGap);
  // The outermost marks touch the stirrup from inside. With L = 0, R = 32 and g = 2 the first
  // centre is at 1 and the span is 30, which puts the last centre at 31.
  const double x0 = L + g / 2;
  const double span = (R - L) - g;
  const QString& name = member.HSyukin;
  const double y1 = T - g / 2;
  const double y2 = y1 - rowGap;
  BarRow(name, top1, 0, top1 - 1, x0, y1, span, false, style);
  // Shares x0 and span with row 1, so a second row of two bars sits in line with the corner bars,
  // and a single bar goes to the left corner.
  BarRow(name, top2, 0, top2 - 1, x0, y2, span, false, style);
  // A second row of more than two bars is marked off by a dashed line on its inner side.
  if (top2 > 2) AddLine(L, y2 - g / 2, R, y2 - g / 2, 2, 0);
  // The bottom rows mirror the top: offsets are added instead of subtracted, so that they still
  // run towards the middle of the section.
  const double y3 = Bt + g / 2;
  const double y4 = y3 + rowGap;
  BarRow(name, bottom1, 0, bottom1 - 1, x0, y3, span, false, style);
  BarRow(name, bottom2, 0, bottom2 - 1, x0, y4, span, false, style);
  if (bottom2 > 2) AddLine(L, y4 + g / 2, R, y4 + g / 2, 2, 0);
}

void TRCDanmenobj::BeamWebBars(double L, double R, double T, double Bt, const RFirstData3Rec& member,
                               const RcSectionSettingsRec& style) {
  // The count is of both sides: an odd one loses its last bar.
  const int32_t pairs = member.HHaraHon / 2;
  // Half the size BarMark will draw for this name, so each mark touches the stirrup side. If
  // BarMark gives another bar its own size, this choice must follow.
  const double rw = ToPaper(member.HHaraTekin == QLatin1String("D10") ? style.D10Kei : style.SyukinKei) / 2;
  // The pairs split the stirrup height into pairs + 1 equal parts: 5 bars make 2 pairs, and over a
  // height of 30 they lie 10 and 20 below T.
  const double pitch = (T - Bt) / (pairs + 1);
  for (int32_t k = 1; k <= pairs; ++k) {
    const double y = T - k * pitch;
    BarMark(member.HHaraTekin, L + rw, y, style);
    BarMark(member.HHaraTekin, R - rw, y, style);
    // Raised by rw so that the line runs along the tops of the two marks instead of through their
    // centres.
    AddLine(L, y + rw, R, y + rw, style.HabatomeTyp, style.HabatomeCol);
  }
}

void TRCDanmenobj::BeamStirrupLegs(double L, double R, double T, double Bt, const RFirstData3Rec& member,
                                   const RcSectionSettingsRec& style) {
  // The two outer legs are the stirrup's own sides; a count of 0 or 1 adds nothing.
  const int32_t legs = member.HSTHon;
  const double shift = ToPaper(kLegShift);
  // The body needs at least 3 legs, so legs - 1 is never zero in the division. For 4 legs over a
  // width of 30 the inner ones fall at 10 and 20 from L, each then moved left by the shift.
  for (int32_t k = 1; k <= legs - 2; ++k) {
    const double x = L + k * (R - L) / (legs - 1) - shift;
    AddLine(x, T, x, Bt, style.StTyp, style.StCol);
  }
}

void TRCDanmenobj::ColumnMainBars(uint8_t section, double L, double R, double T, double Bt,
                                  const RFirstData3Rec& member, const RcSectionSettingsRec& style) {
  // For a column the HSitakin counts give the bars across the width and the Huekin counts those up
  // the depth, corners included in both. Any section other than 1 takes the C1 counts.
  const int32_t nX = section == 1 ? member.HSitakinHonL1 : member.HSitakinHonC1;
  const int32_t nY = section == 1 ? member.HuekinHonL1 : member.HuekinHonC1;
  const double g = ToPaper(style.SyukinKei);
  const QString& name = member.HSyukin;
  // The corner bars belong to the top and bottom faces; the sides add their inner bars.
  BarRow(name, nX, 0, nX - 1, L + g / 2, T - g / 2, (R - L) - g, false, style);
  BarRow(name, nX, 0, nX - 1, L + g / 2, Bt + g / 2, (R - L) - g, false, style);
  // The range 1..nY - 2 leaves out the corners already drawn by the two rows above, while the
  // pitch still comes from the full nY. For nY = 4 the bars 1 and 2 are drawn; for nY of 2 or
  // less, none. Counting starts at Bt because a vertical row runs upwards.
  BarRow(name, nY, 1, nY - 2, L + g / 2, Bt + g / 2, (T - Bt) - g, true, style);
  BarRow(name, nY, 1, nY - 2, R - g / 2, Bt + g / 2, (T - Bt) - g, true, style);
}

void TRCDanmenobj::ColumnHoopLegs(double L, double R, double T, double Bt, const RFirstData3Rec& member,
                                  const RcSectionSettingsRec& style) {
  // Real mm like the bar sizes, so it shrinks with the scale. It moves the upright legs left and
  // the level ones down.
  const double shift = ToPaper(kLegShift);
  const int32_t across = member.HSTHon;
  for (int32_t k = 1; k <= across - 2; ++k) {
    const double x = L + k * (R - L) / (across - 1) - shift;
    AddLine(x, T, x, Bt, style.StTyp, style.StCol);
  }
  // A count of its own, so the two directions can differ. As above, fewer than 3 legs draw nothing
  // and the division by up - 1 is not reached.
  const int32_t up = member.HSTHon2;
  for (int32_t k = 1; k <= up - 2; ++k) {
    const double y = Bt + k * (T - Bt) / (up - 1) - shift;
    AddLine(L, y, R, y, style.StTyp, style.StCol);
  }
}

void TRCDanmenobj::PileMainBars(uint8_t section, double cx, double cy, const RFirstData3Rec& member,
                                const RcSectionSettingsRec& style) {
  const int32_t n = section == 1 ? member.HuekinHonL1 : member.HSitakinHonL1;
  // The same radius as the hoop circle KuiKeisan draws; the two expressions must change together
  // or the bars leave the hoop.
  const double r0 = ToPaper(member.H_B / 2.0 - style.KuiKaburi);
  // Each bar touches the hoop from inside.
  const double rb = r0 - ToPaper(style.SyukinKei) / 2;
  // With n = 0 the loop does not run, so the division by n is not reached. For n = 8 the bars
  // stand 45 degrees apart.
  for (int32_t i = 0; i < n; ++i) {
    double x = 0, y = 0;
    PolarPoint(WrapAngle360Once(i * 360.0 / n), rb, cx, cy, x, y);
    BarMark(member.HSyukin, x, y, style);
  }
}

void TRCDanmenobj::HariKeisan(double _kx, double _ky, uint8_t _type, const RFirstData3Rec& member,
                              const RcSectionSettingsRec& style) {
  // Tested before Restart, so an unknown code leaves the drawing built so far as it was.
  if (_type < 1 || _type > 3) return;
  // Codes 2 and 3 add to what is there, so code 1 has to come first or the new section joins the
  // elements of the previous drawing.
  if (_type == 1) Restart();
  double L = 0, R = 0, T = 0, Bt = 0;
  // The four sides are filled in here and read by the three calls after it, so this step cannot
  // move down.
  RectangularSection(_kx, _ky, member, style, L, R, T, Bt);
  BeamMainBars(_type, L, R, T, Bt, member, style);
  BeamWebBars(L, R, T, Bt, member, style);
  BeamStirrupLegs(L, R, T, Bt, member, style);
}

void TRCDanmenobj::HasiraKeisan(double _kx, double _ky, uint8_t _type, const RFirstData3Rec& member,
                                const RcSectionSettingsRec& style) {
  // There are two column sections, so code 3, which a beam accepts, is refused here with the
  // drawing unchanged.
  if (_type < 1 || _type > 2) return;
  if (_type == 1) Restart();
  double L = 0, R = 0, T = 0, Bt = 0;
  RectangularSection(_kx, _ky, member, style, L, R, T, Bt);
  ColumnMainBars(_type, L, R, T, Bt, member, style);
  ColumnHoopLegs(L, R, T, Bt, member, style);
}

void TRCDanmenobj::KuiKeisan(double _kx, double _ky, uint8_t _type, const RFirstData3Rec& member,
                             const RcSectionSettingsRec& style) {
  if (_type < 1 || _type > 2) return;
  if (_type == 1) Restart();
  // Set here directly because a pile does not pass through RectangularSection, which records the
  // centre for beams and columns.
  Ki_x = _kx;
  Ki_y = _ky;
  // H_B serves as the pile's diameter. The cover comes from KuiKaburi, not from the Kaburi of the
  // rectangular sections.
  AddCircle(_kx, _ky, ToPaper(member.H_B) / 2, style.KugiriTyp, style.KugiriCol);
  AddCircle(_kx, _ky, ToPaper(member.H_B / 2.0 - style.KuiKaburi), style.StTyp, style.StCol);
  PileMainBars(_type, _kx, _ky, member, style);
}

void TRCDanmenobj::TekinKeisan(double _kx, double _ky, const QString& _Ttype, const RcSectionSettingsRec& style) {
  // Unlike the section methods this one takes no code and clears on every call, so a single mark
  // cannot be added to a section.
  Restart();
  Ki_x = _kx;
  Ki_y = _ky;
  BarMark(_Ttype, _kx, _ky, style);
}

}  // namespace kelvo
