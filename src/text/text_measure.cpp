// Text end points and the in-text code correction of their length.
#include "text/text_measure.h"

#include "geometry/point_angle.h"
#include "text/text_chars.h"

namespace kelvo {
namespace {

struct AlongAcross {
  double along, across, spacing;
};

AlongAcross SizesOf(const TMoziViewobj& view, const Rmoziretu2& style, int32_t y_t) {
  const MoziOverrideSize s = MoziOverrideSizeOf(view, style);
  const bool tate = y_t == kMoziTate;
  return {static_cast<double>(tate ? s.takasa : s.Haba), static_cast<double>(tate ? s.Haba : s.takasa),
          static_cast<double>(s.Pitch)};
}

// Deletes every occurrence of the code "^letter", also those that deleting forms ("^^uu"),
// counting them; in one sweep.
int TakeAll(QString& s, QChar letter) {
  QString out;
  out.reserve(s.size());
  int n = 0;
  for (const QChar ch : s) {
    if (ch == letter && !out.isEmpty() && out.back() == u'^') {
      out.chop(1);
      ++n;
    } else {
      out += ch;
    }
  }
  s = out;
  return n;
}

}  // namespace

void MoziCodeCorrection(const QString& text, double& L, double e, double c) {
  // Every code begins with '^': a text without one has nothing to correct, and most texts have
  // none, so they are spared the copies the sweeps below make.
  if (!text.contains(u'^')) return;
  QString s = text;
  static const struct {
    char16_t letter;
    int halves;
  } kSmall[] = {{u'u', 2}, {u'd', 2}, {u'B', 3}, {u'b', 3}};
  for (const auto& k : kSmall) {
    const int i = TakeAll(s, QChar(k.letter));
    if (i > 0) L = L - k.halves * i * e + c;
  }
  if (s.startsWith(QStringLiteral("^c"))) {
    s.remove(0, 2);
    L = L + c;
  }
  if (s.size() > 3) {
    for (int n = 1; n <= 9; ++n) {
      const QString code = QStringLiteral("^") + QChar(u'0' + n);
      const qsizetype at = s.indexOf(code);
      if (at < 0) continue;
      if (at == s.size() - 2) L = L - (n + 2) * e + c;
      break;
    }
  }
}

void MoziCodeHosei(const TMoziViewobj& view, const QString& text, double& L, const Rmoziretu2& style, int32_t y_t) {
  const AlongAcross s = SizesOf(view, style, y_t);
  MoziCodeCorrection(text, L, s.along * 0.05, s.spacing * 0.05);
}

MoziMeasureResult MoziMeasure(TMoziViewobj& view, const QString& str, const Rmoziretu2& style, int32_t y_t,
                              double mx1, double my1, double kakudo) {
  const bool kobetu = view.wh_check(str, style);
  const QString text = kobetu ? view.FHenMozi : str;
  const AlongAcross s = SizesOf(view, style, y_t);

  MoziMeasureResult r;
  r.Mozid = s.across * 0.1;
  MoziPitchSet p;
  p.fw = s.along * 0.1;
  p.fp = s.spacing * 0.1;
  p.hw = s.along * 0.05;
  p.hp = s.spacing * 0.05;
  r.L = MoziNaturalLength(SplitMoziChars(text), p);
  MoziCodeCorrection(text, r.L, p.hw, p.hp);

  PolarPoint(kakudo, r.L, mx1, my1, r.mx2, r.my2);
  return r;
}

}  // namespace kelvo
