// Small files for the tests of the file dialog and the file rules: writing bytes to a file, the
// texts of a native file's head, and a JWC file of one line with a drawing time and a temporary
// point (for binaries linking files).
#pragma once

#include "files/jwc_archive.h"
#include "platform/charset.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

namespace kelvo::test {

inline void WriteTestFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

// A native file's short text: the 16-bit byte count with the NUL, the bytes, the NUL.
inline QByteArray NativeAnsiText(const QByteArray& s) {
  const auto n = static_cast<uint16_t>(s.size() + 1);
  return QByteArray(1, static_cast<char>(n & 0xFF)) + static_cast<char>(n >> 8) + s + '\0';
}
// A native file's wide text: the 16-bit byte count with the NUL character, UTF-16LE, the NUL.
inline QByteArray NativeWideText(const QString& s) {
  const auto n = static_cast<uint16_t>(2 * (s.size() + 1));
  QByteArray b(1, static_cast<char>(n & 0xFF));
  b += static_cast<char>(n >> 8);
  for (QChar c : s) b += QByteArray(1, static_cast<char>(c.unicode() & 0xFF)) + static_cast<char>(c.unicode() >> 8);
  return b + QByteArray(2, '\0');
}

// A JWC file on A3 with one line of pen 1, the comment, the drawing time `time` and temporary
// point 1 at (12.5, -3) on group/layer 0x21.
inline QByteArray JwcOneLineFile(const QString& comment, int32_t time) {
  JwcArchive a;
  a.comment = ToCp932(comment);
  a.header.b2[jwc_b2::paper_size] = 3;
  a.header.b2[jwc_b2::window_haba] = 518;
  a.header.b2[jwc_b2::sakuzu_time] = time;
  a.kaso_x[1] = 12.5f;
  a.kaso_y[1] = -3.0f;
  a.kaso_lay[1] = 0x21;
  a.layg_scale.fill(1.0f);
  a.view_layg.fill(1);
  a.sachi_layg.fill(1);
  a.view_lay.fill(1);
  a.sachi_lay.fill(1);
  RjwSen line;
  line.x2 = 200;
  line.y2 = 100;
  line.typ = 1;
  line.col = 1;
  a.Lsen.push_back(line);
  const JwcEncodeResult encoded = EncodeJwcArchive(a);
  EXPECT_TRUE(encoded.ok()) << encoded.error.toStdString();
  return encoded.bytes;
}

}  // namespace kelvo::test
