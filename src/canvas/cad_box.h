// TcadBox, the canvas core: one drawing, its view, the command state machine with its handler
// table and the mouse dispatch, prompts, messages and the state every command shares. It draws
// into a retained image and reaches the window system only through the ports of canvas_ports.h.
#pragma once

#include "calc_objects/curves/free_curve.h"
#include "canvas/area_display_set.h"
#include "canvas/canvas_ports.h"
#include "canvas/canvas_types.h"
#include "canvas/command_in_flight.h"
#include "canvas/cursor_guide.h"
#include "canvas/grid_lines.h"
#include "canvas/picked_points.h"
#include "canvas/handler_table.h"
#include "canvas/owned_object.h"
#include "canvas/panel_notifications.h"
#include "drawing/drawing.h"
#include "platform/gui/gdi.h"
#include "render/colour_fills.h"
#include "render/draw_settings.h"
#include "render/pictures.h"
#include "render/print_mapping.h"
#include "render/render_context.h"
#include "render/view_transform.h"
#include "snap/snap.h"
#include "text/text_layout.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo {

// The direction sector 0..6 of a both-button drag at the angle in degrees [0, 360).
int32_t BothButtonSector(double angle);
// The direction sector 0..7 of a drag gesture at the angle in degrees [0, 360).
uint8_t GestureSector(double angle);
// The grid angle a read direction gives: reduced into the first quadrant (360 and more: 0).
double GridAngleOf(double a);

// Canvas events (the owning form assigns them; an unassigned one is skipped).
using TMouse_dwn = std::function<void(TcadBox&, TMouseButton, TShiftState, double, double)>;
using TMouse_move = std::function<void(TcadBox&, TShiftState, double, double)>;
using TMouse_up = std::function<void(TcadBox&, TMouseButton, TShiftState, double, double)>;
// (canvas, state now, request number by reference, device x, y of the release)
using TBanGo_ClickEvent = std::function<void(TcadBox&, Sbuttontype, int32_t&, int32_t, int32_t)>;
using TSakuga_ClickEvent = std::function<void(TcadBox&)>;

struct KeptPass;  // the picture a pan reuses (pan_reuse.h)
struct PanRedrawn;  // what a pan that reused its picture drew again (pan_areas.h)
struct WorkerPass;  // a whole pass drawn on a thread of its own (worker_pass.h)

// The fields of the command in flight come from CommandInFlight (command_in_flight.h).
class TcadBox : public CommandInFlight {
 public:
  // Builds the canvas with the creation values; `drawing` (a new one when null) becomes its
  // drawing. Ports left null do nothing.
  explicit TcadBox(const CanvasPorts& ports = {}, std::unique_ptr<Drawing> drawing = nullptr);
  ~TcadBox();  // Destroy: cancels, clears and frees everything the canvas owns
  TcadBox(const TcadBox&) = delete;
  TcadBox& operator=(const TcadBox&) = delete;

  // ---- The drawing -------------------------------------------------------------------------
  Drawing& drawing() { return *drawing_; }
  const Drawing& drawing() const { return *drawing_; }
  Tdrawinp& MyDraw1() { return drawing_->store; }  // the element store (property Draw1)
  // Takes a drawing read from a file in place of the current one (after a cancel); the canvas
  // takes the drawing's grid.
  void AdoptDrawing(std::unique_ptr<Drawing> drawing);
  // The canvas's grid as a drawing keeps it (shown and divisor, kind, pitches, base point, angle),
  // and the canvas set from one.
  GridSettings Grid() const;
  void SetGrid(const GridSettings& grid);
  // The drawing as a file is to hold it: the canvas's grid, which the grid dialog and commands
  // change, is written into it first.
  Drawing& DrawingToSave();
  // Starts a new, empty drawing: the store is replaced; view, paper, pens, styles, scales and
  // options stay.
  void DataAllclear();
  // The drawing's fields under the names the commands use.
  uint8_t& FPapa_No() { return drawing_->FPapa_No; }
  uint8_t& FWriteGrupe_No() { return drawing_->FWriteGrupe_No; }
  uint8_t& FWriteReiya_No() { return drawing_->FWriteReiya_No; }
  TRScale& FGrupe_Scale() { return drawing_->FGrupe_Scale; }
  TRRmoziretu2& FMyMoziRetu() { return drawing_->FMyMoziRetu; }
  RkobetuFont& kobetuFont() { return drawing_->kobetuFont; }
  std::array<uint32_t, kPens>& Pen_color() { return drawing_->pens.Pen_color; }
  std::array<uint32_t, kPens>& PrPen_color() { return drawing_->pens.PrPen_color; }
  std::array<uint8_t, kPens>& Pen_width() { return drawing_->pens.Pen_width; }
  std::array<float, kPens>& Pen_Tenkei() { return drawing_->pens.Pen_Tenkei; }
  std::array<uint32_t, kPens>& Prdot_color() { return drawing_->pens.Prdot_color; }
  std::array<SenpitchEntry, kLineTypePitches>& Senpitch() { return drawing_->pens.Senpitch; }
  std::array<PrSenpitchEntry, kLineTypePitches>& prSenpitch() { return drawing_->pens.prSenpitch; }
  std::array<Rbetanuri, kGroups>& Betanuri() { return drawing_->Betanuri; }

  // ---- Handler table -----------------------------------------------------------------------
  HandlerTable& handlers() { return handlers_; }
  void SetHandlerTable(const HandlerTable& table) { handlers_ = table; }

