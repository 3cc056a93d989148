// Helpers of the DXF tests: a file's group-code pairs and its entities, and drawings to write.
#pragma once

#include "drawing/drawing.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace kelvo::test {

// The pairs (group code, value) of a DXF file, both trimmed; lines are split at CR LF.
QList<std::pair<QString, QString>> DxfPairs(const QByteArray& bytes);

// One entity of the ENTITIES section: its kind and its groups in file order.
struct DxfEntity {
  QString kind;
  QList<std::pair<int, QString>> groups;
  QString value(int code) const;  // the first value of a group, empty when there is none
  double real(int code) const;
};
QList<DxfEntity> DxfEntities(const QByteArray& bytes);

// A text style with the given sizes in 0.1 mm.
Rmoziretu2 Style(uint16_t haba, uint16_t takasa, int16_t pitch = 0);

// Element builders; layers and colours as given.
Rdata Line(double x1, double y1, double x2, double y2, uint8_t col = 1, uint8_t typ = 1, uint8_t glp = 0,
           uint8_t lay = 0);
Rdata Arc(double cx, double cy, double r, double start, double end, double henpei = 1, double tilt = 0,
          uint8_t col = 1, uint8_t typ = 1);
Rdata Point(double x, double y, uint8_t col = 1, uint8_t glp = 0, uint8_t lay = 0);
// A text of style `no` whose string is appended to the drawing's strings; measured with that style.
Rdata Text(Drawing& d, const QString& s, uint8_t no, double x, double y, double angle = 0, bool tate = false,
           uint8_t glp = 0, uint8_t lay = 0);

// Puts a drawing on paper `paper` with every group at `scale`.
void Prepare(Drawing& d, uint8_t paper, double scale);

// Writes bytes to a file in a temporary folder that lives as long as the test binary.
QString TempFile(const QString& name, const QByteArray& bytes);

}  // namespace kelvo::test
