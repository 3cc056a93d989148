// The canvas core's life cycle: construction with its creation values, a new drawing, size
// changes, the repaint and redraw entries, notifications and the small shared routines.
#include "canvas/cad_box.h"

#include "calc_objects/curves/circle_points.h"
#include "calc_objects/curves/regular_polygon.h"
#include "canvas/area_display_set.h"
#include "canvas/canvas_note.h"
#include "canvas/pan_reuse.h"
#include "canvas/preview_layer.h"
#include "canvas/worker_pass.h"
#include "platform/gui/gdi.h"
#include "render/redraw.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

// Ports that do nothing, for a canvas built without a window (deferred tasks run at once).
struct TcadBox::NullPorts final : DrawingSurface,
                                  PointerProbe,
                                  NotificationPoster,
                                  PromptSink,
                                  CursorSink,
                                  TaskRunner,
                                  ScreenResolution {
  void InvalidateRect(const QRect&) override {}
  void Repaint() override {}
  uint16_t ButtonsDown() const override { return 0; }
  QPoint CursorScreenPos() const override { return {}; }
  void Post(const QString&, int) override {}
  void SetHint(const QString&) override {}
  void ShowPopupHint(const QRect&, const QString&, int64_t) override {}
  void HidePopupHint() override {}
  void SetCursorShape(int) override {}
  void Defer(std::function<void()> task) override { task(); }
  double PixelsPerInch() const override { return 96; }
  double LogicalPixelsPerInchX() const override { return 96; }
};

namespace {

// Paper sizes in millimetres, landscape; 5..7 are reached only through stored values.
constexpr TRRpapa kPapers = {{{1189, 841},
                              {841, 594},
                              {594, 420},
                              {420, 297},
                              {297, 210},
                              {10000, 7073},
                              {50000, 35366},
                              {100000, 70732},
                              {1682, 1189},
                              {2378, 1682},
                              {3364, 2378},
                              {4756, 3364},
                              {10000, 7073},
                              {50000, 35366},
                              {100000, 70732}}};

}  // namespace

TcadBox::TcadBox(const CanvasPorts& ports, std::unique_ptr<Drawing> drawing)
    : drawing_(drawing ? std::move(drawing) : std::make_unique<Drawing>()),
      ports_(ports),
      nullPorts_(std::make_unique<NullPorts>()) {
  NullPorts* n = nullPorts_.get();
  if (!ports_.surface) ports_.surface = n;
  if (!ports_.input) ports_.input = n;
  if (!ports_.poster) ports_.poster = n;
  if (!ports_.prompt) ports_.prompt = n;
  if (!ports_.cursor) ports_.cursor = n;
  if (!ports_.tasks) ports_.tasks = n;
  if (!ports_.screen) ports_.screen = n;

  mm = ports_.screen->PixelsPerInch() / 25.4;
  Print_width = 0.1;
  Print_Height = 0.1;
  FPrintbairitu = 1.0;
  kakudairitu = ports_.screen->LogicalPixelsPerInchX() / 96.0;
  Fpapa = kPapers;
  FMozi_No = 1;

  // Colours start black; the form that holds the canvas sets its own.
  drawSettings.Color = 0;
  drawSettings.FSentakucol = drawSettings.FSentakucol2 = 0;
  drawSettings.FSentakucol3 = drawSettings.FSentakucol4 = 0;
  drawSettings.FRingcol = 0;
  drawSettings.FDi2D_han = true;  // the antialiased context is always available
  drawSettings.FDi2Dsai_han = false;

  SunPo.P_kiten = 4;
  SunPo.BoxKiten_ichi = 4;
  FPentyp = FPencol = FPenwidth = 1;
  RegisterCoreHandBackRows(handlers_);
  RegisterCoreGestureRows(handlers_);
  RegisterCoreCursorRows(handlers_);
  MyEnKiten1.emplace<TEnKitenobj>();  // the fixed circle's reference point, kept for the canvas's life
  // The polygon generator lives as long as the canvas; a cancel empties its lines.
  TTakakukeiobj& polygon = MyTakakukei1.emplace<TTakakukeiobj>();
  MyTakakukei1.SetCls([&polygon] { polygon.cls(); });
  // Until the first cancel a few in-flight fields hold their start values, not a cancel's.
  P_Switch = false;
  en_han1 = en_han2 = false;
  DelsenNo = DelsenNo2 = DelsenNo3 = DelsenNo4 = DelMoziNo = 0;
  RenzokucopyHan = false;

  width_ = 640;
  height_ = 480;
  image_ = QImage(width_, height_, QImage::Format_RGB32);
  image_.fill(Qt::black);

  SunPo.Zikukaku = 0;
  SunPo.UrakesiSenTyp = 1;
  SunPo.UrakesiRyoutan = true;
  SunPo.henzuura_Han = false;
  FRing_han = 0;

  Ringold = {-50000, -50000};
  SunPo.tentoen_r = 0.2;
  SunPo.SenKaku_Han = false;
  SunPo.Pen_colsyu = false;
  Hint_Hantei = false;

  tate_s = {QStringLiteral("＝"), QStringLiteral("ー"), QStringLiteral("―"), QStringLiteral("（"),
            QStringLiteral("）"), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("。")};
  dai_kaisu = sai_kaisu = 0;
  Hani_kiokuAru = false;
  InstallDefaultFigures();
  InstallInteractionAids();
}

