// The steel catalogues as constant rows and the one row formatter that clamps, labels and
// hands out their values.
#include "calc_objects/figures/steel_section_tables.h"

#include "evaluators/section_catalogue_angles.h"
#include "evaluators/section_catalogue_channels.h"
#include "evaluators/section_catalogue_h.h"
#include "evaluators/section_catalogue_lipped.h"
#include "evaluators/section_catalogue_pipes.h"
#include "evaluators/section_catalogue_tubes.h"
#include "platform/format.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using Row = std::array<double, 6>;
using Table = std::vector<Row>;

// Rows of one size followed by its thicknesses: `fixed` values first, then each thickness t
// spread over the positions the family gives it.
Table Grouped(std::initializer_list<std::pair<std::vector<double>, std::vector<double>>> groups,
              std::initializer_list<int> tPositions) {
  Table t;
  for (const auto& [fixed, thicknesses] : groups)
    for (double th : thicknesses) {
      Row r{};
      for (size_t i = 0; i < fixed.size(); ++i) r[i] = fixed[i];
      for (int p : tPositions) r[size_t(p)] = th;
      t.push_back(r);
    }
  return t;
}

// The rolled H, the light H, the channels and the I-beams are the section catalogue's rows: its
// narrow flanges are codes 1..22, its medium 23..41, its wide 42..62.
const Table& NarrowH() {
  static const Table t = RolledHDimensions(1, 22);
  return t;
}

const Table& MediumH() {
  static const Table t = RolledHDimensions(23, 41);
  return t;
}

const Table& WideH() {
  // The member form does not offer H-458×417×30×50 (code 61): its list keeps its own row numbers.
  static const Table t = [] {
    Table rows = RolledHDimensions(42, 60);
    rows.push_back(RolledHDimensions(62, 62).front());
    return rows;
  }();
  return t;
}

const Table& LH() {
  static const Table t = LightHDimensions();
  return t;
}

// The member form's tubes, rows 0..64, as the tube table holds them: tw = tf = r = the wall.
const Table& Box() {
  static const Table t = [] {
    Table rows;
    std::vector<TubeSize> tubes = SelectTubes({{50, 50, {2.3, 3.2}},
                                               {60, 60, {1.6, 2.3, 3.2}},
                                               {75, 75, {2.3, 3.2}},
                                               {80, 80, {2.3, 3.2}},
                                               {90, 90, {2.3, 3.2}},
                                               {100, 100, {2.3, 3.2, 4, 4.5}},
                                               {125, 125, {2.3, 3.2, 4.5, 5, 6}},
                                               {125, 75, {2.3, 3.2}}});
    const std::vector<TubeSize> large = SelectTubes(SquareTubesFrom150());
    tubes.insert(tubes.end(), large.begin(), large.end());
    for (const TubeSize& s : tubes) rows.push_back({s.H, s.B, s.t, s.t, s.t, 0});
    return rows;
  }();
  return t;
}

// The member form's round pipes, rows 0..110: outer diameter and wall of the catalogue's pipes.
const Table& Pipe() {
  static const Table t = [] {
    const std::pair<double, std::vector<double>> offered[] = {
        {21.7, {2}},                    {27.2, {2, 2.3}},                 {34, {2.3}},
        {42.7, {2.3, 2.8}},             {48.6, {2.3, 2.8, 3.2}},          {60.5, {2.3, 3.2, 4}},
        {76.3, {2.8, 3.2, 4}},          {89.1, {2.8, 3.2, 4}},            {101.6, {3.2, 4, 5}},
        {114.3, {3.2, 3.6, 4.5, 5.6}},  {139.8, {3.6, 4, 4.5, 6}},        {165.2, {4.5, 5, 6, 7}},
        {190.7, {4.5, 5, 6, 7}},        {216.3, {4.5, 6, 7, 8}},          {267.4, {6, 7, 8, 9}},
        {318.5, {6, 7, 8, 9}},          {355.6, {6.3, 8, 9, 12}},         {406.4, {9, 12, 16, 19}},
        {457.2, {9, 12, 16, 19}},       {500, {9, 12, 14}},               {508, {9, 12, 14, 16, 19, 22}},
        {558.8, {9, 12, 16, 19, 22}},   {600, {9, 12, 14, 16}},           {609.6, {9, 12, 14, 16, 19, 22}},
        {700, {9, 12, 14, 16}},         {711.2, {9, 12, 14, 16, 19, 22}}, {812.8, {9, 12, 14, 16, 19, 22}},
        {914.4, {12, 14, 16, 19, 22}},  {1016, {12, 14, 16, 19, 22}}};
    Table rows;
    for (const auto& [D, walls] : offered)
      for (double w : walls)
        if (HasRoundPipe(D, w)) rows.push_back({D, w, 0, 0, 0, 0});
    return rows;
  }();
  return t;
}

