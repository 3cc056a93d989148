// The clipboard stocks of the copy buffer: writing, reading by option code, text-style choice
// and the re-read after a scale change.
#include "canvas/commands/copy_buffer_stock.h"

#include "canvas/commands/copy_placing_commands.h"

#include "calc_objects/figures/figure_generator.h"
#include "geometry/point_angle.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/memory_hints.h"
#include "platform/numeric.h"
#include "shapes/native_shape_file.h"
#include "store/copy_buffer_records.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace kelvo {

namespace {

// The stock's header values and whether a readable stock was there at all.
struct StockRead {
  bool present = false;  // the clipboard held data of the stock's format
  bool valid = false;    // ... and it passed the reader's checks
};

// Reads stock Fstock_no into `obj` after emptying the buffer; Dstart becomes (0, 0) and no
// preview is on the screen. A valid stock gives its angle and factors to the buffer.
StockRead ReadStock(TcadBox& box, TDDGObject& obj) {
  Tdrawinp& store = box.MyDraw1();
  StockRead r;
  r.present = clipboard().formatData(StockFormatName(box.Fstock_no)).has_value();
  box.Dstart = {0, 0};
  box.P_Switch = true;
  store.CopyData_cls();
  store.FDDStrList.clear();
  // The emptied buffer's room takes the stock's records: a large stock read where a large buffer
  // was needs no fresh memory.
  obj.DataOutput(box.FMyMoziRetu(), box.Fstock_no, std::move(store.FCopydata));
  store.FCopydata.clear();
  r.valid = r.present && !obj.FM.isEmpty();
  if (r.valid) {
    box.SunPo.H_kakudo = obj.Fkakudo;
    box.SunPo.b_x = obj.FBai_x;
    box.SunPo.b_y = obj.FBai_y;
  } else if (!r.present) {
    // Without a stock the placement values stay as they were: zero factors would make every
    // later placement silently add nothing.
    dialogs().message(QStringLiteral("ｽﾄｯｸﾃﾞｰﾀがありません。"), MsgKind::Information, MsgButtons::Ok);
  }
  return r;
}

// One element of a stock or a shape file as the copy buffer takes it, adapted by the options:
// lines, arcs and points by option 1, a text's style by option 2; the colours otherwise kept.
void AdaptIncomingElement(TcadBox& box, const StockOptions& o, int32_t designated, double factor, int32_t& counter,
                          const TRmoziretu& source, Rdata& d) {
  const bool lineOrArc = d.ztyp == DrSen || d.ztyp == Dren;
  if ((lineOrArc || d.ztyp == DrTen) && (o.lines == 2 || o.lines == 4)) d.col = uint8_t(o.colour + 1);
  if (lineOrArc && (o.lines == 3 || o.lines == 4)) d.typ = uint8_t(o.lineType + 1);
  if (d.ztyp == DrMozi)
    Moziichisize_henkan(box.MyDraw1(), o.texts, designated, factor, counter, source, d, box.FMyMoziRetu());
}

// AdaptIncomingElement, and the element added to the copy buffer.
void AddIncomingElement(TcadBox& box, const StockOptions& o, int32_t designated, double factor, int32_t& counter,
                        const TRmoziretu& source, Rdata d) {
  AdaptIncomingElement(box, o, designated, factor, counter, source, d);
  box.MyDraw1().Copydata_add(d, 200);
}

uint16_t SizeOf(double factor, uint16_t v, bool atLeastOne) {
  int64_t w = Round(factor * v);
  if (atLeastOne && w == 0) w = 1;
  return uint16_t(std::clamp<int64_t>(w, 0, 65535));
}

}  // namespace

StockOptions StockOptionsOf(int32_t code) {
  if (code <= 99999) code = 110000;
  const QString digits = QString::number(code).left(6);
  auto digit = [&](int i) { return digits[i].digitValue(); };
  StockOptions o;
  o.lines = digit(0);
  o.texts = digit(1);
  o.colour = digit(2);
  o.lineType = digit(3);
  o.designated = digit(4) * 10 + digit(5);
  o.convertScale = o.designated == 0;
  return o;
}

