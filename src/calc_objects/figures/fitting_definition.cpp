// The fitting definition builder: the lines, tokens and codes of a fitting definition file turned
// into the elements of one fitting at the user's sizes (full build) or at a fixed width
// (thumbnail build).
#include "calc_objects/figures/fitting_definition.h"

#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/tokenizer.h"

#include <cmath>
#include <limits>

namespace kelvo {

namespace {

// A whole number that fits the 32-bit integers the file's numbers are read as.
bool ReadInt(const QString& t, int64_t& v) {
  int64_t x = 0;
  if (!TryStrToInt(t, x)) return false;
  // A whole number outside 32 bits is refused like a word, and v keeps the caller's value. The
  // int32_t casts of counts and divisions rely on this range.
  if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max()) return false;
  v = x;
  return true;
}

int64_t IntDef(const QString& t, int64_t def) {
  int64_t v = def;
  return ReadInt(t, v) ? v : def;
}

// A finite decimal with '.'; an overflowing exponent is no number.
bool ReadReal(const QString& t, double& v) {
  double x = 0;
  if (!TryStrToFloat(t, x) || !std::isfinite(x)) return false;
  v = x;
  return true;
}

double Real0(const QString& t) {
  double v = 0;
  return ReadReal(t, v) ? v : 0;
}

// Pen colours and line types of circle and elevation lines: the integer's low byte, else 0.
uint8_t LowByte(const QString& t) {
  // 300 gives 44 and -1 gives 255 here, where ByteInRange gives 0 for both.
  int64_t v = 0;
  return ReadInt(t, v) ? static_cast<uint8_t>(v & 0xFF) : 0;
}

// Pen colours and line types of plan lines: 0..255 as the file has them, anything else 0.
uint8_t ByteInRange(const QString& t) {
  int64_t v = 0;
  return ReadInt(t, v) && v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : 0;
}

// A to F and S in either case. The letters cover hex layer digits as well as the circle and
// reference markers, so SplitFittingLine does not take those tokens for the start of a comment.
bool IsLetterToken(const QString& t) {
  if (t.size() != 1) return false;
  const char16_t c = QChar(t.at(0)).toUpper().unicode();
  return (c >= u'A' && c <= u'F') || c == u'S';
}

bool IsCircleMarker(const QString& t) { return t.size() == 1 && (t.at(0) == u'E' || t.at(0) == u'e'); }
bool IsReferenceMarker(const QString& t) { return t.size() == 1 && (t.at(0) == u'S' || t.at(0) == u's'); }

// A token the trailing-comment rule keeps: a number not below `wordBelow`, or one of the letters.
bool KeepsLine(const QString& t, double wordBelow) {
  double v = 0;
  if (ReadReal(t, v) && !(v < wordBelow)) return true;
  return IsLetterToken(t);
}

// A division line: n of at least 2 positions, its second token no integer or one below -10.
bool IsDivisionLine(const FittingTokens& t, int64_t& n) {
  // n is written even when the answer is false. Demanding at least 2 positions keeps the divisor n
  // - 1 of the pitch above zero.
  int64_t second = 0;
  return ReadInt(t[1], n) && n >= 2 && (!ReadInt(t[2], second) || second < -10);
}

// Positions written as 10000 and more stand for the number in their third to fifth characters.
int64_t SpanIndex(int64_t p, const QString& token) {
  if (p < 10000) return p;
  // 12345 stands for position 345: the first two characters are passed over and the next three are
  // read.
  return IntDef(token.mid(2, 3), 0);
}

// Writes layer only when the character is a hex digit, so B gives 11 and a refused character
// leaves the caller's value in place.
bool LayerDigit(QChar ch, uint8_t& layer) {
  const char16_t c = ch.unicode();
  if (c >= u'0' && c <= u'9') layer = static_cast<uint8_t>(c - u'0');
  else if (c >= u'A' && c <= u'F') layer = static_cast<uint8_t>(c - u'A' + 10);
  else if (c >= u'a' && c <= u'f') layer = static_cast<uint8_t>(c - u'a' + 10);
  else return false;
  return true;
}

}  // namespace

