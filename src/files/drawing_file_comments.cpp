// Reading the list comment of native, JWW and JWC files from their first bytes.
#include "files/drawing_file_comments.h"

#include "files/jwc_archive.h"
#include "files/jww_archive.h"
#include "files/native_archive.h"
#include "platform/binary_stream.h"
#include "platform/charset.h"
#include "platform/file_read.h"

namespace kelvo {

QString NativeListComment(const QByteArray& head) {
  const NativeHeading h = ReadNativeHeading(head);
  return h.ok ? h.comment : QString();
}

QString JwwListComment(const QByteArray& head) {
  if (!head.startsWith("JwwData.")) return {};
  BinaryReader r(head);
  r.skip(8);
  const uint32_t version = r.u32();
  if (!r.ok()) return {};
  size_t length = 0;
  QByteArray memo;
  if (version == 230 || version >= 300) {
    length = r.u8();
    if (length == 255) length = r.u16();
    // 0xFFFF announces the long form (a dword length), which the drawing reader refuses too.
    if (length == 0xFFFF) return {};
    if (length == 0xFFFE) {
      // The archive's UTF-16 form: the length in characters again, then the UTF-16LE text.
      length = r.u8();
      if (length == 255) length = r.u16();
      if (length == 0xFFFF) return {};
      memo = QByteArray(kJwwUtf16Marker, kJwwUtf16MarkerBytes);
      length *= 2;
    }
  } else {
    length = r.u16();
  }
  memo += r.bytes(length);
  if (!r.ok()) return {};
  return JwwStringText(memo);
}

QString JwcListComment(const QByteArray& head) {
  if (!head.startsWith(kJwcSignature)) return {};
  QByteArray block = head.left(kJwcBlockBytes);
  const qsizetype nul = block.indexOf('\0');
  if (nul >= 0) block.truncate(nul);
  return FromCp932(CutCp932(block.mid(40), kJwcCommentBytes));
}

QString ReadListComment(const QString& path, DrawingListType type) {
  if (type == DrawingListType::Dxf) return QString(15, QLatin1Char(' '));
  QByteArray head;
  QString reason;
  if (!ReadRegularFileHead(path, kCommentHeadBytes, head, reason)) return {};
  switch (type) {
    case DrawingListType::Native: return NativeListComment(head);
    case DrawingListType::Jww: return JwwListComment(head);
    case DrawingListType::Jwc: return JwcListComment(head);
    case DrawingListType::Dxf: break;
  }
  return {};
}

}  // namespace kelvo