void Clip_Copy(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.FCopydata.empty()) return;
  TDDGObject obj;
  const double angle = WrapAngle360Once(box.SunPo.H_kakudo + box.SunPo.Zikukaku);
  if (!store.FDDStrList.isEmpty()) obj.FSList = store.FDDStrList;
  obj.DataInputAll(store.FCopydata, box.Dstart.x, box.Dstart.y, angle, box.SunPo.b_x, box.SunPo.b_y,
                   box.FGrupe_Scale(), box.FMyMoziRetu());
  obj.CopyToClipBoad(box.Fstock_no);
}

void Clip_buzai_Copy(TcadBox& box) {
  const TBuzaidanmenobj* g = box.MyBuzai.get<TBuzaidanmenobj>();
  if (!g || g->Out.BuzaiData.empty()) return;
  // Only lines, arcs, points and texts are rebuilt; the stock counts what it holds.
  std::vector<Rdata> rebuilt;
  rebuilt.reserve(g->Out.BuzaiData.size());
  for (const Rdata& src : g->Out.BuzaiData) {
    Rdata d;
    d.ztyp = src.ztyp;
    switch (src.ztyp) {
      case DrSen:
        d.x1 = src.x1, d.y1 = src.y1, d.x2 = src.x2, d.y2 = src.y2;
        d.sflg2 = src.sflg2;
        d.col = box.FPencol;
        d.typ = box.FPentyp;
        break;
      case Dren:
        d.ex1 = src.ex1, d.ey1 = src.ey1, d.r = src.r;
        d.kaisikaku = src.kaisikaku, d.syurokaku = src.syurokaku, d.katamuki = src.katamuki, d.henpei = src.henpei;
        d.col = box.FPencol;
        d.typ = box.FPentyp;
        break;
      case DrTen:
        d.tx1 = src.tx1, d.ty1 = src.ty1;
        d.col = box.FPencol;
        break;
      case DrMozi:
        d.mx1 = src.mx1, d.my1 = src.my1, d.mx2 = src.mx2, d.my2 = src.my2;
        d.kakudo = src.kakudo;
        d.s = src.s;
        d.no = src.no;
        d.y_t = src.y_t;
        // The upper half of the spacing word is the place a line keeps its tag word.
        d.m_pt = int32_t(uint32_t(src.m_pt) & 0xFFFF0000u);
        d.col = box.FPencol;
        d.typ = box.FPentyp;
        d.futosa = 1;
        d.f_no = 1;
        break;
      default:
        continue;
    }
    d.glp = box.FWriteGrupe_No();
    d.lay = box.FWriteReiya_No();
    rebuilt.push_back(d);
  }
  if (rebuilt.empty()) return;
  TDDGObject obj;
  const double angle = WrapAngle360Once(box.SunPo.H_kakudo + box.SunPo.Zikukaku);
  if (!g->Out.BStrData.isEmpty()) obj.FSList = g->Out.BStrData;
  obj.DataInputAll(rebuilt, box.Kold.x, box.Kold.y, angle, box.SunPo.b_x, box.SunPo.b_y, box.FGrupe_Scale(),
                   box.FMyMoziRetu());
  obj.CopyToClipBoad(box.Fstock_no);
}

void Moziichisize_henkan(Tdrawinp& store, int32_t mode, int32_t, double factor, int32_t& counter,
                         const TRmoziretu& source, Rdata& e, TRmoziretu& styles) {
  if (e.ztyp != DrMozi) return;
  const int n = e.no;
  if (counter == 0) {
    store.Mnogoto_kazu_kei(-1);
    ++counter;
  }
  if (mode != 1 || n >= kTextStyles) return;
  const Rmoziretu2& src = source[size_t(n)];
  const uint16_t w = SizeOf(factor, src.Haba, true), h = SizeOf(factor, src.takasa, true);
  const int16_t p = int16_t(std::clamp<int64_t>(Round(factor * src.Pitch), -32768, 32767));
  const auto same = [&](const Rmoziretu2& s) { return s.Haba == w && s.takasa == h && s.Pitch == p; };
  if (same(styles[size_t(n)])) {
    store.Mnogoto_kazu_kei(n);
    return;
  }
  for (int m = 1; m < kTextStyles; ++m) {
    Rmoziretu2& s = styles[size_t(m)];
    const bool free = store.Monokaku_kazu[size_t(m)] < 1;
    if (!free && !same(s)) continue;
    if (free) s.Haba = w, s.takasa = h, s.Pitch = p;
    e.no = uint8_t(m);
    store.Mnogoto_kazu_kei(m);
    return;
  }
}

