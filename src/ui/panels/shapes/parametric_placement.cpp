// The parametric half of the shape panel: choosing, running the script again, the notifications
// and the take-over of a run's results into the canvas and the panel.
#include "ui/panels/shapes/parametric_placement.h"

#include "canvas/cad_box.h"
#include "canvas/commands/calc_notices.h"
#include "canvas/panel_notifications.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/canvas_settings.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/shapes/parametric_picker.h"
#include "ui/panels/shapes/parametric_reentry_dialog.h"
#include "ui/panels/common/panel_values.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace kelvo {
namespace {

// Compared with the absolute value, so -1 counts as a factor while 0 and 0.00005 do not.
constexpr double kNoFactor = 0.0001;  // a factor below this is no factor the script set

QString PairText(double x, double y) { return Format(QStringLiteral("%g,%g"), {x, y}); }

// Calls a panel callback only if one is set, so a panel may leave out the controls it does not
// have.
template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

}  // namespace

ParametricPlacement::ParametricPlacement(PanelHost& host, ParametricPanelControls controls)
    : host_(host), controls_(std::move(controls)) {}

// Runs the script held in the host's HenkeiText, so the text must be stored there first. Notices
// are shown on success and failure alike. On false the user has already seen the error, and
// callers just stop.
bool ParametricPlacement::Run(bool withReads, DeformableRun& out) {
  TcadBox& c = host_.PanelCanvas();
  const bool ok = RunDeformableFigure(c, host_.HenkeiText(), withReads, out);
  ShowCalcNotices(out.notices);
  if (ok) return true;
  dialogs().message(QStringLiteral("変形図形を作図できません。\n%1").arg(out.error), MsgKind::Warning,
                    MsgButtons::Ok);
  return false;
}

void ParametricPlacement::SpeedButton9Click(QWidget* owner) {
  TcadBox& c = host_.PanelCanvas();
  c.SunPo.EnSets_r = 0;
  MainWindowSettings* w = host_.WindowSettings();
  // A reference to the window's setting, or to the member when there is no window record, so the
  // assignment after the dialog lands in the right place.
  QString& remembered = w ? w->ParaZukeiFilePath : pickerFolder;
  QString folder = remembered;
  // A remembered folder that no longer exists falls back to the home folder.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  QString chosen;
  QStringList script;
  bool hasInputs = false;
  {
    TParview1 picker(c, owner, &host_);
    picker.SetFolder(folder);
    dialogs().modal(picker);
    // Stored before the choice is checked, so the folder is remembered even when no figure was
    // picked. The other results are copied out too, since the picker is destroyed at the end of
    // this block.
    remembered = picker.Folder();
    inputaru = false;
    chosen = picker.SelectFileName;
    script = picker.ScriptLines();
    hasInputs = picker.inputaru;
  }
  if (chosen.isEmpty()) return;
  StartPlacing(script, hasInputs);
}

bool ParametricPlacement::StartPlacing(const QStringList& script, bool hasInputs) {
  TcadBox& c = host_.PanelCanvas();
  c.SwitchCommand(dtNo);
  // Both factors start from 1 because ApplyScalePair may multiply them; otherwise the factors of
  // the previous figure would carry over into this one.
  c.SunPo.b_x = 1;
  c.SunPo.b_y = 1;
  c.SunPo.HeikoEncyoku = 0;
  host_.HenkeiText() = script;
  inputaru = hasInputs;
  DeformableRun r;
  // A failed run ends here, before any result is taken over or the entry state is entered.
  if (!Run(false, r)) return false;
  c.SunPo.EnSets_r = r.result.sunpokakudogoto;
  TakeOver(r);
  Call(controls_.enableReentry);
  EnterDeformableState(c, r.result.kitencount);
  Call(controls_.showStepButton);
  zusentakugo_han = true;
  return true;
}

