// Stretching a line or arc so that one end reaches a target while the other end stays.
#pragma once

#include "calc_objects/calc_records.h"

#include <cstdint>

namespace kelvo {

// Created with the pick point and the target; Seninput or Eninput computes at once. Which end
// moves follows from where the element was picked. A stretch that would leave a line without
// length, turn an arc into a whole figure, or needs a foot on a line too short to have one
// gives no result: kekaOK() is false and the result record is the unchanged input.
class TSinsyukuobj {
 public:
  TSinsyukuobj(double _ax1, double _ay1, double _ax2, double _ay2, double _SikakuHani);

  // Stretches a line / an arc (Eninput) and keeps the result.
  void Seninput(double _x1, double _y1, double _x2, double _y2, uint8_t _typ, uint8_t _col,
                uint8_t _glp, uint8_t _lay);
  void Eninput(double _ex, double _ey, double _er, double _henpei, double _kaisikaku,
               double _syurokaku, double _katamuki, uint8_t _typ, uint8_t _col, uint8_t _glp,
               uint8_t _lay);

  const Renkodata& Kekaendata() const { return FKekaendata; }  // the stretched arc
  const RSendata& Kekasendata() const { return FKekasendata; }  // the stretched line
  uint8_t Sentyp() const { return FSentyp; }  // 0 the last input was a line, 1 an arc
  bool kekaOK() const { return FKekaOK; }  // the stretch gave a result

  double ax1 = 0, ay1 = 0;  // pick point
  double ax2 = 0, ay2 = 0;  // target
  double SikakuHani = 0;    // pick-box size; the stretch itself does not use it
  Renkodata endata;  // the arc given to Eninput
  RSendata sendata;  // the line given to Seninput

 private:
  Renkodata FKekaendata;
  RSendata FKekasendata;
  uint8_t FSentyp = 0;
  bool FKekaOK = false;
};

}  // namespace kelvo
