// TSenkigouobj, the line-symbol reader: one symbol of a line-symbol definition file as elements
// in the symbol's own frame, with its texts, name and pick count.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>

namespace kelvo {

// The "INPUT" texts one reading may replace; later ones keep their text.
inline constexpr int kMaxInputBoxes = 16;

// One reading of one symbol. The caller copies Haba, takasa and Pitch of its text styles into
// MoziRetu, calls Senkiview, copies the results out and drops the reader. Content is never
// refused: missing tokens read "0" and unreadable numbers take their defaults.
class TSenkigouobj {
 public:
  // create: the scale is accepted; the reading does not depend on it.
  explicit TSenkigouobj(double _Scale);

  // Reads symbol _outban (from 1; 0 the records before the first separator) of MyText. With
  // _viewhan non-zero the texts beginning "INPUT" take, in order, the caller's `inputs` (what the
  // user answered to LineSymbolInputTexts before the reading); a text without an answer keeps its
  // own. _bx, _by, _kaku are accepted and not used: the caller scales and turns the result.
  void Senkiview(const QStringList& MyText, uint8_t _outban, uint8_t _viewhan, double _bx, double _by,
                 double _kaku, const QStringList& inputs = {});

  // Classifies and tokenises one line for symbol `ban`; true when it yields a record (Zu_typ).
  bool ParseLine(const QString& line, int32_t ban);
  // Lays a text element out from its reference point (x, y) at angle a with the anchor code
  // (rows from the bottom), measured with style 3; fills Mpoint with the box's nine points.
  void PlaceTextBox(Rdata& element, const QString& text, double x, double y, double a, int32_t anchor);

  // ---- Fields ----
  int32_t kazu = 0;        // elements produced so far
  int32_t count9 = 0;      // separators met so far
  uint8_t Zu_typ = 0;      // current record: 0 line, 1 arc, 2 text, 3 point, 10 heading
  int32_t FSousu = 0;      // symbols the file declares
  int32_t FSizikaisu = 0;  // pick count of the symbol read
  std::array<Tpointdbl, 9> Mpoint{};  // the nine points of the last text box (anchor-code order)
  QStringList FStrData;    // the symbol's texts, in record order
  uint8_t Hazime = 0;      // header: 0 nothing read, 1 title read, 2 count read
  bool Ato999 = false;     // a separator was met and its heading not yet read
  QString FZenMeisyou;     // the file's title, "#" included
  QString FMeisyou;        // the name of the symbol read
  std::array<QString, 17> Y_token;  // the tokens of the current line
  std::array<Rmoziretu2, 61> MoziRetu{};  // text styles; Haba, takasa, Pitch of style 3 are read
  TRdata TSenkiData;       // the symbol's elements, in record order

 private:
  void AppendRecord(const QString& line, bool askInput);
  QStringList inputs_;  // the answers of this reading
  int inputBoxes = 0;   // "INPUT" texts met by this reading
};

// Whether `lines` have the layout of a line-symbol definition file: a title line, then a count
// line declaring at least one symbol, then a separator. Other text files (a shell's start-up
// file, notes) lack it, so a folder's listing can leave them out.
bool IsLineSymbolDefinition(const QStringList& lines);

// The texts beginning "INPUT" of symbol `_outban` of MyText that a reading with input replaces, in
// order (at most kMaxInputBoxes): the caller asks the user for each before it builds the symbol.
QStringList LineSymbolInputTexts(const QStringList& MyText, uint8_t _outban);
// Whether the factors collapse the symbol into a line or a point (a factor of 0, or not a
// number), so that nothing is built and nothing is asked.
inline bool LineSymbolCollapsed(double bx, double by) {
  return !(std::isfinite(bx) && std::isfinite(by) && bx != 0 && by != 0);
}

}  // namespace kelvo