TcadBox::~TcadBox() {
  CancelWorkerPass();
  ++eventDepth_;  // nothing is handed over from a canvas that is going away
  All_Esc(false);
  for (OwnedObject* o : {&MySokuteiMen, &FukuEnview, &MyHachiTen, &MySikichiMen, &MyYukaMen,
                         &MyMoziSetuDan, &MySesenTenen, &MySesenEnEn, &MyKakuSokutei,
                         &MyRenSunpoSen, &Sunpoview, &MyRenZokuSen, &MyBuzai, &MyTakakukei1, &MyEnKiten1})
    o->reset();
}

void TcadBox::AdoptDrawing(std::unique_ptr<Drawing> drawing) {
  if (!drawing) return;
  All_Esc(false);
  drawing_ = std::move(drawing);
  SetGrid(drawing_->grid);
}

void TcadBox::DataAllclear() {
  All_Esc(false);
  dai_kaisu = sai_kaisu = 0;
  Hani_kiokuAru = false;
  // A new, empty store; everything else of the drawing stays.
  auto fresh = std::make_unique<Drawing>();
  const Drawing& d = *drawing_;
  fresh->FPapa_No = d.FPapa_No;
  fresh->FGrupe_Scale = d.FGrupe_Scale;
  fresh->FWriteGrupe_No = d.FWriteGrupe_No;
  fresh->FWriteReiya_No = d.FWriteReiya_No;
  fresh->CopyLookFrom(d);
  fresh->layerBar = d.layerBar;
  fresh->names = d.names;
  fresh->grid = d.grid;
  fresh->JwFile_Koment = d.JwFile_Koment;
  drawing_ = std::move(fresh);
}

void TcadBox::Resize(int32_t width, int32_t height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  if (width_ > 0 && height_ > 0 && image_.size() != QSize(width_, height_)) {
    image_ = QImage(width_, height_, QImage::Format_RGB32);
    image_.fill(ColorFromRef(drawSettings.Color));
  }
  bai_kei(0.98, false);
}

void TcadBox::MResize() { bai_kei(0.98, false); }

ViewTransform TcadBox::View() const {
  ViewTransform v;
  v.mm = mm;
  v.Fbairitu = Fbairitu;
  v.left_x = left_x;
  v.left_y = left_y;
  v.Right_x = Right_x;
  v.Right_y = Right_y;
  v.width = width_;
  v.height = height_;
  return v;
}

