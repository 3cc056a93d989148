// The printer: QPrinter for CUPS printers and PDF files, and the memory printer of the tests.
#include "platform/gui/printer.h"

#include "platform/memory_hints.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

#include <zlib.h>

#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <utility>

namespace {

// The level zlib's default stands for while this thread has Qt write out a PDF page, or none.
thread_local int t_pdfDeflateLevel = Z_DEFAULT_COMPRESSION;

}  // namespace

// Qt's PDF writer packs every page at zlib's default level, and a vector page of a large drawing
// is tens of megabytes of figures before packing: at that level packing took longer than drawing
// the page. Qt offers no setting for it, so the process's own deflateInit_ stands in front of
// zlib's (a program's symbols come before its libraries'), asks for the fastest level where the
// caller left the choice to zlib while QtPrinter has a page written, and is zlib's own otherwise.
// The fastest level packs such a page about a fifth less tightly.
extern "C" __attribute__((visibility("default"))) int deflateInit_(z_streamp stream, int level, const char* version,
                                                                  int streamSize) {
  using Init = int (*)(z_streamp, int, const char*, int);
  static const Init zlibInit = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "deflateInit_"));
  if (!zlibInit) return Z_VERSION_ERROR;
  if (level == Z_DEFAULT_COMPRESSION) level = t_pdfDeflateLevel;
  return zlibInit(stream, level, version, streamSize);
}

namespace kelvo {

namespace {

// While one lives, Qt's PDF writer on this thread packs at the fastest level (see deflateInit_).
class FastPdfPacking {
 public:
  FastPdfPacking() : kept_(t_pdfDeflateLevel) { t_pdfDeflateLevel = Z_BEST_SPEED; }
  ~FastPdfPacking() { t_pdfDeflateLevel = kept_; }
  FastPdfPacking(const FastPdfPacking&) = delete;
  FastPdfPacking& operator=(const FastPdfPacking&) = delete;

 private:
  int kept_;
};

std::atomic<Printer*> g_installed{nullptr};

// The options Qt hands CUPS with a job, as name, value, name, value... (Qt's own key for them).
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QImage BlankPage(QSize size) {
  QImage page(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  // A page at printer resolution is tens of megabytes, and a dashed figure writes its pixels a row
  // at a time all over it: backed by huge pages, those writes find their pages without a walk of
  // the page tables each (a print pass some 7 per cent quicker at A3, 300 dpi).
  AdviseLargeBuffer(page.bits(), size_t(page.sizeInBytes()));
  page.fill(Qt::white);
  return page;
}

// Qt's page settings of a CUPS printer (its "Properties") start on the paper the printer's own
// description marks as its default, not on the printer's page, and put that paper on the printer
// when the print dialog is accepted, even when the user never opened them: an A3 landscape
// drawing went to A4. While the print dialog is open this shows the settings on `wanted` when
// they open and remembers whether the user accepted them; a dialog accepted without them keeps
// `wanted`.
class PageSettingsKeeper final : public QObject {
 public:
  PageSettingsKeeper(QDialog& printDialog, const QPageLayout& wanted) : dialog_(printDialog), wanted_(wanted) {
    qApp->installEventFilter(this);
  }
  ~PageSettingsKeeper() override { qApp->removeEventFilter(this); }
  PageSettingsKeeper(const PageSettingsKeeper&) = delete;
  PageSettingsKeeper& operator=(const PageSettingsKeeper&) = delete;

  // The user accepted page settings that are still the dialog's (a change of printer drops them).
  bool UserChose() const { return !accepted_.isNull(); }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Show || watched->objectName() != QLatin1String("pageSizeCombo")) return false;
    auto* sizes = qobject_cast<QComboBox*>(watched);
    QWidget* settings = sizes ? sizes->window() : nullptr;
    if (!settings || settings == &dialog_ || settings->parentWidget() != &dialog_ || seen_.contains(settings)) return false;
    seen_.append(settings);
    ShowWanted(*sizes, *settings);
    if (auto* d = qobject_cast<QDialog*>(settings)) connect(d, &QDialog::accepted, this, [this, d] { accepted_ = d; });
    return false;
  }

