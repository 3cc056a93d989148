// The comment a file list shows beside each drawing file, read from the first bytes of the file
// by its type: native, JWW, JWC or DXF.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kelvo {

// The drawing file types of the file dialog, in the order of its type box.
enum class DrawingListType : uint8_t { Native = 0, Jww = 1, Jwc = 2, Dxf = 3 };

// Bytes read from the start of a file for its comment: enough for the longest native comment or
// JWW memo (a 16-bit count) after their short lead-in.
inline constexpr int64_t kCommentHeadBytes = 72 * 1024;

// The comment of a native file: signature, version, then the comment (wide text after version
// 3.17, else CP932). Empty when the bytes do not hold it whole.
QString NativeListComment(const QByteArray& head);
// The memo of a JWW file: the signature "JwwData.", the version, then an archive string for version 230
// or 300 and above (CP932 or its UTF-16 form), or a 16-bit length and that many bytes. Empty when the bytes do not hold it
// or are no JWW file.
QString JwwListComment(const QByteArray& head);
// The comment of a JWC file (one beginning with its signature): the 63 bytes from the 41st of header block 1 (up to its first NUL),
// cut on a character boundary.
QString JwcListComment(const QByteArray& head);

// The comment shown for `path` (the type's reader on the file's first bytes; fifteen blanks for
// DXF); empty for a file that cannot be read or holds no comment. Never blocks on a FIFO.
QString ReadListComment(const QString& path, DrawingListType type);

}  // namespace kelvo
