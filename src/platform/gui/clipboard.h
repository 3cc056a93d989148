// The system clipboard through one interface: data under named private formats (MIME types on
// QClipboard), with an in-memory implementation that tests install.
#pragma once

#include "platform/gui/metafile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kelvo {

// A picture on the clipboard: a bitmap as PNG bytes, or a metafile as its SVG stand-in; beside
// them the metafile's own bytes when the clipboard holds an EMF or a WMF.
struct ClipboardPicture {
  enum class Metafile : uint8_t { None, Emf, Wmf };
  QByteArray bytes;
  bool svg = false;
  Metafile metafile = Metafile::None;  // what metafileBytes hold
  QByteArray metafileBytes;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts `data` on the clipboard under the private format `name`, keeping the data of every
  // other format already there. False when the clipboard cannot be reached.
  virtual bool setFormatData(const QString& name, const QByteArray& data) = 0;
  // The data of the private format `name`; nothing when it is not on the clipboard.
  virtual std::optional<QByteArray> formatData(const QString& name) = 0;
  // Empties the clipboard and puts `text` on it as plain text. False when it cannot be reached.
  virtual bool setText(const QString& text) = 0;
  // The plain text on the clipboard; nothing when there is none.
  virtual std::optional<QString> text() = 0;
  // The picture on the clipboard (a metafile before a bitmap); nothing when it holds neither.
  virtual std::optional<ClipboardPicture> picture() = 0;
  // Empties the clipboard and puts one picture on it in several forms, each under its MIME type.
  // False when the clipboard cannot be reached.
  virtual bool setPictureForms(const QList<QPair<QString, QByteArray>>& forms) = 0;
};

// The MIME types of metafiles: the registered ones, and the older names some programs look for.
inline const QStringList kEmfMimeTypes{QStringLiteral("image/emf"), QStringLiteral("image/x-emf")};
inline const QStringList kWmfMimeTypes{QStringLiteral("image/wmf"), QStringLiteral("image/x-wmf")};

// Puts a finished metafile on the clipboard: the EMF (the WMF for the standard form) under its
// image types, beside it the SVG libemf2svg makes of the EMF and a PNG of that SVG at `pixels`
// (at most 4096 pixels along the longer side) for programs that take only those. False when the
// clipboard cannot be reached.
bool SetMetafilePicture(Clipboard& c, const MetafileBytes& metafile, bool standard, QSize pixels);

// The MIME type a private format name travels under: "application/x-kelvo-" + name.
QString ClipboardMimeType(const QString& name);

// The process-wide clipboard; the Qt implementation unless a test installed its own.
Clipboard& clipboard();
// Installs `c` (the caller keeps it alive) or, with nullptr, restores the Qt implementation.
void SetClipboard(Clipboard* c);

// A clipboard held in memory. `failWrites` makes every write fail, as a clipboard that another
// program holds open would.
class MemoryClipboard : public Clipboard {
 public:
  bool setFormatData(const QString& name, const QByteArray& data) override;
  std::optional<QByteArray> formatData(const QString& name) override;
  bool setText(const QString& text) override;
  std::optional<QString> text() override;
  std::optional<ClipboardPicture> picture() override;
  bool setPictureForms(const QList<QPair<QString, QByteArray>>& forms) override;

  // By MIME type; plain text as UTF-8 under "text/plain", pictures under "image/svg+xml" and
  // "image/png".
  QHash<QString, QByteArray> formats;
  bool failWrites = false;
};

// Installs a MemoryClipboard for the lifetime of the guard.
class ScopedMemoryClipboard {
 public:
  ScopedMemoryClipboard() { SetClipboard(&c_); }
  ~ScopedMemoryClipboard() { SetClipboard(nullptr); }
  MemoryClipboard* operator->() { return &c_; }
  MemoryClipboard& get() { return c_; }

 private:
  MemoryClipboard c_;
};

}  // namespace kelvo