TTateguHeiDanobj::TTateguHeiDanobj(double _Scale, RFirstData5Rec& fittings)
    // A scale that is no positive number would divide every length by nothing.
    : Scale(std::isfinite(_Scale) && _Scale > 0 ? _Scale : 1), Fittings(fittings) {}

// Clears the elements, texts, fixed flag and failure. Pitch, ratios, reference values and names
// stay, so a second build on the same builder would begin with those of the first.
void TTateguHeiDanobj::Reset() {
  kazu = 0;
  TTateguData.clear();
  FStrData.clear();
  WakuMikomi_kotei = false;
  Failure.clear();
}

// ---- Tokens ---------------------------------------------------------------------------------

FittingTokens TTateguHeiDanobj::SplitFittingLine(const QString& line, double wordBelow, bool nameAfterCount) {
  FittingTokens t;
  QString rest = line;
  bool quoted = false;
  for (int i = 1; i <= 12; ++i) {
    rest.replace(u'\t', u' ');
    // Trimming before each cut makes a run of blanks or tabs count as one separator.
    rest = Trim(rest);
    QString token;
    CutToken(rest, QStringLiteral(" "), token);
    if (!quoted) {
      if (i == 10 && token.contains(u'"')) {
        // A text: what follows is taken as it stands.
        quoted = true;
      } else if (!KeepsLine(token, wordBelow)) {
        // The first word ends the split and is not stored, so it and everything after it leave
        // their tokens empty. For the thumbnail, a line such as "4 ABC DEF" still gets its name:
        // token 2 becomes "ABC DEF", taken from the uncut line.
        double first = 0;
        if (nameAfterCount && i == 2 && ReadReal(t[1], first) && first >= 2) t[2] = Trim(line.mid(2));
        break;
      }
    }
    t[static_cast<size_t>(i)] = token;
  }
  return t;
}

// ---- Fixed depth and frame ------------------------------------------------------------------

void TTateguHeiDanobj::ReadFixedFrameDepth(const QStringList& MyText, int32_t k) {
  yomuMikomi = 0;
  yomuWaku = 0;
  int32_t counted = 0;
  for (const QString& raw : MyText) {
    const QString line = Trim(raw);
    if (!line.startsWith(QStringLiteral("99"))) continue;
    // Separators count from 0 here, and separator 0 opens fitting 1. For k = 1 the first is passed
    // over and the second, which closes fitting 1, is read.
    if (counted++ != k) continue;
    // Blanks alone separate here: a separator whose numbers stand after tabs fixes nothing.
    QString rest = line;
    QString token[3];
    for (QString& tk : token) {
      rest = Trim(rest);
      rest.replace(QStringLiteral("  "), QStringLiteral(" "));
      CutToken(rest, QStringLiteral(" "), tk);
    }
    // A token that is no number becomes 0, which the tests below treat as not given.
    yomuMikomi = Real0(token[1]);
    yomuWaku = Real0(token[2]);
    break;
  }
  if (yomuMikomi > 0 && yomuWaku > 0) {
    WakuMikomi_kotei = true;
    Fittings.TaWakuHaba = yomuWaku;
    Fittings.TaMikomi = yomuMikomi;
  } else if (yomuMikomi > 0) {
    // A depth without a frame width fixes the depth; the user's frame width stays.
    WakuMikomi_kotei = true;
    Fittings.TaMikomi = yomuMikomi;
  } else {
    // A frame width without a depth fixes nothing, and the settings stay as the user has them.
    WakuMikomi_kotei = false;
  }
}

// ---- Builds ---------------------------------------------------------------------------------

