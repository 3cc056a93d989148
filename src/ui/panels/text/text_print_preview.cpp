// The bulk text editor's print preview and settings form: the page table, a page's drawing and
// the print run as plain functions of the lines and the scales, and the two forms around them.
#include "ui/panels/text/text_print_preview.h"

#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "platform/gui/printer.h"
#include "platform/numeric.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kelvo {

namespace {

// A line must equal this string exactly to turn the page; a line such as "&&" or "& " is ordinary
// text and gets printed.
const QString kPageBreak = QStringLiteral("&");

}  // namespace

// Millimetres to screen pixels at the zoom byel, with the fraction dropped: 4 mm at 96 dpi (about
// 3.78 pixels per mm) gives 15 at zoom 1.
int32_t ToPreviewPixels(double mm, double pixelpermm, double byel) { return TruncInt32Sat(mm * pixelpermm * byel); }

// The printer's counterpart has no zoom: 4 mm at 600 dpi is 94.49 and becomes 94.
int32_t ToPrinterPixels(double mm, double p_pixelpermm) { return TruncInt32Sat(mm * p_pixelpermm); }

// The result is still in points and goes through FontHeightForPoints afterwards. The fraction is
// dropped, so 11 points at zoom 1 is 10.89 and becomes 10.
int32_t PreviewFontSize(int32_t size, double byel) { return TruncInt32Sat(size * byel * 0.99); }

// The vertical position comes before the horizontal one here, the reverse of TextOut; swapped
// arguments would still compile.
void TextAt(DeviceContext& dc, const QString& text, double y, double x) {
  dc.TextOut(TruncInt32Sat(x), TruncInt32Sat(y), text);
}

// Example: 11 points at 600 dpi is 91.67 pixels, rounded to 92 and returned as -92. The clamp
// bounds the value before rounding, so that the cast to int32_t can't overflow.
int32_t FontHeightForPoints(double points, double dpi) {
  // Halves away from zero, as a device's point-to-pixel conversion rounds.
  const double pixels = std::lround(std::clamp(points * dpi / 72, -1e6, 1e6));
  // In GDI a negative height asks for the height of the characters, a positive one for that of the
  // whole line cell.
  return -static_cast<int32_t>(pixels);
}

// Gives the page's lines as a half-open range, first included and end not. A page number outside
// the table gives the empty range {0, 0}, so callers need no check of their own.
std::pair<int32_t, int32_t> TextPages::Lines(int32_t page) const {
  if (page < 0 || page >= pagesu || page + 1 >= static_cast<int32_t>(Fpdata.size())) return {0, 0};
  const int32_t first = Fpdata[page];
  // The last entry is the text's last line itself, which belongs to the last page; every other
  // entry is the first line of the next page.
  const int32_t end = page + 1 == pagesu ? Fpdata[page + 1] + 1 : Fpdata[page + 1];
  // The end is never below the start, so a loop over the range can't run backwards.
  return {first, std::max(first, end)};
}

