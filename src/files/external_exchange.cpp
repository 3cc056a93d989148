// Writing the exchange file before an external transform runs and reading its answer back.
#include "files/external_exchange.h"

#include "drawing/drawing.h"
#include "files/external_batch.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/tokenizer.h"

#include <QByteArray>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace kelvo {

namespace {

// Writes the drawing's settings, its selected elements and the picked ones as text lines to the
// exchange file, and turns an answer under the same name into records. G_Write takes the run's
// origin off each coordinate and multiplies by the write group's scale; the reader multiplies by
// the current "by" factor and adds the scaled origin. On the reading side the constructor loads
// the lines, then G_Yomu walks them, Tokenize splitting each element line and ParseTokens making a
// record from it. Line type, colours and text style carry over from line to line on both sides, so
// line order matters.
const QString kExchangeName = QStringLiteral("jwc_temp.txt");

QString WithSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString G(double v) { return FormatG(v); }

// A group outside the table falls back to group 0, so the result can index the scales without a
// further check.
int ScaleIndex(int group) { return group >= 0 && group < kGroups ? group : 0; }

// The lines one element gives in the element and picked passes.
class ElementLines {
 public:
  // Keeps a reference to `out`, which must outlive this object. The write group's scale is applied
  // to each element, whichever group the element itself lies in.
  ElementLines(QStringList& out, const GaiwriteInput& in)
      : out_(out), S_(in.scales[static_cast<size_t>(ScaleIndex(in.writeGroup))]), ox_(in.origin.x), oy_(in.origin.y) {}

  // The origin comes off before scaling: x 30 with origin 10 and scale 50 gives 1000. The reader
  // adds 10 * 50 back and has 1500, which is 30 * 50.
  double X(double x) const { return (x - ox_) * S_; }
  double Y(double y) const { return (y - oy_) * S_; }

  void Line(const Rdata& d) { out_ << QStringLiteral(" %1 %2 %3 %4").arg(G(X(d.x1)), G(Y(d.y1)), G(X(d.x2)), G(Y(d.y2))); }

  void Circle(const Rdata& d) {
    // Equal start and end angles mean a whole circle, written with centre and radius only; an arc
    // gets all seven values.
    if (std::fabs(d.syurokaku - d.kaisikaku) < 0.001) {
      out_ << QStringLiteral("ci  %1 %2 %3").arg(G(X(d.ex1)), G(Y(d.ey1)), G(d.r * S_));
    } else {
      out_ << QStringLiteral("ci  %1 %2 %3 %4 %5 %6 %7")
                  .arg(G(X(d.ex1)), G(Y(d.ey1)), G(d.r * S_), G(d.kaisikaku), G(d.syurokaku), G(d.henpei), G(d.katamuki));
    }
  }

  void Text(const Rdata& d, const QStringList& texts) {
    const double sx = X(d.mx1), sy = Y(d.my1);
    // The end is written as a point, not as an offset, but a coordinate that does not differ from
    // the start is written as 0. Level text from (100, 50) to (300, 50) gives "100 50 300 0".
    double ex = X(d.mx2), ey = Y(d.my2);
    if (std::fabs(ex - sx) <= 1e-6) ex = 0;
    if (std::fabs(ey - sy) <= 1e-6) ey = 0;
    // A string index outside the list gives an empty text, yet the line is still written. The
    // quote is left open, since the text runs to the end of the line.
    const QString text = d.s >= 0 && d.s < texts.size() ? texts[d.s] : QString();
    out_ << (d.y_t == 32 ? QStringLiteral("cv") : QStringLiteral("ch")) +
                QStringLiteral(" %1 %2 %3 %4 \"").arg(G(sx), G(sy), G(ex), G(ey)) + text;
  }

