// The wall quantity command and its sister aggregations: from the selection (or a handed-in list)
// through the aggregation engine to labels in the drawing and a table in the copy buffer.
#include "canvas/commands/areas/wall_quantity_commands.h"

#include "calc_objects/areas/aggregation_engine.h"
#include "canvas/commands/areas/area_output.h"
#include "canvas/commands/calc_notices.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/selection/range_handlers.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "store/query_context.h"

#include <cmath>
#include <memory>

namespace kelvo {

namespace {

std::unique_ptr<TKaberyouobj> MakeEngine(TcadBox& box, uint8_t type) {
  const uint8_t g = box.FWriteGrupe_No();
  return std::make_unique<TKaberyouobj>(g, box.FWriteReiya_No(), box.FMyMoziRetu(), box.FMozi_No,
                                        box.FGrupe_Scale()[g < kGroups ? g : 0], type,
                                        AggregationSettings::Of(settings()));
}

bool IsEllipse(const Rdata& d) { return d.ztyp == Dren && std::fabs(d.henpei - 1.0) > 0.01; }

// A refusal: the message, and the selection cancelled.
bool Refuse(TcadBox& box, const char16_t* message) {
  dialogs().message(QString::fromUtf16(message), MsgKind::Warning, MsgButtons::Ok);
  Hani_Esc(box, true);
  return false;
}

// Builds the engine's result and shows what the build met, before anything of it is written.
void BuildResult(TcadBox& box, TKaberyouobj& engine, const QStringList& strings) {
  engine.HyouSakuZu(box.FWriteGrupe_No(), box.FWriteReiya_No(), strings);
  ShowCalcNotices(engine.Notices);
}

// Whether the labelled entries write anything into the drawing: a point for the first two
// entries of kinds 6 and 16, or a label with text.
bool WritesLabels(const TKaberyouobj& engine, bool points) {
  if (points && !engine.Data.empty()) return true;
  for (const RKabeRyouData& e : engine.Data)
    if (!e.Lstr.str.isEmpty() || !e.bairituStr.str.isEmpty()) return true;
  return false;
}

// Writes one label: shown at once, then a text element of the write group and layer (pen 1,
// line type 1) as part of the current undo step.
void WriteLabel(TcadBox& box, const Rmoziko& label) {
  if (label.str.isEmpty()) return;
  DrawResultText(box, label.str, label.mx1, label.my1, label.mx2, label.my2, label.kakudo);
  Rmoziko m = label;
  m.typ = 1;
  m.col = 1;
  m.glp = box.FWriteGrupe_No();
  m.lay = box.FWriteReiya_No();
  m.flg = m.Pflg = 0;
  m.y_t = 0;
  m.mflg1 = 0;
  m.UndoTyp = Btandoku;
  ReaddTextItem(box.MyDraw1(), m);
}

// Appends the engine's table to the copy buffer in the current pen colour (kind 7 keeps its
// colours); the buffer's strings become the table's.
void TableToCopyBuffer(TcadBox& box, const TKaberyouobj& engine, bool keepColours) {
  Tdrawinp& store = box.MyDraw1();
  // The texts' indices refer to the table's strings, which must stand before they are appended.
  store.FDDStrList = engine.HyouStrData;
  for (Rdata d : engine.HyouData) {
    if (!keepColours) d.col = box.FPencol;
    store.Copydata_add(d, 200);
  }
}

// The placing parameters of a result at the origin, and the display set of the view.
void ResetPlacing(TcadBox& box) {
  ResetTablePlacing(box);
  box.RebuildDisplaySet();
}

}  // namespace

void DrawResultText(TcadBox& box, const QString& text, double x1, double y1, double x2, double y2, double angle) {
  CopyPen(box, box.XorColor(PenColour(box, box.FPencol)), 1);
  DrawFreeText(box, text, x1, y1, x2, y2, angle);
}

bool Kaberyou_Hozon(TcadBox& box, uint8_t _type) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  std::vector<size_t> selected;
  for (size_t i = 0; i < store.Fdata.size(); ++i) {
    const Rdata& d = store.Fdata[i];
    if (d.flg != 1 || LayerStateOf(store.FRead_Check.data(), d) != 2) continue;
    if (IsEllipse(d)) return Refuse(box, kAggregationEllipseMessage);
    selected.push_back(i);
  }
  if (selected.empty()) {
    Hani_Esc(box, true);
    return false;
  }
  if (selected.size() > static_cast<size_t>(kMaxAggregatedElements)) return Refuse(box, kAggregationTooManyMessage);

  const std::unique_ptr<TKaberyouobj> engine = MakeEngine(box, _type);
  for (const size_t i : selected) engine->input(store.Fdata[i]);

  const bool points = _type == kAggLoadCentre || _type == kAggEccentricity;
  if (points) BuildResult(box, *engine, store.FStrList);
  // The new undo step starts only when this run writes into the drawing: a run that writes
  // nothing (no wall line, a table kind) keeps the user's last step undoable.
  const bool labels = WritesLabels(*engine, points);
  box.placingOpensStep = !labels;
  if (labels) {
    store.Dcls();
    for (size_t k = 0; k < engine->Data.size(); ++k) {
      const RKabeRyouData& e = engine->Data[k];
      if (points && k < 2) {
        box.AddPointEntity(store, e.Lstr.mx1, e.Lstr.my1);
        DrawCommitted(box, {store.Fdata.back()});
      }
      WriteLabel(box, e.Lstr);
      WriteLabel(box, e.bairituStr);
    }
  }
  if (!points) {
    BuildResult(box, *engine, store.FStrList);
    TableToCopyBuffer(box, *engine, _type == kAggLengthList);
  }
  ResetPlacing(box);
  box.P_Switch = true;
  Hani_Esc(box, true);
  return true;
}

bool KaberyouHyou_Hozon(TcadBox& box, uint8_t _type, const QStringList& _StrList) {
  const std::unique_ptr<TKaberyouobj> engine = MakeEngine(box, _type);
  // A table goes only into the copy buffer, so the user's last undo step stays as it is until
  // the table is placed, as a step of its own.
  box.placingOpensStep = true;
  BuildResult(box, *engine, _StrList);
  TableToCopyBuffer(box, *engine, false);
  ResetPlacing(box);
  Hani_Esc(box, true);
  return true;
}

}  // namespace kelvo
