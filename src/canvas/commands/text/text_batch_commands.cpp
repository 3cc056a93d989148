// The batch text commands: the selected texts are taken out of the drawing, changed by the batch
// text object and added back as new elements, all in one undo step.
#include "canvas/commands/text/text_batch_commands.h"

#include "calc_objects/replacement_list.h"
#include "calc_objects/text/text_batch.h"
#include "canvas/commands/calc_notices.h"
#include "canvas/commands/text/text_commit.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace kelvo {

namespace {

using TextFilter = std::function<bool(const Rdata&, const QString&)>;

std::unique_ptr<TStrSeiriobj> MakeBatch(TcadBox& box) {
  const uint8_t g = box.FWriteGrupe_No();
  return std::make_unique<TStrSeiriobj>(g, box.FWriteReiya_No(), box.FGrupe_Scale()[g < kGroups ? g : 0],
                                        box.FMyMoziRetu(), box.FMozi_No);
}

// The batch edit's filter: a text beginning with "*", or holding "*[" before its first ":".
bool MarkedForEdit(const QString& s) {
  if (s.startsWith(u'*')) return true;
  const qsizetype colon = s.indexOf(u':');
  if (colon < 0) return false;
  const qsizetype mark = s.indexOf(QLatin1String("*["));
  return mark >= 0 && mark < colon;
}

// The texts the batch edit works on: selected, and marked when the filter is on.
TextFilter EditFilter(bool chk) {
  return [chk](const Rdata& d, const QString& s) { return d.flg == 1 && (!chk || MarkedForEdit(s)); };
}

// The indices of the selected texts of editable layers that pass the filter, highest first.
std::vector<int32_t> SelectedTexts(Tdrawinp& store, const TextFilter& pass) {
  store.akamoji_data_syutoku();
  std::vector<int32_t> out;
  for (const Rsakuga& r : store.FakasenData2) {
    if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
    const Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
    if (d.ztyp != DrMozi || d.s < 0 || d.s >= store.FStrList.size()) continue;
    if (pass && !pass(d, store.FStrList.at(d.s))) continue;
    out.push_back(r.DataBan);
  }
  std::sort(out.begin(), out.end(), std::greater<>());
  return out;
}

// Hands the texts at the indices (highest first) to the batch object and deletes them from the
// drawing as part of the current undo step.
void TakeOut(Tdrawinp& store, TStrSeiriobj& batch, const std::vector<int32_t>& indices) {
  for (const int32_t i : indices) {
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    d.flg = 0;
    batch.Add(d, store.FStrList.at(d.s));
    store.data_del(i);
  }
  store.akasendata2_cls();
}

// Opens the undo step (unless the caller's read step did) and takes the selected texts out;
// false when the drawing has no elements.
bool TakeOutSelected(TcadBox& box, TStrSeiriobj& batch, bool openStep, const TextFilter& pass = nullptr) {
  Tdrawinp& store = box.MyDraw1();
  if (openStep) store.Dcls();
  if (store.Fdata.empty()) return false;
  TakeOut(store, batch, SelectedTexts(store, pass));
  return true;
}

enum class PutBackRule { All, NonEmpty, NonEmptyRemeasured };

void PutBack(TcadBox& box, TStrSeiriobj& batch, PutBackRule rule) {
  Tdrawinp& store = box.MyDraw1();
  for (Rmoziko& m : batch.KekaData) {
    if (rule != PutBackRule::All && m.str.isEmpty()) continue;
    if (rule == PutBackRule::NonEmptyRemeasured) box.Moziokosahen_Rec(m);
    ReaddTextItem(store, m);
  }
}

void Redraw(TcadBox& box) {
  box.RebuildDisplaySet();
  box.Paint_original(false);
}

// The frame of every command that changes the selected texts: take out, change, put back, redraw.
void RunOnSelection(TcadBox& box, PutBackRule rule, const std::function<void(TStrSeiriobj&)>& change) {
  const std::unique_ptr<TStrSeiriobj> batch = MakeBatch(box);
  if (!TakeOutSelected(box, *batch, true)) return;
  change(*batch);
  PutBack(box, *batch, rule);
  Redraw(box);
}

}  // namespace

void ReaddTextItem(Tdrawinp& store, const Rmoziko& m) {
  store.FStrList.append(m.str);
  store.cdata_add(TextElementOf(m, static_cast<int32_t>(store.FStrList.size() - 1)), 0);
}

void MoziSeiretuKei(TcadBox& box) {
  if (box.MyDraw1().Fdata.empty()) return;
  box.HideRingCursor();
  box.Ring_Switch = true;
  RunOnSelection(box, PutBackRule::All, [](TStrSeiriobj& b) { b.Keisan(settings().command); });
}

void MoziKaitenSeiri(TcadBox& box) {
  RunOnSelection(box, PutBackRule::All, [](TStrSeiriobj& b) { b.KaitenKeisan(settings().panelSettings.TidySubMode); });
}

void HankZenSeiri(TcadBox& box, uint8_t _ZenHan, int32_t _ketano, int32_t _kiritype, const QString& _siki,
                  int32_t _mkiten, int32_t _mozi_han) {
  RunOnSelection(box, PutBackRule::All, [&](TStrSeiriobj& b) {
    b.HankzenKeisan(_ZenHan, _ketano, _kiritype, _siki, _mkiten, _mozi_han, settings().RFirstData15);
  });
}

