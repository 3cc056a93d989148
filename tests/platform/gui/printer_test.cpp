// The memory printer the print tests look through: documents, pages, refusals, and installing it
// for a scope.
#include "platform/gui/printer.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(MemoryPrinter, KeepsEveryPageOfADocument) {
  ScopedMemoryPrinter p(QSizeF(50.8, 25.4), 100);
  Printer& pr = printer();
  EXPECT_EQ(&pr, &p.get());
  EXPECT_EQ(pr.PageSizePixels(), QSize(200, 100));
  EXPECT_EQ(pr.PageSizeTenthMm(), QSizeF(508, 254));
  EXPECT_EQ(pr.Page(), nullptr);
  ASSERT_TRUE(pr.BeginDoc(QStringLiteral("図面")));
  pr.Page()->SetPixel(3, 4, 0x0000FF);
  ASSERT_TRUE(pr.NewPage());
  pr.Page()->pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, 0xFF0000};
  pr.Page()->MoveTo(0, 10);
  pr.Page()->LineTo(50, 10);
  pr.EndDoc();
  pr.EndDoc();  // harmless twice
  ASSERT_EQ(p->pages.size(), 2u);
  EXPECT_EQ(p->documentName, QStringLiteral("図面"));
  EXPECT_EQ(p->pages[0].pixel(3, 4) & 0xFFFFFF, 0xFF0000u);  // 0x00BBGGRR red as an RGB pixel
  EXPECT_EQ(p->pages[1].pixel(20, 10) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(p->pages[1].pixel(3, 4) & 0xFFFFFF, 0xFFFFFFu);  // a new page starts white
  EXPECT_FALSE(pr.Printing());
}

TEST(MemoryPrinter, RefusalsLeaveNoDocumentOpen) {
  MemoryPrinter p;
  p.failBegin = true;
  EXPECT_FALSE(p.BeginDoc(QStringLiteral("x")));
  EXPECT_FALSE(p.Printing());
  p.EndDoc();
  EXPECT_TRUE(p.pages.empty());
  p.failBegin = false;
  p.failNewPage = true;
  ASSERT_TRUE(p.BeginDoc(QStringLiteral("y")));
  EXPECT_FALSE(p.NewPage());
  p.EndDoc();  // ends the document after the failure
  EXPECT_FALSE(p.Printing());
  EXPECT_EQ(p.pages.size(), 1u);
  EXPECT_FALSE(p.NewPage());  // no document
}

}  // namespace
}  // namespace kelvo