  // ---- Size, paint and redraw --------------------------------------------------------------
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Size change: the retained image follows and the paper is fitted again (bai_kei 0.98).
  void Resize(int32_t width, int32_t height);
  void MResize();  // fits again without a size change
  // The window system's repaint request: guide toggle, full drawing pass.
  void Paint();
  // The program's redraw after a view or drawing change; puts the previews back. True when the
  // pass drew nothing or was broken off.
  bool Paint_original(bool _han);
  // The full drawing pass on the retained image (nothing while both buttons are held).
  bool Drawit(bool _phan, bool waku_han2);
  // Whether Drawit called now would draw the whole view: an image, and not both buttons held.
  bool WholePassDraws() const;
  // Whether the last Drawit shifted the picture of the pass before (a pan by whole pixels) and
  // drew only what the shift could not give.
  bool PanReusedPicture() const { return panReused_; }
  // What that pan drew again (its areas and their entries); null when the last Drawit did not
  // reuse the picture.
  const PanRedrawn* LastPanRedrawn() const;
  // On a canvas that hears from workers, a whole pass of many elements (workerPassFrom or more in
  // view) is drawn on a thread of its own into a picture of its own, which the canvas swaps in when
  // it is complete: the canvas answers its input meanwhile. With smoothing on, a key or wheel step
  // shows the plain picture of its view first (the same figures, unsmoothed) and then the
  // antialiased one, drawn on a thread of its own whatever the count. A further whole pass cancels
  // the pass in flight, Esc stops it (StopWorkerPass), and a change of the records it reads draws
  // it again, as does a change of the fills or pictures it drew (found as it ends). Fills and
  // pictures are drawn on the pass's thread too. Whether such a pass is drawing or waits to be
  // swapped in:
  bool WorkerPassPending() const;
  // Waits for the pass in flight and swaps its picture in now, as its end would (a pass the drawing
  // has changed under is started again instead). Nothing when none is in flight.
  void FinishWorkerPass();
  // Stops the pass in flight; the picture shown stays.
  void StopWorkerPass();
  // Whether the last whole pass left the picture shown as it was until its own is swapped in.
  bool PictureAwaited() const { return pictureAwaited_; }
  size_t workerPassFrom = 20000;
  const QImage& image() const { return image_; }
  QImage& image() { return image_; }
  // The view as the drawing routines take it.
  ViewTransform View() const;
  // A copy of the print fields for a printing pass: the pass moves its copy to the sheet it
  // prints, the canvas's frame stays as it is.
  PrintMapping PrintFields() const;
  DrawSettings drawSettings;  // screen colour, selection colours, antialias switches
  // The grid lines of the view (the grid object's output), read by the snap.
  std::vector<Rdata> gridLines;
  // The snap context of the current drawing and view.
  SnapContext Snap();

  // ---- Small routines the commands call everywhere ------------------------------------------
  // A real length in paper millimetres by the write group's scale; 1.0 for a scale near 0.
  double RealToPaperLength(bool already_paper, double value) const;
  // The command offset turned by the axis angle, (0, 0) unless OfsetRen or Shift_Han is on.
  Tpointdbl RotateOffsetVector(double angle, double dx, double dy) const;
  // The pen colour that shows `colour` on the background under the pen mode in force.
  uint32_t XorColor(uint32_t colour) const;
  static uint32_t FillColorHook(uint32_t colour) { return colour; }
  void GridData_clear() { gridLines.clear(); }
  void Data_kakunin() { MyDraw1().Data_kakunin(); }
  void Strlist_error_del() { MyDraw1().Filedata_err_del(); }
  void Data_sort(bool _han);
  // Rebuilds the display set of the current view after elements were added or deleted.
  void RebuildDisplaySet();
  void Data_sort_cls() {}

  // ---- View (coordinate transforms) ---------------------------------------------------------
  void PixelToWorld(int32_t X, int32_t Y, Tpointdbl& P) const;
  int32_t WorldToPixelX(double x) const;
  int32_t WorldToPixelY(double y) const;
  void ZoomToBox(double x1, double y1, double x2, double y2);
  void bai_kei(double G_little, bool _Han);
  void PushPreviousView();
  void PanToward(double x, double y);
  void PanBy(double dx, double dy);
  // Draws the visible part of a world box (lower-left, upper-right corners) again from the
  // drawing, with a margin of two pixels, through RedrawRect.
  void InvalidateWorldRect(double x1, double y1, double x2, double y2);
  // The device rectangle of the visible part of a world box, at least one pixel high and wide;
  // false when no part of the box is in view. InvalidateWorldRect repaints it.
  bool WorldRectToDevice(double x1, double y1, double x2, double y2, QRect& out) const;
  // Draws `Graphic` stretched into the world box (_x1, _y1)-(_x2, _y2) on `_canvas`, unless the
  // view-extent classifier finds the box wholly outside the view.
  void StretchDrawd2d(double _x1, double _y1, double _x2, double _y2, const QImage& Graphic,
                      DeviceContext& _canvas) const;
  // ---- Screen update of an area (area_redraw.cpp) ----------------------------------------
  // Two different wishes: ShowDrawnRect shows what was just drawn into the retained image (a
  // message, an element painted in place); RedrawRect draws the drawing again inside the device
  // rectangle from the store (background, grid, elements; the display set rebuilt first), puts
  // back the running command's previews and the cursor guide there, and then shows it. Callers
  // that deleted or replaced elements use RedrawRect, so nothing deleted stays on the screen.
  // During a canvas event the areas are gathered and drawn once when the event ends, after every
  // change the event makes (a caller may ask before it changes the drawing).
  void ShowDrawnRect(const QRect& rect);
  void RedrawRect(const QRect& rect);
  // Marks a canvas event: the areas and notifications it asks for wait for its end. A routine
  // that a panel calls and that asks for many areas opens one too.
  class EventScope;
  // Lines, arcs and points paint nothing farther than this many pixels beyond their element
  // boxes at `mm` device pixels per screen millimetre: the pen and smoothing a few, a point's mark
  // 1.5 screen millimetres and its pen.
  static int PaintReach(double mm) { return std::max(16, static_cast<int>(std::ceil(1.5 * mm)) + 10); }
  // The world rectangle within which a line's, arc's or point's element box lies when every pixel
  // it paints falls inside the area the running event draws again at its end (and so is painted
  // over there); false when no area waits or none is wide enough.
  bool PendingRedrawInterior(double& xlo, double& ylo, double& xhi, double& yhi) const;
  // Keyboard and wheel navigation: key codes 33..40 (page, End, Home, arrows). True when handled.
  bool NavigateByKey(int key);
  bool DoMouseWheel(TShiftState shift, int32_t WheelDelta);

  // ---- Mouse dispatch, cancel, temporary state, pointer enter and leave ---------------------
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void All_Esc(bool ButonTypeHan);
  // The one call that switches command: makes `state` current, cancelling the running command
  // first as `keep` says (by default all of it: All_Esc, which clears its highlights, previews and
  // in-flight records). A command going on in another of its own states, or returning to the
  // state a temporary state interrupted (FlgButonType), keeps everything.
  void SwitchCommand(Sbuttontype state, Keep keep = Keep::Nothing);
  // Resets the command in flight: the shared record, the in-flight fields of SunPo, the commands'
  // own in-flight records and the calculation objects a cancel frees or empties. All_Esc, and so
  // every command switch, makes this one call.
  void ResetCommandInFlight();
  // A command's own record of type T, reset by ResetCommandInFlight.
  template <class T>
  T& InFlightRecord() { return inFlightRecords_.Get<T>(); }
  // A command's own record that a cancel keeps (what the command remembers between runs).
  template <class T>
  T& KeptRecord() { return keptRecords_.Get<T>(); }
  void dtcommand_Stock(Sbuttontype Mycom);
  void HideRubberBand();
  void CMMouseEnter();
  void CMMouseLeave() { HideRubberBand(); }
  void DrafRenSwitch_Esc();