void TTateguHeiDanobj::HeimenKeisan(const QStringList& MyText) {
  Reset();
  const int32_t ban = Fittings.Taichi_ban;
  // Fitting 0 would be the lines before the first separator, which belong to no fitting.
  if (ban == 0) return;
  // This has to come before the lines are built: it may overwrite TaMikomi and TaWakuHaba, from
  // which division and reference lines work out their ratios.
  ReadFixedFrameDepth(MyText, ban);
  bool countRead = false;
  int32_t i = 0;
  for (qsizetype n = 0; n < MyText.size(); ++n) {
    lineNumber = static_cast<int32_t>(n + 1);
    const QString line = Trim(MyText.at(n));
    // In this build a # anywhere in a line drops the whole line, not just what follows it.
    if (line.isEmpty() || line.contains(u'#')) continue;
    if (!countRead) {
      int64_t count = 0;
      // Lines are passed over until one reads as a whole number of 0 or more; that line is the
      // count, and fittings are counted from there.
      if (ReadInt(line, count) && count >= 0) {
        FTateguSousu = static_cast<int32_t>(count);
        countRead = true;
        i = 0;
      } else {
        FTateguSousu = 0;
      }
      continue;
    }
    const FittingTokens t = SplitFittingLine(line, -90000, false);
    int64_t first = 0;
    const bool firstInt = ReadInt(t[1], first);
    // Each separator moves i to the next fitting. For ban = 2, lines are built while i is 2, and
    // the loop ends at the first data line after the third separator.
    if (firstInt && first >= 990 && first <= 999) {
      ++i;
      continue;
    }
    if (firstInt && first == 0) continue;
    if (i > ban) break;
    if (i != ban) continue;
    bool ok = true;
    // Types 0 and 1 share the plan rules and take the width TaHeHaba; type 2 takes TaHaba. Another
    // type draws nothing.
    if (Fittings.Tate_Type <= 1) ok = BuildPlanElement(t, Fittings.TaHeHaba, Build::Full);
    else if (Fittings.Tate_Type == 2) ok = BuildElevationElement(t, Fittings.TaHaba, Build::Full);
    // LayerOf has already emptied the results and set Failure, so stopping here leaves no partial
    // fitting.
    if (!ok) return;
  }
}

void TTateguHeiDanobj::HeimenKeisanview(const QStringList& MyText, uint8_t _outban, double HyoziHaba) {
  Reset();
  // Plan reference lines are not applied in a thumbnail, so the flag stays false and the
  // frame-width ratio is not used.
  Kizyun_Sitei = false;
  if (_outban != 0) ReadFixedFrameDepth(MyText, _outban);
  bool titleRead = false, countRead = false;
  int32_t i = 0;
  for (qsizetype n = 0; n < MyText.size(); ++n) {
    lineNumber = static_cast<int32_t>(n + 1);
    const QString line = Trim(MyText.at(n));
    if (line.isEmpty()) continue;
    if (line.contains(u'#')) {
      // The first line with a # gives the title, less its first character. Later ones are skipped
      // as comments.
      if (!titleRead) FZenMeisyou = Trim(line.mid(1));
      titleRead = true;
      continue;
    }
    if (!countRead) {
      countRead = true;
      // A file of one fitting is a file like any other.
      int64_t count = 0;
      // The first line that is neither blank nor a comment must be a count of at least 1.
      // Otherwise the count becomes -1 and the build ends without elements, unlike the full build,
      // which keeps looking.
      if (ReadInt(line, count) && count >= 1) {
        FTateguSousu = static_cast<int32_t>(count);
        continue;
      }
      FTateguSousu = -1;
      return;
    }
    int64_t head = 0;
    // Two leading characters decide, so "99 70 35" and "999" both separate. ReadFixedFrameDepth
    // also goes by these two characters, which keeps the two counts of fittings in step.
    const bool separator = ReadInt(Trim(line.left(2)), head) && head == 99;
    if (separator) ++i;
    if (i < _outban) continue;
    // Fitting 0 ends here as well, so a call with _outban 0 reads the title and the count and
    // draws nothing.
    if (i > _outban || _outban > FTateguSousu || _outban == 0) break;
    // The separator that opens the fitting is no data line of it.
    if (separator) continue;
    const FittingTokens t = SplitFittingLine(line, -80000, true);
    int64_t first = 0;
    if (ReadInt(t[1], first) && first == 0) continue;
    bool ok = true;
    if (Fittings.Tate_Type <= 1) ok = BuildPlanElement(t, HyoziHaba, Build::Thumbnail);
    else if (Fittings.Tate_Type == 2) ok = BuildElevationElement(t, HyoziHaba, Build::Thumbnail);
    if (!ok) return;
  }
}

