// libFuzzer target for the steel splice list: any bytes read as a list file give at most the
// list's bound of lines, every line splits into at least 27 fields and reads as a record, and the
// list written as a file reads back to the same lines.
#include "calc_objects/figures/steel_splice_list.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList lines = kelvo::ParseSpliceListFile(bytes);
  if (lines.size() > kelvo::kSpliceListLimit) Fail("a list holds at most its bound of lines");
  for (const QString& line : lines) {
    if (line.contains(QLatin1Char('\n'))) Fail("a line holds no line break");
    const QStringList fields = kelvo::SplitListLine(line);
    if (fields.size() < kelvo::kSpliceFields + 1) Fail("a line splits into at least 27 fields");
    const kelvo::Rtugutedata d = kelvo::ReadSpliceRecord(fields.mid(1));
    (void)d;
  }
  // A line comes back as it was unless it holds a carriage return (a trailing one ends the line)
  // or text UTF-8 cannot carry (a lone surrogate).
  const QStringList again = kelvo::ParseSpliceListFile(kelvo::FormatSpliceListFile(lines));
  if (again.size() != lines.size()) Fail("the list written does not read back to as many lines");
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (!lines[i].contains(QLatin1Char('\r')) && QString::fromUtf8(lines[i].toUtf8()) == lines[i] &&
        again[i] != lines[i])
      Fail("a line does not read back unchanged");
  return 0;
}
