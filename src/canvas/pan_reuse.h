// The picture a pan reuses: the canvas's last whole drawing pass before the previews went on it,
// with the view it was drawn in and everything beside the view that the pass drew from.
#pragma once

#include "canvas/pan_areas.h"
#include "drawing/drawing.h"
#include "render/draw_settings.h"
#include "render/view_transform.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace kelvo {

// What a drawing pass draws from beside the view's place; two passes with equal looks draw the
// same pixels at the same place in the drawing.
struct PassLook {
  const Drawing* drawing = nullptr;
  uint64_t generation = 0;  // of the elements (any write moves it on)
  size_t elements = 0;
  qsizetype strings = 0;
  RRead_Check layers{};
  DrawSettings settings;
  PenTables pens;
  TRRmoziretu2 styles{};
  RkobetuFont fonts{};
  TRScale scales{};
  friend bool operator==(const PassLook&, const PassLook&) = default;
};

class TcadBox;

// The look of the canvas's drawing and settings now.
PassLook LookOf(const TcadBox& b);

struct KeptPass {
  QImage picture;  // the pass's pixels, kept in one buffer from pass to pass
  ViewTransform view;
  PassLook look;
  bool valid = false;
  // Whether some string holds codes (a text then lays out what the file name or the clock says,
  // which a kept picture may no longer show), for one generation of the elements and strings.
  uint64_t codesGeneration = ~uint64_t{0};
  qsizetype codesStrings = -1;
  bool codes = true;
  // The records of the area a pan draws again, gathered in the order they are drawn, and the
  // entries over them: kept from pan to pan, since fresh memory costs more to touch than to reuse.
  std::vector<Rdata> areaRecords;
  TRsakuga areaOrder;
  // What the last pan that reused the picture drew again; its entries are the pan's own working
  // list, kept here from pan to pan like the records above.
  PanRedrawn redrawn;
};

}  // namespace kelvo
