// How the main window opens the settings dialog and the pitch dialog: the settings in force go in
// as a record, and OK comes back through the window's apply step.
#include "canvas/cad_box.h"
#include "canvas/commands/continuous/continuous_commands.h"
#include "settings/program_settings.h"
#include "settings/settings_record.h"
#include "ui/controls/line_pickers.h"
#include "ui/main/main_window.h"
#include "ui/panels/settings/pitch_dialog.h"

#include <QAction>

#include <algorithm>
#include <iterator>

namespace kelvo {
namespace {

// The actions that open the settings dialog (basic, paint colours) and the pitch dialog.
constexpr int kBasicAction = 5;
constexpr int kPitchAction = 29;
constexpr int kPaintAction = 65;
constexpr int kSettingsHookActions[] = {kBasicAction, kPitchAction, kPaintAction};

}  // namespace

SettingsDialogHost TFKelvo1::SettingsHost() {
  // The canvas's current values (not those of the last load) are the settings in force.
  CopySettingsFromCanvas();
  SettingsDialogHost h;
  Tsyoki_data shown = settings().sd;
  CanvasSettings canvas = canvasSettings;
  MainWindowSettings window = windowSettings;
  ProgramSettings globals = settings();
  kelvo::ini_load_set(shown, canvas, window, globals);
  for (int n = 1; n <= 10; ++n) shown.Pen_width[n] = canvasSettings.Pen_width[n];
  shown.Prdot_color = canvasSettings.Prdot_color;
  shown.scl_han = canvasSettings.Fscl_han;
  h.shown = shown;
  h.pictureNames = settings().fillTextures;
  h.writable = DriveKakikomi;
  h.settingsFile = MainSettingsFile();
  TcadBox& c = canvas_->core();
  h.writeGroup = c.drawing().FWriteGrupe_No;
  h.countStyles = [&c] {
    std::array<int, 61> counts{};
    c.MoziKazu(counts);
    return counts;
  };
  h.stylesToCanvas = [this, &c](const std::array<Rmoziretu2, 61>& styles, const RkobetuFont& fonts) {
    c.drawing().FMyMoziRetu = styles;
    c.drawing().kobetuFont = fonts;
    canvasSettings.FMyMoziRetu = styles;
    canvasSettings.kobetuFont = fonts;
  };
  h.widthsToCanvas = [this, &c](const std::array<uint8_t, 10>& widths) {
    for (int n = 1; n <= 10; ++n) c.drawing().pens.Pen_width[n] = canvasSettings.Pen_width[n] = widths[n - 1];
  };
  h.apply = [this, &c](const Tsyoki_data& r, const FillTexturePaths& pictures) {
    settings().sd = r;
    settings().fillTextures = pictures;
    sd_cadbox_copy(false);
    c.Moziokosahen();
    if (cadBox1->isVisible()) c.Paint_original(true);
  };
  return h;
}

bool TFKelvo1::ShowSettingsDialog(SettingsDialogMode mode) {
  TPagesDlg d(SettingsHost(), mode, this);
  if (mode == SettingsDialogMode::Basic) d.move(pos() + QPoint(150, 80));
  const bool ok = d.exec() == QDialog::Accepted;
  TcadBox& c = canvas_->core();
  // The continuous drawing writes its texts with the styles in force.
  if (mode == SettingsDialogMode::Basic && c.MyRenZokuSen) ContinuousEngine(c).MoziRetu = c.drawing().FMyMoziRetu;
  if (mode == SettingsDialogMode::Basic || mode == SettingsDialogMode::PaintColours) ShowCanvasState();
  return ok;
}

bool TFKelvo1::ShowPitchDialog() {
  const bool ok = OpenPitchDialog(this, canvas_->core(), DriveKakikomi, MainSettingsFile());
  if (ok) {
    CopySettingsFromCanvas();
    RefreshCanvas();
  }
  return ok;
}

bool TFKelvo1::SettingsHookAction(int number) {
  return std::ranges::find(kSettingsHookActions, number) != std::end(kSettingsHookActions);
}

void TFKelvo1::ConnectSettingsDialogs() {
  for (const int number : kSettingsHookActions) {
    Actions[number]->setEnabled(true);
    connect(Actions[number], &QAction::triggered, this, [this, number] {
      if (number == kPitchAction) ShowPitchDialog();
      else ShowSettingsDialog(number == kBasicAction ? SettingsDialogMode::Basic : SettingsDialogMode::PaintColours);
    });
  }
}

}  // namespace kelvo
