// The batch tidying of the selection: duplicate removal by element kind through the tidy object,
// the optimisation of the drawing, and the point/circle conversions through the copy buffer.
#include "canvas/commands/cleanup_commands.h"

#include "calc_objects/duplicate_removal.h"
#include "calc_objects/curves/sine_lines.h"
#include "canvas/canvas_note.h"
#include "canvas/commands/busy_cursor.h"
#include "canvas/commands/command_support.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/undo.h"
#include "platform/memory_hints.h"
#include "settings/program_settings.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

constexpr double kShortestLine = 1e-5;
constexpr double kDefaultRadius = 0.2;

void Say(TcadBox& box, const QString& text) { box.ShowCanvasMessage(text, false); }
QString Done(int32_t removed) { return QStringLiteral("完 了[%1]").arg(removed); }

// The spare flags of the kind, cleared before the tidy pass.
void ClearSpareFlags(Rdata& d) {
  switch (d.ztyp) {
    case DrSen: d.sflg10 = 0, d.sflg11 = 0; break;
    case DrTen: d.tflg1 = 0, d.tflg2 = 0; break;
    case Dren: d.eflg1 = 0, d.eflg2 = 0, d.eflg3 = 0; break;
    default: break;
  }
}

// The element the tidy object's result `r` adds back: built from nothing but its geometry and
// attributes. Nothing for a line too short to keep.
bool Rebuilt(const Rdata& r, Rdata& out) {
  out = Rdata{};
  out.ztyp = r.ztyp;
  out.typ = r.typ, out.col = r.col, out.glp = r.glp, out.lay = r.lay;
  switch (r.ztyp) {
    case DrSen:
      if (std::hypot(r.x2 - r.x1, r.y2 - r.y1) < kShortestLine) return false;
      out.x1 = r.x1, out.y1 = r.y1, out.x2 = r.x2, out.y2 = r.y2;
      return true;
    case DrTen:
      out.tx1 = r.tx1, out.ty1 = r.ty1;
      return true;
    case Dren:
      out.ex1 = r.ex1, out.ey1 = r.ey1, out.r = std::fabs(r.r);
      out.kaisikaku = r.kaisikaku, out.syurokaku = r.syurokaku, out.katamuki = r.katamuki, out.henpei = r.henpei;
      return true;
    default:
      return false;
  }
}

// The order adding every survivor again and then deleting every source would leave, as ids: an
// element e < n of the store, or n + j for the j-th survivor added. `sources` ascending, unique.
void OrderAfterReadding(size_t n, size_t survivors, const std::vector<int32_t>& sources, std::vector<int32_t>& order) {
  ReserveAdvised(order, n + survivors);
  order.resize(n + survivors);
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
  // Highest first, the last element moving into each freed place, as the store deletes.
  for (auto s = sources.rbegin(); s != sources.rend(); ++s) {
    order[static_cast<size_t>(*s)] = order.back();
    order.pop_back();
  }
}

// The tidy commands' working lists. Sized once from the store's counts at the start of a run and
// kept in the canvas between runs: at a million elements, growing them by doubling and faulting
// fresh pages in took longer than the tidying.
struct TidyRoom {
  TSenSeiriobj tidy;
  std::vector<int32_t> sources, sameAs, addedAt, gone, target, now, placeOf, from;
  std::vector<Rdata> added;  // the survivors that are added anew, in order
  std::vector<uint8_t> stays;
};