 private:
  QStringList& out_;
  double S_, ox_, oy_;
};

QString Hex(int v) { return QString::number(v & 0xF, 16).toUpper(); }

// A setting value of the answer: a whole number in lo..hi, else `def`.
uint8_t SettingValue(const QString& rest, int lo, int hi, uint8_t def) {
  int64_t v = 0;
  // A value out of range gives the default and does not keep the current setting: "lc12" sets
  // colour 1.
  if (!TryStrToInt(Trim(rest), v) || v < lo || v > hi) return def;
  return static_cast<uint8_t>(v);
}

// A value token: a finite decimal number, else 0.
double Number(const QString& token) {
  double v = 0;
  return TryStrToFloat(token, v) && std::isfinite(v) ? v : 0.0;
}

double OneStep(double a) { return NormalizeAngle(a); }

// Needed although Number() lets only finite tokens through: multiplying by the factor or adding
// the origin can still overflow to infinity.
bool Finite(const RGdata& g) {
  for (double v : {g.x1, g.y1, g.x2, g.y2, g.r, g.henpei, g.kaisikaku, g.syurokaku, g.katamuki}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

bool ExchangeFileReplaceable(const QString& path, QString& reason) {
  struct stat st {};
  const QByteArray native = path.toLocal8Bit();
  // lstat looks at the link itself where stat would follow it, so the link test below can work.
  // Only a missing file counts as free to create; another error, such as a denied folder, refuses
  // the path.
  if (::lstat(native.constData(), &st) != 0) {
    if (errno == ENOENT) return true;
    reason = SystemErrorText(errno);
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    reason = QStringLiteral("シンボリックリンクには書き込みません");
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = QStringLiteral("通常のファイルではありません");
    return false;
  }
  return true;
}

TGaiwrite::TGaiwrite(const QString& folder) : FilePath(WithSlash(folder)), Filename(kExchangeName) {}

bool TGaiwrite::G_Write(const GaiwriteInput& in, QString& reason) {
  // The list is refilled from the start on each call and is kept even when saving fails.
  FFileList.clear();
  QStringList& L = FFileList;
  const double S = in.scales[static_cast<size_t>(ScaleIndex(in.writeGroup))];
  ElementLines el(L, in);

  // This first line doubles as the unanswered mark: if the batch program leaves the file as it is,
  // G_Yomu meets "hq" and reports that nothing was executed.
  L << QStringLiteral("hq");
  L << QStringLiteral("hk ") + G(in.zikukaku);
  QString hs = QStringLiteral("hs");
  for (double s : in.scales) hs += QLatin1Char(' ') + G(s);
  L << hs;
  const struct {
    const char* head;
    double (*value)(const Rmoziretu2&);
  } sizes[] = {
      {"hcw", [](const Rmoziretu2& m) { return m.Haba * 0.1; }},
      {"hch", [](const Rmoziretu2& m) { return m.takasa * 0.1; }},
      {"hcd", [](const Rmoziretu2& m) { return m.Pitch * 0.1; }},
  };
  // Gives three lines of ten columns, one column for each of the styles 1 to 10; entry 0 is not
  // written. Without a style table the columns stay and hold 0.
  for (const auto& size : sizes) {
    QString line = QString::fromLatin1(size.head);
    for (int i = 1; i <= 10; ++i) {
      line += QLatin1Char(' ') + G(in.styles ? size.value((*in.styles)[static_cast<size_t>(i)]) : 0.0);
    }
    L << line;
  }
  QString hcc = QStringLiteral("hcc");
  // These ten values are fixed and do not come from in.styles. No blank is added between them
  // here; the width of 7 given to FormatS sets the columns.
  for (int v : {1, 1, 2, 2, 3, 3, 4, 4, 5, 5}) hcc += FormatS(G(v), 7);
  L << hcc;
  // The box is only scaled; unlike the points below, the origin is not taken off here.
  L << QStringLiteral("hn %1 %2 %3 %4").arg(G(in.box.x1 * S), G(in.box.y1 * S), G(in.box.x2 * S), G(in.box.y2 * S));
  for (size_t j = 0; j < in.points.size(); ++j) {
    const Tpointdbl& p = in.points[j];
    // Entries start out with number 0 and point (0, 0), so either of these marks an entry as not
    // picked.
    if (in.pointNumbers[j] == 0 || (p.x == 0 && p.y == 0)) continue;
    // The suffix follows the pick kind: point 3 of a chain starts "hp3-", of a line "hp3ln". Text
    // picks (kind 4) get plain blanks, the same as single points.
    const char* suffix = in.pickKind == 1 ? "-  " : in.pickKind == 2 ? "ln  " : in.pickKind == 3 ? "ci  " : "   ";
    L << QStringLiteral("hp") + QString::number(in.pointNumbers[j]) + QString::fromLatin1(suffix) + G(el.X(p.x)) +
             QLatin1Char(' ') + G(el.Y(p.y));
  }
  // Group and layer are one hex digit each, so group 10 is written "lgA".
  L << QStringLiteral("lg") + Hex(in.writeGroup) << QStringLiteral("ly") + Hex(in.writeLayer);
  L << QStringLiteral("lc%1").arg(in.penColour) << QStringLiteral("lt%1").arg(in.lineType)
    << QStringLiteral("cn%1").arg(in.textStyle);
  if (in.batchKind == 2) L << QStringLiteral("cn\"$<ＭＳ ゴシック>");
  L << QStringLiteral("#");

  static const QStringList kNoTexts;
  const QStringList& texts = in.texts ? *in.texts : kNoTexts;
  // Starts from the values the header has just written, so an attribute line appears only where an
  // element differs. The header has no "pn" line; 250 therefore stands for no point colour yet,
  // and the first point writes its own.
  int curLt = in.lineType, curLc = in.penColour, curPn = 250, curCn = in.textStyle;
  auto attributes = [&](const Rdata& d) {
    if (d.typ != curLt) L << QStringLiteral("lt%1").arg(curLt = d.typ);
    if (d.col != curLc) L << QStringLiteral("lc%1").arg(curLc = d.col);
  };
  if (in.elements) {
    for (const Rdata& d : *in.elements) {
      // Only elements with flag 1, the selected ones, are written.
      if (d.flg != 1) continue;
      switch (d.ztyp) {
        case DrSen:
          attributes(d);
          el.Line(d);
          break;
        case Dren:
          attributes(d);
          el.Circle(d);
          break;
        case DrTen:
          // Points keep their own colour state, so a point between two lines does not force a new
          // "lc".
          if (d.col != curPn) L << QStringLiteral("pn%1").arg(curPn = d.col);
          L << QStringLiteral("pt %1 %2").arg(G(el.X(d.tx1)), G(el.Y(d.ty1)));
          break;
        case DrMozi:
          if (d.no != curCn) L << QStringLiteral("cn%1").arg(curCn = d.no);
          el.Text(d, texts);
          break;
        default:
          break;
      }
    }
  }
  if (in.picked) {
    const QStringList& pickedTexts = in.pickedTexts ? *in.pickedTexts : kNoTexts;
    // One number runs through all picked kinds, and a skipped kind uses none up: a line, a point
    // and an arc give "hhp1ln" and "hhp2ci". No attribute lines are written in this pass.
    int n = 0;
    for (const Rdata& d : *in.picked) {
      switch (d.ztyp) {
        case DrSen:
          L << QStringLiteral("hhp%1ln").arg(++n);
          el.Line(d);
          break;
        case Dren:
          L << QStringLiteral("hhp%1ci").arg(++n);
          el.Circle(d);
          break;
        case DrMozi:
          L << QStringLiteral("hhp%1ch").arg(++n);
          el.Text(d, pickedTexts);
          break;
        default:
          break;
      }
    }
  }

  const QString path = FilePath + Filename;
  // Must come before the write, which would otherwise put the exchange file in place of whatever
  // stands at that path.
  if (!ExchangeFileReplaceable(path, reason)) return false;
  QByteArray bytes;
  for (const QString& line : L) bytes += ToCp932(line) + "\r\n";
  return WriteFileAtomically(path, bytes, reason);
}

TGaiYomu::TGaiYomu(int writeGroup, int writeLayer, uint8_t lineType, uint8_t lineColour, uint8_t pointColour,
                   uint8_t textStyle, const TRScale& scales, const QString& folder, const Tpointdbl& origin)
    : lt(lineType),
      lc(lineColour),
      pn(pointColour),
      cn(textStyle),
      Wlg(writeGroup),
      Wly(writeLayer),
      FilePath(WithSlash(folder)),
      Filename(kExchangeName),
      GGrupe_Scale(scales) {
  // Brings the origin to the scaled coordinates of the answer. If the load below fails, the line
  // list stays empty and G_Yomu would return true with no records, so callers have to ask Loaded()
  // first.
  const double s = GGrupe_Scale[static_cast<size_t>(ScaleIndex(writeGroup))];
  GGenten = {origin.x * s, origin.y * s};
  QByteArray bytes;
  loaded_ = ReadRegularFile(FilePath + Filename, kMaxAnswerFileBytes, bytes, loadError_);
  if (loaded_) FFileList = DecodeBatchLines(bytes);
}

void TGaiYomu::Tokenize(const QString& line) {
  // Slots a line does not fill read as 0, so "ci 10 20 5" has both angles, flattening and tilt at
  // 0.
  Y_token.fill(QStringLiteral("0"));
  QString rest = Trim(line);
  int count = 0;
  for (int pass = 0; pass < 61 && !rest.isEmpty(); ++pass) {
    // A quote ends the splitting: the rest of the line, blanks included, becomes one token without
    // the opening quote.
    if (rest.startsWith(QLatin1Char('"'))) {
      Y_token[static_cast<size_t>(count)] = rest.mid(1);
      return;
    }
    QString token;
    CutToken(rest, QStringLiteral(" "), token);
    token = Trim(token);
    if (token.isEmpty()) continue;
    // Plain tokens fill slots 0 to 16 at most. The last slot, 17, can then only take a quoted
    // text, which keeps `count` within the array.
    if (count == 17) return;
    Y_token[static_cast<size_t>(count++)] = token;
  }
}

void TGaiYomu::ParseTokens() {
  double first = 0;
  const bool numeric = TryStrToFloat(Y_token[0], first) && std::isfinite(first) && first > -1000000;
  // A line without a command has its first value in slot 0, others in slot 1. The base hides this,
  // so a(1) is the first value in both "10 20 30 40" and "ci 10 20 5".
  const int base = numeric ? 0 : 1;
  auto a = [&](int i) { return Number(Y_token[static_cast<size_t>(base + i - 1)]); };
  const double D = Dbairitu;
  const double Gx = GGenten.x, Gy = GGenten.y;
  RGdata g;
  const QString cmd = Y_token[0];
  if (numeric) {
    g.Dtyp = 0;
    g.typ = lt;
    g.col = lc;
    g.x1 = a(1) * D + Gx;
    g.y1 = a(2) * D + Gy;
    g.x2 = a(3) * D + Gx;
    g.y2 = a(4) * D + Gy;
  } else if (cmd == QLatin1String("pt")) {
    g.Dtyp = 2;
    g.typ = 1;
    g.col = pn;
    g.x1 = a(1) * D + Gx;
    g.y1 = a(2) * D + Gy;
  } else if (cmd == QLatin1String("ci")) {
    g.Dtyp = 1;
    g.typ = lt;
    g.col = lc;
    g.x1 = a(1) * D + Gx;
    g.y1 = a(2) * D + Gy;
    g.r = std::fabs(a(3) * D);
    g.kaisikaku = OneStep(a(4));
    g.syurokaku = OneStep(a(5));
    g.katamuki = OneStep(a(7));
    const double h = std::fabs(a(6));
    // Flattening that is missing, at most 0.01 or within 0.01 of 1 counts as a true circle: 0.995
    // becomes 1.
    g.henpei = h <= 0.01 || std::fabs(h - 1) <= 0.01 ? 1.0 : h;
  } else if (static const QStringList kTextCommands{"cv", "ch", "cs", "cr", "co", "cp", "ct", "cz", "c2"};
             kTextCommands.contains(cmd)) {
    g.Dtyp = cmd == QLatin1String("cv") ? 4 : 3;
    g.MoziNo = cn;
    const double a1 = a(1), a2 = a(2), a3 = a(3), a4 = a(4);
    g.x1 = a1 * D + Gx;
    g.y1 = a2 * D + Gy;
    g.x2 = g.x1 + a3 * D;
    g.y2 = g.y1 + a4 * D;
    double angle = 0;
    // With one of the two values at 0 the text runs along an axis and its angle is exact. Zeros
    // are settled first because the ratios below would say nothing about them.
    if (a3 == 0 && a4 > 0) {
      angle = 90;
    } else if (a3 == 0 && a4 < 0) {
      angle = 270;
    } else if (a3 > 0 && a4 == 0) {
      angle = 0;
    } else if (a3 < 0 && a4 == 0) {
      angle = 180;
    } else if (a3 == 0 && a4 == 0) {
      angle = 0;
    } else {
      // A start value of 0 makes its ratio count as large: the values are then an end point.
      const bool endPoint = a1 == 0 || a2 == 0 || std::fabs(a3 / a1) > 0.8 || std::fabs(a4 / a2) > 0.8;
      // Tells an end point from an offset by size. "100 50 200 150" has ratio 2, so the angle is
      // taken from (100, 50) to (200, 150); "100 100 10 10" has ratios of 0.1 and is an offset.
      // Both give 45 degrees.
      angle = endPoint ? AngleOfVector(a1, a2, a3, a4) : AngleOfVector(g.x1, g.y1, g.x2, g.y2);
      angle = OneStep(angle);
    }
    g.katamuki = angle;
    // The text is expected right behind the command and exactly four values.
    g.str = Y_token[5];
  } else {
    // A group or layer number outside the sixteen is not taken: it would index past the tables.
    const auto groupOrLayer = [&](int32_t& target) {
      // "lg12" sets group 12, "lg16" changes nothing, and a number that cannot be read counts as
      // 1.
      const int64_t v = StrToIntDef(cmd.mid(2), 1);
      if (v >= 0 && v < 16) target = static_cast<int32_t>(v);
    };
    if (cmd.startsWith(QLatin1String("lg"))) groupOrLayer(Wlg);
    if (cmd.startsWith(QLatin1String("ly"))) groupOrLayer(Wly);
    // No record is made here, so a line with an unknown command is passed over silently.
    return;
  }
  if (!Finite(g)) return;
  MyGdata.push_back(std::move(g));
  ++D_kazu;
}

bool TGaiYomu::G_Yomu() {
  // Records and factor start afresh, but the current attributes and the write group and layer do
  // not: a second call begins with what the first left.
  D_kazu = 0;
  Dbairitu = 1;
  MyGdata.clear();
  capped_ = false;
  for (const QString& raw : FFileList) {
    // Settings count only at the start of the line, so that a text holding "lc" or "hq" is a text.
    const QString line = Trim(raw);
    if (line.isEmpty()) continue;  // a blank line is no element
    if (line.startsWith(QLatin1String("lc"))) {
      lc = SettingValue(line.mid(2), 1, 10, 1);
    } else if (line.startsWith(QLatin1String("lt"))) {
      lt = SettingValue(line.mid(2), 1, 9, 1);
    } else if (line.startsWith(QLatin1String("pn"))) {
      pn = SettingValue(line.mid(2), 1, 10, 2);
    } else if (line.startsWith(QLatin1String("cn"))) {
      cn = SettingValue(line.mid(2), 0, 60, 2);
    } else if (line.startsWith(QLatin1String("by"))) {
      double d = 1;
      // Applies to the lines that follow; the origin is not multiplied by it. An unreadable factor
      // gives 1.
      Dbairitu = TryStrToFloat(Trim(line.mid(2)), d) && std::isfinite(d) ? d : 1.0;
    } else if (line.startsWith(QLatin1String("hq"))) {
      dialogs().message(QStringLiteral("外部変形は実行されませんでした。"), MsgKind::Information, MsgButtons::Ok);
      return false;
    } else {
      Tokenize(line);
      ParseTokens();
      // Checked after adding, so that an answer with exactly RecordLimit records is not reported
      // as cut. The one record too many is taken off again, and true is returned so that the rest
      // can be used.
      if (static_cast<int64_t>(MyGdata.size()) > RecordLimit) {
        MyGdata.pop_back();
        --D_kazu;
        capped_ = true;
        dialogs().message(Format(QStringLiteral("外部変形の結果が多すぎます。先頭の%d個だけを読み込みました。"),
                                 {int64_t{RecordLimit}}),
                          MsgKind::Warning, MsgButtons::Ok);
        return true;
      }
    }
  }
  return true;
}

}  // namespace kelvo