 private:
  void ShowWanted(QComboBox& sizes, QWidget& settings) const {
    const QPageSize want = wanted_.pageSize();
    for (int i = 0; i < sizes.count(); ++i) {
      const QVariant data = sizes.itemData(i);
      const bool same = data.canConvert<QPageSize>() ? data.value<QPageSize>().isEquivalentTo(want)
                                                     : sizes.itemText(i) == want.name();
      if (!same) continue;
      sizes.setCurrentIndex(i);
      break;
    }
    const QString side = wanted_.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
    if (auto* radio = settings.findChild<QRadioButton*>(side); radio && !radio->isChecked()) radio->click();
  }

  QDialog& dialog_;
  QPageLayout wanted_;
  QList<QPointer<QWidget>> seen_;
  QPointer<QDialog> accepted_;
};

}  // namespace

Printer& printer() {
  Printer* p = g_installed.load();
  if (p) return *p;
  static QtPrinter qt;
  return qt;
}

void SetPrinter(Printer* p) { g_installed.store(p); }

QStringList WithPdfTextKept(QStringList cupsOptions) {
  static const QString kRenderer = QStringLiteral("pdftops-renderer");
  for (qsizetype i = 0; i + 1 < cupsOptions.size(); i += 2)
    if (cupsOptions[i] == kRenderer) return cupsOptions;
  cupsOptions << kRenderer << QStringLiteral("pdftocairo");
  return cupsOptions;
}

// ---- QtPrinter ----------------------------------------------------------------------------------

QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  // A page is painted as an image at this resolution first: 600 dpi keeps an A3 page within a few
  // hundred megabytes and is as fine as drawing lines need.
  printer_->setResolution(600);
}

QtPrinter::~QtPrinter() { EndDoc(); }

int QtPrinter::DpiX() const { return printer_->logicalDpiX(); }
int QtPrinter::DpiY() const { return printer_->logicalDpiY(); }

QSize QtPrinter::PageSizePixels() const { return printer_->pageLayout().paintRectPixels(printer_->resolution()).size(); }

QSizeF QtPrinter::PageSizeTenthMm() const {
  return printer_->pageLayout().paintRect(QPageLayout::Millimeter).size() * 10;
}

QSize QtPrinter::PaperSizePixels() const { return printer_->pageLayout().fullRectPixels(printer_->resolution()).size(); }

bool QtPrinter::Setup(QWidget* parent) {
  const std::optional<QPageLayout> before = std::exchange(beforeSheet_, std::nullopt);
  QPrintDialog dialog(printer_.get(), parent);
  // The way pages are drawn, on a tab of its own beside the dialog's options.
  auto* tab = new QWidget;
  tab->setWindowTitle(QStringLiteral("印刷方式"));
  auto* box = new QGroupBox(QStringLiteral("印刷方式"), tab);
  auto* vector = new QRadioButton(QStringLiteral("ベクトル"), box);
  auto* raster = new QRadioButton(QStringLiteral("ラスタ"), box);
  vector->setObjectName(QStringLiteral("vectorPages"));
  raster->setObjectName(QStringLiteral("rasterPages"));
  (vectorPages_ ? vector : raster)->setChecked(true);
  auto* inner = new QVBoxLayout(box);
  inner->addWidget(vector);
  inner->addWidget(raster);
  auto* outer = new QVBoxLayout(tab);
  outer->addWidget(box);
  outer->addStretch();
  dialog.setOptionTabs({tab});
  const QPageLayout wanted = printer_->pageLayout();
  const PageSettingsKeeper keeper(dialog, wanted);
  if (dialog.exec() != QDialog::Accepted) {
    if (before) printer_->setPageLayout(*before);
    return false;
  }
  if (!keeper.UserChose()) {
    printer_->setPageSize(wanted.pageSize());
    printer_->setPageOrientation(wanted.orientation());
  }
  vectorPages_ = vector->isChecked();
  return true;
}

