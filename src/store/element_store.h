// The element store Tdrawinp of one drawing: element records, text strings, one-step undo
// journal, group/layer states and counts, index sets, copy buffer, colour fills and pictures.
#pragma once

#include "platform/gui/images.h"
#include "store/box_grid.h"
#include "store/element_boxes.h"
#include "store/element_list.h"
#include "store/element_record.h"
#include "store/undo_journal.h"

#include <QStringList>

#include <array>
#include <optional>
#include <cstdint>
#include <functional>
#include <vector>

namespace kelvo {

// One element index into Fdata (into the journal for FSakugaDatadh), and arrays of them.
struct Rsakuga {
  int32_t DataBan;  // element index
};
using TRsakuga = std::vector<Rsakuga>;

// A text element's index with its string index at collection time.
struct Rsakuga2 {
  int32_t DataBan;  // element index
  int32_t s;        // string index
};
using TRsakuga2 = std::vector<Rsakuga2>;

// Groups, layers per group and text styles of a drawing.
inline constexpr int kGroups = 16;
inline constexpr int kLayers = 16;
inline constexpr int kTextStyles = 61;
static_assert(BoxGrid::kStyles == kTextStyles);

// Layer states, indexed group * 16 + layer: 0 hidden, 1 shown only, 2 shown and editable.
using RRead_Check = std::array<uint8_t, kGroups * kLayers>;
inline constexpr int LayerIndex(int g, int l) { return g * kLayers + l; }

// Content map, indexed group * 17 + entry (entries 0..15 the layers, 16 the group summary):
// 0 empty, 1 lines only, 2 texts only, 3 both.
using RRleyson = std::array<uint8_t, kGroups * 17>;
inline constexpr int LeysonIndex(int g, int entry) { return g * 17 + entry; }

// Per group and entry the count of elements that are not texts (sen) and of texts (mozi).
// Entry 16 of a group is never counted into.
struct RKazu {
  int32_t sen;   // elements that are not texts
  int32_t mozi;  // texts
};
using RKazu_Data = std::array<std::array<RKazu, 17>, kGroups>;

// What the store does with a record read from a file: drops it without a word (a line or arc
// with a line type outside 1..9 or a pen colour outside 1..10, a point with a pen colour outside
// 1..10), refuses it and counts it for the message of Filedata_err_del (a group or layer above 15,
// a text with a style above 60 or a negative string index), or accepts it.
enum class FileRecord { Accepted, Dropped, Refused };
inline FileRecord CheckFileRecord(const Rdata& d) {
  const bool typOk = d.typ >= 1 && d.typ <= 9;
  const bool colOk = d.col >= 1 && d.col <= 10;
  if ((d.ztyp == DrSen || d.ztyp == Dren) && (!typOk || !colOk)) return FileRecord::Dropped;
  if (d.ztyp == DrTen && !colOk) return FileRecord::Dropped;
  // Outside input must never index a table: such records are refused and reported with the
  // invalid texts after the load.
  if (d.glp >= kGroups || d.lay >= kLayers || (d.ztyp == DrMozi && (d.no >= kTextStyles || d.s < 0))) {
    return FileRecord::Refused;
  }
  return FileRecord::Accepted;
}

// The store's checks and counts of records read from a file, made by a reader on each record as it
// is decoded, while it is at hand: the list of the records it took, in order, is then taken over
// by Tdrawinp::Filedata_adopt without another pass over it.
class FileIntake {
 public:
  // Whether `d` goes into the store (CheckFileRecord); counted in its group and layer when it
  // does, and as refused when the store refuses it.
  bool Take(const Rdata& d) {
    switch (CheckFileRecord(d)) {
      case FileRecord::Dropped: return false;
      case FileRecord::Refused: ++refused_; return false;
      case FileRecord::Accepted: break;
    }
    RKazu& k = counts_[d.glp][d.lay];
    if (d.ztyp == DrMozi) {
      ++k.mozi;
      if (d.s > lastString_) lastString_ = d.s;
    } else {
      ++k.sen;
    }
    return true;
  }
  // What `later` took, as if this intake had taken its records after its own.
  void Join(const FileIntake& later);

