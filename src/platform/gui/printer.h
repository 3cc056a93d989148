// The printer: a document of pages with a device context for each page, the printer's
// resolution and page extents, and its set-up dialog. A Qt implementation prints to CUPS printers
// and PDF files, in vectors or as one picture per page; a memory printer keeps every page as an
// image for tests.
#pragma once

#include "platform/gui/gdi.h"

#include <QImage>
#include <QSize>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace kelvo {

class Printer {
 public:
  virtual ~Printer() = default;

  // Opens a document under the name; false (and no document) when the printer refuses.
  virtual bool BeginDoc(const QString& name) = 0;
  // Ends the current page and starts a new one; false when the printer refuses.
  virtual bool NewPage() = 0;
  // Ends the document; also after a failure, and harmless without one.
  virtual void EndDoc() = 0;
  // A document is open.
  virtual bool Printing() const = 0;
  // The current page's device context: (0, 0) is the top left corner of the printable area, one
  // unit is one printer pixel. Null while no document is open.
  virtual DeviceContext* Page() = 0;

  virtual int DpiX() const = 0;  // printer pixels per inch, across
  virtual int DpiY() const = 0;  // and down
  virtual QSize PageSizePixels() const = 0;      // printable area in printer pixels
  virtual QSizeF PageSizeTenthMm() const = 0;    // printable area in tenths of a millimetre
  virtual QSize PaperSizePixels() const = 0;     // the whole sheet in printer pixels

  // The printer's set-up dialog (printer, paper, orientation, vector or raster pages); false when
  // cancelled.
  virtual bool Setup(QWidget* parent) = 0;
  // Takes the drawing's sheet (width and height in millimetres as drawn) as the paper and
  // orientation to print on: a standard size is chosen by name, any size fixes the orientation.
  // A set-up dialog cancelled next puts back the paper the printer had before.
  virtual void SetSheet(const QSizeF& sheetMm) = 0;

  // Pages drawn in vectors (lines, curves, glyphs and pictures as images), the default, or each
  // page painted as one picture at the printer's resolution first. Taken when a document begins.
  void SetVectorPages(bool on) { vectorPages_ = on; }
  bool VectorPages() const { return vectorPages_; }

 protected:
  bool vectorPages_ = true;
};

// The process-wide printer; the Qt implementation unless a test installed its own.
Printer& printer();
// Installs `p` (the caller keeps it alive) or, with nullptr, restores the Qt implementation.
void SetPrinter(Printer* p);

// The job options Qt hands CUPS (name, value, name, value...) with the choice of the filter that
// turns a PDF job into PostScript for a PostScript queue. Qt sends CUPS the same PDF that printing
// to a file writes, glyphs embedded with their Unicode text; the filter's default (Ghostscript)
// turns them into Type 3 outlines without text, so a PDF printer's file cannot be searched, while
// Poppler's Cairo renderer keeps the fonts and their text. A choice the options already hold is kept.
QStringList WithPdfTextKept(QStringList cupsOptions);

// Prints through QPrinter: the printer chosen in the set-up dialog (a CUPS printer, or "Print to
// File (PDF)"), or a PDF file named with SetOutputFile. Vector pages hand every call of the page's
// device context to the printer's painter at once (its vector flavour), so a PDF keeps lines,
// curves and searchable text and a printer driver receives them as such. Raster pages are painted
// on an image at the printer's resolution that goes to the printer when the page ends, with every
// raster operation of the device context exact.
class QtPrinter : public Printer {
 public:
  QtPrinter();
  ~QtPrinter() override;

  bool BeginDoc(const QString& name) override;
  bool NewPage() override;
  void EndDoc() override;
  bool Printing() const override { return painter_ != nullptr; }
  DeviceContext* Page() override { return dc_.get(); }
  int DpiX() const override;
  int DpiY() const override;
  QSize PageSizePixels() const override;
  QSizeF PageSizeTenthMm() const override;
  QSize PaperSizePixels() const override;
  bool Setup(QWidget* parent) override;
  void SetSheet(const QSizeF& sheetMm) override;

  // Prints into a PDF file instead of the chosen printer (an empty name prints to the printer).
  void SetOutputFile(const QString& fileName);
  // Printer pixels per inch, both ways.
  void SetResolution(int dpi);
  // The paper by its size in millimetres, portrait.
  void SetPaperSize(const QSizeF& millimetres);
  QPrinter& Device() { return *printer_; }

 private:
  bool FlushPage();
  // A fresh device context for the page that begins: on the printer's painter or a blank image.
  void StartPage();

  std::unique_ptr<QPrinter> printer_;
  // The paper and orientation before SetSheet, until the next set-up dialog: a cancelled dialog
  // leaves the printer as the user last set it, which is what the print frame shows.
  std::optional<QPageLayout> beforeSheet_;
  std::unique_ptr<class QPainter> painter_;
  bool vectorDoc_ = false;  // the open document's pages are vector pages
  QImage page_;
  std::unique_ptr<DeviceContext> dc_;
};

// A printer that keeps every finished page as an image of the printable area at a chosen
// resolution (always raster pages, whatever SetVectorPages says). `failBegin` and `failNewPage` make the printer refuse, as a printer out of reach would.
class MemoryPrinter : public Printer {
 public:
  // A page of the given printable size in millimetres at `dpi` both ways, a margin of `margin`
  // millimetres around it on the sheet.
  explicit MemoryPrinter(QSizeF pageMm = QSizeF(210, 297), int dpi = 100, double margin = 0);

  bool BeginDoc(const QString& name) override;
  bool NewPage() override;
  void EndDoc() override;
  bool Printing() const override { return open_; }
  DeviceContext* Page() override { return open_ ? dc_.get() : nullptr; }
  int DpiX() const override { return dpi_; }
  int DpiY() const override { return dpi_; }
  QSize PageSizePixels() const override;
  QSizeF PageSizeTenthMm() const override { return pageMm_ * 10; }
  QSize PaperSizePixels() const override;
  bool Setup(QWidget*) override { return setupAnswer; }
  void SetSheet(const QSizeF& sheetMm) override { sheet = sheetMm; }

  std::vector<QImage> pages;  // the finished pages in order
  QString documentName;       // the name of the last document begun
  QStringList documentNames;  // the names of every document begun, in order
  int documents = 0;          // documents begun
  bool failBegin = false, failNewPage = false;
  bool setupAnswer = true;    // what the set-up dialog answers
  QSizeF sheet;               // the sheet SetSheet was given last

 private:
  void StartPage();
  void FinishPage();

  QSizeF pageMm_;
  int dpi_;
  double margin_;
  bool open_ = false;
  QImage page_;
  std::unique_ptr<DeviceContext> dc_;
};

// Installs a MemoryPrinter for the lifetime of the guard.
class ScopedMemoryPrinter {
 public:
  template <class... Args>
  explicit ScopedMemoryPrinter(Args&&... args) : p_(std::forward<Args>(args)...) {
    SetPrinter(&p_);
  }
  ~ScopedMemoryPrinter() { SetPrinter(nullptr); }
  MemoryPrinter* operator->() { return &p_; }
  MemoryPrinter& get() { return p_; }

 private:
  MemoryPrinter p_;
};

}  // namespace kelvo