PrintMapping TcadBox::PrintFields() const {
  PrintMapping m;
  m.Pleft_x = Pleft_x, m.Pleft_y = Pleft_y, m.PRight_x = PRight_x, m.PRight_y = PRight_y;
  m.pri_kakudo = SunPo.pri_kakudo;
  m.FPrintbairitu = FPrintbairitu;
  m.Pmm_x = Pmm_x, m.Pmm_y = Pmm_y;
  m.Print_width = Print_width, m.Print_Height = Print_Height, m.Print_HeightPixel = Print_HeightPixel;
  m.FPrintKaiten = FPrintKaiten;
  m.Fprint_htyp = Fprint_htyp;
  m.Fpaki_x = Fpaki_x, m.Fpaki_y = Fpaki_y, m.Fpr_mai_x = Fpr_mai_x, m.Fpr_mai_y = Fpr_mai_y;
  m.FPrintSenno = FPrintSenno, m.FPrintMozino = FPrintMozino;
  m.FpriMoziOkime = FpriMoziOkime;
  m.FStrWakuView = FStrWakuView;
  m.FBitDrawtyp = drawSettings.FBitDrawtyp != 0;
  return m;
}

SnapContext TcadBox::Snap() {
  return SnapContext{MyDraw1(), Fbairitu, gridLines, drawing_->FMyMoziRetu};
}

std::unique_ptr<DeviceContext> TcadBox::Context() {
  auto dc = std::make_unique<DeviceContext>(&image_);
  dc->pen = pen;
  // Smoothing ("滑") is the antialias switch of the antialiased back end, as in the redraw.
  dc->antialiased = drawSettings.FDi2D_han && drawSettings.FDi2Dsai_han;
  if (contextLog) dc->StartRecording(contextLog);
  if (contextClip) dc->SetClipRect(*contextClip);
  return dc;
}

bool TcadBox::WholePassDraws() const {
  const uint16_t held = ports_.input->ButtonsDown();
  return !((held & ssLeft) && (held & ssRight)) && !image_.isNull();
}

bool TcadBox::Drawit(bool, bool) {
  pictureAwaited_ = false;
  if (!WholePassDraws()) return true;
  // A whole pass supersedes the one in flight, and what the note covered.
  CancelWorkerPass();
  NewPictureUnderCanvasNote(*this);
  // A whole pass of many elements is drawn on a thread of its own and swapped in when complete, so
  // that the canvas answers its input meanwhile; a key or wheel step with smoothing on shows the
  // plain picture of its view first and then the smoothed one, drawn on a thread of its own. The
  // smoothing switch and the antialiased context are off for the plain picture alone, so that the
  // pan below and the kept picture are those of the plain picture.
  const bool deferrable = WorkerPassDeferrable();
  const bool smooth = drawSettings.FDi2D_han && drawSettings.FDi2Dsai_han;
  const bool deferSmooth = viewStep_ && smooth && deferrable;
  bool empty = false, onWorker = false;
  {
    const PlainForNow plain(drawSettings, deferSmooth);
    // A pan by whole pixels draws only what the kept picture cannot give; every other pass is whole.
    panReused_ = PanFromKeptPass(empty);
    if (!panReused_) {
      empty = SetUpPass();
      onWorker = deferrable && MyDraw1().FSakugaData.size() >= workerPassFrom && StartWorkerPass(deferSmooth);
      if (!onWorker) DrawSetUpPass();  // few elements, or no thread to be had
    }
    if (onWorker) passWhole_ = false;  // until its picture is swapped in
    else KeepPassPicture();
  }
  pictureAwaited_ = onWorker;
  if (onWorker) return empty;
  // Without a thread the smoothed picture is drawn here, as without a worker.
  if (deferSmooth && passWhole_ && !StartWorkerPass(false)) empty = DrawingPass();
  ports_.surface->Repaint();
  return empty;
}

bool TcadBox::DrawingPass() {
  const bool empty = SetUpPass();
  DrawSetUpPass();
  return empty;
}

bool TcadBox::SetUpPass() {
  Tdrawinp& store = MyDraw1();
  const Rpapa& paper = Fpapa[FPapa_No() < Fpapa.size() ? FPapa_No() : 3];
  store.Papa_w = paper.w;
  store.Papa_h = paper.h;
  const bool empty = store.RefreshDisplaySet(left_x, left_y, Right_x, Right_y, Fbairitu);
  drawSettings.PaperWidth = paper.w;
  drawSettings.PaperHeight = paper.h;
  DrawGrid();
  return empty;
}