// Walks the lines once with a running y and adds an entry to Fpdata wherever a page ends.
// Everything is measured in preview pixels, so the zoom takes part in the rounding and the table
// must be made again when the scale, the paper or the settings change.
TextPages Paginate(const QStringList& lines, const TextPrintSettings& s, double pageWidthMm, double pageHeightMm,
                   double pixelpermm, double byel) {
  TextPages t;
  t.Px1 = ToPreviewPixels(pageWidthMm, pixelpermm, byel);
  t.Py1 = ToPreviewPixels(pageHeightMm, pixelpermm, byel);
  // The sums are kept in 64 bits: the converted values may be as large as an int32_t allows, and
  // adding them up over many lines would overflow 32 bits.
  const int64_t f = ToPreviewPixels(s.pgyokan, pixelpermm, byel);
  const int64_t top = ToPreviewPixels(s.zyobu_aki, pixelpermm, byel);
  const int64_t bottom = ToPreviewPixels(s.kabu_aki, pixelpermm, byel);
  t.m_pitch = static_cast<int32_t>(f);
  const int64_t usable = int64_t{t.Py1} - bottom - top;
  const int32_t count = static_cast<int32_t>(lines.size());
  int64_t y = top;
  // A page that holds no line yet never overflows: a page too small for one line still gets its
  // line rather than a blank page before it.
  bool pageHasLine = false;
  // L is where the line after k would start. The overflow test comes before the page-break test,
  // so a break line that falls exactly on a full page turns the page once, not twice.
  for (int32_t k = 0; k < count; ++k) {
    const int64_t L = y + f;
    const bool last = k + 1 == count;
    if (pageHasLine && usable - f <= L) {
      // Line k begins the next page and takes its first place there.
      t.Fpdata.push_back(k);
      // pageHasLine stays true, as line k already stands on the new page.
      y = top + f;
      if (last) t.Fpdata.push_back(k);  // it is also the last line, which closes the table
    } else if (lines[k] == kPageBreak) {
      // The break line becomes the first line of the next page, where DrawPageLines skips it
      // without using up a row. As the text's last line it adds this one entry only, so no blank
      // page follows it.
      t.Fpdata.push_back(k);
      y = top;
      pageHasLine = false;
    } else if (last) {
      t.Fpdata.push_back(k);
    } else {
      y = L;
      pageHasLine = true;
    }
  }
  // A page lies between two neighbouring entries, so there is one page fewer than there are
  // entries.
  t.pagesu = static_cast<int32_t>(t.Fpdata.size()) - 1;
  return t;
}

// Shared by the preview and the print run: the page table decides which lines belong to the page,
// while left, top and pitch come in the pixels of the device drawn on. An invalid page draws
// nothing, as its range is empty.
void DrawPageLines(DeviceContext& dc, const QStringList& lines, const TextPages& pages, int32_t page,
                   int32_t left, int32_t top, int32_t pitch) {
  const auto [first, end] = pages.Lines(page);
  int64_t y = top;
  // The second condition keeps the index inside the list even if the table was made from a longer
  // text.
  for (int32_t i = first; i < end && i < lines.size(); ++i) {
    if (lines[i] == kPageBreak) {
      // A break line prints nothing and puts the next line back at the top margin.
      y = top;
      continue;
    }
    TextAt(dc, lines[i], static_cast<double>(y), left);
    y += pitch;
  }
}

void DrawPage(DeviceContext& dc, const QStringList& lines, const TextPrintSettings& s, const TextPages& pages,
              int32_t page, double pixelpermm, double byel) {
  // The white page is painted before the test for an empty text, so the preview shows a sheet even
  // when there is nothing to draw.
  dc.brush = GdiBrush{BrushStyle::Solid, 0x00FFFFFF};
  dc.FillRect(QRect(0, 0, pages.Px1, pages.Py1));
  if (lines.isEmpty()) return;
  GdiFont font;
  font.face = s.Pf_name;
  // pixelpermm * 25.4 turns the scale back into dots per inch. It holds no zoom, which is why the
  // point size is scaled by byel first.
  font.height = FontHeightForPoints(PreviewFontSize(s.Pf_size, byel), pixelpermm * 25.4);
  dc.font = font;
  DrawPageLines(dc, lines, pages, page, ToPreviewPixels(s.hidari_aki, pixelpermm, byel),
                ToPreviewPixels(s.zyobu_aki, pixelpermm, byel), pages.m_pitch);
}