void QtPrinter::SetSheet(const QSizeF& sheetMm) {
  if (sheetMm.isEmpty()) return;
  if (!beforeSheet_) beforeSheet_ = printer_->pageLayout();
  const bool landscape = sheetMm.width() > sheetMm.height();
  const QSizeF portrait = landscape ? sheetMm.transposed() : sheetMm;
  // A sheet no printer takes by name (the 10 m sheets) leaves the paper to the dialog.
  const QPageSize::PageSizeId id = QPageSize::id(portrait, QPageSize::Millimeter, QPageSize::FuzzyMatch);
  if (id != QPageSize::Custom) printer_->setPageSize(QPageSize(id));
  printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPrinter::SetOutputFile(const QString& fileName) {
  // A printer whose output changes under an open document leaves its painter dangling: the
  // document so far is ended first.
  EndDoc();
  if (fileName.isEmpty()) {
    printer_->setOutputFileName(QString());
    printer_->setOutputFormat(QPrinter::NativeFormat);
  } else {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(fileName);
  }
}

void QtPrinter::SetResolution(int dpi) { printer_->setResolution(dpi); }

void QtPrinter::SetPaperSize(const QSizeF& millimetres) {
  printer_->setPageSize(QPageSize(millimetres, QPageSize::Millimeter));
  printer_->setPageOrientation(QPageLayout::Portrait);
}

bool QtPrinter::BeginDoc(const QString& name) {
  EndDoc();
  // A PDF printer without a file cannot start, and Qt leaves a printer whose start failed locked:
  // no later choice of printer or file would take. Refuse before starting instead.
  if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) return false;
  printer_->setDocName(name);
  if (printer_->outputFormat() == QPrinter::NativeFormat) {
    QPrintEngine* engine = printer_->printEngine();
    engine->setProperty(kCupsOptions, WithPdfTextKept(engine->property(kCupsOptions).toStringList()));
  }
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(printer_.get())) return false;
  painter_ = std::move(painter);
  vectorDoc_ = vectorPages_;
  StartPage();
  return true;
}

void QtPrinter::StartPage() {
  dc_.reset();
  if (vectorDoc_) {
    page_ = QImage();
    dc_ = std::make_unique<DeviceContext>(painter_.get(), PageSizePixels());
  } else {
    page_ = BlankPage(PageSizePixels());
    dc_ = std::make_unique<DeviceContext>(&page_);
  }
}

bool QtPrinter::FlushPage() {
  if (!painter_ || !dc_) return false;
  dc_->EndDraw();
  if (!vectorDoc_) painter_->drawImage(QPoint(0, 0), page_);
  return true;
}

bool QtPrinter::NewPage() {
  if (!FlushPage()) return false;
  const FastPdfPacking fast;  // the page ends here and is written out
  if (!printer_->newPage()) return false;
  StartPage();
  return true;
}

void QtPrinter::EndDoc() {
  if (!painter_) return;
  FlushPage();
  dc_.reset();  // a vector page's context holds the painter
  const FastPdfPacking fast;  // the last page and the fonts are written out
  painter_->end();
  painter_.reset();
  page_ = QImage();
}

// ---- MemoryPrinter ------------------------------------------------------------------------------

MemoryPrinter::MemoryPrinter(QSizeF pageMm, int dpi, double margin) : pageMm_(pageMm), dpi_(dpi), margin_(margin) {}

QSize MemoryPrinter::PageSizePixels() const {
  return QSize(int(std::floor(pageMm_.width() * dpi_ / 25.4)), int(std::floor(pageMm_.height() * dpi_ / 25.4)));
}

QSize MemoryPrinter::PaperSizePixels() const {
  const double w = pageMm_.width() + 2 * margin_, h = pageMm_.height() + 2 * margin_;
  return QSize(int(std::floor(w * dpi_ / 25.4)), int(std::floor(h * dpi_ / 25.4)));
}

void MemoryPrinter::StartPage() {
  page_ = BlankPage(PageSizePixels());
  dc_ = std::make_unique<DeviceContext>(&page_);
}

void MemoryPrinter::FinishPage() {
  dc_.reset();  // settles the page's pixels
  pages.push_back(page_);
  page_ = QImage();
}

bool MemoryPrinter::BeginDoc(const QString& name) {
  EndDoc();
  if (failBegin) return false;
  documentName = name;
  documentNames << name;
  ++documents;
  open_ = true;
  StartPage();
  return true;
}

bool MemoryPrinter::NewPage() {
  if (!open_ || failNewPage) return false;
  FinishPage();
  StartPage();
  return true;
}

void MemoryPrinter::EndDoc() {
  if (!open_) return;
  FinishPage();
  open_ = false;
}

}  // namespace kelvo
