// The JWW attributes an element keeps for the next JWW save in bytes of its record that the store
// does not use: the curve/group attribute (bytes 12..15, little-endian) and a JWW line type beyond
// 1..9 (byte 9). The native file carries them in its extension; other copies carry the bytes along.
#pragma once

#include "store/element_record.h"

#include <cstdint>

namespace kelvo {

// JWW line types from here on (random and double-pitch lines) have no line type of the drawing:
// the element is drawn solid (`typ` 1) and keeps the number for the file.
inline constexpr uint8_t kFirstJwwOnlyLineType = 10;

// The curve/group attribute (m_lGroup) of a JWW entity; 0 for none.
inline uint32_t CurveGroup(const Rdata& d) {
  return uint32_t(d.hdmy[3]) | uint32_t(d.hdmy[4]) << 8 | uint32_t(d.hdmy[5]) << 16 | uint32_t(d.hdmy[6]) << 24;
}
inline void SetCurveGroup(Rdata& d, uint32_t v) {
  for (int i = 0; i < 4; ++i) d.hdmy[3 + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The JWW line type kept beside `typ`, or 0 when the element's type is one of the drawing's.
inline uint8_t JwwLineType(const Rdata& d) { return d.hdmy[0]; }
inline void SetJwwLineType(Rdata& d, uint8_t v) { d.hdmy[0] = v; }

// A point's temporary flag (m_bKariten) is its `tkakudo`, as the reader puts it there.

}  // namespace kelvo