  // Hooks of the interaction aids that later parts fill (both-button drag, drag gestures,
  // point-reading sub-modes, cursor guide, cursor shape, continuous-drawing preview); each does
  // nothing until set.
  struct Aids {
    std::function<void(TcadBox&, TShiftState, double, double)> BothButtonDragStart;
    std::function<void(TcadBox&, TShiftState, double, double)> BothButtonDragTrack;
    std::function<void(TcadBox&, TShiftState, double, double)> BothButtonDragExecute;
    std::function<void(TcadBox&, TMouseButton, TShiftState, double, double)> DragGestureExecute;
    std::function<void(TcadBox&, TShiftState, double, double)> MidpointReadDown, PointOnLineReadDown;
    std::function<void(TcadBox&, TShiftState, double, double)> MidpointReadUp, PointOnLineReadUp;
    std::function<void(TcadBox&, double, double)> MoveRingCursor;
    std::function<void(TcadBox&)> HideRingOnRelease, DrawRingCursor, UpdateCursorShape;
    std::function<void(TcadBox&, int32_t)> ClearSelectionHighlight;  // one picked element's index
    std::function<void(TcadBox&, double, double)> MoziPreviewDraw;
    std::function<void(TcadBox&)> ErasePreviewElements;  // the continuous drawing's preview
    // The drag-gesture tracker a state's move handler asks first (state passed in); true while a
    // gesture is recognised.
    std::function<bool(TcadBox&, TShiftState, double, double, Sbuttontype)> DragGestureTrack;
    // Reads the direction of the element at the point into SunPo.H_kakudo (opposite: +180);
    // false when no element is there.
    std::function<bool(TcadBox&, double, double, bool)> ReadAngleFromEntity;
    // Element picks at a world point (store index, -1 for none): a line only, any line, arc or
    // text, a circle or arc, and the general pick. Unset ones use the canvas's own picks.
    std::function<int32_t(TcadBox&, double, double)> HitLineOnlyAt, HitAnyEntityAt, HitArcAt, HitEntityAt;

    // ---- Measurement and dimension commands (bound by those commands; unset: nothing held)
    // The picked points of the running measurement in real millimetres, in picking order.
    std::function<std::vector<Tpointdbl>(TcadBox&)> MeasuredPoints;
    // Re-values the dimensions of the range selection as one undo step; true when some value
    // in the range had no dimension line.
    std::function<bool(TcadBox&)> RevalueDimensionRange;
  } aids;
  // The XOR figures of previews and rubber bands in world coordinates, drawn with the pen the
  // caller set (pen colour, mode); the leave erase and the command handlers draw through them so
  // that a second drawing erases the first. Defaults draw solid lines on the retained image.
  struct Figures {
    // A segment with line type _typ (SenTos).
    std::function<void(TcadBox&, double, double, double, double, uint8_t)> SenTos;
    // A circle, arc or ellipse: centre, radius, flattening, start, end, tilt, line type (Arcd2).
    std::function<void(TcadBox&, double, double, double, double, double, double, double, uint8_t)> Arcd2;
    // The rectangle of two corners turned by an angle about the first corner, as four lines.
    std::function<void(TcadBox&, double, double, double, double, double, uint8_t)> BoxSenTod;
  } figures;
  void InstallDefaultFigures();
  GdiPen pen;  // the pen of the canvas's own drawing (previews, rubber bands)
  // The rotated-box variants of the rubber bands, all through figures.BoxSenTod.
  void BoxSenTod(double x1, double y1, double x2, double y2, double kakudo, uint8_t _typ);
  void BoxSenTod2(double x1, double y1, double x2, double y2, double kakudo) { BoxSenTod(x1, y1, x2, y2, kakudo, 1); }
  // The print frame with the diagonal (x1, y1)-(x2, y2): with printyo 1 every sheet of the
  // canvas's frame type (the sheets the printing pass prints), else the one rectangle.
  void BoxSenTod3(double x1, double y1, double x2, double y2, double kakudo, uint8_t _FPenTyp, uint8_t printyo);
  void BoxSenTod4a(double x1, double y1, double x2, double y2, double kakudo) { BoxSenTod(x1, y1, x2, y2, kakudo, 1); }
  // A device context on the retained image with the canvas pen.
  std::unique_ptr<DeviceContext> Context();
  // While set, every context Context() hands out is clipped to this device rectangle (the
  // previews put back by RedrawRect reach only the redrawn area).
  std::optional<QRect> contextClip;
  // While set, every context Context() hands out records its drawing calls here (tests read the
  // calls, pens and colours of an in-place redraw without a display).
  std::vector<GdiCall>* contextLog = nullptr;

  // The cross-line guide off when shown on the canvas (RingHan neither 0 nor 2).
  void HideRingCursor();