// ---- Layers ---------------------------------------------------------------------------------

bool TTateguHeiDanobj::DecodeLayerToken(const QString& token, uint8_t& layer, uint16_t& sflg2) {
  // The token's length decides. "B" gives layer 11 with the tag word 0x9000, "1A" gives layer 10
  // with tag word 0, a two-character token starting with a minus gives layer 0 with 0x9000, and
  // three or more characters give layer 0 with tag word 0.
  layer = 0;
  if (token.size() >= 3) {
    sflg2 = 0;
    return true;
  }
  if (token.size() == 2) {
    if (token.at(0) == u'-') {
      sflg2 = 0x9000;
      return true;
    }
    sflg2 = 0;
    return LayerDigit(token.at(1), layer);
  }
  sflg2 = 0x9000;
  if (token.isEmpty()) return true;
  return LayerDigit(token.at(0), layer);
}

// The build loops set lineNumber before building a line, and the message depends on that. A false
// return must be passed up unchanged so that the loop stops.
bool TTateguHeiDanobj::LayerOf(const QString& token, uint8_t& layer, uint16_t& sflg2) {
  if (DecodeLayerToken(token, layer, sflg2)) return true;
  // The build ends here with nothing, as a fitting drawn without some of its lines would mislead.
  Failure = QStringLiteral("%1 行目の画層「%2」が読めません").arg(lineNumber).arg(token);
  kazu = 0;
  TTateguData.clear();
  FStrData.clear();
  return false;
}

// ---- Plans and sections ---------------------------------------------------------------------

bool TTateguHeiDanobj::BuildPlanElement(const FittingTokens& t, double X, Build b) {
  // A division line has to precede the drawn lines of its fitting, since it sets the pitch and the
  // position count that they use.
  int64_t n = 0;
  if (IsDivisionLine(t, n)) {
    Bunkatukazu = static_cast<int32_t>(n);
    // With X = 900, 4 positions and Scale 10 the pitch is 900 / 3 / 10 = 30, which puts the
    // positions at 0, 30, 60 and 90 on paper.
    BunkatuPitch = X / static_cast<double>(n - 1) / Scale;
    FMeisyou = t[2];
    if (b == Build::Full) {
      // These base sizes hold until a reference line replaces them. A user depth of 105 gives the
      // ratio 1.5.
      KizyunMikomi = 70;
      KizyunWakuhaba = 35;
      Y_Hiritu = Fittings.TaMikomi / 70;
      W_Hiritu = Fittings.TaWakuHaba / 35;
    } else {
      Y_Hiritu = 1;
    }
    return true;
  }
  // In a thumbnail the marker line falls through to the position test below, which finds no
  // integer and draws nothing.
  if (b == Build::Full && IsReferenceMarker(t[1])) {
    Kizyun_Sitei = true;
    // "S 100 50" with a user depth of 120 and frame width of 40 gives the ratios 1.2 and 0.8.
    // Numbers left out or unreadable count as 100.
    int64_t depth = 100, frame = 100;
    if (!t[2].isEmpty()) {
      depth = IntDef(t[2], 100);
      if (!t[3].isEmpty()) frame = IntDef(t[3], 100);
    }
    KizyunMikomi = static_cast<double>(depth);
    KizyunWakuhaba = static_cast<double>(frame);
    // A reference of 0 or less has no ratio to the user's size: that value is drawn unchanged.
    Y_Hiritu = depth > 0 ? Fittings.TaMikomi / static_cast<double>(depth) : 1;
    W_Hiritu = frame > 0 ? Fittings.TaWakuHaba / static_cast<double>(frame) : 1;
    return true;
  }
  // Fixed sizes win over a reference line: this runs for each drawn line, so ratios set by a
  // reference line in between go back to 1.
  if (WakuMikomi_kotei) {
    KizyunMikomi = yomuMikomi;
    KizyunWakuhaba = yomuWaku;
    Y_Hiritu = 1;
    W_Hiritu = 1;
    Kizyun_Sitei = false;
  }
  int64_t p1 = 0, p2 = 0;
  // Returning true draws nothing for this line and lets the build go on.
  if (!ReadInt(t[1], p1) || !ReadInt(t[2], p2)) return true;
  double h = Real0(t[3]), l = Real0(t[5]);
  // Both ends lie on the first position. Under a reference line the x values scale with the frame
  // width; otherwise a value from -25 to just below -20 stands for the frame's edge, so with
  // KizyunWakuhaba 35 an x of -22 is drawn at -35.
  if (p1 == 1 && p2 == 1) {
    if (Kizyun_Sitei) {
      h *= W_Hiritu;
      l *= W_Hiritu;
    } else {
      if (h >= -25 && h < -20) h = -KizyunWakuhaba;
      if (l >= -25 && l < -20) l = -KizyunWakuhaba;
    }
  } else if (p1 == p2 && p1 == Bunkatukazu) {
    if (Kizyun_Sitei) {
      h *= W_Hiritu;
      l *= W_Hiritu;
    } else if (Fittings.Tate_Type == 0) {
      if (h > 20 && h <= 25) h = KizyunWakuhaba;
      if (l > 20 && l <= 25) l = KizyunWakuhaba;
    }
  } else {
    p1 = SpanIndex(p1, t[1]);
    p2 = SpanIndex(p2, t[2]);
  }
  // BuildCircleLine reads its x values from the tokens again, so the frame adjustments above do
  // not reach it; the resolved positions do.
  if (IsCircleMarker(t[10])) return BuildCircleLine(t, p1, p2, DigitAt(t[12], 2));
  Rdata d;
  d.ztyp = DrSen;
  // With Scale 10 and pitch 30, an x of 50 from position 2 lands at 5 + 30 = 35. The depth ratio
  // applies to y alone.
  d.x1 = h / Scale + static_cast<double>(p1 - 1) * BunkatuPitch;
  d.y1 = Real0(t[4]) / Scale * Y_Hiritu;
  d.x2 = l / Scale + static_cast<double>(p2 - 1) * BunkatuPitch;
  d.y2 = Real0(t[6]) / Scale * Y_Hiritu;
  d.col = ByteInRange(t[7]);
  d.typ = ByteInRange(t[8]);
  if (!LayerOf(t[9], d.lay, d.sflg2)) return false;
  TTateguData.push_back(d);
  ++kazu;
  return true;
}

