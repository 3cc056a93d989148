// The picture panel: its modes, the picture file and the clipboard picture, the frame's size
// with the kept aspect ratio and its base point.
#include "ui/panels/pictures/picture_panel.h"

#include "canvas/cad_box.h"
#include "canvas/panel_notifications.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/pictures/clipboard_picture_image.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace kelvo {
namespace {

// In the file dialog's own form: filters apart by ";;", the patterns of one filter by blanks.
const QString kOpenFilter = QStringLiteral(
    "すべて (*.gif *.jpg *.jpeg *.png *.bmp *.emf *.wmf *.tif *.tiff);;GIF 画像 (*.gif);;"
    "JPEG イメージファイル (*.jpg);;JPEG イメージファイル (*.jpeg);;Portable Network Graphics (*.png);;"
    "ビットマップ (*.bmp);;エンハンス メタファイル (*.emf);;メタファイル (*.wmf);;TIFF 画像 (*.tif);;TIFF 画像 (*.tiff)");
// The name typed under this filter does not settle the format: SpeedButton6Click picks the
// extension from the kind of clipboard data.
const QString kSaveFilter = QStringLiteral("画像ファイル (*.jpg *.jpeg *.wmf *.emf *.bmp)");

}  // namespace

// The index is the row of the base point list, so this order has to match that list. Row 4 is the
// centre, which SetUpState and a click on the label rely on. Rows outside 0 to 8, including Qt's
// -1 for no selection, also give the centre.
BKitan_bango KitenOfItem(int item) {
  static constexpr BKitan_bango kItems[9] = {Bhidariu, BhidariC, Bhidarid, BueC, Bcenter, BsitaC, BMigiu, BMigiC, BMigid};
  return item >= 0 && item < 9 ? kItems[item] : Bcenter;
}

// Finds the frame's two corners with the base point at the origin. The offset from the base point
// to the first corner is turned by the angle; the second corner is then W and H further on,
// without turning. With W 200, H 100, the centre as base point and angle 0, the offset is
// -100,-50, which gives the corners -100,-50 and 100,50.
void PictureFrameCorners(BKitan_bango kiten, double W, double H, double angle, Tpointdbl& d1, Tpointdbl& d2) {
  // Here the base point is the first corner itself, so the offset is zero and the angle has no
  // effect.
  if (kiten == Bhidarid) {
    d1 = {0, 0};
    d2 = {W, H};
    return;
  }
  double px = 0, py = 0;
  switch (kiten) {
    case Bcenter: px = -W / 2; py = -H / 2; break;
    case Bhidariu: py = -H; break;
    case BMigid: px = -W; break;
    case BMigiu: px = -W; py = -H; break;
    case BhidariC: py = -H / 2; break;
    case BMigiC: px = -W; py = -H / 2; break;
    case BueC: px = -W / 2; py = -H; break;
    case BsitaC: px = -W / 2; break;
    default: break;
  }
  d1 = RotateExact(angle, px, py);
  d2 = {d1.x + W, d1.y + H};
}

QString ClipboardPictureFileName(const QString& chosen, bool bitmap) {
  return ClipboardPictureFileName(chosen, bitmap ? QStringLiteral(".bmp") : QStringLiteral(".emf"));
}

// Cuts the lower-case name at the extension, if it is there, and appends the extension again. With
// ".bmp", "/Pics/Photo.BMP" becomes "/Pics/photo.bmp". A different extension is kept as part of
// the name: "Photo.jpg" with ".emf" gives "photo.jpg.emf".
QString ClipboardPictureFileName(const QString& chosen, const QString& extension) {
  const QFileInfo info(chosen);
  // Only the name is folded: the folder stays as chosen on a case-sensitive file system.
  QString name = info.fileName().toLower();
  if (const qsizetype at = name.indexOf(extension); at >= 0) name.truncate(at);
  // Measured with the untouched file name, because the folded one may already have been cut
  // shorter.
  const QString folder = chosen.left(chosen.size() - info.fileName().size());
  return folder + name + extension;
}

