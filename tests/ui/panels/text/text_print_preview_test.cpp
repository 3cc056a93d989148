// The text print preview and its settings form: the page table (overflow, forced breaks, the
// last line), a page's drawing, printing to a memory printer (refusals included), navigation,
// zoom, and the settings form's OK with a box that holds no number.
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/gui/printer.h"
#include "ui/controls/value_box.h"
#include "ui/panels/text/text_print_preview.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Pitch 15 mm and 10 mm margins; at 1 pixel per millimetre a 100 mm page has room for three lines
// before the overflow test stops the fourth.
TextPrintSettings Settings15() {
  // Fields not set here keep their defaults, so a test that checks the face or size sets Pf_name
  // and Pf_size itself.
  TextPrintSettings s;
  s.pgyokan = 15;
  s.zyobu_aki = 10;
  s.kabu_aki = 10;
  s.hidari_aki = 10;
  return s;
}

// The lines each page draws (forced breaks left out).
std::vector<QStringList> PageContents(const QStringList& lines, const TextPages& t) {
  std::vector<QStringList> pages;
  for (int32_t p = 0; p < t.pagesu; ++p) {
    QStringList page;
    const auto [first, end] = t.Lines(p);
    for (int32_t i = first; i < end; ++i)
      if (lines[i] != QStringLiteral("&")) page << lines[i];
    // A page left with no text is still pushed, so a stray blank page shows up as an extra empty
    // list in the comparison.
    pages.push_back(page);
  }
  return pages;
}

// One text with the table and pages it must give. The table holds each page's first line and then
// the index of the last line, so it has one entry more than there are pages; an empty text gives
// {0} and no pages.
struct PageCase {
  const char* what;
  QStringList lines;
  double pageHeightMm;
  std::vector<int32_t> table;
  std::vector<QStringList> pages;
};

