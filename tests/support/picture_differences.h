// Where two pictures of one size differ, for the failure messages of tests that compare them.
#pragma once

#include <QImage>
#include <QRect>

#include <string>

namespace kelvo::test {

// The count of differing pixels and their bounding box.
inline std::string Differ(const QImage& a, const QImage& b) {
  int n = 0;
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n, box |= QRect(x, y, 1, 1);
  return std::to_string(n) + " pixels in " + std::to_string(box.x()) + "," + std::to_string(box.y()) + " " +
         std::to_string(box.width()) + "x" + std::to_string(box.height());
}

}  // namespace kelvo::test
