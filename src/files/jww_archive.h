// Reading and writing JWW files at the archive level: bytes to and from the records of
// jww_records.h, with every count, reference and length of the input checked.
#pragma once

#include "files/jww_records.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace kelvo {

// Signature and versions.
inline constexpr char kJwwSignature[] = "JwwData.";
inline constexpr uint32_t kJwwOldestVersion = 230;       // the one version below 300 read
inline constexpr uint32_t kJwwFirstCurrentVersion = 300;  // every version from here on is read
inline constexpr uint32_t kJwwWriteVersion = 700;          // written at least
// Longest archive string written or read, in bytes (CP932) or characters (UTF-16): the word
// lengths 0xFFFE and 0xFFFF announce the UTF-16 and the long string forms.
inline constexpr int kJwwMaxStringBytes = 0xFFFD;

// Archive strings are held as the file has them. A CP932 string is its bytes; a string of the
// UTF-16 form (the bytes FF FE FF, the length in characters, UTF-16LE text) is held as these three
// marker bytes followed by its UTF-16LE bytes, so it is read and written back unchanged. CP932
// never begins with 0xFF, so the two cannot be confused.
inline constexpr char kJwwUtf16Marker[] = "\xFF\xFE\xFF";
inline constexpr int kJwwUtf16MarkerBytes = 3;
// True for a string held in the UTF-16 form.
bool IsJwwUtf16String(const QByteArray& s);
// The text of an archive string of either form.
QString JwwStringText(const QByteArray& s);

// True for the versions this program reads: 230, and 300 and later.
bool JwwVersionReadable(uint32_t version);

// A whole read: the records, or nothing and why.
struct JwwReadResult {
  std::optional<JwwArchive> archive;
  QString error;  // names the file and what was wrong; empty on success
};

// A header test: the header with its strings emptied, the memo converted from CP932.
struct JwwCheckResult {
  bool ok = false;
  JWWHead head;
  QString JwFile_Koment;  // the drawing memo as text
  QString error;
};

// A whole write: the file's bytes, or an error when the records cannot be written as they are.
struct JwwEncodeResult {
  QByteArray bytes;
  QString error;
  bool ok() const { return error.isEmpty(); }
};

// Reads a whole archive from bytes. `fileName` only names the file in messages. The header starts
// at the defaults, so fields an older version lacks keep them (their strings empty).
JwwReadResult ReadJwwArchive(const QByteArray& bytes, const QString& fileName);
// Loads the file and reads it whole.
JwwReadResult jwwRead(const QString& FileName);

// Reads only the header.
JwwCheckResult CheckJwwArchive(const QByteArray& bytes, const QString& fileName);
JwwCheckResult jwwCheck(const QString& FileName);

// Builds the bytes of a file (version raised to 700 when lower). Fails, writing nothing, when a
// string is too long for the format or a block definition's Count does not match its entities.
JwwEncodeResult EncodeJwwArchive(const JwwArchive& data);

// Lines, arcs and points of the main list that the writer takes in batches as it writes, rather
// than from the archive's lists, so that a large drawing's need not all be converted and held
// before the file is written. Each class's batches follow the archive's own entities of the class.
class JwwEntityFeed {
 public:
  template <class T>
  using Put = std::function<void(std::span<const T>)>;
  virtual ~JwwEntityFeed() = default;
  // How many entities the feed gives in all.
  virtual uint64_t size() const = 0;
  // Call `put` with successive batches holding every entity of the class once, in file order.
  virtual void lines(const Put<CDataSen>& put) const = 0;
  virtual void arcs(const Put<CDataEnko>& put) const = 0;
  virtual void points(const Put<CDataTen>& put) const = 0;
};

// Writes the bytes EncodeJwwArchive builds as the file `path` (with the entities of `feed`, when
// given, after the archive's own of each class), encoded straight into the file through a small
// reused buffer, so the whole file is never held in memory. The previous file stays until the new
// one is complete. Fails, writing nothing, for EncodeJwwArchive's reasons or when the file cannot
// be written; `error` then says why (without the path).
bool WriteJwwArchive(const QString& path, const JwwArchive& data, QString& error, const JwwEntityFeed* feed = nullptr);
// Raises the header's version to 700 when lower, writes the file whole (the previous file stays
// until the new one is complete) and then clears the data (jwwDataClear). Returns false with
// `error` set when nothing was written.
bool jwwWrite(const QString& FileName, JwwArchive& data, QString* error = nullptr);

}  // namespace kelvo
