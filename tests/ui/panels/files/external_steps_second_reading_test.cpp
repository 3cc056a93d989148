// A second, independent model of the external transform's step machine, compared with
// ExternalSteps step by step on random directive sets and random user answers.
#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/first_differences.h"
#include "ui/panels/files/external_steps.h"

namespace kelvo {
namespace {

// The parts of a step that the model predicts, compared with ExternalStepView in Differences. The
// defaults describe the Run stage, so Next fills in only what departs from it.
struct ModelView {
  ExternalStepView::Stage stage = ExternalStepView::Run;
  int page = 0;
  QString label;
  std::array<QString, 10> captions{};
  bool loopButton = false;
  QString comboText;
  // Empty means the step names no canvas state. Differences compares the optional itself, so empty
  // does not match a state that is set.
  std::optional<Sbuttontype> canvasState;
  bool focusCanvas = false;
};

// The panel's counters and answers as the batch file's directives drive them.
struct ModelSteps {
  // The batch is held by reference and written to: Next marks the origin as taken and EndPicks
  // lowers the number of picks. The model therefore needs a batch that no other machine runs on.
  explicit ModelSteps(TGaibuhen& batch) : b(batch) {}
  TGaibuhen& b;
  // hani, hm and opkaku become 1 once their stage is dealt with. op and kbtn count the prompts and
  // rows already shown, so they also index the next one. si is 0 before the picks, then one more
  // than the number of points recorded.
  int hani = 0, si = 0, op = 0, hm = 0, kbtn = 0, opkaku = 0;
  QString Bstr, def, optionstr;
  std::array<Tpointdbl, TGaibuhen::kPicks> pts{};
  Tpointdbl genten{};

  static QString Bracket(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype open = t.indexOf(QLatin1Char('['));
    if (open < 0) return {};
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    // A missing "]" gives -1, so this one test covers both no closing bracket and one that stands
    // before the opening one: "a]b[c/ -q" and "幅 [3/ -w" both give no default, while "[ 5 ]/x"
    // gives "5".
    if (close < open) return {};
    return t.mid(open + 1, close - open - 1).trimmed();
  }
  // Pieces are the trimmed texts ended by "|", at most ten cuts; an empty piece is not stored but
  // uses up its cut, and what follows the last "|" is no piece.
  static std::array<QString, 10> Pieces(const QString& row) {
    std::array<QString, 10> out{};
    const QString t = row.trimmed();
    qsizetype from = 0;
    int stored = 0;
    for (int cut = 0; cut < 10; ++cut) {
      const qsizetype bar = t.indexOf(QLatin1Char('|'), from);
      if (bar < 0) break;
      const QString piece = t.mid(from, bar - from).trimmed();
      from = bar + 1;
      // stored falls behind cut when a piece is empty: "|Y|Z|/" puts Y at 0 and Z at 1 after three
      // cuts. It cannot pass cut, so the index stays within the ten places.
      if (!piece.isEmpty()) out[stored++] = piece;
    }
    return out;
  }

