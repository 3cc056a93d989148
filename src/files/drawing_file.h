// What every drawing-file reader and writer returns, and the rule they share: a reader fills a fresh
// Drawing that the caller adopts only on success; a writer builds the whole file in memory and
// writes it through WriteFileAtomically.
#pragma once

#include <QString>

namespace kelvo {

// The outcome of reading or writing a drawing file. On failure `message` is the Japanese text shown
// to the user, naming the file.
struct DrawingFileResult {
  bool ok = false;
  QString message;
};

}  // namespace kelvo
