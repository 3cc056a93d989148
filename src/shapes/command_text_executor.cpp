// The executor's entry points and run, field kinds, element attributes, and the commands "line",
// "box", "dot", "arc" and the polylines.
#include "shapes/command_text_executor.h"

#include "evaluators/formula_evaluator.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "shapes/command_text_line.h"
#include "shapes/script_failure.h"
#include "shapes/script_interpreter.h"

#include <cmath>

namespace kelvo {

void TParaGaibuobj::Gaibuzahyou_yomu(std::span<const double> _xx, std::span<const double> _yy,
                                     const Rdata& _sendata1, const Rdata& _sendata2, double _sen1kakudo,
                                     double _sen2kakudo) {
  for (size_t i = 0; i < 4 && i < _xx.size(); ++i) pxx[i] = _xx[i];
  for (size_t i = 0; i < 4 && i < _yy.size(); ++i) pyy[i] = _yy[i];
  Fsendata1 = _sendata1;
  Fsendata2 = _sendata2;
  Fsen1kakudo = _sen1kakudo;
  Fsen2kakudo = _sen2kakudo;
}

void TParaGaibuobj::setAttributes(const ClipImportContext& ctx) {
  _Scale = ctx.scale;
  FwriteGrpNo = ctx.writeGroup;
  FwriteLayNo = ctx.writeLayer;
  Fpencol = ctx.penColour;
  Fpentyp = ctx.penType;
  FMoziNo = ctx.textStyle;
  FFMoziRetu = {};
  for (size_t i = 0; i < FFMoziRetu.size() && i < ctx.styles.size(); ++i) FFMoziRetu[i] = ctx.styles[i];
}

bool TParaGaibuobj::para_keisan(const ClipImportContext& ctx, const QStringList& _strlist, ParaKeisanResult& out) {
  Clipstr.clear();
  Gaibustr.clear();
  Copydata.clear();
  MyStrList.clear();
  Kazu = 0;
  error_.clear();
  errorLine_ = 0;
  notices_.clear();
  for (const QString& l : _strlist)
    if (!l.isEmpty()) Clipstr << l;
  if (Clipstr.isEmpty()) return true;
  setAttributes(ctx);
  if (!(_Scale > 0) || !std::isfinite(_Scale)) {
    error_ = QStringLiteral("書込みグループの縮尺が正しくありません。");
    return false;
  }
  TParamezobj script(_Scale, FFMoziRetu);
  if (stepLimit_ >= 0) script.setStepLimit(stepLimit_);
  if (timeLimitMs_ >= 0) script.setTimeLimitMs(timeLimitMs_);
  script.assign(Clipstr);
  script.pointread(pxx, pyy, _Scale, Fsendata1, Fsendata2, Fsen1kakudo, Fsen2kakudo);
  const bool scriptRan = script.keisan(false);
  notices_ = script.Notices();
  if (!scriptRan) {
    error_ = script.error();
    errorLine_ = script.errorLine();
    return false;
  }
  out.kitencount = script.kitencount();
  out.sunpokakudo = script.kakudo_han() ? script.kakudo() : 999.0;
  out.sunpokakudogoto = script.kakudogoto_han() ? script.kakudogoto() : 0;
  out.motolayerHan = script.motoleiyaHan() == 1 ? 1 : 0;
  out.x_bai = script.bairitu_x();
  out.y_bai = script.bairitu_y();
  out.urasen_Han = script.urasenHan();
  out.urasen_typ = script.urasentyp();
  Fgroup_no = script.group_no() >= 0 && script.group_no() <= 15 ? script.group_no() : 0;
  Fgroup_han = script.group_han();
  Gaibustr = script.ksdata();
  return commands_run(script.offset_x(), script.offset_y());
}

bool TParaGaibuobj::para_View(const QStringList& _strlist, std::span<const Rmoziretu2> Moziretu) {
  Clipstr.clear();
  Gaibustr.clear();
  Copydata.clear();
  MyStrList.clear();
  Kazu = 0;
  error_.clear();
  errorLine_ = 0;
  notices_.clear();
  for (const QString& l : _strlist) {
    const QString t = Trim(l);
    if (!t.isEmpty()) Clipstr << t;
  }
  if (Clipstr.isEmpty()) return true;
  ClipImportContext ctx;
  ctx.scale = 100.0;
  ctx.styles = Moziretu;
  ctx.penColour = ctx.penType = ctx.textStyle = 1;
  setAttributes(ctx);
  TParamezobj script(_Scale, FFMoziRetu);
  if (stepLimit_ >= 0) script.setStepLimit(stepLimit_);
  if (timeLimitMs_ >= 0) script.setTimeLimitMs(timeLimitMs_);
  script.assign(Clipstr);
  const bool scriptRan = script.keisan(true);
  notices_ = script.Notices();
  if (!scriptRan) {
    error_ = script.error();
    errorLine_ = script.errorLine();
    return false;
  }
  Gaibustr = script.ksdata();
  return commands_run(0, 0);
}

bool TParaGaibuobj::RunCommandText(const QStringList& lines, const ClipImportContext& ctx, double base_x,
                                   double base_y) {
  error_.clear();
  errorLine_ = 0;
  notices_.clear();
  setAttributes(ctx);
  Gaibustr = lines;
  if (!(_Scale > 0) || !std::isfinite(_Scale)) {
    error_ = QStringLiteral("書込みグループの縮尺が正しくありません。");
    Copydata.clear();
    MyStrList.clear();
    Kazu = 0;
    return false;
  }
  return commands_run(base_x, base_y);
}

uint8_t TParaGaibuobj::LineType(int64_t v) const { return v >= 1 && v <= 9 ? static_cast<uint8_t>(v) : Fpentyp; }

uint8_t TParaGaibuobj::Colour(int64_t v, bool tagLine, uint16_t* sflg2) const {
  if (v >= 100 && v <= 110) {
    v -= 100;
    if (tagLine && sflg2) *sflg2 = 0x9000;
  }
  return v >= 1 && v <= 10 ? static_cast<uint8_t>(v) : Fpencol;
}

uint8_t TParaGaibuobj::Layer(int64_t v) const { return v >= 0 && v <= 15 ? static_cast<uint8_t>(v) : FwriteLayNo; }

Rdata& TParaGaibuobj::push(const Rdata& e) {
  if (static_cast<int64_t>(Copydata.size()) >= kMaxCommandElements)
    throw ScriptFailure{QStringLiteral("要素が多すぎます（%1 個まで）。").arg(kMaxCommandElements)};
  Copydata.push_back(e);
  Kazu = static_cast<int32_t>(Copydata.size());
  return Copydata.back();
}

void TParaGaibuobj::pushSegment(double x1, double y1, double x2, double y2, int64_t col, int64_t typ, int64_t lay,
                                bool divide) {
  Rdata e;
  e.ztyp = DrSen;
  e.typ = LineType(typ);
  uint16_t tag = 0;
  e.col = Colour(col, true, &tag);
  e.sflg2 = tag;
  e.glp = FwriteGrpNo;
  e.lay = Layer(lay);
  e.x1 = divide ? Len(x1) : x1;
  e.y1 = divide ? Len(y1) : y1;
  e.x2 = divide ? Len(x2) : x2;
  e.y2 = divide ? Len(y2) : y2;
  push(e);
}

void TParaGaibuobj::line_add(Line& l) {
  double x1 = l.X(1), y1 = l.Y(2), x2 = l.X(3), y2 = l.Y(4);
  const double a = l.Angle(5);
  const int64_t col = l.Whole(6), typ = l.Whole(7), lay = l.Whole(8);
  double x3, y3;
  l.Move(9, x3, y3);
  if (std::fabs(a) > 1e-4) {
    RotateOffset(a, x1, y1, 0, 0, x1, y1);
    RotateOffset(a, x2, y2, 0, 0, x2, y2);
  }
  pushSegment(x1 + x3, y1 + y3, x2 + x3, y2 + y3, col, typ, lay, true);
}

void TParaGaibuobj::box_add(Line& l) {
  if (l.count() < 9) return;
  const double x1 = l.X(1), y1 = l.Y(2), x2 = l.X(3), y2 = l.Y(4);
  const double a = l.Angle(5);
  const int64_t col = l.Whole(6), typ = l.Whole(7), lay = l.Whole(8);
  double x3, y3;
  l.Move(9, x3, y3);
  double c[4][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
  for (auto& p : c) {
    if (std::fabs(a) > 1e-4) RotateOffset(a, p[0], p[1], 0, 0, p[0], p[1]);
    p[0] += x3, p[1] += y3;
  }
  pushSegment(c[0][0], c[0][1], c[1][0], c[1][1], col, typ, lay, true);  // bottom
  pushSegment(c[2][0], c[2][1], c[3][0], c[3][1], col, typ, lay, true);  // top
  pushSegment(c[0][0], c[0][1], c[2][0], c[2][1], col, typ, lay, true);  // left
  pushSegment(c[1][0], c[1][1], c[3][0], c[3][1], col, typ, lay, true);  // right
}

void TParaGaibuobj::point_add(Line& l) {
  if (l.count() < 4) return;
  const double x = l.X(1), y = l.Y(2);
  const int64_t col = l.Whole(3);
  const int64_t lay = l.count() == 5 ? l.Whole(4) : -1;
  Rdata e;
  e.ztyp = DrTen;
  e.typ = 1;
  e.col = Colour(col, false, nullptr);
  e.glp = FwriteGrpNo;
  e.lay = Layer(lay);
  e.tx1 = Len(x);
  e.ty1 = Len(y);
  push(e);
}

void TParaGaibuobj::arc_add(Line& l) {
  if (l.count() < 10) return;
  const double x = l.X(1), y = l.Y(2), r = l.Num(3), flat = l.Num(4);
  const double s = l.Angle(5), t = l.Angle(6), tilt = l.Angle(7);
  const int64_t col = l.Whole(8), typ = l.Whole(9);
  const int64_t lay = l.count() == 11 ? l.Whole(10) : -1;
  Rdata e;
  e.ztyp = Dren;
  e.typ = LineType(typ);
  e.col = Colour(col, false, nullptr);
  e.glp = FwriteGrpNo;
  e.lay = Layer(lay);
  e.ex1 = Len(x);
  e.ey1 = Len(y);
  e.r = Len(std::fabs(r));
  e.henpei = flat;
  e.kaisikaku = s;
  e.syurokaku = t;
  e.katamuki = tilt;
  push(e);
}

void TParaGaibuobj::polyline_begin(Line& l) {
  if (l.count() < 3) return;
  plCol_ = l.Whole(1);
  plTyp_ = l.Whole(2);
  plLay_ = l.count() == 4 ? l.Whole(3) : -1;
  polylineOpen_ = true;
}

void TParaGaibuobj::polyline_end() {
  for (size_t k = 1; k < plPoints_.size(); ++k)
    pushSegment(plPoints_[k - 1][0], plPoints_[k - 1][1], plPoints_[k][0], plPoints_[k][1], plCol_, plTyp_, plLay_,
                true);
  plPoints_.clear();
  polylineOpen_ = false;
}

bool TParaGaibuobj::pastDeadline() const {
  const int64_t limit = timeLimitMs_ < 0 ? kScriptTimeLimitMs : timeLimitMs_;
  return limit > 0 && clock_.isValid() && clock_.elapsed() > limit;
}

bool TParaGaibuobj::commands_run(double base_x, double base_y) {
  clock_.start();
  hatchWork_ = 0;
  hatchTests_ = 0;
  Copydata.clear();
  MyStrList.clear();
  Kazu = 0;
  Fzu_sun = false;
  polylineOpen_ = false;
  plPoints_.clear();
  TGPcalc calc;
  // The notes of the values read reach the caller whichever way the run ends.
  struct KeepNotes {
    const TGPcalc& calc;
    CalcNotices& into;
    ~KeepNotes() { into.insert(into.end(), calc.Notices.begin(), calc.Notices.end()); }
  } keepNotes{calc, notices_};
  static const char* const kWords[] = {"zusun_set", "zisun_set", "line",        "box",         "moji",
                                       "dot",       "arc",       "sline",       "moline",      "bunkatusen1",
                                       "bunkatusen2", "hatch1",  "hatchh",      "kumomark",    "dannetu",
                                       "polyline_begin"};
  int i = 0;
  try {
    for (i = 0; i < Gaibustr.size(); ++i) {
      const QString t = Trim(Gaibustr[i]);
      const QString low = t.toLower();
      int which = -1;
      for (int w = 0; w < 16 && which < 0; ++w)
        if (low.startsWith(QLatin1String(kWords[w]))) which = w;
      if (which < 0 && polylineOpen_) {
        if (low.startsWith(QLatin1String("point"))) which = 16;
        else if (t.startsWith(QLatin1String("polyline_end"))) which = 17;
      }
      if (which < 0) {
        if (low.startsWith(QLatin1String("sarc"))) which = 18;
        else if (low.startsWith(QLatin1String("sbox"))) which = 19;
        else if (low.startsWith(QLatin1String("t3arc"))) which = 20;
      }
      if (which < 0) continue;
      if (pastDeadline())
        throw ScriptFailure{QStringLiteral("描画に時間がかかりすぎます（%1 秒まで）。")
                                .arg((timeLimitMs_ < 0 ? kScriptTimeLimitMs : timeLimitMs_) / 1000.0)};
      const bool raw = which == 4 || which == 8 || which == 19;  // moji, moline, sbox keep their blanks
      Line l(calc, t, raw, base_x, base_y);
      switch (which) {
        case 0: Fzu_sun = true; break;
        case 1: Fzu_sun = false; break;
        case 2: line_add(l); break;
        case 3: box_add(l); break;
        case 4: moji_cmd(l); break;
        case 5: point_add(l); break;
        case 6: arc_add(l); break;
        case 7: dimline_add(l); break;
        case 8: textline_add(l); break;
        case 9: divlines_count_add(l); break;
        case 10: divlines_pitch_add(l); break;
        case 11: hatch_rect_add(l); break;
        case 12: hatch_bound_add(l); break;
        case 13: cloud_add(l); break;
        case 14: dannetu_read(l); break;
        case 15: polyline_begin(l); break;
        case 16:
          // Every point joins the polyline, whichever line it stands on; the polyline ends at
          // "polyline_end" (or is dropped when the text ends first).
          if (l.count() >= 3) {
            const double x = l.X(1), y = l.Y(2);
            if (plPoints_.size() >= static_cast<size_t>(kMaxCommandElements))
              throw ScriptFailure{QStringLiteral("要素が多すぎます（%1 個まで）。").arg(kMaxCommandElements)};
            plPoints_.push_back({x, y});
          }
          break;
        case 17: polyline_end(); break;
        case 18: textcircle_add(l); break;
        case 19: textbox_add(l); break;
        case 20: arc3_add(l); break;
        default: break;
      }
    }
  } catch (const ScriptFailure& f) {
    error_ = QStringLiteral("%1\n%2").arg(f.why, Trim(Gaibustr[i]));
    errorLine_ = i + 1;
    Copydata.clear();
    MyStrList.clear();
    Kazu = 0;
    plPoints_.clear();
    polylineOpen_ = false;
    return false;
  }
  plPoints_.clear();
  polylineOpen_ = false;
  return true;
}

}  // namespace kelvo
