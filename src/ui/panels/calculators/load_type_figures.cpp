// The load-type figures in figure units of a fortieth of the box width: a coordinate n is the
// pixel Round(u * n), u held in single precision, so figures keep their proportions in any box.
#include "ui/panels/calculators/load_type_figures.h"

#include "platform/gui/gdi.h"
#include "platform/numeric.h"

#include <algorithm>
#include <array>

namespace kelvo {
namespace {

// Draws in figure units on a context.
class Figure {
 public:
  Figure(DeviceContext& dc, int width) : dc_(dc), u_(static_cast<float>(width) / 40.0f) {}

  int Px(double n) const { return static_cast<int>(Round(static_cast<double>(u_) * n)); }
  void Pen(int32_t width) {
    dc_.pen = GdiPen{};
    dc_.pen.width = width;
    dc_.pen.color = 0;
  }
  void Line(double x1, double y1, double x2, double y2) {
    dc_.MoveTo(Px(x1), Px(y1));
    dc_.LineTo(Px(x2), Px(y2));
  }
  void Text(double x, double y, const QString& text) {
    if (!text.isEmpty()) dc_.TextOut(Px(x), Px(y), text);
  }

 private:
  DeviceContext& dc_;
  float u_;
};

bool BeamType(int32_t type) { return (type >= 1 && type <= 7) || (type >= 10 && type <= 12); }

// A point load from above onto the member at x.
void ArrowDown(Figure& f, double x) {
  f.Line(x, 6, x, 14);
  f.Line(x - 1, 11, x, 14);
  f.Line(x + 1, 11, x, 14);
}

// A point load from the left onto the upright member at y.
void ArrowRight(Figure& f, double y) {
  f.Line(6, y, 15, y);
  f.Line(12, y - 1, 15, y);
  f.Line(12, y + 1, 15, y);
}

// The cantilever's fixed end at the left.
void FixedEnd(Figure& f) {
  f.Pen(2);
  f.Line(2, 6, 2, 21);
}

}  // namespace

LoadCaptions LoadTypeCaptions(int32_t type, LoadCaptionSet set) {
  // Per type the captions of sets 1, 2 and 3 (DATA1, DATA2).
  struct Row {
    int32_t type;
    std::array<const char16_t*, 6> text;
  };
  static constexpr Row kRows[] = {
      {1, {u"DATA1:W(KN/m2)", u"DATA2:Ly (m)", u"DATA1:W (KN/m2)", u"DATA2:Ly (m)", u"DATA1:W(KN/m2)", u"DATA2:Ly(m)"}},
      {2, {u"DATA1:P(KN)", u"DATA2:a (m)", u"DATA1:P (KN)", u"DATA2:a (m)", u"DATA1:P (KN)", u"DATA2:a (m)"}},
      {3, {u"DATA1:P(KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---"}},
      {4, {u"DATA1:P(KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---"}},
      {5, {u"DATA1:P(KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---"}},
      {6, {u"DATA1:W(KN/m2)", u"DATA2:Ly (m)", u"DATA1:W (KN/m2)", u"DATA2:Ly (m)", u"DATA1:W (KN/m2)", u"DATA2:Ly (m)"}},
      {7, {u"DATA1:W(KN/m2)", u"DATA2:---", u"DATA1:W (KN/m2)", u"DATA2:---", u"DATA1:W (KN/m2)", u"DATA2:---"}},
      {10, {u"DATA1:W(KN/m2)", u"DATA2:Ly (m)", u"DATA1:W (KN/m2)", u"DATA2:Ly (m)", u"", u""}},
      {11, {u"DATA1:P(KN)", u"DATA2:---", u"DATA1:P (KN)", u"DATA2:---", u"", u""}},
      {12, {u"DATA1:P(KN)", u"DATA2:a (m)", u"DATA1:P (KN)", u"DATA2:a (m)", u"", u""}},
  };
  const int column = 2 * (static_cast<int>(set) - 1);
  if (column < 0 || column > 4) return {};
  for (const Row& row : kRows)
    if (row.type == type)
      return {QString::fromUtf16(row.text[column]), QString::fromUtf16(row.text[column + 1])};
  return {};
}

int32_t LoadTypeOfListItem(int item) {
  static constexpr int32_t kTypes[] = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12};
  return item >= 0 && item < 10 ? kTypes[item] : 0;
}

int KazyuZuFitWidth(int width, int height, int textHeight) {
  // The lowest caption's top is 30 figure units down, a unit a fortieth of the width; one unit
  // more keeps clear of rounding.
  const int fit = (height - textHeight) * 40 / 31;
  return std::max(0, std::min(width, fit));
}

