// The offset of a circle, arc or ellipse by a width towards the side of a point.
#pragma once

#include "calc_objects/calc_records.h"

namespace kelvo {

// Created once with the reference figure; EnKeisan may be called any number of times (the
// canvas calls it on every mouse move) and always starts again from the reference.
class TFukuenobj {
 public:
  TFukuenobj(double _ax, double _ay, double _ar, double _henpei, double _kaisikaku,
             double _syurokaku, double _katamuki);

  // The reference shrunk by _whaba when (_mx, _my) lies inside its circle, grown otherwise. A
  // result without a positive radius (or not a finite number) is refused: kekaOK() is false
  // and kekaendata() is an all-zero record.
  void EnKeisan(double _mx, double _my, double _whaba);

  const Renkodata& Kizyunendata() const { return FKizyunendata; }  // the reference figure
  const Renkodata& kekaendata() const { return Fkekaendata; }       // the last result
  bool kekaOK() const { return FKekaOK; }                           // the last result is valid

 private:
  Renkodata FKizyunendata;
  Renkodata Fkekaendata;
  bool FKekaOK = false;
};

}  // namespace kelvo