 private:
  friend class Tdrawinp;
  RKazu_Data counts_{};
  int32_t refused_ = 0;
  int32_t lastString_ = -1;  // the highest string index of a text taken; -1 for none
};

// One vertex of a colour-fill boundary: no 0 for an ordinary vertex, 1 for the closing one;
// group and layer of the segment that produced it.
struct Rironuri {
  double x = 0;
  double y = 0;
  int32_t no = 0;    // 1 closes the boundary
  uint8_t glp = 0;   // group of the producing segment
  uint8_t lay = 0;   // layer of the producing segment
};
using TRironuri = std::vector<Rironuri>;

// One attached picture slot. The picture object of the slot's kind is set; the others are null.
struct RBitMapData {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the frame in world coordinates
  double Hi_ritu = 0;                     // width / height in pixels
  QString FileName;                       // empty for a free slot
  uint8_t glp = 0;                        // group of the picture
  uint8_t lay = 0;                        // layer of the picture
  PictureHandle MyBitMap;  // kinds 1, 6, 20
  PictureHandle MyJpg;     // kind 2
  PictureHandle MyMeta;    // kind 3
  PictureHandle MyPNG;     // kind 4
  PictureHandle MyGif;     // kind 5
  PictureHandle MyTif;     // only while a TIFF is converted
  uint8_t imageNo = 0;     // 0 free, 1 bmp, 2 jpeg, 3 metafile, 4 png, 5 gif, 6 tiff, 20 jpeg as bitmap
};
inline constexpr int kPictureSlots = 40;

// Drawing scales of the 16 groups.
using TRScale = std::array<double, kGroups>;

// The element store of one drawing (see the file comment). Member bodies live in the .cpp files
// that the section banners below name.
class Tdrawinp {
 public:
  Tdrawinp();   // create
  ~Tdrawinp();  // Destroy
  Tdrawinp(const Tdrawinp&) = delete;
  Tdrawinp& operator=(const Tdrawinp&) = delete;

  // ---- Life cycle (element_store.cpp) ------------------------------------------------------
  // Empties the store for a file load that replaces the drawing, pictures and fills included.
  void All_clear();
  // Every content-map entry and count 0, every layer state 2.
  void ResetLayerTables();
  // Empties the drawing (elements, strings, journal, counts); layer states, copy buffer, colour
  // fills and pictures stay.
  void cls();
  void cls2();  // clears M_SakugaData, FSakugaData and FSakugaDatah
  void cls3();  // clears FSakugaDatah
  void CopyData_cls();  // empties the copy buffer FCopydata

  // ---- Adding and deleting, each part of the current undo step unless said otherwise
  //      (element_store.cpp) ---------------------------------------------------------------
  // Adds one element, journals it and appends it to the display set. A text's string must
  // already be in FStrList at its index s. Throws std::out_of_range (changing nothing) when the
  // group or layer lies outside 0..15 or a text's string index outside FStrList.
  void data_add(const Rdata& Mydata);
  // As data_add, but leaves the display set alone and keeps the caller's UndoTyp on the stored
  // element. `move` has no effect.
  void cdata_add(const Rdata& Mydata, int32_t move = 0);
  // cdata_add for the record `shape` makes of a copy of each record of `source`, in order, leaving
  // out those it returns false for, with the same elements, journal, strings and counts. `shape`
  // may append to FStrList (a copied text's string) but nothing else of the store; `source` may
  // be Fdata itself (room for all of it is made first, and only its records of before are read).
  // Each record goes straight into Fdata, the journal reading the run from there (UndoJournal),
  // and is tracked and boxed with the others after; a record cdata_add would refuse throws std::out_of_range after those before it
  // were added, as the loop of cdata_add would.
  template <class Shape>
  void cdata_add_shaped(const std::vector<Rdata>& source, Shape&& shape) {
    const AppendRun run = BeginAppend(source.size());
    std::vector<Rdata>& list = Fdata.Mutable();
    try {
      for (const Rdata& rec : source) {
        Rdata c = rec;
        if (!shape(c)) continue;
        AppendJournalled(list, c);
      }
    } catch (...) {
      EndAppend(run);
      throw;
    }
    EndAppend(run);
  }
  // Adds an element read from a file: no journal, no display set, no string handling. Drops
  // lines and arcs with a line type outside 1..9 or a pen colour outside 1..10 and points with
  // a pen colour outside 1..10 without a word; records whose group or layer lies above 15, texts
  // with a style above 60 or a negative string index are rejected and counted for the message
  // of Filedata_err_del.
  void Filedata_add(const Rdata& Mydata);
  // Filedata_add for each record of a whole list, in order; into an empty store the list's own
  // storage is taken over (a large one with room for as many again, copied once if it has none).
  void Filedata_adopt(std::vector<Rdata>&& records);
  // The same for a list of the records `intake` took, all of them and in their order (those it
  // left out are not in it): into an empty store the intake's counts stand for the records', and
  // no record is checked, counted or read again.
  void Filedata_adopt(std::vector<Rdata>&& records, const FileIntake& intake);
  // After a file load: removes the texts whose string index lies outside FStrList (keeping the
  // order of the rest) and reports them, with the records Filedata_add rejected, in one message.
  // Where every element came in through the file checks since the elements last changed
  // otherwise, the highest string index they took answers without a pass over the elements.
  void Filedata_err_del();
  // Deletes element i: it is journalled, and the last element moves into its place. Throws
  // std::out_of_range (changing nothing) when i is not an element.
  void data_del(int32_t i);
  // Deletes the elements whose indices del_data holds, highest first, then recomputes the
  // content map. The indices are taken as a set (any order, repeats ignored); one outside the
  // store throws std::out_of_range before anything is deleted.
  void data_sakuzyo(const std::vector<int32_t>& del_data);
  // The same without the content-map recomputation.
  void data_sakuzyo_a(const std::vector<int32_t>& del_data);
  // Puts the elements in a new order: element i becomes the element that stood at from[i]. Not
  // journalled (an undo does not bring the old order back); the elements the current step added
  // stay known as its additions wherever they go. Throws std::out_of_range (changing nothing)
  // when `from` is not an order of all the elements.
  void ReorderElements(const std::vector<int32_t>& from);