// The member form's lipped channels, rows 0..44, as the lipped-channel table holds them.
const Table& LipChannel() {
  static const Table t = [] {
    const std::pair<std::array<double, 3>, std::vector<double>> offered[] = {
        {{60, 30, 10}, {1.6, 2, 2.3}},   {{70, 40, 25}, {1.6}},           {{75, 35, 15}, {2.3}},
        {{75, 45, 15}, {1.6, 2, 2.3}},   {{90, 45, 20}, {1.6, 2.3, 3.2}}, {{100, 50, 20}, {1.6, 2, 2.3, 2.8, 3.2, 4, 4.5}},
        {{120, 40, 20}, {3.2}},          {{120, 60, 20}, {2.3, 3.2}},     {{120, 60, 25}, {4.5}},
        {{125, 50, 20}, {2.3, 3.2, 4, 4.5}}, {{150, 50, 20}, {2.3, 3.2, 4.5}}, {{150, 65, 20}, {2.3, 3.2, 4}},
        {{150, 75, 20}, {3.2, 4, 4.5}},  {{150, 75, 25}, {3.2, 4, 4.5}},  {{200, 75, 20}, {3.2, 4, 4.5}},
        {{200, 75, 25}, {3.2, 4, 4.5}},  {{250, 75, 25}, {4.5}}};
    Table rows;
    for (const auto& [size, thicknesses] : offered)
      for (double th : thicknesses)
        if (HasLipChannel(size[0], size[1], size[2], th)) rows.push_back({size[0], size[1], size[2], th, th, 0});
    return rows;
  }();
  return t;
}

// The member form's angles, rows 0..52: the catalogue's equal and unequal angles with their root
// fillet (Stf) and leg-tip rounding (Sr).
const Table& Angle() {
  static const Table t = [] {
    const std::pair<std::array<double, 2>, std::vector<double>> offered[] = {
        {{25, 25}, {3}},          {{30, 30}, {3}},          {{40, 40}, {3, 5}},       {{45, 45}, {4, 5}},
        {{50, 50}, {4, 5, 6}},    {{60, 60}, {4, 5}},       {{65, 65}, {5, 6, 8}},    {{70, 70}, {6}},
        {{75, 75}, {6, 9, 12}},   {{80, 80}, {6}},          {{90, 90}, {6, 7, 10, 13}}, {{100, 100}, {7, 10, 13}},
        {{120, 120}, {8}},        {{130, 130}, {9, 12, 15}}, {{150, 150}, {12, 15, 19}}, {{175, 175}, {12, 15}},
        {{200, 200}, {15, 20, 25}}, {{250, 250}, {25, 35}}, {{90, 75}, {9}},          {{100, 75}, {7, 10}},
        {{125, 75}, {7, 10, 13}}, {{125, 90}, {10, 13}},    {{150, 90}, {9, 12}},     {{150, 100}, {9, 12, 15}}};
    Table rows;
    for (const auto& [legs, thicknesses] : offered)
      for (double th : thicknesses)
        if (const std::optional<AngleSize> a = FindAngle(legs[0], legs[1], th))
          rows.push_back({a->H, a->B, a->t, a->r1, a->r2, 0});
    return rows;
  }();
  return t;
}

const Table& Channel() {
  static const Table t = ChannelDimensions();
  return t;
}

