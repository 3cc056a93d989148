// The preview reads of the four drawing file kinds and the native backup.
#include "files/drawing_preview.h"

#include "files/drawing_files.h"
#include "files/dxf_reader.h"
#include "files/jww_convert.h"
#include "files/native_file.h"

namespace kelvo {

DrawingFileResult ReadPreviewDrawing(const QString& path, Drawing& out, TjwData& jwc) {
  const QString ext = DrawingFileExtension(path);
  if (ext == QLatin1String(".kdv") || ext == QLatin1String(".kvb")) return Qz_Open_view(path, out);
  if (ext == QLatin1String(".jwc")) {
    JwcReadOptions options;
    options.preview = true;
    return jwcopen(path, out, options, &jwc);
  }
  if (ext == QLatin1String(".jww")) return ReadJwwDrawing(path, out, JwwOpenMode::View);
  if (ext == QLatin1String(".dxf")) return ReadDxfDrawing(path, out);
  return {false, QString()};
}

}  // namespace kelvo
