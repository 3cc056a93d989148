// The text tables of the C Mo Q forms. Widths count characters; a longer value is written whole.
#include "evaluators/cmq_report.h"

#include "platform/format.h"

namespace kelvo {

QStringList CmqResultLines(const Rinputdata& d) {
  QStringList lines;
  lines << Format(QStringLiteral("%4s[%-30s] %6s=%6.2fm"),
                  {QStringLiteral("符号"), d.Mark(), QStringLiteral("スパン"), d.Spn});
  lines << Format(QStringLiteral("%4s %6s %6s  %8s %8s %8s%8s %8s"),
                  {QStringLiteral("TYPE"), QStringLiteral("DATA1"), QStringLiteral("DATA2"),
                   QStringLiteral("CL(kN･m)"), QStringLiteral("CR(kN･m)"), QStringLiteral("Mo(kN･m)"),
                   QStringLiteral("QL(kN)"), QStringLiteral("QR(kN)")});
  for (size_t i = 0; i < d.inpData.size(); ++i) {
    const RGriddata& in = d.inpData[i];
    const RKekadata& r = d.kakukeka[i];
    lines << Format(QStringLiteral("%4d %6.2f %6.2f%8.2f %8.2f %8.2f %8.2f %8.2f"),
                    {int64_t(in._Type), in.Data1, in.Data2, r._Cl, r._Cr, r._Mo, r._Ql, r._Qr});
  }
  const RKekadata& t = d.Totalkeka;
  lines << Format(QStringLiteral("%18s%8.2f %8.2f %8.2f %8.2f %8.2f"),
                  {QStringLiteral("*Total"), t._Cl, t._Cr, t._Mo, t._Ql, t._Qr});
  lines << QStringLiteral(" ");
  // The end moments and the span moment for 0.6 and 1.3 times the fixed-end moments.
  const double sumC = t._Cl + t._Cr;
  lines << Format(QStringLiteral("%18s%8.2f %8.2f %8.2f"),
                  {QStringLiteral("0.6C  Mo-0.35C"), 0.6 * t._Cl, 0.6 * t._Cr, t._Mo - 0.35 * sumC / 2});
  lines << Format(QStringLiteral("%18s%8.2f %8.2f %8.2f"),
                  {QStringLiteral("1.3C  Mo-0.65C"), 1.3 * t._Cl, 1.3 * t._Cr, t._Mo - 0.65 * sumC / 2});
  return lines;
}

QStringList CmqTableLines(const Rinputdata& d) {
  QStringList lines;
  lines << Format(QStringLiteral("%6s=%6.2fm"), {QStringLiteral("スパン"), d.Spn});
  lines << Format(QStringLiteral("%4s %6s %6s  %8s%8s %8s"),
                  {QStringLiteral("TYPE"), QStringLiteral("DATA1"), QStringLiteral("DATA2"),
                   QStringLiteral("Mo(kN･m)"), QStringLiteral("QL(kN)"), QStringLiteral("QR(kN)")});
  for (size_t i = 0; i < d.inpData.size(); ++i) {
    const RGriddata& in = d.inpData[i];
    const RKekadata& r = d.kakukeka[i];
    lines << Format(QStringLiteral("%4d %6.2f %6.2f %8.2f %8.2f %8.2f"),
                    {int64_t(in._Type), in.Data1, in.Data2, r._Mo, r._Ql, r._Qr});
  }
  const RKekadata& t = d.Totalkeka;
  lines << Format(QStringLiteral("%18s%8.2f %8.2f %8.2f"), {QStringLiteral("*Total"), t._Mo, t._Ql, t._Qr});
  return lines;
}

}  // namespace kelvo