// The cleanup of lines, points or circles: the selected elements of `kind` are tidied (lines as
// copies in the tidy object, which joins them; points and circles where they stand, without
// copies), and only what the tidy changed changes, in one undo step: a source whose survivor
// comes back the same record (but for the undo kind) stays, every other source goes and every
// other survivor is added. The elements then take the order that adding every survivor again and
// deleting every source gave, so that the drawing is the same record for record.
void TidyKind(TcadBox& box, ZuDrawType kind, const QString& running) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  store.Dcls();
  TidyRoom* room = box.MySenSeiri.get<TidyRoom>();
  if (!room) room = &box.MySenSeiri.emplace<TidyRoom>();
  TSenSeiriobj& tidy = room->tidy;
  tidy.Clear();
  BusyCursor busy;
  const size_t n = store.Fdata.size();
  size_t count = 0;
  for (const Rdata& d : store.Fdata.view()) count += d.ztyp == kind;
  const bool copies = kind == DrSen;
  if (copies) tidy.Reserve(count);
  std::vector<int32_t>& sources = room->sources;
  sources.clear();
  ReserveAdvised(sources, count);
  for (size_t i = 0; i < n; ++i) {
    Rdata& d = store.Fdata[i];
    if (d.ztyp != kind) {
      if (d.flg == 1) d.flg = 0;
      continue;
    }
    ClearSpareFlags(d);
    if (d.flg != 1 || LayerStateOf(store, d) != 2) continue;
    d.flg = 0;
    d.Pflg = 0;
    if (copies) tidy.Add(d);
    sources.push_back(static_cast<int32_t>(i));
  }
  Say(box, running);
  const std::vector<uint8_t>* removed = nullptr;
  if (copies) tidy.Keisan();
  else removed = &tidy.NearKeisan(kind, store.Fdata.view(), sources);
  // The k-th candidate survivor, rebuilt into `add`: the k-th copy as the tidy left it, or the k-th
  // source unless the tidy removed it. False when it does not survive.
  const size_t candidates = copies ? tidy.FSdata.size() : sources.size();
  const auto survivor = [&](size_t k, Rdata& add) {
    if (copies) return tidy.FSdata[k].ztyp == kind && Rebuilt(tidy.FSdata[k], add);
    return !(*removed)[k] && Rebuilt(store.Fdata.view()[static_cast<size_t>(sources[k])], add);
  };
  // The survivors in order, each with the source it repeats unchanged (-1: added anew, and the
  // candidate it is, in addedAt). They are not stored: those added anew are rebuilt again below.
  std::vector<int32_t>& sameAs = room->sameAs;
  std::vector<int32_t>& addedAt = room->addedAt;
  std::vector<uint8_t>& stays = room->stays;
  std::vector<Rdata>& added = room->added;
  sameAs.clear(), addedAt.clear(), added.clear();
  ReserveAdvised(sameAs, candidates);
  ReserveAdvised(stays, n);
  stays.assign(n, 0);
  for (size_t k = 0; k < candidates; ++k) {
    Rdata add;
    if (!survivor(k, add)) continue;
    int32_t same = -1;
    if (k < sources.size()) {
      // The undo kind an element carries is no part of the drawing: a source that differs from
      // its survivor only there stays, taking the survivor's.
      const int32_t s = sources[k];
      Rdata source = store.Fdata.view()[static_cast<size_t>(s)];
      source.UndoTyp = add.UndoTyp;
      if (std::memcmp(&source, &add, sizeof add) == 0) same = s;
    }
    if (same >= 0) {
      stays[static_cast<size_t>(same)] = 1;
      if (store.Fdata.view()[static_cast<size_t>(same)].UndoTyp != add.UndoTyp)
        store.Fdata[static_cast<size_t>(same)].UndoTyp = add.UndoTyp;
    } else {
      addedAt.push_back(static_cast<int32_t>(k));
    }
    sameAs.push_back(same);
  }
  const size_t kept = sameAs.size();
  std::vector<int32_t>& gone = room->gone;
  gone.clear();
  ReserveAdvised(gone, sources.size());
  for (const int32_t s : sources)
    if (!stays[static_cast<size_t>(s)]) gone.push_back(s);
  ReserveAdvised(added, addedAt.size());
  for (const int32_t k : addedAt) {
    Rdata add;
    survivor(static_cast<size_t>(k), add);
    added.push_back(add);
  }
  std::vector<int32_t>& target = room->target;
  OrderAfterReadding(n, kept, sources, target);
  // The elements' places as the deletions and additions below leave them, by id.
  std::vector<int32_t>& now = room->now;
  ReserveAdvised(now, n + kept);
  OrderAfterReadding(n, 0, gone, now);
  // The step journals each deletion and each addition: its room taken once.
  store.ReserveJournal(gone.size() + added.size());
  if (kind == DrSen)
    store.data_sakuzyo(gone);
  else
    store.data_sakuzyo_a(gone);
  // One run of additions, as many single ones would make them.
  store.cdata_add_shaped(added, [](Rdata&) { return true; });
  for (size_t j = 0; j < kept; ++j)
    if (sameAs[j] < 0) now.push_back(static_cast<int32_t>(n + j));
  std::vector<int32_t>& placeOf = room->placeOf;
  ReserveAdvised(placeOf, n + kept);
  placeOf.assign(n + kept, -1);
  for (size_t i = 0; i < now.size(); ++i) placeOf[static_cast<size_t>(now[i])] = static_cast<int32_t>(i);
  std::vector<int32_t>& from = room->from;
  from.clear();
  ReserveAdvised(from, target.size());
  bool moved = false;
  for (size_t i = 0; i < target.size(); ++i) {
    int32_t id = target[i];
    if (static_cast<size_t>(id) >= n && sameAs[static_cast<size_t>(id) - n] >= 0) id = sameAs[static_cast<size_t>(id) - n];
    from.push_back(placeOf[static_cast<size_t>(id)]);
    moved = moved || from.back() != static_cast<int32_t>(i);
  }
  if (moved) store.ReorderElements(from);
  box.Drawit(false, false);
  Say(box, Done(tidy.FDelkazu));
}

