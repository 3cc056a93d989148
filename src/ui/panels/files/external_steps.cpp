// The external transform's step machine and its option string.
#include "ui/panels/files/external_steps.h"

#include "platform/format.h"
#include "platform/tokenizer.h"

#include <algorithm>

namespace kelvo {

namespace {

// The 1-based position of the first "/" (0 when there is none).
int SlashPosition(const QString& s) { return static_cast<int>(s.indexOf(QLatin1Char('/'))) + 1; }

}  // namespace

void ExternalSteps::Reset() {
  Hani_kazu = si_kazu = op_kazu = kBtn_kazu = opkaku_kazu = hm_kazu = 0;
  Genten = {};
  optionstr.clear();
  toridasi.fill(QString());
  Siteitenza.fill(Tpointdbl{});
}

QString ExternalSteps::BracketDefault(const QString& text) {
  const QString t = Trim(text);
  const qsizetype open = t.indexOf(QLatin1Char('['));
  if (open < 0) return {};
  const qsizetype close = t.indexOf(QLatin1Char(']'));
  if (close < open) return {};
  return Trim(t.mid(open + 1, close - open - 1));
}

int ExternalSteps::SplitBarList(const QString& text, std::array<QString, 10>& pieces) {
  pieces.fill(QString());
  QString rest = Trim(text);
  int count = 0;
  for (int cuts = 0; cuts < 10 && rest.contains(QLatin1Char('|')); ++cuts) {
    QString piece;
    CutToken(rest, QStringLiteral("|"), piece);
    piece = Trim(piece);
    if (!piece.isEmpty()) pieces[static_cast<size_t>(count++)] = piece;
  }
  return count;
}

ExternalStepView ExternalSteps::NextStep(const Tpointdbl& picked) {
  TGaibuhen& g = batch_;
  ExternalStepView v;
  v.pickKind = g.FkarisenDasu;
  // 1. Menu.
  if (g.Fhm_Han > 0 && hm_kazu == 0) {
    hm_kazu = 1;
    v.stage = ExternalStepView::Menu;
    v.page = 4;
    for (size_t i = 1; i <= 8; ++i) v.captions[i] = g.Hmstr[i];
    return v;
  }
  // 2. Range selection.
  if (g.FDeta_Sentaku > 0 && Hani_kazu == 0) {
    Hani_kazu = 1;
    v.stage = ExternalStepView::Range;
    v.page = 1;
    v.label = g.FKomento;
    v.rangeMode = g.FDeta_Sentaku;
    v.canvasState = dtHaniGaibu;
    return v;
  }
  // 3. Picks.
  if (g.FDeta_Sentaku == 0 && Hani_kazu == 0) {
    Hani_kazu = 1;
    v.canvasState = dttenGaibuopt;
  }
  if (g.FSitei_kazu > 0 && si_kazu <= g.FSitei_kazu) {
    v.loopButton = g.FRoop_sitei != 0;
    if (si_kazu == 0) {
      v.stage = ExternalStepView::Pick;
      v.page = 3;
      v.canvasState = dttenGaibuopt;
      v.label = g.Siteitenstr[0];
      si_kazu = 1;
      return v;
    }
    if (g.FGenten_sitei == 1) {
      Genten = picked;
      g.FGenten_sitei = 2;
    }
    if (si_kazu - 1 < TGaibuhen::kPicks) Siteitenza[static_cast<size_t>(si_kazu - 1)] = picked;
    if (si_kazu < TGaibuhen::kPicks) v.label = g.Siteitenstr[static_cast<size_t>(si_kazu)];
    ++si_kazu;
    if (g.FSitei_kazu >= si_kazu) {
      v.stage = ExternalStepView::Pick;
      v.page = 3;
      return v;
    }
    v.label.clear();
    v.loopButton = false;
    v.focusCanvas = true;
  }
  // 4. Button rows.
  if (g.FZikou_Btnkazu > kBtn_kazu) {
    const QString row = g.ZikouBtnstr[static_cast<size_t>(kBtn_kazu)];
    SplitBarList(row, toridasi);
    Bstr = row;
    def_sucth = BracketDefault(row);
    Bstr.remove(0, SlashPosition(row) + 1);
    ++kBtn_kazu;
    v.stage = ExternalStepView::Buttons;
    v.page = 5;
    for (size_t i = 1; i <= 9; ++i) v.captions[i] = toridasi[i];
    return v;
  }
  // 5. Option prompts.
  if (g.FZikou_kazu > op_kazu) {
    const QString prompt = g.Zikoustr[static_cast<size_t>(op_kazu)];
    const int p = SlashPosition(prompt);
    v.label = p > 1 ? prompt.left(p - 1) : QString();
    Bstr = prompt;
    def_sucth = BracketDefault(prompt);
    Bstr.remove(0, p + 1);
    ++op_kazu;
    v.stage = ExternalStepView::Option;
    v.page = 2;
    return v;
  }
  // 6. Confirmation of the option string.
  if (g.FOp_kakinin == 1 && opkaku_kazu == 0) {
    opkaku_kazu = 1;
    v.stage = ExternalStepView::Confirm;
    v.page = 2;
    v.label = QStringLiteral("起動時のオプションの確認追加");
    v.comboText = optionstr;
    return v;
  }
  // 7. The run.
  v.stage = ExternalStepView::Run;
  v.page = 0;
  return v;
}

void ExternalSteps::AddTypedOption(const QString& comboText) {
  const QString answer = comboText.isEmpty() && !def_sucth.isEmpty() ? def_sucth : comboText;
  optionstr += QLatin1Char(' ') + Bstr + answer;
}

std::optional<ExternalStepView> ExternalSteps::PickDone(const QString& comboText, const Tpointdbl& picked) {
  if (opkaku_kazu > 0) {
    optionstr = comboText;
  } else if (op_kazu > 0) {
    AddTypedOption(comboText);
  } else if (kBtn_kazu > 0) {
    return std::nullopt;  // a button row answers only by its buttons
  }
  return NextStep(picked);
}

ExternalStepView ExternalSteps::EnterPressed(const QString& comboText, const Tpointdbl& picked) {
  if (opkaku_kazu > 0) {
    optionstr = comboText;
  } else {
    AddTypedOption(comboText);
  }
  return NextStep(picked);
}

std::optional<ExternalStepView> ExternalSteps::MenuChoice(int tag, const Tpointdbl& picked) {
  if (tag < 11 || tag > 18) return std::nullopt;
  const int m = tag - 10;
  optionstr = QLatin1Char(' ') + QString::number(m);
  batch_.BatDataBun(static_cast<uint8_t>(m));
  si_kazu = 0;
  return NextStep(picked);
}

ExternalStepView ExternalSteps::ButtonChoice(int tag, const Tpointdbl& picked) {
  optionstr += QLatin1Char(' ') + Bstr + QString::number(tag);
  return NextStep(picked);
}

ExternalStepView ExternalSteps::EndPicks(const Tpointdbl& picked) {
  batch_.FSitei_kazu = static_cast<uint8_t>(std::max(0, si_kazu - 1));
  return NextStep(picked);
}

}  // namespace kelvo
