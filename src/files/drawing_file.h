// What every drawing-file reader and writer returns, and the rule they share: a reader fills a fresh
// Drawing that the caller adopts only on success; a writer builds the whole file in memory and
// writes it through WriteFileAtomically.
#pragma once

#include <QString>

#include <utility>

namespace kelvo {

// The outcome of reading or writing a drawing file. On failure `message` is the Japanese text shown
// to the user, naming the file.
struct DrawingFileResult {
  DrawingFileResult() = default;
  DrawingFileResult(bool ok_, QString message_ = {}, QString notKept_ = {})
      : ok(ok_), message(std::move(message_)), notKept(std::move(notKept_)) {}

  bool ok = false;
  QString message;
  // After a successful read (write): what the file (drawing) held that the drawing (file) could not
  // keep, one kind a line with its count ("ソリッド 3個", "画像 1個"); empty when everything was kept.
  QString notKept;
  // After a successful write (read): what the file (drawing) holds in another form than the drawing
  // (file), one kind a line ("楕円・楕円弧 12個（線分に分けました）"); empty when nothing changed form.
  QString changed;
};

}  // namespace kelvo