// Builds the row of controls and connects them. The canvas state and the frame size are set later,
// by SetUpState and ShowValues.
TFrame15::TFrame15(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const auto button = [this, row](const char* caption, const char* hint) {
    const QString h = QString::fromUtf8(hint);
    const bool statusOnly = h.startsWith(QLatin1Char('|'));
    QToolButton* b = PanelButton(this, QString::fromUtf8(caption), statusOnly ? h.mid(1) : h, statusOnly);
    row->addWidget(b);
    return b;
  };
  SpeedButton11 = button("ファイル画像", "|画像ﾌｧｲﾙを読み込む");
  SpeedButton6 = button("クリップ画像", "クリップボードの画像データをファイルに保存し、その画像を取り込む。");
  // A Qt button group is exclusive by default, so pressing one mode releases the other.
  auto* modes = new QButtonGroup(this);
  SpeedButton2 = button("移動", "|画像を移動する。");
  SpeedButton4 = button("ｻｲｽﾞ変更", "|配置した画像ｻｲｽﾞを変更する。");
  SpeedButton5 = button("指定消去", "|画像を個別に消去する。");
  SpeedButton7 = button("前面", "|画像を前面に移動する。");
  SpeedButton8 = button("背面", "|画像を背面に移動する。");
  const std::pair<QToolButton*, Sbuttontype> states[] = {{SpeedButton2, dtpictureMove},
                                                         {SpeedButton4, dtpictureKakudai},
                                                         {SpeedButton5, dtpictureDel},
                                                         {SpeedButton7, dtpicturezen},
                                                         {SpeedButton8, dtpicturehai}};
  for (const auto& [b, state] : states) {
    b->setCheckable(true);
    modes->addButton(b);
    // A mode whose canvas state is not in this program yet is offered disabled.
    b->setEnabled(host.PanelCanvas().handlers().Bound(state));
    // The move button is left out because SpeedButton2Click serves it and also restores the frame
    // size. The state is captured as a copy of its own, since the loop variable is gone by the
    // time of the click.
    if (b != SpeedButton2) connect(b, &QToolButton::clicked, this, [this, state = state] { Mode(state); });
  }
  SpeedButton2->setChecked(true);
  SpeedButton3 = button("全消去", "|全ての画像を消去する。");
  SpeedButton9 = button("設定", "設定フォームを開く");
  Label2 = new QLabel(QStringLiteral("画像幅"), this);
  row->addWidget(Label2);
  Label3 = new QLabel(QStringLiteral("BXH"), this);
  row->addWidget(Label3);
  ComboBCalc11 = new TComboBCalc(this);
  SetHint(ComboBCalc11, QStringLiteral("|図寸法　{縦横比固定の場合Ｙ方向自動計算]"));
  ComboBCalc11->SetHistory({QStringLiteral("0,0"), QStringLiteral("50,50"), QStringLiteral("70,70"),
                            QStringLiteral("100,100"), QStringLiteral("150,150"), QStringLiteral("200,200"),
                            QStringLiteral("250,250"), QStringLiteral("300,300")});
  ComboBCalc11->setEditText(QStringLiteral("1,1"));
  ComboBCalc11->setZerokyohi(true);
  ComboBCalc11->setWenter(false);
  row->addWidget(ComboBCalc11);
  CheckBox1 = new QCheckBox(QStringLiteral("縦横比固定"), this);
  SetHint(CheckBox1, QStringLiteral("|縦横比固定する。"));
  CheckBox1->setChecked(true);
  row->addWidget(CheckBox1);
  Label1 = new QLabel(QStringLiteral("基点"), this);
  row->addWidget(Label1);
  ComboBox1 = new TCombopiBox(this);
  SetHint(ComboBox1, QStringLiteral("|画像基準点変更"));
  row->addWidget(ComboBox1);
  row->addStretch(1);

  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame15::SpeedButton2Click);
  connect(SpeedButton11, &QToolButton::clicked, this, &TFrame15::SpeedButton11Click);
  connect(SpeedButton6, &QToolButton::clicked, this, &TFrame15::SpeedButton6Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame15::SpeedButton3Click);
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { host.OpenPictureSettings(); });
  // Uses the clicked signal, so only the user's own change is copied to the canvas. The size
  // already entered stays until the box is committed again; focus and selection go there for that.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] {
    host.PanelCanvas().SunPo.TateyokoHi = CheckBox1->isChecked() ? 1 : 0;
    ComboBCalc11->lineEdit()->selectAll();
    ComboBCalc11->setFocus();
  });
  connect(ComboBCalc11, &TComboBCalc::OnClick, this, &TFrame15::ComboBCalc11Click);
  // Enter commits the size and leaves the text selected for the next entry. Page and arrow keys
  // give the focus back to the canvas.
  connect(ComboBCalc11, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) {
      ComboBCalc11Click();
      ComboBCalc11->lineEdit()->setSelection(0, 40);
      ComboBCalc11->setFocus();
      ApplyBasePoint();
    } else if (CanvasKey(key)) {
      host.FocusCanvas();
    }
  });
  // Qt emits activated only when the user picks a row. Code that calls setCurrentIndex must
  // therefore update the base point itself, as SetUpState, kiten_r_hen and eventFilter do.
  connect(ComboBox1, &QComboBox::activated, this, [this](int) {
    ComboBox1Change();
    if (!ComboBCalc11->hasFocus()) ComboBCalc11->setFocus();
  });
  connect(ComboBox1, &TCombopiBox::QubuClick, this, [this](QObject*) { kiten_r_hen(); });
  ComboBox1->installEventFilter(this);
  // A QLabel has no click signal, so its mouse release is caught in eventFilter.
  Label1->installEventFilter(this);
}

