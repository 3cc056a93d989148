// The finishing schedule's room records and their files: the data file (".sdt"), the working file
// "siage.stc", the registered word lists as text, and the room list the leader-text form browses.
#pragma once

#include "settings/finishing_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

class MemIniFile;

// A 4-byte integer, the rooms and one more record: a longer file is read only this far.
inline constexpr int64_t kSiageFileBytes = 4 + int64_t{kSiageRooms + 1} * kSiageRecordBytes;
// The data file: a 13-byte signature, a 4-byte format number and the rooms.
inline constexpr int64_t kSiageDataFileBytes = 17 + int64_t{kSiageRooms} * kSiageRecordBytes;
static_assert(kSiageRecordBytes == 2478);
static_assert(kSiageFileBytes == 126382);
static_assert(kSiageDataFileBytes == 123917);

// The text as a field of `capacity` bytes keeps it: cut at the last whole CP932 character.
QString SiageCut(const QString& text, int capacity);
// One record's 2,478 bytes and back. Decoding reads what `bytes` holds from `at` (missing bytes
// read as empty); a length byte above a field's capacity reads only the capacity.
QByteArray EncodeSiageRecord(const Rsiage& r);
Rsiage DecodeSiageRecord(const QByteArray& bytes, qsizetype at);

// The 50 room records of a working file's bytes. Bytes missing at the end read as zeros (empty
// records); a length byte larger than its field's capacity reads only to the end of the field.
std::vector<SiageRoom> ReadSiageRooms(const QByteArray& bytes);

// The room list: for each room with a first name a separator, the floor and ceiling height line,
// "[ 室名 ]" and that name; its other names; then each finishing group with a first line, under
// its header, with its lines.
QStringList SiageRoomLines(const std::vector<SiageRoom>& rooms);

// The data file (".sdt"): the byte 12, "Qz_siagedata", the format number 1 and the 50 records.
QByteArray WriteSiageDataFile(const SiageTable& table);
// False (the table untouched) when the signature differs; otherwise every whole record the bytes
// hold replaces its entry, and a record cut short keeps what the table had.
bool ReadSiageDataFile(const QByteArray& bytes, SiageTable& table);

// The working file "siage.stc": the record number shown, the 50 records and the held record.
QByteArray WriteSiageWorkingFile(int32_t number, const SiageTable& table, const Rsiage& held);
// Whole records only, as the data file; a number outside 0..49 gives 0.
void ReadSiageWorkingFile(const QByteArray& bytes, int32_t& number, SiageTable& table, Rsiage& held);

// The four registered word lists (room names and ceiling heights; floor and skirting; wainscot,
// wall and ceiling; cornice and remarks).
using SiageWordLists = std::array<QStringList, 4>;
// As text in CP932 with CR LF, each list between "#<siageN_begin>" and "#<siageN_end>".
QByteArray WriteSiageWordFile(const SiageWordLists& lists);
// Lines join the block of the last begin marker (its own end marker left out, later lines still
// join it); lines before the first begin marker are dropped. A byte-order mark picks UTF-8 or
// UTF-16; otherwise CP932.
SiageWordLists ReadSiageWordFile(const QByteArray& bytes);

// The ten column titles ("M1".."M10" of [NSiage_set]); a missing or empty title gives its default.
std::array<QString, 10> ReadSiageTitles(const MemIniFile& ini);
void WriteSiageTitles(MemIniFile& ini, const std::array<QString, 10>& titles);
std::array<QString, 10> DefaultSiageTitles();
// The word lists of [NSiage_mei]: every non-empty line followed by ";"; read back by cutting at
// ";" with every piece trimmed.
SiageWordLists ReadSiageWordLists(const MemIniFile& ini);
void WriteSiageWordLists(MemIniFile& ini, const SiageWordLists& lists);

}  // namespace kelvo
