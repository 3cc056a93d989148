// Texts turned into outline lines through the device context's flattened glyph paths.
#include "canvas/commands/text/text_outlines.h"

#include "canvas/commands/busy_cursor.h"
#include "canvas/commands/text/text_split_picks.h"
#include "canvas/path_capture.h"
#include "canvas/selection/undo.h"
#include "platform/charset.h"
#include "platform/gui/gdi.h"
#include "platform/numeric.h"

#include <QImage>

#include <cmath>

namespace kelvo {

namespace {

// Adds the line (x1, y1)-(x2, y2) to the copy buffer, keeping its own colour. The buffer is no
// part of the drawing: the journal of the last step stays for an undo until the outlines are
// placed, and a cancel of the placing loses nothing.
void AddOutlineLine(Tdrawinp& store, double x1, double y1, double x2, double y2, uint8_t typ, uint8_t col,
                    uint8_t glp, uint8_t lay) {
  Rdata d;
  d.ztyp = DrSen;
  d.typ = typ, d.col = col, d.glp = glp, d.lay = lay;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  store.Copydata_add(d, 200);
}

bool TooShort(int32_t Xa1, int32_t Ya1, int32_t Xa2, int32_t Ya2) {
  return std::hypot(double(Xa2) - Xa1, double(Ya2) - Ya1) < 0.00001;
}

// The face of a stored font name, as the text drawers read it.
QString FaceOf(const ShortString80& name) { return FromCp932(name.bytes()); }

}  // namespace

TPath CharacterPath(DeviceContext& dc, const QString& character) {
  dc.BeginPath();
  dc.TextOut(0, 0, character);
  dc.EndPath();
  dc.FlattenPath();
  TPath path;
  path.LoadFromCanvas(dc);
  dc.AbortPath();
  return path;
}

void Mozi_SenAdd2(TcadBox& box, int32_t Xa1, int32_t Ya1, int32_t Xa2, int32_t Ya2, bool, double _x1, double _y1,
                  double, double, double _seido, uint8_t _typ, uint8_t _col, uint8_t _glp, uint8_t _lay) {
  if (TooShort(Xa1, Ya1, Xa2, Ya2)) return;
  AddOutlineLine(box.MyDraw1(), Xa1 / _seido + _x1, -Ya1 / _seido + _y1, Xa2 / _seido + _x1,
                 -Ya2 / _seido + _y1, _typ, _col, _glp, _lay);
}

void Mozi_SenAdd(TcadBox& box, int32_t Xa1, int32_t Ya1, int32_t Xa2, int32_t Ya2, bool, uint8_t, double _x1,
                 double _y1, double _seido) {
  if (TooShort(Xa1, Ya1, Xa2, Ya2)) return;
  AddOutlineLine(box.MyDraw1(), Xa1 / _seido + _x1, -Ya1 / _seido - _y1, Xa2 / _seido + _x1,
                 -Ya2 / _seido - _y1, box.FPentyp, box.FPencol, box.FWriteGrupe_No(), box.FWriteReiya_No());
}

void Autoline_keiasn(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const BusyCursor busy;
  // The buffer carries the outline lines only: whatever an earlier command left in it would
  // otherwise be committed with them.
  store.CopyData_cls();
  constexpr double s = kOutlineUnitsPerMm;
  QImage scratch(1, 1, QImage::Format_RGB32);  // the paths are recorded, never painted
  DeviceContext dc(&scratch);
  dc.brush.style = BrushStyle::Clear;
  TMoziViewobj& view = box.MyMoziView;
  for (size_t i = 0; i < store.Fdata.size(); ++i) {
    const Rdata d = store.Fdata[i];
    if (d.flg != 1 || d.ztyp != DrMozi || d.glp >= kGroups || d.lay >= kLayers || d.no >= kTextStyles) continue;
    if (store.FRead_Check[size_t(LayerIndex(d.glp, d.lay))] != 2) continue;
    // 1, 2. The style, string, weight, italic flag and face, with the text's override put in.
    Rmoziretu2 style = box.FMyMoziRetu()[d.no];
    QString text = StoredText(store, d);
    int32_t weight = style.Futosa;
    bool italic = style.itaric != 0;
    QString face = FaceOf(style.fontname);
    view.FMoziwhKobetu = false;
    view.FHenMozi = text;
    if (!text.isEmpty() && view.wh_check(text, style)) {
      text = view.FHenMozi;
      style = ApplyMoziOverride(view, style);
      if (view.FMfutosa != 0) weight = view.FMfutosa * 100;
      if (view.FMitalic != 0) italic = true;
      if (view.FMfont >= 1 && view.FMfont <= 5) face = FaceOf(box.kobetuFont().fontname[size_t(view.FMfont - 1)]);
    }
    // An empty text has no outline (and the layout would keep the previous text's characters).
    if (text.isEmpty()) continue;
    // 3, 4. Sizes in device units, and the layout.
    const bool vertical = d.y_t == 32;
    const double W = style.Haba, H = style.takasa;
    const int32_t e = int32_t(Trunc(s * (vertical ? W : H) * 0.1));
    int32_t f = int32_t(Trunc(s * (vertical ? H : W) * 0.1 * 0.5));
    view.inp(d.mx1, d.my1, text, d.kakudo, style, d.y_t);
    if (view.FMozi_bairitu < 1) f = int32_t(Trunc(s * (vertical ? H : W) * 0.1 * 0.5 * view.FMozi_bairitu));
    // 5. The font; a negative height is the height of the characters themselves.
    GdiFont font;
    font.face = vertical ? QStringLiteral("@") + face : face;
    font.height = -e;
    font.width = f;
    font.escapement = int32_t(Trunc(d.kakudo * 10));
    font.weight = weight;
    font.italic = italic;
    font.strikeOut = false;
    const int32_t F = font.height;
    const bool level = std::fabs(d.kakudo) < 0.001;
    // 6, 7. Each character's outline at its cell's corner, reduced characters at 0.55 or 0.75.
    for (const RMoziview_data& c : view.FMoziv) {
      const bool small = c.MoziType == 1 || c.MoziType == 2, set = c.MoziType == 10;
      dc.font = font;
      if (small || set) {
        const double k = small ? 0.55 : 0.75;
        if (level) {
          dc.font.height = int32_t(Trunc(F * k));
        } else {
          // A positive height sizes the character cell; the faces in use fill it with the em.
          dc.font.height = int32_t(Round(e * k));
          dc.font.width = int32_t(Round(f * k));
        }
      }
      WalkOutline(CharacterPath(dc, c.MoziMei), [&](QPoint a, QPoint b, bool han) {
        Mozi_SenAdd2(box, a.x(), a.y(), b.x(), b.y(), han, c.mx, c.my, d.mx2, d.my2, s, box.FPentyp, box.FPencol,
                     d.glp, d.lay);
      });
    }
  }
  Sakuzyo(box, false, false, true);
  store.Copy_Mainadd(0, 0, 0, 0, 0, 0, 0, 1, 1, 0, box.FWriteGrupe_No(), box.FWriteReiya_No(), false, 10, true, false);
  store.CopyData_cls();
  box.Paint_original(false);
}

}  // namespace kelvo