// The member form's CT sections, rows 0..28, as the CT table holds them: the flange width first
// (SH), then the tee's depth (SB), web, flange and fillet.
const Table& CT() {
  static const Table t = [] {
    const std::array<double, 4> offered[] = {
        {50, 50, 5, 7},       {50, 100, 6, 8},       {62.5, 60, 6, 8},    {62.5, 125, 6.5, 9},  {75, 75, 5, 7},
        {74, 100, 6, 9},      {75, 150, 7, 10},      {87.5, 90, 5, 8},    {87.5, 175, 7.5, 11}, {99, 99, 4.5, 7},
        {100, 100, 5.5, 8},   {97, 150, 6, 9},       {100, 200, 8, 12},   {100, 204, 12, 12},   {124, 124, 5, 8},
        {125, 125, 6, 9},     {122, 175, 7, 11},     {125, 250, 9, 14},   {122, 252, 11, 11},   {125, 255, 14, 14},
        {149, 149, 5.5, 8},   {150, 150, 6.5, 9},    {147, 200, 8, 12},   {150, 300, 10, 15},   {147, 302, 12, 12},
        {150, 305, 15, 15},   {173, 174, 6, 9},      {175, 175, 7, 11},   {170, 250, 9, 14}};
    Table rows;
    for (const auto& [H, B, tw, tf] : offered)
      if (const std::optional<CTSize> c = FindCT(H, B, tw, tf)) rows.push_back({c->B, c->H, c->tw, c->tf, c->r, 0});
    return rows;
  }();
  return t;
}

const Table& IBeam() {
  static const Table t = IBeamDimensions();
  return t;
}

const Table& ThickAngle() {
  static const Table t{{200, 90, 9, 14, 14, 7},   {250, 90, 10, 15, 17, 8.5}, {250, 90, 12, 16, 17, 8.5},
                       {300, 90, 11, 16, 19, 9.5}, {300, 90, 13, 17, 19, 9.5}, {350, 100, 12, 17, 22, 11},
                       {400, 100, 13, 18, 24, 12}};
  return t;
}

const Table& LightChannel() {
  static const Table t = Grouped(
      {{{40, 40, 15}, {3.2}},           {{50, 25, 10}, {2.3}},          {{75, 40, 15}, {2.3, 3.2}},
       {{100, 50, 15}, {2.3}},          {{150, 75, 30}, {6}},           {{19, 12, 12}, {1.6}},
       {{38, 15, 15}, {1.6}},           {{40, 40, 40}, {2.3, 3.2}},     {{60, 30, 30}, {1.6, 2.3}},
       {{80, 40, 40}, {2.3}},           {{100, 40, 40}, {2.3, 2.3}},    {{100, 50, 50}, {2.3, 3.2}},
       {{120, 40, 40}, {3.2}},          {{150, 50, 50}, {2.3, 3.2, 4.5}}, {{150, 75, 75}, {4, 4.5, 6}},
       {{200, 50, 50}, {3.2, 4, 4.5, 6}}, {{200, 75, 75}, {6}},         {{250, 50, 50}, {4, 4.5}},
       {{250, 75, 75}, {6}},            {{300, 50, 50}, {4, 4.5}},      {{350, 50, 50}, {4, 4.5}},
       {{400, 75, 75}, {4.5, 6}},       {{450, 75, 75}, {4.5, 6}}},
      {3, 4});
  return t;
}

const Table& LightAngle() {
  static const Table t = Grouped({{{60, 60}, {3.2}}, {{50, 50}, {2.3, 3.2}}, {{40, 40}, {3.2}}, {{30, 30}, {3.2}},
                                  {{75, 30}, {3.2}}},
                                 {2, 3, 4});
  return t;
}

const Table& LightSteel() {
  static const Table t{{50, 45, 10, 5, 5}, {65, 45, 10, 5, 5}, {75, 45, 10, 5, 5}, {90, 45, 10, 5, 5},
                       {100, 45, 10, 5, 5}};
  return t;
}

const Table& TableOf(SteelFamily f) {
  switch (f) {
    case SteelFamily::NarrowH: return NarrowH();
    case SteelFamily::MediumH: return MediumH();
    case SteelFamily::WideH: return WideH();
    case SteelFamily::LH: return LH();
    case SteelFamily::Box: return Box();
    case SteelFamily::Pipe: return Pipe();
    case SteelFamily::LipChannel: return LipChannel();
    case SteelFamily::Angle: return Angle();
    case SteelFamily::Channel: return Channel();
    case SteelFamily::CT: return CT();
    case SteelFamily::I: return IBeam();
    case SteelFamily::ThickAngle: return ThickAngle();
    case SteelFamily::LightChannel: return LightChannel();
    case SteelFamily::LightAngle: return LightAngle();
    case SteelFamily::LightSteel: return LightSteel();
  }
  return NarrowH();
}

