// The CMQ engine for up to three loads on one span: per-type formulas with the round-up
// to hundredths, summed without rounding again.
#include "evaluators/cmq_engine.h"

#include "platform/gui/dialogs.h"

#include <cmath>

namespace kelvo {
namespace {

long double R(long double x) { return std::trunc(x * 100 + 0.9L) / 100; }

}  // namespace

double CmqRoundUp(double x) { return static_cast<double>(R(x)); }

void CMQTNObj::inputData2(double _SPN, const std::array<double, 10>& _Data) {
  CL = CR = M = QL = QR = Tawami = 0;
  SPN = _SPN;
  kDATA = _Data;
  K_Type2();
}

void CMQTNObj::AddLoad(int32_t type) {
  const long double L = SPN;
  const long double d1 = DATA[1];
  const long double d2 = DATA[2];
  long double cl = 0, cr = 0, m = 0, ql = 0, qr = 0, t = 0;
  switch (type) {
    case 1: {
      const long double w = d1 * (d2 == 0 ? 1 : d2);
      cl = cr = R(w * L * L / 12);
      m = R(w * L * L / 8);
      ql = qr = R(w * L / 2);
      t = 5 * w * L * L * L * L / 384;
      break;
    }
    case 2: {
      const long double P = d1, a = d2, b = L - a;
      cl = R(P * a * a * b / (L * L));
      cr = R(P * a * b * b / (L * L));
      m = R(P * a * b / L);
      ql = R(P * b / L);
      qr = R(P * a / L);
      t = P * a * a * b * b / (3 * L);
      break;
    }
    case 3: {
      const long double P = d1;
      cl = cr = R(P * L / 8);
      m = R(P * L / 4);
      ql = qr = R(P / 2);
      t = P * L * L * L / 48;
      break;
    }
    case 4: {
      const long double P = d1;
      cl = cr = R(2 * P * L / 9);
      m = R(P * L / 3);
      ql = qr = P;
      t = 23 * P * L * L * L / 648;
      break;
    }
    case 5: {
      const long double P = d1;
      cl = cr = R(5 * P * L / 16);
      m = R(P * L / 2);
      ql = qr = R(1.5L * P);
      t = 19 * P * L * L * L / 384;
      break;
    }
    case 6: {
      const long double c = d2 / 2, w = d1 * d2 / 2;
      cl = cr = R((L * L - 2 * c * c + c * c * c / L) * w / 12);
      m = R((3 * L * L - 4 * c * c) * w / 24);
      ql = qr = R(w * (L - c) / 2);
      const long double k = 5 * L * L - 4 * c * c;
      t = k * k * w / 1920;
      break;
    }
    case 7: {
      const long double w = d1 * L / 2;
      cl = cr = R(5 * w * L * L / 96);
      m = R(w * L * L / 12);
      ql = qr = R(w * L / 4);
      t = w * L * L * L * L / 120;
      break;
    }
    case 8: {
      const long double P = d1, a = d2;
      if (L <= 2 * a) {
        CL = CR = M = QL = QR = Tawami = 0;
        ShowMessage(QStringLiteral("荷重位置がスパンを超えました（typ8）"));
        return;
      }
      m = R(P * a);
      ql = qr = R(P);
      t = (3 * L * L - 4 * a * a) * a * P / 24;
      break;
    }
    case 10: {
      const long double w = d1 * (d2 == 0 ? 1 : d2);
      m = R(w * L * L / 2);
      ql = qr = R(w * L);
      t = w * L * L * L * L / 8;
      break;
    }
    case 11: {
      const long double P = d1;
      m = R(P * L);
      ql = qr = P;
      t = P * L * L * L / 3;
      break;
    }
    case 12: {
      const long double P = d1, a = d2;
      m = R(P * a);
      ql = qr = P;
      t = (1 + 3 * (L - a) / (2 * a)) * P * a * a * a / 3;
      break;
    }
    default:
      return;
  }
  CL += static_cast<double>(cl);
  CR += static_cast<double>(cr);
  M += static_cast<double>(m);
  QL += static_cast<double>(ql);
  QR += static_cast<double>(qr);
  Tawami += static_cast<double>(t * 1000000);
}

void CMQTNObj::K_Type2() {
  CL = CR = M = QL = QR = Tawami = 0;
  for (int load = 0; load < 3; ++load) {
    const double typeValue = kDATA[1 + 3 * load];
    const int32_t type = std::isfinite(typeValue) && std::fabs(typeValue) < 2147483647.0
                             ? static_cast<int32_t>(std::trunc(typeValue))
                             : -1;
    if (type == 0) {
      if (load < 2) break;
      continue;
    }
    DATA[1] = kDATA[2 + 3 * load];
    DATA[2] = kDATA[3 + 3 * load];
    AddLoad(type);
  }
  for (double v : {CL, CR, M, QL, QR, Tawami})
    if (!std::isfinite(v)) {
      CL = CR = M = QL = QR = Tawami = 0;
      break;
    }
}

}  // namespace kelvo