  // ---- Entity commit (entity_commit.cpp) ---------------------------------------------------
  // The routines through which commands and forms add elements. "Clear" empties the undo journal
  // first so that the element opens a new undo step; "listed" elements also enter the display
  // set (data_add), the others do not (cdata_add) and show after the next redraw. They draw
  // nothing. Coordinates are paper millimetres unless said otherwise.
  // A line with the current pen on the write group and layer; always clears; listed.
  void AddLineEntity(Tdrawinp& store, double X1, double Y1, double X2, double Y2);
  // As AddLineEntity with tag sflg2; each of typ, col, glp, lay 0 takes the current value.
  void AddLineEntityEx(Tdrawinp& store, double X1, double Y1, double X2, double Y2, uint8_t typ, uint8_t col,
                       uint8_t glp, uint8_t lay, uint16_t tag, bool clear);
  // As AddLineEntityEx, with the attributes stored as given (0 included).
  void AddLineEntityAttr(Tdrawinp& store, double X1, double Y1, double X2, double Y2, uint8_t typ, uint8_t col,
                         uint8_t glp, uint8_t lay, uint16_t tag, bool clear);
  // As AddLineEntity but unlisted, clearing only when asked.
  void AddLineEntityUnindexed(Tdrawinp& store, bool clear, double X1, double Y1, double X2, double Y2);
  // A box element of two corners; always clears; listed.
  void AddBoxEntity(Tdrawinp& store, double X1, double Y1, double X2, double Y2);
  // The rectangle of unrotated corners (X1, Y1), (X2, Y2) turned about the first by `angle`: one
  // line when the corners share x or y within 1e-4, else four; always clears; listed.
  void AddRotatedBoxLines2(Tdrawinp& store, double X1, double Y1, double X2, double Y2, double angle);
  // The rectangle with opposite corners (X1, Y1), (X2, Y2) whose sides follow `angle`; both given
  // corners stay; clears unless `append`; listed.
  void AddRotatedBoxLines(Tdrawinp& store, bool append, double X1, double Y1, double X2, double Y2, double angle);
  // Real-length entries of other forms (divided by the write group's scale), unlisted, clearing
  // when _Dcls is 0: a line (SenGaibuAdd), a circle or arc (EnGaibuAdd), a point (TenGaibuAdd).
  void SenGaibuAdd(double Xa1, double Ya1, double Xa2, double Ya2, uint8_t Sencol, uint8_t Sentyp, uint8_t _Dcls);
  void EnGaibuAdd(double _X1, double _Y1, double _r, double _henpei, double _s_kaku, double _e_kaku, double _katamuki,
                  uint8_t Sencol, uint8_t Sentyp, uint8_t _Dcls);
  void TenGaibuAdd(double Xa1, double Ya1, uint8_t Sencol, uint8_t Sentyp, uint8_t _Dcls);
  // A text of style _MoziNo (0..60) at a real-length point on the write group and layer, its end
  // point measured from the string (a "##" size suffix included); unlisted, never clears; an
  // empty string or a style outside the table adds nothing.
  void MoziGaibuAdd(double _mx, double _my, double _kakudo, const QString& _Str, uint8_t _MoziNo, uint8_t TateMozi);
  // The same at a paper point with the given style, group and layer (vertical when _y_t > 0);
  // a group, layer or style outside the tables adds nothing.
  void MoziFGaibuAdd(double _mx, double _my, double _kakudo, const QString& _Str, uint8_t _col, uint8_t _glp,
                     uint8_t _Lay, uint8_t _y_t);
  // A circle or arc with the current pen on the write group and layer, each angle wrapped by one
  // turn at most, radius and flattening made absolute; clears when newStep; listed.
  void AddCircleEntity(Tdrawinp& store, bool newStep, double x, double y, double r, double henpei, double s_kaku,
                       double e_kaku, double katamuki);
  // As AddCircleEntity with the given line type, colour and layer, each 0 taking the current one.
  void AddCircleEntityEx(Tdrawinp& store, double x, double y, double r, double henpei, double s_kaku, double e_kaku,
                         double katamuki, uint8_t typ, uint8_t col, uint8_t lay, bool newStep);
  // A point with the current pen on the write group and layer; always clears; listed.
  void CommitPointEntity(Tdrawinp& store, double x, double y);
  // The same without clearing: the point joins the step in progress.
  void AddPointEntity(Tdrawinp& store, double x, double y);
  // A point of line type 1 with the given colour and layer (0: the current one); clears when
  // newStep; listed.
  void AddPointEntityEx(Tdrawinp& store, double x, double y, uint8_t col, uint8_t lay, bool newStep);
  // The list helpers add the elements 0..last of a calculation object's list into the canvas's
  // store as one undo step, opened at the first element actually added (a list that adds nothing
  // leaves the journal alone). Lines, circles and arcs take a 0 colour, line type or layer as the
  // current one, points likewise (line type 1), texts a 0 layer; every element goes on the write
  // group. Other kinds, elements whose group or layer lies outside the tables and texts without
  // a string add nothing but keep their place.
  // Lines on the write layer without their tag; texts whose string is strings[s].
  void CommitElementList(const std::vector<Rdata>& elements, int32_t last, const QStringList& strings);
  // Lines on their own layer with their tag; with `append` the elements join the step in progress.
  void CommitElementListEx(const std::vector<Rdata>& elements, int32_t last, const QStringList& strings, bool append);
  // As CommitElementListEx on a copy of the list whose colour-11 lines become connectors from the
  // line the symbol is placed on (`placedOn`): from its first end for the first, its second end for
  // the later ones, in that line's colour. Returns the records added.
  std::vector<Rdata> CommitLineSymbolElements(std::vector<Rdata> elements, int32_t last, const QStringList& strings,
                                              const Rdata& placedOn);
  // The walk of the list helpers; returns the records added. No strings: texts add nothing.
  std::vector<Rdata> AddElementList(const std::vector<Rdata>& elements, int32_t last, const QStringList* strings,
                                    bool ownLines, bool append);
  // The elements 0..last added by the rules of CommitElementList (texts left out), then drawn in
  // place (lines, circles and arcs; points are not drawn) (element_list_draw.cpp).
  void CommitAndDrawElementList(const std::vector<Rdata>& elements, int32_t last);
  // Draws added records in place in their own line type and pen colour, lines and arcs only;
  // `smooth` draws on the antialiased context.
  void DrawStoredElements(const std::vector<Rdata>& records, bool smooth);

  // ---- Interaction aids: XOR previews and read-point marks (canvas_previews.cpp) -------------
  // The element array as an XOR preview with the pen the caller set: lines in the preview
  // variant of typ, arcs in their own or typ, text frames, points (mode 1: in the background).
  void PreviewElements(std::span<const Rdata> elements, uint8_t typ, uint8_t mode);
  // The same with every element in its own colour and line type (typ only for those without).
  void PreviewElementsStyled(std::span<const Rdata> elements, uint8_t typ, uint8_t mode);
  // The line-symbol preview: lines of pen 11 without a type are drawn from the reference line
  // `reference` (its start for the first, its end for the later ones); never stops early.
  void PreviewMemberElements(std::span<const Rdata> elements, uint8_t typ, const Rdata& reference);
  // The small XOR circle of a read point: kind 0/3 snapped, 1/2 constructed, others nothing.
  void MarkHitPoint(int kind, double x, double y);
  // The point marker of a colour code at a world point (Tend), with the canvas pen.
  void Tend(double x, double y, uint8_t colourCode);
  // Runs `draw` on a render context over the retained image with the canvas pen and brush.
  void WithRenderContext(const std::function<void(RenderContext&)>& draw);
  GdiBrush brush{BrushStyle::Clear, 0};  // the brush of the canvas's own drawing

  // ---- Copy buffer: XOR preview and result drawing (copy_buffer_view.cpp) --------------------
  // Draws the buffer placed by the values (base point Dstart) in XOR on the retained image,
  // stopping at the first check that finds the cursor moved or the middle button held;
  // Sakuga_Kazu is then the last record drawn (-1 for none). `kind` does not change the preview.
  void CopyPreviewDraw(int32_t mode, uint8_t kind, double dx, double dy, double cx, double cy, double kakudo,
                       double sx, double sy);
  // Draws records 0..Sakuga_Kazu again with the same rules, which erases the preview drawn with
  // these values. An empty buffer sets Sakuga_Kazu to 0.
  void CopyPreviewErase(int32_t mode, uint8_t kind, double dx, double dy, double cx, double cy, double kakudo,
                        double sx, double sy);
  // Paints the placed buffer (base point cursor less offset) in copy mode, on the antialiased
  // context when FDi2D_han is on. colourKind 1: the selection colour. outline not 0: lines and
  // arcs of type 9 left out.
  void CopyResultDraw(int32_t mode, uint8_t colourKind, double dx, double dy, double cx, double cy, double kakudo,
                      double sx, double sy, int32_t outline);

