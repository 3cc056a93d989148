// The text layout engine and the per-text override suffix parser.
#include "text/text_layout.h"

#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/numeric.h"
#include "text/in_text_codes.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

TMoziViewobj::TMoziViewobj(const TextClock* clock) : clock_(clock ? clock : &SystemTextClock::Instance()) {}

void TMoziViewobj::cls() { FMoziv.clear(); }

void TMoziViewobj::Filemei_Yomu(const QString& _fullname, const QString& _name) {
  filename = _name;
  Fullfilename = _fullname;
}

bool TMoziViewobj::Okikae_check(QString& text) const {
  if (!text.contains(u'$') && !text.contains(u'&') && !text.contains(u'%')) return false;
  return ReplaceMoziPlaceholder(text, clock_->Now(), Fullfilename, filename);
}

void TMoziViewobj::inp(double _x, double _y, const QString& _str, double _kakudo, const Rmoziretu2& _MyMoziRetu,
                       int32_t y_t) {
  if (_str.isEmpty()) return;
  FMoziwhKobetu = false;
  MoziRetu = _MyMoziRetu;
  if (y_t == kMoziTate) std::swap(MoziRetu.Haba, MoziRetu.takasa);
  const double H = MoziRetu.takasa * 0.1;
  MoziCodeWork work;
  work.pitch.fw = MoziRetu.Haba * 0.1;
  work.pitch.fp = MoziRetu.Pitch * 0.1;
  work.pitch.hw = MoziRetu.Haba * 0.05;
  work.pitch.hp = MoziRetu.Pitch * 0.05;
  FMozi_bairitu = 1;

  QString text = _str;
  Okikae_check(text);
  work.Assign(text);
  if (_str.contains(u'^') || _str.contains(QChar(0x30FB)) || _str.contains(QChar(0xFF65))) {
    Soeji_check(work);
    Kasane_check(work);
    Kintou_check(work);
    Asshuku_check(work);
    FMozi_bairitu = work.bairitu;
  }

  // Resized rather than cleared, so that a repaint laying out texts one after another refills
  // the character strings it already holds instead of allocating one per character.
  FMoziv.resize(work.chars.size());
  const QChar* units = work.text.constData();

  const double rad = _kakudo * kDegToRad;
  const double cs = std::cos(rad), sn = std::sin(rad);
  auto place = [&](RMoziview_data& e, double a, double b) {
    e.mx = _x + a * cs - b * sn;
    e.my = _y + a * sn + b * cs;
  };

  const MoziPitchSet& p = work.pitch;
  double a = 0;
  for (size_t i = 0; i < work.chars.size(); ++i) {
    const MoziChar& c = work.chars[i];
    RMoziview_data& e = FMoziv[i];
    e.MoziMei.setUnicode(units + c.at, c.units);
    e.MoziType = work.kinds[i];
    const double w = MoziCharWidth(c, p);
    if (i == 0) {
      place(e, 0, H);
      a = w;
      continue;
    }
    // The gap in front of a character is the spacing that belongs to the character before it,
    // the same gaps the measurement of a text's end point counts.
    a += MoziCharSpacing(work.chars[i - 1], p);
    // Overlaid characters step back by the spacing of their own class.
    const double own = MoziCharSpacing(c, p);
    const bool full = c.zenkaku;
    const double hw = c.TwoUnitHalf() ? 2 * p.hw : p.hw;
    switch (e.MoziType) {
      case kMoziLower:
        place(e, a, 0.6 * H);
        a += w;
        break;
      case kMoziOver:
        a -= own + (full ? p.fw : 1.5 * hw);
        place(e, a, H);
        a += w;
        break;
      case kMoziHalfOver:
        a -= own + (full ? 0.8 * p.fw : 0.65 * hw);
        place(e, a, H);
        a += w;
        break;
      case kMoziCentre:
        if (full) a += p.fp;
        place(e, a, 0.8 * H);
        e.MoziType = kMoziLower;
        a += w;
        break;
      case kMoziInside:
        if (full) {
          a -= own + 0.85 * p.fw;
          place(e, a, 0.9 * H);
        } else {
          a -= own + 0.7 * p.fw;
          place(e, a, 0.85 * H);
        }
        a += p.fw;
        break;
      default:
        place(e, a, H);
        a += w;
        break;
    }
  }
}

