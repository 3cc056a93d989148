// What a save to another program's format leaves out of a drawing, or writes in another form:
// counted by kind while the file is built, said once after it is written, one line a kind with its
// count ("画像 1個", "楕円・楕円弧 12個（線分に分けました）").
#pragma once

#include "drawing/drawing.h"
#include "files/drawing_file.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kelvo {

// The counts of one save. Lines come out in a fixed order and only for kinds that were counted.
struct SaveLeftOut {
  int64_t pictures = 0;         // attached pictures
  int64_t fillColours = 0;      // fill boundaries painted with settings the file cannot hold
  int64_t textColours = 0;      // texts written without their colour
  int64_t penColours = 0;       // lines, arcs and points written with another pen colour
  int64_t hiddenLines = 0;      // lines and arcs of hidden layers
  int64_t hiddenTexts = 0;      // texts of hidden layers
  int64_t hiddenPoints = 0;     // points of hidden layers
  int64_t auxiliary = 0;        // auxiliary lines (line type 9) and arcs
  int64_t textStyles = 0;       // texts written with another text style
  int64_t temporaryPoints = 0;  // temporary points (left out: written as points they would print)
  int64_t curveAttributes = 0;  // elements whose curve attribute the file cannot hold
  int64_t jwwLineTypes = 0;     // lines and arcs of a JWW line type above 9, written solid
  int64_t layerNames = 0;       // layer names not written or cut
  int64_t groupNames = 0;       // group names not written or cut
  int64_t layerStates = 0;      // layers hidden or shown only, which reopen shown and editable
  int64_t groupStates = 0;      // groups hidden or shown only, likewise
  int64_t comments = 0;         // the drawing's comment, cut
  int64_t penless = 0;          // lines, arcs and points of a pen the file has no colour for
  int64_t unwritable = 0;       // elements the file has no record or no room for
  // Written in another form:
  int64_t ellipses = 0;         // ellipses and elliptic arcs written as lines
  int64_t layerNamesCut = 0;    // layer names cut to the file's length
  int64_t groupNamesCut = 0;    // group names cut to the file's length
  int64_t commentsCut = 0;      // the drawing's comment, cut to the file's length
  int64_t textSpacing = 0;      // texts with a character spacing, written with it in their width
  // Written with '?' for characters the file's code page (CP932) does not have:
  int64_t textsRecoded = 0;       // texts
  int64_t layerNamesRecoded = 0;  // layer names
  int64_t groupNamesRecoded = 0;  // group names
  int64_t commentsRecoded = 0;    // the drawing's comment

  // The pictures a drawing holds; no format but the native file keeps them.
  void CountPictures(const Drawing& d);
  // The fill boundaries (closed chains on layers 13..15) that a drawing opened from a file without
  // fill settings of its own paints otherwise: those of a group and layer whose paint in `reopened`,
  // the settings such a drawing takes, is not the drawing's.
  void CountFillSettings(const Drawing& d, const std::array<Rbetanuri, kGroups>& reopened);
  // Pictures, then fill settings against the program's configured ones.
  void CountPicturesAndFills(const Drawing& d);
  // For a format that holds none of the JWW attributes an element kept from a read: its curve
  // attribute and its JWW line type, for an element that is written.
  void CountJwwAttributes(const Rdata& r);
  // A temporary point, which such a format leaves out.
  static bool IsTemporaryPoint(const Rdata& r) { return r.ztyp == DrTen && r.tkakudo > 0; }
  // Layer and group names a user can see (not blank): for a format that holds no names.
  void CountNames(const Drawing& d);
  // Layers and groups the bar shows hidden or shown only: for a format that holds no such states.
  void CountLayerStates(const Drawing& d);
  // A name or comment a user can see: one that is not empty after its blanks are trimmed (a new
  // drawing's names are a single blank).
  static bool Visible(const QString& name) { return !name.trimmed().isEmpty(); }
  // `text` in CP932, with '?' for each character the code page has not; `recoded` counts one when
  // there was any.
  static QByteArray ToCp932Counted(const QString& text, int64_t& recoded);
  // `text` in CP932 as a field of `size` bytes keeps it: whole characters, and none from a NUL
  // on. `cut` counts one when characters did not fit; `recoded` one when a character that is
  // written became '?' (one in the part cut off is not in the file).
  static QByteArray ToCp932Field(const QString& text, int size, int64_t& cut, int64_t& recoded);
  // "画像 1個", "非表示レイヤの線 510本", ...; empty when nothing was left out.
  QStringList Lines() const;
  // What was written in another form: "楕円・楕円弧 12個（線分に分けました）", "レイヤ名 3個（切り詰めました）".
  QStringList ChangedLines() const;
  // The result of a complete write: `notKept` from Lines(), `changed` from ChangedLines().
  void Report(DrawingFileResult& written) const;
};

// The one message after a save that left something out or wrote something in another form
// (`notKept` and `changed` of the write), or "" for neither.
QString SaveNotKeptMessage(const QString& fileName, const QString& notKept, const QString& changed = {});
// A message of up to two lists about a file: each list not empty after its sentence (%1 the file's
// name, %2 the list), the two a blank line apart; "" when both are empty.
QString FileListsMessage(const QString& fileName, const QString& firstSentence, const QString& first,
                         const QString& secondSentence, const QString& second);

}  // namespace kelvo