  // ---- Journal primitives for the undo walker (element_store.cpp) --------------------------
  void Ddata_add(const Rdata& Mydata);  // appends a record to the journal FDdata
  // Removes journal record i (the last record moves into its place); an index outside does nothing.
  void Ddata_del(int32_t i);
  // Clears the journal and its strings: starts a new undo step.
  void Dcls();
  // Room in the journal for `records` records in all, so that a step that knows its size (a
  // move journals its deleted selection and then as many placed copies) grows it once.
  void ReserveJournal(size_t records);
  // Puts an element back (appended to Fdata); a text's string goes from FDStrList[Bs] back into
  // FStrList[s]. Neither counts nor journals.
  void undodata_add(const Rdata& Mydata);
  // Removes element i: its count falls, a text's slot is emptied, the last element moves into
  // its place. No journal record.
  void undodata_del(int32_t i);
  // What one turn of the journal did.
  struct JournalTurn {
    int32_t removed = 0;   // elements taken out (the step's additions, or the redo's)
    int32_t restored = 0;  // elements put back
  };
  // Takes the last step back, or forward again after a turn: removes each element that a BDel
  // record says the step added (found by identity, wherever later deletions moved it), puts back
  // a copy of each element a BDcopy record says it deleted (with flg := restoredFlg, Pflg 0,
  // counted, a text's string restored), and flips every record's kind so that the next turn
  // redoes. Records of other element kinds are only flipped; a record whose element can no
  // longer be found or put back is dropped, so no unrelated element is ever removed.
  JournalTurn TurnJournal(uint8_t restoredFlg = 0);

  // ---- Window query and display set (window_query.cpp) -------------------------------------
  // Rebuilds the display set FSakugaData for the window and zoom. Returns true when the display
  // set is EMPTY (nothing to draw). Sai_seiri is ignored.
  bool sakugaahan_kei(double left_x, double left_y, double Right_x, double Right_y, double bairitu,
                      bool Sai_seiri = false);
  // As sakugaahan_kei, but a display set that the query built for the same window, zoom and
  // layer states, with no element changed since (or kept true by data_del_shown), is kept as it
  // stands instead of being built again.
  bool RefreshDisplaySet(double left_x, double left_y, double Right_x, double Right_y, double bairitu);
  // The display set for the window (to_*) at the zoom, made from the one the query built for the
  // window (from_*) at the same zoom: only the elements whose boxes lie near a side of either
  // window are tested again, the others keep their places (each lies inside both or beside both).
  // The same set, in the same order, as sakugaahan_kei gives. False, with nothing changed, when
  // the set held is not the one for `from` (or the windows do not overlap, or the box grid cannot
  // answer); the caller then runs the query.
  bool ShiftDisplaySet(double from_left_x, double from_left_y, double from_Right_x, double from_Right_y,
                       double to_left_x, double to_left_y, double to_Right_x, double to_Right_y, double bairitu);
  // As data_del; a display set that RefreshDisplaySet would keep before the deletion is mended to
  // what the query would now build (the element's entry out, the moved last element's entry
  // renumbered in its place), so that it is kept after it too.
  void data_del_shown(int32_t i);
  // Whole-store passes; each returns true when its result set is non-empty.
  bool sakuga_hyozinomi();  // FSakugaDatah := every element of an editable layer
  bool sakuga_senseiri();   // FSakugaDatah := selected lines of editable layers
  bool sakugaahan_undo();   // FSakugaDatadh := 0 .. journal count - 1

  // ---- Range query (range_query.cpp) ---------------------------------------------------------
  // FSakugaDatah := the elements of editable layers in or touching the range, ascending.
  // Returns true when something was found.
  bool sakugaahan_hani(double left_x, double left_y, double Right_x, double Right_y, double bairitu,
                       bool Sai_seiri = false);

