// Reading a recording device context's log in tests: the calls of one name.
#pragma once

#include "platform/gui/gdi.h"

#include <vector>

namespace kelvo::test {

inline std::vector<GdiCall> CallsNamed(const std::vector<GdiCall>& log, const char* name) {
  std::vector<GdiCall> out;
  for (const GdiCall& c : log)
    if (c.name == QLatin1String(name)) out.push_back(c);
  return out;
}

}  // namespace kelvo::test
