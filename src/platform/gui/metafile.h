// A metafile canvas: a device context whose drawing calls become the records of an enhanced
// metafile (EMF) and, for the standard form, of a Windows metafile (WMF), so that the drawing
// passes write vector pictures with the very calls they paint the screen and the page with.
#pragma once

#include "platform/gui/gdi.h"

#include <QByteArray>
#include <QSize>

#include <memory>

namespace kelvo {

// A finished recording: the enhanced metafile always, the standard one when it was asked for.
struct MetafileBytes {
  QByteArray emf;
  QByteArray wmf;
};

// The EMF header's bounds are the device extent in pixels and its frame the same extent at the
// given resolution in hundredths of a millimetre, so that the picture pastes at its true size; the
// WMF's placeable header gives the extent with the resolution as its units per inch. Calls that
// the metafile formats cannot hold (clipping, paths, pixel reads) are left out.
class MetafileCanvas {
 public:
  // `pixels` wide and high at `dpiX` and `dpiY` pixels per inch; `standard` records a WMF too.
  MetafileCanvas(QSize pixels, double dpiX, double dpiY, bool standard = false);
  ~MetafileCanvas();
  MetafileCanvas(const MetafileCanvas&) = delete;
  MetafileCanvas& operator=(const MetafileCanvas&) = delete;

  // The context the pass draws on; it takes no calls after End().
  DeviceContext& dc() { return *dc_; }
  // Ends the recording and gives the finished metafiles. A second call gives empty bytes.
  MetafileBytes End();

 private:
  class Writer;
  std::unique_ptr<Writer> writer_;
  std::unique_ptr<DeviceContext> dc_;
};

}  // namespace kelvo