int ValueCount(SteelFamily f) {
  return f == SteelFamily::Channel || f == SteelFamily::I || f == SteelFamily::ThickAngle ? 6 : 5;
}

QString Label(SteelFamily f, const Row& v) {
  const double SH = v[0], SB = v[1], Stw = v[2], Stf = v[3], Sr = v[4];
  switch (f) {
    case SteelFamily::NarrowH:
    case SteelFamily::MediumH:
    case SteelFamily::WideH: return Format(QStringLiteral("H- %3.0f X %3.0f X %4.1f X %-3.0f"), {SH, SB, Stw, Stf});
    case SteelFamily::LH: return Format(QStringLiteral("LH- %3.0f X %3.0f X %g X %-g"), {SH, SB, Stw, Stf});
    case SteelFamily::Box: return Format(QStringLiteral("□- %3.0f X %3.0f X %3.1f"), {SH, SB, Stf});
    case SteelFamily::Pipe: return Format(QStringLiteral("○- %3.1f X %3.1f"), {SH, SB});
    case SteelFamily::LipChannel: return Format(QStringLiteral("C- %3.0f X %3.0f X %3.0f X %3.1f"), {SH, SB, Stw, Stf});
    case SteelFamily::Angle: return Format(QStringLiteral("Ｌ-%3.0f X%3.0f X%3.1f"), {SH, SB, Stw});
    case SteelFamily::Channel: return Format(QStringLiteral("[ -%3.0f X%3.0f X%3.1f X%3.1f"), {SH, SB, Stw, Stf});
    case SteelFamily::CT: return Format(QStringLiteral("CT- %3.0f X %3.0f X %4.1f X %-3.0f"), {SB, SH, Stw, Stf});
    case SteelFamily::I: return Format(QStringLiteral("I- %3.0f X %3.0f X %4.1f X %4.1f"), {SH, SB, Stw, Stf});
    case SteelFamily::ThickAngle: return Format(QStringLiteral("Ｌ- %3.0f X %3.0f X %3.0f X %3.0f"), {SH, SB, Stw, Stf});
    case SteelFamily::LightChannel: return Format(QStringLiteral("[-%3.0f X%3.0f X%3.0f X%3.1f"), {SH, SB, Stw, Sr});
    case SteelFamily::LightAngle: return Format(QStringLiteral("Ｌ-%3.0f X%3.0f X%3.1f"), {SH, SB, Stw});
    case SteelFamily::LightSteel: return Format(QStringLiteral("[-%3.0f X%3.0f"), {SH, SB});
  }
  return {};
}

}  // namespace

int SteelRowCount(SteelFamily f) { return int(TableOf(f).size()); }

SteelRow SteelSectionRow(SteelFamily f, int row) {
  const Table& t = TableOf(f);
  SteelRow r;
  r.row = std::clamp(row, 0, int(t.size()) - 1);
  r.count = ValueCount(f);
  r.v = t[size_t(r.row)];
  r.label = Label(f, r.v);
  return r;
}

QStringList SteelRowLabels(SteelFamily f) {
  QStringList labels;
  for (int i = 0; i < SteelRowCount(f); ++i) labels.append(SteelSectionRow(f, i).label);
  return labels;
}

SteelFamily SteelPageFamily(int page) {
  static constexpr SteelFamily kPages[12] = {
      SteelFamily::NarrowH, SteelFamily::Box,        SteelFamily::Pipe,         SteelFamily::LipChannel,
      SteelFamily::Angle,   SteelFamily::Channel,    SteelFamily::CT,           SteelFamily::I,
      SteelFamily::ThickAngle, SteelFamily::LightChannel, SteelFamily::LightAngle, SteelFamily::LightSteel};
  return kPages[std::clamp(page, 0, 11)];
}

SteelFamily SteelHFamily(int subtype) {
  switch (subtype) {
    case 1: return SteelFamily::MediumH;
    case 2: return SteelFamily::WideH;
    case 5: return SteelFamily::LH;
    default: return SteelFamily::NarrowH;
  }
}

SteelRow NarrowHRow(int row) { return SteelSectionRow(SteelFamily::NarrowH, row); }
SteelRow LightSteelRow(int row) { return SteelSectionRow(SteelFamily::LightSteel, row); }

}  // namespace kelvo