// Runs the stored script again after its values changed or a figure was placed. Unlike
// StartPlacing it keeps the script and the input flag, and it also takes over an angle.
void ParametricPlacement::RerunScript() {
  TcadBox& c = host_.PanelCanvas();
  c.SunPo.EnSets_r = 0;
  c.SwitchCommand(dtNo);
  DeformableRun r;
  if (!Run(false, r)) return;
  c.SunPo.EnSets_r = r.result.sunpokakudogoto;
  // Only a result below 900 is used as an angle; 900 or more leaves the present angle alone.
  if (r.result.sunpokakudo < 900) {
    c.SunPo.H_kakudo = r.result.sunpokakudo;
    Call(controls_.showAngle, ShortestText(r.result.sunpokakudo));
  }
  TakeOver(r);
  EnterDeformableState(c, r.result.kitencount);
}

// The result tells whether the code belongs here, not whether the run worked: a failed run still
// returns true, as its error has been shown.
bool ParametricPlacement::CadMessage(int code) {
  if (code != panel_note::kStepDone && code != panel_note::kRangeFixed && code != panel_note::kRunEnded) return false;
  TcadBox& c = host_.PanelCanvas();
  DeformableRun r;
  if (!Run(true, r)) return true;
  const ParaKeisanResult& k = r.result;
  if (code == panel_note::kStepDone) {
    if (k.sunpokakudo < 900) {
      c.SunPo.H_kakudo = k.sunpokakudo;
      Call(controls_.showAngle, ShortestText(k.sunpokakudo));
    }
    // The pair 1, 1 is skipped, so factors set earlier stay in force.
    if (k.x_bai != 1 || k.y_bai != 1) ApplyScalePair(r.group_han, r.zu_sun, k.x_bai, k.y_bai);
    if (DeformableEntryFor(k.kitencount).commitAtOnce) {
      c.Moziokosahen_copydata();
      // The reading of the points cancelled the erase-behind choice with its command; the figure
      // is placed by the choice the panel shows.
      c.FSenUrakesi = backLineEntry_;
      c.SunPo.henzuura_Han = backLineEntry_ != 0;
      CopyHenkei_zikou(c);
      // After the figure is copied, the script runs again to get ready for the next placement.
      RerunScript();
      host_.RefreshWriteGroupContent();
    } else {
      EnterDeformableState(c, 0);
    }
    return true;
  }
  if (code == panel_note::kRangeFixed) {
    // Shows the angle the canvas now holds; the results of this run are not used.
    Call(controls_.showAngle, ShortestText(c.SunPo.H_kakudo));
    return true;
  }
  // Only kRunEnded gets this far. The group goes first because its scale ratio replaces the
  // factors, which ApplyScalePair may then multiply.
  SwitchWriteGroup(r);
  ApplyScalePair(r.group_han, r.zu_sun, k.x_bai, k.y_bai);
  return true;
}

// Carries a run's results over in a fixed order: layer, hidden-line erasing, write group, scale.
// backLineEntry_ keeps the choice for CadMessage, which restores it before placing.
void ParametricPlacement::TakeOver(const DeformableRun& r) {
  TcadBox& c = host_.PanelCanvas();
  const ParaKeisanResult& k = r.result;
  const bool own = k.motolayerHan == 1;
  c.SunPo.KakikomiLay = own ? 2 : 1;
  Call(controls_.pressLayerButton, own);
  if (k.urasen_Han == 0) {
    c.SunPo.henzuura_Han = false;
    backLineEntry_ = 0;
  } else {
    c.SunPo.henzuura_Han = true;
    // Numbers above 10 are merged into 11, which SetHiddenLineErase treats as all nine colours; 10
    // itself has its own meaning there.
    SetHiddenLineErase(k.urasen_typ, k.urasen_Han > 10 ? 11 : k.urasen_Han);
    backLineEntry_ = 1;
  }
  c.FSenUrakesi = backLineEntry_;
  Call(controls_.showBackLineEntry, static_cast<int>(backLineEntry_));
  SwitchWriteGroup(r);
  ApplyScalePair(r.group_han, r.zu_sun, k.x_bai, k.y_bai);
}

void ParametricPlacement::SwitchWriteGroup(const DeformableRun& r) {
  if (!r.group_han) return;
  TcadBox& c = host_.PanelCanvas();
  // Read before the group is overwritten, since the ratio needs both numbers.
  const int32_t old = c.FWriteGrupe_No();
  // A number outside 0..15 falls back to group 0.
  const int32_t g = r.group_no >= 0 && r.group_no <= 15 ? r.group_no : 0;
  c.FWriteGrupe_No() = static_cast<uint8_t>(g);
  GroupScaleRatio(old, g, r.zu_sun);
  host_.ShowWriteGroupChange();
}

