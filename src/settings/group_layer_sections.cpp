// Reading and writing the group and layer sections of the main settings file.
#include "settings/group_layer_sections.h"

#include "platform/charset.h"
#include "platform/format.h"

#include <QStringList>

namespace kelvo {
uint8_t CommaCode(const QStringList& items, int i, int max) {
  // A short line is ordinary input: "3" split at commas has no item 1, so asking for item 1 gives
  // 0. The index itself must not be negative.
  if (i >= items.size()) return 0;
  const int64_t v = StrToIntDef(Trim(items[i]), 0);
  // The range test runs on the 64-bit value before the cast. max must not exceed 255, or the cast
  // would no longer keep the value; with max 10, "11" gives 0.
  return v >= 0 && v <= max ? static_cast<uint8_t>(v) : 0;
}

QString CutToAnsiBytes(const QString& text, int bytes) { return FromCp932(ToCp932Cut(text, bytes)); }

QString LayerColTypKey(int group, int layer) {
  // The blank padding is part of the stored key, so reader and writer both build the key here:
  // group 3, layer 12 gives "LCTNNo( 3,12)".
  return Format(QStringLiteral("%s(%2d,%2d)"),
                {QStringLiteral("LCTNNo"), int64_t{group}, int64_t{layer}});
}

QString CommandLayerKey(int index) {
  return Format(QStringLiteral("%s(%2d)"), {QStringLiteral("Cm_LGNo"), int64_t{index}});
}

GroupLayerSetup ReadGroupLayerSetup(const MemIniFile& ini) {
  GroupLayerSetup s;
  for (int g = 0; g < 16; ++g) {
    double v = 0;
    const QString text = ini.ReadString(QStringLiteral("G_scale"), QStringLiteral("scale%1").arg(g + 1), QString());
    // Scale keys count from 1 while name keys count from 0, so group 0 is "scale1" but "GNo0".
    s.scale[g] = TryStrToFloat(text, v) && v > 0 ? v : 100.0;
    s.groupName[g] = ini.ReadString(QStringLiteral("G_Name"), QStringLiteral("GNo%1").arg(g), QString());
  }
  for (int m = 0; m < 256; ++m)
    s.layerName[m] = ini.ReadString(QStringLiteral("L_Name"), QStringLiteral("LNo%1").arg(m), QStringLiteral(" "));
  for (int g = 0; g < 16; ++g)
    for (int l = 0; l < 16; ++l) {
      // Layers are stored group by group: group 2, layer 5 is index 37.
      const int m = g * 16 + l;
      const QStringList items =
          ini.ReadString(QStringLiteral("L_ColTypName"), LayerColTypKey(g, l), QStringLiteral("0,0,"))
              .split(QLatin1Char(','));
      s.col[m] = CommaCode(items, 0, 10);
      s.typ[m] = CommaCode(items, 1, 9);
      // A line "3,2,ABCDEFGH" gives pen 3, type 2 and command "ABCDEF"; a line with only two items
      // leaves the command empty.
      const QString cmd = items.size() > 2 ? Trim(items[2]) : QString();
      s.command[m] = cmd.isEmpty() ? QString() : CutToAnsiBytes(cmd, 6);
    }
  for (int n = 0; n < 38; ++n) {
    const QStringList items =
        ini.ReadString(QStringLiteral("Com_LGNo"), CommandLayerKey(n), QStringLiteral("0,0")).split(QLatin1Char(','));
    s.groupCode[n] = CommaCode(items, 0, 16);
    s.layerCode[n] = CommaCode(items, 1, 16);
  }
  return s;
}

void WriteGroupLayerSetup(MemIniFile& ini, const GroupLayerSetup& s) {
  for (int g = 0; g < 16; ++g) {
    ini.WriteFloat(QStringLiteral("G_scale"), QStringLiteral("scale%1").arg(g + 1), s.scale[g]);
    ini.WriteString(QStringLiteral("G_Name"), QStringLiteral("GNo%1").arg(g), s.groupName[g]);
  }
  for (int m = 0; m < 256; ++m)
    ini.WriteString(QStringLiteral("L_Name"), QStringLiteral("LNo%1").arg(m), s.layerName[m]);
  for (int g = 0; g < 16; ++g)
    for (int l = 0; l < 16; ++l) {
      const int m = g * 16 + l;
      // The command must hold no comma, because the reader takes only the third item.
      ini.WriteString(QStringLiteral("L_ColTypName"), LayerColTypKey(g, l),
                      Format(QStringLiteral("%d,%d,%s"),
                             {int64_t{s.col[m]}, int64_t{s.typ[m]}, CutToAnsiBytes(s.command[m], 6)}));
    }
  for (int n = 0; n < 38; ++n)
    ini.WriteString(QStringLiteral("Com_LGNo"), CommandLayerKey(n),
                    Format(QStringLiteral("%d,%d"), {int64_t{s.groupCode[n]}, int64_t{s.layerCode[n]}}));
}

}  // namespace kelvo
