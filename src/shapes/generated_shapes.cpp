// The opens of the shape loader that read no stored elements but run a generator: here the
// parametric shape script, previewed through the drawing-command executor.
#include "files/external_batch.h"
#include "shapes/command_text_executor.h"
#include "shapes/shape_loader.h"

#include <QFileInfo>

namespace kelvo {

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