  // ---- Element boxes (element_boxes.cpp) -------------------------------------------------------
  // One ElementBox per element, in element order, rebuilt first when the elements have changed
  // since the last call. Valid until the next change of Fdata.
  const ElementBox* ElementBoxes();
  // Whether the boxes match the records as they stand: built, and no change of Fdata since.
  bool BoxesCurrent() const { return boxesGeneration_ == Fdata.Generation() && boxes_.size() == Fdata.size(); }
  // The records `changed` were written in place, and nothing else changed, since BoxesCurrent()
  // last said true (`wereCurrent`): their boxes are made again and every other box is kept. With
  // wereCurrent false it does nothing, and the next use rebuilds them all.
  void BoxesRewritten(bool wereCurrent, const std::vector<int32_t>& changed);
  // The spatial index over the element boxes (box_grid.h), built on its first use after the
  // boxes were made again and kept along by the store's own appends, removals and rewrites of
  // single elements. Valid until the next change of Fdata.
  const BoxGrid& ElementGrid();
  // The grid when a search of it pays: nullptr when it leaves more than an eighth of the boxes
  // unplaced (the rest and the late comers every search returns); the caller then does without
  // it. The boxes may be made again on the way: read ElementBoxes() after it.
  const BoxGrid* UsableGrid();
  // UsableGrid, for a search whose results are taken in display-set order (DisplayPositions):
  // also nullptr when the display set changed since the window query built it; the caller then
  // walks the display set.
  const BoxGrid* GridForDisplaySet();
  // Whether the grid indexes the boxes as they stand (the boxes' generation when it last did);
  // with BoxesCurrent(), ElementGrid() has nothing to build.
  bool GridCurrent() const {
    return grid_.Built() && gridGeneration_ == boxesGeneration_ && grid_.size() == boxes_.size();
  }

  // Whether the display set stands as the window query built it, or as data_del_shown mended
  // it, for the elements as they are: its entries of display-only layers ascending, then those
  // of editable layers ascending, each element at most once.
  bool DisplaySetInOrder() const;
  // The positions in the display set of those of `elements` it holds, ascending (so in the
  // set's order). Only while DisplaySetInOrder(); an element outside the list is not held.
  void DisplayPositions(const std::vector<int32_t>& elements, std::vector<size_t>& positions) const;
  // One bit per element, bit (i & 63) of word (i >> 6), set for each element the display set holds,
  // while the set stands as the window query built it for `view` ({left_x, left_y, Right_x,
  // Right_y, zoom}): made from the set the first time it is asked for, then kept along by
  // ShiftDisplaySet, which changes only the bits of the elements near the windows' sides, so that
  // a pan tells whether a view shows an element without its window test. nullptr when the set
  // held is not that one. Valid until the next change of the set or the elements.
  const uint64_t* DisplayMarks(const std::array<double, 5>& view);

  // ---- Counts, content map and statistics (store_counts.cpp) ---------------------------------
  // sen_mozi 1 counts a non-text element, 2 a text; other values, and a group or layer outside
  // 0..15, do nothing. Counts never fall below 0.
  void Kazu_purasu(int32_t g, int32_t L, uint8_t sen_mozi);   // count one more
  void Kazu_Mainasu(int32_t g, int32_t L, uint8_t sen_mozi);  // count one fewer
  // Recomputes the whole content map Fleyson from the counts.
  void senmozikaku();
  // One group: all its layers and its summary (writw_L = -1), or one layer with a summary that
  // only gains classes.
  void senmozikaku_ko(int32_t write_g, int32_t writw_L);
  // Recounts every group and layer from the elements, then recomputes the content map.
  void glplay_saikochiku();
  // NO < 0: recount texts per style; NO 0..60: one more text of style NO.
  void Mnogoto_kazu_kei(int32_t NO);
  // Shows the statistics message.
  void Data_kakunin();
  // The text Data_kakunin shows.
  QString StatisticsText() const;

  // ---- Selection sets (selection_sets.cpp) ---------------------------------------------------
  // Un-highlights every selected element (flg 10; a line's Pflg 0); FSakugaDatah := those of
  // editable layers, which the caller redraws. True when there are any.
  bool all_akakesi();
  // Deletes every selected element of an editable layer as part of the current undo step.
  void data_sakuzyo3();
  // FakasenData := copies of the selected lines of editable layers, whose marks are cleared.
  void akasen_data_syutoku();
  void akasendata_cls();  // empties FakasenData
  // FakasenData2 := indices of the selected lines of editable layers.
  void akasen_data_syutoku2();
  // FakasenData2 := indices of the selected elements of any kind on editable layers.
  void akaall_data_syutoku();
  // FakasenData2 := indices of the selected texts of editable layers.
  void akamoji_data_syutoku();
  // FakasenData2 := indices of every text, whatever its layer or selection.
  void moji_data_syutoku();
  // FakasenData2 := indices of the lines of editable layers that cross the segment.
  void sen_atari_hanikei(double X1, double Y1, double X2, double Y2);
  void akasendata2_cls();  // empties FakasenData2
  // Clears the selection and partial-selection marks (flg, Pflg) of every element.
  void Hanikioku_Cls();