bool TMoziViewobj::wh_check(const QString& strsub, const Rmoziretu2& _MyMoziRetu) {
  FMoziwhKobetu = false;
  if (strsub.isEmpty()) return false;
  FHenMozi = strsub;
  if (strsub.size() <= 7) return false;
  const qsizetype mark = strsub.indexOf(QStringLiteral("##"));
  if (mark < 0) return false;
  FHenMozi = strsub.left(mark);
  HenMozikazu = static_cast<int32_t>(FHenMozi.size());
  if (HenMozikazu == 1) FHenMozi += u' ';

  // Six fields separated by "/"; missing ones are empty, anything after the sixth is ignored.
  QString rest = strsub.mid(mark + 2);
  QString tokens[6];
  for (QString& t : tokens) {
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0) {
      t = rest;
      rest.clear();
    } else {
      t = rest.left(slash);
      rest = rest.mid(slash + 1);
    }
    t = Trim(t);
  }
  double sizes[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    if (TryStrToFloat(tokens[i], v) && !std::isnan(v)) sizes[i] = v;
  }
  uint8_t bytes[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    int64_t v = 0;
    if (TryStrToInt(tokens[3 + i], v)) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFFu);
  }

  FMoziw = _MyMoziRetu.Haba;
  FMozih = _MyMoziRetu.takasa;
  FMoziAki = _MyMoziRetu.Pitch;
  FMfutosa = FMitalic = FMfont = 0;
  if (!(sizes[0] > 0) && !(sizes[1] > 0) && !(sizes[2] > 0) && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0)
    return false;
  if (sizes[0] > 0) FMoziw = sizes[0];
  if (sizes[1] > 0) FMozih = sizes[1];
  if (sizes[2] > 0) FMoziAki = sizes[2];
  FMfutosa = bytes[0];
  FMitalic = bytes[1];
  FMfont = bytes[2];
  FMoziwhKobetu = true;
  return true;
}

namespace {

// Truncated to whole tenths and held within what the style field can store, so that a wild
// value from a file never wraps around.
int64_t TruncClamp(double v, int64_t lo, int64_t hi) { return std::clamp<int64_t>(Trunc(v), lo, hi); }

}  // namespace

MoziOverrideSize MoziOverrideSizeOf(const TMoziViewobj& view, const Rmoziretu2& style) {
  MoziOverrideSize s{style.Haba, style.takasa, style.Pitch};
  if (!view.FMoziwhKobetu) return s;
  if (view.FMoziw > 0) s.Haba = static_cast<uint16_t>(TruncClamp(view.FMoziw, 0, 65535));
  if (view.FMozih > 0) s.takasa = static_cast<uint16_t>(TruncClamp(view.FMozih, 0, 65535));
  if (view.FMoziAki > 0) s.Pitch = static_cast<int16_t>(TruncClamp(view.FMoziAki, 0, 32767));
  return s;
}

Rmoziretu2 ApplyMoziOverride(const TMoziViewobj& view, const Rmoziretu2& style) {
  Rmoziretu2 out = style;
  const MoziOverrideSize s = MoziOverrideSizeOf(view, style);
  out.Haba = s.Haba;
  out.takasa = s.takasa;
  out.Pitch = s.Pitch;
  return out;
}

QString MoziOverrideSuffix(int w, int h, int aki, int futosa, int italic, int font) {
  return QStringLiteral("##%1/%2/%3/%4/%5/%6").arg(w).arg(h).arg(aki).arg(futosa).arg(italic).arg(font);
}

}  // namespace kelvo
