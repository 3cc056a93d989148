// Line samples, the line-type and pen-colour boxes, the line-sample button and the base-point
// box: their geometry, their pictures and what a click on them returns.
#include "ui/controls/base_point_combo.h"
#include "ui/controls/line_pickers.h"

#include "widget_events.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <set>

namespace kelvo {
namespace {

using Segments = std::vector<QLine>;

// One row of the table for Sen_Draw: a line from (x1, y1) to (x2, y2), its type, the pattern table
// to read it from and the dashes expected in order. patterns is a pointer because the button and
// the line box have different tables for the same type numbers.
struct SampleCase {
  const char* name;
  int x1, y1, x2, y2, type;
  const std::array<SamplePattern, 8>* patterns;
  Segments segments;
};

// Sen_Draw returns the dashes as data, so they are compared without painting. A step that would
// pass the end is cut back to the end point. With button type 2 the dashes start at 0, 6, 12 and
// 18; the gap after 20 would lead to 24, is cut to 20, and a last dash of no length remains at
// (20, 0). A line whose ends coincide gives no segment at all.
TEST(LineSample, SegmentsOfThePatterns) {
  const SampleCase cases[] = {
      {"solid", 0, 5, 40, 5, 1, &kButtonSamplePatterns, {QLine(0, 5, 40, 5)}},
      {"outside 2..9 is solid", 0, 5, 40, 5, 12, &kButtonSamplePatterns, {QLine(0, 5, 40, 5)}},
      {"shorter than the first dash", 0, 0, 10, 0, 4, &kButtonSamplePatterns, {QLine(0, 0, 10, 0)}},
      {"zero length", 7, 7, 7, 7, 3, &kButtonSamplePatterns, {}},
      {"button type 2 to the end",
       0, 0, 20, 0, 2, &kButtonSamplePatterns,
       {QLine(0, 0, 2, 0), QLine(6, 0, 8, 0), QLine(12, 0, 14, 0), QLine(18, 0, 20, 0),
        QLine(20, 0, 20, 0)}},
      {"gap crossing the end draws on", 0, 0, 14, 0, 3, &kButtonSamplePatterns,
       {QLine(0, 0, 6, 0), QLine(10, 0, 14, 0)}},
      {"box type 5: two dashes", 0, 0, 30, 0, 5, &kLineBoxSamplePatterns,
       {QLine(0, 0, 16, 0), QLine(20, 0, 22, 0), QLine(26, 0, 30, 0)}},
      {"leftwards", 10, 0, 0, 0, 3, &kButtonSamplePatterns, {QLine(10, 0, 4, 0), QLine(0, 0, 0, 0)}},
      {"diagonal truncates", 0, 0, 10, 10, 4, &kButtonSamplePatterns,
       {QLine(0, 0, 8, 8), QLine(8, 8, 10, 10)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sen_Draw(c.x1, c.y1, c.x2, c.y2, c.type, *c.patterns), c.segments);
  }
}

// The number of dashes is bounded, so a very long line ends before its end point. Type 9 advances
// 5 pixels a pass here: the hundredth dash starts at 99 * 5 = 495 and is 1 pixel long, although
// the line runs to 10000.
TEST(LineSample, StopsAfterAHundredPasses) {
  const Segments s = Sen_Draw(0, 0, 10000, 0, 9, kButtonSamplePatterns);
  ASSERT_EQ(s.size(), 100u);
  EXPECT_EQ(s.back(), QLine(495, 0, 496, 0));
}

// Draws `draw` into a white image of `size`.
template <class F>
QImage Render(QSize size, F draw) {
  // A new QImage has undefined pixels, so it is filled before painting; the tests rely on
  // untouched pixels being white.
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  draw(p);
  return img;
}

// Rows of column x holding a pixel of `colour`.
std::set<int> RowsOf(const QImage& img, int x, QRgb colour) {
  // The comparison is exact, so a blended edge pixel does not count. The size of the set is the
  // thickness of a stroke in that column.
  std::set<int> rows;
  for (int y = 0; y < img.height(); ++y)
    if (img.pixel(x, y) == colour) rows.insert(y);
  return rows;
}

// Item indices start at 0 and types at 1, so index 0 is the solid line and index 8 is type 9. The
// solid line covers two rows in column 100, while no dot of type 9 may cover more than one.
TEST(LineBox, LastTypeIsDrawnOnePixelWide) {
  TLineBox box;
  const QRect R(0, 0, 120, 18);
  const QImage solid = Render(R.size(), [&](QPainter& p) { box.DrawItem(p, R, 0, false); });
  EXPECT_EQ(RowsOf(solid, 100, qRgb(0, 0, 0)).size(), 2u);
  // Type 9 dots with a pitch of 4 pixels: look at every column for the thickest dot.
  const QImage dots = Render(R.size(), [&](QPainter& p) { box.DrawItem(p, R, 8, false); });
  size_t thickest = 0;
  // A single column could fall in a gap between dots and show nothing, so 50 columns are searched
  // and the largest count is kept.
  for (int x = 60; x < 110; ++x) thickest = std::max(thickest, RowsOf(dots, x, qRgb(0, 0, 0)).size());
  EXPECT_EQ(thickest, 1u);
}

TEST(LineBox, ClickingAnItemReturnsItsType) {
  TLineBox box;
  box.resize(120, 22);
  box.show();
  QList<int> clicked;
  QObject::connect(&box, &TLineBox::Line_Click, [&](QObject* sender, int style) {
    EXPECT_EQ(sender, &box);
    clicked << style;
  });
  // The popup has to be open before the row's rectangle is asked for, and the mouse events go to
  // the view's viewport, where an item view receives them.
  box.showPopup();
  QAbstractItemView* view = box.view();
  const QRect r = view->visualRect(box.model()->index(4, 0));
  test::Mouse(view->viewport(), QEvent::MouseButtonPress, r.center());
  test::Mouse(view->viewport(), QEvent::MouseButtonRelease, r.center());
  // Index 4 is type 5. Comparing the whole list also proves that one click raises the signal
  // exactly once.
  EXPECT_EQ(clicked, QList<int>{5});
  EXPECT_EQ(box.pstyle(), 5);
}

// Colours are numbers with red in the lowest byte, so 0x0000FF is red and 0x00FF00 green. Entry 0
// of the table stays 0 whatever is copied in, and item index 2 paints entry 3, because the items
// begin with colour 1.
TEST(MColorBox, SwatchShowsThePenColour) {
  TMColorBox box;
  PenColorTable table = DefaultPenColors();
  table[0] = 0x0000FF;  // red, never shown
  table[3] = 0x00FF00;  // green
  box.irocopy(table);
  EXPECT_EQ(box.Pen_color()[0], 0u);
  EXPECT_EQ(box.Pen_color()[3], 0x00FF00u);
  const QRect R(0, 0, 80, 18);
  const QImage img = Render(R.size(), [&](QPainter& p) { box.DrawItem(p, R, 2, false); });
  EXPECT_EQ(img.pixel(60, 9), qRgb(0, 255, 0));
  // A short table fills only its own entries.
  const uint32_t shortTable[3] = {0, 0x123456, 0x654321};
  box.irocopy(shortTable);
  EXPECT_EQ(box.Pen_color()[2], 0x654321u);
  EXPECT_EQ(box.Pen_color()[3], 0x00FF00u);
}

// The item's number "[n]" stands beside its sample, not over it: on a dark swatch or across a
// line a black number could not be read. Right of where the sample begins there is no ink of the
// number.
TEST(Pickers, TheNumberStandsClearOfTheSample) {
  const QRect R(0, 0, 100, 18);
  const int mid = R.height() / 2;
  TMColorBox colours;
  PenColorTable t = DefaultPenColors();
  t[6] = 0x800000;  // dark blue
  colours.irocopy(t);
  const QRgb blue = qRgb(0, 0, 128);
  const QImage swatch = Render(R.size(), [&](QPainter& p) { colours.DrawItem(p, R, 5, false); });
  int swatchLeft = R.width();
  // The width of the image stands for "not found" and also ends the outer loop: once a column
  // holds the swatch colour, swatchLeft is its x and the search stops.
  for (int x = 0; x < R.width() && swatchLeft == R.width(); ++x)
    for (int y = 0; y < R.height(); ++y)
      if (swatch.pixel(x, y) == blue) swatchLeft = x;
  ASSERT_LT(swatchLeft, R.width() - 20) << "no swatch drawn";
  int numberOnSwatch = 0;
  for (int x = swatchLeft; x < R.width(); ++x)
    for (int y = 0; y < R.height(); ++y) {
      const QRgb c = swatch.pixel(x, y);
      // The swatch colour has to be excluded by name, since it is dark itself: qGray of (0, 0,
      // 128) is 128 * 5 / 32 = 20, well under the limit of 100. What remains is dark ink of
      // another colour.
      numberOnSwatch += c != blue && qGray(c) < 100;
    }
  EXPECT_EQ(numberOnSwatch, 0) << "the number is written over the swatch";

  TLineBox lines;
  const QImage line = Render(R.size(), [&](QPainter& p) { lines.DrawItem(p, R, 0, false); });
  // The solid sample's left end: the first run of six dark pixels along the middle.
  const auto dark = [&](int x, int y) { return qGray(line.pixel(x, y)) < 100; };
  int lineLeft = R.width();
  // Six dark columns in a row tell the line from the narrow strokes of the number. Row mid or the
  // one above it will do, as a line two pixels wide has no single middle row.
  for (int x = 0; x + 6 <= R.width() && lineLeft == R.width(); ++x) {
    bool run = true;
    for (int k = 0; k < 6; ++k) run = run && (dark(x + k, mid) || dark(x + k, mid - 1));
    if (run) lineLeft = x;
  }
  ASSERT_LT(lineLeft, R.width() - 20) << "no line drawn";
  int numberOnLine = 0;
  for (int x = lineLeft; x < R.width(); ++x)
    for (int y = 0; y < R.height(); ++y)
      numberOnLine += std::abs(y - mid) > 2 && dark(x, y);
  EXPECT_EQ(numberOnLine, 0) << "the line is drawn through the number";
}

// Index 9 gives colour 10, both in the signal and in col() afterwards.
TEST(MColorBox, ClickingAnItemReturnsItsColourNumber) {
  TMColorBox box;
  box.resize(80, 22);
  box.show();
  int got = 0;
  QObject::connect(&box, &TMColorBox::color_Click, [&](QObject*, int col) { got = col; });
  box.showPopup();
  QAbstractItemView* view = box.view();
  const QRect r = view->visualRect(box.model()->index(9, 0));
  test::Mouse(view->viewport(), QEvent::MouseButtonPress, r.center());
  test::Mouse(view->viewport(), QEvent::MouseButtonRelease, r.center());
  EXPECT_EQ(got, 10);
  EXPECT_EQ(box.col(), 10);
}

// The style chooses the face: -1 fills it with the pen colour, 0 draws a solid line in that colour
// on the back colour, and 9 or -2 leaves only the frame. Pixel (35, 9) is the middle of the 70 x
// 18 button, where swatch and line both pass; (35, 4) is above the line and tells the two apart.
TEST(MSpeedButton, FaceShowsSwatchSampleOrNothing) {
  TMSpeedButton b;
  b.resize(70, 18);
  b.setSencolor(0x0000FF);   // red
  b.setBackcolor(0x000000);  // black
  EXPECT_EQ(b.SenWidth(), 2);
  EXPECT_EQ(b.pstyle(), 0);

  b.setPstyle(-1);
  QImage img = b.grab().toImage();
  EXPECT_EQ(img.pixel(35, 9), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));  // the frame

  b.setPstyle(0);  // a solid red line on black
  img = b.grab().toImage();
  EXPECT_EQ(img.pixel(35, 9), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(35, 4), qRgb(0, 0, 0));

  for (int style : {9, -2}) {
    b.setPstyle(style);
    img = b.grab().toImage();
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_NE(img.pixel(35, 9), qRgb(255, 0, 0));
    EXPECT_NE(img.pixel(35, 4), qRgb(0, 0, 0));
  }
}

// The right button presses the face just as a left one would, and the state has to last until the
// release, so the picture is taken between the two events.
TEST(MSpeedButton, MouseHeldPressesTheFace) {
  TMSpeedButton b;
  b.resize(70, 18);
  b.setPstyle(-1);
  b.setSencolor(0x0000FF);
  b.show();
  test::Mouse(&b, QEvent::MouseButtonPress, QPoint(30, 9), Qt::RightButton);
  EXPECT_TRUE(b.MDown());
  EXPECT_TRUE(b.Pressed());
  // Pressed: the swatch starts 10 pixels further right.
  const QImage img = b.grab().toImage();
  EXPECT_NE(img.pixel(8, 12), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(14, 12), qRgb(255, 0, 0));
  test::Mouse(&b, QEvent::MouseButtonRelease, QPoint(30, 9), Qt::RightButton);
  EXPECT_FALSE(b.MDown());
}

TEST(Pickers, FacesShowTheCurrentItem) {
  TLineBox lines;
  lines.resize(120, 22);
  lines.setCurrentIndex(0);
  const QImage l = lines.grab().toImage();
  EXPECT_FALSE(l.isNull());
  TMColorBox colours;
  colours.resize(80, 22);
  // The other entries are zero, so red on the face can only come from entry 1, the colour of item
  // 0.
  PenColorTable t{};
  t[1] = 0x0000FF;  // red
  colours.irocopy(t);
  colours.setCurrentIndex(0);
  const QImage c = colours.grab().toImage();
  int red = 0;
  for (int x = 0; x < c.width(); ++x)
    if (c.pixel(x, c.height() / 2) == qRgb(255, 0, 0)) ++red;
  // More than ten red pixels in the middle row show a filled swatch rather than a stray dot.
  EXPECT_GT(red, 10);
  TCombopiBox kiten;
  kiten.resize(60, 22);
  kiten.setCurrentIndex(4);
  EXPECT_FALSE(kiten.grab().toImage().isNull());
}

// The nine points are numbered down the columns: i / 3 is the column and i % 3 the row, so 7 is
// column 2, row 1, at (44, 9). The right and bottom positions are left + width and top + height,
// one more than QRect::right() and bottom() return.
TEST(CombopiBox, DotsSitOnTheFrame) {
  const QRect F(4, 4, 40, 10);  // right edge 44, bottom 14
  const QPoint expected[9] = {{4, 4},  {4, 9},  {4, 14},  {24, 4}, {24, 9},
                              {24, 14}, {44, 4}, {44, 9}, {44, 14}};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(KitenDotCenter(F, i), expected[i]) << i;

  TCombopiBox box;
  const QRect R(0, 0, 48, 18);
  const QImage centre = Render(R.size(), [&](QPainter& p) { box.DrawItem(p, R, 4, false, false); });
  EXPECT_EQ(centre.pixel(24, 9), qRgb(0, 0, 0));
  const QImage right = Render(R.size(), [&](QPainter& p) { box.DrawItem(p, R, 7, false, false); });
  // Pixel (43, 8) lies diagonally next to the dot's centre at (44, 9). The middle point is black
  // when it is the item drawn, but a point on the edge is magenta and leaves the middle free.
  EXPECT_EQ(right.pixel(43, 8), qRgb(255, 0, 255));
  EXPECT_NE(right.pixel(24, 9), qRgb(0, 0, 0));
}

// A right click must neither change the item nor open the list; a left press opens the list and
// raises no further notice.
TEST(CombopiBox, RightClickRaisesQubuClickOnly) {
  TCombopiBox box;
  box.resize(60, 22);
  box.show();
  box.setCurrentIndex(3);
  int notices = 0;
  QObject::connect(&box, &TCombopiBox::QubuClick, [&](QObject* s) {
    EXPECT_EQ(s, &box);
    ++notices;
  });
  test::Click(&box, QPoint(10, 10), Qt::RightButton);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(box.currentIndex(), 3);
  EXPECT_FALSE(box.view()->isVisible());
  test::Mouse(&box, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
  EXPECT_TRUE(box.view()->isVisible());
  EXPECT_EQ(notices, 1);
  // The left press left the list open, so it is closed before the box is destroyed.
  box.hidePopup();
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// A picker in a row of other controls keeps room for its item's number and a sample, so that the
// chosen line type or colour can be read: its items' blank texts give no width of their own.
TEST(LinePickers, AClosedPickerShowsItsNumberAndASample) {
  QWidget row;
  auto* lay = new QHBoxLayout(&row);
  auto* lines = new TLineBox(&row);
  auto* colours = new TMColorBox(&row);
  lay->addWidget(lines);
  lay->addWidget(colours);
  // The stretch takes the surplus of the 400 pixels, so the pickers are not simply widened to fill
  // the row and the test sees the width they ask for.
  lay->addStretch(1);
  row.resize(400, 40);
  row.show();
  // Activating the layout sets the widths now; the style option below copies the box's rectangle
  // and would otherwise depend on when the layout runs.
  lay->activate();
  for (QComboBox* box : {static_cast<QComboBox*>(lines), static_cast<QComboBox*>(colours)}) {
    const QStyleOptionComboBox opt = [&] {
      QStyleOptionComboBox o;
      o.initFrom(box);
      return o;
    }();
    // The edit field leaves out the arrow and the frame, so this is the room that the number and
    // 40 pixels of sample really have.
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    EXPECT_GE(field.width(), box->fontMetrics().horizontalAdvance(QStringLiteral("[10]")) + 40) << box->width();
  }
}

}  // namespace
}  // namespace kelvo
