// The undo step of an external transform's answer and the environment header of the external
// programs.
#include "canvas/commands/external_answer.h"

#include "canvas/cad_box.h"
#include "canvas/commands/external_picks.h"
#include "canvas/selection/undo.h"
#include "platform/format.h"

namespace kelvo {

// Dcls runs before the deletion so that the removed elements fall into the new undo step, not the
// previous one. The pick chain is only painted over: its points and FB_Switch stay as they are.
void GaibuHani_kakutei(TcadBox& box, uint8_t Del_Han) {
  box.MyDraw1().Dcls();
  if (Del_Han != 0) Sakuzyo(box, false, true, true);
  if (box.FGkasen != 0) ExternalPickEsc(box);
}

// Appends to whatever `list` already holds. Each "#" line is a label for the value line after it,
// and value lines have the form key:value or key:v1:v2 and so on.
void Gaibuclip_read(TcadBox& box, QStringList& list) {
  const auto joined = [](const QString& key, const QStringList& values) {
    return key + QLatin1Char(':') + values.join(QLatin1Char(':'));
  };
  QStringList scales;
  for (double s : box.FGrupe_Scale()) scales << FormatG(s);
  QStringList widths, heights, spacings;
  // Starts at 1, so entry 0 is left out, and the style table must hold at least 11 entries.
  for (size_t n = 1; n <= 10; ++n) {
    const auto& style = box.FMyMoziRetu()[n];
    widths << QString::number(static_cast<uint32_t>(style.Haba));
    heights << QString::number(static_cast<uint32_t>(style.takasa));
    // Pitch goes through a signed type, so a negative spacing keeps its sign; widths and heights
    // are written as unsigned whole numbers.
    spacings << QString::number(static_cast<int64_t>(style.Pitch));
  }
  list << QStringLiteral("read_begin") << QStringLiteral("#ｸﾞﾙｰﾌﾟ毎のｽｹｰﾙ") << joined(QStringLiteral("setgrupe_scale"), scales)
       << QStringLiteral("#文字幅") << joined(QStringLiteral("setmoji_haba"), widths) << QStringLiteral("#文字高さ")
       << joined(QStringLiteral("setmoji_takasa"), heights) << QStringLiteral("#文字空き")
       << joined(QStringLiteral("setmoji_aki"), spacings) << QStringLiteral("#現在の書き込みｸﾞﾙｰﾌﾟNO")
       << QStringLiteral("setgrupe_no:%1").arg(box.FWriteGrupe_No()) << QStringLiteral("#現在の書き込みﾚｲﾔNO")
       << QStringLiteral("setlay_no:%1").arg(box.FWriteReiya_No()) << QStringLiteral("#現在のﾍﾟﾝ色NO")
       << QStringLiteral("setpen_col:%1").arg(box.FPencol) << QStringLiteral("#現在のﾍﾟﾝ種NO")
       << QStringLiteral("setpen_typ:%1").arg(box.FPentyp) << QStringLiteral("#現在の文字NO")
       << QStringLiteral("setmozi_no:%1").arg(box.FMozi_No) << QStringLiteral("read_end");
}

}  // namespace kelvo
