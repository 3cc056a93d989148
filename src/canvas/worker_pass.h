// A whole drawing pass on a thread of its own: drawn into a picture of its own while the canvas
// shows the picture it has and answers its input, and swapped in when complete.
#pragma once

#include "canvas/pan_reuse.h"
#include "drawing/drawing.h"
#include "platform/gui/gdi.h"
#include "render/colour_fills.h"
#include "render/draw_settings.h"
#include "render/pictures.h"
#include "render/view_transform.h"

#include <QImage>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kelvo {

struct WorkerPass final : RecordsWatch {
  // Set up on the canvas's thread before the thread starts, so that the canvas may change its
  // drawing meanwhile: the look of the drawing (pens, text styles, free fonts, scales, layer states
  // and strings; its element list stays empty), the fills' boundaries when fills are shown, the
  // picture slots, the display set and the grid lines. The records are the store's own, read in
  // place: the store tells the pass before it changes or moves them (BeforeRecordsChange), and the
  // pass stops then, to start again from the records as they are. Fills and pictures changed
  // meanwhile are found as the pass ends, which then starts again.
  Drawing drawing;
  const std::vector<Rdata>* records = nullptr;
  TRsakuga set;
  std::vector<Rdata> gridLines;
  bool grid = false;
  DrawSettings settings;
  ViewTransform view;
  GdiPen pen;
  // The plain picture of a step with smoothing on: its antialiased picture follows its swap.
  bool smoothAfter = false;
  PassLook look;  // the canvas's look when the pass began: a change since makes the picture stale
  QImage picture;  // the pass's pixels, kept from pass to pass
  // What the fills and pictures make of their files, the pass's own (the canvas's thread keeps
  // its own for what it draws itself), kept from pass to pass.
  FillTextures fillTextures;
  PictureRenderings pictureRenderings;
  PictureOptions pictureOptions;
  bool fills = false;          // fills (or their outlines) shown: the boundaries were copied
  bool fillsTooLarge = false;  // an area lay too far out to paint: the canvas says so at the swap
  std::atomic<bool> cancel{false};
  bool failed = false;   // the pass threw: its picture is left unused
  std::string failure;   // what it threw, said once on the canvas's thread
  bool failureSaid = false;  // a failure was said: a fault that repeats at every pass is said once
  bool changed = false;  // the records changed under the pass: it is drawn again
  bool inFlight = false;  // started and not yet swapped in or dropped
  const ElementList* watched = nullptr;  // the list the pass reads, while it watches it
  uint64_t serial = 0;  // which pass of the canvas this is
  std::thread thread;
  // Told when the records are about to change (on the canvas's thread): the canvas stops the pass.
  std::function<void()> onRecordsChange;
  void BeforeRecordsChange() override {
    if (onRecordsChange) onRecordsChange();
  }
};

// The smoothing switch and the antialiased context off for the plain picture of a smoothed view
// (when `plain`), put back at the scope's end.
struct PlainForNow {
  DrawSettings& settings;
  bool keptSmooth, keptContext;
  PlainForNow(DrawSettings& s, bool plain) : settings(s), keptSmooth(s.FDi2Dsai_han), keptContext(s.FDi2D_han) {
    if (plain) MakePlain(s);
  }
  ~PlainForNow() {
    settings.FDi2Dsai_han = keptSmooth;
    settings.FDi2D_han = keptContext;
  }
  // The plain picture goes the plain context's way (remembered glyphs, no smoothing set-up), as a
  // step without smoothing does: it shows as soon as that step's would.
  static void MakePlain(DrawSettings& s) { s.FDi2Dsai_han = s.FDi2D_han = false; }
  PlainForNow(const PlainForNow&) = delete;
  PlainForNow& operator=(const PlainForNow&) = delete;
};

// The screen's fills in the parts of a whole pass (RedrawOptions::fills), on the canvas's thread
// or the pass's own: pass 0 on the plain context; 1 the textures and hatches before the smoothed
// batch, true when it ran; 2 the solid fills and gradients in it.
bool ScreenFills(RenderContext& rc, const FillSource& fills, int pass, bool ran);

// Runs on the pass's thread as it begins, before it draws; tests hold the pass there. It is given
// the pass's cancel flag, which it should heed. Null by default.
using WorkerPassStartHook = std::function<void(const std::atomic<bool>& cancel)>;
WorkerPassStartHook& WorkerPassStart();

}  // namespace kelvo