// Runs `edit` on the copy buffer filled with the selection, leaving what the buffer held before
// (a copy in progress) as it was.
template <class Edit>
void WithSelectionInBuffer(Tdrawinp& store, Edit edit) {
  TRdata held;
  QStringList heldStrings;
  std::swap(held, store.FCopydata);
  std::swap(heldStrings, store.FDDStrList);
  store.Copy_add(0, 0);
  edit();
  std::swap(held, store.FCopydata);
  std::swap(heldStrings, store.FDDStrList);
}

// The radius a conversion gives: |tentoen_r|, or the default for 0.
double GivenRadius(const TcadBox& box) {
  const double r = std::fabs(box.SunPo.tentoen_r);
  return r == 0 ? kDefaultRadius : r;
}

// The record `d` converted by `kind`; false when it stays as it is.
bool Converted(const TcadBox& box, PointCircleKind kind, Rdata& d) {
  const double henpei = box.SunPo.tentoen_henpei;
  Rdata n{};
  n.col = d.col, n.glp = d.glp, n.lay = d.lay, n.UndoTyp = d.UndoTyp;
  if (d.ztyp == DrTen) {
    // Only "・→○" takes points; the circle conversions leave them alone.
    if (kind != PointCircleKind::PointsToCircles) return false;
    n.ztyp = Dren;
    n.ex1 = d.tx1, n.ey1 = d.ty1;
    n.r = GivenRadius(box);
    n.henpei = henpei == 0 ? 1.0 : henpei;
    n.typ = 1;
  } else if (d.ztyp == Dren) {
    if (kind == PointCircleKind::PointsToCircles) return false;
    if (kind == PointCircleKind::CirclesToPoints) {
      n.ztyp = DrTen;
      n.tx1 = d.ex1, n.ty1 = d.ey1;
      n.typ = 1;
    } else {
      const bool grow = kind == PointCircleKind::CirclesGrow;
      const double r = grow ? d.r + box.SunPo.tentoen_r : GivenRadius(box);
      if (!(r > 0)) return false;
      n.ztyp = Dren;
      n.ex1 = d.ex1, n.ey1 = d.ey1, n.r = r;
      n.kaisikaku = d.kaisikaku, n.syurokaku = d.syurokaku, n.katamuki = d.katamuki;
      n.henpei = henpei == 0 ? d.henpei : henpei;
      n.typ = grow ? d.typ : 1;
    }
  } else {
    return false;
  }
  d = n;
  return true;
}

// Paints a converted record in its pen colour.
void PaintConverted(TcadBox& box, const Rdata& d) {
  CopyPen(box, PenColour(box, d.col), 1);
  if (d.ztyp == DrTen)
    box.Tend(d.tx1, d.ty1, d.col);
  else
    DrawElements(box, {d}, 1);
}

// Makes a reorder of the store one undo step: `was` and `wasStrings` are the elements and strings
// before it, the store holds them after it. The journal then takes every element of `was` out and
// every element of now in, so that an undo brings the old order back and a redo the new. The
// string list keeps room for the old strings (empty slots past the new ones).
void JournalReorder(Tdrawinp& store, std::vector<Rdata> was, QStringList wasStrings) {
  const std::vector<Rdata> now = store.Fdata.view();
  const QStringList nowStrings = store.FStrList;
  store.Dcls();
  // Back to the old order without a journal, then out one by one and in again in the new order,
  // each journalled: the counts end as they were.
  store.Fdata = std::move(was);
  store.FStrList = std::move(wasStrings);
  std::vector<int32_t> all(store.Fdata.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int32_t>(i);
  store.data_sakuzyo_a(all);
  // The old texts' slots are empty now; an undo fills them again, so the list keeps them.
  if (store.FStrList.size() < nowStrings.size()) store.FStrList.resize(nowStrings.size());
  for (qsizetype i = 0; i < nowStrings.size(); ++i) store.FStrList[i] = nowStrings[i];
  for (const Rdata& d : now) store.cdata_add(d);
  store.senmozikaku();
}

}  // namespace

