// The preview reads of the four drawing file kinds.
#include "files/drawing_preview.h"

#include "files/drawing_files.h"
#include "files/dxf_reader.h"
#include "files/jww_archive.h"
#include "files/jww_convert.h"
#include "files/jww_convert_rules.h"
#include "files/native_file.h"

#include <QFileInfo>

namespace kelvo {

DrawingFileResult ReadPreviewDrawing(const QString& path, Drawing& out, TjwData& jwc) {
  const QString ext = DrawingFileExtension(path);
  if (ext == QLatin1String(".kdv")) return Qz_Open_view(path, out);
  if (ext == QLatin1String(".jwc")) {
    JwcReadOptions options;
    options.preview = true;
    return ReadJwcDrawing(path, out, options, &jwc);
  }
  if (ext == QLatin1String(".jww")) {
    const JwwReadResult read = jwwRead(path);
    if (!read.archive) return {false, read.error};
    DrawingFileResult result = JwwToDrawing(*read.archive, out, jww_rules::OpenSettings(), JwwOpenMode::View);
    if (!result.ok) result.message = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), result.message);
    return result;
  }
  if (ext == QLatin1String(".dxf")) return ReadDxfDrawing(path, out);
  return {false, QString()};
}

}  // namespace kelvo