bool TTateguHeiDanobj::BuildCircleLine(const FittingTokens& t, int64_t p1, int64_t p2, int32_t kind) {
  // Kinds 0 to 3 draw an arc with none, one or both of its radii, and 5 to 7 draw radii without
  // the arc. The remaining kinds draw nothing and do not stop the build.
  if (kind == 4 || kind > 7) return true;
  const double P1x = Real0(t[3]) / Scale + static_cast<double>(p1 - 1) * BunkatuPitch;
  const double P1y = Real0(t[4]) / Scale * Y_Hiritu;
  const double P2x = Real0(t[5]) / Scale + static_cast<double>(p2 - 1) * BunkatuPitch;
  const double P2y = Real0(t[6]) / Scale * Y_Hiritu;
  const double A = Real0(t[11]);
  // P1 is the centre and P2 one end of the arc; Q, the other end, lies at the same distance,
  // turned by A from the direction of P2.
  const double D = AngleOfVector(P1x, P1y, P2x, P2y);
  const double R = PointDistance(P1x, P1y, P2x, P2y);
  const double E = WrapAngle360Once(A + D);
  double Qx = 0, Qy = 0;
  PolarPoint(E, R, P1x, P1y, Qx, Qy);
  const uint8_t col = LowByte(t[7]);
  const uint8_t typ = LowByte(t[8]);
  uint8_t lay = 0;
  uint16_t sflg2 = 0;
  if (!LayerOf(t[9], lay, sflg2)) return false;
  auto line = [&](double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.x1 = P1x, d.y1 = P1y, d.x2 = x2, d.y2 = y2;
    d.col = col, d.typ = typ, d.lay = lay, d.sflg2 = sflg2;
    TTateguData.push_back(d);
    ++kazu;
  };
  if (kind <= 3) {
    // The arc keeps its layer; an arc has no tag word.
    Rdata d;
    d.ztyp = Dren;
    d.ex1 = P1x, d.ey1 = P1y, d.r = R, d.henpei = 1, d.katamuki = 0;
    // The sign of A decides which end comes first. D = 30 with A = 60 runs from 30 to 90, and D =
    // 90 with A = -60 gives E = 30 and the same run.
    d.kaisikaku = A > 0 ? D : E;
    d.syurokaku = A > 0 ? E : D;
    d.col = col, d.typ = typ, d.lay = lay;
    TTateguData.push_back(d);
    ++kazu;
    if (kind == 1 || kind == 3) line(P2x, P2y);
    if (kind == 2 || kind == 3) line(Qx, Qy);
    return true;
  }
  if (kind == 5 || kind == 7) line(P2x, P2y);
  if (kind == 6 || kind == 7) line(Qx, Qy);
  return true;
}

