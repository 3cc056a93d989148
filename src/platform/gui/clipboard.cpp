// The clipboard's private formats on QClipboard, and the in-memory clipboard of the tests.
#include "platform/gui/clipboard.h"

#include "platform/gui/metafile_drawing.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>

#include <atomic>

namespace kelvo {

namespace {

const QString kSvgType = QStringLiteral("image/svg+xml");
const QString kPngType = QStringLiteral("image/png");

// Fills the metafile of `p` from the first EMF or WMF type that `data` finds, an EMF first.
template <class Find>
void WithMetafile(ClipboardPicture& p, Find data) {
  for (const auto& [types, kind] : {std::pair{&kEmfMimeTypes, ClipboardPicture::Metafile::Emf},
                                    std::pair{&kWmfMimeTypes, ClipboardPicture::Metafile::Wmf}})
    for (const QString& type : *types)
      if (std::optional<QByteArray> bytes = data(type); bytes && !bytes->isEmpty()) {
        p.metafile = kind, p.metafileBytes = *bytes;
        return;
      }
}

// QClipboard lives in a GUI application and may only be used from its thread.
QClipboard* SystemClipboard() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return nullptr;
  return QGuiApplication::clipboard();
}

class QtClipboard final : public Clipboard {
 public:
  bool setFormatData(const QString& name, const QByteArray& data) override {
    QClipboard* cb = SystemClipboard();
    if (!cb) return false;
    // QClipboard replaces everything on a set: carry every format already there into the new
    // data, so that writing one private format keeps the others.
    auto* mime = new QMimeData;
    if (const QMimeData* old = cb->mimeData())
      for (const QString& f : old->formats()) mime->setData(f, old->data(f));
    mime->setData(ClipboardMimeType(name), data);
    cb->setMimeData(mime);
    return true;
  }

  std::optional<QByteArray> formatData(const QString& name) override {
    QClipboard* cb = SystemClipboard();
    if (!cb) return std::nullopt;
    const QMimeData* mime = cb->mimeData();
    const QString type = ClipboardMimeType(name);
    if (!mime || !mime->hasFormat(type)) return std::nullopt;
    return mime->data(type);
  }

  bool setText(const QString& text) override {
    QClipboard* cb = SystemClipboard();
    if (!cb) return false;
    cb->clear();
    cb->setText(text);
    return true;
  }

  std::optional<QString> text() override {
    QClipboard* cb = SystemClipboard();
    const QMimeData* mime = cb ? cb->mimeData() : nullptr;
    if (!mime || !mime->hasText()) return std::nullopt;
    return mime->text();
  }

  std::optional<ClipboardPicture> picture() override {
    QClipboard* cb = SystemClipboard();
    const QMimeData* mime = cb ? cb->mimeData() : nullptr;
    if (!mime) return std::nullopt;
    ClipboardPicture p;
    WithMetafile(p, [mime](const QString& type) -> std::optional<QByteArray> {
      if (!mime->hasFormat(type)) return std::nullopt;
      return mime->data(type);
    });
    if (mime->hasFormat(kSvgType)) {
      p.bytes = mime->data(kSvgType), p.svg = true;
      return p;
    }
    const QImage image = mime->hasImage() ? qvariant_cast<QImage>(mime->imageData()) : QImage();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.isNull() && image.save(&buffer, "PNG")) p.bytes = png;
    else if (p.metafile == ClipboardPicture::Metafile::None) return std::nullopt;
    return p;
  }

  bool setPictureForms(const QList<QPair<QString, QByteArray>>& forms) override {
    QClipboard* cb = SystemClipboard();
    if (!cb) return false;
    auto* mime = new QMimeData;
    for (const auto& [type, bytes] : forms) mime->setData(type, bytes);
    cb->setMimeData(mime);
    return true;
  }
};

QtClipboard& QtInstance() {
  static QtClipboard instance;
  return instance;
}

std::atomic<Clipboard*> g_installed{nullptr};

}  // namespace

QString ClipboardMimeType(const QString& name) { return QStringLiteral("application/x-kelvo-") + name; }

Clipboard& clipboard() {
  Clipboard* c = g_installed.load();
  return c ? *c : QtInstance();
}

void SetClipboard(Clipboard* c) { g_installed.store(c); }

bool MemoryClipboard::setFormatData(const QString& name, const QByteArray& data) {
  if (failWrites) return false;
  formats.insert(ClipboardMimeType(name), data);
  return true;
}

std::optional<QByteArray> MemoryClipboard::formatData(const QString& name) {
  const auto it = formats.constFind(ClipboardMimeType(name));
  if (it == formats.constEnd()) return std::nullopt;
  return *it;
}

bool MemoryClipboard::setText(const QString& text) {
  if (failWrites) return false;
  formats.clear();
  formats.insert(QStringLiteral("text/plain"), text.toUtf8());
  return true;
}

std::optional<QString> MemoryClipboard::text() {
  const auto it = formats.constFind(QStringLiteral("text/plain"));
  if (it == formats.constEnd()) return std::nullopt;
  return QString::fromUtf8(*it);
}

bool MemoryClipboard::setPictureForms(const QList<QPair<QString, QByteArray>>& forms) {
  if (failWrites) return false;
  formats.clear();
  for (const auto& [type, bytes] : forms) formats.insert(type, bytes);
  return true;
}

bool SetMetafilePicture(Clipboard& c, const MetafileBytes& metafile, bool standard, QSize pixels) {
  QList<QPair<QString, QByteArray>> forms;
  for (const QString& type : standard ? kWmfMimeTypes : kEmfMimeTypes)
    forms.append({type, standard ? metafile.wmf : metafile.emf});
  const QByteArray svg = MetafileToSvg(metafile.emf);
  if (!svg.isEmpty()) {
    forms.append({kSvgType, svg});
    QSvgRenderer renderer(svg);
    QSize size = pixels.isValid() && !pixels.isEmpty() ? pixels : renderer.defaultSize();
    if (renderer.isValid() && !size.isEmpty()) {
      if (std::max(size.width(), size.height()) > 4096) size.scale(4096, 4096, Qt::KeepAspectRatio);
      QImage image(size, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      {
        QPainter p(&image);
        renderer.render(&p);
      }
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      if (image.save(&buffer, "PNG")) forms.append({kPngType, png});
    }
  }
  return c.setPictureForms(forms);
}

std::optional<ClipboardPicture> MemoryClipboard::picture() {
  ClipboardPicture p;
  WithMetafile(p, [this](const QString& type) -> std::optional<QByteArray> {
    const auto it = formats.constFind(type);
    if (it == formats.constEnd()) return std::nullopt;
    return *it;
  });
  if (const auto it = formats.constFind(kSvgType); it != formats.constEnd()) p.bytes = *it, p.svg = true;
  else if (const auto png = formats.constFind(kPngType); png != formats.constEnd()) p.bytes = *png;
  else if (p.metafile == ClipboardPicture::Metafile::None) return std::nullopt;
  return p;
}

}  // namespace kelvo
