// What a save to another program's format leaves out of a drawing: counted by kind while the file
// is built, said once after it is written, one line a kind with its count ("画像 1個").
#pragma once

#include "drawing/drawing.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kelvo {

// The counts of one save. Lines come out in a fixed order and only for kinds that were left out.
struct SaveLeftOut {
  int64_t pictures = 0;      // attached pictures
  int64_t fills = 0;         // colour-fill boundaries
  int64_t textColours = 0;   // texts written without their colour
  int64_t hiddenLines = 0;   // lines and arcs of hidden layers
  int64_t hiddenTexts = 0;   // texts of hidden layers
  int64_t hiddenPoints = 0;  // points of hidden layers
  int64_t auxiliary = 0;     // auxiliary lines (line type 9) and arcs

  // The pictures and fills a drawing holds; no format but the native file keeps them.
  void CountPicturesAndFills(const Drawing& d);
  // "画像 1個", "非表示レイヤの線 510本", ...; empty when nothing was left out.
  QStringList Lines() const;
};

// The one message after a save that left something out (`notKept` of the write), or "" for none.
QString SaveNotKeptMessage(const QString& fileName, const QString& notKept);

}  // namespace kelvo
