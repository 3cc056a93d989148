// The program-wide settings records the main settings file fills besides the dimension and
// command records: drawing aids, RC lists and sections, timber sections, memo and layer-hold
// options, ruler ticks, finishing schedule, random deformation, shape picker grid, per-layer
// commands, group/layer names and the unsaved drawing options.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace kelvo {

// Drawing aids read by the dimension, curve, arrow, member and insulation commands and the JWW
// reader and writer.
struct DrawingSettingsRec {
  double senkankaku = 7.0;    // spacing of extension-line steps, paper mm
  double senkankaku1 = 14.0;  // first spacing of extension-line steps, paper mm
  double AsiAki = 5.0;        // gap between measured point and extension line, paper mm
  uint8_t Ruisun = 0;         // cumulative dimensions: 0 line and values, 1 values only
  uint8_t hankeimozi_type = 0;  // radius prefix text: 0 none, 1 before the value, 2 after it
  QString hankeimozimei = QStringLiteral("R=");  // radius prefix text, at most 6 ANSI bytes
  uint8_t atr_keta = 0;       // decimals of expression results in texts, 0 (general form) .. 4
  bool MoziKakuKotei = false;  // a picked text leaves the text angle as it is; not stored
  double Yas_Nagasa = 3.0;    // arrows: length, angle and return
  double Yas_Kakudo = 15.0;
  double Yas_Modori = 0.0;
  int32_t Bunkatu_No = 7;     // curve division count
  int32_t Kumo_wariNo = 4;    // cloud marks: index 0..8 of the bulge ratio
  int32_t Box_R = 3;          // square tube's inner corner: index 0..8 of the factors 0, 0.5 .. 4 of t; others square
  double Dannetu_haba = 50.0;  // insulation lines: width, circle diameter and gap
  double Dannetu_r_kei = 20.0;
  double Dannetu_r_aki = 10.0;
  uint8_t Dan_typ = 1;        // band figure: 0 sine wave, 1 insulation with half circles, 2 with straight pieces; not stored
  // Pen numbers written for texts of Jw_cad files, by text style (index 0 takes that of 1).
  std::array<int32_t, 11> jww_Mozi_PenNo{1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  bool hozyosen_del = false;  // the JWW reader and JWC writer drop construction lines
  int32_t Sen_kitemindex = 1;  // start angle step of the line command, index into 90,15,30,..

  // ---- Centre-line and division panel: these start here at every program start and are never
  //      written to the settings file.
  double DividePitch = 100.0;     // pitch of the division by pitch, spacing of the circle division (real mm)
  uint16_t DivideCount = 2;       // count of the division by count and of the circle division
  uint8_t ConvergenceIndex = 0;   // item of the convergence list
  double CentreLineRatio = 0.5;   // centre lines: below 1 a fraction, from 1 a spacing in real mm
  bool CentreAllLines = false;    // every centre line at the ratio's multiples
  bool CentreEndLines = false;    // end lines of thick centre and division lines
  double DivisionThickness = 0.0;  // thickness of centre and division lines (real mm), 0 plain
  uint8_t CircleDivisionKind = 0;  // 0 points by count, 1 points by spacing, 2 lines by count, 3 lines by spacing

  // ---- Polygon panel, two sides from two points: start here at every program start, never stored.
  double TwoSideValue1 = 0.0;     // from the first point: distance (real mm), base angle or slope per 10
  double TwoSideValue2 = 0.0;     // the same from the second point
  uint8_t TwoSideOption = 0;      // 0 distances, 1 angles, 2 slopes, 3 perpendicular to the cursor
  bool TwoSideHideFirst = false;  // the side from the first point is not drawn

  // ---- Chamfer panel: the L notch's sizes B and D (real mm); 0 at every start, never stored.
  double MentoriB = 0.0;
  double MentoriD = 0.0;

  // ---- Parallel-line panel: range offsets and the conversion of lines to double lines.
  uint8_t RangeOffsetSides = 0;    // 0 one side, 1 both sides
  double ToDoubleGap = 100.0;      // spacing of the double lines (real mm)
  double ToDoubleOverhang = 0.0;   // overhang at line ends without a crossing (real mm)
  uint8_t ToDoubleMode = 0;        // 0 none, 1 envelope at crossings, 2 end lines, 3 both

  // ---- Point panel: arrows (length, angle and back distance are Yas_Nagasa, Yas_Kakudo and
  //      Yas_Modori above), points at computed places and points between two points. These
  //      start here at every program start; only the three arrow values are stored.
  uint8_t ArrowKind = 0;         // arrow kind 0..2
  uint8_t ArrowFlip = 0;         // 1: the arrow is turned over
  uint8_t TenHaniMode = 0;       // target: 0 line ends, 1 line divisions, 2 circle centres, 3 arc ends,
                                 // 4 line crossings, 5 points
  int32_t TenHaniCount = 2;      // division count of target 1, at least 2
  uint8_t TenHaniFigure = 0;     // placed figure: 0 point, 1 circle, 2 the stock figure
  double TenHaniRadius = 1.0;    // circle radius of figure 1, paper mm, never 0
  double Ten_HabaPitch = 910.0;  // points between two points: pitch along x (real mm)
  double Ten_TakaPitch = 910.0;  // and along y
  uint8_t Ten_Chidori = 0;       // 1: staggered rows

  // ---- Dimension panel: kept for the run of the program, never written to the settings file.
  double SunpoSenKakudo = 0.0;  // last angle of linear dimensions, degrees
  uint8_t RuisunHan = 0;        // cumulative dimensions on
  uint8_t HikinobiHan = 0;      // extension lines drawn up to the measured point

  // ---- Steel members: the member panel and the steel member form set these; they start here
  //      at every program start and are never stored (the tube corner is Box_R above).
  double Buzai_zure_x = 0.0;    // offset of the figure from its base point across (real mm)
  double Buzai_zure_y = 0.0;    // offset up or down (real mm)
  uint8_t BuzaiMei_han = 0;     // 1: only the member name is placed ("部材名出力"), 0: the figure
  uint8_t BuzaiMei_MoziNo = 0;  // text style of the member name (1..10 from the form)
  bool Buzai_hanten = false;    // section mirrored left to right ("反転")
  uint8_t C_narabi = 0;         // lipped channels: 0 single, 1 two back to back, 2 two face to face
  uint8_t Fukku_typ = 0;        // rebar hook picture last pressed: 0 the 180-degree hook, 1 the 90-degree bend
};

// Deflection and slenderness limits of the steel calculators and their limit dialogs: tw1, tw2
// the simple beam's (or the stud's) span ratio and largest deflection (cm), kw1, kw2 the
// cantilever's, lamdaHandan the stud's largest slenderness.
struct RhanteiTW {
  double tw1 = 300;
  double tw2 = 2;
  double kw1 = 250;
  double kw2 = 2;
  double lamdaHandan = 250;
};

// Options of the drawing commands that live only while the program runs (none is stored).
struct DrawingOptionsRec {
  uint8_t TotalsKind = 0;         // last sub-mode of the area panel's totals
  bool NoMultiplierText = false;  // the wall quantity writes no multiplier labels
  // Polygon panel (the two-side values are DrawingSettingsRec's TwoSide fields).
  int32_t PolygonCorners = 3;     // corners of the regular polygon, at least 3
  double PolygonSize = 100;       // circumradius or side of the fixed-size polygon (real mm)
  double PolygonTilt = 0;         // rotation of the polygon, degrees
  uint8_t HatchKind = 0;          // the hatch panel's kind 0..4
  uint8_t BulkBasePoint = 0;      // anchor 0..8 of every text of the bulk text table
  // The limits of the steel beam and steel stud calculators, shared by their forms for the run
  // (each form reloads them from its settings section when it opens).
  RhanteiTW SteelBeamLimits;
  RhanteiTW SteelStudLimits;
};

// Text written as tables. The table calculation's output: column and row pitch of the written
// table, whether only the results are written, and the decimals index of the calculation (0..5).
// The bulk text editor's table: the spacing of its columns and rows, its row limit, the style whose
// height gives the row pitch, and the editor's tab width, formula decimals and rounding choices.
// Only RowSpacing and the three choices are stored ([dmenu] memo_h, memo_w, memo_keta,
// memo_marume); the rest is kept while the program runs.
struct TextOutputSettingsRec {
  double TableXPitch = 17.0;
  double TableYPitch = 5.0;
  uint8_t TableResultOnly = 0;
  uint8_t TableDigits = 5;
  double RowSpacing = 5.0;      // mm between rows; 0 or less: the text height plus its magnitude
  double ColumnSpacing = 20.0;  // mm between columns
  int32_t MaxRows = 500;        // lines read, comment lines included
  int32_t OutputTextStyle = 1;  // 1..60
  uint8_t TabWidthChoice = 1;   // index 0..6 of the tab widths 8, 12, 16, 18, 20, 24, 28
  uint8_t DigitsChoice = 3;     // decimals 0..7
  uint8_t RoundingChoice = 0;   // 0 round up, 1 round down
};

// RC section lists.
struct RcListSettingsRec {
  uint8_t Rcwaku_typ = 0;  // frame kind; the RC list entries' bottom rows: 0 all, 1 no web/tie, 2 no tie
  uint8_t RcMozino = 3;    // text style
  uint16_t Rclistw = 30;   // list width
};

// Drawing settings of the RC sections and list entries, as the RC member form leaves them: covers
// and drawn bar sizes in real mm, pens (colour 1..10, line type 1..9), the list text style. The
// form's list style, list width and output rows are RcListSettingsRec's fields.
struct RcSectionSettingsRec {
  uint16_t Kaburi = 40;      // cover of beams and columns
  uint16_t KuiKaburi = 100;  // cover of piles
  uint16_t SyukinKei = 30;   // drawn size of a main bar mark
  uint16_t D10Kei = 12;      // drawn size of a D10 mark
  uint8_t SyukinCol = 1;     // pen of the bar marks
  uint8_t SyukinTyp = 1;
  uint8_t StCol = 1;         // pen of stirrups, hoops and their legs
  uint8_t StTyp = 1;
  uint8_t HabatomeCol = 1;   // pen of the tie lines over web bars
  uint8_t HabatomeTyp = 1;
  uint8_t KugiriCol = 1;     // pen of the concrete outline
  uint8_t KugiriTyp = 1;
  uint16_t Yoryoku = 0;      // count allowance of the form
  uint8_t HookTyp = 0;       // hook kind 0..3 of the form
  uint8_t PageNo = 1;        // the form's page
  uint8_t MoziNo = 2;        // text style of the list texts
};

// The timber section form's settings: the last section (real mm), the hatch pitch (paper mm),
// the section type 0..5, the pens of outline (Gai) and hatch (Nai), the chamfer or corner radius
// and the notch (real mm).
struct TimberSectionSettingsRec {
  double Moku_B = 105;
  double Moku_H = 105;
  double Moku_HatchPitch = 1.0;
  uint8_t Moku_Typ = 0;
  uint8_t Moku_GaiCol = 1;
  uint8_t Moku_GaiTyp = 1;
  uint8_t Moku_NaiCol = 1;
  uint8_t Moku_NaiTyp = 1;
  double Moku_MenLR = 20;  // chamfer length (type 4) or corner radius (type 5)
  double Moku_Men_b = 10;  // notch width (type 3)
  double Moku_Men_h = 10;  // notch height (type 3)
};

// The layer-hold options of file reading, copying and shape reading.
struct MemoLayerSettingsRec {
  int32_t FLayer_Hozi = 1;  // file commands: 1 write layer, 2 source layer
  int32_t CLayer_Hozi = 0;  // copy and move: 0 source attributes, 1 write layer, 2 write group
  int32_t jwLayer_Hozi = 1;  // placed Jw_cad shapes: 1 write layer, 2 source layer
  int32_t QzLayer_Hozi = 1;  // placed native shapes: 1 write layer, 2 source layer
};

// Ruler ticks on the cross-line cursor.
struct RulerSettingsRec {
  double Memori_Lx = 1000.0;  // tick spacing in x and y
  double Memori_Ly = 1000.0;
  double Memori_de = 2.0;     // height of an ordinary tick
  double Memori_de2 = 4.0;    // height of a tall tick
  int32_t Memori_totukan = 5;  // every n-th tick is tall
  bool Memori_hyozi = false;  // ticks shown
};

// Finishing schedule table.
struct SiageSettingsRec {
  double Zentai_w = 530.0;  // whole width and height
  double Zentai_H = 340.0;
  double TitleH = -8.0;     // title row height
  double Gyokan = -7.0;     // row spacing
  std::array<double, 9> Title_w{10.0, 26.0, 22.0, 70.0, 50.0, 70.0, 70.0, 60.0, 22.0};  // columns
  uint8_t Gpencol = 2;      // pens of frame, titles and names
  uint8_t Tpencol = 1;
  uint8_t Npencol = 6;
  uint8_t LayNo = 0;
  uint8_t TMoziNo = 3;      // text styles of titles and names
  uint8_t SMoziNo = 2;
  uint8_t Gyokansensu = 2;
  bool Han_tenzyo = true;   // ceiling, wall and baseboard columns shown
  bool Han_Kabe = true;
  bool Han_Mfuchi = true;
};

// Random deformation: one set of ten rows of jitter, minimum, maximum and kind, and a minimum
// length.
struct RandomSettingsRec {
  int32_t NO = 0;  // the set chosen
  std::array<uint8_t, 10> yure{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<uint8_t, 10> b_Min{4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  std::array<uint8_t, 10> b_Max{5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  std::array<uint8_t, 10> type{};
  double min_L = 0.0;
};

// Columns and rows of the shape pickers and of the parametric-shape picker.
struct ShapePickerGrid {
  uint8_t Yoko = 4;
  uint8_t tate = 4;
  uint8_t PYoko = 4;
  uint8_t Ptate = 4;
  // The colour of placed shapes, kept in memory only: 0 their own colours ("元図色"), 1 pen
  // ShapeColourPen (1..10, "指定線色").
  uint8_t ShapeColourMode = 0;
  uint8_t ShapeColourPen = 1;
};

// Per group and layer (index group * 16 + layer) a pen colour (0 none, 1..10), a line type
// (0 none, 1..9) and a switch command (at most 6 ANSI bytes, empty when unset); per command
// 1..38 (index command - 1) a write-group and a write-layer code (0 none, else digit 0..F plus 1).
struct LayerCommandTable {
  std::array<uint8_t, 256> col{};
  std::array<uint8_t, 256> typ{};
  std::array<QString, 256> command;
  std::array<uint8_t, 38> groupCode{};
  std::array<uint8_t, 38> layerCode{};
};

// Names of the 16 groups (at most 16 ANSI bytes) and the 256 layers (at most 8, index
// group * 16 + layer) as the main settings file holds them for a run's first drawing.
struct GroupLayerNames {
  std::array<QString, 16> GroupName;
  std::array<QString, 256> LayerName;
};

// Output settings of parametric shapes (henset_data).
struct HenkeiSettings {
  int32_t sencolSyori = 0, sentypSyori = 0, mozinoSyori = 0, marumeSyori = 0, suchiSyori = 0;
  int32_t leiyaSyori = 0;
  int32_t siteicol_no = 1, siteityp_no = 1, siteimozi_no = 1;
  int32_t mozikiten_no = 0;
};

}  // namespace kelvo
