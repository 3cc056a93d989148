// The canvas's text members: end points measured over the drawing, the copy buffer, one element
// and one item, and the file names handed to the placeholders.
#include "canvas/cad_box.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

Rdata Text(int s, double angle) {
  Rdata t;
  t.ztyp = DrMozi;
  t.no = 4;  // Haba 30, Pitch 5
  t.s = s;
  t.mx1 = 10;
  t.my1 = 20;
  t.mx2 = t.mx1;
  t.my2 = t.my1;
  t.kakudo = angle;
  return t;
}

TEST(TextMembers, MeasureEveryTextOfTheDrawingAndTheCopyBuffer) {
  TcadBox box;
  Tdrawinp& store = box.MyDraw1();
  store.FStrList << QStringLiteral("abc") << QStringLiteral("abc");
  store.data_add(Text(0, 0));
  store.data_add(Text(1, 90));
  box.Moziokosahen();
  EXPECT_DOUBLE_EQ(store.Fdata[0].mx2, 15.0);
  EXPECT_DOUBLE_EQ(store.Fdata[0].my2, 20.0);
  EXPECT_NEAR(store.Fdata[1].mx2, 10.0, 1e-12);
  EXPECT_NEAR(store.Fdata[1].my2, 25.0, 1e-12);
  EXPECT_DOUBLE_EQ(box.Mozid, 3.0);

  store.FDDStrList << QStringLiteral("abcd##60/40/0/0/0/0");
  store.FCopydata.push_back(Text(0, 0));
  box.Moziokosahen_copydata();
  EXPECT_DOUBLE_EQ(store.FCopydata[0].mx2, 10 + 4 * 3.0 + 3 * 0.25);
  EXPECT_DOUBLE_EQ(box.Mozid, 4.0);

  store.Fdata[0].mx2 = 0;
  box.Moziokosahen_Index(0);
  EXPECT_DOUBLE_EQ(store.Fdata[0].mx2, 15.0);
  box.Moziokosahen_Index(-1);  // outside the list: nothing
  box.Moziokosahen_Index(2);

  Rmoziko item{10, 20, 0, 0, 0, 4, 0, QStringLiteral("abc")};
  box.Moziokosahen_Rec(item);
  EXPECT_DOUBLE_EQ(item.mx2, 15.0);
}

TEST(TextMembers, FileNamesReachThePlaceholders) {
  TcadBox box;
  box.Filemozi_Yomu(QStringLiteral("/home/u/plan.kdv"), QStringLiteral("plan.kdv"));
  EXPECT_EQ(box.MyMoziView.filename, QStringLiteral("plan.kdv"));
  EXPECT_EQ(box.MyMoziView.Fullfilename, QStringLiteral("/home/u/plan.kdv"));
}

}  // namespace
}  // namespace kelvo
