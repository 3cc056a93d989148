// What a save to another program's format leaves out of a drawing: counted by kind while the file
// is built, said once after it is written, one line a kind with its count ("画像 1個").
#pragma once

#include "drawing/drawing.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kelvo {

// The counts of one save. Lines come out in a fixed order and only for kinds that were left out.
struct SaveLeftOut {
  int64_t pictures = 0;         // attached pictures
  int64_t fillColours = 0;      // fill boundaries whose group paints with settings the file cannot hold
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
  int64_t comments = 0;         // the drawing's comment, cut
  int64_t penless = 0;          // lines, arcs and points of a pen the file has no colour for
  int64_t unwritable = 0;       // elements the file has no record or no room for

  // The pictures a drawing holds; no format but the native file keeps them.
  void CountPictures(const Drawing& d);
  // The fill boundaries (closed chains on layers 13..15) of the groups whose fill settings are
  // not `reopened`, the settings a drawing opened from a file without its own takes.
  void CountFillSettings(const Drawing& d, const std::array<Rbetanuri, kGroups>& reopened);
  // Pictures, then fill settings against the program's configured ones.
  void CountPicturesAndFills(const Drawing& d);
  // For a format that holds none of the JWW attributes an element kept from a read: its curve
  // attribute and its JWW line type, for an element that is written.
  void CountJwwAttributes(const Rdata& r);
  // A temporary point, which such a format leaves out.
  static bool IsTemporaryPoint(const Rdata& r) { return r.ztyp == DrTen && r.tkakudo > 0; }
  // Layer and group names that are not empty: for a format that holds no names.
  void CountNames(const Drawing& d);
  // "画像 1個", "非表示レイヤの線 510本", ...; empty when nothing was left out.
  QStringList Lines() const;
};

// The one message after a save that left something out (`notKept` of the write), or "" for none.
QString SaveNotKeptMessage(const QString& fileName, const QString& notKept);

}  // namespace kelvo