// Runs each text through Paginate and checks the raw table as well as the lines read back through
// Lines(), because {0, 3, 3} and {0, 3, 4} differ only in how the last page ends.
TEST(TextPrintPages, TableAndPagesPerText) {
  const QStringList five{"a", "b", "c", "d", "e"};
  const PageCase cases[] = {
      {"five lines, three fit", five, 100, {0, 3, 4}, {{"a", "b", "c"}, {"d", "e"}}},
      // The line at which page 0 overflows is drawn once, on the page it begins.
      {"the last line overflows", {"a", "b", "c", "d"}, 100, {0, 3, 3}, {{"a", "b", "c"}, {"d"}}},
      {"forced break", {"a", "&", "b"}, 100, {0, 1, 2}, {{"a"}, {"b"}}},
      {"a blank after & is text", {"a", "& ", "b"}, 100, {0, 2}, {{"a", "& ", "b"}}},
      {"& as the last line", {"a", "&"}, 100, {0, 1}, {{"a"}}},
      {"one line", {"a"}, 100, {0, 0}, {{"a"}}},
      {"no lines", {}, 100, {0}, {}},
      // Every page after an overflow holds as many lines as the first.
      {"eight lines", {"1", "2", "3", "4", "5", "6", "7", "8"}, 100, {0, 3, 6, 7},
       {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8"}}},
      // A page with room for no line still gets one line each, and no blank page before them.
      {"page too small for a line", {"a", "b"}, 20, {0, 1, 1}, {{"a"}, {"b"}}},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // With both trailing factors at 1, a millimetre is one pixel, so pitch, margins and page
    // height can be compared directly. Only the height varies between the cases.
    const TextPages t = Paginate(c.lines, Settings15(), 100, c.pageHeightMm, 1, 1);
    EXPECT_EQ(t.Fpdata, c.table);
    EXPECT_EQ(t.pagesu, static_cast<int32_t>(c.table.size()) - 1);
    EXPECT_EQ(PageContents(c.lines, t), c.pages);
  }
}

// Each conversion cuts the fraction off instead of rounding, which shows where the fraction is
// above one half: 17.424 would round the same way, but 4.752 gives 4 and not 5.
TEST(TextPrintPages, ConversionsTruncate) {
  // The expected values fit size times zoom times 0.99: 11 x 1 x 0.99 is 10.89, cut to 10. Even at
  // zoom 1 the preview font is therefore smaller than the size set.
  EXPECT_EQ(PreviewFontSize(11, 1), 10);
  EXPECT_EQ(PreviewFontSize(11, 1.6), 17);  // 17.424
  EXPECT_EQ(PreviewFontSize(8, 0.6), 4);    // 4.752
  EXPECT_EQ(ToPreviewPixels(4, 96 / 25.4, 1), 15);  // 15.118
  EXPECT_EQ(ToPrinterPixels(4, 600 / 25.4), 94);    // 94.488
  // Points become pixels as points x dpi / 72, and the result is negative, which in GDI asks for
  // the character height without internal leading. 9 x 96 / 72 is exactly 12.
  EXPECT_EQ(FontHeightForPoints(11, 100), -15);     // 15.28
  EXPECT_EQ(FontHeightForPoints(9, 96), -12);
}

std::vector<GdiCall> RecordPage(const QStringList& lines, const TextPrintSettings& s, const TextPages& t, int page,
                                double pixelpermm, double byel) {
  // The image takes the pixel size stored in the table, so the zoom passed to DrawPage should be
  // the one the table was paginated with, or the text and the page would differ in scale.
  QImage image(t.Px1, t.Py1, QImage::Format_RGB32);
  DeviceContext dc(&image);
  std::vector<GdiCall> log;
  // Recording starts before DrawPage so that the page's background fill is in the log too; the
  // test on the drawing relies on it being the first entry.
  dc.StartRecording(&log, false);
  DrawPage(dc, lines, s, t, page, pixelpermm, byel);
  return log;
}

TEST(TextPrintPages, APageWritesItsLinesDownFromTheMargins) {
  const QStringList lines{"a", "&", "b", "c", "d", "e"};
  TextPrintSettings s = Settings15();
  s.Pf_name = QStringLiteral("ＭＳ 明朝");
  s.Pf_size = 11;
  const TextPages t = Paginate(lines, s, 100, 100, 1, 1);
  // The break at index 1 starts page 1. That page then takes b, c and d, and e at index 5
  // overflows, so 5 stands both as the start of page 2 and as the index of the last line.
  ASSERT_EQ(t.Fpdata, (std::vector<int32_t>{0, 1, 5, 5}));
  // Page 1 begins at the break, which goes back to the top and is not written.
  const std::vector<GdiCall> log = RecordPage(lines, s, t, 1, 1, 1);
  ASSERT_FALSE(log.empty());
  // The background has to be filled before any text is written, or it would cover the lines.
  EXPECT_EQ(log.front().name, QStringLiteral("FillRect"));
  std::vector<std::pair<QString, std::vector<double>>> written;
  for (const GdiCall& c : log)
    if (c.name == QStringLiteral("TextOut")) {
      written.push_back({c.text, c.args});
      EXPECT_EQ(c.font.face, QStringLiteral("ＭＳ 明朝"));
      // 10 points at 25.4 pixels per inch.
      EXPECT_EQ(c.font.height, FontHeightForPoints(PreviewFontSize(11, 1), 25.4));
    }
  // Each pair is x and y: the left margin of 10, then the top margin of 10 plus 15 per line. The
  // break takes up no row, so b stands at the very top.
  const std::vector<std::pair<QString, std::vector<double>>> expected{
      {"b", {10, 10}}, {"c", {10, 25}}, {"d", {10, 40}}};
  EXPECT_EQ(written, expected);
  // The last page holds only the line that overflowed.
  int texts = 0;
  // Pages are counted from 0, so 2 is the third page. Its line starts again at the top margin
  // instead of going on from page 1.
  for (const GdiCall& c : RecordPage(lines, s, t, 2, 1, 1))
    if (c.name == QStringLiteral("TextOut")) {
      ++texts;
      EXPECT_EQ(c.text, QStringLiteral("e"));
      EXPECT_EQ(c.args, (std::vector<double>{10, 10}));
    }
  EXPECT_EQ(texts, 1);
  // An empty text leaves a white page.
  const TextPages none = Paginate({}, s, 100, 100, 1, 1);
  // Page 0 is asked for although this table has no pages, so DrawPage has to cope with a page
  // number that the table does not cover.
  for (const GdiCall& c : RecordPage({}, s, none, 0, 1, 1)) EXPECT_NE(c.name, QStringLiteral("TextOut"));
}

// Whether any pixel of rows [top, bottom) is dark.
bool InkIn(const QImage& page, int top, int bottom) {
  // The rows are clipped to the image, so a band that lies partly or wholly outside it counts as
  // blank instead of reading pixels that do not exist.
  for (int y = std::max(top, 0); y < std::min(bottom, page.height()); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) return true;
  return false;
}

TEST(TextPrintPages, PrintingGivesEveryPageWithItsLines) {
  ScopedMemoryPrinter memory(QSizeF(100, 100), 100);
  // A capital H has upright strokes and nothing below the baseline, so its ink stays inside the
  // band of its own line.
  const QStringList lines{"HHH", "HHH", "HHH", "HHH", "HHH"};
  const TextPrintSettings s = Settings15();
  // The preview's table at 1 pixel per millimetre is printed unchanged.
  const TextPages t = Paginate(lines, s, 100, 100, 1, 1);
  ASSERT_EQ(PrintTextPages(memory.get(), lines, s, t, "text"), TextPrintResult::Printed);
  // PrintTextPages must close the document itself; the caller does nothing after the call.
  EXPECT_FALSE(memory->Printing());
  ASSERT_EQ(memory->pages.size(), 2u);
  // At 100 dots per inch: top 39, pitch 59 printer pixels; 11 points are 15 pixels high.
  const int top = 39, pitch = 59;
  const int perPage[2] = {3, 2};
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    const QImage& page = memory->pages[p];
    EXPECT_FALSE(InkIn(page, 0, top));
    // The pitch of 15 mm is 59.06 pixels at 100 dots per inch, cut to 59, so the bands are rows 39
    // to 97, 98 to 156 and 157 to 215. Page 1 has two lines, so its third band must be blank.
    for (int line = 0; line < 3; ++line)
      EXPECT_EQ(InkIn(page, top + line * pitch, top + (line + 1) * pitch), line < perPage[p]) << line;
    EXPECT_FALSE(InkIn(page, top + 3 * pitch, page.height()));
  }
}

// A document left open would block or spoil the next print, so Printing() must be false after each
// refusal. Each block uses its own memory printer, which keeps the failure flags apart.
TEST(TextPrintPages, PrintingEndsTheDocumentOnEveryWayOut) {
  const QStringList lines{"a", "b", "c", "d", "e"};
  const TextPrintSettings s = Settings15();
  const TextPages t = Paginate(lines, s, 100, 100, 1, 1);
  {
    ScopedMemoryPrinter memory(QSizeF(100, 100), 100);
    memory->failNewPage = true;
    EXPECT_EQ(PrintTextPages(memory.get(), lines, s, t, "text"), TextPrintResult::Refused);
    EXPECT_FALSE(memory->Printing());
    // The first page comes with the start of the document and only the second needs a new page, so
    // a refusal there leaves exactly one page behind.
    EXPECT_EQ(memory->pages.size(), 1u);
  }
  {
    ScopedMemoryPrinter memory(QSizeF(100, 100), 100);
    memory->failBegin = true;
    EXPECT_EQ(PrintTextPages(memory.get(), lines, s, t, "text"), TextPrintResult::Refused);
    EXPECT_FALSE(memory->Printing());
  }
  {
    ScopedMemoryPrinter memory(QSizeF(100, 100), 100);
    EXPECT_EQ(PrintTextPages(memory.get(), {}, s, Paginate({}, s, 100, 100, 1, 1), "text"), TextPrintResult::Empty);
    // An empty text is turned away before a document is begun, so the printer does not count one.
    EXPECT_EQ(memory->documents, 0);
  }
}

// The preview over a 100 x 100 mm memory printer at 1 pixel per millimetre.
struct PreviewBoard : ::testing::Test {
  // The order of the members matters. The dialogs and the printer are in place before the form is
  // built and outlive it, and the form writes page setup changes back into settings, which must
  // therefore outlive it as well.
  ScopedScriptedDialogs scripted;
  ScopedMemoryPrinter memory{QSizeF(100, 100), 100};
  TextPrintSettings settings = Settings15();
  QStringList lines{"a", "b", "c", "d", "e"};
  TPreview1 form{lines, settings};

  void SetUp() override {
    // The scale has to be set before FormActivate, which builds the page table from it.
    // FormActivate leaves pixelpermm alone but puts the zoom back to 1.
    form.pixelpermm = 1;
    form.FormActivate();
  }
};

// j counts pages from 0 while the label counts from 1. With two pages, a step back at j = 0 and a
// step forward at j = 1 must both leave j where it is.
TEST_F(PreviewBoard, NavigationStopsAtEitherEnd) {
  EXPECT_EQ(form.pages.pagesu, 2);
  EXPECT_EQ(form.ExLabel1->text(), QStringLiteral("Page.1"));
  form.SpeedButton2->click();
  EXPECT_EQ(form.j, 0);
  form.SpeedButton3->click();
  EXPECT_EQ(form.j, 1);
  EXPECT_EQ(form.ExLabel1->text(), QStringLiteral("Page.2"));
  form.SpeedButton3->click();
  EXPECT_EQ(form.j, 1);
  form.SpeedButton2->click();
  EXPECT_EQ(form.j, 0);
  EXPECT_EQ(form.ExLabel1->text(), QStringLiteral("Page.1"));
}

// A step that reaches a limit clamps the zoom without rebuilding: the page shown stays.
TEST_F(PreviewBoard, ZoomStepsStopAtTheirLimits) {
  // Ten pixels per millimetre make the page 1000 pixels wide, wide enough for the tiny error in
  // the summed zoom to show up as a whole pixel.
  form.pixelpermm = 10;
  form.Paginate();
  double expected = 1;
  for (int step = 1; step <= 3; ++step) {
    // Moving to the second page first makes a rebuild visible, since a rebuild goes back to page
    // 0.
    form.SpeedButton3->click();
    form.SpeedButton8->click();
    // The expected zoom is summed in the same steps as the form's, because the comparison is
    // exact: 1 + 0.2 + 0.2 + 0.2 is not the same double as 1.6.
    expected += 0.2;
    EXPECT_EQ(form.byel, expected) << step;
    EXPECT_EQ(form.j, 0) << step;  // rebuilt
    EXPECT_EQ(form.ExLabel1->text(), QStringLiteral("Page.1"));
  }
  EXPECT_LT(form.byel, 1.6);
  EXPECT_EQ(form.pages.Px1, 1599);  // 1000 pixels times 1.5999999999999999
  form.SpeedButton3->click();
  // Step 4 would pass 1.6, so the zoom is set to 1.6 but the page stays 1599 pixels wide; a
  // rebuild at 1.6 would have changed the width and gone back to page 0.
  for (int step = 4; step <= 5; ++step) {
    form.SpeedButton8->click();
    EXPECT_EQ(form.byel, 1.6);
    EXPECT_EQ(form.j, 1) << step;
    EXPECT_EQ(form.pages.Px1, 1599);
  }

  form.FormActivate();
  EXPECT_EQ(form.byel, 1);
  form.SpeedButton7->click();
  form.SpeedButton7->click();
  // Two steps down stop just above the limit, so they count as ordinary steps. The third one is
  // what reaches 0.6 and is clamped.
  EXPECT_GT(form.byel, 0.6);  // 0.6000000000000001: rebuilt
  EXPECT_EQ(form.pages.Px1, 600);
  form.SpeedButton3->click();
  for (int step = 3; step <= 5; ++step) {
    form.SpeedButton7->click();
    EXPECT_EQ(form.byel, 0.6);
    EXPECT_EQ(form.j, 1) << step;
  }
}

TEST_F(PreviewBoard, PrintButtonPrintsEveryPageAndSaysWhenRefused) {
  form.SpeedButton4->click();
  EXPECT_EQ(memory->pages.size(), 2u);
  EXPECT_TRUE(scripted->shown.isEmpty());
  // The same printer is used again with a refusal switched on. Success shows no message, so the
  // list must then hold exactly this one.
  memory->failNewPage = true;
  form.SpeedButton4->click();
  EXPECT_FALSE(memory->Printing());
  EXPECT_EQ(scripted->shown, QStringList{QStringLiteral("プリンターが印刷を受け付けませんでした。")});
}

TEST_F(PreviewBoard, PageSetupShowsOnlyThePrintPageAndRebuilds) {
  bool screenHidden = false;
  // The handler stands in for the user while the dialog is open, and its return value is what the
  // preview gets as the dialog's result.
  scripted->onModal = [&](QDialog& d) {
    auto& f = static_cast<TFgset1&>(d);
    screenHidden = !f.PageControl1->isTabVisible(0) && f.PageControl1->isTabVisible(1);
    // FormActivate loads the current settings into the boxes, so it has to run before they are
    // read or edited.
    f.FormActivate();
    EXPECT_EQ(f.ComboCalc1->currentText(), QStringLiteral("15"));
    f.ComboCalc1->setEditText(QStringLiteral("20"));
    f.Button1->click();
    return f.result();
  };
  // Leaving page 0 first lets j == 0 at the end prove that the table was rebuilt.
  form.SpeedButton3->click();
  form.SpeedButton6->click();
  EXPECT_TRUE(screenHidden);
  EXPECT_EQ(settings.pgyokan, 20);
  EXPECT_EQ(form.pages.m_pitch, 20);
  // At a pitch of 20 mm two lines fit instead of three, which gives the pages a b, c d and e.
  EXPECT_EQ(form.pages.Fpdata, (std::vector<int32_t>{0, 2, 4, 4}));
  EXPECT_EQ(form.j, 0);
}

// A cancelled printer setup keeps the page shown, here the second one; a confirmed one rebuilds
// and returns to the first, since the paper may have changed.
TEST_F(PreviewBoard, PrinterSetupRebuildsOnlyWhenConfirmed) {
  form.SpeedButton3->click();
  memory->setupAnswer = false;
  form.SpeedButton5->click();
  EXPECT_EQ(form.j, 1);
  memory->setupAnswer = true;
  form.SpeedButton5->click();
  EXPECT_EQ(form.j, 0);
}

// Each case spoils one box and leaves the others good. OK must name the spoilt box in one message,
// stay open and store nothing, not even the values of boxes that come before it.
TEST(TextSettingsForm, OkChecksEveryBoxBeforeStoringAny) {
  ScopedScriptedDialogs scripted;
  struct Case {
    const char* what;
    int box;  // 1..5: the box given a text that is no number
    QString text;
    // Part of the message that tells the user which box is wrong.
    QString named;
  };
  const Case cases[] = {
      {"pitch", 1, "abc", "行間"},
      {"bottom margin after good boxes", 3, "", "下部マージン"},
      {"decimal comma", 4, "2,5", "左側マージン"},
      {"size not whole", 5, "10.5", "文字ｻｲｽﾞ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextPrintSettings print;
    TextScreenFont screen;
    const TextPrintSettings before = print;
    TFgset1 f(TFgset1::Page::Print, print, screen);
    f.FormActivate();
    TComboCalc* boxes[5] = {f.ComboCalc1, f.ComboCalc2, f.ComboCalc3, f.ComboCalc4, f.ComboCalc5};
    // A 6 is valid in every box, whole number or not, so the text set below is the only reason for
    // a refusal.
    for (TComboCalc* b : boxes) b->setEditText(QStringLiteral("6"));
    // This differs from the default face, so a face stored too early would show up in the
    // comparison of Pf_name.
    f.Edit1->setText(QStringLiteral("IPAGothic"));
    boxes[c.box - 1]->setEditText(c.text);
    // The dialogs object is shared by the cases, so the last case's message is removed before the
    // messages are counted.
    scripted->shown.clear();
    f.Button1Click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(scripted->shown.size(), 1);
    EXPECT_TRUE(scripted->shown[0].contains(c.named)) << scripted->shown[0].toStdString();
    EXPECT_EQ(print.pgyokan, before.pgyokan);
    EXPECT_EQ(print.zyobu_aki, before.zyobu_aki);
    EXPECT_EQ(print.Pf_name, before.Pf_name);
    EXPECT_EQ(print.Pf_size, before.Pf_size);
  }
}

TEST(TextSettingsForm, OkStoresThePrintPage) {
  ScopedScriptedDialogs scripted;
  TextPrintSettings print;
  TextScreenFont screen;
  print.pgyokan = 3.5;
  TFgset1 f(TFgset1::Page::Print, print, screen);
  f.FormActivate();
  EXPECT_EQ(f.ComboCalc1->currentText(), QStringLiteral("3.5"));
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("ＭＳ ゴシック"));
  f.ComboCalc2->setEditText(QStringLiteral("2.5"));
  // Blanks around a number are accepted and the box is stored as 7.
  f.ComboCalc3->setEditText(QStringLiteral(" 7 "));
  f.ComboCalc4->setEditText(QStringLiteral("4.5"));
  f.ComboCalc5->setEditText(QStringLiteral("9"));
  f.Button1Click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // The pitch was loaded from the settings and not edited, so it must come back through its text
  // unchanged.
  EXPECT_EQ(print.pgyokan, 3.5);
  EXPECT_EQ(print.zyobu_aki, 2.5);
  EXPECT_EQ(print.kabu_aki, 7);
  EXPECT_EQ(print.hidari_aki, 4.5);
  EXPECT_EQ(print.Pf_size, 9);
  EXPECT_TRUE(scripted->shown.isEmpty());
}

// Each page's font button has a fixed face to start from. For printing it is not the ＭＳ ゴシック that
// the edit box shows by default. The choice fills only that page's boxes and reaches the settings
// only with OK.
TEST(TextSettingsForm, FontButtonsStartFromTheirOwnFaceAndFillTheirPage) {
  struct Case {
    TFgset1::Page page;
    const char* startFace;
  };
  for (const Case c : {Case{TFgset1::Page::Print, "ＭＳ Ｐゴシック"}, Case{TFgset1::Page::Screen, "Segoe UI"}}) {
    ScopedScriptedDialogs scripted;
    TextPrintSettings print;
    TextScreenFont screen;
    TFgset1 f(c.page, print, screen);
    const bool onPrint = c.page == TFgset1::Page::Print;
    EXPECT_EQ(f.PageControl1->isTabVisible(1), onPrint);
    EXPECT_EQ(f.PageControl1->isTabVisible(0), !onPrint);
    f.FormActivate();
    QLineEdit* face = onPrint ? f.Edit1 : f.Edit4;
    TComboCalc* size = onPrint ? f.ComboCalc5 : f.ComboCalc6;
    QToolButton* choose = onPrint ? f.SpeedButton1 : f.SpeedButton2;
    // The answers are used up in order, one for each font dialog: first a choice, then a cancel.
    scripted->fonts = {FontChoice{"IPAMincho", 13}, std::nullopt};
    choose->click();
    EXPECT_EQ(scripted->shown, QStringList{QStringLiteral("font: ") + QString::fromUtf8(c.startFace)});
    EXPECT_EQ(face->text(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(size->currentText(), QStringLiteral("13"));
    choose->click();  // cancelled: nothing changes
    EXPECT_EQ(face->text(), QStringLiteral("IPAMincho"));
    f.Button1->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    if (onPrint) {
      EXPECT_EQ(print.Pf_name, QStringLiteral("IPAMincho"));
      EXPECT_EQ(print.Pf_size, 13);
      // OK stores just the page that is shown, so the other record must still equal a freshly made
      // one.
      EXPECT_EQ(screen.name, TextScreenFont{}.name);
    } else {
      EXPECT_EQ(screen.name, QStringLiteral("IPAMincho"));
      EXPECT_EQ(screen.size, 13);
      EXPECT_EQ(print.Pf_name, TextPrintSettings{}.Pf_name);
    }
  }
}

}  // namespace
}  // namespace kelvo