void MoziikatuHenkanSeiri(TcadBox& box, const QStringList& _Memostr) {
  RunOnSelection(box, PutBackRule::NonEmpty, [&](TStrSeiriobj& b) { b.StrIkatuHenkanKeisan(_Memostr); });
}

void progMozi_keisanSeiri(TcadBox& box, int32_t _ketesu, int32_t _marume) {
  bool ng = false;
  CalcNotices notices;
  RunOnSelection(box, PutBackRule::NonEmptyRemeasured, [&](TStrSeiriobj& b) {
    ng = b.Prog_Keisan(_ketesu, _marume);
    notices = b.ProgNotices;
  });
  ShowCalcNotices(notices);
  if (ng) ShowMessage(QString::fromUtf16(kProgNgMessage));
}

bool Mozi_ikkatusyusei_yomu(TcadBox& box, QStringList& _Memostr, bool _chk) {
  const std::unique_ptr<TStrSeiriobj> batch = MakeBatch(box);
  Tdrawinp& store = box.MyDraw1();
  store.Dcls();
  if (store.Fdata.empty()) return false;
  for (const int32_t i : SelectedTexts(store, EditFilter(_chk))) {
    const Rdata& d = store.Fdata[static_cast<size_t>(i)];
    batch->Add(d, store.FStrList.at(d.s));
  }
  store.akasendata2_cls();
  batch->StrIkatuyomu(_Memostr);
  Redraw(box);
  return !_Memostr.isEmpty();
}

void Mozi_ikkatusyusei_haku(TcadBox& box, const QStringList& _Memostr, bool _chk) {
  const std::unique_ptr<TStrSeiriobj> batch = MakeBatch(box);
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const std::vector<int32_t> texts = SelectedTexts(store, EditFilter(_chk));
  // Lines lost in the editor cannot be matched to their texts: change nothing.
  if (static_cast<size_t>(_Memostr.size()) < texts.size()) {
    store.akasendata2_cls();
    ShowMessage(QString::fromUtf16(kBatchEditLinesMissing));
    return;
  }
  TakeOut(store, *batch, texts);
  batch->StrIkatuhaku(_Memostr);
  PutBack(box, *batch, PutBackRule::NonEmptyRemeasured);
  Redraw(box);
}

int32_t file_Moziihenkan(TcadBox& box, const QStringList& _Memostr) {
  Tdrawinp& store = box.MyDraw1();
  if (store.FStrList.isEmpty()) return 0;
  store.moji_data_syutoku();
  // A text that two entries of the chain change counts once.
  std::vector<bool> changed(store.Fdata.size(), false);
  int32_t count = 0;
  for (const ReplacementEntry& e : ReplacementEntries(_Memostr)) {
    if (e.newText.isEmpty()) continue;
    for (const Rsakuga& r : store.FakasenData2) {
      if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
      Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
      if (d.ztyp != DrMozi || d.s < 0 || d.s >= store.FStrList.size()) continue;
      if (Trim(store.FStrList.at(d.s)) != e.oldText) continue;
      store.FStrList[d.s] = e.newText;
      double x1 = d.mx1, y1 = d.my1, x2 = d.mx2, y2 = d.my2;
      MoziEndPointFromStyle(box, x1, y1, x2, y2, e.newText, d.no, d.y_t);
      AnchorMeasuredText(x1, y1, x2, y2, d.mx2, d.my2, e.anchor);
      d.mx1 = x1;
      d.my1 = y1;
      d.mx2 = x2;
      d.my2 = y2;
      if (!changed[static_cast<size_t>(r.DataBan)]) {
        changed[static_cast<size_t>(r.DataBan)] = true;
        ++count;
      }
    }
  }
  if (count > 0) store.akasendata2_cls();
  return count;
}

void copydata_mozikaiten(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.FCopydata.empty()) return;
  const std::unique_ptr<TStrSeiriobj> batch = MakeBatch(box);
  const bool upright = settings().panelSettings.CopyTextUpright != 0;
  for (Rdata& d : store.FCopydata) {
    if (d.ztyp != DrMozi) continue;
    const bool hasString = d.s >= 0 && d.s < store.FDDStrList.size();
    const Rmoziko item = TextItemOf(d, hasString ? store.FDDStrList.at(d.s) : QString());
    batch->KaitenKeisan_str(item, box.SunPo.b_x, box.SunPo.b_y, upright);
    d.mx1 = batch->Kekakaistr.mx1;
    d.my1 = batch->Kekakaistr.my1;
    d.mx2 = batch->Kekakaistr.mx2;
    d.my2 = batch->Kekakaistr.my2;
    d.kakudo = batch->Kekakaistr.kakudo;
  }
  box.Paint_original(false);
}

void MoziKazu(TcadBox& box, std::span<int32_t> _MoziSu) {
  Tdrawinp& store = box.MyDraw1();
  store.Mnogoto_kazu_kei(-1);
  const size_t n = std::min(_MoziSu.size(), store.Monokaku_kazu.size());
  std::copy_n(store.Monokaku_kazu.begin(), n, _MoziSu.begin());
}

}  // namespace kelvo
