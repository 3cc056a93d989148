// The script interpreter's run: tidying, input lines, read variables, the pass over the lines
// with conditions and loops, substitution and the output framing.
#include "shapes/script_interpreter.h"

#include "evaluators/arithmetic_evaluator.h"
#include "evaluators/formula_evaluator.h"
#include "platform/format.h"
#include "platform/numeric.h"
#include "shapes/script_failure.h"

#include <QElapsedTimer>

#include <cmath>
#include <cstring>

namespace kelvo {

namespace {

// 1-based position of `sub` in `s`, 0 when absent (the positions the rules are written in).
int Pos(const QString& sub, const QString& s) { return static_cast<int>(s.indexOf(sub)) + 1; }
int Pos(QChar c, const QString& s) { return static_cast<int>(s.indexOf(c)) + 1; }
// The text from 1-based position `from`, `count` characters (Copy): out-of-range parts are empty.
QString Copy(const QString& s, int from, int count) {
  if (from < 1) from = 1;
  if (count <= 0 || from > s.size()) return {};
  return s.mid(from - 1, count);
}

const char* const kReadWords[] = {"gpoint_read2", "gpoint_read3", "gpoint_read4", "gsen_read1a", "gsen_read1b",
                                  "gsen_read1c",  "gsen_read2",   "gsen_readd1a", "gsen_readd1b", "gsen_readd1c",
                                  "gsen_readd2",  "gsen_readd3",  "gsen_read1d",  "gsen_readd1d", "gpoint_reada2",
                                  "gpoint_reada3", "gpoint_reada4"};
constexpr uint8_t kReadCodes[] = {2, 3, 4, 100, 101, 102, 103, 110, 111, 112, 113, 114, 104, 115, 202, 203, 204};
const char* const kCommandWords[] = {"line",        "box",         "moji",   "dot",      "arc",
                                     "sline",       "moline",      "bunkatusen1", "bunkatusen2", "hatch1",
                                     "hatchh",      "kumomark",    "polyline_begin", "point", "polyline_end",
                                     "zisun_set",   "zusun_set",   "sbox",   "t3arc"};
const char* const kFlowWords[] = {"if", "then", "elseif", "endif", "exit"};

const char* const kPredefined[] = {"%gpread_x1",  "%gpread_y1",  "%gpread_x2",    "%gpread_y2",    "%gpread_x3",
                                   "%gpread_y3",  "%gpread_x4",  "%gpread_y4",    "%result_a",     "%result_x1",
                                   "%result_y1",  "%result_x2",  "%result_y2",    "%sread_glp1",   "%sread_lay1",
                                   "%sread_col1", "%sread_typ1", "%sread_glp2",   "%sread_lay2",   "%sread_col2",
                                   "%sread_typ2", "%sread_kakudo1", "%sread_kakudo2", "%result_gscale"};

}  // namespace

const QStringList& TParamezobj::Yoyakudata() {
  static const QStringList words = [] {
    QStringList w;
    for (const char* s : kReadWords) w.append(QLatin1String(s));
    for (const char* s : kCommandWords) w.append(QLatin1String(s));
    for (const char* s : kFlowWords) w.append(QLatin1String(s));
    return w;
  }();
  return words;
}

uint8_t TParamezobj::ReadWordCode(int index) { return index >= 0 && index < 17 ? kReadCodes[index] : 0; }

TParamezobj::TParamezobj(double _scale, std::span<const Rmoziretu2> _Mymoziretu) : write_scale(_scale) {
  for (size_t i = 0; i < MMymoziretu.size() && i < _Mymoziretu.size(); ++i) MMymoziretu[i] = _Mymoziretu[i];
  for (const char* name : kPredefined) {
    const QString n = QLatin1String(name);
    FHensudata << n << QStringLiteral("0");
    lowNames_ << n;
  }
  FHensudata.last() = FormatG(_scale);
}

void TParamezobj::fail(const QString& why) const { throw ScriptFailure{why}; }

void TParamezobj::assign(const QStringList& Liststr) {
  Fksdata = Liststr;
  source_.resize(Liststr.size());
  for (int i = 0; i < Liststr.size(); ++i) source_[i] = i + 1;
  Fzusun_han = false;
  for (const QString& l : Liststr)
    if (l.toLower().contains(QLatin1String("zusun_set"))) Fzusun_han = true;
}

void TParamezobj::lines_tidy() {
  QStringList kept;
  std::vector<int> from;
  for (int i = 0; i < Fksdata.size(); ++i) {
    const QString& line = Fksdata[i];
    QString t = Trim(line);
    if (t.isEmpty() || t[0] == QLatin1Char('#')) continue;
    const QString low = line.toLower();
    const bool keepBlanks = low.contains(QLatin1String("if")) || low.contains(QLatin1String("loop"));
    const qsizetype hash = t.indexOf(QLatin1Char('#'));
    if (hash > 0) t.truncate(hash);
    if (!keepBlanks) t.remove(QLatin1Char(' '));
    t = Trim(t);
    if (t.isEmpty()) continue;
    kept << t;
    from.push_back(source_[i]);
  }
  Fksdata = kept;
  source_ = std::move(from);
}

void TParamezobj::inputdata_yomu() {
  lines_tidy();
  QStringList out;
  for (const QString& line : Fksdata) {
    const QString t = Trim(line);
    const int pct = Pos(QLatin1Char('%'), t);
    const int inp = Pos(QStringLiteral("input"), t.toLower());
    const int eq = inp == 1 ? pct + Pos(QLatin1Char('='), Copy(t, pct, t.size())) - 1 : Pos(QLatin1Char('='), t);
    if (inp != 1 || pct < 1 || eq <= 2) continue;
    const QString name = Trim(Copy(t, pct, eq - pct));
    const QString raw = Trim(Copy(t, eq + 1, t.size()));
    QString prompt = Trim(Copy(t, 6, pct - 2 - 6 + 1));
    prompt.remove(QLatin1Char('"'));
    QString def, kind;
    if (raw.contains(QLatin1Char('"'))) {
      def = raw;
      def.remove(QLatin1Char('"'));
      kind = QStringLiteral("1");
    } else {
      def = FormatG(EvalArithmetic(raw));
      kind = QStringLiteral("0");
    }
    out << name << (def.isEmpty() ? QStringLiteral("0") : def) << (prompt.isEmpty() ? QStringLiteral("入力") : prompt)
        << kind;
  }
  Finputdata = out;
}

void TParamezobj::pointread(std::span<const double> _xx, std::span<const double> _yy, double _scale,
                            const Rdata& _senData1, const Rdata& _senData2, double _sen1kakudo, double _sen2kakudo) {
  const double f = Fzusun_han ? 1.0 : _scale;
  for (int k = 0; k < 4; ++k) {
    FHensudata[4 * k + 1] = FormatG(f * (k < static_cast<int>(_xx.size()) ? _xx[k] : 0.0));
    FHensudata[4 * k + 3] = FormatG(f * (k < static_cast<int>(_yy.size()) ? _yy[k] : 0.0));
  }
  FsenData1 = _senData1;
  FsenData2 = _senData2;
  const auto lineInto = [&](const Rdata& l, int attr, int point) {
    FHensudata[2 * attr + 1] = FormatD(l.glp);
    FHensudata[2 * attr + 3] = FormatD(l.lay);
    FHensudata[2 * attr + 5] = FormatD(l.col);
    FHensudata[2 * attr + 7] = FormatD(l.typ);
    FHensudata[2 * point + 1] = FormatG(f * l.x1);
    FHensudata[2 * point + 3] = FormatG(f * l.y1);
    FHensudata[2 * point + 5] = FormatG(f * l.x2);
    FHensudata[2 * point + 7] = FormatG(f * l.y2);
  };
  if (FsenData1.ztyp == DrSen) {
    lineInto(FsenData1, 13, 0);
    if (FsenData2.ztyp == DrSen) lineInto(FsenData2, 17, 4);
  }
  FHensudata[2 * 21 + 1] = FormatF(_sen1kakudo, 8, 3);
  FHensudata[2 * 22 + 1] = FormatF(_sen2kakudo, 8, 3);
}

bool TParamezobj::keisan(bool View_han) {
  error_.clear();
  errorLine_ = 0;
  formula_.Notices.clear();
  try {
    lines_tidy();
    script_run(View_han);
    output_wrap();
    return true;
  } catch (const ScriptFailure& f) {
    error_ = f.why;
    errorLine_ = currentLine_;
    Fksdata.clear();
    source_.clear();
    return false;
  }
}

bool TParamezobj::command_test(const QString& line) {
  const QString low = line.toLower();
  const QStringList& words = Yoyakudata();
  for (int i = 0; i < words.size(); ++i) {
    if (!low.contains(words[i])) continue;
    if (i < 17) Fkitencount = kReadCodes[i];
    return true;
  }
  return false;
}

void TParamezobj::variable_set(const QString& name, const QString& value) {
  if (value.size() > kMaxScriptValueLength)
    fail(QStringLiteral("値が長すぎます（%1 文字まで）。").arg(kMaxScriptValueLength));
  const QString low = name.toLower();
  const auto account = [&](qsizetype before) {
    valueChars_ += value.size() - before;
    if (valueChars_ > kMaxScriptCharacters)
      fail(QStringLiteral("変数の値が多すぎます（合計 %1 文字まで）。").arg(kMaxScriptCharacters));
  };
  for (int i = 0; i < lowNames_.size(); ++i)
    if (lowNames_[i] == low) {
      account(FHensudata[2 * i + 1].size());
      FHensudata[2 * i + 1] = value;
      return;
    }
  if (lowNames_.size() >= kMaxScriptVariables)
    fail(QStringLiteral("変数が多すぎます（%1 個まで）。").arg(kMaxScriptVariables));
  account(0);
  FHensudata << name << value;
  lowNames_ << low;
}

QString TParamezobj::variables_substitute(const QString& text, bool& is_text) {
  is_text = false;
  const QString low = text.toLower();
  std::vector<Rhandata> matches;
  for (int i = 0; i < lowNames_.size(); ++i) {
    const qsizetype at = low.indexOf(lowNames_[i]);
    if (at >= 0) matches.push_back({2 * i, static_cast<int>(lowNames_[i].size()), static_cast<int>(at)});
  }
  QString r = text;
  for (const Rhandata& m : matches) {
    const QString& name = FHensudata[m.Ban];
    const QString& value = FHensudata[m.Ban + 1];
    // The size after the replacement is known before it is made: a long value used many times
    // stops the run instead of filling the memory.
    const int64_t uses = r.count(name, Qt::CaseInsensitive);
    if (static_cast<int64_t>(r.size()) + uses * (static_cast<int64_t>(value.size()) - m.L) > kMaxScriptValueLength)
      fail(QStringLiteral("値が長すぎます（%1 文字まで）。").arg(kMaxScriptValueLength));
    if (uses > 0) r.replace(name, value, Qt::CaseInsensitive);
  }
  if (r.contains(QLatin1Char('%'))) return {};
  if (!r.contains(QLatin1Char('"'))) return r;
  r.remove(QLatin1Char('"'));
  is_text = true;
  command_test(r);
  return r;
}

bool TParamezobj::condition_test(const QString& line) const {
  const QString low = line.toLower();
  const int pi = Pos(QStringLiteral("if"), low), pt = Pos(QStringLiteral("then"), low);
  if (!(0 < pi && pi < pt)) return false;
  const QString c = Trim(Copy(line, pi + 2, pt - pi - 3));
  static const char* const ops[] = {">=", "<=", ">", "<", "="};
  for (int k = 0; k < 5; ++k) {
    const qsizetype at = c.indexOf(QLatin1String(ops[k]));
    if (at < 0) continue;
    const double l = StrToFloatDef(Trim(c.left(at)), 0);
    const double r = StrToFloatDef(Trim(c.mid(at + qsizetype(std::strlen(ops[k])))), 0);
    switch (k) {
      case 0: return l >= r;
      case 1: return l <= r;
      case 2: return l > r;
      case 3: return l < r;
      default: return l == r;
    }
  }
  return false;
}

int64_t TParamezobj::loop_count(const QString& line) const {
  const QString low = line.toLower();
  const int pl = Pos(QStringLiteral("loop"), low), pd = Pos(QStringLiteral("do"), low);
  if (!(0 < pl && pl < pd)) return 0;
  const QString n = Trim(Copy(line, pl + 4, pd - pl - 4));
  int64_t whole = 0;
  if (TryStrToInt(n, whole) && whole > 0) return whole;
  const double v = std::trunc(EvalArithmetic(n));
  if (!(v > 0)) return 0;
  return v > 1e15 ? int64_t(1e15) : static_cast<int64_t>(v);
}

void TParamezobj::script_run(bool View_han) {
  if (!View_han) {
    for (int i = Fksdata.size() - 1; i >= 0; --i) {
      const QString t = Trim(Fksdata[i]);
      const int p = Pos(QStringLiteral("%gpread_"), t.toLower());
      const int e = Pos(QLatin1Char('='), t);
      if (p >= 1 && e > 2 && p < e) {
        Fksdata.removeAt(i);
        source_.erase(source_.begin() + i);
      }
    }
  }
  bool condition = true, loopFlag = true, collecting = false;
  int64_t count = 0;
  QStringList body;
  std::vector<int> bodySource;
  QStringList output;
  const TGPcalc& calc = formula_;
  QElapsedTimer clock;
  clock.start();
  int64_t steps = 0, outputChars = 0;
  for (int k = 0; k < Fksdata.size(); ++k) {
    currentLine_ = source_[k];
    if (++steps > stepLimit_)
      fail(QStringLiteral("実行した行が上限（%1 行）を超えました。").arg(stepLimit_));
    if (timeLimitMs_ > 0 && (steps & 1023) == 0 && clock.elapsed() > timeLimitMs_)
      fail(QStringLiteral("実行時間が上限（%1 秒）を超えました。").arg(timeLimitMs_ / 1000.0));
    const QString t = Trim(Fksdata[k]);
    const bool hasEndif = t.contains(QLatin1String("endif"));
    const bool hasEndloop = t.contains(QLatin1String("endloop"));
    if (hasEndif && !condition) condition = true;
    if (!condition) continue;
    if (hasEndloop && !loopFlag) loopFlag = true;
    if (!loopFlag) continue;
    const int pct = Pos(QLatin1Char('%'), t);
    const int dollar = Pos(QLatin1Char('$'), t);
    const int eq = t.toLower().startsWith(QLatin1String("input"))
                       ? pct + Pos(QLatin1Char('='), Copy(t, pct, t.size())) - 1
                       : Pos(QLatin1Char('='), t);
    bool quoted = false;
    if (t.contains(QLatin1String("if")) && !hasEndif) {
      condition = condition_test(variables_substitute(t, quoted));
      continue;
    }
    if (hasEndif) continue;
    if (t.contains(QLatin1String("loop")) && !hasEndloop) {
      count = loop_count(variables_substitute(t, quoted));
      if (count > kMaxLoopRepetitions)
        fail(QStringLiteral("繰り返し回数 %1 が上限（%2 回）を超えています。").arg(count).arg(kMaxLoopRepetitions));
      loopFlag = collecting = count > 0;
      body.clear();
      bodySource.clear();
      continue;
    }
    if (collecting && !hasEndloop) {
      body << t;
      bodySource.push_back(source_[k]);
    }
    if (hasEndloop) {
      if (count > 0 && !body.isEmpty()) {
        if (Fksdata.size() + count * body.size() > kMaxScriptLines)
          fail(QStringLiteral("繰り返しで行が多すぎます（%1 行まで）。").arg(kMaxScriptLines));
        QStringList lines = Fksdata.mid(0, k + 1);
        std::vector<int> from(source_.begin(), source_.begin() + k + 1);
        lines.reserve(Fksdata.size() + count * body.size());
        for (int64_t c = 0; c < count; ++c) {
          lines << body;
          from.insert(from.end(), bodySource.begin(), bodySource.end());
        }
        lines << Fksdata.mid(k + 1);
        from.insert(from.end(), source_.begin() + k + 1, source_.end());
        Fksdata = std::move(lines);
        source_ = std::move(from);
      }
      body.clear();
      bodySource.clear();
      collecting = false;
      continue;
    }
    if (dollar > 0) {
      function_call(variables_substitute(t, quoted));
      continue;
    }
    if (pct >= 1 && eq > 2) {
      const QString name = Trim(Copy(t, pct, eq - pct));
      const QString expr = Trim(Copy(t, eq + 1, t.size()));
      QString value;
      if (expr.contains(QLatin1Char('%'))) {
        const QString s = variables_substitute(expr, quoted);
        value = quoted ? s : calc.TPcalc(s);
      } else {
        value = expr.contains(QLatin1Char('"')) ? expr : calc.TPcalc(expr);
      }
      variable_set(name, value);
      continue;
    }
    QString line;
    if (pct >= 1 && eq == 0) line = variables_substitute(t, quoted);
    else if (command_test(t)) line = t;
    if (line.isEmpty()) continue;
    outputChars += line.size();
    if (output.size() >= kMaxScriptOutputLines || outputChars > kMaxScriptCharacters)
      fail(QStringLiteral("描画コマンドが多すぎます（%1 行、合計 %2 文字まで）。")
               .arg(kMaxScriptOutputLines)
               .arg(kMaxScriptCharacters));
    output << line;
  }
  currentLine_ = 0;
  Fksdata = output;
}

void TParamezobj::output_wrap() {
  QStringList out{QStringLiteral("write_begin")};
  for (const QString& l : Fksdata) {
    if (Trim(l).toLower().startsWith(QLatin1String("exit"))) break;
    out << l;
  }
  out << QStringLiteral("write_end");
  Fksdata = out;
  source_.clear();
}

}  // namespace kelvo