// Takes over the page table made for the preview, so the pages break at the same lines on paper;
// only the positions and the font height are worked out again for the printer.
TextPrintResult PrintTextPages(Printer& p, const QStringList& lines, const TextPrintSettings& s,
                               const TextPages& pages, const QString& documentName) {
  if (lines.isEmpty() || pages.pagesu <= 0) return TextPrintResult::Empty;
  // The printer's horizontal resolution serves both directions, as the page table was made with
  // one scale for both.
  const double p_pixelpermm = p.DpiX() / 25.4;
  const int32_t pitch = ToPrinterPixels(s.pgyokan, p_pixelpermm);
  const int32_t left = ToPrinterPixels(s.hidari_aki, p_pixelpermm);
  const int32_t top = ToPrinterPixels(s.zyobu_aki, p_pixelpermm);
  GdiFont font;
  font.face = s.Pf_name;
  font.height = FontHeightForPoints(s.Pf_size, p.DpiY());
  // The document is ended on every way out, a refused page included.
  struct EndDocument {
    Printer& p;
    ~EndDocument() { p.EndDoc(); }
  } end{p};
  // The guard above already exists at this point, so EndDoc also runs when BeginDoc refuses.
  if (!p.BeginDoc(documentName)) return TextPrintResult::Refused;
  for (int32_t page = 0; page < pages.pagesu; ++page) {
    // BeginDoc opens the first page itself, so NewPage is called from the second page on.
    if (page > 0 && !p.NewPage()) return TextPrintResult::Refused;
    DeviceContext* dc = p.Page();
    if (!dc) return TextPrintResult::Refused;
    // The context is fetched anew for each page, so the font is set on it each time.
    dc->font = font;
    DrawPageLines(*dc, lines, pages, page, left, top, pitch);
  }
  return TextPrintResult::Printed;
}

// The page is drawn into an image of the widget's size and copied to the screen in one go. The
// inner block ends the DeviceContext before the image is read.
void TextPageView::paintEvent(QPaintEvent*) {
  QImage page(size(), QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    DeviceContext dc(&page);
    if (paintPage) paintPage(dc);
  }
  QPainter(this).drawImage(0, 0, page);
}

// ---- The preview.

TPreview1::TPreview1(const QStringList& lines, TextPrintSettings& settings, QWidget* editor)
    : QDialog(editor), lines_(lines), settings_(settings), editor_(editor) {
  setWindowTitle(QStringLiteral("印刷プレビュー"));
  // 96 dpi gives about 3.78 pixels per mm. Without a primary screen the member keeps its initial
  // value.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) pixelpermm = screen->logicalDotsPerInchX() / 25.4;
  auto* column = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  // A null click makes the button without a connection; the close button needs this because it is
  // connected to QDialog::accept, which isn't a TPreview1 method.
  const auto button = [&](const QString& caption, void (TPreview1::*click)()) {
    auto* b = new QToolButton(this);
    b->setText(caption);
    bar->addWidget(b);
    if (click) connect(b, &QToolButton::clicked, this, click);
    return b;
  };
  SpeedButton1 = button(QStringLiteral("閉じる"), nullptr);
  connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::accept);
  SpeedButton2 = button(QStringLiteral("←"), &TPreview1::SpeedButton2Click);
  SpeedButton3 = button(QStringLiteral("→"), &TPreview1::SpeedButton3Click);
  ExLabel1 = new QLabel(QStringLiteral("Page.1"), this);
  bar->addWidget(ExLabel1);
  SpeedButton4 = button(QStringLiteral("印刷実行"), &TPreview1::SpeedButton4Click);
  SpeedButton5 = button(QStringLiteral("プリンタの設定"), &TPreview1::SpeedButton5Click);
  SpeedButton6 = button(QStringLiteral("ページ設定"), &TPreview1::SpeedButton6Click);
  SpeedButton7 = button(QStringLiteral("縮小"), &TPreview1::SpeedButton7Click);
  SpeedButton8 = button(QStringLiteral("拡大"), &TPreview1::SpeedButton8Click);
  bar->addStretch(1);
  column->addLayout(bar);
  ScrollBox1 = new QScrollArea(this);
  QPalette grey = ScrollBox1->palette();
  grey.setColor(QPalette::Window, Qt::gray);
  ScrollBox1->setPalette(grey);
  ScrollBox1->setBackgroundRole(QPalette::Window);
  ScrollBox1->setAlignment(Qt::AlignCenter);
  PaintBox1 = new TextPageView;
  // The lambda reads the members at paint time, so after a change of j a plain update() shows the
  // new page.
  PaintBox1->paintPage = [this](DeviceContext& dc) { DrawPage(dc, lines_, settings_, pages, j, pixelpermm, byel); };
  // The scroll area takes ownership of PaintBox1, which was created without a parent.
  ScrollBox1->setWidget(PaintBox1);
  column->addWidget(ScrollBox1, 1);
  setWindowState(windowState() | Qt::WindowMaximized);
}