  // ---- Sorting, each clearing the journal: a reorder invalidates what an undo would remove
  //      (element_sort.cpp) -----------------------------------------------------------------
  // By layer state: hidden, shown only, editable. Shows the completion message. Arguments unused.
  void Data_sort(bool _han = false, uint8_t _write_g_no = 0);
  // By kind: lines, arcs, points, everything else. Shows the completion message.
  void yoso_seiri();
  // Stable partition by visibility in the view window: hidden; shown-only outside; editable
  // outside; shown-only inside; editable inside. Recounts, clears the journal, shows the message.
  void Data_sort_hyozi(double left_x, double left_y, double Right_x, double Right_y, double bairitu);

  // ---- Copy buffer (copy_buffer.cpp) ---------------------------------------------------------
  // Appends a copy with the colour rule (_sencol 1..10 given, 0 gives 1, others keep); a line
  // shorter than 1e-5 is not added. A text's string must already be in FDDStrList at s.
  void Copydata_add(const Rdata& _Mydata, uint8_t _sencol);
  // Copydata_add of every record of `records` in order; into an empty buffer the list itself
  // becomes the buffer, so that a large paste is not copied once more. `records` is left empty.
  void Copydata_adopt(std::vector<Rdata>&& records, uint8_t _sencol);
  // Copies every selected element of an editable layer shifted by (x, y); consumes FakasenData2.
  void Copy_add(double x, double y);
  // Copies a whole group or layer (optionally swapping two groups or two layers); marks the
  // source elements selected and every layer state met editable.
  void All_GlLay_Copyadd(bool Gl_Syoti, uint8_t Mae_Gl, uint8_t Mae_Lay, uint8_t _typ, uint8_t Ato_Gl,
                         uint8_t Ato_Lay);
  // Multiplies the coordinates of group grupe_No (elements, fills, picture frames, buffer
  // records; the whole buffer with zukei_Hen 1) by Bai. Not journalled.
  void Scale_Hen(uint8_t grupe_No, uint8_t zukei_Hen, double Bai);
  // Converts every buffer record from its group's scale in Motogr_scale to the scale of group
  // Writegrupe_No in gr_scale. Does nothing when that target scale is not a positive number.
  void ScaleCopydata_Hen(uint8_t Writegrupe_No, uint8_t _Kakikomi, const TRScale& Motogr_scale,
                         const TRScale& gr_scale);

  // ---- Copy transforms: commit the buffer into the drawing as one undo step
  //      (copy_transforms.cpp) -----------------------------------------------------------------
  // Commits the copy buffer moved, scaled and rotated about a base point. Parameters:
  //   x0, y0          displacement of the buffer; both no point (IsNoPoint) commit nothing
  //   _HeikoEncyoku   constraint of the displacement: 0 free, 1 horizontal, 2 vertical, 3 the
  //                   larger component (other values: 0)
  //   kx, ky          target point where the buffer's base point (kx - x0, ky - y0) lands
  //   _kakudo         rotation about the base point, degrees
  //   _zikukaku       axis angle of the constraint modes 1..3, degrees
  //   b_x, b_y        scale factors about the base point (negative mirrors; 0 commits nothing)
  //   _Kakikomi       target: 1 group _glp and layer _lay, 2 group _glp only, other: keep both
  //   _glp, _lay      target group and layer 0..15
  //   copy_move       true for a copy; false when the caller has opened the undo step (a move)
  //   _flg            selection flag given to every committed element
  //   _SakugaKesu     with copy_move: clear the journal first
  //   _hozyonasi      leave out lines and arcs of line type 9 (auxiliary lines)
  void Copy_Mainadd(double x0, double y0, int32_t _HeikoEncyoku, double kx, double ky, double _kakudo,
                    double _zikukaku, double b_x, double b_y, uint8_t _Kakikomi, uint8_t _glp, uint8_t _lay,
                    bool copy_move, uint8_t _flg, bool _SakugaKesu, bool _hozyonasi);
  // As Copy_Mainadd, and with _Pen_colsyu the copies take line type _Pensyu and pen colour
  // _pencol (low bytes); a negative scale factor also mirrors about the axis angle.
  void Copy_Mainadd2(double x0, double y0, int32_t _HeikoEncyoku, double kx, double ky, double _kakudo,
                     double _zikukaku, double b_x, double b_y, uint8_t _Kakikomi, uint8_t _glp, uint8_t _lay,
                     bool copy_move, uint8_t _flg, bool _SakugaKesu, bool _Pen_colsyu, int32_t _pencol,
                     int32_t _Pensyu, bool _hozyonasi);
  // Mirror image across the line through the two points. _flg 0: a copy (the journal is cleared
  // first). A mirror line too short to have a direction commits nothing.
  void Copy_Hantenadd(double _sx1, double _sy1, double _sx2, double _sy2, uint8_t _flg);