  // ---- Colour fills (cad_box.cpp) ------------------------------------------------------------
  // Builds the boundary list of the paint layers from the outlines as they are now (edits do not
  // rebuild it) with the groups' painting methods; iro_cls empties it and forgets the texture
  // pictures. Neither repaints.
  void iro_Keisan();
  void iro_cls();
  // What a fill pass reads of this canvas; `frame` the print frame of a page or metafile.
  FillSource FillSourceOf(const PrintMapping* frame);
  FillTextures fillTextures;  // the texture pictures, decoded once per file
  // What the picture drawers made of the attached pictures (transparent bitmaps, metafile
  // drawings), kept while the pictures live; PictureOptionsOf hands it with the picture switches.
  PictureRenderings pictureRenderings;
  PictureOptions PictureOptionsOf();

  // ---- Interaction aids: the cross-line cursor guide (cursor_guide.cpp) ----------------------
  TRingobj MyRing1;  // the guide's figure
  // Toggles the guide's figure on the screen (XOR), when the setting shows it in this state and
  // it is known to be on the screen (Ring_Switch off); Ring_Switch is left to the caller.
  void DrawRingCursor();
  // Moves the guide to the pointer's world point.
  void MoveRingCursor(double X, double Y);
  // Takes the guide off the screen when the state the canvas is now in does not show it: a state
  // that shows none never draws it again, so one left from the state before would stay.
  void TakeRingOffUnlessShown();
  // A release takes the guide off when it is shown in the range states only.
  void HideRingOnRelease();
  // Forgets the guide point after an erase inside a drag box (setting 1 only).
  void Ring_naibudbl(bool _Han);
  // ---- Interaction aids: cursor shapes (cursor_shapes.cpp) ---------------------------------
  int32_t CursorNo = 0;  // the cursor number shown now (0 the platform's default)
  // Sets the cursor for the state, variant and guide setting when the choice differs.
  void UpdateCursorShape();
  // The cursor number for the current state, or -1 to keep it; consumes the variants 3 and 100.
  int ChooseCursorShape();

  // ---- Interaction aids: grid lines and the grid commands (grid_lines.cpp) -------------------
  TGridobj MyGridobj;  // the grid object
  // Recomputes the grid of the view into gridLines while the grid is shown (the redraw draws it).
  void DrawGrid();
  // The grid base point (dtGridkizyunTen) and grid angle (dtGridKakudo) commands' handlers.
  void dtGridkizyunTen_MouseDown(TShiftState Shift, double X, double Y);
  void dtGridkizyunTen_MouseMove(TShiftState Shift, double X, double Y);
  void dtGridkizyunTen_MouseUp(TShiftState Shift, double X, double Y);

  // ---- Interaction aids: picked points, held views and text search (held_views.cpp) -------
  Tten_drawobj Mytendraw;  // the points a batch command collects by clicks
  bool View_hani_Kotei() const { return FView_hani_Kotei; }  // the held view is on
  // Unless the hold is on, the current view becomes the held view.
  void Ldbai_keisanKotei();
  // The current view: scale, centre, left, bottom, right, top.
  void Ldbai_koteiinput(double& _bairitu, double& _center_x, double& _center_y, double& _Left_x,
                        double& _Left_y, double& _Right_x, double& _Right_y) const;
  // Switches the hold on with the given view as the held one (bai_kei then shows it).
  void Ldbai_koteioutput(double _bairitu, double _center_x, double _center_y, double _Left_x, double _Left_y,
                         double _Right_x, double _Right_y);
  // One line "scale,cx,cy,left,bottom,right,top" per shown text equal to (kensatyp 0) or
  // containing (1) the search string, with a view at least 2 × _haba wide; an empty string
  // leaves the list as it was.
  void TextKensaku_input(const QString& kensastr, QStringList& Myslist, int32_t _haba, int32_t kensatyp);
  // Makes a view of a found text current (and held, while the hold is on) and redraws.
  void TextKensaku_output(double _bairitu, double _center_x, double _center_y, double _Left_x, double _Left_y,
                          double _Right_x, double _Right_y);

  // ---- Interaction aids: both-button drag view actions (both_button_drag.cpp) --------------
  void BothButtonDragStart(TShiftState Shift, double x, double y);
  void BothButtonDragTrack(TShiftState Shift, double x, double y);
  void BothButtonDragExecute(TShiftState Shift, double x, double y);
  bool Mclick_Han() const { return FMclick_Han; }  // a both-button action is in progress

  // ---- Interaction aids: picks and command drag gestures (canvas_picks.cpp, drag_gestures.cpp)
  int32_t PickLineOnlyAt(double x, double y);  // HitLineOnlyAt: store index or -1
  int32_t PickAnyAt(double x, double y);       // HitAnyEntityAt: a line, arc or text
  int32_t PickArcAt(double x, double y);       // HitArcAt: a circle or arc
  int32_t PickEntityAt(double x, double y);    // HitEntityAt with kind 0
  void RunCommandOperation(std::string_view name, bool flag = false);
  // True when a command module has bound the operation of that name (panels ask before they offer
  // the button that runs it).
  bool CommandOperationBound(std::string_view name) const;
  // The gesture tracker a move handler calls first with its state c; true while the move is
  // taken by a gesture (the handler then skips its own move work).
  bool DragGestureTrack(TShiftState Shift, Sbuttontype c, double x, double y);
  // Carries out a pending gesture offer on release (before the release handler of the state):
  // the target's gesture row when one is registered, else the canvas's own.
  void DragGestureExecute(TMouseButton Button, TShiftState Shift, double x, double y);
  // Offers the gesture target from the state `from`, showing the hint by kind (0 none, 1 pop-up,
  // 2 pop-up highlighted, 3 canvas message); true, the tracker's answer.
  bool OfferGesture(Sbuttontype from, Sbuttontype target, const QString& hint, int kind);
  // The second step of a two-point command entered by a gesture: the point snapped at the press
  // becomes Dold (marked) and `state` current waiting for its second point; false, with a
  // message, when no point is there.
  bool SecondPointFromPress(Sbuttontype state);
  bool SnapAtPress(Tpointdbl& p);  // the point snapped at the last press (DNstart)
  Tpointdbl ReadOffset() const;    // the command offset added to read points

