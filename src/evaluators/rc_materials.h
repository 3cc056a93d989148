// The reinforced-concrete materials: allowable stresses of a concrete grade and kind
// (Tconckyoudo), of a reinforcing-bar grade (Ttekinkyoudo), and the section of one bar size
// (Ttekin_dan). Stresses are in hundredths of a newton per square millimetre (Fc 18 is 1800).
#pragma once

#include <QString>

#include <cstdint>

namespace kelvo {

// Allowable stresses of concrete: created empty, filled by Setcon.
class Tconckyoudo {
 public:
  QString _conckyomei;  // grade name ("FC-18" .. "FC-27")
  QString _concsyumei;  // kind name ("普通ｺﾝｸﾘｰﾄ", "１種軽量ｺﾝｸﾘｰﾄ" ..)
  uint8_t _c_kyodo = 0;   // grade code
  uint8_t _c_syurui = 0;  // kind code
  double _cLfc = 0;   // long-term compression
  double _cLfs = 0;   // long-term shear
  double _cuLfa = 0;  // long-term bond of top bars
  double _cdLfa = 0;  // long-term bond of other bars
  double _csfc = 0;   // short-term compression
  double _csfs = 0;   // short-term shear
  double _cusfa = 0;  // short-term bond of top bars
  double _cdsfa = 0;  // short-term bond of other bars
  double _Ec = 0;     // Young's modulus, N/mm² (kept for the record; no calculation reads it)
  double _G = 0;      // shear modulus, N/mm² (likewise)

  // Stores the grade and kind codes, then sets names, stresses and moduli. `ganma` is the unit
  // weight (kN/m³) of a lightweight concrete; 0 or less takes the usual weight of the kind.
  void Setcon(uint8_t Mykyoudo, uint8_t Mysyurui, double ganma);

 private:
  void KyodoSet();
  void YangSet(double ganma);
};

// Allowable stresses of reinforcing bars: created empty, filled by Settetu.
class Ttekinkyoudo {
 public:
  QString _kyoudomei;     // grade name ("SD295", "SD345")
  uint8_t _t_Kyodo = 0;   // grade code
  double _tLft = 0, _tLfc = 0, _tLfs = 0;  // long-term tension, compression, shear reinforcement
  double _tsft = 0, _tsfc = 0, _tsfs = 0;  // short-term counterparts

  // Stores the grade code and sets the stresses; a code above 2 changes nothing else.
  void Settetu(uint8_t Mykyoudo);

 private:
  void KyodoSet();
};

// One bar size (or two sizes placed alternately, as their means): created empty, filled by Settekin.
class Ttekin_dan {
 public:
  QString _tekinmei;      // size name ("D10", "D10,13" ..)
  uint8_t _t_syurui = 0;  // size code
  double _t_danmen = 0;   // area of one bar, cm²
  double _t_syucyo = 0;   // perimeter of one bar, cm
  double _t_weight = 0;   // mass, kg/m

  // Stores the size code and sets the section; a code above 10 changes nothing else.
  void Settekin(uint8_t Mysyurui);

 private:
  void DanmenSet();
};

}  // namespace kelvo
