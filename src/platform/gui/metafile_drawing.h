// Windows metafiles (EMF and WMF) drawn as pictures: the bytes are checked record by record, turned
// into SVG once (EMF through libemf2svg, WMF through libwmf) and drawn by QtSvg.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

namespace kelvo {

// Checks an EMF's header and that every record's size is a multiple of 4, at least 8 and within
// the file, up to the end-of-file record; false with the reason otherwise.
bool CheckEmfBytes(const QByteArray& bytes, QString* why = nullptr);
// Checks a WMF (with or without the placeable header): the header's sizes and counts, and that
// every record's size lies within the file, up to the end record; false with the reason otherwise.
bool CheckWmfBytes(const QByteArray& bytes, QString* why = nullptr);

// The SVG of a checked EMF or WMF; empty with the reason when the bytes are refused or the
// converter fails.
QByteArray MetafileToSvg(const QByteArray& bytes, QString* why = nullptr);

// A metafile's drawing, converted once and drawn at any size.
class MetafileDrawing {
 public:
  // Converts the metafile; an unusable drawing (`usable()` false) when it cannot be.
  explicit MetafileDrawing(const QByteArray& bytes);
  ~MetafileDrawing();
  MetafileDrawing(const MetafileDrawing&) = delete;
  MetafileDrawing& operator=(const MetafileDrawing&) = delete;

  bool usable() const;
  const QString& error() const { return error_; }
  // The drawing stretched into `target` (device pixels), cut to `visible`: an image of visible's
  // size (transparent where the drawing paints nothing) whose origin is visible's top left.
  QImage Render(const QRect& target, const QRect& visible) const;

 private:
  struct Svg;
  std::unique_ptr<Svg> svg_;
  QString error_;
};

}  // namespace kelvo