// ---- Elevations -----------------------------------------------------------------------------

double TTateguHeiDanobj::MapElevationHeight(int64_t N, double H, double c) {
  // Codes near the bottom are plain heights, codes near the top count back from H, and those
  // between are offsets from the nearest zone line. With 10 zones and H = 2000, 300 stays 300,
  // 9900 gives 2000 - 100 = 1900, and 3050 gives 2000 * 3 / 10 + 50 = 650.
  if (N == 0) N = 10;
  if (c <= 500) return c;
  const double n = static_cast<double>(N);
  if (c > n * 1000 - 500) return H + (c - n * 1000);
  // The zone k with k * 1000 - 500 < c <= k * 1000 + 500, found directly: a file may name
  // billions of zones.
  double k = std::ceil((c - 500) / 1000);
  // These two steps correct k by one if rounding in the division put it just outside its zone.
  if (!(k * 1000 - 500 < c)) k += 1;
  if (!(c <= k * 1000 + 500)) k -= 1;
  return H * k / n + (c - k * 1000);
}

int32_t TTateguHeiDanobj::DigitAt(const QString& token, int pos) {
  if (pos < 1 || pos > token.size()) return 0;
  const char16_t c = token.at(pos - 1).unicode();
  return c >= u'0' && c <= u'9' ? static_cast<int32_t>(c - u'0') : 0;
}

void TTateguHeiDanobj::DecodeTextCode(const QString& token, uint8_t& anchor, uint8_t& style, uint8_t& y_t) {
  // "512" gives anchor 5, style 12 and y_t 0; "5012" gives the same anchor and style with y_t 32,
  // its second digit being passed over. A code below 100 or no integer gives anchor 0 and style 2.
  const int64_t code = IntDef(token, -1);
  int32_t a = 0, s = 2;
  y_t = 0;
  if (code >= 100 && code <= 999) {
    a = DigitAt(token, 1);
    s = DigitAt(token, 2) * 10 + DigitAt(token, 3);
  } else if (code >= 1000) {
    a = DigitAt(token, 1);
    s = DigitAt(token, 3) * 10 + DigitAt(token, 4);
    y_t = 32;
  }
  anchor = static_cast<uint8_t>(a);
  // There are 61 text styles; a number beyond them takes the first.
  style = static_cast<uint8_t>(s <= 60 ? s : 0);
}

uint8_t TTateguHeiDanobj::MapTextAnchor(uint8_t digit) {
  static constexpr uint8_t kCodes[9] = {0, 1, 2, 8, 6, 3, 7, 5, 4};
  // The digit 9 would index past the nine entries, so it gets 0.
  return digit <= 8 ? kCodes[digit] : 0;
}