void TPreview1::Run(QWidget* editor, const QStringList& lines, TextPrintSettings& settings) {
  TPreview1 form(lines, settings, editor);
  dialogs().modal(form);
}

void TPreview1::showEvent(QShowEvent* e) {
  FormActivate();
  QDialog::showEvent(e);
}

// Runs from showEvent, before the first paint, so that the page table and the size of PaintBox1
// exist by then. The zoom starts again at 1.
void TPreview1::FormActivate() {
  if (editor_) setGeometry(editor_->geometry());
  byel = 1;
  Paginate();
}

// To be called after a change of zoom, printer or settings. It goes back to the first page, since
// the old page number may no longer exist.
void TPreview1::Paginate() {
  const QSizeF pageMm = printer().PageSizeTenthMm() / 10;
  // The qualified name is needed, as the method hides the free function of the same name. A page
  // of 210 x 297 mm at 96 dpi and zoom 1 becomes 793 x 1122 pixels.
  pages = kelvo::Paginate(lines_, settings_, pageMm.width(), pageMm.height(), pixelpermm, byel);
  j = 0;
  PaintBox1->setFixedSize(std::max(pages.Px1, 1), std::max(pages.Py1, 1));
  PaintBox1->update();
  ShowPageLabel();
}

// j counts from 0, the label from 1.
void TPreview1::ShowPageLabel() { ExLabel1->setText(QStringLiteral("Page.") + QString::number(j + 1)); }

void TPreview1::SpeedButton2Click() {
  if (j <= 0) return;
  --j;
  PaintBox1->update();
  ShowPageLabel();
}

void TPreview1::SpeedButton3Click() {
  // Also stops when the table holds no page at all, as j + 1 is at least 1.
  if (j + 1 >= pages.pagesu) return;
  ++j;
  PaintBox1->update();
  ShowPageLabel();
}

void TPreview1::SpeedButton4Click() { Printkaku(); }

// Prints all pages, whichever one is shown, with the table of the current zoom. An empty text ends
// without a message; only a refusal is reported.
void TPreview1::Printkaku() {
  const TextPrintResult r = PrintTextPages(printer(), lines_, settings_, pages, QGuiApplication::applicationDisplayName());
  if (r == TextPrintResult::Refused) ShowMessage(QStringLiteral("プリンターが印刷を受け付けませんでした。"));
}

void TPreview1::SpeedButton5Click() {
  // The setup may have changed the paper, so the pages are divided again once it is confirmed.
  if (printer().Setup(this)) Paginate();
}

void TPreview1::SpeedButton6Click() {
  TextScreenFont unused;  // the screen page stays hidden
  TFgset1::Run(this, TFgset1::Page::Print, settings_, unused);
  // Runs after a cancel as well: the settings are then unchanged and the page division comes out
  // the same, but the preview returns to page 1.
  Paginate();
}

// Steps the zoom by 0.2 and holds it at 0.6 or above. A press that ends on the limit returns
// early, leaving the page table and the page shown as they are.
void TPreview1::SpeedButton7Click() {
  byel -= 0.2;
  if (byel <= 0.6) {
    byel = 0.6;
    return;
  }
  Paginate();
}

// The counterpart upwards, with 1.6 as the limit.
void TPreview1::SpeedButton8Click() {
  byel += 0.2;
  if (byel >= 1.6) {
    byel = 1.6;
    return;
  }
  Paginate();
}

// ---- The settings form.

