// The opens of the shape loader that read no stored elements but run a generator: one fitting of a
// fittings definition file, one line symbol of a line-symbol definition file, and the parametric
// shape script previewed through the drawing-command executor.
#include "calc_objects/figures/definition_file.h"
#include "calc_objects/figures/fitting_definition.h"
#include "calc_objects/figures/line_symbol_definition.h"
#include "files/external_batch.h"
#include "shapes/command_text_executor.h"
#include "shapes/shape_loader.h"

#include <QFileInfo>

namespace kelvo {

namespace {

// Definition files are drawn at 1:50 in their thumbnails.
constexpr double kDefinitionScale = 50;
// The width a fitting's thumbnail is built at (real mm).
constexpr double kFittingPreviewWidth = 800.0;

QString FileLabel(const QString& filenamae) { return QFileInfo(filenamae).fileName(); }

}  // namespace

bool TjwZukeiData::Tateguzukeiopen(const QString& filenamae, uint8_t _OutBan, const RFirstData5Rec& fittings) {
  Scale_Bunbo = kDefinitionScale;
  OpenError.clear();
  if (filenamae.isEmpty()) {
    LAll_Data.clear();
    All_Kazu = 0;
    return true;
  }
  QStringList lines;
  QString reason;
  if (!ReadDefinitionFile(filenamae, lines, reason))
    return refuse(QStringLiteral("%1: %2").arg(FileLabel(filenamae), reason));
  if (LoadFittingDefinition(lines, _OutBan, fittings)) return true;
  OpenError = QStringLiteral("%1: %2").arg(FileLabel(filenamae), OpenError);
  return false;
}

bool TjwZukeiData::LoadFittingDefinition(const QStringList& lines, uint8_t _OutBan, const RFirstData5Rec& fittings) {
  Scale_Bunbo = kDefinitionScale;
  OpenError.clear();
  LAll_Data.clear();
  // The build writes the fixed depth and frame width of a fitting into its record: it gets a copy.
  RFirstData5Rec own = fittings;
  TTateguHeiDanobj builder(kDefinitionScale, own);
  builder.HeimenKeisanview(lines, _OutBan, kFittingPreviewWidth);
  // A count that is no number would read as 255 fittings through the low byte.
  if (builder.FTateguSousu < 0) return refuse(QStringLiteral("建具の数が読めません"));
  if (!builder.Failure.isEmpty()) return refuse(builder.Failure);
  JwkStrList2 = builder.FStrData;
  FTateguMei = builder.FMeisyou;
  FZenTateguMei = builder.FZenMeisyou;
  TateguSousu = static_cast<uint8_t>(builder.FTateguSousu & 0xFF);
  All_Kazu = static_cast<int32_t>(builder.TTateguData.size());
  for (const Rdata& e : builder.TTateguData) {
    LAll_Data.push_back(e);
    ExtendBoxByElement(e);
  }
  WidenBox();
  return true;
}

bool TjwZukeiData::Senkigouzukeiopen(const QString& filenamae, uint8_t _OutBan) {
  Scale_Bunbo = kDefinitionScale;
  OpenError.clear();
  if (filenamae.isEmpty()) {
    LAll_Data.clear();
    All_Kazu = 0;
    return true;
  }
  QStringList lines;
  QString reason;
  if (!ReadDefinitionFile(filenamae, lines, reason))
    return refuse(QStringLiteral("%1: %2").arg(FileLabel(filenamae), reason));
  return LoadLineSymbolDefinition(lines, _OutBan);
}

bool TjwZukeiData::LoadLineSymbolDefinition(const QStringList& lines, uint8_t _OutBan) {
  Scale_Bunbo = kDefinitionScale;
  OpenError.clear();
  LAll_Data.clear();
  TSenkigouobj reader(kDefinitionScale);
  for (int i = 0; i < kTextStyles; ++i) {
    reader.MoziRetu[i].Haba = MyMoziRetu[i].Haba;
    reader.MoziRetu[i].takasa = MyMoziRetu[i].takasa;
    reader.MoziRetu[i].Pitch = MyMoziRetu[i].Pitch;
  }
  // No input boxes for a thumbnail; the factors and the angle are the picker's identity.
  reader.Senkiview(lines, _OutBan, 0, 1.0, 1.0, 0.0);
  JwkStrList2 = reader.FStrData;
  FTateguMei = reader.FMeisyou;
  FZenTateguMei = reader.FZenMeisyou;
  TateguSousu = static_cast<uint8_t>(reader.FSousu & 0xFF);
  All_Kazu = static_cast<int32_t>(reader.TSenkiData.size());
  for (const Rdata& read : reader.TSenkiData) {
    Rdata e = read;
    switch (e.ztyp) {
      case DrSen:
      case Drboxsen:
        ExtendBoxBySymbolSegment(e.x1, e.y1, e.x2, e.y2);
        break;
      case DrMozi:
        // A text ending at x = 100 is shown ending at x = 22, in the loaded element too.
        if (e.mx2 == 100) e.mx2 = 22;
        ExtendBoxBySymbolSegment(e.mx1 - 0.5, e.my1 - 0.5, e.mx2 + 1, e.my2 + 2);
        break;
      case Dren:
        ExtendBoxByArc(e.ex1, e.ey1, e.r, e.kaisikaku, e.syurokaku, e.henpei, e.katamuki);
        break;
      default:
        break;
    }
    LAll_Data.push_back(e);
  }
  WidenBox();
  return true;
}

bool TjwZukeiData::Parametzukeiopen(const QString& filenamae, int /*Zusun*/) {
  Scale_Bunbo = 1;
  OpenError.clear();
  if (filenamae.isEmpty()) {
    LAll_Data.clear();
    All_Kazu = 0;
    return true;
  }
  QStringList lines;
  QString reason;
  if (!ReadBatchLines(filenamae, lines, reason))
    return refuse(QStringLiteral("%1: %2").arg(QFileInfo(filenamae).fileName(), reason));
  return LoadParametricScript(lines);
}

bool TjwZukeiData::LoadParametricScript(const QStringList& lines) {
  Scale_Bunbo = 1;
  OpenError.clear();
  LAll_Data.clear();
  TParaGaibuobj run;
  if (!run.para_View(lines, MyMoziRetu)) {
    const QString where = run.errorLine() > 0 ? QStringLiteral("%1 行目: ").arg(run.errorLine()) : QString();
    return refuse(where + run.error());
  }
  JwkStrList2 = run.MyStrList;
  All_Kazu = static_cast<int32_t>(run.Copydata.size());
  for (const Rdata& e : run.Copydata) {
    LAll_Data.push_back(e);
    ExtendBoxByElement(e);
  }
  WidenBox();
  return true;
}

}  // namespace kelvo