bool TTateguHeiDanobj::BuildElevationElement(const FittingTokens& t, double X, Build b) {
  if (b == Build::Full) {
    _Takasa = Fittings.TaTakasa;
  } else {
    _Takasa = 1000;
    X = 1000;
  }
  int64_t n = 0;
  if (IsDivisionLine(t, n)) {
    Bunkatukazu = static_cast<int32_t>(n);
    BunkatuPitch = X / static_cast<double>(n - 1) / Scale;
    FMeisyou = t[2];
    return true;
  }
  if (IsReferenceMarker(t[1])) {
    // A marker alone means 100 zones, while an unreadable number means 10. If no such line comes,
    // the count stays 0, which MapElevationHeight reads as 10.
    RituYBunKazu = t[2].isEmpty() ? 100 : IntDef(t[2], 10);
    return true;
  }
  const int64_t p1 = IntDef(t[1], 0), p2 = IntDef(t[2], 0);
  // An unreadable position has become 0 by now, so it draws nothing here too.
  if (p1 == 0 || p1 == 500 || p1 == 700 || p1 == 750 || p2 == 0) return true;
  const double o1 = static_cast<double>(p1 - 1) * BunkatuPitch;
  const double o2 = static_cast<double>(p2 - 1) * BunkatuPitch;
  auto Y = [&](const QString& code) { return MapElevationHeight(RituYBunKazu, _Takasa, Real0(code)) / Scale; };
  Rdata d;
  uint16_t sflg2 = 0;
  // The layer is read before the kind of element is known, so a bad layer character stops the
  // build for texts and points as well. The tag word is passed on to lines alone.
  if (!LayerOf(t[9], d.lay, sflg2)) return false;
  int64_t kind = 0;
  // Token 7 has two uses: 10000 marks a text and 30000 a point, and other values are a pen colour.
  // The circle marker is tested first and overrides both.
  const bool kindInt = ReadInt(t[7], kind);
  if (IsCircleMarker(t[10])) {
    d.ztyp = Dren;
    d.ex1 = Real0(t[3]) / Scale + o1;
    d.ey1 = Y(t[4]);
    d.kaisikaku = WrapAngle360Once(Real0(t[5]));
    d.syurokaku = WrapAngle360Once(Real0(t[6]));
    double r = Real0(t[11]);
    // A negative radius is a share of the height plus a fixed length: -0.5 with token 12 at 30 and
    // a height of 2000 gives 1030 real mm.
    if (r < 0) r = std::fabs(r) * _Takasa + Real0(t[12]);
    d.r = r / Scale;
    d.henpei = 1;
    d.katamuki = 0;
    d.col = LowByte(t[7]);
    d.typ = LowByte(t[8]);
  } else if (kindInt && kind == 10000) {
    uint8_t anchor = 0, style = 0, y_t = 0;
    DecodeTextCode(t[8], anchor, style, y_t);
    // The first character, where the opening quote stands, is dropped. The text is appended before
    // its index is taken below.
    FStrData.append(t[10].mid(1));
    d.ztyp = DrMozi;
    d.mx1 = Real0(t[3]) / Scale + o1;
    d.my1 = Y(t[4]);
    d.mx2 = Real0(t[5]) / Scale + o2;
    d.my2 = Y(t[6]);
    d.s = static_cast<int32_t>(FStrData.size() - 1);
    d.no = style;
    d.y_t = y_t;
    d.kakudo = AngleOfVector(d.mx1, d.my1, d.mx2, d.my2);
    d.mflg1 = MapTextAnchor(anchor);
  } else if (kindInt && kind == 30000) {
    // A point on the first or last position gets pen 1 when its colour token is no number;
    // elsewhere it gets 0.
    const bool jamb = p1 == p2 && (p1 == 1 || p1 == Bunkatukazu);
    d.ztyp = DrTen;
    d.tx1 = Real0(t[3]) / Scale + o1;
    d.ty1 = Y(t[4]);
    d.col = static_cast<uint8_t>(IntDef(t[8], jamb ? 1 : 0) & 0xFF);
    d.typ = 1;
  } else {
    d.ztyp = DrSen;
    d.x1 = Real0(t[3]) / Scale + o1;
    d.y1 = Y(t[4]);
    d.x2 = Real0(t[5]) / Scale + o2;
    d.y2 = Y(t[6]);
    d.col = LowByte(t[7]);
    d.typ = LowByte(t[8]);
    d.sflg2 = sflg2;
  }
  TTateguData.push_back(d);
  ++kazu;
  return true;
}

}  // namespace kelvo
