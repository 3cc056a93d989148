// The section catalogue "断面性能": its tree of size codes as one table, the order in which the
// families are asked for a selected code, the families' size-code ranges and the rule by which
// "クリップコピー" picks the listing's lines.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kelvo {

// One node of the catalogue tree: a group (code 0) with its children, or a leaf with its size code
// (0 for the two childless top nodes "単位変換" and "材料", which cannot be selected).
struct CatalogueNode {
  QString caption;
  int code = 0;
  std::vector<CatalogueNode> children;
};

// The three top nodes "断面性能", "単位変換" and "材料", children in tree order.
const std::vector<CatalogueNode>& CatalogueTree();

// The family handlers, named as the dialog's methods, in the order the dialog asks them; the last
// two are the free-size rectangle and circle, asked on selection too.
enum class CatalogueFamily {
  HSection,       // ShowHSection: rolled H 1..62, the built-up H's set-up 63
  LightH,         // ShowLightH: 65..95
  SquarePipe,     // ShowSquarePipe: 100..134
  RectPipe,       // ShowRectPipe: 135..163, the free-size tube's set-up 339
  BCRBCP,         // ShowBCRBCP: 164..338
  RoundPipe,      // ShowRoundPipe: 350..496, the free-size round pipe's set-up 497
  LipChannel,     // ShowLipChannel: 500..543
  EqualAngle,     // ShowEqualAngle: 550..591
  UnequalAngle,   // ShowUnequalAngle: 670..682
  Channel,        // ShowChannel: 600..615
  IBeam,          // ShowIBeam: 650..669
  CTSection,      // ShowCTSection: 720..771
  FlatBar,        // ShowFlatBar: 890..1108
  Rebar,          // ShowRebar: 800..815
  RoundBar,       // ShowRoundBar: 820..870
  AnchorBoltABR,  // ShowAnchorBoltABR: 1110..1121
  AnchorBoltBM,   // ShowAnchorBoltBM: 1125..1145
  SteelPipePile,  // ShowSteelPipePile: 1156..1195, the free-size pile's set-up 1299
  PhcPile,        // ShowPhcPile: 1200..1235, the free-size pile's set-up 1300
  Rectangle,      // CalcRectangle: 700
  Circle,         // CalcCircle: 701
};
inline constexpr CatalogueFamily kCatalogueDispatchOrder[] = {
    CatalogueFamily::HSection,      CatalogueFamily::LightH,        CatalogueFamily::SquarePipe,
    CatalogueFamily::RectPipe,      CatalogueFamily::BCRBCP,        CatalogueFamily::RoundPipe,
    CatalogueFamily::LipChannel,    CatalogueFamily::EqualAngle,    CatalogueFamily::UnequalAngle,
    CatalogueFamily::Channel,       CatalogueFamily::IBeam,         CatalogueFamily::CTSection,
    CatalogueFamily::FlatBar,       CatalogueFamily::Rebar,         CatalogueFamily::RoundBar,
    CatalogueFamily::AnchorBoltABR, CatalogueFamily::AnchorBoltBM,  CatalogueFamily::SteelPipePile,
    CatalogueFamily::PhcPile,       CatalogueFamily::Rectangle,     CatalogueFamily::Circle};

// Whether `code` is one of the codes `family` answers.
bool FamilyAnswers(CatalogueFamily family, int code);

// The free-size codes whose "計算" computes.
inline constexpr int kFreeBoxPipeCode = 339, kFreeRoundPipeCode = 497;
inline constexpr int kFreeSteelPipePileCode = 1299, kFreePhcPileCode = 1300;

// x to `digits` significant figures, halves to even, as the catalogue rounds its tabled values.
double CatalogueSignificant(double x, int digits);

// Copy kinds ("clip_han"): the default, deformed rebars, ABR and BM anchor bolts.
inline constexpr int kCopyDefault = 0, kCopyRebar = 1, kCopyBoltABR = 2, kCopyBoltBM = 3;

// The text "クリップコピー" puts on the clipboard: the lines of `lines` that copy kind `clipHan`
// picks for the radio item `item` (0, 1, 2 "全て"), each followed by CR LF. A listing shorter
// than the lines a rule names gives the lines it has.
QString CatalogueCopyText(const QStringList& lines, int clipHan, int item);

}  // namespace kelvo
