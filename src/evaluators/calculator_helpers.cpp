// The calculators' shared routines.
#include "evaluators/calculator_helpers.h"

#include "platform/format.h"
#include "platform/angle_units.h"

#include <cmath>
#include <limits>

namespace kelvo {

bool ZyusinKei(int32_t n, std::span<const double> x, std::span<const double> y, std::span<double> A,
               std::span<double> Gx, std::span<double> Gy, double& gx, double& gy) {
  if (n < 0) return false;
  const size_t vertices = static_cast<size_t>(n) + 1, results = static_cast<size_t>(n) + 2;
  if (x.size() < vertices || y.size() < vertices || A.size() < results || Gx.size() < results ||
      Gy.size() < results)
    return false;
  for (int32_t i = 0; i <= n; ++i) {
    const int32_t j = i < n ? i + 1 : 0;  // the closing edge from vertex n back to vertex 0
    A[i] = (x[j] - x[i]) * 0.5 * (y[j] + y[i]);
    Gx[i] = ((y[j] - y[i]) / 3 * (y[j] + 2 * y[i]) + y[i] * y[i]) * (x[j] - x[i]) * 0.5;
    Gy[i] = ((x[j] - x[i]) / 3 * (x[j] + 2 * x[i]) + x[i] * x[i]) * (y[j] - y[i]) * (-0.5);
    A[n + 1] += A[i];
    Gx[n + 1] += Gx[i];
    Gy[n + 1] += Gy[i];
  }
  if (A[n + 1] == 0) return false;
  gx = Gy[n + 1] / A[n + 1];
  gy = Gx[n + 1] / A[n + 1];
  return true;
}

double SyudoKeisu(double fai) {
  const double t = std::tan((45 - fai / 2) * kPi / 180);
  return t * t;
}

void HanteiMozi(uint8_t kind, double first, double second, QString& s) {
  if (kind == 1) {
    s = first >= second ? Format(QStringLiteral(" <%6.2f(KN/m2) 判定 OK"), {first})
                        : Format(QStringLiteral(" >%6.2f(KN/m2) 判定 NG"), {first});
  } else if (kind == 2) {
    s = first >= second ? Format(QStringLiteral(" >%6.2f 判定 OK"), {second})
                        : Format(QStringLiteral(" <%6.2f 判定 NG"), {second});
  }
}

double HokanTi(double start, double end, double len, double x) { return end + (start - end) * (len - x) / len; }

void SuutiMozi(QString& s, double x) { s = x == 0 ? QString() : Format(QStringLiteral("%-3.2f"), {x}); }

namespace {

QString WithoutBlanks(const QString& text) {
  QString t = text;
  t.remove(u' ');
  return t;
}

}  // namespace

double MoziSuuti(const QString& text) {
  const QString t = WithoutBlanks(text);
  if (t.isEmpty()) return 0;
  double v = 0;
  // A value beyond single precision would come back infinite: refused like any other non-number.
  if (!TryStrToFloat(t, v) || !std::isfinite(static_cast<float>(v)))
    throw CalcError(QStringLiteral("'%1' は有効な浮動小数点数ではありません").arg(t));
  return static_cast<double>(static_cast<float>(v));
}

int32_t MoziSeisu(const QString& text) {
  const QString t = WithoutBlanks(text);
  if (t.isEmpty()) return 0;
  int64_t v = 0;
  if (!TryStrToInt(t, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw CalcError(QStringLiteral("'%1' は有効な整数ではありません").arg(t));
  return static_cast<int32_t>(v);
}

}  // namespace kelvo