  // The order of the tests is the order of the questions. A stage that still has something to ask
  // returns at once, a finished one falls through to the next. Counters advance when a question is
  // shown, not when it is answered, so the answering methods look at them to see what was on the
  // page.
  ModelView Next(const Tpointdbl& picked) {
    ModelView v;
    if (b.Fhm_Han > 0 && hm == 0) {
      hm = 1;
      v.stage = ExternalStepView::Menu;
      v.page = 4;
      for (int i = 1; i <= 8; ++i) v.captions[i] = b.Hmstr[i];
      return v;
    }
    if (b.FDeta_Sentaku > 0 && hani == 0) {
      v.stage = ExternalStepView::Range;
      v.page = 1;
      v.label = b.FKomento;
      hani = 1;
      v.canvasState = dtHaniGaibu;
      return v;
    }
    // Without a range stage the pick state goes out once, with whatever stage this same call ends
    // in. After a range stage hani is already 1 and this is skipped.
    if (b.FDeta_Sentaku == 0 && hani == 0) {
      hani = 1;
      v.canvasState = dttenGaibuopt;
    }
    // With two picks: the first call shows text 0 and sets si to 1, the second stores point 0 and
    // shows text 1, the third stores point 1, raises si to 3 and falls through. From then on si is
    // above the count and the block stays closed.
    if (b.FSitei_kazu > 0 && si <= b.FSitei_kazu) {
      v.loopButton = b.FRoop_sitei != 0;
      if (si == 0) {
        v.stage = ExternalStepView::Pick;
        v.canvasState = dttenGaibuopt;
        v.label = b.Siteitenstr[0];
        v.page = 3;
        si = 1;
        return v;
      }
      // Moving the mark from 1 to 2 makes the first pick alone the origin; the same point is also
      // stored as point 0 below.
      if (b.FGenten_sitei == 1) {
        genten = picked;
        b.FGenten_sitei = 2;
      }
      pts[si - 1] = picked;
      // On the last pick this reads the text at index FSitei_kazu, one past the last text shown,
      // so that entry must exist. The label is cleared again below.
      v.label = b.Siteitenstr[si];
      si += 1;
      if (b.FSitei_kazu >= si) {
        v.stage = ExternalStepView::Pick;
        v.page = 3;
        return v;
      }
      // The view goes on into the next stage of this same call. A button row sets no label of its
      // own, so the text of the last pick has to be cleared here.
      v.focusCanvas = true;
      v.loopButton = false;
      v.label.clear();
    }
    if (b.FZikou_Btnkazu > kbtn) {
      const QString row = b.ZikouBtnstr[kbtn];
      v.captions = Pieces(row);
      // The first stored piece is the row's heading, not a button: "方向|上|下|/ -d" leaves 上 and 下 as
      // captions 1 and 2, matching the tags that Button appends.
      v.captions[0].clear();
      Bstr = row;
      def = Bracket(row);
      const qsizetype p = row.indexOf(QLatin1Char('/')) + 1;
      // Cuts through the slash and one more character, normally the space: "方向|上|下|/ -d" leaves
      // "-d", but "/-k" leaves "k". Without a slash p is 0 and just the first character goes.
      Bstr.remove(0, p + 1);
      kbtn += 1;
      v.stage = ExternalStepView::Buttons;
      v.page = 5;
      return v;
    }
    if (b.FZikou_kazu > op) {
      const QString prompt = b.Zikoustr[op];
      const qsizetype p = prompt.indexOf(QLatin1Char('/')) + 1;
      // p is the slash's position counted from one, 0 when there is none. "半径 [10]/ -r" gives the
      // label "半径 [10]", the default "10" and the prefix "-r"; "すべて" gives an empty label.
      v.label = p >= 1 ? prompt.left(p - 1) : QString();
      Bstr = prompt;
      def = Bracket(prompt);
      Bstr.remove(0, p + 1);
      op += 1;
      v.stage = ExternalStepView::Option;
      v.page = 2;
      return v;
    }
    if (b.FOp_kakinin == 1 && opkaku == 0) {
      v.stage = ExternalStepView::Confirm;
      v.comboText = optionstr;
      v.label = QStringLiteral("起動時のオプションの確認追加");
      v.page = 2;
      opkaku = 1;
      return v;
    }
    v.stage = ExternalStepView::Run;
    v.page = 0;
    return v;
  }
  // The default counts only for an empty box: with prefix "-r" and default "10", an empty box adds
  // " -r10" and "12" adds " -r12".
  void Typed(const QString& combo) {
    optionstr += QLatin1Char(' ') + Bstr + (combo.isEmpty() && !def.isEmpty() ? def : combo);
  }
  // The order of the tests matters, because op and kbtn stay above 0 after their stages are over.
  // The confirmation replaces the whole string, a prompt appends, and a row gives no step since
  // only its buttons answer it. During the picks all three are 0 and the point goes straight to
  // Next.
  std::optional<ModelView> PickDone(const QString& combo, const Tpointdbl& picked) {
    if (opkaku > 0) {
      optionstr = combo;
    } else if (op > 0) {
      Typed(combo);
    } else if (kbtn > 0) {
      return std::nullopt;
    }
    return Next(picked);
  }
  ModelView Enter(const QString& combo, const Tpointdbl& picked) {
    if (opkaku > 0) {
      optionstr = combo;
    } else {
      Typed(combo);
    }
    return Next(picked);
  }
  // Tags 11 to 18 stand for branches 1 to 8: tag 12 sets the string to " 2", replacing what was
  // there, and reads branch 2. The picks restart because the branch brings its own directives.
  std::optional<ModelView> Menu(int tag, const Tpointdbl& picked) {
    if (tag < 11 || tag > 18) return std::nullopt;
    optionstr = QLatin1Char(' ') + QString::number(tag - 10);
    b.BatDataBun(static_cast<uint8_t>(tag - 10));
    si = 0;
    return Next(picked);
  }
  ModelView Button(int tag, const Tpointdbl& picked) {
    optionstr += QLatin1Char(' ') + Bstr + QString::number(tag);
    return Next(picked);
  }
  // si is one more than the points recorded, so after two points it is 3 and the count becomes 2.
  // Next then skips the pick block and does not store the point passed here. Call it only with si
  // at least 1, or the count wraps to 255.
  ModelView EndPicks(const Tpointdbl& picked) {
    b.FSitei_kazu = static_cast<uint8_t>(si - 1);
    return Next(picked);
  }
};

std::string Text(const QString& s) { return "\"" + s.toStdString() + "\""; }

// The differences between the model's step and the routine's, as text.
std::string Differences(const ModelView& m, const ExternalStepView& g, const ModelSteps& ms, const ExternalSteps& gs) {
  std::string d;
  if (m.stage != g.stage) d += " stage " + std::to_string(m.stage) + "/" + std::to_string(g.stage);
  if (m.page != g.page) d += " page " + std::to_string(m.page) + "/" + std::to_string(g.page);
  if (m.stage != ExternalStepView::Run && m.label != g.label) d += " label " + Text(m.label) + "/" + Text(g.label);
  if ((m.stage == ExternalStepView::Menu || m.stage == ExternalStepView::Buttons) && m.captions != g.captions) {
    for (int i = 0; i < 10; ++i)
      if (m.captions[i] != g.captions[i])
        d += " caption" + std::to_string(i) + " " + Text(m.captions[i]) + "/" + Text(g.captions[i]);
  }
  if (m.stage == ExternalStepView::Pick && m.loopButton != g.loopButton) d += " loopButton";
  if (m.stage == ExternalStepView::Confirm && m.comboText != g.comboText) d += " combo";
  if (m.canvasState != g.canvasState)
    d += " canvasState " + std::to_string(m.canvasState.value_or(Sbuttontype(0))) + "/" +
         std::to_string(g.canvasState.value_or(Sbuttontype(0)));
  if (m.focusCanvas != g.focusCanvas) d += " focusCanvas";
  if (ms.hani != gs.Hani_kazu || ms.si != gs.si_kazu || ms.op != gs.op_kazu || ms.hm != gs.hm_kazu ||
      ms.kbtn != gs.kBtn_kazu || ms.opkaku != gs.opkaku_kazu)
    d += " counters";
  if (ms.optionstr != gs.optionstr) d += " optionstr " + Text(ms.optionstr) + "/" + Text(gs.optionstr);
  if (!(ms.genten == gs.Genten)) d += " origin";
  if (ms.pts != gs.Siteitenza) d += " picked points";
  return d;
}

TEST(ExternalStepsSecondReading, RandomDirectivesAndAnswersAgreeWithTheModel) {
  // The rows cover a slash without a space, no slash, an empty first piece and more than ten
  // pieces, where the cuts end at "10".
  const std::vector<QString> rows = {QStringLiteral("方向|上|下|/ -d"), QStringLiteral("種類 [2]|A|B|C|D|E|F|G|H|/-k"),
                                     QStringLiteral("無印|X|"), QStringLiteral("|Y|Z|/ "),
                                     QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12|/-m")};
  const std::vector<QString> prompts = {QStringLiteral("半径 [10]/ -r"), QStringLiteral("名前/ -n"),
                                        QStringLiteral("すべて"), QStringLiteral("[ 5 ]/x"),
                                        QStringLiteral("a]b[c/ -q"), QStringLiteral("  幅 [3/ -w")};
  const std::vector<QString> combos = {QString(), QStringLiteral("12"), QStringLiteral(" -a 1")};
  std::mt19937 rng(12117);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  std::vector<std::string> diffs;
  for (int round = 0; round < 3000 && diffs.size() < 20; ++round) {
    TGaibuhen batch;
    batch.Fhm_Han = static_cast<uint8_t>(pick(2) ? 0 : 1 + pick(4));
    for (int i = 0; i <= batch.Fhm_Han && i < TGaibuhen::kRows; ++i)
      batch.Hmstr[i] = i == 0 ? QStringLiteral("選択") : QString(QChar(u'A' + i));
    batch.FDeta_Sentaku = static_cast<uint8_t>(pick(6));
    batch.FKomento = QStringLiteral("範囲");
    batch.FSitei_kazu = static_cast<uint8_t>(pick(5));
    // Runs up to and including FSitei_kazu because Next reads that text on the last pick.
    for (int i = 0; i <= batch.FSitei_kazu; ++i) batch.Siteitenstr[i] = QStringLiteral("点%1").arg(i);
    batch.FGenten_sitei = static_cast<uint8_t>(batch.FSitei_kazu > 0 ? pick(2) : 0);
    batch.FRoop_sitei = static_cast<uint8_t>(pick(2));
    batch.FZikou_Btnkazu = static_cast<uint8_t>(pick(3));
    for (int i = 0; i < batch.FZikou_Btnkazu; ++i) batch.ZikouBtnstr[i] = rows[pick(static_cast<int>(rows.size()))];
    batch.FZikou_kazu = static_cast<uint8_t>(pick(3));
    for (int i = 0; i < batch.FZikou_kazu; ++i) batch.Zikoustr[i] = prompts[pick(static_cast<int>(prompts.size()))];
    batch.FOp_kakinin = static_cast<uint8_t>(pick(2));
    batch.FkarisenDasu = static_cast<uint8_t>(pick(5));
    // Copied before either machine runs, since each changes its own batch on the way.
    TGaibuhen theirBatch = batch;
    ModelSteps model(batch);
    ExternalSteps theirs(theirBatch);
    theirs.Reset();
    std::string trail = "fields hm=" + std::to_string(batch.Fhm_Han) + " range=" + std::to_string(batch.FDeta_Sentaku) +
                        " picks=" + std::to_string(batch.FSitei_kazu) + " origin=" + std::to_string(batch.FGenten_sitei) +
                        " loop=" + std::to_string(batch.FRoop_sitei) + " rows=" + std::to_string(batch.FZikou_Btnkazu) +
                        " prompts=" + std::to_string(batch.FZikou_kazu) + " confirm=" + std::to_string(batch.FOp_kakinin) +
                        ":";
    Tpointdbl at{1, 2};
    ModelView m = model.Next(at);
    ExternalStepView g = theirs.NextStep(at);
    trail += " open";
    for (int step = 0; step < 14; ++step) {
      const std::string d = Differences(m, g, model, theirs);
      if (!d.empty()) {
        diffs.push_back(trail + " ->" + d);
        break;
      }
      if (m.stage == ExternalStepView::Run) break;
      at = Tpointdbl{static_cast<double>(pick(100)), static_cast<double>(pick(100))};
      const QString combo = combos[pick(static_cast<int>(combos.size()))];
      const int action = pick(6);
      if (action == 0) {
        trail += " pick";
        auto mm = model.PickDone(combo, at);
        auto gg = theirs.PickDone(combo, at);
        // Both must agree on whether the answer counted. If neither took it, the old views stay
        // and the next answer goes to the same stage.
        if (mm.has_value() != gg.has_value()) {
          diffs.push_back(trail + " -> answered " + std::to_string(mm.has_value()) + "/" + std::to_string(gg.has_value()));
          break;
        }
        if (mm) m = *mm, g = *gg;
      } else if (action == 1) {
        trail += " enter" + Text(combo);
        m = model.Enter(combo, at);
        g = theirs.EnterPressed(combo, at);
      } else if (action == 2 && m.stage == ExternalStepView::Menu) {
        // Tags 10 to 19 include one below and one above the valid range, so refusals are compared
        // too.
        const int tag = 10 + pick(10);
        trail += " menu" + std::to_string(tag);
        auto mm = model.Menu(tag, at);
        auto gg = theirs.MenuChoice(tag, at);
        if (mm.has_value() != gg.has_value()) {
          diffs.push_back(trail + " -> answered " + std::to_string(mm.has_value()) + "/" + std::to_string(gg.has_value()));
          break;
        }
        if (mm) m = *mm, g = *gg;
      } else if (action == 3 && m.stage == ExternalStepView::Buttons) {
        const int tag = 1 + pick(9);
        trail += " button" + std::to_string(tag);
        m = model.Button(tag, at);
        g = theirs.ButtonChoice(tag, at);
      } else if (action == 4 && m.stage == ExternalStepView::Pick && model.si >= 1) {
        trail += " endpicks";
        m = model.EndPicks(at);
        g = theirs.EndPicks(at);
      } else {
        // "中止" changes nothing; the next answer resumes where the run stopped.
        trail += " stop";
      }
    }
  }
  EXPECT_TRUE(diffs.empty()) << test::Listed(diffs);
}

}  // namespace
}  // namespace kelvo
