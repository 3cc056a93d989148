// The computed figures of drawing-command text: division lines, hatching of a rectangle or of
// what the run built, the cloud mark, the insulation line read and dropped, the three-point arc.
#include "calc_objects/division.h"
#include "calc_objects/text/drawing_command_text.h"
#include "calc_objects/curves/free_curve.h"
#include "calc_objects/hatch/hatch_lines.h"
#include "shapes/command_text_executor.h"
#include "shapes/command_text_line.h"

#include <cmath>

namespace kelvo {

namespace {

// A pitch must be a finite positive number: a pitch of 0 never ends the division or the hatch.
void RequirePitch(double pitch, const char* what) {
  if (!(pitch > 0) || !std::isfinite(pitch))
    throw ScriptFailure{QStringLiteral("%1のピッチ %2 は 0 より大きい数値にしてください。")
                            .arg(QString::fromUtf8(what), FormatG(pitch))};
}

}  // namespace

void TParaGaibuobj::divlines_count_add(Line& l) {
  if (l.count() < 13) return;
  double v[8];
  for (int i = 0; i < 8; ++i) v[i] = i % 2 == 0 ? l.X(i + 1) : l.Y(i + 1);
  const int64_t count = l.Whole(9);
  const double thickness = l.Num(10);
  const int64_t col = l.Whole(11), typ = l.Whole(12);
  const int64_t lay = l.count() == 14 ? l.Whole(13) : -1;
  if (count <= 0) return;  // no parts: nothing to draw
  const TKansuobj k(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], static_cast<int32_t>(count), 1.0, v[0], v[1],
                    v[4], v[5], _Scale, false, thickness, 0);
  if (Copydata.size() + k.FZahyo.size() > static_cast<size_t>(kMaxCommandElements))
    throw ScriptFailure{QStringLiteral("要素が多すぎます（%1 個まで）。").arg(kMaxCommandElements)};
  for (const RSendata& s : k.FZahyo) pushSegment(s.x1, s.y1, s.x2, s.y2, col, typ, lay, true);
}

void TParaGaibuobj::divlines_pitch_add(Line& l) {
  if (l.count() < 14) return;
  double v[8];
  for (int i = 0; i < 8; ++i) v[i] = i % 2 == 0 ? l.X(i + 1) : l.Y(i + 1);
  const double pitch = l.Num(9), thickness = l.Num(10);
  const int64_t rounding = l.Whole(11), col = l.Whole(12), typ = l.Whole(13);
  const int64_t lay = l.count() == 15 ? l.Whole(14) : -1;
  RequirePitch(pitch, "分割線");
  const TKansupitchobj k(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], pitch, static_cast<uint8_t>(rounding & 0xFF),
                         v[0], v[1], v[4], v[5], _Scale, false, thickness, 0);
  if (Copydata.size() + k.FZahyo.size() > static_cast<size_t>(kMaxCommandElements))
    throw ScriptFailure{QStringLiteral("要素が多すぎます（%1 個まで）。").arg(kMaxCommandElements)};
  for (const RSendata& s : k.FZahyo) pushSegment(s.x1, s.y1, s.x2, s.y2, col, typ, lay, true);
}

namespace {

// Runs a hatch computation bounded by the element limit, the crossing tests left (`tests`
// counts up to `testLimit`; the hatch polls its stop test before every crossing test) and the
// run's clock; a refused pitch or any bound ends the run.
template <typename Compute, typename Late>
void HatchWithin(THachiTenobj& h, size_t built, int64_t& tests, int64_t testLimit, Compute compute, Late late) {
  h.SetStopTest([&h, built, &tests, testLimit, late] {
    return built + h.MySenData().size() > static_cast<size_t>(kMaxCommandElements) || ++tests > testLimit ||
           ((tests & 4095) == 0 && late());
  });
  const HatchOutcome o = compute();
  if (tests > testLimit)
    throw ScriptFailure{QStringLiteral("ハッチの計算が多すぎます（交差の判定 %1 回まで）。").arg(testLimit)};
  if (late()) throw ScriptFailure{QStringLiteral("描画に時間がかかりすぎます。")};
  if (o == HatchOutcome::PitchRefused)
    throw ScriptFailure{QStringLiteral("ハッチのピッチは 0 より大きい数値にしてください（%1）")
                            .arg(QString::fromUtf16(kHatchPitchTooSmall))};
  if (o == HatchOutcome::Stopped || built + h.MySenData().size() > static_cast<size_t>(kMaxCommandElements))
    throw ScriptFailure{QStringLiteral("要素が多すぎます（%1 個まで）。").arg(kMaxCommandElements)};
}

}  // namespace

void TParaGaibuobj::hatch_rect_add(Line& l) {
  if (l.count() < 11) return;
  const double x1 = l.X(1), y1 = l.Y(2), x2 = l.X(3), y2 = l.Y(4);
  const double p1 = l.Num(5), p2 = l.Num(6), a = l.Num(7);
  const int64_t kind = l.Whole(8), col = l.Whole(9), typ = l.Whole(10);
  const int64_t lay = l.count() == 12 ? l.Whole(11) : -1;
  THachiTenobj h;
  h.Add(x1, y1);
  h.Add(x1, y2);
  h.Add(x2, y2);
  h.Add(x2, y1);
  h.Add(x1, y1);
  HatchWithin(
      h, Copydata.size(), hatchTests_, hatchTestLimit_, [&] { return h.SenKei(a, p1, p2, static_cast<int32_t>(kind)); },
      [this] { return pastDeadline(); });
  for (const RSendata& s : h.MySenData()) pushSegment(s.x1, s.y1, s.x2, s.y2, col, typ, lay, true);
}

