// The group and layer overview: the 4 x 4 grid of thumbnails, its clicks, the state and name
// boxes, the scale and paper boxes, the bulk edit with its undo, and applying on closing.
#include "ui/main/group_layer_overview.h"

#include "canvas/cad_box.h"
#include "canvas/selection/group_layer_bulk.h"
#include "drawing/drawing.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "settings/global_records.h"
#include "settings/group_layer_sections.h"
#include "ui/controls/layer_bar.h"
#include "ui/controls/value_box.h"
#include "ui/main/group_layer_edit_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kelvo {
namespace {

// Shows the sixteen groups, or the sixteen layers of the write group, as thumbnails and lets the
// user change their states, names, scales and contents. Fill sorts the canvas's elements by index
// into one renderer per cell, and PaintCell draws each renderer on a picture that it keeps until
// something relevant changes. The visibility states are working copies taken from the layer bar in
// the constructor and handed back by ApplyAndClose. Names, scales, bulk edits and a newly chosen
// write cell reach the canvas at once.
constexpr int kGridLine = 2;
const QColor kTeal(0, 128, 128);
const QColor kFuchsia(255, 0, 255);

// A status panel that draws its own mark (a filled square or a cross the colour of the grid's
// marks, as high as the panel) before its text, so the legend shows what the cells show.
class LegendPanel : public QLabel {
 public:
  enum class Mark { None, Square, Cross };
  LegendPanel(Mark mark, QColor colour, QWidget* parent) : QLabel(parent), mark_(mark), colour_(colour) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (mark_ == Mark::None) return QLabel::paintEvent(e);
    QPainter p(this);
    const int h = height();
    // The mark is a square 4 pixels smaller than the panel's height: at height 20 it is 16 x 16
    // and the text starts at x = 23.
    const QRect box(2, 2, h - 4, h - 4);
    if (mark_ == Mark::Square) {
      p.fillRect(box, colour_);
    } else {
      p.setPen(QPen(colour_, 2));
      p.drawLine(box.topLeft(), box.bottomRight());
      p.drawLine(box.topRight(), box.bottomLeft());
    }
    p.setPen(Qt::black);
    p.drawText(QRect(h + 3, 1, width() - h - 3, h - 1), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

 private:
  Mark mark_;
  QColor colour_;
};

// The grid of thumbnails: it paints through the dialog and hands its presses to it.
class OverviewGrid : public QWidget {
 public:
  explicit OverviewGrid(TFLgh1& d) : QWidget(&d), d_(d) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (int cell = 0; cell < 16; ++cell) d_.PaintCell(p, cell);
  }
  // A press on a line between cells gives cell -1, which CellPress ignores.
  void mousePressEvent(QMouseEvent* e) override { d_.CellPress(e->button(), d_.CellAt(e->position().toPoint())); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The focus moves on release and not on press: PaintCell fills in the name only while Edit1
    // has no focus, so the repaint after the press can still show the new cell's name.
    if (e->button() == Qt::RightButton) d_.Edit1->setFocus();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)
      d_.ApplyAndClose();
  }
  void resizeEvent(QResizeEvent*) override { update(); }

 private:
  TFLgh1& d_;
};

}  // namespace


TCheck TFLgh1::CycleState(TCheck s) { return NextState(s); }

void TFLgh1::RecomputeReadStates() {
  for (int g = 0; g < 16; ++g)
    for (int l = 0; l < 16; ++l) {
      // The layers of all groups share one table of 256 entries: group 2, layer 5 is entry 37.
      const int m = g * 16 + l;
      // The minimum works on the order of the TCheck values, so a layer never reads higher than
      // its group.
      Read_Check[m] = std::min(LGCheck[g], LCheck[m]);  // the layer bar's rule
    }
}