  // ---- The change of a selection where it stands (selection_change.cpp) ---------------------
  // Whether the selection (flg 1, editable layers) can be changed where it stands: it is the
  // list's last `count` elements from `from` on (as after a select-all), each one the buffer
  // copies as it stands (a line of some length, a text with a string of its own), and the copy
  // buffer is empty. Good for the elements as they were planned (their generation).
  struct SelectionChangePlan {
    bool usable = false;
    size_t from = 0, count = 0;
    size_t texts = 0;  // texts among them
    uint64_t generation = 0;
  };
  // A selection of fewer than `atLeast` elements is not looked at further (the plan is not usable).
  SelectionChangePlan PlanSelectionChange(size_t atLeast = 1) const;
  // One new undo step that changes the planned selection: the same elements, journal, strings and
  // counts as deleting the selection (data_sakuzyo3) and committing its copy buffer (Copy_add at
  // no offset) with `change(Rdata& copy, const QString& text)` made of each copy (last first, a
  // text's string beside it) by Copy_Mainadd at no offset to _Kakikomi, _glp, _lay, unmarked. But
  // each changed record goes back in its element's place, and the journal's records are made from
  // the elements themselves: the buffer is not used, its strings (FDDStrList) left as they are.
  // False, with nothing changed, when the plan does not stand for the elements or the target lies
  // outside the tables.
  template <class Change>
  bool ChangeSelection(const SelectionChangePlan& plan, uint8_t _Kakikomi, uint8_t _glp, uint8_t _lay,
                       Change&& change) {
    auto call = [&change](Rdata& d, const QString& text) { change(d, text); };
    using F = decltype(call);
    // One call per block of records, the caller's change inlined in its loop.
    return ChangeSelectionWith(
        plan, _Kakikomi, _glp, _lay,
        [](void* f, Rdata* records, const QString* const* texts, size_t count) {
          F& each = *static_cast<F*>(f);
          for (size_t k = count; k-- > 0;) each(records[k], *texts[k]);
        },
        &call);
  }

  // ---- Colour-fill list (fill_list.cpp) ------------------------------------------------------
  // Rebuilds Fironuri from the closed chains of lines and arcs on layers 13..15.
  void iro_out();
  void iro_clear();  // empties Fironuri
  // Fironuriview := the boundaries whose bounding box meets the window; false below zoom 0.16
  // or when none was picked.
  bool ironurihan_kei(double left_x, double left_y, double Right_x, double Right_y, double bairitu);

  // ---- Attached pictures (pictures.cpp) ------------------------------------------------------
  // Loads Fname into slot BitMap_Ban. False (nothing changed) for a full set of slots (with a
  // message), an unknown extension, or a file that cannot be read (`error` says why).
  bool BitMapdata_add(double _x1, double _y1, double _x2, double _y2, uint8_t _glp, uint8_t _lay,
                      const QString& Fname, uint8_t hiritu, bool jpgtobmp, QString* error = nullptr);
  // Frees every picture slot (uncounting each picture) and sets BitMap_Ban to 0.
  void BitMapdata_cls();
  // Frees picture slot DelNo; when no picture is left, all slots are cleared.
  void BitMapdata_BubunDel(int32_t DelNo);
  // Deletes picture slot DelNo as a step of its own (the journal's step ends first): the step
  // holds the picture, so that TurnPictureStep puts it back. Nothing for an empty slot.
  void BitMapdata_StepDel(int32_t DelNo);
  // Whether the last step is a picture's deletion.
  bool HasPictureStep() const { return pictureStep.has_value(); }
  // Takes the picture of the last step back (into its slot, or the first free one) when it is
  // out, or out again when it is back. False when there is no such step, or no slot is free.
  bool TurnPictureStep();
  // Moves the picture of slot DelNo to the front (_typ not 0: slot 0, painted first) or the back
  // and closes the gaps, in memory: no file is read again. hiritu and jpgtobmp are unused.
  void BitMapdata_ZenHan(int32_t DelNo, uint8_t _typ, uint8_t hiritu = 0, bool jpgtobmp = false);

  // ---- Text strings (string_compaction.cpp) --------------------------------------------------
  // Clears the journal, then (when FStrList holds an empty entry) rebuilds FStrList with one
  // entry per text element in store order and renumbers every text's s.
  void Mozi_seiri();

