// The group and layer sections of the main settings file as the group/layer settings dialog
// registers and reads them: group scales, group and layer names, each layer's pen, line type and
// switch command, and each command's write group and layer.
#pragma once

#include "platform/inifile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kelvo {

// One registered set of group and layer values.
struct GroupLayerSetup {
  std::array<double, 16> scale{};          // "G_scale" "scale1".."scale16"
  std::array<QString, 16> groupName;       // "G_Name" "GNo0".."GNo15"
  std::array<QString, 256> layerName;      // "L_Name" "LNo0".."LNo255"
  std::array<uint8_t, 256> col{};          // pen 0 none, 1..10
  std::array<uint8_t, 256> typ{};          // line type 0 none, 1..9
  std::array<QString, 256> command;        // switch command, empty when unset
  std::array<uint8_t, 38> groupCode{};     // per command: 0 none, else digit 0..F plus 1
  std::array<uint8_t, 38> layerCode{};
};

// Key of a layer's "L_ColTypName" entry: "LCTNNo( g, l)" with blank-padded numbers.
QString LayerColTypKey(int group, int layer);
// Key of a command's "Com_LGNo" entry: "Cm_LGNo( n)".
QString CommandLayerKey(int index);

// Reads the five sections. The file is outside input: a scale that is no positive number gives
// 100; colours outside 1..10, types outside 1..9 and codes outside 0..16 count as 0; switch
// commands are cut to 6 bytes of CP932; a missing layer name is a single blank.
GroupLayerSetup ReadGroupLayerSetup(const MemIniFile& ini);
// Writes the five sections (names as given, commands cut to 6 bytes); other sections untouched.
void WriteGroupLayerSetup(MemIniFile& ini, const GroupLayerSetup& setup);

// One item of a comma text as a whole number, 0 when it is missing, no number or outside 0..max.
uint8_t CommaCode(const QStringList& items, int i, int max);

// `text` converted to CP932 and cut to `bytes` without splitting a double-byte character.
QString CutToAnsiBytes(const QString& text, int bytes);

}  // namespace kelvo