  // ---- Interaction aids: point-reading sub-modes and hand-backs (point_reading.cpp) --------
  // The gesture hand-back: the point goes to the interrupted command (state dtsencyuten only).
  void ReturnReadPoint(double x, double y);
  void MidpointReadDown(TShiftState Shift, double x, double y);
  void MidpointReadUp(TShiftState Shift, double x, double y);
  void PointOnLineReadDown(TShiftState Shift, double x, double y);
  void PointOnLineReadUp(TShiftState Shift, double x, double y);
  // The point of a circle in the direction of p from its centre (flattening and tilt ignored).
  static Tpointdbl PointOnCircle(const Rdata& e, const Tpointdbl& p);

  // ---- Interaction aids: point-construction tools (point_construction.cpp) -----------------
  Tpointdbl DNfirst;  // the first point of the point-between-two-points tool
  void dtNitenkan_MouseDown(TShiftState Shift, double x, double y);
  void dtNitenkan_MouseUp(TShiftState Shift, double x, double y);
  // The point-on-line and point-on-circle tools share their press and release handlers.
  void dtSenZyouTen_MouseDown(TShiftState Shift, double x, double y);
  void dtSenZyouTen_MouseUp(TShiftState Shift, double x, double y);
  void dtEnZyouTen_MouseMove(TShiftState Shift, double x, double y);
  // Writes the constructed point DNold into the interrupted command (current again) and calls
  // its handler where the point finishes one of its clicks.
  void HandBackReadPoint(TShiftState Shift, double x, double y);
  // The point carried onto the picked line or text DelsenNo (foot of the perpendicular).
  bool FootOnPickedLine(double& x, double& y);
  // The first circle or arc of an editable layer through the point; toggles its highlight.
  int32_t PickCircleAt(double x, double y);
  // The point carried onto the picked circle DelsenNo in its direction from the centre.
  void PointOnPickedCircle(double& x, double& y);

  // Installs the interaction aids into the hooks of `aids` (canvas_aids.cpp).
  void InstallInteractionAids();

  // ---- Events and notifications --------------------------------------------------------------
  TMouse_dwn Mouse_dwn;
  TMouse_move Mouse_move;
  TMouse_up Mouse_up;
  TBanGo_ClickEvent BanGo_Click;
  TSakuga_ClickEvent Sakuga_Click;
  // Queues a panel notification; it is delivered after the current canvas event has returned,
  // in posting order. Nothing when pmsg_on is off or message_name is "FNO".
  void PostPanelMessage(panel_note::Code code);
  // Runs `task` once the panel has received every notification posted so far (they reach it
  // through the task queue and then the message queue).
  void AfterPanelMessages(std::function<void()> task);

  // ---- Prompts and canvas messages -----------------------------------------------------------
  void Msg(const QString& S);
  QString Hint() const { return hint_; }
  void file_Msg(const QString& S);
  void ShowCanvasMessage(const QString& S, bool highlight);
  void ShowPopupHint(const QString& S, bool highlight);
  void ShortMsg3(const QString& _S, uint8_t colNo);
  void ShortMsg3_cls(uint16_t n, double x, double y);
  QString Caption;  // the text-capture state's result for the viewer forms
  // The canvas shows a figure of a form's own (a fittings form's preview), never the user's
  // drawing: only then may the fitting figure (BuzaiTategukei) empty its drawing.
  bool FigureScratch = false;

  // ---- Texts ------------------------------------------------------------------------------------
  void Filemozi_Yomu(const QString& _fullname, const QString& _name);
  void Moziokosahen();
  // counts[k] := the number of text elements of style k, k = 0..60.
  void MoziKazu(std::array<int, 61>& counts) const;
  void Moziokosahen_copydata();
  // One text record of the copy buffer or of a list being read into it, measured from `strings`.
  void Moziokosahen_Element(Rdata& e, const QStringList& strings);
  void Moziokosahen_Index(int32_t Index);
  void Moziokosahen_Rec(Rmoziko& rec);
  // A restored text keeps the end point its journal record holds, which is a valid one.
  void Moziokosahen_Undo(int32_t, Rdata&) {}
  void MoziCodeHosei(const QString& text, double& L);

  // ---- Fields: command state, pen and drawing target ----------------------------------------
  // The current state, read here and changed through SwitchCommand only.
  const Sbuttontype& FButonType = buttonType_;
  Sbuttontype CMaeButonType = dtDraf;  // the state the cursor was last chosen for
  _M_button SN_button = none, T_button = none, C_button = none;
  uint8_t FPentyp = 1, FPencol = 1, FPenwidth = 1;
  uint8_t FMozi_No = 1;
  int32_t FKomand_ichi = 0;  // request number for the main window
  uint8_t FMhan1 = 0;        // right-click report for the main window
  uint8_t _shift_typ = 0;
  bool Shift_Han = false, ALT_han = false, FMclick_Han = false, Hazime_button = false;
  int32_t FMDra_ichi = 0, ido_k = 0;
  uint8_t Dra_ichi = 0;
  bool Mc_Switch = false, Dragg_Switch = false;
  bool PP_Switch = false, rensun_Switch = false;
  bool Mo_Switch = false, Hit_Switch = false, Hit_Hantei = false, Hit_Hantei2 = false;
  bool Hint_Hantei = false, Mido_copy = false;
  RkoteiSun SunPo;
  RHenpointdate HenPo;

  // ---- Fields: view ---------------------------------------------------------------------------
  double mm = 0;         // device pixels per screen millimetre
  double Fbairitu = 0;   // display scale (property bairitu)
  double cadbox_width = 0, cadbox_height = 0;  // client size in screen millimetres
  double left_x = 0, left_y = 0, Right_x = 0, Right_y = 0;  // visible world box
  double center_x = 0, center_y = 0;
  double H_bairitu = 0, H_center_x = 0, H_center_y = 0;  // held view
  double H_Left_x = 0, H_Left_y = 0, H_Right_x = 0, H_Right_y = 0;
  double Me_Left_x = 0, Me_Left_y = 0, Me_Right_x = 0, Me_Right_y = 0;      // previous views
  double Me2_Left_x = 0, Me2_Left_y = 0, Me2_Right_x = 0, Me2_Right_y = 0;
  double Mouseichi_x = 0, Mouseichi_y = 0;  // world point of the last pointer move
  bool Me_han = false;
  uint16_t bai_kaisu = 0, dai_kaisu = 0, sai_kaisu = 0;
  int32_t mabiku_kan = 0;
  uint8_t Wheel_UD_LR = 0;  // wheel mode: 0 zoom, 1 vertical pan, 2 horizontal pan
  double kakudairitu = 1;   // logical pixels per inch / 96
  bool FView_hani_Kotei = false, Fscl_han = false;
  int32_t FWheel_typ = 0, FWheel_kasoku = 0, Fkey_kasoku = 0;
  uint16_t FDridoL1 = 0, FDridoL2 = 0;
  bool FUpsensentaku = false;
  uint8_t FcursorHan = 0, CFcursorHan = 0, Fcoman_kirikae = 0;