QList<QComboBox*> TFrame15::StoredBoxes() const { return {ComboBCalc11}; }

// Starts in the move mode with no rotation and the centre as base point. Kiten_ichi is set by hand
// because setCurrentIndex does not raise the signal that leads to ComboBox1Change.
void TFrame15::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtpictureMove);
  c.SunPo.TateyokoHi = 1;
  c.SunPo.H_kakudo = 0;
  ComboBox1->setCurrentIndex(4);
  Kiten_ichi = Bcenter;
}

void TFrame15::ShowValues() {
  // Loading and clearing pictures wait for the window to offer them.
  SpeedButton11->setEnabled(static_cast<bool>(loading.pictureAdd));
  SpeedButton6->setEnabled(static_cast<bool>(loading.pictureAdd));
  SpeedButton3->setEnabled(static_cast<bool>(loading.picture_cls));
  TcadBox& c = host.PanelCanvas();
  // A stored width whose whole part is 0, such as 0.7, is replaced by 200.
  if (std::trunc(c.SunPo.FmP_x) == 0) c.SunPo.FmP_x = 200;
  // Only one width is remembered, so the frame starts as a square and the kept aspect ratio as 1,
  // until a picture reports its own size or a free pair is entered.
  x1 = y1 = x2 = y2 = c.SunPo.FmP_x;
  ComboBCalc11->setEditText(FormatG(c.SunPo.FmP_x) + QLatin1Char(',') + FormatG(c.SunPo.FmP_x));
  ComboBCalc11->Anser_B = ComboBCalc11->Anser_H = c.SunPo.FmP_x;
  ComboBCalc11->Atai_Set();
}

QWidget* TFrame15::FirstBox() const { return ComboBCalc11; }

// The panel has no wheel of its own: a turn is left to the window.
void TFrame15::wheelEvent(QWheelEvent* event) { event->ignore(); }

void TFrame15::Mode(Sbuttontype state) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(state);
}

// Brings back the size last set by ComboBCalc11Click or CadMessage as the working size, besides
// switching the canvas to moving.
void TFrame15::SpeedButton2Click() {
  host.PanelCanvas().SwitchCommand(dtpictureMove);
  x1 = x2 = S_x;
  y1 = y2 = S_y;
  host.RefreshDrawingContent();
}

// Both ways of loading a picture end here. The canvas is switched to moving before the picture is
// added.
void TFrame15::Added(const QString& file) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtpictureMove);
  if (loading.pictureAdd) loading.pictureAdd(file);
  // Whether or not the picture was added, loading ends in the move mode.
  PressModeButton(SpeedButton2);
}

void TFrame15::SpeedButton11Click() {
  const std::optional<QString> file = dialogs().fileName(false, QString(), kOpenFilter, QString());
  if (!file || file->isEmpty()) return;
  Added(*file);
}

// Saves the clipboard picture to a file first and then loads that file, just like one picked by
// hand. A cancelled dialog ends it quietly; an empty clipboard or a failed save gives a message,
// and no picture is added.
void TFrame15::SpeedButton6Click() {
  const std::optional<ClipboardPicture> picture = clipboard().picture();
  if (!picture) {
    dialogs().message(QStringLiteral("ｸﾘｯﾌﾟﾎﾟｰﾄﾞに画像(bmp,emf)ﾃﾞｰﾀｰがありません。"), MsgKind::Information);
    return;
  }
  const std::optional<QString> chosen =
      dialogs().fileName(true, QString(), kSaveFilter, QString());
  if (!chosen || chosen->isEmpty()) return;
  // A metafile is saved as it came, an EMF as ".emf" and a WMF as ".wmf"; a bitmap as a BMP.
  using Metafile = ClipboardPicture::Metafile;
  const Metafile kind = picture->metafile;
  const QString file = ClipboardPictureFileName(
      *chosen, kind == Metafile::Emf   ? QStringLiteral(".emf")
               : kind == Metafile::Wmf ? QStringLiteral(".wmf")
                                       : QStringLiteral(".bmp"));
  bool saved = false;
  if (kind != Metafile::None) {
    // The file in place is replaced only once the new one is complete.
    QSaveFile out(file);
    // A short write counts as a failure, and so does a failed commit. Without the commit,
    // QSaveFile drops what was written and the old file remains.
    saved = out.open(QIODevice::WriteOnly) && out.write(picture->metafileBytes) == picture->metafileBytes.size() &&
            out.commit();
  } else {
    const QImage image = ClipboardPictureImage(*picture);
    // An image that could not be decoded is null and counts as not saved. The conversion to RGB888
    // drops any alpha channel.
    saved = !image.isNull() && image.convertToFormat(QImage::Format_RGB888).save(file, "BMP");
  }
  if (!saved) {
    dialogs().message(QStringLiteral("画像を保存できません: ") + file, MsgKind::Error);
    return;
  }
  Added(file);
}