void KazyuZu(DeviceContext& dc, int32_t type, int width, LoadCaptionSet set) {
  if (!BeamType(type)) return;
  Figure f(dc, width);
  // The frame: the span's dimension line with its ticks, the member, the title, L and the captions.
  f.Pen(1);
  f.Line(2, 20, 22, 20);
  f.Line(2, 17, 2, 20);
  f.Line(22, 17, 22, 20);
  f.Pen(3);
  f.Line(2, 14, 22, 14);
  f.Pen(1);
  const LoadCaptions captions = LoadTypeCaptions(type, set);
  f.Text(2, 0, QStringLiteral("TYPE %1").arg(type));
  f.Text(11, 17.5, QStringLiteral("L"));
  f.Text(2, 25, captions.data1);
  f.Text(2, 30, captions.data2);

  switch (type) {
    case 1:
    case 10:
      f.Line(2, 8, 2, 14);
      f.Line(2, 8, 22, 8);
      f.Line(22, 8, 22, 14);
      f.Line(25, 8, 28, 8);
      f.Line(28, 8, 28, 14);
      f.Line(25, 14, 28, 14);
      f.Text(10, 8.5, QStringLiteral("W"));
      f.Text(29, 10, QStringLiteral("Ly"));
      break;
    case 2:
    case 12:
      ArrowDown(f, 14);
      f.Line(2, 8, 14, 8);
      f.Line(2, 8, 2, 10);
      f.Text(15.5, 6, QStringLiteral("P"));
      f.Text(6, 3.5, QStringLiteral("a"));
      break;
    case 3:
      ArrowDown(f, 12);
      f.Text(13.5, 6, QStringLiteral("P"));
      break;
    case 4:
      // The third points of the span of 20 units.
      ArrowDown(f, 8.66);
      ArrowDown(f, 15.33);
      f.Text(9, 6, QStringLiteral("P"));
      f.Text(17, 6, QStringLiteral("P"));
      break;
    case 5:
      for (double x : {7.0, 12.0, 17.0}) {
        ArrowDown(f, x);
        f.Text(x + 1, 6, QStringLiteral("P"));
      }
      break;
    case 6:
      f.Line(7, 8, 2, 14);
      f.Line(7, 8, 17, 8);
      f.Line(17, 8, 22, 14);
      f.Line(25, 2, 28, 2);
      f.Line(28, 2, 28, 14);
      f.Line(25, 14, 28, 14);
      f.Text(10, 8.5, QStringLiteral("W"));
      f.Text(29, 7, QStringLiteral("Ly"));
      break;
    case 7:
      f.Line(12, 6, 2, 14);
      f.Line(12, 6, 22, 14);
      f.Text(10, 8.5, QStringLiteral("W"));
      break;
    case 11:
      ArrowDown(f, 22);
      f.Text(13.5, 6, QStringLiteral("P"));
      break;
  }
  if (type >= 10) FixedEnd(f);
}

void KazyuZuTate(DeviceContext& dc, int32_t type, int width, LoadCaptionSet set) {
  if (type < 1 || type > 7) return;
  Figure f(dc, width);
  // The frame: the span's dimension line with its ticks, the member, the title, L and the captions.
  f.Pen(1);
  f.Line(25, 14, 25, 34);
  f.Line(19, 14, 25, 14);
  f.Line(19, 34, 25, 34);
  f.Pen(3);
  f.Line(15, 14, 15, 34);
  f.Pen(1);
  const LoadCaptions captions = LoadTypeCaptions(type, set);
  f.Text(2, 0, QStringLiteral("TYPE %1").arg(type));
  f.Text(27, 22, QStringLiteral("L"));
  f.Text(2, 45, captions.data1);
  f.Text(2, 52, captions.data2);

  switch (type) {
    case 1:
      f.Line(9, 14, 15, 14);
      f.Line(9, 14, 9, 34);
      f.Line(9, 34, 15, 34);
      f.Line(9, 38, 9, 44);
      f.Line(9, 44, 15, 44);
      f.Line(15, 38, 15, 44);
      f.Text(3, 21, QStringLiteral("W"));
      f.Text(16, 38, QStringLiteral("Ly"));
      break;
    case 2:
      ArrowRight(f, 20);
      f.Line(9, 20, 9, 34);
      f.Line(9, 34, 13, 34);
      f.Text(3, 15, QStringLiteral("P"));
      f.Text(5, 24, QStringLiteral("a"));
      break;
    case 3:
      ArrowRight(f, 24);
      f.Text(3, 15, QStringLiteral("P"));
      break;
    case 4:
      ArrowRight(f, 20);
      ArrowRight(f, 27);
      f.Text(3, 15, QStringLiteral("P"));
      f.Text(3, 20, QStringLiteral("P"));
      break;
    case 5:
      ArrowRight(f, 19);
      ArrowRight(f, 24);
      ArrowRight(f, 29);
      f.Text(3, 15, QStringLiteral("P"));
      f.Text(3, 20, QStringLiteral("P"));
      f.Text(3, 25, QStringLiteral("P"));
      break;
    case 6:
      f.Line(9, 20, 15, 14);
      f.Line(9, 20, 9, 28);
      f.Line(9, 28, 15, 34);
      f.Line(3, 38, 3, 44);
      f.Line(3, 44, 15, 44);
      f.Line(15, 38, 15, 44);
      f.Text(3, 21, QStringLiteral("W"));
      f.Text(6, 38, QStringLiteral("Ly"));
      break;
    case 7:
      f.Line(8, 24, 15, 14);
      f.Line(8, 24, 15, 34);
      f.Text(3, 21, QStringLiteral("W"));
      break;
  }
}

}  // namespace kelvo