  // ---- Fields: paper and printing ----------------------------------------------------------
  TRRpapa Fpapa{};  // the paper table
  double FPrintbairitu = 1.0, Print_width = 0.1, Print_Height = 0.1, Pmm_x = 0, Pmm_y = 0;
  double Pleft_x = 0, Pleft_y = 0, PRight_x = 0, PRight_y = 0;
  int32_t Print_HeightPixel = 0;
  uint8_t FPrintSeniro = 0, FPrintMoziiro = 0, FPrintSenno = 0, FPrintMozino = 0, Fprint_htyp = 0;
  bool FPrintKaiten = false;
  int32_t Fpaki_x = 0, Fpaki_y = 0, Fpr_mai_x = 0, Fpr_mai_y = 0;

  // ---- Fields: colours and interaction aids --------------------------------------------------
  // The background (Color), selection colours (FSentakucol..4), the guide colour (FRingcol), the
  // grid colours (FGridcolor1, FGridcolor2), the antialiased context switches (FDi2D_han,
  // FDi2Dsai_han) and the drawing options (Ftensen_mabiki, FDothyouzi, FBitDrawtyp, FBittukatyp,
  // FNakaZokuMusi) live in drawSettings.
  uint8_t FRing_han = 0, FGridview = 0;
  bool FGridType = false;
  int32_t FGridviewHaba = 0;
  _ColBan FSenUrakesicol;
  // The fill switches Firo_Check (outlines instead of fills) and FGra_on (fills shown) live in
  // drawSettings, which the redraw reads.
  bool FStrWakuView = false;
  int32_t FGraSensai1 = 0, FGraSensai2 = 0, FGraPSensai = 0;
  double Ring_kakudo = 0;
  Tpointdbl Ringold;
  bool Ring_NaiGai = false, Ring_Switch = false;

  // ---- Fields: command options ---------------------------------------------------------------
  bool FHorakuHan = false, FHorakuHanDel = false, FpriMoziOkime = false;
  uint8_t FSinsikuTyp = 0, FSenUrakesi = 0, FGkasen = 0, FBoxHouraku = 0;
  bool FOfsetRen = false, FDGamen_LR = false, Fbubunhan = false;
  uint8_t Fyakakugoto = 0, Fstock_no = 0;
  bool FEnsyukiten = false, Fjpgtobmp = false, FhatchHozi = false;
  bool Fsenzyohit = false, Ftanren_Han = false;
  QString Fmessage_name = QStringLiteral("FNO");  // class name of the notification target
  bool Fpmsg_on = false;                          // notifications on

  // ---- Fields: points of the running command -------------------------------------------------
  // A cancel keeps these: each is a working point of the step now running, written by the press,
  // move or pick that starts the step before a handler of that step reads it, so a value left by
  // another command is never read (the switch test runs every bound state after every other). The
  // shared points a handler may read before writing live in CommandInFlight and are reset.
  Tpointdbl start, old, old2, Dkstart;
  Tpointdbl DNstart, DFNstart, DNold, Dhitten, DrNold;  // DNstart: the last press, read by gestures
  TpointdblE DDold, SunP1, SunP2;
  TpointDblDbl Sun_sen1, Sun_sen2, Hit_sen, Wsen_left, Wsen_right;
  double _ptx = 0, _pty = 0, Hb_x = 0, Hb_y = 0, su_x = 0, su_y = 0, su_x2 = 0, su_y2 = 0;
  double Mozid = 0, sen_kankaku = 0;
  uint8_t _MaeEnHitTyp = 0;  // the kind of the last circle-point hit, reported beside _ptx/_pty
  QPoint HintPt;  // screen position of the last press: where the next hint pops up, in any state

  // ---- Fields: working data of individual commands -------------------------------------------
  // A cancel keeps these too, each for the reason beside it.
  // Written by the pick that starts a step and read only after it (text join, continuous line
  // end, dimension side, parametric range, polygon range, text join order): never read stale.
  Rdata Hiroi_Data, HEndata;
  bool HEncenterHan = false, Hiki_LRHan = false;
  bool Paramet_Han = false, FpgHani_Han = false;
  bool FMRenketuType = false, FmoziSakiAto = false;
  // The continuous copy: placing again after a placement is the user's choice for the next runs.
  bool RenzokucopyHan = false;
  // The area and table outputs leave their table in the copy buffer for dtcopyMenseki: placing it
  // opens its own undo step (true), or joins the step in which the output wrote its labels (false),
  // so that one undo takes labels and table together and never the user's step before them.
  // Set by the output just before it switches to dtcopyMenseki, so it survives that switch.
  bool placingOpensStep = true;
  // A range is remembered for the next range command ("previous range"): kept on purpose.
  bool Hani_kiokuAru = false;
  // The copy preview's parallel/perpendicular choice as it was drawn (its erase draws the same),
  // and the centre line's kind the picks worked out: both written by the step that reads them.
  int32_t HHeikoEncyoku = 0, Cyusen_ban = 0;
  // Held values (angle, axis angle, the last circle's radius, flattening, arcs, tilt, line type
  // and colour) that a command offers again at its next run or hands back to the panel.
  double HH_zikukaku = 0, HHkakudo = 0, HHEn_r = 0, HHEn_henpei = 0, HHEn_f_kaku = 0;
  double HHEn_e_kaku = 0, HHEn_katamuki = 0;
  uint8_t HHEn_typ = 0, HHEn_col = 0;
  // The pen the polygon command saves and puts back within one commit; never held across events.
  uint8_t BFPencol = 0, BFpentyp = 0;
  // The group and layer the text command writes to, taken when it starts.
  uint8_t MoziWriteGrupe_No = 0, MoziWriteReiya_No = 0;
  // Working values of the dashed-line stepping, set at each line drawn: not command state.
  int32_t ptyp = 0, Cnt = 0, ppitch_a1 = 0, paki = 0, ppitch_b1 = 0, ppitch_c1 = 0;  // line types
  // The group scales of a pasted buffer, written when a buffer is stocked and read only with it.
  TRScale MaeGrupe_Scale{};
  std::array<QString, 8> tate_s;  // glyphs looked up for vertical text: a cache, not command state

