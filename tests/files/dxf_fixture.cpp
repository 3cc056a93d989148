// Helpers of the DXF tests.
#include "dxf_fixture.h"

#include "platform/format.h"
#include "text/text_layout.h"
#include "text/text_measure.h"

#include <QFile>
#include <QTemporaryDir>

namespace kelvo::test {

// Splitting at LF leaves the CR on each line for `trimmed()` to remove, along with the padding of
// codes such as "  0". Values are taken byte for byte as Latin-1, so Japanese text is not decoded
// here.
QList<std::pair<QString, QString>> DxfPairs(const QByteArray& bytes) {
  QList<QByteArray> lines = bytes.split('\n');
  // Without this, a lone code before the final newline would pair with the empty last piece.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  QList<std::pair<QString, QString>> out;
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
    out.append({QString::fromLatin1(lines[i]).trimmed(), QString::fromLatin1(lines[i + 1]).trimmed()});
  return out;
}

QString DxfEntity::value(int code) const {
  for (const auto& g : groups)
    if (g.first == code) return g.second;
  return {};
}

// A missing group arrives here as an empty string, for which -999999 is the fallback.
double DxfEntity::real(int code) const { return StrToFloatDef(value(code), -999999); }

// The pairs 0/LINE, 8/1-2, 10/20 become one entity of kind LINE with groups (8, "1-2") and (10,
// "20"); the 0 group itself is kept only as the kind.
QList<DxfEntity> DxfEntities(const QByteArray& bytes) {
  const auto pairs = DxfPairs(bytes);
  QList<DxfEntity> out;
  bool in = false;
  for (qsizetype i = 0; i < pairs.size(); ++i) {
    const auto& [code, value] = pairs[i];
    if (code == u"2" && value == u"ENTITIES") {
      in = true;
      continue;
    }
    if (!in) continue;
    if (code == u"0") {
      if (value == u"ENDSEC") break;
      out.append({value, {}});
    } else if (!out.isEmpty()) {
      out.back().groups.append({code.toInt(), value});
    }
  }
  return out;
}

Rmoziretu2 Style(uint16_t haba, uint16_t takasa, int16_t pitch) {
  Rmoziretu2 s;
  s.Haba = haba;
  s.takasa = takasa;
  s.Pitch = pitch;
  return s;
}

Rdata Line(double x1, double y1, double x2, double y2, uint8_t col, uint8_t typ, uint8_t glp, uint8_t lay) {
  Rdata d;
  d.ztyp = DrSen;
  d.col = col, d.typ = typ, d.glp = glp, d.lay = lay;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

// Equal start and end angles, such as 0 and 0, stand for the whole figure.
Rdata Arc(double cx, double cy, double r, double start, double end, double henpei, double tilt, uint8_t col,
          uint8_t typ) {
  Rdata d;
  d.ztyp = Dren;
  d.col = col, d.typ = typ;
  d.ex1 = cx, d.ey1 = cy, d.r = r;
  d.kaisikaku = start, d.syurokaku = end, d.henpei = henpei, d.katamuki = tilt;
  return d;
}

Rdata Point(double x, double y, uint8_t col, uint8_t glp, uint8_t lay) {
  Rdata d;
  d.ztyp = DrTen;
  d.col = col, d.typ = 1, d.glp = glp, d.lay = lay;
  d.tx1 = x, d.ty1 = y;
  return d;
}

// The style must be set in `dr` before the call, since measuring reads it to find the end point.
Rdata Text(Drawing& dr, const QString& s, uint8_t no, double x, double y, double angle, bool tate, uint8_t glp,
           uint8_t lay) {
  Rdata d;
  d.ztyp = DrMozi;
  d.col = no, d.no = no, d.glp = glp, d.lay = lay;
  d.y_t = tate ? kMoziTate : 0;
  d.mx1 = x, d.my1 = y, d.kakudo = angle;
  TMoziViewobj view;
  const MoziMeasureResult m = MoziMeasure(view, s, dr.FMyMoziRetu[no], d.y_t, x, y, angle);
  d.mx2 = m.mx2, d.my2 = m.my2;
  // The size before the append is the new string's index: with two strings held, 2.
  d.s = static_cast<int32_t>(dr.store.FStrList.size());
  dr.store.FStrList.append(s);
  return d;
}

void Prepare(Drawing& d, uint8_t paper, double scale) {
  d.FPapa_No = paper;
  d.FGrupe_Scale.fill(scale);
}

// Empty bytes leave an empty file whose path another writer can then fill; reusing a name
// truncates the earlier file.
QString TempFile(const QString& name, const QByteArray& bytes) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(name);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
  return path;
}

}  // namespace kelvo::test