void TcadBox::DrawSetUpPass() {
  Tdrawinp& store = MyDraw1();
  auto dc = Context();  // clipped to contextClip while an area is redrawn
  RedrawOptions options;
  options.input = ports_.input;
  if (FGridview != 0) options.gridLines = &gridLines;
  // An area draws only what can reach it, on both contexts.
  const bool narrowed = contextClip.has_value();
  TRsakuga area;
  const bool handed = narrowed && areaEntries_;
  if (narrowed && !handed) AreaDisplaySet(*contextClip, area);
  options.displaySet = !narrowed ? &store.FSakugaData : handed ? areaEntries_ : &area;
  if (handed) options.records = areaRecords_;
  // The fills' message is written once the redraw has let go of the image.
  bool fillsTooLarge = false;
  FillSource fills = FillSourceOf(nullptr);
  fills.ShowCanvasMessage = [&fillsTooLarge](const QString&, bool) { fillsTooLarge = true; };
  options.fills = [&fills](RenderContext& rc, int pass, bool ran) { return ScreenFills(rc, fills, pass, ran); };
  const PictureOptions pictureOptions = PictureOptionsOf();
  options.pictures = [this, &pictureOptions](DeviceContext& pdc) {
    PictureDraw(pdc, View(), MyDraw1(), pictureOptions);
  };
  // Both buttons down as the pass begins: it draws nothing and says so with false, so they are
  // read before it, not after (they may be up again by then).
  const uint16_t held = ports_.input->ButtonsDown();
  const bool stopped = RedrawDrawing(*drawing_, View(), drawSettings, *dc, options);
  dc.reset();
  // Whether every element of the set is on the image: not when the user stopped the pass, nor
  // when it drew nothing.
  passWhole_ = (options.displaySet->empty() || !stopped) && !((held & ssLeft) && (held & ssRight));
  if (fillsTooLarge) ShowCanvasMessage(QString::fromUtf16(kFillZoomTooLarge), false);
}

void TcadBox::iro_Keisan() {
  if (aids.DrawRingCursor) aids.DrawRingCursor(*this);
  Ring_Switch = true;
  Tdrawinp& store = MyDraw1();
  for (size_t g = 0; g < kGroups; ++g) store.ironuri_Typ[g] = drawing_->Betanuri[g].ironuriTyp;
  store.iro_out();
}

void TcadBox::iro_cls() {
  if (aids.DrawRingCursor) aids.DrawRingCursor(*this);
  Ring_Switch = true;
  MyDraw1().iro_clear();
  fillTextures.Clear();
}

FillSource TcadBox::FillSourceOf(const PrintMapping* frame) {
  FillSource s;
  s.drawing = drawing_.get();
  s.frame = frame;
  s.textures = &fillTextures;
  s.ShowCanvasMessage = [this](const QString& text, bool flag) { ShowCanvasMessage(text, flag); };
  return s;
}

PictureOptions TcadBox::PictureOptionsOf() {
  PictureOptions o;
  o.PrintKaiten = FPrintKaiten;
  o.Bittukatyp = drawSettings.FBittukatyp;
  o.renderings = &pictureRenderings;
  return o;
}