// The canvas and the bar of the host are used right here and must be set; its callbacks may be
// empty and are tested before each call. The constructor fills no cells: until Data_G_yomu or
// Data_L_yomu runs, the grid paints without thumbnails.
TFLgh1::TFLgh1(OverviewHost host, QWidget* parent)
    : PointerLeaveDialog(parent, kOverviewKeepZone), host_(std::move(host)) {
  setWindowTitle(QStringLiteral("ｸﾞﾙ-ﾌﾟ・ﾚｲﾔ別表示"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
  TcadBox& c = *host_.canvas;
  TLeiya& bar = *host_.bar;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(2, 2, 2, 2);
  auto button = [panel, row](const char* caption) {
    auto* b = new QToolButton(panel);
    b->setText(QString::fromUtf8(caption));
    row->addWidget(b);
    return b;
  };
  SpeedButton6 = button("閉じる");
  SpeedButton1 = button("ｸﾞﾙ-ﾌﾟ表示");
  SpeedButton2 = button("ﾚｲﾔ表示");
  SpeedButton1->setCheckable(true);
  SpeedButton2->setCheckable(true);
  // The two mode buttons release each other because they are checkable and share a parent.
  SpeedButton1->setAutoExclusive(true);
  SpeedButton2->setAutoExclusive(true);
  SpeedButton7 = button("編集");
  SpeedButton8 = button("元に戻す");
  SpeedButton8->setEnabled(false);
  SpeedButton4 = button("全非表示×");
  SpeedButton3 = button("全編集可○");
  SpeedButton5 = button("全編集不可△");
  row->addWidget(new QLabel(QStringLiteral("名　称"), panel));
  Edit1 = new QLineEdit(panel);
  Edit1->setToolTip(QStringLiteral("ENTERで確定"));
  row->addWidget(Edit1);
  Label2 = new QLabel(QStringLiteral("S=1/"), panel);
  row->addWidget(Label2);
  ComboCalc1 = new TComboCalc(panel);
  ComboCalc1->addItems({"1", "5", "10", "20", "25", "30", "50", "100", "200", "250", "300", "500", "600", "800",
                        "1000", "0.5", "0.3", "0.2", "0.1"});
  ComboCalc1->setZerokyohi(true);
  row->addWidget(ComboCalc1);
  row->addWidget(new QLabel(QStringLiteral(" 用紙 "), panel));
  Papabox2 = new QComboBox(panel);
  Papabox2->addItems({"A0", "A1", "A2", "A3", "A4", "2A", "3A", "4A", "5A", "10m", "50m", "100m"});
  row->addWidget(Papabox2);
  row->addStretch();
  column->addWidget(panel);
  DrawGrid1 = new OverviewGrid(*this);
  DrawGrid1->setFocusPolicy(Qt::StrongFocus);
  DrawGrid1->setMinimumSize(400, 300);
  column->addWidget(DrawGrid1, 1);
  auto* status = new QWidget(this);
  auto* statusRow = new QHBoxLayout(status);
  statusRow->setContentsMargins(2, 0, 2, 0);
  const int widths[5] = {100, 240, 130, 130, 50};
  using Mark = LegendPanel::Mark;
  const Mark marks[5] = {Mark::None, Mark::Square, Mark::Cross, Mark::Cross, Mark::None};
  const QColor colours[5] = {Qt::black, kTeal, kFuchsia, Qt::yellow, Qt::black};
  for (int i = 0; i < 5; ++i) {
    StatusPanels[i] = new LegendPanel(marks[i], colours[i], status);
    StatusPanels[i]->setFixedWidth(widths[i]);
    statusRow->addWidget(StatusPanels[i]);
  }
  StatusPanels[1]->setText(QStringLiteral("書込ｸﾞﾙ-ﾌﾟ･ﾚｲﾔ (右ｸﾘｯｸ位置変更)"));
  StatusPanels[2]->setText(QStringLiteral("非表示(左ｸﾘｯｸ)"));
  StatusPanels[3]->setText(QStringLiteral("編集不可(左ｸﾘｯｸ)"));
  statusRow->addStretch();
  column->addWidget(status);
  // Clicks on the bare surface of both bars pass through eventFilter, which closes the dialog.
  panel->installEventFilter(this);
  status->installEventFilter(this);

  // Creation: copies of the bar's states and write positions.
  QPalette pal = DrawGrid1->palette();
  const uint32_t bg = c.drawSettings.Color;
  pal.setColor(QPalette::Window, ColorFromRef(bg));
  DrawGrid1->setPalette(pal);
  // From here on the dialog works on its own copies of the states, and the bar's stay unchanged
  // until ApplyAndClose.
  LGCheck = bar.LGCheck;
  FR_ban = bar.FR_ban;
  Read_Check = bar.Read_Check;
  LCheck = bar.LCheck;
  FRG_ban = static_cast<uint8_t>(c.FWriteGrupe_No() & 15);
  // For the write group, the canvas's write layer replaces the one copied from the bar.
  FR_ban[FRG_ban] = c.FWriteReiya_No() & 15;
  // The scale, the paper and the status are set before the signals are connected, so none of this
  // starts a scale change or a refill.
  ComboCalc1->setEditText(FormatG(c.FGrupe_Scale()[FRG_ban]));
  ComboCalc1->Anser = c.FGrupe_Scale()[FRG_ban];
  Papabox2->setCurrentIndex(std::clamp(host_.paperItem, 0, 11));
  ShowStatus();

  connect(SpeedButton6, &QToolButton::clicked, this, [this] { ApplyAndClose(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { Data_G_yomu(PaperOfItem(Papabox2->currentIndex())); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { Data_L_yomu(PaperOfItem(Papabox2->currentIndex())); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { AllStates(OON2); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { AllStates(OFF); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { AllStates(OON1); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { BulkEdit(); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { UndoClick(); });
  connect(Papabox2, &QComboBox::currentIndexChanged, this, [this] {
    Refill();
    Edit1->setFocus();
  });
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { NameEnter(); });
  // The box tells plain numbers as they are typed; Enter also applies texts with a point
  // ("0.5"), which it does not tell.
  connect(ComboCalc1, &CalcComboBase::OnChange, this, [this] { ScaleChange(ComboCalc1->Anser); });
  connect(ComboCalc1, &CalcComboBase::OnKeyUp, this, [this](int key) {
    if (IsEnterKey(key)) ScaleChange(ComboCalc1->Anser);
  });
  connect(ComboCalc1, &CalcComboBase::OnSelect, this, [this] { ScaleChange(ComboCalc1->Anser); });
  Edit1->installEventFilter(this);
  ComboCalc1->installEventFilter(this);
}

TFLgh1::~TFLgh1() = default;

// Rebuilds all sixteen renderers for the chosen mode. It runs again after every change that can
// alter which elements exist or which cell they belong to.
void TFLgh1::Fill(bool groups, int paper) {
  TcadBox& c = *host_.canvas;
  Gen_hyouzi = groups;
  (groups ? SpeedButton1 : SpeedButton2)->setChecked(true);
  const Tdrawinp& store = c.MyDraw1();
  const uint8_t wg = FRG_ban;
  // PaintCell compares this count with the one stored in each picture, so a refill makes all
  // pictures out of date.
  ++filled_;
  for (auto& r : MyDraw) {
    r = std::make_unique<TZukeiDraw>();
    r->irocopy(c.Pen_color(), 256);
    r->FFPapa_No = static_cast<uint8_t>(std::clamp(paper, 0, 255));
  }
  // Each renderer is sized once for its share of the drawing.
  std::array<size_t, 16> counts{};
  // This filter must match the one in the filling loop below, or the reserved sizes would not fit
  // what is added.
  for (const Rdata& d : store.Fdata)
    if (d.glp <= 15 && d.lay <= 15 && (groups || d.glp == wg)) ++counts[groups ? d.glp : d.lay];
  for (int i = 0; i < 16; ++i) MyDraw[i]->ReserveIndices(counts[i]);
  // The cells name the canvas's elements by index: nothing is copied.
  const int32_t n = static_cast<int32_t>(store.Fdata.size());
  for (int32_t i = 0; i < n; ++i) {
    const Rdata& d = store.Fdata[size_t(i)];
    // Elements with a group or layer number above 15 belong to no cell and are left out.
    if (d.glp > 15 || d.lay > 15) continue;
    int cell;
    // An element of group 3, layer 7 goes to cell 3 in group mode. In layer mode it goes to cell 7
    // if 3 is the write group and is skipped otherwise.
    if (groups) cell = d.glp;
    else if (d.glp == wg) cell = d.lay;
    else continue;
    MyDraw[cell]->GL_AddFrom(store, i);
  }
  // All cells have the same size, so the first one serves for every renderer. PaintCell sets the
  // size again, which covers a later resize.
  const QRect r = CellRect(0);
  for (auto& t : MyDraw) {
    t->Sa_width = r.width();
    t->Sa_Height = r.height();
    t->bai_kei(0.98);
  }
  DrawGrid1->update();
}

void TFLgh1::Data_G_yomu(int paper) { Fill(true, paper); }
void TFLgh1::Data_L_yomu(int paper) { Fill(false, paper); }
void TFLgh1::Refill() { Fill(Gen_hyouzi, PaperOfItem(Papabox2->currentIndex())); }

// Cells are equal, with kGridLine pixels between them. A grid of 400 x 300 gives cells of 97 x 72,
// so cell 11 (column 3, row 2) starts at (297, 148). The lower limit of 1 keeps a cell from being
// empty in a tiny grid.
QRect TFLgh1::CellRect(int cell) const {
  const int cw = std::max(1, (DrawGrid1->width() - 4 * kGridLine - 2) / 4);
  const int ch = std::max(1, (DrawGrid1->height() - 4 * kGridLine - 2) / 4);
  const int col = cell % 4, row = cell / 4;
  return QRect(col * (cw + kGridLine), row * (ch + kGridLine), cw, ch);
}

int TFLgh1::CellAt(QPoint p) const {
  for (int cell = 0; cell < 16; ++cell)
    if (CellRect(cell).contains(p)) return cell;
  // The point lies on a line between cells or in the unused rest at the right or bottom edge.
  return -1;
}

// The cell that stands for the write position: the write group itself, or that group's write
// layer.
int TFLgh1::CurrentCell() const { return Gen_hyouzi ? FRG_ban : FR_ban[FRG_ban]; }

// Paints one cell from back to front: ground, thumbnail, state cross, caption. The current cell
// also brings the name and scale boxes up to date, so a change of the write cell needs only a
// repaint of the grid.
void TFLgh1::PaintCell(QPainter& p, int cell) {
  const QRect r = CellRect(cell);
  const bool current = cell == CurrentCell();
  p.fillRect(r, current ? kTeal : DrawGrid1->palette().color(QPalette::Window));
  // The drawing's names, whole.
  const LayerNames& names = host_.canvas->drawing().names;
  if (current) {
    // A scale belongs to a whole group, so its box works in group mode only.
    Label2->setEnabled(Gen_hyouzi);
    ComboCalc1->setEnabled(Gen_hyouzi);
    const QString name = Gen_hyouzi ? names.group[FRG_ban] : names.layer[FRG_ban * 16 + cell];
    // A box with the focus is left alone, or a repaint would overwrite what the user is typing.
    if (!Edit1->hasFocus()) Edit1->setText(Trim(name));
    if (Gen_hyouzi && !ComboCalc1->hasFocus())
      ComboCalc1->setEditText(FormatG(host_.canvas->FGrupe_Scale()[FRG_ban]));
  }
  // Thumbnail, drawn on the cell's colour. Cells filled from a drawing the canvas has since
  // replaced are filled again first: their indices name the old one's elements.
  if (MyDraw[cell] && MyDraw[cell]->Source() && MyDraw[cell]->Source() != &host_.canvas->MyDraw1()) Refill();
  if (MyDraw[cell]) {
    // Taken only after the possible Refill above, which replaces the renderers and would leave an
    // earlier reference dangling.
    TZukeiDraw& t = *MyDraw[cell];
    const QColor fill = current ? kTeal : DrawGrid1->palette().color(QPalette::Window);
    t.Sa_width = r.width();
    t.Sa_Height = r.height();
    t.bai_kei(0.98);
    // The cell is drawn on its own picture, kept until its size, colour, view, flavour or the
    // drawing change. The antialiased pass draws only the cell's group (the write group in
    // layer mode) and nothing when the occupancy table says the cell is empty.
    const bool smooth = host_.canvas->drawSettings.FDi2D_han;
    const int32_t glp = Gen_hyouzi ? cell : FRG_ban;
    // Entry 16 of a row in the occupancy table stands for the whole group, entries 0 to 15 for its
    // layers.
    const int32_t index = Gen_hyouzi ? host_.bar->leyson[cell][16] : host_.bar->leyson[FRG_ban][cell];
    CellPicture& pic = pictures_[cell];
    const uint64_t generation = host_.canvas->MyDraw1().Fdata.Generation();
    // A new picture has an empty image while a cell is at least 1 x 1, so the first paint always
    // draws.
    if (pic.image.size() != r.size() || pic.fill != fill || pic.smooth != smooth || pic.index != index ||
        pic.glp != glp || pic.bairitu != t.bairitu || pic.generation != generation || pic.filled != filled_) {
      pic.image = QImage(r.size(), QImage::Format_RGB32);
      pic.image.fill(fill);
      DeviceContext dc(&pic.image);
      dc.antialiased = smooth;
      // The picture has its own origin, so the thumbnail is drawn at (0, 0) and placed in the grid
      // by drawImage.
      const QRect local(0, 0, r.width(), r.height());
      dc.BeginDraw();
      if (smooth) t.Drawit2d(dc, index, glp, Gen_hyouzi ? 16 : cell, local, 1);
      else t.Drawit2(dc, local, 1);
      dc.EndDraw();
      // These values describe what was just drawn, and the next paint compares against them. A
      // value that affects the thumbnail must be both stored here and tested above, or an old
      // picture stays on screen.
      pic.fill = fill, pic.smooth = smooth, pic.index = index, pic.glp = glp, pic.bairitu = t.bairitu;
      pic.generation = generation, pic.filled = filled_;
    }
    p.drawImage(r.topLeft(), pic.image);
  }
  // The cross shows the cell's own state and not the combined one: in layer mode a layer that is
  // OON2 has no cross even if its group is OFF.
  const TCheck own = Gen_hyouzi ? LGCheck[cell] : LCheck[FRG_ban * 16 + cell];
  if (own != OON2) {
    p.setPen(QPen(own == OFF ? kFuchsia : QColor(Qt::yellow), 2));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
  }
  const auto& content = host_.bar->leyson;
  QString caption;
  if (Gen_hyouzi) {
    const QString mark = content[cell][16] != 0 ? QStringLiteral("※") : QString();
    caption = Format(QStringLiteral("%sｸﾞﾙ-ﾌﾟ[%s] 1/%g[%s"),
                     {mark, GroupLayerDigit(cell), host_.canvas->FGrupe_Scale()[cell], Trim(names.group[cell])});
  } else {
    const QString mark = content[FRG_ban][cell] != 0 ? QStringLiteral("※") : QString();
    caption = mark + QStringLiteral("ﾚｲﾔ(") + GroupLayerDigit(cell) + QStringLiteral(")") +
              Trim(names.layer[FRG_ban * 16 + cell]);
  }
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  f.setPixelSize(14);
  p.setFont(f);
  // boundingRect is relative to the text's baseline, so it is moved to the same baseline that
  // drawText uses below. The ground then covers exactly the caption, yellow for groups and white
  // for layers.
  const QRect text = p.fontMetrics().boundingRect(caption).translated(r.left() + 2, r.top() + 1 + p.fontMetrics().ascent());
  p.fillRect(text, Gen_hyouzi ? QColor(Qt::yellow) : QColor(Qt::white));
  p.setPen(Qt::black);
  p.drawText(r.left() + 2, r.top() + 1 + p.fontMetrics().ascent(), caption);
}

void TFLgh1::ShowStatus() {
  StatusPanels[0]->setText(Format(QStringLiteral(" 書込ｸﾞﾙ-ﾌﾟ [ %s ]"), {GroupLayerDigit(FRG_ban)}));
}

// A right press makes the cell the write group or write layer; a left press moves its state one
// step on. Other buttons do nothing.
void TFLgh1::CellPress(Qt::MouseButton button, int cell) {
  if (cell < 0 || cell > 15) return;
  TcadBox& c = *host_.canvas;
  TLeiya& bar = *host_.bar;
  if (button == Qt::RightButton) {
    if (Gen_hyouzi) {
      FRG_ban = static_cast<uint8_t>(cell);
      // The write position goes to the canvas and the bar immediately, while the states stay in
      // the dialog's copies.
      c.FWriteGrupe_No() = FRG_ban;
      bar.FWriteGrupe_No = FRG_ban;
      // The write group must be editable, whatever state it had before; the same holds for the
      // write layer below.
      LGCheck[cell] = OON2;
      ShowStatus();
    } else {
      FR_ban[FRG_ban] = static_cast<uint8_t>(cell);
      c.FWriteReiya_No() = static_cast<uint8_t>(cell);
      bar.FWriteReiya_No = static_cast<uint8_t>(cell);
      LCheck[FRG_ban * 16 + cell] = OON2;
    }
    // A group's state affects all sixteen of its layers, so the combined table is computed anew.
    RecomputeReadStates();
  } else if (button == Qt::LeftButton) {
    // The write group and the write layer keep their state.
    if (cell == CurrentCell()) return;
    TCheck& s = Gen_hyouzi ? LGCheck[cell] : LCheck[FRG_ban * 16 + cell];
    s = CycleState(s);
    RecomputeReadStates();
  } else {
    return;
  }
  DrawGrid1->update();
}

void TFLgh1::AllStates(TCheck state) {
  if (Gen_hyouzi) {
    // The write group always ends as OON2: with write group 4, OFF hides the other fifteen groups
    // and leaves group 4 editable.
    for (int g = 0; g < 16; ++g) LGCheck[g] = state == OON2 || g == FRG_ban ? OON2 : state;
    RecomputeReadStates();
  } else {
    for (int l = 0; l < 16; ++l) {
      // Only the write group's layers change: for write group 2 these are entries 32 to 47. Its
      // write layer stays OON2.
      const int m = FRG_ban * 16 + l;
      LCheck[m] = Read_Check[m] = state == OON2 || l == FR_ban[FRG_ban] ? OON2 : state;
    }
  }
  DrawGrid1->update();
}

void TFLgh1::NameEnter() {
  // The drawing holds the names whole: its file is saved with them (a file whose record holds
  // fewer bytes says so when it is saved).
  LayerNames& names = host_.canvas->drawing().names;
  if (Gen_hyouzi) {
    // Stored as typed; blanks at the ends are trimmed only for display.
    names.group[FRG_ban] = Edit1->text();
  } else {
    const int m = FRG_ban * 16 + FR_ban[FRG_ban];
    names.layer[m] = Edit1->text();
  }
  // A name shows only in the cell captions, which are painted from the names: the pictures stay.
  DrawGrid1->update();
}

void TFLgh1::ScaleChange(double value) {
  TcadBox& c = *host_.canvas;
  const double old = c.FGrupe_Scale()[FRG_ban];
  // Written this way, the test also refuses NaN besides zero and negative values. A difference
  // below 1e-6 counts as no change, so Enter after the typed number was already applied does
  // nothing.
  if (!(value > 0) || std::fabs(value - old) < 1e-6) return;
  if (host_.rescaleWriteGroup) {
    host_.rescaleWriteGroup(value);  // which measures the texts again
  } else {
    c.FGrupe_Scale()[FRG_ban] = value;
    // The factor is the old scale over the new one: going from 1/50 to 1/100 passes 0.5.
    Scale_henkouAll(c, FRG_ban, old / value);
    c.Moziokosahen();
  }
  if (Gen_hyouzi) Refill();
}

// Gets the choice from the host's askBulk if there is one and from the edit dialog otherwise, then
// runs it on whole groups or on layers of the write group, depending on the mode.
void TFLgh1::BulkEdit() {
  uint8_t op = hensyuNo;
  int from = 0, to = 0;
  bool confirmed;
  if (host_.askBulk) {
    confirmed = host_.askBulk(op, from, to);
  } else {
    TFsetei3 d(this);
    d.hensyubtn = op;
    d.exec();
    confirmed = d.Hantei;
    op = d.Copy_Select;
    from = d.Motoindex;
    to = d.Atoindex;
  }
  // Remembered even after a cancel, so the next dialog opens with this operation.
  hensyuNo = op;
  // A callback can return any numbers, and they index the scales and the four words below, so they
  // are checked here for both sources.
  if (!confirmed || from < 0 || from > 15 || to < 0 || to > 15 || op > 3) return;
  TcadBox& c = *host_.canvas;
  const QString word = QStringList{"複写", "移動", "消去", "入替"}[op];
  if (Gen_hyouzi) {
    // Erase has no destination, so there is no second scale to compare. For the others, the user
    // must agree when the scales differ by more than 1e-5.
    if (op != 2 && std::fabs(c.FGrupe_Scale()[from] - c.FGrupe_Scale()[to]) > 1e-5) {
      const QString text = word + QStringLiteral("元ｽｹ-ﾙと") + word + QStringLiteral("先ｽｹ-ﾙが異なっています！") +
                           QStringLiteral("\n\r\n\rこのまま強制") + word + QStringLiteral("してもよろしいですか？");
      if (dialogs().message(text, MsgKind::Question, MsgButtons::OkCancel) != MsgAnswer::Ok) return;
    }
    All_GlLayCopyMove(c, true, op, static_cast<uint8_t>(from), static_cast<uint8_t>(from),
                      static_cast<uint8_t>(to), static_cast<uint8_t>(to));
  } else {
    // In layer mode both sides lie in the write group, and only the layer numbers differ.
    All_GlLayCopyMove(c, false, op, FRG_ban, static_cast<uint8_t>(from), FRG_ban, static_cast<uint8_t>(to));
  }
  // The edit can change the element list, so the indices held by the cells are collected again.
  Refill();
  SpeedButton8->setEnabled(true);
  Tdrawinp& store = c.MyDraw1();
  store.senmozikaku();
  // The bar gets the new occupancy, sixteen layers and the group entry for each group. PaintCell
  // reads it from the bar, and the repaint requested by Refill comes only after this method has
  // returned to the event loop.
  for (int g = 0; g < 16; ++g)
    for (int e = 0; e <= 16; ++e) host_.bar->leyson[g][e] = store.Fleyson[LeysonIndex(g, e)];
}

void TFLgh1::UndoClick() {
  if (host_.undo) host_.undo();
  // The cells hold indices into the element list, so they are collected again after the host has
  // undone the edit.
  Refill();
}

// The one way out of the dialog: the close button, Enter and Esc in the grid, clicks on the bars
// and closing the window all end here. None of them discards the changes.
void TFLgh1::ApplyAndClose() {
  // Several of these paths can follow one another, such as a close event after accept, and the
  // states must be handed over only once.
  if (applied_) return;
  applied_ = true;
  TcadBox& c = *host_.canvas;
  TLeiya& bar = *host_.bar;
  // A write number above 15 would index past the tables below and is replaced by 0.
  if (FRG_ban > 15) FRG_ban = 0;
  if (FR_ban[FRG_ban] > 15) FR_ban[FRG_ban] = 0;
  if (host_.showScale) host_.showScale(c.FGrupe_Scale()[FRG_ban]);
  c.FWriteGrupe_No() = FRG_ban;
  c.FWriteReiya_No() = FR_ban[FRG_ban];
  bar.FWriteGrupe_No = FRG_ban;
  bar.FWriteReiya_No = FR_ban[FRG_ban];
  bar.FRG_ban = FRG_ban;
  bar.LGCheck = LGCheck;
  bar.FR_ban = FR_ban;
  bar.Read_Check = Read_Check;
  bar.LCheck = LCheck;
  // The canvas has its own read table, so the combined states are copied there as well as to the
  // bar.
  for (int m = 0; m < 256; ++m) c.MyDraw1().FRead_Check[m] = Read_Check[m];
  bar.Paint();
  accept();
}

void TFLgh1::keyPressEvent(QKeyEvent* e) {
  // QDialog answers Esc with a reject, which would skip the handover; here Esc applies like the
  // other ways out.
  if (e->key() == Qt::Key_Escape) {
    ApplyAndClose();
    return;
  }
  PointerLeaveDialog::keyPressEvent(e);
}

bool TFLgh1::eventFilter(QObject* watched, QEvent* e) {
  // A click on the top panel or the status bar, and Esc in the name or scale box, apply and close.
  if (e->type() == QEvent::MouseButtonRelease && !watched->inherits("QLineEdit") &&
      !watched->inherits("QComboBox")) {
    ApplyAndClose();
    return true;
  }
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    ApplyAndClose();
    return true;
  }
  return PointerLeaveDialog::eventFilter(watched, e);
}

void TFLgh1::closeEvent(QCloseEvent* e) {
  // Closing from the window frame applies too; after an earlier apply this call returns at once.
  ApplyAndClose();
  PointerLeaveDialog::closeEvent(e);
}

}  // namespace kelvo