  // ---- Fields --------------------------------------------------------------------------------
  double Papa_w = 0;  // sheet width in mm, read by the snap routines
  double Papa_h = 0;  // sheet height in mm
  // The elements, held by value in one contiguous list. Indices (and references) into it are
  // valid only until the next deletion; references also until the next addition. Every
  // non-const access counts as a change (ElementList), which the element boxes follow.
  ElementList Fdata;
  // The undo journal of the last step: its records in the order written, the additions at its
  // end read from Fdata until they are read or changed (UndoJournal).
  UndoJournal FDdata{Fdata};
  std::vector<Rdata> FCopydata;  // the copy buffer
  int32_t gen_write_g = 0;  // group last passed to senmozikaku_ko
  int32_t gen_write_l = 0;  // layer last passed to senmozikaku_ko
  RKazu_Data Kazu_Data{};   // per group and layer counts of non-texts and texts
  TRsakuga M_SakugaData;   // snap candidates (filled by the snap code)
  TRsakuga FSakugaData;    // display set
  TRsakuga FSakugaDatah;   // range result set
  TRsakuga FSakugaDatadh;  // journal index set
  TRdata FakasenData;      // copies of selected lines
  TRsakuga FakasenData2;   // indices of selected elements
  RRead_Check FMRead_Check{};  // layer-state snapshot of the scans
  QStringList FStrList;    // text strings, addressed by a text's s
  QStringList FDStrList;   // strings saved with journal records, addressed by Bs
  QStringList FDDStrList;  // strings of the copy buffer's texts
  RRleyson Fleyson{};        // content map: what each group and layer holds
  int32_t LCpuCount = 1;     // processor count, taken at creation
  RRead_Check FRead_Check{};  // layer states (hidden, shown, editable)
  std::array<int32_t, kTextStyles> Monokaku_kazu{};  // texts per text style

  // Colour fills.
  TRironuri Fironuri;                          // the boundary vertices, chain after chain
  std::vector<int32_t> Fironuriview;           // the boundaries picked for the window
  std::array<uint8_t, kGroups> ironuri_Typ{};  // fill type per group, set before iro_out
  // Attached pictures: slots 0..39; BitMap_Ban is the next slot to hand out.
  std::array<RBitMapData, kPictureSlots> MyBitMapData{};
  int32_t BitMap_Ban = 0;
  RBitMapData DBitMapData;  // working slot of BitMapdata_ZenHan

 private:
  // The picture a step deleted, the slot it held and whether it is out now: the undo puts it back
  // and the redo takes it out again. The next step forgets it, as it forgets the journal.
  struct PictureStep {
    RBitMapData picture;
    int32_t slot = -1;
    bool out = true;
  };
  std::optional<PictureStep> pictureStep;

 public:

  // Records Filedata_add rejected since the last Filedata_err_del or clearing.
  int32_t FileRejected = 0;

 private:
  // The highest string index of the texts in Fdata, while every element came in through the file
  // checks (Filedata_adopt, Filedata_add) and Fdata has not changed otherwise since: `generation`
  // is Fdata's when it was last known.
  struct FileTexts {
    bool known = false;
    uint64_t generation = 0;
    int32_t lastString = -1;
  } fileTexts_;
  bool FileTextsKnown() const { return fileTexts_.known && fileTexts_.generation == Fdata.Generation(); }
  enum class Display { Keep, Append };
  void AddCounted(const Rdata& Mydata, bool setUndoTyp, Display display);
  void CheckTableIndices(const Rdata& d) const;
  // A run of elements appended to Fdata as one batch of additions: BeginAppend notes where it
  // starts and what the boxes and grid were, with room for `n` more; each record goes in through
  // AppendJournalled; EndAppend hands the elements appended since to the journal as its range,
  // tracks them, and carries the boxes and grid along.
  struct AppendRun {
    size_t from = 0;
    bool kept = false;
    bool grid = false;
    bool display = false;     // the display set stood for the elements before the run
    size_t displayFrom = 0;   // the first element it does not hold
    int32_t strings = 0;      // the journal's strings before the run
  };
  AppendRun BeginAppend(size_t n);
  // Within a run: appends `c` to `list` (Fdata's own), counted, a text's string copied to the
  // journal's strings; the journal takes the run as a range of the list at its end.
  void AppendJournalled(std::vector<Rdata>& list, Rdata c);
  void EndAppend(const AppendRun& run);
  void CommitBuffer(double x0, double y0, int32_t _HeikoEncyoku, double kx, double ky, double _kakudo,
                    double _zikukaku, double b_x, double b_y, uint8_t _Kakikomi, uint8_t _glp, uint8_t _lay,
                    bool copy_move, uint8_t _flg, bool _SakugaKesu, bool second, bool _Pen_colsyu,
                    int32_t _pencol, int32_t _Pensyu, bool _hozyonasi);
  // The change of `count` records from `records` on, made last first; texts[k] is records[k]'s
  // string (an empty one for elements other than texts).
  using RecordsChange = void (*)(void* context, Rdata* records, const QString* const* texts, size_t count);
  bool ChangeSelectionWith(const SelectionChangePlan& plan, uint8_t _Kakikomi, uint8_t _glp, uint8_t _lay,
                           RecordsChange change, void* context);
  void FreePicture(int slot);
  void DeleteOne(int32_t i);  // as data_del, index and tables already checked
  // Marks a deleted record for the journal, counts and string (at `slot` of FDStrList, or appended).
  void TakeForJournal(Rdata& d, qsizetype slot = -1);
  void CountForJournal(Rdata& journal);  // counts and string of an added record's journal entry
  void DeleteSet(const std::vector<int32_t>& del_data);
  bool HasTrackedAdditions() const;  // whether an element added in the current step is known
  void DeleteUntracked(const std::vector<int32_t>& set);
  void RemoveAt(int32_t i);  // exchange with the last, drop the last; keeps the tracking true