// One factor that is too small rejects the whole pair. After a group switch with lengths not in
// paper millimetres the pair multiplies what GroupScaleRatio set; otherwise it replaces it. Scales
// 100 to 50 give 2, and a script factor of 3 makes 6, while the panel shows the script's own
// "3,3".
void ParametricPlacement::ApplyScalePair(bool group_switched, bool zu_sun, double x, double y) {
  if (std::fabs(x) < kNoFactor || std::fabs(y) < kNoFactor) return;
  RkoteiSun& s = host_.PanelCanvas().SunPo;
  if (group_switched && !zu_sun) {
    s.b_x *= x;
    s.b_y *= y;
  } else {
    s.b_x = x;
    s.b_y = y;
  }
  Call(controls_.showScale, PairText(x, y));
}

void ParametricPlacement::SetUniformScale(double f) {
  if (std::fabs(f) < kNoFactor) return;
  RkoteiSun& s = host_.PanelCanvas().SunPo;
  s.b_x = f;
  s.b_y = f;
}

void ParametricPlacement::GroupScaleRatio(int32_t oldGroup, int32_t newGroup, bool zu_sun) {
  if (zu_sun) return;  // paper-millimetre text does not depend on the scale
  if (oldGroup == newGroup) {
    // Back to 1 before the script's factor is multiplied in. Without this, repeated runs in the
    // same group with a factor of 2 would grow to 4, then 8.
    ApplyScalePair(false, false, 1, 1);
    return;
  }
  TcadBox& c = host_.PanelCanvas();
  const double sOld = c.FGrupe_Scale()[static_cast<size_t>(oldGroup & 15)];
  const double sNew = c.FGrupe_Scale()[static_cast<size_t>(newGroup & 15)];
  // Equal scales, or a scale of 0, leave the factors as they are; the test also prevents a
  // division by zero.
  if (std::fabs(sOld - sNew) >= 0.000001 && sOld != 0 && sNew != 0) SetUniformScale(std::fabs(sOld / sNew));
}

// Colours 1..9 select just that one, 10 keeps the present selection, and any other number, such as
// 0 or 11, selects all nine. FHorakuHanDel is set for mode 0, and for colour 1 whatever the mode.
void ParametricPlacement::SetHiddenLineErase(uint8_t mode, uint8_t colour) {
  TcadBox& c = host_.PanelCanvas();
  c.SunPo.UrakesiSenTyp = 9;
  c.FHorakuHanDel = mode == 0;
  c.SunPo.UrakesiRyoutan = true;
  if (colour >= 1 && colour <= 9) {
    c.FSenUrakesicol.reset();
    c.FSenUrakesicol.set(colour);
    if (colour == 1) c.FHorakuHanDel = true;
  } else if (colour != 10) {
    c.FSenUrakesicol.reset();
    for (size_t k = 1; k <= 9; ++k) c.FSenUrakesicol.set(k);
  }
}

// The left button opens the value form first when the script has inputs. The script then runs
// again however the form was closed; any other release goes straight to the run.
void ParametricPlacement::SpeedButton17Release(bool left, QWidget* owner) {
  if (left && inputaru) {
    TFprview2 form(host_, owner);
    if (form.Loaded()) dialogs().modal(form);
  }
  RerunScript();
}

void ParametricPlacement::SpeedButton19Release(bool left, QWidget* owner) {
  (void)owner;
  // A reference to the host's script, so the step below edits the very text that RerunScript then
  // runs.
  QStringList& text = host_.HenkeiText();
  if (text.isEmpty()) return;
  if (inputaru) {
    TcadBox& c = host_.PanelCanvas();
    QString stepped;
    // `left` picks the direction of the step, and `stepped` comes back as the caption for the
    // button. A script without inputs skips this but is still run again.
    Memo_kakikae_GaibuNanbaling(text, left, stepped, c.FGrupe_Scale()[c.FWriteGrupe_No() & 15], c.FMyMoziRetu());
    Call(controls_.setStepCaption, stepped);
  }
  RerunScript();
}

}  // namespace kelvo
