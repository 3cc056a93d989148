// The concrete, bar-grade and bar-size tables and the allowable-stress rules.
#include "evaluators/rc_materials.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Design strength of a grade code in hundredths of N/mm²; 0 for a code without a grade.
double DesignStrength(uint8_t grade) {
  switch (grade) {
    case 0: case 1: return 1800;
    case 2: return 2100;
    case 3: return 2400;
    case 4: return 2700;
    default: return 0;
  }
}

}  // namespace

void Tconckyoudo::Setcon(uint8_t Mykyoudo, uint8_t Mysyurui, double ganma) {
  _c_kyodo = Mykyoudo;
  _c_syurui = Mysyurui;
  KyodoSet();
  YangSet(ganma);
}

void Tconckyoudo::KyodoSet() {
  double shear = 1.0;
  switch (_c_syurui) {
    case 0: case 1: _concsyumei = QStringLiteral("普通ｺﾝｸﾘｰﾄ"); break;
    case 2: _concsyumei = QStringLiteral("１種軽量ｺﾝｸﾘｰﾄ"); shear = 0.9; break;
    case 3: _concsyumei = QStringLiteral("２種軽量ｺﾝｸﾘｰﾄ"); shear = 0.9; break;
    case 4: _concsyumei = QStringLiteral("３種軽量ｺﾝｸﾘｰﾄ"); shear = 0.8; break;
    case 5: _concsyumei = QStringLiteral("４種軽量ｺﾝｸﾘｰﾄ"); shear = 0.8; break;
    default: break;
  }
  // A grade without a table row leaves the grade name and every stress as they were.
  static const char16_t* const kNames[] = {u"FC-18", u"FC-18", u"FC-21", u"FC-24", u"FC-27"};
  static const double kLongCompression[] = {600, 600, 700, 800, 900};
  if (_c_kyodo >= 5) return;
  _conckyomei = QString::fromUtf16(kNames[_c_kyodo]);
  _cLfc = kLongCompression[_c_kyodo];
  const double Fc = DesignStrength(_c_kyodo);

  _cLfs = shear * std::min(Fc / 30, Fc / 100 + 50);
  const double topFormula = std::min(Fc / 15, 2 * Fc / 75 + 90);
  const double otherFormula = std::min(Fc / 10, Fc / 25 + 135);
  if (_c_syurui == 4 && _c_kyodo >= 2) {
    _cuLfa = 14.0;
    _cdLfa = 21.0;
  } else if (_c_syurui == 5) {
    _cuLfa = 9.0;
    _cdLfa = 13.5;
  } else {
    // Kinds above 5 have no bond rule of their own; they take that of normal concrete.
    _cuLfa = topFormula;
    _cdLfa = otherFormula;
  }
  _csfc = 2 * _cLfc;
  _csfs = 1.5 * _cLfs;
  _cusfa = 1.5 * _cuLfa;
  _cdsfa = 1.5 * _cdLfa;
}

void Tconckyoudo::YangSet(double ganma) {
  // Ec = 33500 (γ/24)² (Fc/60)^(1/3) N/mm² and G = Ec / (2 (1 + 0.2)); normal concrete weighs
  // 23 kN/m³ unless a lightweight kind brings its own weight.
  const double Fc = DesignStrength(_c_kyodo) / 100;
  if (Fc <= 0) return;
  const double gamma = (_c_syurui >= 2 && _c_syurui <= 5 && ganma > 0) ? ganma : 23.0;
  _Ec = 33500.0 * (gamma / 24) * (gamma / 24) * std::cbrt(Fc / 60);
  _G = _Ec / 2.4;
}

void Ttekinkyoudo::Settetu(uint8_t Mykyoudo) {
  _t_Kyodo = Mykyoudo;
  KyodoSet();
}

void Ttekinkyoudo::KyodoSet() {
  if (_t_Kyodo > 2) return;
  const bool sd345 = _t_Kyodo == 2;
  _kyoudomei = sd345 ? QStringLiteral("SD345") : QStringLiteral("SD295");
  _tLft = _tLfc = sd345 ? 21600 : 19600;
  _tLfs = 19600;
  _tsft = _tsfc = sd345 ? 34300 : 29400;
  _tsfs = 29400;
}

void Ttekin_dan::Settekin(uint8_t Mysyurui) {
  _t_syurui = Mysyurui;
  DanmenSet();
}

void Ttekin_dan::DanmenSet() {
  struct Row {
    const char16_t* name;
    double area, perimeter, weight;
  };
  static const Row kRows[] = {
      {u"D10", 0.713, 3.0, 0.56},      {u"D10", 0.713, 3.0, 0.56},     {u"D10,13", 0.9915, 3.5, 0.7775},
      {u"D13", 1.27, 4.0, 0.995},      {u"D13,16", 1.63, 4.5, 1.2775}, {u"D16", 1.99, 5.0, 1.56},
      {u"D16,19", 2.43, 5.5, 1.905},   {u"D19", 2.87, 6.0, 2.25},      {u"D19,22", 3.37, 6.5, 2.65},
      {u"D22", 3.87, 7.0, 3.04},       {u"D25", 5.07, 8.0, 3.98}};
  if (_t_syurui > 10) return;
  const Row& r = kRows[_t_syurui];
  _tekinmei = QString::fromUtf16(r.name);
  _t_danmen = r.area;
  _t_syucyo = r.perimeter;
  _t_weight = r.weight;
}

}  // namespace kelvo