  // What the display set was last built for by the window query: the store, its elements'
  // generation, the window and zoom, the layer states, and how many entries of display-only
  // layers lead it (the rest are of editable layers; each part ascending).
  struct DisplayStamp {
    const Tdrawinp* owner = nullptr;
    uint64_t generation = 0;
    std::array<double, 5> view{};
    RRead_Check states{};
    size_t size = 0;
    size_t shown = 0;
  } displayStamp_;
  bool DisplaySetKept(const std::array<double, 5>& view) const;
  // Elements appended by runs (AppendRun) since the window query built the display set, and
  // nothing else changed: the set, its stamp's generation, and the first element it does not
  // hold. RefreshDisplaySet then tests only those and puts them where the query would.
  struct DisplayAppend {
    const Tdrawinp* owner = nullptr;
    uint64_t stamped = 0;  // the stamp's generation when the runs began
    uint64_t after = 0;    // the elements' generation when the last run ended
    size_t from = 0;
  } displayAppend_;
  bool DisplaySetAppended() const;
  bool ExtendDisplaySet(const std::array<double, 5>& view);
  // DisplayMarks' bits, and the display set they were made for (their owner null: none).
  std::vector<uint64_t> displayMarks_;
  DisplayStamp marksStamp_;
  bool MarksCurrent() const;

  // Identity of the elements the current step added: element index -> journal record, and per
  // journal record the element index (-1 when the record tracks none). Every removal keeps both
  // true as elements move; a reorder of Fdata outside the store's own moves resets them, and a
  // journal changed from outside (its size no longer matching) is treated as untracked.
  // Per element index the journal record (-1 none), and the indices ever set since the last
  // reset, so that a reset costs the step's size rather than the drawing's.
  std::vector<int32_t> elementRecord_;
  std::vector<int32_t> trackedElements_;
  std::vector<int32_t> recordElement_;
  // elementRecord_ read safely: -1 for an index it does not reach.
  int32_t RecordOfAdded(int32_t element) const {
    return element >= 0 && static_cast<size_t>(element) < elementRecord_.size()
               ? elementRecord_[static_cast<size_t>(element)]
               : -1;
  }
  void SyncTracking();
  void ResetTracking();
  void Track(int32_t element, int32_t record);
  void Untrack(int32_t element);
  // The journal record of an element added in the current step, -1 for any other element.
  int32_t AddedRecordOf(int32_t element);
  // Removes journal record r, keeping the order of the others.
  void DropRecord(int32_t r);
  // The element that journal record r (a BDel record) stands for, -1 when it is gone.
  int32_t LocateAdded(int32_t r, const Rdata& rec);
  // TurnJournal when no record takes an element out: the elements go back in one run.
  JournalTurn PutBackAll(uint8_t restoredFlg);
  // TurnJournal of a step that deleted and then added, its additions the last elements in
  // journal order, made in two runs; false, with nothing changed, for any other step.
  bool TurnDeletedThenAdded(uint8_t restoredFlg, JournalTurn& turn);
  bool RunCollector(TRsakuga& out, int kind);
  // Per-slice index lists of the scans, kept from one scan to the next so that a large store is
  // not paid for in fresh memory on every query. Returns at least `n` empty lists.
  std::vector<TRsakuga>& ScanLists(size_t n);
  std::vector<TRsakuga> scanLists_;
  // One result slot per element for the window and range queries, each slice writing into the
  // slots of its own elements; it only grows, so a query touches no fresh memory once the
  // store has been queried at its size.
  Rsakuga* ScanSlots(size_t n);
  std::vector<Rsakuga> scanSlots_;
  // The store's own appends and removals carry the boxes along when they were current before
  // (`kept`): the box of the appended record is added, a removal moves the last box as it moved
  // the last record.
  void BoxAppended(bool kept);
  void BoxRemoved(bool kept, size_t i);
  // The elements [from, Fdata.size()) were appended to boxes current up to `from`: their boxes
  // are made and added, and the grid takes them when it indexed the boxes before (`grid`).
  void BoxesAppended(size_t from, bool grid);
  // Makes boxes_[from, to) from their records (boxes_ already that long).
  void BuildBoxes(size_t from, size_t to);
  // The element boxes and the generation of Fdata they were built from.
  std::vector<ElementBox> boxes_;
  uint64_t boxesGeneration_ = ~uint64_t{0};
  BoxGrid grid_;
  uint64_t gridGeneration_ = ~uint64_t{0};
};

}  // namespace kelvo
