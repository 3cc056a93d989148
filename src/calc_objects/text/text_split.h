// The character of a placed text under a picked point and the text edited there: cut in two,
// one character stepped, deleted or preceded by a "1" (TMoziSetuDanobj).
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace kelvo {

// Text split calculation. Every UTF-16 unit of the stored string is one cell, full or half
// width, laid one after another from the start point along the text's angle with the style's
// width and spacing (in-text codes and a "##" suffix are ordinary characters here). The
// constructor computes everything; callers read FHenStr1 (empty: nothing to commit).
class TMoziSetuDanobj {
 public:
  // The edits the calculation knows, by their mode byte.
  enum Mode : uint8_t { Cut = 0, StepDown = 1, StepUp = 2, DeleteChar = 3, InsertOne = 10 };

  // _Moziinp the text element, _str its stored string, _MyMoziRetu the drawing's text styles
  // (at most 61 are copied), (_mx, _my) the picked point, _y_t the vertical flag (32 exchanges
  // width and height of every copied style), _typ the mode.
  TMoziSetuDanobj(const Rdata& _Moziinp, const QString& _str, std::span<const Rmoziretu2> _MyMoziRetu, double _mx,
                  double _my, int32_t _y_t, uint8_t _typ);

  Rdata Moziinp;                          // copy of the text element
  std::array<Rmoziretu2, 61> MoziRetu{};  // copy of the text styles (width and height exchanged when vertical)
  int32_t MoziRetuCount = 0;              // how many styles were copied
  double hmx = 0, hmy = 0;                // the picked point
  QString Hstr;                           // the string as stored
  int32_t FMozi_ichi = 0;                 // after a cut: UTF-16 units before the cut
  double FSet2_x = 0, FSet2_y = 0;        // start of the edited character; after a cut, of the second part
  QString FHenStr1;                       // the first part after a cut, else the whole edited string
  QString FHenStr2;                       // the second part after a cut, else the tail behind the edit

 private:
  // The unit (0-based) whose start lies strictly nearer the foot of the pick than the tolerance
  // of its width class (fw × fullFactor, fw × halfFactor); -1 when none. Sets FSet2_x/FSet2_y
  // and wide for the unit found.
  int32_t Designate(double fullFactor, double halfFactor, bool& wide);
  void SetuDanKeisan();                 // mode 0
  void NanberingKeisan(bool up);        // modes 1 and 2
  void SakuzyoSounyuKeisan(bool insert);  // mode 3 (delete) and mode 10 (insert)
};

}  // namespace kelvo
