// The bulk text editor's print preview (TPreview1) and its settings form (TFgset1): the text's
// lines as plain pages, one page at a time, zoomed, printed; the page setup and the screen font.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QPushButton;

namespace kelvo {

class DeviceContext;
class Printer;
class TComboCalc;

// The page setup of the text print; the editor owns it and passes it in.
struct TextPrintSettings {
  double pgyokan = 4;     // line pitch, millimetres
  double zyobu_aki = 4;   // top margin, millimetres
  double kabu_aki = 4;    // bottom margin, millimetres
  double hidari_aki = 4;  // left margin, millimetres
  QString Pf_name = QStringLiteral("ＭＳ ゴシック");  // print font name
  int32_t Pf_size = 11;   // print font size, points
};

// The editor's screen font; the editor owns it and applies it to its text boxes.
struct TextScreenFont {
  QString name = QStringLiteral("ＭＳ ゴシック");
  int32_t size = 11;  // points
};

// Millimetres as preview pixels at `pixelpermm` screen pixels per millimetre and zoom `byel`,
// truncated.
int32_t ToPreviewPixels(double mm, double pixelpermm, double byel);
// Millimetres as printer pixels at `p_pixelpermm` printer pixels per millimetre, truncated.
int32_t ToPrinterPixels(double mm, double p_pixelpermm);
// The preview's font size for a print size in points: size × zoom × 0.99, truncated.
int32_t PreviewFontSize(int32_t size, double byel);
// Writes `text` with its top left corner at the truncated (x, y).
void TextAt(DeviceContext& dc, const QString& text, double y, double x);
// A font size in points as a device font height (negative: the character height) at `dpi`.
int32_t FontHeightForPoints(double points, double dpi);

// The page table of a text at one scale: the page's size and the line pitch in preview pixels,
// and the first line of every page. Entry k (k < pagesu) is the first line of page k; the last
// entry is the text's last line, which closes the last page.
struct TextPages {
  int32_t Px1 = 0, Py1 = 0;  // page width and height, preview pixels
  int32_t m_pitch = 0;       // line pitch, preview pixels
  std::vector<int32_t> Fpdata{0};
  int32_t pagesu = 0;        // number of pages

  // The lines of page `page` as [first, end): every line once, on the page it begins.
  std::pair<int32_t, int32_t> Lines(int32_t page) const;
};

// Builds the page table of `lines` for a printable page of `pageMm` millimetres at
// `pixelpermm` and zoom `byel`. A line that is exactly "&" is a forced page break; a line that
// would reach the bottom begins the next page.
TextPages Paginate(const QStringList& lines, const TextPrintSettings& s, double pageWidthMm,
                   double pageHeightMm, double pixelpermm, double byel);

// Writes the lines of page `page` from (left, top) down by `pitch`; a line "&" goes back to the
// top and is not written. The caller sets the font.
void DrawPageLines(DeviceContext& dc, const QStringList& lines, const TextPages& pages, int32_t page,
                   int32_t left, int32_t top, int32_t pitch);
// Draws page `page` of the preview: the page white, the lines in the print font at the preview's
// size (points at `pixelpermm` × 25.4 pixels per inch).
void DrawPage(DeviceContext& dc, const QStringList& lines, const TextPrintSettings& s, const TextPages& pages,
              int32_t page, double pixelpermm, double byel);

// What printing the text came to.
enum class TextPrintResult { Printed, Empty, Refused };
// Prints every page of the preview's table on `p`, the font size in points on the printer and
// its horizontal resolution for both directions; the document is ended on every way out.
TextPrintResult PrintTextPages(Printer& p, const QStringList& lines, const TextPrintSettings& s,
                               const TextPages& pages, const QString& documentName);

// The page shown by the preview: its own widget, so that the scroll box can hold it.
class TextPageView : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void(DeviceContext&)> paintPage;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// The print preview ("印刷プレビュー"): one page at a time, "←" and "→", zoom 0.6 to 1.6,
// printing, the printer's set-up and the page setup.
class TPreview1 : public QDialog {
  Q_OBJECT

 public:
  TPreview1(const QStringList& lines, TextPrintSettings& settings, QWidget* editor = nullptr);

  // Shows the preview over the editor, modally, for the editor's lines and print settings (the
  // page setup changes `settings`).
  static void Run(QWidget* editor, const QStringList& lines, TextPrintSettings& settings);

  double pixelpermm = 96 / 25.4;  // screen pixels per millimetre; tests may set it
  double byel = 1;                // zoom, 0.6 .. 1.6
  int32_t j = 0;                  // the page shown, from 0
  TextPages pages;                // the page table at the current zoom

  QToolButton* SpeedButton1;  // close
  QToolButton* SpeedButton2;  // "←"
  QToolButton* SpeedButton3;  // "→"
  QToolButton* SpeedButton4;  // "印刷実行"
  QToolButton* SpeedButton5;  // the printer's set-up
  QToolButton* SpeedButton6;  // the page setup
  QToolButton* SpeedButton7;  // zoom out
  QToolButton* SpeedButton8;  // zoom in
  QLabel* ExLabel1;           // "Page.n"
  QScrollArea* ScrollBox1;
  TextPageView* PaintBox1;

  void FormActivate();      // placed over the editor, zoom 1, the page table built
  void Paginate();          // rebuilds the page table at the current zoom, page 0
  void SpeedButton2Click(); // the page before
  void SpeedButton3Click(); // the page after
  void SpeedButton4Click(); // "印刷実行": Printkaku
  void Printkaku();         // prints every page on the printer
  void SpeedButton5Click(); // the printer's set-up
  void SpeedButton6Click(); // the page setup
  void SpeedButton7Click(); // zoom out
  void SpeedButton8Click(); // zoom in

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowPageLabel();

  QStringList lines_;
  TextPrintSettings& settings_;
  QWidget* editor_;
};

// The settings form ("基本設定"): the page "画面" sets the editor's screen font, the page "印刷"
// the text print's pitch, margins and font. Only one of them is shown at a time.
class TFgset1 : public QDialog {
  Q_OBJECT

 public:
  enum class Page { Screen, Print };
  TFgset1(Page page, TextPrintSettings& print, TextScreenFont& screen, QWidget* parent = nullptr);

  // Shows the form modally on one page; true when closed with OK (the record of that page changed).
  static bool Run(QWidget* parent, Page page, TextPrintSettings& print, TextScreenFont& screen);

  QTabWidget* PageControl1;
  TComboCalc* ComboCalc1;  // "行間"
  TComboCalc* ComboCalc2;  // "上部マージン"
  TComboCalc* ComboCalc3;  // "下部マージン"
  TComboCalc* ComboCalc4;  // "左側マージン"
  QLineEdit* Edit1;        // print font name
  TComboCalc* ComboCalc5;  // "文字ｻｲｽﾞ" of the print font
  QToolButton* SpeedButton1;  // "選択" of the print font
  QLineEdit* Edit4;        // screen font name
  TComboCalc* ComboCalc6;  // screen font size
  QToolButton* SpeedButton2;  // "選択" of the screen font
  QPushButton* Button1;    // "OK"
  QPushButton* Button2;    // "ｷｬﾝｾﾙ"

  void FormActivate();       // the page's boxes show the record
  void Button1Click();       // OK: every box checked, then stored, closed
  void SpeedButton1Click();  // the print font from the font dialog
  void SpeedButton2Click();  // the screen font from the font dialog

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Page page_;
  TextPrintSettings& print_;
  TextScreenFont& screen_;
};

}  // namespace kelvo
