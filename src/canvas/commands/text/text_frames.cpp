// Frames around every selected text of the drawing.
#include "canvas/commands/text/text_frames.h"

#include "canvas/commands/busy_cursor.h"
#include "canvas/commands/text/text_place.h"

#include <vector>

namespace kelvo {

// Collects the selected texts, computes the enclosure parts for each and commits them to the
// store. Dcls runs once before the loop and the repaint once after it, so all the frames form a
// single undo step.
void Moziwakuwrite(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  store.Dcls();
  {
    const BusyCursor busy;
    store.akamoji_data_syutoku();
    const TRsakuga picked = store.FakasenData2;
    for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
      if (it->DataBan < 0 || size_t(it->DataBan) >= store.Fdata.size()) continue;
      const Rdata text = store.Fdata[size_t(it->DataBan)];  // a copy: the commits grow Fdata
      if (text.ztyp != DrMozi || text.no >= kTextStyles) continue;
      const Rmoziretu2& style = box.FMyMoziRetu()[text.no];
      // Sizes are tenths of a millimetre: takasa 35 gives 3.5 mm. The text's own string is not
      // consulted, so a "##" override does not alter the frame.
      const double h = (text.y_t == 32 ? style.Haba : style.takasa) * 0.1;
      for (const PlacedFramePart& f : PlaceTextEnclosure(box, box.SunPo.Mozi_Waku_syu, text.mx1, text.my1, text.mx2,
                                                         text.my2, h, text.kakudo))
        CommitFramePart(box, store, f, false);
    }
    box.Paint_original(false);
  }
}

}  // namespace kelvo