void Clip_Get(TcadBox& box, double factor, int32_t code) {
  Tdrawinp& store = box.MyDraw1();
  const StockOptions o = StockOptionsOf(code);
  TDDGObject obj;
  if (!ReadStock(box, obj).valid || obj.FData_kazu == 0) return;
  int32_t counter = 0;
  store.FDDStrList = obj.FStrings;
  box.MaeGrupe_Scale = obj.FMaeGrupe_Scale;
  const std::optional<TRScale> scales =
      o.convertScale ? CopyScaleFactors(box.FWriteGrupe_No(), box.MaeGrupe_Scale, box.FGrupe_Scale()) : std::nullopt;
  // A string shared by two texts gets its suffix once (option 3).
  std::vector<bool> suffixed(o.texts == 3 ? size_t(store.FDDStrList.size()) : 0);
  // The buffer was emptied: the stock's records become it where they were read, each taken in one
  // pass (adapted, left out when the buffer does not keep it, its string given the size suffix,
  // rescaled, measured). A record's result depends only on those before it (the styles a text
  // takes, a string's suffix), so the pass gives what a pass of each step over all would give.
  std::vector<Rdata>& records = obj.FRecords;
  size_t kept = 0;
  for (Rdata& d : records) {
    AdaptIncomingElement(box, o, o.designated, factor, counter, obj.FMymoziretu, d);
    if (!CopyBufferTakes(d, 200)) continue;
    if (d.ztyp == DrMozi && !suffixed.empty() && d.s >= 0 && size_t(d.s) < suffixed.size() && !suffixed[d.s]) {
      suffixed[d.s] = true;
      store.FDDStrList[d.s] = obj.MoziNiniout(store.FDDStrList[d.s], d.no);
    }
    if (scales && d.glp < kGroups) ScaleRecord(d, (*scales)[d.glp]);
    box.Moziokosahen_Element(d, std::as_const(store.FDDStrList));  // read only: the list stays shared
    records[kept++] = d;
  }
  records.resize(kept);
  store.FCopydata.swap(records);
}

bool Qzzukei_Get(TcadBox& box, const QString& SelectFileName, uint8_t, uint8_t, int32_t _Typ) {
  Tdrawinp& store = box.MyDraw1();
  const StockOptions o = StockOptionsOf(_Typ);
  const auto refuse = [](const QString& why) {
    dialogs().message(why, MsgKind::Error, MsgButtons::Ok);
    return false;
  };
  const uint8_t g = box.FWriteGrupe_No() < kGroups ? box.FWriteGrupe_No() : 0;
  const double writeScale = box.FGrupe_Scale()[g];
  if (!std::isfinite(writeScale) || writeScale <= 0)
    return refuse(QStringLiteral("書込みグループの縮尺 %1 が正の数ではないため、図形を読み込めません").arg(writeScale));
  TXzukeiFileObj f;
  if (!f.Zukei_Open(SelectFileName, box.FMyMoziRetu())) return refuse(f.Error);
  // A file without a scale is taken at the write group's; a negative one cannot be converted.
  if (f.Scale < 0)
    return refuse(QStringLiteral("%1: 図形の縮尺 %2 が正の数ではありません")
                      .arg(QFileInfo(SelectFileName).fileName())
                      .arg(f.Scale));
  const double fileScale = f.Scale == 0 ? writeScale : f.Scale;
  // The buffer is not emptied: the file's strings go after those of what it holds already.
  const qsizetype firstString = store.FDDStrList.size();
  store.FDDStrList += f.SList;
  const size_t firstRecord = store.FCopydata.size();
  int32_t counter = 0;
  for (Rdata d : f.Zu_Data) {
    if (d.ztyp == DrMozi) d.s += int32_t(firstString);
    AddIncomingElement(box, o, o.designated + 1, 1.0, counter, f.Mymoziretu, d);
  }
  box.MaeGrupe_Scale.fill(fileScale);
  if (o.texts == 3) {
    std::set<int32_t> done;
    for (size_t i = firstRecord; i < store.FCopydata.size(); ++i) {
      const Rdata& d = store.FCopydata[i];
      if (d.ztyp != DrMozi || d.s < firstString || d.s >= store.FDDStrList.size() || !done.insert(d.s).second) continue;
      store.FDDStrList[d.s] = f.MoziNiniout(store.FDDStrList[d.s], d.no);
    }
  }
  store.ScaleCopydata_Hen(g, box.SunPo.KakikomiLay, box.MaeGrupe_Scale, box.FGrupe_Scale());
  box.Moziokosahen_copydata();
  if (store.FCopydata.size() == firstRecord)
    return refuse(QStringLiteral("%1: 図形に要素がありません").arg(QFileInfo(SelectFileName).fileName()));
  return true;
}