void SenSeiriRenketu(TcadBox& box) {
  TidyKind(box, DrSen, QStringLiteral(" 実行中 "));
}

void TenSeiriRenketu(TcadBox& box) {
  TidyKind(box, DrTen, QStringLiteral("実行中"));
}

void EnSeiriRenketu(TcadBox& box) {
  TidyKind(box, Dren, QStringLiteral("実行中"));
}

void MoziSeiriRenketu(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  store.Dcls();
  TSenSeiriobj tidy;
  BusyCursor busy;
  for (size_t k = store.Fdata.size(); k-- > 0;) {
    Rdata& d = store.Fdata[k];
    if (d.ztyp != DrMozi) {
      if (d.flg == 1) d.flg = 0;
      continue;
    }
    d.mflg1 = 0;
    if (d.flg != 1 || LayerStateOf(store, d) != 2) continue;
    d.Pflg = 0;
    d.flg = 0;
    Rdata c = d;
    c.Bs = static_cast<int32_t>(k);  // the element's index comes back with the repeats
    tidy.Add(c);
  }
  Say(box, QStringLiteral("実行中"));
  tidy.MoziKeisan(store.FStrList);
  for (auto i = tidy.Mdeldata.rbegin(); i != tidy.Mdeldata.rend(); ++i) store.data_del(*i);
  box.Paint_original(false);
  Say(box, Done(tidy.FDelkazu));
}

void SenSaitekika(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  // The compaction and the sort move every element: the whole optimisation is journalled as one
  // step afterwards, the old order out and the new one in.
  std::vector<Rdata> was = store.Fdata.view();
  QStringList wasStrings = store.FStrList;
  store.Mozi_seiri();
  box.Moziokosahen();
  Say(box, QStringLiteral("実行中"));
  store.yoso_seiri();
  JournalReorder(store, std::move(was), std::move(wasStrings));
  box.RebuildDisplaySet();
  // The work is done and its message said so: the progress note goes with it.
  TakeCanvasNoteOff(box);
}

void All_RandomHen(TcadBox& box) {
  Say(box, QStringLiteral("計算中しばらくお待ちください"));
  Tdrawinp& store = box.MyDraw1();
  // Only the lines are replaced: they go, every other selected element stays where it is.
  store.akasen_data_syutoku2();
  std::vector<Rdata> lines;
  for (const Rsakuga& k : store.FakasenData2)
    if (k.DataBan >= 0 && static_cast<size_t>(k.DataBan) < store.Fdata.size()) lines.push_back(store.Fdata[k.DataBan]);
  store.akasendata2_cls();
  if (lines.empty()) return;
  for (Rdata& d : store.Fdata)
    if (d.flg == 1 && d.ztyp != DrSen) d.flg = 0;
  Sakuzyo(box, false, true, true);
  TSinLineobj jitter;
  for (const Rdata& d : lines) jitter.Randomkeisan(d, settings().random);
  bool stopped = false;
  int32_t counter = 0;
  for (const Rdata& l : jitter.SenHozonData) {
    if (++counter >= 2000) {
      counter = 0;
      if (EscapeHeld(box)) {
        Say(box, QStringLiteral("中断"));
        stopped = true;
        break;
      }
    }
    box.AddLineEntityAttr(store, l.x1, l.y1, l.x2, l.y2, l.typ, l.col, l.glp, l.lay, 0, false);
  }
  // "終了" would hide the interruption the user asked for.
  if (!stopped) Say(box, QStringLiteral("終了"));
  box.Paint_original(false);
}

void tentoen_hen(TcadBox& box, uint8_t kind) {
  if (kind > static_cast<uint8_t>(PointCircleKind::CirclesGrow)) return;
  Tdrawinp& store = box.MyDraw1();
  const auto k = static_cast<PointCircleKind>(kind);
  WithSelectionInBuffer(store, [&] {
    Sakuzyo(box, false, false, true);
    if (store.FCopydata.empty()) return;
    for (size_t i = store.FCopydata.size(); i-- > 0;) {
      Rdata& d = store.FCopydata[i];
      if (Converted(box, k, d)) PaintConverted(box, d);
    }
    box.pen.mode = PenMode::Copy;
    // Unchanged in place, not clearing the journal: the deletion and the re-add are one step.
    store.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1.0, 1.0, 0, box.FWriteGrupe_No(), box.FWriteReiya_No(), false, 10,
                       true, false);
    box.RebuildDisplaySet();
  });
}

}  // namespace kelvo
