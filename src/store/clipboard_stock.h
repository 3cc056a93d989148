// The clipboard element stock TDDGObject: elements with their text styles, group scales and
// strings in a little-endian stream under the private formats "Qzstock00".."Qzstock02".
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_store.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// The 61 text styles of a drawing.
using TRmoziretu = std::array<Rmoziretu2, kTextStyles>;

// The clipboard format name of a stock number: 1 and 2 their own, anything else stock 0.
QString StockFormatName(uint8_t stock_no);

// The clipboard element stock: written record by record, then put on the clipboard; read back
// whole and checked before anything is pasted.
class TDDGObject {
 public:
  TDDGObject();   // create
  ~TDDGObject();  // Destroy

  // Appends one record (lines, texts, arcs and points; other kinds are not written), relative
  // to the base point (Dstart_x, Dstart_y). The first call writes the header and makes room for
  // _AllData records and the strings FSList holds then (set FSList first to write in one room).
  void DataInput(const Rdata& _Rec, int32_t _AllData, double Dstart_x, double Dstart_y, double kakudo, double Bai_x,
                 double Bai_y, const TRScale& MaeGrupe_Scale, const TRmoziretu& _Mymoziretu);
  // DataInput of every one of `records` in turn, each written once straight into its place in
  // room sized for all of them (and the strings FSList holds then) before any is written.
  void DataInputAll(const std::vector<Rdata>& records, double Dstart_x, double Dstart_y, double kakudo,
                    double Bai_x, double Bai_y, const TRScale& MaeGrupe_Scale, const TRmoziretu& _Mymoziretu);
  // Appends FSList and puts the stock on the clipboard, keeping the other stocks. The header's
  // count is the number of records actually written. Returns false, after telling the user,
  // when the stock could not be written (a text naming a string FSList lacks, or a clipboard
  // that cannot be reached). FM is emptied in every case.
  bool CopyToClipBoad(uint8_t _stock_no);
  // Fetches and checks the whole stock of that number. On success FData_kazu is its record
  // count, the header fields, the decoded records (FRecords) and strings (FStrings) are set and
  // the style map is built. A stock that is not there leaves FData_kazu 0 silently; a stock
  // that fails any check leaves every field as it was, FData_kazu 0, and tells the user.
  // The records are decoded into `room` (emptied first; a list whose room is kept, such as an
  // emptied copy buffer, saves taking fresh memory for a large stock), which becomes FRecords.
  void DataOutput(const TRmoziretu& _moziretu, uint8_t _stock_no, std::vector<Rdata> room = {});
  // The target style for a stock text of style 1..60 (the style map; 1 when unmapped or outside).
  int32_t MoziBanHen(int32_t _MoziNo) const;
  // The string with the per-text override suffix "##width/height/spacing/0/0/0" of stock style _MNO.
  QString MoziNiniout(const QString& _st, int32_t _MNO) const;
  // Copies the texts-per-style counts (at most 61) into Mono_kazu.
  void Mozi50dinyu(const int32_t* Mozi_kazu, int32_t count);
  // Gives back the target drawing's styles passed to DataOutput.
  void Mozi_size_modosu(TRmoziretu& HSakimoziretu) const;
  void GetFromClipBoad() {}  // does nothing: DataOutput fetches the stock itself

  // Appends the records read by DataOutput to the copy buffer, with their strings appended to
  // FDDStrList and their string indices moved accordingly. Does nothing when nothing was read.
  void PasteIntoCopyBuffer(Tdrawinp& store) const;

  int32_t kazu = 0;  // 0 until DataInput has written the header
  QString F_filename;  // not used by the stock itself
  TRmoziretu Sakimoziretu{};  // the target drawing's styles, as passed to DataOutput
  std::array<uint8_t, 61> HenkoGoMoziBan{};  // style map stock -> target, entries 1..60; 0 unused
  std::array<int32_t, kTextStyles> Mono_kazu{};  // texts per style, from Mozi50dinyu
  int32_t FData_kazu = 0;  // records read by DataOutput
  double FBai_x = 0;       // the stock's x scale factor
  double FBai_y = 0;       // the stock's y scale factor
  double Fkakudo = 0;      // the stock's angle
  QStringList FSList;      // strings of the texts written, addressed by their s
  QByteArray FM;           // the stock's bytes
  qsizetype FMPos = 0;  // where the caller goes on reading FM: the first record after DataOutput
  TRScale FMaeGrupe_Scale{};  // the group scales stored with the stock
  TRmoziretu FMymoziretu{};   // the text styles stored with the stock
  // What DataOutput decoded and checked.
  std::vector<Rdata> FRecords;
  QStringList FStrings;

 private:
  void MoziBanSet();
  // Writes the header with room for _AllData records and FSList's strings.
  void StartStock(int32_t _AllData, double kakudo, double Bai_x, double Bai_y, const TRScale& MaeGrupe_Scale,
                  const TRmoziretu& _Mymoziretu);
  // Writes one record's 104 bytes at `at`, relative to the base point; false (nothing written)
  // for a kind the stock does not carry.
  bool PutRecord(char* at, const Rdata& _Rec, double Dstart_x, double Dstart_y);
  int32_t written_ = 0;    // records written since the header
  int32_t maxString_ = -1; // highest string index a written text names
};

}  // namespace kelvo