void Clip_Scale_hen(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  box.SwitchCommand(dtCopyTazuMen);
  TDDGObject obj;
  if (!ReadStock(box, obj).valid) return;
  store.FDDStrList = obj.FStrings;
  for (Rdata d : obj.FRecords) {
    if (d.ztyp == DrMozi) d.no = uint8_t(obj.MoziBanHen(d.no));
    store.Copydata_add(d, 200);
  }
  store.ScaleCopydata_Hen(box.FWriteGrupe_No(), box.SunPo.KakikomiLay, box.MaeGrupe_Scale, box.FGrupe_Scale());
  box.Moziokosahen_copydata();
}

bool StockSelection(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  // The running command and its selection stay; only a buffer being placed gives way.
  EraseCopyPreview(box);
  box.P_Switch = true;
  store.CopyData_cls();
  store.FDDStrList.clear();
  store.Copy_add(0, 0);
  if (store.FCopydata.empty()) return false;
  double lx = 1e300, ly = 1e300;
  const auto take = [&](double x, double y) { lx = std::min(lx, x), ly = std::min(ly, y); };
  for (const Rdata& d : store.FCopydata) {
    switch (d.ztyp) {
      case DrSen: take(d.x1, d.y1), take(d.x2, d.y2); break;
      case DrMozi: take(d.mx1, d.my1), take(d.mx2, d.my2); break;
      case Dren: take(d.ex1 - d.r, d.ey1 - d.r); break;
      default: take(d.tx1, d.ty1); break;
    }
  }
  box.Dstart = {lx, ly};
  // The selection goes as it is: unturned (the axis angle aside) and unscaled. The command
  // values belong to the panels and are given back.
  const RkoteiSun kept = box.SunPo;
  box.SunPo.H_kakudo = 0;
  box.SunPo.b_x = box.SunPo.b_y = 1;
  Clip_Copy(box);
  box.SunPo.H_kakudo = kept.H_kakudo;
  box.SunPo.b_x = kept.b_x;
  box.SunPo.b_y = kept.b_y;
  store.CopyData_cls();
  store.FDDStrList.clear();
  box.Dstart = {0, 0};
  return true;
}

bool PasteStockForPlacing(TcadBox& box, double factor, int32_t code) {
  // Nothing runs while the stock is read (the cancel empties the copy buffer it fills); the
  // placing starts only with something to place.
  box.SwitchCommand(dtNo);
  Clip_Get(box, factor, code);
  if (box.MyDraw1().FCopydata.empty()) return false;
  box.SunPo.HeikoEncyoku = 0;
  box.SwitchCommand(dtCopyTazuMen, Keep::Everything);
  return true;
}

}  // namespace kelvo