namespace {

TComboCalc* SettingsBox(QWidget* parent, const QStringList& items, const QString& text, bool whole) {
  auto* box = new TComboCalc(parent);
  box->setSeisu(whole);
  box->SetHistory(items);
  // Set after the list, so that filling the list can't replace the text.
  box->setEditText(text);
  return box;
}

// A page's font row: the read-only face name and its "選択" button.
void AddFontRow(QWidget* page, QFormLayout* form, QLineEdit*& name, QToolButton*& choose) {
  // name and choose are references to the form's own pointers, which are filled in here. The face
  // is read-only, so it changes only through the font dialog or when the form loads its values.
  name = new QLineEdit(QStringLiteral("ＭＳ ゴシック"), page);
  name->setReadOnly(true);
  choose = new QToolButton(page);
  choose->setText(QStringLiteral("選択"));
  auto* row = new QHBoxLayout;
  row->addWidget(name, 1);
  row->addWidget(choose);
  form->addRow(QStringLiteral("フォント"), row);
}

}  // namespace

// Builds both pages whichever one is asked for, so that every box pointer and connection is valid,
// and then hides the other tab. The texts given here are placeholders on the page shown:
// FormActivate replaces them when the form appears.
TFgset1::TFgset1(Page page, TextPrintSettings& print, TextScreenFont& screen, QWidget* parent)
    : QDialog(parent), page_(page), print_(print), screen_(screen) {
  setWindowTitle(QStringLiteral("基本設定"));
  QStringList millimetres;
  // Counting in whole tenths gives 2.5 to 3.9 without the error that repeated adding of 0.1 would
  // gather.
  for (int tenths = 25; tenths <= 39; ++tenths) millimetres << FormatG(tenths / 10.0);
  millimetres << QStringLiteral("4") << QStringLiteral("4.5") << QStringLiteral("5") << QStringLiteral("5.5")
              << QStringLiteral("6") << QStringLiteral("6.5") << QStringLiteral("7");
  QStringList sizes;
  for (int size = 8; size <= 15; ++size) sizes << QString::number(size);
  const QString defaultSize = QStringLiteral("11");

  auto* column = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);

  auto* screenPage = new QWidget;
  auto* screenForm = new QFormLayout(screenPage);
  AddFontRow(screenPage, screenForm, Edit4, SpeedButton2);
  ComboCalc6 = SettingsBox(screenPage, sizes, defaultSize, true);
  screenForm->addRow(QStringLiteral("文字ｻｲｽﾞ"), ComboCalc6);
  PageControl1->addTab(screenPage, QStringLiteral("画面"));

  auto* printPage = new QWidget;
  auto* printForm = new QFormLayout(printPage);
  ComboCalc1 = SettingsBox(printPage, millimetres, QStringLiteral("4"), false);
  ComboCalc2 = SettingsBox(printPage, millimetres, QStringLiteral("4"), false);
  ComboCalc3 = SettingsBox(printPage, millimetres, QStringLiteral("4"), false);
  ComboCalc4 = SettingsBox(printPage, millimetres, QStringLiteral("4"), false);
  printForm->addRow(QStringLiteral("行間"), ComboCalc1);
  printForm->addRow(QStringLiteral("上部マージン"), ComboCalc2);
  printForm->addRow(QStringLiteral("下部マージン"), ComboCalc3);
  printForm->addRow(QStringLiteral("左側マージン"), ComboCalc4);
  AddFontRow(printPage, printForm, Edit1, SpeedButton1);
  ComboCalc5 = SettingsBox(printPage, sizes, defaultSize, true);
  printForm->addRow(QStringLiteral("文字ｻｲｽﾞ"), ComboCalc5);
  PageControl1->addTab(printPage, QStringLiteral("印刷"));

  const int shown = page == Page::Screen ? 0 : 1;
  // With two tabs, 1 - shown is the other one: 0 for the screen page and 1 for the print page.
  PageControl1->setTabVisible(1 - shown, false);
  PageControl1->setCurrentIndex(shown);
  column->addWidget(PageControl1);
  // Creates the two buttons, so it has to come before their connections.
  AddOkCancelRow(this, column, Button1, Button2);
  connect(Button1, &QPushButton::clicked, this, &TFgset1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFgset1::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFgset1::SpeedButton2Click);
}

