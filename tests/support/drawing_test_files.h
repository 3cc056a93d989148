// Small files for the tests of the file dialog and the file rules: writing bytes to a file and a
// JWC file of one line with a drawing time and a temporary point (for binaries linking files).
#pragma once

#include "files/jwc_archive.h"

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

// A JWC file on A3 with one line of pen 1, the comment, the drawing time `time` and temporary
// point 1 at (12.5, -3) on group/layer 0x21.
inline QByteArray JwcOneLineFile(const QString& comment, int32_t time) {
  JwcArchive a;
  a.comment = comment;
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
