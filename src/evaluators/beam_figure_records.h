// The records of a small explanatory figure (lines, circles, texts, points and text styles) read
// from comma-separated text lines, and the built-in figure of the RC beam section and moment signs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvo {

// A line, figure millimetres with y upward.
struct Rsen {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t typ = 0;  // line style
  uint8_t col = 0;  // colour
  uint8_t lay = 0;  // layer
};

// A circle; only the centre, r (its diameter when drawn), typ, col and lay are drawn.
struct Renko {
  float x1 = 0, y1 = 0, r = 0;
  float henpei = 0;     // flattening
  float kaisikaku = 0;  // start angle
  float syurokaku = 0;  // end angle
  float katamuki = 0;   // tilt
  uint8_t typ = 0, col = 0, lay = 0;
};

// A text at (x1, y1) turned by `kakudo` degrees, in text style `no` (1..10).
struct Rmozi {
  float x1 = 0, y1 = 0, kakudo = 0;
  QString s;
  uint8_t no = 0;
  uint8_t lay = 0;
};

// A point; its colour is kept but not drawn.
struct Rten {
  float x = 0, y = 0;
  uint8_t lay = 0, col = 0;
};

// A text style: only the colour and the height (tenths of a millimetre) are drawn.
struct MoziStyle {
  uint8_t number = 0, colour = 0, width = 0;
  uint16_t height = 0, spacing = 0;
};

// A whole figure in reading order; at most ten styles.
struct FigureRecords {
  std::vector<MoziStyle> styles;
  std::vector<Rsen> lines;
  std::vector<Renko> circles;
  std::vector<Rmozi> texts;
  std::vector<Rten> points;
};

// Reads record lines ("L2", "CC", "ST", "RP", "MO"; others ignored) into `out`, which is cleared
// first. A line with fewer fields than its kind needs is skipped and extra fields are ignored; an
// eleventh or later style replaces the tenth. A field that is no number (or outside its type) stops
// the reading: false with `message`, and `out` is left empty.
bool ReadFigureRecords(const QStringList& lines, FigureRecords& out, QString& message);

// The same for the bytes of a text file (a byte-order mark or the Japanese code page).
bool ReadFigureBytes(const QByteArray& bytes, FigureRecords& out, QString& message);

// The same for the text file `path`, read whole (at most a few megabytes) and decoded as a text
// file; false with `message` when it cannot be read.
bool ReadFigureFile(const QString& path, FigureRecords& out, QString& message);

// The built-in record lines of the RC beam figure (150 × 100 figure millimetres): layer 0 the
// section with its dimensions, layer 1 the sign of the long-term moments, layer 15 the frame.
const QStringList& BuiltInBeamFigureRecords();

}  // namespace kelvo