  // ---- Owned objects --------------------------------------------------------------------------
  TMoziViewobj MyMoziView, MyMoziView2;  // text layout engines
  // Long-lived calculation objects: emptied by a cancel, freed with the canvas.
  OwnedObject MyRenZokuSen, MyTakakukei1, MyEnKiten1;
  // The tidy commands' working lists, kept between runs so that a run writes into memory in place.
  OwnedObject MySenSeiri;
  TSupuLineobj MySpline;  // points of curves and polygons, emptied by a cancel
  // Per-command calculation objects: nil, or the one live object of the running command.
  OwnedObject MySokuteiMen, Sunpoview, FukuEnview, MyHachiTen, MySikichiMen, MyYukaMen;
  OwnedObject MyMoziSetuDan, MySesenTenen, MySesenEnEn, MyKakuSokutei, MyBuzai, MyRenSunpoSen;

  // ---- The text command's preview frame (commands/text_command.cpp) -----------------------
  // The frame on screen while pm_switch is false, as it was drawn, so that it is erased exactly
  // even after the panel changed the string, style, direction or angle.
  struct MoziPreviewFrame {
    TpointDblDbl hd;      // base line
    double h = 0;         // height across it
    uint8_t y_t = 0;      // 32 vertical
    uint32_t colour = 0;  // the pen colour before the XOR
  } moziPreviewShown;

  // ---- The cut-out range's outline (commands/cut_out_commands.cpp) ------------------------
  bool KiriSenShown = false;  // the outline of Kiri_sen1 is on the screen

  // ---- The column read of the text collection (commands/text_collection_commands.cpp) -------
  double Torikomi_x = 0;  // x of the first text of the last first-column read

  // The ports (never null after construction).
  const CanvasPorts& ports() const { return ports_; }

 private:
  Sbuttontype buttonType_ = dtDraf;  // FButonType
  // The full drawing pass on the retained image, clipped to contextClip while an area is redrawn:
  // its set-up (paper, display set, grid; true when nothing is in view) and its drawing.
  bool DrawingPass();
  bool SetUpPass();
  void DrawSetUpPass();
  // The entries of the display set that can paint inside the device rectangle, in their order.
  void AreaDisplaySet(const QRect& rect, TRsakuga& out);
  // The world rectangle AreaDisplaySet searches for the device rectangle: widened by the reach of
  // the pen and the point mark, so that it keeps every element whose pixels reach the area.
  AreaBox AreaSearchBox(const QRect& rect) const;
  // While set, the entries the area being redrawn draws, in place of AreaDisplaySet's, and the
  // records they index when not the store's (null): the pan works out the entries of all its
  // areas in one go and draws each area from its records gathered in order.
  const TRsakuga* areaEntries_ = nullptr;
  const std::vector<Rdata>* areaRecords_ = nullptr;
  void FlushPendingRedraw();  // draws the areas RedrawRect gathered during the event
  void RedrawNow(const QRect& area);
  QRect pendingRedraw_;
  // The picture of the last whole drawing pass, before the previews, and what it was drawn from
  // (pan_reuse.cpp): a pan by whole pixels shifts it and draws only what it cannot reuse.
  std::unique_ptr<KeptPass> keptPass_;
  bool passWhole_ = false;  // the last DrawingPass drew its whole display set
  // The last pan of a pan drag broke its pass off: a held middle button stops a pass so that the
  // drag's next step comes at once, so the picture may hold part of the view until the release.
  bool panCut_ = false;
  bool panReused_ = false;
  void KeepPassPicture();
  // The whole pass on a thread of its own (worker_pass.cpp): whether this view's may be drawn
  // there (a canvas that hears from workers, neither recording nor drawing an area); its start
  // from the display set the canvas refreshed (`smoothAfter`: the plain picture of a smoothed
  // view, whose smoothed one follows its swap); its cancel; its end on the canvas's thread.
  bool WorkerPassDeferrable() const;
  bool StartWorkerPass(bool smoothAfter);  // false when no thread could be had
  void CancelWorkerPass();
  void WorkerRecordsChange();
  void WorkerPassEnded(uint64_t serial);
  // What a whole pass leaves for the running command: its previews put back on the new picture.
  void PutPreviewsBack();
  std::unique_ptr<WorkerPass> worker_;
  uint64_t workerSerial_ = 0;
  bool viewStep_ = false;  // a key or wheel step is drawing its view
  void PaintViewStep(bool _han);  // Paint_original for a key or wheel step
  // The pan from the kept picture, when the view moved by whole pixels and nothing else changed;
  // false when a whole pass must be drawn instead. `empty` as DrawingPass returns it.
  bool PanFromKeptPass(bool& empty);
  void DrawBothButtonBox(const Tpointdbl& a, const Tpointdbl& b);  // the XOR rubber box
  // The point reading of a gesture release (midpoint of a line, two-point sub-mode, circle point).
  void GesturePointRead(Sbuttontype target, TShiftState Shift, const Tpointdbl& ofs);
  // Writes the point into the interrupted command's pending points through the interrupted
  // state's hand-back row; true when the row wrote (the interrupted state is current again).
  bool HandBackPoint(HandBackSource src, const Tpointdbl& P, double releaseX, double releaseY);
  // A construction click: left the cursor, right a snapped point (marked); false when nothing.
  bool ConstructionRead(TShiftState Shift, double x, double y, Tpointdbl& out);
  void FinishConstruction(TShiftState Shift, double x, double y);
  bool RingShownInState() const;  // the guide setting shows the guide in the current state
  void DrawRingEntries(size_t from, size_t to);  // XORs entries [from, to) of the guide
  void FlushNotifications();
  void EraseRubberBand();
  // Each field of the held view with the view field it holds.
  std::array<std::pair<double*, double*>, 7> HeldViewFields();

  std::unique_ptr<Drawing> drawing_;
  HandlerTable handlers_;
  CanvasPorts ports_;
  struct NullPorts;
  std::unique_ptr<NullPorts> nullPorts_;
  QImage image_;
  int32_t width_ = 0, height_ = 0;
  QString hint_;
  int eventDepth_ = 0;
  bool workerEndWaiting_ = false;  // the worker pass ended during an event
  bool pictureAwaited_ = false;    // the last Drawit left the picture to a pass on its own thread
  bool drawHere_ = false;          // every pass on the canvas's thread (after a pass threw on its own)
  std::vector<int> pendingMessages_;
  CommandRecords inFlightRecords_, keptRecords_;
};

// A canvas event: notifications posted during it are handed over when the outermost one ends.
class TcadBox::EventScope {
 public:
  explicit EventScope(TcadBox& box) : box_(box) { ++box_.eventDepth_; }
  ~EventScope() {
    if (--box_.eventDepth_ == 0) {
      box_.FlushPendingRedraw();
      if (box_.workerEndWaiting_) box_.FinishWorkerPass();
      box_.FlushNotifications();
    }
  }
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

 private:
  TcadBox& box_;
};

}  // namespace kelvo
