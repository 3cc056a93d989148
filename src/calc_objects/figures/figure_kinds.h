// The figure generator's kinds by name. The code is what a placing command carries (SunPo.Buzaityp)
// from the form that chose the kind; the generator's table (FigureKinds) gives each its builder.
#pragma once

#include <cstdint>

namespace kelvo {

enum class FigureKind : uint8_t {
  // Steel members: a section, a 10 mm piece of plan or elevation, or the member name.
  HSection = 0,
  SquareTube = 1,
  RoundPipe = 2,
  LippedChannel = 3,
  Angle = 4,
  Channel = 5,
  CutTee = 6,
  IBeam = 7,
  ThickAngle = 8,
  LightChannel = 9,
  LightAngle = 10,
  LightGaugeChannel = 11,
  // Stair plans.
  ReturnStair = 20,
  StraightStair = 21,
  LandingStair = 22,
  // RC section lists and the bar mark.
  RcBeamList = 30,
  RcColumnList = 31,
  RcPileList = 32,
  RebarMark = 33,
  // A fitting of a definition file.
  DefinitionFitting = 40,
  TimberSection = 50,
  // Fitting elevations.
  ElevationSliding2 = 51,
  ElevationHingedFixed = 52,
  ElevationDoubleHinged = 53,
  ElevationUpDown = 54,
  ElevationSliding3 = 55,
  ElevationSliding4 = 56,
  // Fitting plans.
  PlanSlidingAluminium = 61,
  PlanSlidingWood = 62,
  PlanHingedSteel = 63,
  PlanHingedAluminium = 64,
  PlanHingedWood = 65,
  PlanSliding4Aluminium = 66,
  PlanSliding3Wood = 67,
  PlanSliding4Wood = 68,
  PlanOutwardTilt = 69,
  PlanFixed = 70,
  PlanShutter = 71,
  PlanAutoDoorBiParting = 72,
  PlanAutoDoorSingle = 73,
  PlanFoldingDoor = 74,
  PlanSillFlashing = 75,
  PlanCasingOnly = 76,
  PlanSliding1Wood = 77,
  // A fitting mark, rebar hooks, marks numbered along reference lines.
  Mark = 90,
  Hook180 = 91,
  Hook90 = 92,
  Hook180Mirrored = 93,
  Hook90Mirrored = 94,
  NumberMarks = 95,
  LineSymbol = 100,
  // Arrows: open, closed and notched heads.
  ArrowOpen = 110,
  ArrowClosed = 111,
  ArrowNotched = 112,
  // Batch dimensions across reference lines, and across a list of picked points.
  BatchDimensions = 113,
  BatchDimensionsPoints = 114,
};

// The code a kind travels as.
constexpr uint8_t FigureCode(FigureKind kind) { return static_cast<uint8_t>(kind); }

}  // namespace kelvo
