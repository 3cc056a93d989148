// The native file's extension: records a current-layout file may carry after its grid block, which
// readers that do not know them pass over (the whole layer and group names, and the JWW attributes
// of elements that the element records have no room for).
#pragma once

#include "files/native_archive.h"
#include "platform/binary_stream.h"

#include <span>

namespace kelvo {

// Appends the extension when the archive or the elements hold anything for it; a drawing that
// needs none is written without one, byte for byte as before.
void WriteNativeExtension(BinaryWriter& w, const NativeArchive& a, std::span<const Rdata> elements);

// Reads an extension at the reader's position when one begins there, into `a` (names) and its
// elements (attributes); nothing when the file ends or holds bytes of no extension. A damaged
// extension fails the reader with the reason.
void ReadNativeExtension(BinaryReader& r, NativeArchive& a);

}  // namespace kelvo