void TParaGaibuobj::hatch_bound_add(Line& l) {
  if (l.count() < 7) return;
  const double p1 = l.Num(1), p2 = l.Num(2), a = l.Num(3);
  const int64_t kind = l.Whole(4), col = l.Whole(5), typ = l.Whole(6);
  const int64_t lay = l.count() == 8 ? l.Whole(7) : -1;
  if (Kazu <= 2) return;
  hatchWork_ += static_cast<int64_t>(Copydata.size());
  if (hatchWork_ > hatchWorkLimit_)
    throw ScriptFailure{QStringLiteral("ハッチの範囲が多すぎます（要素の合計 %1 個まで）。").arg(hatchWorkLimit_)};
  THachiTenobj h;
  for (const Rdata& e : Copydata)
    if (e.ztyp == DrSen || e.ztyp == Dren) h.HaniAdd(e);
  HatchWithin(
      h, Copydata.size(), hatchTests_, hatchTestLimit_,
      [&] { return h.HaniSenKei(a, Len(p1), Len(p2), static_cast<int32_t>(kind)); },
      [this] { return pastDeadline(); });
  // The boundary was built in paper millimetres already: the lines are taken as they come.
  for (const RSendata& s : h.MySenData()) pushSegment(s.x1, s.y1, s.x2, s.y2, col, typ, lay, false);
}

void TParaGaibuobj::cloud_add(Line& l) {
  if (l.count() < 9) return;
  const double x1 = l.X(1), y1 = l.Y(2), x2 = l.X(3), y2 = l.Y(4), bulge = l.Num(5);
  const int64_t divisions = l.Whole(6), col = l.Whole(7), typ = l.Whole(8);
  const int64_t lay = l.count() == 10 ? l.Whole(9) : -1;
  if (divisions <= 0) return;  // no divisions: nothing to draw
  TSupuLineobj c;
  c.Add(x1, y1);
  c.Add(x1, y2);
  c.Add(x2, y2);
  c.Add(x2, y1);
  c.Add(x1, y1);
  c.Keisan(static_cast<int32_t>(divisions), 4, bulge < 1 ? 1.0 : bulge, 4);
  if (Copydata.size() + c.SenHozonData.size() > static_cast<size_t>(kMaxCommandElements))
    throw ScriptFailure{QStringLiteral("要素が多すぎます（%1 個まで）。").arg(kMaxCommandElements)};
  for (size_t i = 1; i < c.SenHozonData.size(); ++i) {
    const Rdata& r = c.SenHozonData[i];
    if (r.ztyp != Dren) continue;
    Rdata e;
    e.ztyp = Dren;
    e.typ = LineType(typ);
    e.col = Colour(col, false, nullptr);
    e.glp = FwriteGrpNo;
    e.lay = Layer(lay);
    e.ex1 = Len(r.ex1);
    e.ey1 = Len(r.ey1);
    e.r = Len(std::fabs(r.r));
    e.kaisikaku = r.kaisikaku;
    e.syurokaku = r.syurokaku;
    e.katamuki = r.katamuki;
    e.henpei = 1;
    push(e);
  }
}

void TParaGaibuobj::dannetu_read(Line& l) {
  if (l.count() < 11) return;
  for (int i = 1; i <= 4; ++i) (void)(i % 2 ? l.X(i) : l.Y(i));
  for (int i = 5; i <= 7; ++i) (void)l.Num(i);
  for (int i = 8; i <= 10; ++i) (void)l.Whole(i);
  if (l.count() == 12) (void)l.Whole(11);
}

void TParaGaibuobj::arc3_add(Line& l) {
  if (l.count() < 9) return;
  const double x1 = l.X(1), y1 = l.Y(2), x2 = l.X(3), y2 = l.Y(4), x3 = l.X(5), y3 = l.Y(6);
  const int64_t col = l.Whole(7), typ = l.Whole(8);
  const int64_t lay = l.count() == 10 ? l.Whole(9) : -1;
  ThreePointArc arc;  // arc3_compute
  if (!ArcThroughThreePoints(x1, y1, x2, y2, x3, y3, arc)) return;  // equal points or one line: no arc
  Rdata e;
  e.ztyp = Dren;
  e.typ = LineType(typ);
  e.col = Colour(col, false, nullptr);
  e.glp = FwriteGrpNo;
  e.lay = Layer(lay);
  e.ex1 = Len(arc.cx);
  e.ey1 = Len(arc.cy);
  e.r = Len(arc.r);
  e.kaisikaku = NormalizeAngle(arc.start);
  e.syurokaku = NormalizeAngle(arc.end);
  e.henpei = 1;
  push(e);
}

}  // namespace kelvo
