// The main window's dialog table, the position rules and the factory of the dialogs this program
// has.
#include "ui/main/menu_dialogs.h"

#include "ui/main/about_box.h"
#include "ui/main/drawing_aid_dialogs.h"
#include "ui/main/floating_bar.h"
#include "ui/main/group_layer_settings_dialog.h"
#include "ui/main/key_settings_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/preset_editor_dialog.h"
#include "ui/main/system_settings_dialog.h"
#include "ui/main/text_search_window.h"
#include "ui/panels/dimensions/dimension_settings_dialog.h"
#include "ui/panels/settings/edit_settings_dialog.h"
#include "ui/panels/text/text_base_point_dialog.h"

#include <QDialog>

namespace kelvo {
namespace {

using P = DialogPlace;
using I = MenuDialogId;

// Every row has either a positive action number or a handler name, never both. The id is the key,
// since Pages and PaintPages share a class name. Pages has to stay first because MenuDialogRowOf
// falls back to that row. An offset the row's place rule does not read, such as dx outside Fixed,
// is left at 0.
constexpr MenuDialogRow kDialogs[] = {
    {I::Pages, 5, "", "TPagesDlg", true, P::Fixed, 150, 80},
    {I::PaintPages, 65, "", "TPagesDlg", true, P::Own, 0, 0},
    {I::Sendot, 29, "", "Tsendot", true, P::QuarterWidth, 0, 80},
    {I::Backset, 30, "", "Tbackset", true, P::Fixed, 100, 80},
    {I::Grid, 44, "", "TFgrid1", true, P::Own, 0, 0},
    {I::Hensyu, 45, "", "TFHensyu1", true, P::QuarterWidth, 0, 80},
    {I::Key, 52, "", "TFkey1", true, P::QuarterWidth, 0, 80},
    {I::Zikukaku, 55, "", "TFZikukaku1", true, P::AxisAngle, 0, 80},
    {I::Setei2, 61, "", "TFsetei2", true, P::AfterToolPanel, 0, 80},
    {I::SunpoSet, 63, "", "TsunpoSet", true, P::QuarterWidth, 0, 80},
    {I::MoziSet, 64, "", "TFMozi_set1", true, P::QuarterWidth, 0, 80},
    {I::About, 0, "About1Click", "TAboutBox", true, P::QuarterWidth, 0, 100},
    {I::Cmblst, 0, "N76Click", "TCmblst1", true, P::CentredOnWindow, 0, 80},
    {I::Kensa, 0, "N66Click", "TFkensa1", false, P::AfterToolPanel, 0, 90},
    {I::Mquick, 47, "", "Tmquick2", false, P::OverCanvas, 0, 60},
};

}  // namespace

std::span<const MenuDialogRow> MenuDialogTable() { return kDialogs; }

const MenuDialogRow& MenuDialogRowOf(MenuDialogId id) {
  for (const MenuDialogRow& r : kDialogs)
    if (r.id == id) return r;
  // An id without a row yields the first row, so the returned reference is valid in every case.
  return kDialogs[0];
}

const MenuDialogRow* MenuDialogOfAction(int number) {
  // Rows opened by a menu handler carry action 0; without this test a 0 would match the About row.
  if (number <= 0) return nullptr;
  for (const MenuDialogRow& r : kDialogs)
    if (r.action == number) return &r;
  return nullptr;
}

// With a window at 100,50 that is 1000 wide, QuarterWidth and dy 80 give 350,130. For a dialog 400
// wide, CentredOnWindow gives x 400 and AxisAngle x 300, a quarter of the dialog further left.
std::optional<QPoint> MenuDialogPosition(const MenuDialogRow& row, const DialogPlaceInput& in) {
  const int L = in.window.left(), T = in.window.top(), W = in.window.width();
  switch (row.place) {
    case P::Own: return std::nullopt;
    case P::Fixed: return QPoint(L + row.dx, T + row.dy);
    case P::QuarterWidth: return QPoint(L + W / 4, T + row.dy);
    case P::AfterToolPanel: return QPoint(L + in.toolPanelWidth + 10, T + row.dy);
    case P::CentredOnWindow: return QPoint(L + W / 2 - in.dialog.width() / 2, T + row.dy);
    // The product is formed before the division, because 3 / 4 on its own is 0 in integers.
    case P::AxisAngle: return QPoint(L + W / 2 - in.dialog.width() * 3 / 4, T + row.dy);
    // The canvas corner is already in screen coordinates, so the window's left and top are not
    // added.
    case P::OverCanvas: return in.canvasTopLeft + QPoint(0, row.dy);
  }
  // Each enumerator returns above; only a value outside the enum gets here, and it is treated like
  // Own.
  return std::nullopt;
}

QDialog* MakeMenuDialog(MenuDialogId id, TFKelvo1& window) {
  switch (id) {
    case I::Key: return new TFkey1(window);
    case I::Backset: return new Tbackset(window.Timer1, window.ProgramFile(), window.desktopPaths, &window);
    case I::About: return new TAboutBox(&window.PanelCanvas(), QDate::currentDate(), &window);
    case I::Cmblst: return new TCmblst1(window.MainSettingsFile(), window.DriveKakikomi, &window);
    case I::Kensa: return new TFkensa1(window.PanelCanvas(), QStringLiteral("TFKelvo1"), &window);
    case I::Grid: return new TFgrid1(window.PanelCanvas(), &window);
    case I::Zikukaku: return new TFZikukaku1(window.PanelCanvas(), &window);
    case I::MoziSet:
      return new TFMozi_set1(window.PanelCanvas().SunPo, window.DriveKakikomi, window.MainSettingsFile(), &window);
    case I::Setei2: return new TFsetei2(window.GroupLayerHost(), &window);
    case I::Mquick: return new Tmquick2(window);
    case I::Hensyu: return new TFHensyu1(window.PanelCanvas(), &window);
    case I::SunpoSet: return new TsunpoSet(window.PanelCanvas(), window.DriveKakikomi, window.MainSettingsFile(), &window);
    // Pages, PaintPages and Sendot end here, so a caller has to check for null before placing or
    // showing the result.
    default: return nullptr;
  }
}

// Repeats the ids of MakeMenuDialog without constructing anything. A dialog added to one switch
// must be added to the other, and the default branch keeps the compiler from pointing out a
// forgotten id.
bool MenuDialogBuilt(MenuDialogId id) {
  switch (id) {
    case I::Key:
    case I::Backset:
    case I::About:
    case I::Kensa:
    case I::Cmblst:
    case I::Grid:
    case I::Zikukaku:
    case I::Setei2:
    case I::Mquick:
    case I::MoziSet:
    case I::Hensyu:
    case I::SunpoSet:
      return true;
    default: return false;
  }
}

}  // namespace kelvo