// Clears the pictures only after an explicit OK, then has the drawing refreshed.
void TFrame15::SpeedButton3Click() {
  if (dialogs().message(QStringLiteral("復活はできません！よろしいですか？"), MsgKind::Warning, MsgButtons::OkCancel) !=
      MsgAnswer::Ok)
    return;
  if (loading.picture_cls) loading.picture_cls();
  host.RefreshDrawingContent();
}

void TFrame15::ComboBCalc11Click() {
  const double b = ComboBCalc11->Anser_B, h = ComboBCalc11->Anser_H;
  if (CheckBox1->isChecked()) {
    // Must be taken before x1 and y1 are overwritten, as it comes from the previous size. A
    // previous width of 0 gives the ratio 1 instead of a division by zero.
    const double r = x1 == 0 ? 1 : y1 / x1;
    x1 = x2 = S_x = b;
    y1 = y2 = S_y = b * r;
    ComboBCalc11->Anser_B = x1;
    ComboBCalc11->Anser_H = y1;
    ComboBCalc11->setEditText(FormatF(x1, 0) + QLatin1Char(',') + FormatF(y1, 0));
  } else {
    x1 = x2 = S_x = b;
    y1 = y2 = S_y = h;
  }
  // The width is kept in the canvas record, where ShowValues finds it the next time it runs.
  host.PanelCanvas().SunPo.FmP_x = x1;
  ApplyBasePoint();
}

void TFrame15::ComboBox1Change() {
  Kiten_ichi = KitenOfItem(ComboBox1->currentIndex());
  ApplyBasePoint();
}

// Recomputes the frame corners in the canvas record from the present size, angle and base point.
// It has to run after a change to any of these, or the canvas keeps the old frame.
void TFrame15::ApplyBasePoint() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  PictureFrameCorners(Kiten_ichi, x1, y1, s.H_kakudo, s.H_D1, s.H_D2);
}

// Lets the user pick the base point in a small window near the mouse pointer. KitenNo carries the
// list row in and the choice out; it is read after the modal call returns, while the picker still
// exists.
void TFrame15::kiten_r_hen() {
  ComboBCalc11->setFocus();
  TFkyubu1 picker(this);
  const QPoint at = QCursor::pos();
  // Puts the pointer a third of the way across the picker and 6 pixels above its middle: a 90 x 90
  // picker with the pointer at 500,400 opens at 470,361.
  picker.move(at.x() - picker.width() / 3, at.y() - picker.height() / 2 + 6);
  picker.KitenNo = ComboBox1->currentIndex();
  picker.kaku_hyouzi = false;
  dialogs().modal(picker);
  ComboBox1->setCurrentIndex(picker.KitenNo);
  ComboBox1Change();
}

// Takes over the size of a picture that changed on the canvas. Returns true only for that
// notification, so the caller can tell that other codes were not handled.
bool TFrame15::CadMessage(int code) {
  if (code != panel_note::kPictureChanged) return false;
  const RkoteiSun& s = host.PanelCanvas().SunPo;
  // The new size is stored before ComboBCalc11Click runs, so the ratio used there is the picture's
  // own. For 160 x 120 it is 0.75 and the height stays 120; with the old frame's ratio the picture
  // would be distorted.
  x1 = x2 = S_x = s.b_x;
  y1 = y2 = S_y = s.b_y;
  ComboBCalc11->Anser_B = s.b_x;
  ComboBCalc11->Anser_H = s.b_y;
  ComboBCalc11->setEditText(FormatG(s.b_x) + QLatin1Char(',') + FormatG(s.b_y));
  ComboBCalc11Click();
  ComboBCalc11->lineEdit()->selectAll();
  ComboBCalc11->setFocus();
  return true;
}

// Releasing the mouse on the label sets the base point back to the centre. On the base point list,
// page and arrow keys move the focus to the canvas and are swallowed, as the list would otherwise
// change its row with them.
bool TFrame15::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Label1 && e->type() == QEvent::MouseButtonRelease) {
    ComboBox1->setCurrentIndex(4);
    ComboBox1Change();
  } else if (watched == ComboBox1 && e->type() == QEvent::KeyPress && CanvasKey(static_cast<QKeyEvent*>(e)->key())) {
    host.FocusCanvas();
    return true;
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
