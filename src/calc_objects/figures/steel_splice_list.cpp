// Splice list lines, records from cells, the list file and the list's settings section.
#include "calc_objects/figures/steel_splice_list.h"

#include "platform/format.h"
#include "platform/inifile.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Turns a splice's name and cell texts into one comma-joined line and back, and cell texts into
// the numeric record. Whole lists travel as plain lines through either of two stores, a text file
// or a settings section, each with a matching writer and reader. No state is kept between calls,
// and unreadable numbers become 0 instead of raising an error.
const QString kSection = QStringLiteral("tugite");

double Real(const QString& s) {
  double v = 0;
  return TryStrToFloat(s, v) && std::isfinite(v) ? v : 0;
}

// A byte cell: a whole number in 0..255, anything else none (0) rather than a wrapped value.
uint8_t Byte(const QString& s) {
  // Parsed wide so the range test sees the real value: "300" gives 0, where a direct cast would
  // give 44.
  int64_t v = 0;
  return TryStrToInt(s, v) && v >= 0 && v <= 255 ? uint8_t(v) : 0;
}

}  // namespace

QString CellOrZero(const QString& cell) { return cell.isEmpty() ? QStringLiteral("0") : cell; }

QString MakeListLine(const QString& name, const QStringList& cells) {
  QStringList fields{name};
  // Cells past row 26 are dropped.
  for (int i = 0; i < kSpliceFields; ++i) fields.append(CellOrZero(i < cells.size() ? cells[i] : QString()));
  return fields.join(QLatin1Char(','));
}

// Field 0 is the name, so row n sits at index n; surplus fields are kept.
QStringList SplitListLine(const QString& line) {
  QStringList fields = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
  while (fields.size() < kSpliceFields + 1) fields.append(QString());
  return fields;
}

Rtugutedata ReadSpliceRecord(const QStringList& cells) {
  // Rows count from 1 and the name is not among the cells: row 26 reads cells[25]. Fields from
  // SplitListLine need the name removed first.
  const auto c = [&cells](int row) { return row - 1 < cells.size() ? cells[row - 1] : QString(); };
  Rtugutedata d;
  d.h = Real(c(1));
  d.b = Real(c(2));
  d.tw = Real(c(3));
  d.tf = Real(c(4));
  d.r = Real(c(5));
  d.Fb_typ = Byte(c(6));
  d.Fpl_gw = Real(c(7));
  d.Fpl_gh = Real(c(8));
  d.Fpl_gd = Real(c(9));
  d.Fpl_uh = Real(c(10));
  d.Fpl_ud = Real(c(11));
  d.Fb_kei = Byte(c(12));
  d.Fb_hon = Byte(c(13));
  d.Fhasi_x = Real(c(14));
  d.Fhasi_y = Real(c(15));
  d.Fb_kankaku1 = Real(c(16));
  d.Fb_kankaku2 = Real(c(17));
  d.Wb_typ = Byte(c(18));
  d.WFpl_gw = Real(c(19));
  d.Wpl_gd = Real(c(20));
  d.Wb_kei = Byte(c(21));
  d.wb_hon = Byte(c(22));
  d.Whasi_x = Real(c(23));
  d.Whasi_y = Real(c(24));
  d.Wb_kankaku1 = Real(c(25));
  d.Wb_kankaku2 = Real(c(26));
  return d;
}

QStringList ParseSpliceListFile(const QByteArray& bytes) {
  // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty tail; an empty text leaves no lines.
  QStringList lines = DecodeTextFile(bytes, true).split(QLatin1Char('\n'));
  // The break after the last line ends it; it starts no empty line of its own.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (lines.size() > kSpliceListLimit) lines.resize(kSpliceListLimit);
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  return lines;
}

QByteArray FormatSpliceListFile(const QStringList& lines) {
  QByteArray out("\xEF\xBB\xBF");
  for (const QString& l : lines) {
    out += l.toUtf8();
    // The last line gets its break too, matching the single empty tail ParseSpliceListFile drops.
    out += "\r\n";
  }
  return out;
}

QStringList ReadSpliceListSection(const MemIniFile& ini) {
  // The cap bounds the loop whatever total is stored.
  const int total = std::min(ini.ReadInteger(kSection, QStringLiteral("Total"), 0), kSpliceListLimit);
  QStringList lines;
  for (int i = 0; i < total; ++i) lines.append(ini.ReadString(kSection, QStringLiteral("data%1").arg(i), QString()));
  return lines;
}

void WriteSpliceListSection(MemIniFile& ini, const QStringList& lines) {
  // Without erasing, going from five lines to three would leave data3 and data4 behind.
  ini.EraseSection(kSection);
  ini.WriteInteger(kSection, QStringLiteral("Total"), int32_t(lines.size()));
  for (int i = 0; i < lines.size(); ++i) ini.WriteString(kSection, QStringLiteral("data%1").arg(i), lines[i]);
}

}  // namespace kelvo