AreaBox TcadBox::AreaSearchBox(const QRect& rect) const {
  const int kMargin = PaintReach(mm);
  Tpointdbl a, b;
  PixelToWorld(rect.left() - kMargin, rect.top() - kMargin, a);
  PixelToWorld(rect.right() + 1 + kMargin, rect.bottom() + 1 + kMargin, b);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void TcadBox::AreaDisplaySet(const QRect& rect, TRsakuga& out) {
  const AreaBox box = AreaSearchBox(rect);
  AreaDisplayEntries(MyDraw1(), drawing_->FMyMoziRetu, box.xlo, box.ylo, box.xhi, box.yhi, out);
}

void TcadBox::Paint() {
  // A new size fits the view again: the previews of the view before go, the guide with them.
  ClearPreviews(*this);
  Drawit(true, true);
  // The running command's kept previews (a dimension's guides, an area's outline) are part of
  // what the canvas shows; its XOR previews come back with the next move, as P_Switch says.
  // A pass drawn on a thread of its own puts them back when its picture is swapped in.
  if (!image_.isNull() && !pictureAwaited_) handlers_.RedrawPreviews(*this, FButonType, false);
}

bool TcadBox::Paint_original(bool _han) {
  S_button = none;
  // The program's redraw after a change of the view or the drawing starts the previews afresh:
  // the running command draws again what it shows, for the view and the drawing as they are now.
  ClearPreviews(*this);
  const bool r = Drawit(_han, false);
  PutPreviewsBack();
  return r;
}

void TcadBox::PutPreviewsBack() {
  // The layer was emptied just before (P_Switch says so): a redraw broken off by both buttons
  // puts nothing back, and the command's bands come back with its next move.
  const uint16_t held = ports_.input->ButtonsDown();
  if (image_.isNull() || ((held & ssLeft) && (held & ssRight))) return;
  // The kept previews are drawn on the picture: one drawn on a thread of its own gets them when
  // it is swapped in. The XOR previews are on their layer whatever picture lies beneath.
  if (!pictureAwaited_) handlers_.RedrawPreviews(*this, FButonType, false);
  handlers_.RedrawPreviews(*this, FButonType, true);
}

double TcadBox::RealToPaperLength(bool already_paper, double value) const {
  const uint8_t g = drawing_->FWriteGrupe_No;
  const double s = drawing_->FGrupe_Scale[g < kGroups ? g : 0];
  if (std::fabs(s) <= 1e-7) return 1.0;
  return already_paper ? value : value / s;
}

Tpointdbl TcadBox::RotateOffsetVector(double angle, double dx, double dy) const {
  if (!FOfsetRen && !Shift_Han) return {0, 0};
  if (std::fabs(angle) <= 1e-5) return {dx, dy};
  double a = angle;
  if (a >= 360) a -= 360;
  else if (a < 0) a += 360;
  const double r = a * kPi / 180.0;
  return {dx * std::cos(r) - dy * std::sin(r), dx * std::sin(r) + dy * std::cos(r)};
}

uint32_t TcadBox::XorColor(uint32_t colour) const {
  return pen.mode == PenMode::Xor ? colour ^ drawSettings.Color : colour;
}

void TcadBox::Data_sort(bool _han) {
  Tdrawinp& store = MyDraw1();
  if (_han) store.Data_sort_hyozi(left_x, left_y, Right_x, Right_y, Fbairitu);
  else store.Data_sort(false, drawing_->FWriteGrupe_No);
  RebuildDisplaySet();
}

void TcadBox::RebuildDisplaySet() { MyDraw1().RefreshDisplaySet(left_x, left_y, Right_x, Right_y, Fbairitu); }

// ---- Panel notifications -------------------------------------------------------------------

void TcadBox::PostPanelMessage(panel_note::Code code) {
  if (!Fpmsg_on || Fmessage_name == QLatin1String("FNO")) return;
  pendingMessages_.push_back(code);
  if (eventDepth_ == 0) FlushNotifications();
}

void TcadBox::FlushNotifications() {
  if (pendingMessages_.empty()) return;
  std::vector<int> codes;
  codes.swap(pendingMessages_);
  NotificationPoster* poster = ports_.poster;
  const QString target = Fmessage_name;
  ports_.tasks->Defer([poster, target, codes = std::move(codes)] {
    for (int code : codes) poster->Post(target, code);
  });
}

void TcadBox::AfterPanelMessages(std::function<void()> task) {
  // The same two hops as a notification, each queued behind it.
  TaskRunner* tasks = ports_.tasks;
  tasks->Defer([tasks, task = std::move(task)]() mutable { tasks->Defer(std::move(task)); });
}

}  // namespace kelvo
