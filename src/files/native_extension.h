// The native file's extension: records a current-layout file may carry after its grid block, which
// readers that do not know them pass over (the whole layer and group names, and the JWW attributes
// of elements that the element records have no room for).
#pragma once

#include "files/native_archive.h"
#include "platform/binary_stream.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kelvo {

// Appends the extension when the archive or the elements hold anything for it; a drawing that
// needs none is written without one, byte for byte as before.
void WriteNativeExtension(BinaryWriter& w, const NativeArchive& a, std::span<const Rdata> elements);

// The element records a read decoded, and where each stands in the archive's list: a read that
// sifts the records as it decodes them leaves some out, and the extension numbers them all.
struct NativeElementPlaces {
  uint64_t decoded = 0;         // the element records the file holds
  std::vector<uint32_t> left;   // the numbers of those left out, ascending
  // Where record `ordinal` (below `decoded`) stands in the list; nothing when it was left out.
  std::optional<size_t> Place(uint32_t ordinal) const {
    const auto it = std::lower_bound(left.begin(), left.end(), ordinal);
    if (it != left.end() && *it == ordinal) return std::nullopt;
    return static_cast<size_t>(ordinal) - static_cast<size_t>(it - left.begin());
  }
};

// Reads an extension at the reader's position when one begins there, into `a` (names) and its
// elements (attributes, for the records `places` says are in the list); nothing when the file ends
// or holds bytes of no extension. A damaged extension fails the reader with the reason.
void ReadNativeExtension(BinaryReader& r, NativeArchive& a, const NativeElementPlaces& places);

}  // namespace kelvo