// True means the values were stored, since accept() is reached only at the end of Button1Click.
// Only the settings of the chosen page are read or written, so the other argument may be a dummy.
bool TFgset1::Run(QWidget* parent, Page page, TextPrintSettings& print, TextScreenFont& screen) {
  TFgset1 form(page, print, screen, parent);
  return dialogs().modal(form) == QDialog::Accepted;
}

void TFgset1::showEvent(QShowEvent* e) {
  FormActivate();
  QDialog::showEvent(e);
}

void TFgset1::FormActivate() {
  // Loads the visible page only; the hidden boxes keep their placeholders, which Button1Click
  // doesn't read either.
  if (page_ == Page::Screen) {
    Edit4->setText(screen_.name);
    ComboCalc6->setEditText(QString::number(screen_.size));
    return;
  }
  ComboCalc1->setEditText(FormatG(print_.pgyokan));
  ComboCalc2->setEditText(FormatG(print_.zyobu_aki));
  ComboCalc3->setEditText(FormatG(print_.kabu_aki));
  ComboCalc4->setEditText(FormatG(print_.hidari_aki));
  Edit1->setText(print_.Pf_name);
  ComboCalc5->setEditText(QString::number(print_.Pf_size));
}

void TFgset1::Button1Click() {
  // Every box is read before anything is stored: a box that holds no number is named, nothing
  // changes and the form stays open.
  const auto refuse = [](TComboCalc* box, const QString& name) {
    ShowMessage(QStringLiteral("「%1」には数値を入力してください。").arg(name));
    box->setFocus();
  };
  if (page_ == Page::Screen) {
    const std::optional<int> size = WholeNumber(ComboCalc6->currentText());
    if (!size) return refuse(ComboCalc6, QStringLiteral("文字ｻｲｽﾞ"));
    screen_.name = Edit4->text();
    screen_.size = *size;
    accept();
    return;
  }
  // The order must match the values[0] to values[3] assignments below. It also decides which box
  // is named first when several hold no number.
  const std::pair<TComboCalc*, QString> boxes[4] = {{ComboCalc1, QStringLiteral("行間")},
                                                    {ComboCalc2, QStringLiteral("上部マージン")},
                                                    {ComboCalc3, QStringLiteral("下部マージン")},
                                                    {ComboCalc4, QStringLiteral("左側マージン")}};
  double values[4];
  for (int i = 0; i < 4; ++i) {
    const std::optional<double> v = PlainNumber(boxes[i].first->currentText());
    if (!v) return refuse(boxes[i].first, boxes[i].second);
    values[i] = *v;
  }
  const std::optional<int> size = WholeNumber(ComboCalc5->currentText());
  if (!size) return refuse(ComboCalc5, QStringLiteral("文字ｻｲｽﾞ"));
  // From here on nothing can be refused, so the settings change together or not at all.
  print_.pgyokan = values[0];
  print_.zyobu_aki = values[1];
  print_.kabu_aki = values[2];
  print_.hidari_aki = values[3];
  print_.Pf_name = Edit1->text();
  print_.Pf_size = *size;
  accept();
}

// The choice goes into the boxes only and reaches the settings with Button1Click, so cancelling
// the form drops it. If the font dialog returns nothing, the boxes stay as they were.
void TFgset1::SpeedButton1Click() {
  if (const std::optional<FontChoice> f = dialogs().font(QStringLiteral("ＭＳ Ｐゴシック"))) {
    Edit1->setText(f->face);
    ComboCalc5->setEditText(QString::number(f->points));
  }
}

// The same for the screen page, with its own face and size boxes.
void TFgset1::SpeedButton2Click() {
  if (const std::optional<FontChoice> f = dialogs().font(QStringLiteral("Segoe UI"))) {
    Edit4->setText(f->face);
    ComboCalc6->setEditText(QString::number(f->points));
  }
}

}  // namespace kelvo
