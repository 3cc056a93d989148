// The external transform's step machine: which question of the batch file comes next (menu,
// range, picks, button rows, option prompts, confirmation) and the option string the answers
// build, kept apart from the panel's widgets so that it runs without a display.
#pragma once

#include "canvas/canvas_types.h"
#include "files/external_batch.h"
#include "geometry/geometry_records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kelvo {

// What one step asks the panel to show.
struct ExternalStepView {
  enum Stage { Menu, Range, Pick, Buttons, Option, Confirm, Run };
  Stage stage = Run;
  int page = 0;                // the panel page to show (0..5)
  QString label;               // range comment, pick prompt or option label
  std::array<QString, 10> captions{};  // menu buttons 1..8 or row buttons 1..9 (index = button)
  bool loopButton = false;     // "点指示終了" offered (picks of a loop)
  QString comboText;           // the confirmation's text (stage Confirm)
  uint8_t rangeMode = 0;       // range stage: the batch file's selection mode 1..5
  uint8_t pickKind = 0;        // copied into the canvas's pick kind before every step
  std::optional<Sbuttontype> canvasState;  // the canvas command state to set, if any
  bool focusCanvas = false;    // the canvas takes the keyboard focus (the picks are done)
};

// TFrame31's counters and run values with NextStep and the answers that lead to it.
class ExternalSteps {
 public:
  explicit ExternalSteps(TGaibuhen& batch) : batch_(batch) {}

  // The reset of a run: counters, origin, option string, row pieces and picked points.
  void Reset();
  // The next question (see ExternalStepView); `picked` is the canvas's last picked point.
  ExternalStepView NextStep(const Tpointdbl& picked);
  // `kPointPicked` (a pick is complete, or a click while an option is asked): the option
  // stages take `comboText` first; while a button row is shown nothing happens (nullopt).
  std::optional<ExternalStepView> PickDone(const QString& comboText, const Tpointdbl& picked);
  // Enter in the option box: as PickDone, without the button-row exception.
  ExternalStepView EnterPressed(const QString& comboText, const Tpointdbl& picked);
  // A menu button with Tag 11..18 (nothing for other tags).
  std::optional<ExternalStepView> MenuChoice(int tag, const Tpointdbl& picked);
  // A row button with Tag 1..9.
  ExternalStepView ButtonChoice(int tag, const Tpointdbl& picked);
  // "点指示終了": the picks given so far are all.
  ExternalStepView EndPicks(const Tpointdbl& picked);

  // The text between the first "[" and the first "]" of the trimmed text; empty without them.
  static QString BracketDefault(const QString& text);
  // `text` cut at "|" into `pieces` (ten cuts at most, an empty piece using one up); returns
  // the pieces stored.
  static int SplitBarList(const QString& text, std::array<QString, 10>& pieces);

  int32_t Hani_kazu = 0;    // 1 once the range stage was passed or skipped
  int32_t si_kazu = 0;      // pick counter: k = the prompt of entry k-1 is shown
  int32_t op_kazu = 0;      // option prompts shown
  int32_t hm_kazu = 0;      // 1 once the menu was shown
  int32_t kBtn_kazu = 0;    // button rows shown
  int32_t opkaku_kazu = 0;  // 1 once the option confirmation was shown
  QString Bstr;             // prefix of the current button row or option prompt
  QString def_sucth;        // default of the current option prompt
  QString optionstr;        // the option string; every piece begins with a blank
  std::array<Tpointdbl, TGaibuhen::kPicks> Siteitenza{};  // picked points, pick k at k-1
  std::array<QString, 10> toridasi{};                     // pieces of the current button row
  Tpointdbl Genten{};       // origin of the run

 private:
  void AddTypedOption(const QString& comboText);

  TGaibuhen& batch_;
};

}  // namespace kelvo
