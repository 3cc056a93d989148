// The settings dialog's widgets: each control shows a field of the working state and writes it
// back only when the user changes it; OK, the register buttons and the file buttons check every
// field before anything is applied or written.
#include "ui/panels/settings/settings_dialog.h"

#include "platform/charset.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gdi.h"
#include "settings/settings_register.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/value_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {

// ---- ColourBox ----

ColourBox::ColourBox(QWidget* parent) : QWidget(parent) { setFixedSize(24, 16); }

// The top byte is dropped, so 0xFF123456 is kept as 0x00123456. No callback runs from here, so
// filling a box from the state does not count as a choice by the user; code that sets a colour on
// the user's behalf must write the matching field itself.
void ColourBox::setColour(uint32_t c) {
  colour_ = c & 0x00FFFFFF;
  update();
}

void ColourBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ColorFromRef(colour_));
  p.setPen(Qt::black);
  // With a one pixel pen drawRect reaches one pixel past the width and height it is given, so the
  // frame is made smaller by one to keep its right and bottom edges inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The box knows nothing of pickers or state; its owner sets the two callbacks. An unset callback
// leaves that mouse button without effect, as with the right button outside the paint page.
void ColourBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && onLeftClick) onLeftClick(this);
  if (e->button() == Qt::RightButton && onRightClick) onRightClick(this);
}

namespace {

// The most that ReadNamedFile accepts: 16 MiB, or 16,777,216 bytes.
constexpr int64_t kMaxSettingsFile = 16 * 1024 * 1024;
const QString kFilter = QStringLiteral("設定ファイル(vex2) (*.vex2)");
const QString kPictureFilter = QStringLiteral("画像ファイル (*.png *.jpg *.jpeg *.bmp *.gif)");

// A tool button that reports which mouse button was released over it.
class MouseUpButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  std::function<void(Qt::MouseButton)> onUp;

 protected:
  // The base class goes first so that the button has finished its own click handling before onUp
  // opens a picker or a menu. A release outside the button is not reported, so the user can still
  // back out by dragging away.
  void mouseReleaseEvent(QMouseEvent* e) override {
    QToolButton::mouseReleaseEvent(e);
    if (onUp && rect().contains(e->position().toPoint())) onUp(e->button());
  }
  // The base class would ignore a right press and let it go on to the parent widget. Returning
  // here leaves the event accepted, so the matching release comes to this button.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) return;  // the release shows the menu
    QToolButton::mousePressEvent(e);
  }
};

// A label that reports a left click (the font labels).
class ClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && onClick) onClick();
  }
};

// The id of a button is its position in the list, and handlers store that id directly in the
// settings. Putting a new item anywhere but at the end would change the meaning of values already
// stored. The button group also keeps several sets of radios under one parent apart.
QButtonGroup* Radios(QWidget* parent, QBoxLayout* into, const QStringList& items) {
  auto* g = new QButtonGroup(parent);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], parent);
    g->addButton(b, i);
    into->addWidget(b);
  }
  return g;
}

// An id without a button, such as a stored value out of range, leaves nothing chosen. An exclusive
// group refuses to clear its last checked button, so exclusivity is lifted for the moment. Setting
// a button this way does not send idClicked, so the handlers for user clicks stay quiet.
void Check(QButtonGroup* g, int id) {
  if (QAbstractButton* b = g->button(id)) {
    b->setChecked(true);
  } else {
    g->setExclusive(false);
    for (QAbstractButton* x : g->buttons()) x->setChecked(false);
    g->setExclusive(true);
  }
}

QComboBox* Combo(QWidget* parent, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->addItems(items);
  return c;
}

// Both ends are included. Index i holds from + i, so in a list starting at 1 a stored index of 0
// shows "1".
QStringList Numbers(int from, int to) {
  QStringList l;
  for (int i = from; i <= to; ++i) l << QString::number(i);
  return l;
}

QString Font(QLabel* l) { return l->text(); }

// A settings file the user named, read whole; nothing (after a message) when it cannot be read.
std::optional<QByteArray> ReadNamedFile(const QString& name) {
  QByteArray bytes;
  QString reason;
  if (ReadRegularFile(name, kMaxSettingsFile, bytes, reason)) return bytes;
  dialogs().message(QStringLiteral("%1 を読めません: %2").arg(name, reason), MsgKind::Error);
  return std::nullopt;
}

// Writes a settings file whole, replacing the old one only when the new one is complete.
void WriteNamedFile(const QString& name, const QByteArray& bytes) {
  QString reason;
  if (!WriteFileAtomically(name, bytes, reason))
    dialogs().message(QStringLiteral("%1 を保存できません: %2").arg(name, reason), MsgKind::Error);
}

}  // namespace

// An empty list means the installed families. Names with a half-width or full-width at sign are
// left out; on Windows a leading @ marks the variant of a font for vertical writing.
Tfontmei::Tfontmei(QWidget* parent, QStringList families) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ﾌｫﾝﾄ選択"));
  resize(223, 311);
  if (families.isEmpty()) families = QFontDatabase::families();
  ListBox1 = new QListWidget(this);
  for (const QString& f : families)
    if (!f.contains(QLatin1Char('@')) && !f.contains(QChar(0xFF20))) ListBox1->addItem(f);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  connect(ok, &QPushButton::clicked, this, &Tfontmei::Button1Click);
  connect(cancel, &QPushButton::clicked, this, &Tfontmei::Button2Click);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(ListBox1);
  auto* row = new QHBoxLayout;
  row->addWidget(ok);
  row->addWidget(cancel);
  lay->addLayout(row);
}

// The answer is left in Fontnamae and handan, and the font picker reads those two after exec()
// rather than its return value. Both must be set before accept() ends the loop.
void Tfontmei::Button1Click() {
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item || !item->isSelected()) return;  // without a selection the picker stays open
  Fontnamae = item->text();
  handan = true;
  accept();
}

void Tfontmei::Button2Click() {
  handan = false;
  reject();
}

void Tfontmei::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ListBox1->setFocus();
}

// The default pickers, kept as replaceable functions so that the dialog does not call the system
// dialogs directly. A cancelled colour or font gives nullopt and a cancelled file dialog an empty
// name. The functions hold the parent pointer, so they must not be called after the parent is
// gone.
SettingsDialogPickers SettingsDialogPickers::Platform(QWidget* parent) {
  SettingsDialogPickers p;
  p.colour = [parent](uint32_t current) -> std::optional<uint32_t> {
    const QColor c = QColorDialog::getColor(ColorFromRef(current), parent);
    if (!c.isValid()) return std::nullopt;
    return RefFromColor(c);
  };
  p.font = [parent](QWidget*) -> std::optional<QString> {
    Tfontmei picker(parent);
    // Opens near the click: with the cursor at (500, 400) the picker's corner goes to (400, 300).
    picker.move(QCursor::pos() - QPoint(100, 100));
    picker.exec();
    if (!picker.handan) return std::nullopt;
    return picker.Fontnamae;
  };
  p.openFile = [parent](const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
  };
  p.saveFile = [parent](const QString& caption, const QString& filter) {
    QString name = QFileDialog::getSaveFileName(parent, caption, QStringLiteral("無題.vex2"), filter);
    // The test ignores case: "plan" becomes "plan.vex2", while "PLAN.VEX2" stays as it is. An
    // empty name must stay empty, because the callers take it as cancel.
    if (!name.isEmpty() && !name.endsWith(QStringLiteral(".vex2"), Qt::CaseInsensitive)) name += QStringLiteral(".vex2");
    return name;
  };
  return p;
}

// The order matters. The state is opened before the pages are built, since their handlers write
// into it, and the pages are built before ShowForm, ShowStylePage and ShowPaintGroup fill them.
// The mode is applied last: all nine pages exist in every mode and the mode merely hides tabs, so
// storing can read every control.
TPagesDlg::TPagesDlg(SettingsDialogHost host, SettingsDialogMode mode, QWidget* parent)
    : QDialog(parent), host_(std::move(host)) {
  pickers = SettingsDialogPickers::Platform(this);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  state_ = OpenSettingsState(host_.shown, host_.pictureNames);
  // Setting a control sends the same change signals as the user does. Handlers that test filling_
  // ignore those signals, so filling the dialog does not write shortened or clamped values back
  // into the state.
  filling_ = true;
  PageControl1 = new QTabWidget(this);
  const char16_t* captions[9] = {u"文字・印刷", u"ペン・印刷", u"画面",     u"ペイント",   u"設定ファイル",
                                 u"Kdv･jw・dxf", u"コマンド",   u"画像", u"設定ファイル"};
  std::array<QWidget*, 9> pages{};
  // The page index is used again below: the shown table and first refer to pages by this order, so
  // a page put in the middle must be added in all of these places.
  for (int i = 0; i < 9; ++i) {
    pages[i] = new QWidget(PageControl1);
    PageControl1->addTab(pages[i], QString::fromUtf16(captions[i]));
  }
  BuildTextPage(pages[0]);
  BuildPenPage(pages[1]);
  BuildScreenPage(pages[2]);
  BuildPaintPage(pages[3]);
  BuildPaintFilePage(pages[4]);
  BuildExchangePage(pages[5]);
  BuildCommandPage(pages[6]);
  BuildPicturePage(pages[7]);
  BuildExportPage(pages[8]);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKBtn"));
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName(QStringLiteral("Button1"));
  auto* reg = new QPushButton(QStringLiteral("全設定を初期設定に登録（但し文字設定を除く）"), this);
  reg->setObjectName(QStringLiteral("Button6"));
  auto* regText = new QPushButton(QStringLiteral("文字設定を初期設定に登録"), this);
  regText->setObjectName(QStringLiteral("Button7"));
  connect(ok, &QPushButton::clicked, this, &TPagesDlg::OKBtnClick);
  connect(cancel, &QPushButton::clicked, this, &TPagesDlg::Button1Click);
  connect(reg, &QPushButton::clicked, this, &TPagesDlg::Button6Click);
  connect(regText, &QPushButton::clicked, this, &TPagesDlg::Button7Click);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(PageControl1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {ok, cancel, reg, regText}) buttons->addWidget(b);
  lay->addLayout(buttons);

  ShowForm();
  ShowStylePage(0);
  // The group indexes HBetanuri directly and Mykoment in steps of three, so a value outside 0..15
  // must not get further than this line.
  paintGroup_ = std::clamp(host_.writeGroup, 0, 15);
  TabControl1->setCurrentIndex(paintGroup_);
  ShowPaintGroup(paintGroup_);
  filling_ = false;

  // Connected after the paint boxes are filled. Hiding tabs and choosing the first page below can
  // already change the page, and the handler then stores the names just shown instead of empty
  // boxes.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    // Leaving the paint page keeps its picture names; every page change refreshes the page.
    StorePaintPictures();
    ShowPaintGroup(paintGroup_);
  });

  // One flag for each page in tab order. PaintColours, for instance, shows pages 3, 4 and 8 and
  // opens on 3, while Basic shows every page but 4.
  std::array<bool, 9> shown{};
  QString caption = QStringLiteral("基本設定");
  int first = 0;
  switch (mode) {
    case SettingsDialogMode::Basic: shown = {1, 1, 1, 1, 0, 1, 1, 1, 1}; break;
    case SettingsDialogMode::PenWidths:
      shown = {0, 1, 0, 0, 0, 0, 0, 0, 0}, caption = QStringLiteral("線幅設定"), first = 1;
      break;
    case SettingsDialogMode::Pictures:
      shown = {0, 0, 0, 0, 0, 0, 0, 1, 0}, caption = QStringLiteral("画像設定"), first = 7;
      break;
    case SettingsDialogMode::PaintColours:
      shown = {0, 0, 0, 1, 1, 0, 0, 0, 1}, caption = QStringLiteral("ﾍﾟｲﾝﾄ色"), first = 3;
      break;
  }
  for (int i = 0; i < 9; ++i) PageControl1->setTabVisible(i, shown[i]);
  PageControl1->setCurrentIndex(first);
  setWindowTitle(caption);
  if (mode == SettingsDialogMode::PaintColours) TabiroActive();
}

TPagesDlg::~TPagesDlg() = default;

// The changed function runs after a colour was picked, not when code sets the box, so these writes
// need no filling_ test. It is captured by value because the click comes long after this call has
// returned. Without it the colour lives just in the box until the page is stored, as on the text
// page.
ColourBox* TPagesDlg::MakeColourBox(QWidget* parent, std::function<void(uint32_t)> changed) {
  auto* box = new ColourBox(parent);
  box->onLeftClick = [this, changed](ColourBox* b) {
    if (!pickers.colour) return;
    if (const std::optional<uint32_t> c = pickers.colour(b->colour())) {
      b->setColour(*c);
      if (changed) changed(*c);
    }
  };
  return box;
}

// ---- Page 1: text styles ----

void TPagesDlg::BuildTextPage(QWidget* page) {
  // The page shows ten text styles at a time out of sixty. Sizes, colours and font names stay in
  // the widgets while the user edits; StoreStylePage collects them when the tab changes, on OK,
  // and before files are written. A control added here must therefore be handled in both
  // ShowStylePage and StoreStylePage.
  auto* lay = new QVBoxLayout(page);
  TabControl2 = new QTabBar(page);
  for (const char* t : {"NO.1 ～10", "NO.11～20", "NO.21～30", "NO.31～40", "NO.41～50", "NO.51～60"})
    TabControl2->addTab(QString::fromUtf8(t));
  lay->addWidget(TabControl2);
  auto* grid = new QGridLayout;
  CtrlGrid1 = new TCtrlGrid(page);
  CtrlGrid1->SetColCount(7);
  CtrlGrid1->SetRowCount(11);
  CtrlGrid1->SetFixedCols(1);
  CtrlGrid1->SetFixedRows(1);
  CtrlGrid1->SetColTitles({QStringLiteral(" "), QStringLiteral("幅"), QStringLiteral("高"), QStringLiteral("空き"),
                           QStringLiteral("太さ"), QStringLiteral("ｲﾀﾘｯｸ"), QStringLiteral("数")});
  CtrlGrid1->SetGoEditing(true);
  // The weight and italic columns are edited with lists (CtrlGrid1Click's editors).
  auto* weights = Combo(CtrlGrid1, Numbers(1, 10));
  weights->setObjectName(QStringLiteral("ComboBox24"));
  auto* italics = Combo(CtrlGrid1, Numbers(0, 1));
  italics->setObjectName(QStringLiteral("ComboBox25"));
  weights->hide(), italics->hide();
  CtrlGrid1->Ctrls().Add(4, -1, weights);
  CtrlGrid1->Ctrls().Add(5, -1, italics);
  // Column 6, the count, is for show, and row 0 holds the titles; neither may be edited. The test
  // runs at each change of cell because editing is a switch for the whole grid.
  connect(CtrlGrid1, &QTableWidget::currentCellChanged, this,
          [this](int row, int col) { CtrlGrid1->SetGoEditing(col != 6 && row != 0); });
  CtrlGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CtrlGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int r = 0; r < 11; ++r) CtrlGrid1->setRowHeight(r, 22);
  // With the scroll bars off all eleven rows must fit: 11 * 22 + 4 = 246 pixels. The colour boxes
  // and font labels sit in eleven layout rows beside the grid.
  CtrlGrid1->setFixedHeight(11 * 22 + 4);
  grid->addWidget(CtrlGrid1, 0, 0, 11, 1);
  grid->addWidget(new QLabel(QStringLiteral("画面色"), page), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("印刷色"), page), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("ﾊﾞｯｸ"), page), 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("画面用ﾌｫﾝﾄ"), page), 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("印刷用ﾌｫﾝﾄ"), page), 0, 5);
  for (int r = 0; r < 10; ++r) {
    StyleColour[r] = MakeColourBox(page, nullptr);
    StylePrintColour[r] = MakeColourBox(page, nullptr);
    StyleBackColour[r] = MakeColourBox(page, nullptr);
    grid->addWidget(StyleColour[r], r + 1, 1);
    grid->addWidget(StylePrintColour[r], r + 1, 2);
    grid->addWidget(StyleBackColour[r], r + 1, 3);
    for (int k = 0; k < 2; ++k) {
      auto* label = new ClickLabel(page);
      label->setMinimumWidth(120);
      label->setFrameShape(QFrame::Panel);
      // Style labels show the caption made by PickedFontCaption, while the free font labels below
      // show the plain face name. The label is captured by value; a cancelled pick leaves its text
      // alone.
      label->onClick = [this, label] {  // Label15Click
        if (!pickers.font) return;
        if (const std::optional<QString> face = pickers.font(label)) label->setText(PickedFontCaption(*face));
      };
      (k == 0 ? StyleFont : StylePrintFont)[r] = label;
      grid->addWidget(label, r + 1, 4 + k);
    }
  }
  lay->addLayout(grid);
  // The free fonts and the font buttons.
  auto* fonts = new QGridLayout;
  const char16_t* buttonCaptions[4] = {u"画面用ﾌｫﾝﾄ", u"印刷用ﾌｫﾝﾄ", u"画面用任意ﾌｫﾝﾄ", u"印刷用任意ﾌｫﾝﾄ"};
  for (int k = 0; k < 4; ++k) {
    auto* b = new MouseUpButton(page);
    b->setText(QString::fromUtf16(buttonCaptions[k]));
    // The tag k + 1 tells FontButtonUp and the menu which column is meant: 1 screen fonts of the
    // styles, 2 their print fonts, 3 free screen fonts, 4 free print fonts.
    b->onUp = [this, k](Qt::MouseButton button) { FontButtonUp(k + 1, button); };
    // k / 2 * 6 puts the first pair of buttons in row 0 and the second in row 6, which leaves rows
    // 1..5 between them for the five free fonts.
    fonts->addWidget(b, k / 2 * 6, k % 2);
  }
  for (int k = 0; k < 5; ++k) {
    for (int side = 0; side < 2; ++side) {
      auto* label = new ClickLabel(page);
      label->setFrameShape(QFrame::Panel);
      label->onClick = [this, label] {  // Label69Click
        if (!pickers.font) return;
        if (const std::optional<QString> face = pickers.font(label)) label->setText(*face);
      };
      (side == 0 ? FreeFont : FreePrintFont)[k] = label;
      fonts->addWidget(label, 1 + k, side);
    }
  }
  lay->addLayout(fonts);
  PopupM1 = new QMenu(this);
  // The name becomes the action's object name, by which PopupM1Popup decides where an entry is
  // shown. Entries without one are the copies from a single free font, which fit both style
  // columns.
  struct Item {
    const char* name;
    QString text;
    std::function<void()> act;
  };
  // Side 0 is the screen column and side 1 the print column, so callers pass ptag - 1 after
  // checking that ptag is 1 or 2. Just the labels change here; the working state follows when the
  // page is stored.
  const auto setRows = [this](int side, const QString& text) {
    for (QLabel* l : side == 0 ? StyleFont : StylePrintFont) l->setText(text);
  };
  std::vector<Item> items;
  items.push_back({"N1", QStringLiteral("印刷用フォント名をコピー"), [this] {
                     if (ptag == 1)
                       for (int r = 0; r < 10; ++r) StyleFont[r]->setText(StylePrintFont[r]->text());
                   }});
  items.push_back({"N2", QStringLiteral("画面用フォント名をコピー"), [this] {
                     if (ptag == 2)
                       for (int r = 0; r < 10; ++r) StylePrintFont[r]->setText(StyleFont[r]->text());
                   }});
  const char16_t* circled[5] = {u"①", u"②", u"③", u"④", u"⑤"};
  for (int k = 0; k < 5; ++k) {
    items.push_back({nullptr, QStringLiteral("画面任意フォント%1をコピー").arg(QString::fromUtf16(circled[k])),
                     [this, k, setRows] {
                       if (ptag == 1 || ptag == 2) setRows(ptag - 1, FreeFont[k]->text());
                     }});
  }
  for (int k = 0; k < 5; ++k) {
    items.push_back({nullptr, QStringLiteral("印刷任意フォント%1をコピー").arg(QString::fromUtf16(circled[k])),
                     [this, k, setRows] {
                       if (ptag == 1 || ptag == 2) setRows(ptag - 1, FreePrintFont[k]->text());
                     }});
  }
  items.push_back({"N10", QStringLiteral("画面任意フォントをコピー"), [this] {
                     if (ptag == 4)
                       for (int k = 0; k < 5; ++k) FreePrintFont[k]->setText(FreeFont[k]->text());
                   }});
  items.push_back({"N13", QStringLiteral("印刷任意フォントをコピー"), [this] {
                     if (ptag == 3)
                       for (int k = 0; k < 5; ++k) FreeFont[k]->setText(FreePrintFont[k]->text());
                   }});
  for (const Item& it : items) {
    QAction* a = PopupM1->addAction(it.text);
    if (it.name) a->setObjectName(QString::fromLatin1(it.name));
    connect(a, &QAction::triggered, this, it.act);
  }
  // FontButtonUp sets ptag before it opens the menu, so the entries can be shown or hidden for
  // that button just before the menu appears.
  connect(PopupM1, &QMenu::aboutToShow, this, &TPagesDlg::PopupM1Popup);

  // Colours for whole columns, scaling and decade copies.
  auto* tools = new QHBoxLayout;
  // The picker starts from the colour of the first row and the choice goes to all ten rows shown.
  // The lambda keeps a reference to the array, which is a member of the dialog and so outlives the
  // button.
  const auto columnButton = [&](const QString& text, std::array<ColourBox*, 10>& boxes) {
    auto* b = new QToolButton(page);
    b->setText(text);
    connect(b, &QToolButton::clicked, this, [this, &boxes] {
      if (!pickers.colour) return;
      if (const std::optional<uint32_t> c = pickers.colour(boxes[0]->colour()))
        for (ColourBox* box : boxes) box->setColour(*c);
    });
    tools->addWidget(b);
  };
  columnButton(QStringLiteral("画面色"), StyleColour);
  columnButton(QStringLiteral("印刷色"), StylePrintColour);
  columnButton(QStringLiteral("ﾊﾞｯｸ"), StyleBackColour);
  auto* scale = new QToolButton(page);
  scale->setText(QStringLiteral("全文字サイズを右記倍率に変更する"));
  tools->addWidget(scale);
  RadioGroup8 = Radios(page, tools, {QStringLiteral("0.7"), QStringLiteral("0.5"), QStringLiteral("1.41"), QStringLiteral("2.0")});
  connect(scale, &QToolButton::clicked, this, [this] {  // SpeedButton1Click
    // The factors must stay in the order of the captions of RadioGroup8, since the checked id is
    // the index: id 2 is 1.41. With nothing chosen the id is -1 and must not reach the array. The
    // scaling works on the stored styles, so the page is filled again afterwards.
    static constexpr double kFactors[4] = {0.7, 0.5, 1.41, 2.0};
    const int id = RadioGroup8->checkedId();
    if (id < 0) return;
    ScaleStyleSizes(state_.work, kFactors[id]);
    ShowStylePage(TabControl2->currentIndex());
  });
  lay->addLayout(tools);
  auto* decades = new QHBoxLayout;
  auto* copyFonts = new QToolButton(page);
  copyFonts->setText(QStringLiteral("No1~10のフォント名を右記NOにコピーする"));
  auto* copyColours = new QToolButton(page);
  copyColours->setText(QStringLiteral("No1~10の表示色を右記NOにコピーする"));
  decades->addWidget(copyFonts);
  decades->addWidget(copyColours);
  RadioGroup9 = Radios(page, decades, {QStringLiteral("NO11~20"), QStringLiteral("NO21~30"), QStringLiteral("NO31~40"),
                                       QStringLiteral("NO41~50"), QStringLiteral("NO51~60")});
  // The copies to another group of ten start from stylePage_, so labels and colours changed since
  // the last store are read from the widgets first. The size cells are not part of these copies.
  // Target id 0 stands for NO11~20 and id 4 for NO51~60.
  const auto readRows = [this] {
    for (int r = 0; r < 10; ++r) {
      stylePage_.fonts[r] = {Font(StyleFont[r]), Font(StylePrintFont[r])};
      stylePage_.colours[r] = {StyleColour[r]->colour(), StylePrintColour[r]->colour(), StyleBackColour[r]->colour()};
    }
  };
  connect(copyFonts, &QToolButton::clicked, this, [this, readRows] {
    readRows();
    CopyFontsToDecade(stylePage_, state_.work, RadioGroup9->checkedId());
  });
  connect(copyColours, &QToolButton::clicked, this, [this, readRows] {
    readRows();
    CopyColoursToDecade(stylePage_, state_.work, RadioGroup9->checkedId());
  });
  lay->addLayout(decades);
  CheckBox2 = new QCheckBox(QStringLiteral("バック色を影風に表現する。"), page);
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) state_.form.shadow = on;
  });
  lay->addWidget(CheckBox2);
  lay->addWidget(new QLabel(QStringLiteral("* 幅、高さ、空き単位 （ x 0.1mm )"), page));
  // The signal comes when the bar has already moved. stylePage_ still describes the old tab at
  // that point, so its rows go back to the right styles before ShowStylePage replaces them.
  connect(TabControl2, &QTabBar::currentChanged, this, [this](int tab) {
    if (filling_) return;
    // TabControl2Changing: the shown rows are stored first; a bad weight keeps the old tab.
    if (!StoreStylePage()) {
      // Putting the bar back sends currentChanged again; without the flag this handler would call
      // itself and try to store the bad rows a second time.
      filling_ = true;
      TabControl2->setCurrentIndex(stylePage_.tab);
      filling_ = false;
      return;
    }
    ShowStylePage(tab);
  });
}

// The tag is kept in ptag because popup() returns at once and the menu entries read it later. A
// left click gives one face to the whole column: ten style labels for tags 1 and 2, five free
// fonts for tags 3 and 4.
void TPagesDlg::FontButtonUp(int tag, Qt::MouseButton button) {
  ptag = tag;
  if (button == Qt::RightButton) {
    PopupM1->popup(QCursor::pos());
    return;
  }
  if (button != Qt::LeftButton || !pickers.font) return;
  const std::optional<QString> face = pickers.font(this);
  if (!face) return;
  if (tag == 1 || tag == 2)
    for (QLabel* l : tag == 1 ? StyleFont : StylePrintFont) l->setText(PickedFontCaption(*face));
  else
    for (QLabel* l : tag == 3 ? FreeFont : FreePrintFont) l->setText(*face);
}

// Decides by the button that opened the menu. Tag 1 shows N1 and the ten unnamed copies of single
// free fonts, tag 2 shows N2 and the same ten, tag 3 shows N13 alone and tag 4 shows N10 alone.
void TPagesDlg::PopupM1Popup() {
  const QList<QAction*> all = PopupM1->actions();
  for (int i = 0; i < all.size(); ++i) {
    const QString n = all[i]->objectName();
    bool visible;
    if (n == QLatin1String("N10"))
      visible = ptag == 4;
    else if (n == QLatin1String("N13"))
      visible = ptag == 3;
    else if (n == QLatin1String("N1"))
      visible = ptag == 1;
    else if (n == QLatin1String("N2"))
      visible = ptag == 2;
    else
      visible = ptag == 1 || ptag == 2;
    all[i]->setVisible(visible);
  }
}

// Fills stylePage_ from the working state first and the widgets from stylePage_ after that, so
// later stores can compare with what was shown. Edits still in the widgets are overwritten, so a
// caller that wants to keep them runs StoreStylePage first. The old filling_ value is put back at
// the end, because some callers have already set it.
void TPagesDlg::ShowStylePage(int tab) {
  const bool was = filling_;
  filling_ = true;
  // Without the callback every style counts zero texts; the page works the same otherwise.
  const std::array<int, 61> counts = host_.countStyles ? host_.countStyles() : std::array<int, 61>{};
  FillStylePage(stylePage_, tab, state_.work, counts);
  TabControl2->setCurrentIndex(stylePage_.tab);
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 7; ++c) {
      CtrlGrid1->SetCells(c, r + 1, stylePage_.cells[r][c]);
      if (c > 0 && CtrlGrid1->item(r + 1, c)) CtrlGrid1->item(r + 1, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    StyleColour[r]->setColour(stylePage_.colours[r][0]);
    StylePrintColour[r]->setColour(stylePage_.colours[r][1]);
    StyleBackColour[r]->setColour(stylePage_.colours[r][2]);
    StyleFont[r]->setText(stylePage_.fonts[r][0]);
    StylePrintFont[r]->setText(stylePage_.fonts[r][1]);
  }
  for (int k = 0; k < 5; ++k) {
    FreeFont[k]->setText(stylePage_.freeFonts[0][k]);
    FreePrintFont[k]->setText(stylePage_.freeFonts[1][k]);
  }
  filling_ = was;
}

// Collects the ten shown rows and the free fonts in stylePage_ and lets StoreStyleRows move them
// to the working state. False means that a number was refused and the user has already been told,
// so callers that depend on the result just stop. Column 0 is not read because it is the row's
// caption.
bool TPagesDlg::StoreStylePage() {
  // Must come before the cells are read, as the weight and italic columns are edited through list
  // controls laid over the grid.
  CtrlGrid1->ControlHide();
  for (int r = 0; r < 10; ++r) {
    for (int c = 1; c < 7; ++c) stylePage_.cells[r][c] = CtrlGrid1->Cells(c, r + 1);
    stylePage_.colours[r] = {StyleColour[r]->colour(), StylePrintColour[r]->colour(), StyleBackColour[r]->colour()};
    stylePage_.fonts[r] = {Font(StyleFont[r]), Font(StylePrintFont[r])};
  }
  for (int k = 0; k < 5; ++k) {
    stylePage_.freeFonts[0][k] = Font(FreeFont[k]);
    stylePage_.freeFonts[1][k] = Font(FreePrintFont[k]);
  }
  QString bad;
  if (!StoreStyleRows(stylePage_, state_.work, &bad)) {
    dialogs().message(BadNumberMessage(bad), MsgKind::Error);
    return false;
  }
  // What is stored now counts as shown: a later store of the same rows changes nothing more.
  stylePage_.shownCells = stylePage_.cells;
  stylePage_.shownFonts = stylePage_.fonts;
  stylePage_.shownFreeFonts = stylePage_.freeFonts;
  return true;
}

// Used by the two register buttons, which hand the styles and free fonts to the canvas before they
// write the file. OK does not come through here; it passes the whole record to host_.apply.
void TPagesDlg::StylesToCanvas() {
  if (host_.stylesToCanvas) host_.stylesToCanvas(state_.work.MoziRetu, state_.work.MkobetuFont);
}

// ---- Page 2: pens and print ----

void TPagesDlg::BuildPenPage(QWidget* page) {
  // Index i stands for pen i + 1 in every array of this page. Except for the canvas widths, the
  // controls write to the working state at once, so the page needs no store step of its own.
  auto* lay = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  const char16_t* heads[5] = {u"画面", u"印刷", u"幅", u"点半径", u"点色"};
  for (int c = 0; c < 5; ++c) grid->addWidget(new QLabel(QString::fromUtf16(heads[c]), page), 0, c + 1);
  SettingsForm& f = state_.form;
  for (int i = 0; i < 10; ++i) {
    grid->addWidget(new QLabel(QStringLiteral("ﾍﾟﾝ%1").arg(i + 1), page), i + 1, 0);
    PenColour[i] = MakeColourBox(page, [this, i](uint32_t c) { state_.form.penColour[i] = c; });
    PrintPenColour[i] = MakeColourBox(page, [this, i](uint32_t c) { state_.form.printPenColour[i] = c; });
    DotColour[i] = MakeColourBox(page, [this, i](uint32_t c) { state_.form.dotColour[i] = c; });
    SpinEdit[i] = new QSpinBox(page);
    // The box clamps what it is given. A stored width of 0 shows as 1, and because filling_ is set
    // at that moment the form still holds 0 until the user changes the box.
    SpinEdit[i]->setRange(1, 60);
    connect(SpinEdit[i], &QSpinBox::valueChanged, this, [this, i](int v) {
      if (filling_) return;
      // The width is kept twice: as the current width of the pen and in the chosen one of three
      // sets of ten. In set index 1, pen 4 (i = 3) is spen_w[13]. The clamp keeps the index within
      // the three sets if widthSet holds something else.
      state_.form.width[i] = v;
      state_.work.spen_w[std::clamp(state_.form.widthSet, 0, 2) * 10 + i] = v;
    });
    // Sent when the user leaves a box or presses Enter, not at each step. All ten widths go
    // together, and the range 1..60 fits a byte. This reaches the canvas directly, without waiting
    // for OK.
    connect(SpinEdit[i], &QSpinBox::editingFinished, this, [this] {  // SpinEdit1Exit
      std::array<uint8_t, 10> w{};
      for (int k = 0; k < 10; ++k) w[k] = static_cast<uint8_t>(SpinEdit[k]->value());
      if (host_.widthsToCanvas) host_.widthsToCanvas(w);
    });
    SaEdit[i] = new TSaEdit(page);
    SaEdit[i]->setNumberOnly(true);
    SaEdit[i]->setDotEnabled(true);
    SaEdit[i]->setLimitEnabled(true);
    SaEdit[i]->setLimitInteger(1);
    SaEdit[i]->setLimitDecimal(1);
    SaEdit[i]->setFixedWidth(48);
    // The radius stays as typed text in the form. It is checked as a number when the state is
    // stored, so a half-typed value does no harm while the user is still editing.
    connect(SaEdit[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!filling_) state_.form.radius[i] = t;
    });
    grid->addWidget(PenColour[i], i + 1, 1);
    grid->addWidget(PrintPenColour[i], i + 1, 2);
    grid->addWidget(SpinEdit[i], i + 1, 3);
    grid->addWidget(SaEdit[i], i + 1, 4);
    grid->addWidget(DotColour[i], i + 1, 5);
  }
  (void)f;
  lay->addLayout(grid);
  auto* presets = new QHBoxLayout;
  // Setting a box runs no callback, so the field of the form has to be written beside it;
  // otherwise the new colour would be shown but not stored.
  const auto setAll = [this](std::array<ColourBox*, 10>& boxes, std::array<uint32_t, 10>& field, uint32_t c) {
    for (int i = 0; i < 10; ++i) boxes[i]->setColour(c), field[i] = c;
  };
  struct ColumnButton {
    QString text;
    std::array<ColourBox*, 10>* boxes;
    std::array<uint32_t, 10>* field;
  };
  // Each entry ties a column of boxes to its field in state_.form. The entries are captured by
  // value because this list is gone after the loop. The pointers inside stay good: they point to
  // members of the dialog, and loading a file assigns new values to state_.form in place.
  for (const ColumnButton& cb : {ColumnButton{QStringLiteral("画面"), &PenColour, &state_.form.penColour},
                                 ColumnButton{QStringLiteral("印刷"), &PrintPenColour, &state_.form.printPenColour},
                                 ColumnButton{QStringLiteral("点色 印刷"), &DotColour, &state_.form.dotColour}}) {
    auto* b = new QToolButton(page);
    b->setText(cb.text);
    connect(b, &QToolButton::clicked, this, [this, cb, setAll] {
      if (!pickers.colour) return;
      if (const std::optional<uint32_t> c = pickers.colour((*cb.boxes)[0]->colour())) setAll(*cb.boxes, *cb.field, *c);
    });
    // A right click lists the actions added to the button below. The screen column gets none, the
    // print column can copy from the screen colours, and the dot column can copy from either of
    // the two.
    b->setContextMenuPolicy(Qt::ActionsContextMenu);
    presets->addWidget(b);
    // The copy menus: pen by pen from another column.
    const auto copy = [this](std::array<ColourBox*, 10>& from, std::array<ColourBox*, 10>& to, std::array<uint32_t, 10>& field) {
      for (int i = 0; i < 10; ++i) to[i]->setColour(from[i]->colour()), field[i] = from[i]->colour();
    };
    if (cb.boxes == &PrintPenColour) {
      QAction* a = new QAction(QStringLiteral("画面色をコピー"), b);  // N11
      connect(a, &QAction::triggered, this, [this, copy] { copy(PenColour, PrintPenColour, state_.form.printPenColour); });
      b->addAction(a);
    }
    if (cb.boxes == &DotColour) {
      QAction* a = new QAction(QStringLiteral("線の画面色をコピー"), b);  // N12
      connect(a, &QAction::triggered, this, [this, copy] { copy(PenColour, DotColour, state_.form.dotColour); });
      QAction* p = new QAction(QStringLiteral("線の印刷色をコピー"), b);  // N20
      connect(p, &QAction::triggered, this, [this, copy] { copy(PrintPenColour, DotColour, state_.form.dotColour); });
      b->addAction(a);
      b->addAction(p);
    }
  }
  auto* widths = new QToolButton(page);
  widths->setText(QStringLiteral("幅"));
  widths->setPopupMode(QToolButton::InstantPopup);
  auto* widthMenu = new QMenu(widths);
  for (int w = 1; w <= 6; ++w)
    connect(widthMenu->addAction(QStringLiteral("幅%1").arg(w)), &QAction::triggered, this, [this, w] {  // N110Click
      // setValue sends valueChanged, so the handler above updates both the form and the chosen
      // width set.
      for (QSpinBox* s : SpinEdit) s->setValue(w);
    });
  widths->setMenu(widthMenu);
  auto* radii = new QToolButton(page);
  radii->setText(QStringLiteral("点半径"));
  radii->setPopupMode(QToolButton::InstantPopup);
  auto* radiusMenu = new QMenu(radii);
  // Tags 2..10 are tenths, so the menu offers 0.2 to 1.0; tag 5 puts 0.5 in all ten boxes. The
  // form follows through textChanged.
  for (int tag = 2; tag <= 10; ++tag)
    connect(radiusMenu->addAction(FormatF(tag * 0.1, 1)), &QAction::triggered, this, [this, tag] {  // N021Click
      for (TSaEdit* e : SaEdit) e->setText(FormatF(tag * 0.1, 1, 2));
    });
  radii->setMenu(radiusMenu);
  presets->addWidget(widths);
  presets->addWidget(radii);
  lay->addLayout(presets);
  auto* sets = new QGroupBox(QStringLiteral("幅設定NO"), page);
  auto* setsLay = new QHBoxLayout(sets);
  RadioGroup6 = Radios(sets, setsLay, {QStringLiteral("設定 1"), QStringLiteral("設定 2"), QStringLiteral("設定 3")});
  connect(RadioGroup6, &QButtonGroup::idClicked, this, [this](int set) {  // RadioGroup6Click
    if (filling_) return;
    // The set must be switched before the spinners are. Each setValue runs the handler that writes
    // to the set in widthSet; going from set 0 to set 2 with the old number still in place would
    // copy spen_w[20..29] over spen_w[0..9].
    state_.form.widthSet = set;
    for (int i = 0; i < 10; ++i) SpinEdit[i]->setValue(state_.work.spen_w[set * 10 + i]);
  });
  lay->addWidget(sets);
  auto* modes = new QHBoxLayout;
  auto* lineBox = new QGroupBox(QStringLiteral("線円点　印刷設定"), page);
  auto* lineLay = new QVBoxLayout(lineBox);
  RadioGroup3 = Radios(lineBox, lineLay, {QStringLiteral("全て黒で印刷"), QStringLiteral("カラー印刷"), QStringLiteral("画面用設定色で印刷"),
                                          QStringLiteral("指定ペンNOのみ印刷色でカラー印刷")});
  ComboBox15 = Combo(lineBox, Numbers(1, 10));
  lineLay->addWidget(new QLabel(QStringLiteral("指定ペンNO"), lineBox));
  lineLay->addWidget(ComboBox15);
  auto* textBox = new QGroupBox(QStringLiteral("文字　印刷設定"), page);
  auto* textLay = new QVBoxLayout(textBox);
  RadioGroup2 = Radios(textBox, textLay, {QStringLiteral("全て黒で印刷"), QStringLiteral("カラー印刷"),
                                          QStringLiteral("画面用フォント・設定色で印刷"), QStringLiteral("指定文字NOのみ印刷色でカラー印刷")});
  ComboBox16 = Combo(textBox, Numbers(1, 50));
  textLay->addWidget(new QLabel(QStringLiteral("指定文字NO"), textBox));
  textLay->addWidget(ComboBox16);
  modes->addWidget(lineBox);
  modes->addWidget(textBox);
  lay->addLayout(modes);
  // The mode goes to both halves of the state: the form is what ShowForm displays, and the copy in
  // state_.work is what PaintFileSaveClick writes. idClicked comes from the user alone, so
  // ShowForm has to call EnablePrintNumbers itself after it sets the radios.
  connect(RadioGroup3, &QButtonGroup::idClicked, this, [this](int id) {  // RadioGroup3Click
    state_.work.HPrintSeniro = id;
    if (!filling_) state_.form.lineMode = id;
    EnablePrintNumbers();
  });
  connect(RadioGroup2, &QButtonGroup::idClicked, this, [this](int id) {  // RadioGroup2Click
    state_.work.HPrintMoziiro = id;
    if (!filling_) state_.form.textMode = id;
    EnablePrintNumbers();
  });
  // The list index is stored, not the number shown: index 0 means pen 1. ComboBox16 below works
  // the same way. activated is sent for choices by the user and not for setCurrentIndex, so no
  // filling_ test is needed.
  connect(ComboBox15, &QComboBox::activated, this, [this](int i) { state_.form.linePen = i; });
  connect(ComboBox16, &QComboBox::activated, this, [this](int i) { state_.form.textNo = i; });
  LargerText = new QCheckBox(QStringLiteral("文字を少し大きく印刷する"), page);
  connect(LargerText, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) state_.form.largerText = on;
  });
  lay->addWidget(LargerText);
  auto* waitRow = new QHBoxLayout;
  waitRow->addWidget(new QLabel(QStringLiteral("連続印刷間の待機時間"), page));
  WaitBox = new TComboCalc(page);
  connect(WaitBox, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (!filling_) state_.form.wait = t;
  });
  waitRow->addWidget(WaitBox);
  waitRow->addWidget(new QLabel(QStringLiteral("秒"), page));
  lay->addLayout(waitRow);
}

void TPagesDlg::EnablePrintNumbers() {
  // Id 3 is the last radio of each group, the one that prints just the given pen or text number in
  // colour. The number has no use with the other modes, so its list is greyed but keeps its
  // choice.
  ComboBox15->setEnabled(RadioGroup3->checkedId() == 3);
  ComboBox16->setEnabled(RadioGroup2->checkedId() == 3);
}

// ---- Page 3: screen ----

void TPagesDlg::BuildScreenPage(QWidget* page) {
  auto* lay = new QVBoxLayout(page);
  auto* ring = new QGroupBox(QStringLiteral("ｶ-ｿﾙ指定"), page);
  auto* ringLay = new QHBoxLayout(ring);
  RingGroup = Radios(ring, ringLay, {QStringLiteral("表示しない"), QStringLiteral("範囲選択時のみ"), QStringLiteral("常に表示")});
  connect(RingGroup, &QButtonGroup::idClicked, this, [this](int id) { state_.form.ringMode = id; });
  lay->addWidget(ring);
  auto* colours = new QGridLayout;
  const char16_t* names[8] = {u"ｸﾛｽﾗｲﾝ表示色", u"画面背景色", u"範囲選択色", u"｢/｣単線･｢□｣ﾗﾊﾞｰﾊﾞﾝﾄﾞ色",
                              u"読取用ﾃﾞｰﾀｰ色", u"｢/｣連続線ﾗﾊﾞｰﾊﾞﾝﾄﾞ色", u"ﾒｲﾝ線色", u"ｻﾌﾞ線色"};
  // The captions, these fields and the array in ShowForm share one order. A colour moved in one of
  // them must be moved in all three, or a box would show one setting and write another.
  uint32_t SettingsForm::*fields[8] = {&SettingsForm::ringColour, &SettingsForm::background, &SettingsForm::selection,
                                       &SettingsForm::rubberBand, &SettingsForm::readData, &SettingsForm::continuousBand,
                                       &SettingsForm::gridMain, &SettingsForm::gridSub};
  for (int i = 0; i < 8; ++i) {
    auto* label = new QLabel(QString::fromUtf16(names[i]), page);
    ScreenColour[i] = MakeColourBox(page, [this, field = fields[i]](uint32_t c) { state_.form.*field = c; });
    colours->addWidget(label, i, 0);
    colours->addWidget(ScreenColour[i], i, 1);
    if (i == 5) ScreenColour[i]->hide();  // the continuous rubber band's box is hidden
  }
  lay->addLayout(colours);
  auto* drags = new QGridLayout;
  Drag1 = new QLineEdit(page);
  Drag2 = new QLineEdit(page);
  for (QLineEdit* e : {Drag1, Drag2}) e->setMaxLength(3);
  connect(Drag1, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!filling_) state_.form.drag1 = t;
  });
  connect(Drag2, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!filling_) state_.form.drag2 = t;
  });
  drags->addWidget(new QLabel(QStringLiteral("１段目表示移動量"), page), 0, 0);
  drags->addWidget(Drag1, 0, 1);
  drags->addWidget(new QLabel(QStringLiteral("ﾄﾞｯﾄ"), page), 0, 2);
  drags->addWidget(new QLabel(QStringLiteral("１段目から２段目表示までの移動量"), page), 1, 0);
  drags->addWidget(Drag2, 1, 1);
  drags->addWidget(new QLabel(QStringLiteral("ﾄﾞｯﾄ"), page), 1, 2);
  auto* reset = new QToolButton(page);
  reset->setText(QStringLiteral("既定値に戻す"));
  // Setting the text runs the textChanged handlers, so the form takes both values without being
  // written here. The fields hold the distances as text.
  connect(reset, &QToolButton::clicked, this, [this] {  // SpeedButton12Click
    Drag1->setText(QStringLiteral("60"));
    Drag2->setText(QStringLiteral("60"));
  });
  drags->addWidget(reset, 2, 0);
  lay->addLayout(drags);
  const char16_t* switches[5] = {u"拡張ﾄﾞﾗｯｸﾞ機能を使用する", u"両ﾎﾞﾀﾝ上ﾄﾞﾗｯｸﾞで線選択ﾌｫ-ﾑを表示する", u"縮小時に点を表示する",
                                 u"スクロール拡大縮小逆転", u"縮小時には、補助線等の空き間隔を広げて作画する"};
  // Runs parallel to the captions above and to the switches array in ShowForm. The member pointer
  // is captured separately for each box, so one handler body serves all five.
  bool SettingsForm::*switchFields[5] = {&SettingsForm::extendedDrag, &SettingsForm::upDrag, &SettingsForm::dotsWhenSmall,
                                         &SettingsForm::wheelReversed, &SettingsForm::widerGaps};
  for (int i = 0; i < 5; ++i) {
    ScreenSwitch[i] = new QCheckBox(QString::fromUtf16(switches[i]), page);
    connect(ScreenSwitch[i], &QCheckBox::toggled, this, [this, field = switchFields[i]](bool on) {
      if (!filling_) state_.form.*field = on;
    });
    lay->addWidget(ScreenSwitch[i]);
  }
  auto* middle = new QGroupBox(QStringLiteral("中ボタンクリック設定"), page);
  auto* middleLay = new QVBoxLayout(middle);
  MiddleGroup = Radios(middle, middleLay, {QStringLiteral("クリック毎に、拡大縮小→上下→左右切替"), QStringLiteral("拡大縮小固定")});
  connect(MiddleGroup, &QButtonGroup::idClicked, this, [this](int id) { state_.form.middleButton = id; });
  lay->addWidget(middle);
  auto* rates = new QHBoxLayout;
  WheelRate = Combo(page, Numbers(1, 7));
  KeyRate = Combo(page, Numbers(1, 7));
  connect(WheelRate, &QComboBox::activated, this, [this](int i) { state_.form.wheelRate = i; });
  connect(KeyRate, &QComboBox::activated, this, [this](int i) { state_.form.keyRate = i; });
  rates->addWidget(new QLabel(QStringLiteral("スクロール拡大縮小率"), page));
  rates->addWidget(WheelRate);
  rates->addWidget(new QLabel(QStringLiteral("矢印キー移動率"), page));
  rates->addWidget(KeyRate);
  lay->addLayout(rates);
}

// ---- Page 4: paint ----

void TPagesDlg::BuildPaintPage(QWidget* page) {
  // One set of controls for three layers serves sixteen groups. The handlers look up paintGroup_
  // when they run, so they write to the group shown at that moment. The picture names are the
  // exception: they stay in the gEdit boxes until StorePaintPictures is called, which has to
  // happen before paintGroup_ changes.
  auto* lay = new QVBoxLayout(page);
  TabControl1 = new QTabBar(page);
  // The group number is shown as one hexadecimal digit, so group 10 gets the letter A and group 15
  // the letter F.
  for (int g = 0; g < 16; ++g) TabControl1->addTab(QStringLiteral("ｸﾞﾙ-ﾌﾟ") + QString::number(g, 16).toUpper());
  lay->addWidget(TabControl1);
  auto* box = new QGroupBox(QStringLiteral("ﾍﾟｲﾝﾄ色"), page);
  auto* grid = new QGridLayout(box);
  const char16_t* heads[5] = {u"開始色", u"終了色", u"着色・ハッチ種別", u"着色方法", u"画像ファイル名"};
  for (int c = 0; c < 5; ++c) grid->addWidget(new QLabel(QString::fromUtf16(heads[c]), box), 0, c + 1);
  const char16_t* layers[3] = {u"ﾚｲﾔＤ", u"ﾚｲﾔＥ", u"ﾚｲﾔＦ"};
  for (int L = 0; L < 3; ++L) {
    grid->addWidget(new QLabel(QString::fromUtf16(layers[L]), box), L + 1, 0);
    PaintStart[L] = MakeColourBox(box, [this, L](uint32_t c) { state_.work.HBetanuri[paintGroup_].start(L) = c; });
    PaintEnd[L] = MakeColourBox(box, [this, L](uint32_t c) { state_.work.HBetanuri[paintGroup_].end(L) = c; });
    for (ColourBox* b : {PaintStart[L], PaintEnd[L]}) {
      b->onRightClick = [this, L](ColourBox*) {  // the start and end colours of the layer swap
        // The swap is done in the stored group and both boxes are then set from it, so either box
        // of the pair can be clicked with the same result.
        PaintColours& p = state_.work.HBetanuri[paintGroup_];
        std::swap(p.start(L), p.end(L));
        PaintStart[L]->setColour(p.start(L));
        PaintEnd[L]->setColour(p.end(L));
      };
    }
    PaintKind[L] = Combo(box, PaintKindItems());
    PaintOption[L] = new QComboBox(box);
    // The methods on offer depend on the kind, so an old method number would mean something else
    // in the new list; it goes back to 0. SetPaintMethodList also empties the picture name of this
    // layer.
    connect(PaintKind[L], &QComboBox::activated, this, [this, L](int i) {  // ComboBox1Change
      if (i < 0) i = 0;
      state_.work.HBetanuri[paintGroup_].kind(L) = static_cast<uint8_t>(i);
      state_.work.HBetanuri[paintGroup_].option(L) = 0;
      SetPaintMethodList(i, L, 0);
    });
    // An index below zero means no choice; it is raised to 0 before the cast, as -1 would become
    // 255 in a byte.
    connect(PaintOption[L], &QComboBox::activated, this, [this, L](int i) {
      state_.work.HBetanuri[paintGroup_].option(L) = static_cast<uint8_t>(std::max(i, 0));
    });
    gEdit[L] = new QLineEdit(box);
    gEdit[L]->setMaxLength(40);
    PictureButton[L] = new QToolButton(box);
    PictureButton[L]->setText(QStringLiteral("画像"));
    connect(PictureButton[L], &QToolButton::clicked, this, [this, L] {  // SpeedButton42Click
      if (!pickers.openFile) return;
      const QString name = pickers.openFile(QStringLiteral("画像"), kPictureFilter);
      if (!name.isEmpty()) gEdit[L]->setText(name);
    });
    grid->addWidget(PaintStart[L], L + 1, 1);
    grid->addWidget(PaintEnd[L], L + 1, 2);
    grid->addWidget(PaintKind[L], L + 1, 3);
    grid->addWidget(PaintOption[L], L + 1, 4);
    grid->addWidget(gEdit[L], L + 1, 5);
    grid->addWidget(PictureButton[L], L + 1, 6);
  }
  lay->addWidget(box);
  auto* method = new QGroupBox(QStringLiteral("ペイント作画方法"), page);
  auto* methodLay = new QHBoxLayout(method);
  RadioGroup1 = Radios(method, methodLay, {QStringLiteral("中抜きペイント"), QStringLiteral("重ねペイント"), QStringLiteral("ペイントしない")});
  connect(RadioGroup1, &QButtonGroup::idClicked, this,
          [this](int id) { state_.work.HBetanuri[paintGroup_].ironuriTyp = static_cast<uint8_t>(id); });
  lay->addWidget(method);
  auto* copyAll = new QPushButton(QStringLiteral("この全設定(ｺﾒﾝﾄ以外）を全ｸﾞﾙ-ﾌﾟにｺﾋﾟ-する"), page);
  connect(copyAll, &QPushButton::clicked, this, [this] {  // Button2Click
    // Taken as a copy, because fill writes over the very element it would otherwise be reading
    // from. The picture names are kept in Mykoment and are not copied to the other groups.
    const PaintColours p = state_.work.HBetanuri[paintGroup_];
    state_.work.HBetanuri.fill(p);
  });
  auto* copyMethod = new QPushButton(QStringLiteral("左記のﾍﾟｲﾝﾄ作画方法のみ全ｸﾞﾙ-ﾌﾟにｺﾋﾟ-する"), page);
  connect(copyMethod, &QPushButton::clicked, this, [this] {  // Button5Click
    for (PaintColours& p : state_.work.HBetanuri) p.ironuriTyp = state_.work.HBetanuri[paintGroup_].ironuriTyp;
  });
  auto* clear = new QPushButton(QStringLiteral("全ｸﾞﾙ-ﾌﾟの画像ファイル名をｸﾘｱする"), page);
  connect(clear, &QPushButton::clicked, this, [this] {  // SpeedButton13Click
    // The boxes must be emptied as well as the stored names. Otherwise the next StorePaintPictures
    // would write the three names still shown back into the current group.
    state_.work.Mykoment.fill(QString());
    for (QLineEdit* e : gEdit) e->clear();
  });
  lay->addWidget(copyAll);
  lay->addWidget(copyMethod);
  lay->addWidget(clear);
  for (const char* note : {"べた塗りは、開始色の色で着色する。", "中抜きについては、種別がベタを選択した場合のみ有効です。",
                           "ハッチを選択した場合は開始色は前景色となり、終了色は背景色になります。"})
    lay->addWidget(new QLabel(QString::fromUtf8(note), page));
  connect(TabControl1, &QTabBar::currentChanged, this, [this](int g) {
    if (filling_) return;
    // Has to run while paintGroup_ is still the old group. Going from group 2 to group 5, the
    // boxes are stored in Mykoment[6..8] and then filled from Mykoment[15..17].
    StorePaintPictures();  // TabControl1Changing, for the group being left
    paintGroup_ = g;
    ShowPaintGroup(g);
  });
}

// Rebuilds the method list of one layer for a kind. Kind 0 has no method to choose, so the list is
// disabled. A method beyond the end of the list shows as no choice and the stored value is left
// alone. The picture box is emptied on every call, so whoever wants a name there must set it
// afterwards.
void TPagesDlg::SetPaintMethodList(int kind, int layer, int method) {
  QComboBox* c = PaintOption[layer];
  c->clear();
  c->addItems(PaintMethodItems(kind, layer));
  c->setEnabled(kind != 0);
  PictureButton[layer]->setEnabled(PaintPictureButtonEnabled(kind));
  if (kind >= 1) c->setCurrentIndex(method < c->count() ? method : -1);
  gEdit[layer]->clear();
}

// Shows one group and makes it the current one, without storing what the boxes held for the group
// before. A kind that the list does not know shows as empty, and the stored number stays until the
// user picks another. Safe nesting comes from putting the earlier filling_ value back.
void TPagesDlg::ShowPaintGroup(int group) {
  const bool was = filling_;
  filling_ = true;
  paintGroup_ = std::clamp(group, 0, 15);
  PaintColours& p = state_.work.HBetanuri[paintGroup_];
  for (int L = 0; L < 3; ++L) {
    PaintStart[L]->setColour(p.start(L));
    PaintEnd[L]->setColour(p.end(L));
    PaintKind[L]->setCurrentIndex(p.kind(L) < PaintKind[L]->count() ? p.kind(L) : -1);
    // Comes before the picture name is set, because it clears that box.
    SetPaintMethodList(p.kind(L), L, p.option(L));
    gEdit[L]->setText(state_.work.Mykoment[paintGroup_ * 3 + L]);
  }
  Check(RadioGroup1, p.ironuriTyp);
  filling_ = was;
}

// The names are kept in one row, three for each group: layer 1 of group 4 is Mykoment[13].
// paintGroup_ must still be the group that the boxes show, or its names end up with another group.
void TPagesDlg::StorePaintPictures() {
  for (int L = 0; L < 3; ++L) state_.work.Mykoment[paintGroup_ * 3 + L] = gEdit[L]->text();
}

void TPagesDlg::TabiroActive() { ShowPaintGroup(TabControl1->currentIndex()); }

// ---- Page 5: paint-page files ----

void TPagesDlg::BuildPaintFilePage(QWidget* page) {
  auto* lay = new QVBoxLayout(page);
  auto* open = new QPushButton(QStringLiteral("設定ﾌｧｲﾙを開く"), page);
  auto* save = new QPushButton(QStringLiteral("全設定を保存"), page);
  connect(open, &QPushButton::clicked, this, &TPagesDlg::PaintFileOpenClick);
  connect(save, &QPushButton::clicked, this, &TPagesDlg::PaintFileSaveClick);
  lay->addWidget(open);
  lay->addWidget(save);
  auto* list = new QGroupBox(QStringLiteral("設定ﾌｧｲﾙ読込時の選択"), page);
  auto* listLay = new QVBoxLayout(list);
  const char16_t* items[6] = {u"文字幅､高さ､空き", u"ﾌｫﾝﾄ名文字色", u"印刷線幅", u"ﾍﾟｲﾝﾄ色", u"文字太さ", u"印刷点半径"};
  for (int i = 0; i < 6; ++i) {
    PaintFileItems[i] = new QCheckBox(QString::fromUtf16(items[i]), list);
    // These boxes are hidden from the user but still decide what ApplyPaintPageData takes from a
    // file. Items 2 and 3 are on, so line widths and paint colours are read, while text sizes,
    // font names and dot radii are left alone.
    PaintFileItems[i]->setChecked(i == 2 || i == 3);
    listLay->addWidget(PaintFileItems[i]);
  }
  list->hide();  // the check list is not shown
  lay->addWidget(list);
  lay->addStretch();
}

// The name is asked first, so a cancel changes nothing. The file is built from the dialog's own
// state after every field has passed its check; if one is refused, the user gets the message and
// no file is written.
void TPagesDlg::PaintFileSaveClick() {
  if (!pickers.saveFile) return;
  const QString name = pickers.saveFile(QStringLiteral("全設定を保存"), kFilter);
  if (name.isEmpty()) return;
  const std::optional<Tsyoki_data> r = GatherRecord();
  if (!r) return;
  PaintPageSave s;
  s.styles = state_.work.MoziRetu;
  s.freeFonts = state_.work.MkobetuFont;
  // The record numbers pens from 1, while the saved arrays start at 0, hence the n - 1.
  for (int n = 1; n <= 10; ++n) {
    s.penColours[n - 1] = r->Pen_color[n];
    s.printPenColours[n - 1] = r->PrPen_color[n];
    s.radii[n - 1] = r->Pen_Tenkei[n];
  }
  s.screenColours = {r->Ringcol, r->gcolor, r->Sentakucol, r->Sentakucol2,
                     r->Sentakucol4, r->Sentakucol3, r->Gridcolor1, r->Gridcolor2};
  s.switches = {r->Dothyouzi, r->scl_han, false, r->tensen_mabiki, r->DGamen_LR, r->Upsensentaku};
  s.ringMode = r->RingHan;
  s.drag1 = r->DridoL1;
  s.drag2 = r->DridoL2;
  s.paint = state_.work.HBetanuri;
  // The two print modes and the paint groups come from the working state and not from the record
  // gathered above.
  s.textMode = state_.work.HPrintMoziiro;
  s.lineMode = state_.work.HPrintSeniro;
  s.pictures = state_.work.Mykoment;
  WriteNamedFile(name, WritePaintPageFile(s));
}

void TPagesDlg::PaintFileOpenClick() {
  if (!pickers.openFile) return;
  const QString name = pickers.openFile(QStringLiteral("設定ﾌｧｲﾙを開く"), kFilter);
  if (name.isEmpty()) return;
  const std::optional<QByteArray> bytes = ReadNamedFile(name);
  if (!bytes) return;
  // The tab of the text page is passed along because the ten text rows read from the file are
  // shown on that tab.
  const PaintPageRead read = ReadPaintPageFile(*bytes, TabControl2->currentIndex());
  if (!read.data) {
    dialogs().message(read.error, MsgKind::Error);
    return;
  }
  ApplyPaintPageData(*read.data);
}

// The data goes two ways. Text sizes, colours and font names are put in the widgets of the text
// page and reach the working state with the next StoreStylePage. Pen, background and paint values
// are written to the state, and ShowForm and ShowPaintGroup then bring the controls into line.
void TPagesDlg::ApplyPaintPageData(const PaintPageData& d) {
  SettingsForm& f = state_.form;
  if (PaintFileItems[0]->isChecked())
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 3; ++c) CtrlGrid1->SetCells(c + 1, r + 1, QString::number(d.sizes[r][c]));
  for (int r = 0; r < 10; ++r) StyleColour[r]->setColour(d.textColours[r]);
  for (int n = 0; n < 10; ++n) f.penColour[n] = d.penColours[n];
  if (PaintFileItems[2]->isChecked() && d.widths)
    for (int n = 0; n < 10; ++n) {
      // Held to the range of the spinners so that the form and the box agree: 0 becomes 1 and 75
      // becomes 60. The clamped value also goes to the chosen width set, because setting the
      // spinner while filling_ is on does not store it there.
      f.width[n] = std::clamp((*d.widths)[n], 1, 60);
      state_.work.spen_w[std::clamp(f.widthSet, 0, 2) * 10 + n] = f.width[n];
    }
  if (PaintFileItems[1]->isChecked())
    for (int r = 0; r < 10; ++r) StyleFont[r]->setText(d.fontNames[r]);
  f.background = d.background;
  if (PaintFileItems[3]->isChecked()) {
    state_.work.HBetanuri = d.paint;
    if (d.pictures) state_.work.Mykoment = *d.pictures;
  }
  state_.work.HPrintMoziiro = d.textMode;
  state_.work.HPrintSeniro = d.lineMode;
  if (PaintFileItems[5]->isChecked())
    for (int n = 0; n < 10; ++n) f.radius[n] = FormatF(d.radii[n], 1, 2);
  filling_ = true;
  ShowForm();
  ShowPaintGroup(paintGroup_);
  filling_ = false;
}

// ---- Page 6: file exchange ----

void TPagesDlg::BuildExchangePage(QWidget* page) {
  auto* lay = new QVBoxLayout(page);
  auto* jwc = new QGroupBox(QStringLiteral("jwcﾌｧｲﾙ保存設定"), page);
  auto* jwcLay = new QGridLayout(jwc);
  jwcLay->addWidget(new QLabel(QStringLiteral("ﾍﾟﾝNO7～10の保存時ﾍﾟﾝNO"), jwc), 0, 0, 1, 4);
  for (int i = 0; i < 4; ++i) {
    // The six pen numbers take indexes 0..5 and the added entry, "削除", takes index 6. The form
    // stores the index, so 0 means that the pen is saved as pen 1.
    JwcPen[i] = Combo(jwc, Numbers(1, 6) << QStringLiteral("削除"));
    connect(JwcPen[i], &QComboBox::activated, this, [this, i](int k) { state_.form.jwcPen[i] = k; });
    jwcLay->addWidget(new QLabel(QStringLiteral("ﾍﾟﾝ%1").arg(i + 7), jwc), 1, i);
    jwcLay->addWidget(JwcPen[i], 2, i);
  }
  CtrlGrid2 = new TCtrlGrid(jwc);
  CtrlGrid2->SetColCount(2);
  CtrlGrid2->SetRowCount(11);
  CtrlGrid2->SetFixedCols(1);
  CtrlGrid2->SetFixedRows(1);
  QStringList rows{QStringLiteral("保存文字ﾍﾟﾝNO")};
  // Rows 1..9 stand for one text number each and row 10 for number 10 and everything above it,
  // which gives the ten entries of jwcTextPen.
  for (int r = 1; r <= 9; ++r) rows << QStringLiteral("文字%1").arg(r);
  rows << QStringLiteral("文字10～");
  CtrlGrid2->SetRowTitles(rows);
  CtrlGrid2->SetColTitles({QStringLiteral("保存文字ﾍﾟﾝNO"), QStringLiteral("ﾍﾟﾝNO")});
  CtrlGrid2->SetGoEditing(true);
  auto* pens = Combo(CtrlGrid2, Numbers(1, 6));
  pens->setObjectName(QStringLiteral("ComboBox12"));
  pens->hide();
  CtrlGrid2->Ctrls().Add(-1, -1, pens);
  connect(CtrlGrid2, &QTableWidget::cellChanged, this, [this](int row, int col) {
    // The test leaves out the titles and the fills done by ShowForm. Row 1 is entry 0, and the
    // cell is kept as text until the state is stored.
    if (!filling_ && col == 1 && row >= 1 && row <= 10) state_.form.jwcTextPen[row - 1] = CtrlGrid2->Cells(1, row);
  });
  jwcLay->addWidget(CtrlGrid2, 3, 0, 1, 4);
  OmitAux = new QCheckBox(QStringLiteral("補助線は出力しない"), jwc);
  connect(OmitAux, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) state_.form.omitAux = on;
  });
  jwcLay->addWidget(OmitAux, 4, 0, 1, 4);
  lay->addWidget(jwc);
  auto* native = new QGroupBox(QStringLiteral("Kdv読み込み設定"), page);
  auto* nativeLay = new QVBoxLayout(native);
  // The order of the captions gives nativeRead[i] its meaning, so items must not be reordered
  // without changing what is stored. The same holds for the three JWW items and jwwRead below.
  const char16_t* nativeItems[6] = {u"ﾌｫﾝﾄ名を読む", u"文字色を読む", u"文字太さを読む", u"線色を読む", u"印刷線幅を読む", u"背景色を読む"};
  for (int i = 0; i < 6; ++i) {
    NativeRead[i] = new QCheckBox(QString::fromUtf16(nativeItems[i]), native);
    connect(NativeRead[i], &QCheckBox::toggled, this, [this, i](bool on) {
      if (!filling_) state_.form.nativeRead[i] = on;
    });
    nativeLay->addWidget(NativeRead[i]);
  }
  lay->addWidget(native);
  auto* dxf = new QGroupBox(QStringLiteral("DXF保存設定"), page);
  auto* dxfLay = new QVBoxLayout(dxf);
  DxfAux = new QCheckBox(QStringLiteral("補助線を保存する"), dxf);
  DxfCircles = new QCheckBox(QStringLiteral("点を円に変換して保存"), dxf);
  connect(DxfAux, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) state_.form.dxfAux = on;
  });
  connect(DxfCircles, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) state_.form.dxfCircles = on;
  });
  dxfLay->addWidget(DxfAux);
  dxfLay->addWidget(DxfCircles);
  DxfAll = Radios(dxf, dxfLay, {QStringLiteral("画面表示されている要素のみ保存"), QStringLiteral("すべてのﾃﾞ-ﾀ-を保存")});
  connect(DxfAll, &QButtonGroup::idClicked, this, [this](int id) { state_.form.dxfAll = id; });
  lay->addWidget(dxf);
  auto* jww = new QGroupBox(QStringLiteral("JWW読み込み設定"), page);
  auto* jwwLay = new QVBoxLayout(jww);
  const char16_t* jwwItems[3] = {u"ﾌｫﾝﾄ名を読む", u"線色文字色を読む", u"背景色を読む"};
  for (int i = 0; i < 3; ++i) {
    JwwRead[i] = new QCheckBox(QString::fromUtf16(jwwItems[i]), jww);
    connect(JwwRead[i], &QCheckBox::toggled, this, [this, i](bool on) {
      if (!filling_) state_.form.jwwRead[i] = on;
    });
    jwwLay->addWidget(JwwRead[i]);
  }
  lay->addWidget(jww);
}

// ---- Page 7: commands ----

void TPagesDlg::BuildCommandPage(QWidget* page) {
  auto* lay = new QGridLayout(page);
  // The form holds the position in the list, not the angle: index 0 is 90 degrees and index 7 is
  // 0. New angles or paper sizes belong at the end, so that stored numbers keep their meaning.
  StartAngle = Combo(page, {QStringLiteral("90"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"),
                            QStringLiteral("60"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("0")});
  Paper = Combo(page, {QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                       QStringLiteral("A4"), QStringLiteral("2A"), QStringLiteral("3A"), QStringLiteral("4A"),
                       QStringLiteral("5A"), QStringLiteral("10m"), QStringLiteral("50m"), QStringLiteral("100m")});
  NewTextNo = Combo(page, Numbers(1, 60));
  const QStringList twoPlaces{QStringLiteral("書込ﾚｲﾔ"), QStringLiteral("元ﾚｲﾔ")};
  // The four lists follow the order of holds below, of the last four labels and of holds in
  // ShowForm. The one for copy and move has three choices and the others two, so an index is valid
  // just for its own list.
  LayerHold = {Combo(page, twoPlaces), Combo(page, {QStringLiteral("元属性"), QStringLiteral("書込ﾚｲﾔ"), QStringLiteral("書込ｸﾞﾙｰﾌﾟ")}),
               Combo(page, twoPlaces), Combo(page, twoPlaces)};
  connect(StartAngle, &QComboBox::activated, this, [this](int i) { state_.form.startAngle = i; });
  connect(Paper, &QComboBox::activated, this, [this](int i) { state_.form.paper = i; });
  connect(NewTextNo, &QComboBox::activated, this, [this](int i) { state_.form.newTextNo = i; });
  int32_t SettingsForm::*holds[4] = {&SettingsForm::fileLayer, &SettingsForm::copyLayer, &SettingsForm::jwLayer, &SettingsForm::qzLayer};
  for (int i = 0; i < 4; ++i)
    connect(LayerHold[i], &QComboBox::activated, this, [this, field = holds[i]](int k) { state_.form.*field = k; });
  const char16_t* labels[7] = {u"/ ｺﾏﾝﾄﾞ立上り設定角度", u"新規立ち上げ用紙ｻｲｽﾞ", u"文字ＮＯ", u"ﾌｧｲﾙｺﾏﾝﾄﾞ",
                               u"複写・移動ｺﾏﾝﾄﾞ", u"JW図形", u"Qz図形"};
  QWidget* controls[7] = {StartAngle, Paper, NewTextNo, LayerHold[0], LayerHold[1], LayerHold[2], LayerHold[3]};
  for (int i = 0; i < 7; ++i) {
    lay->addWidget(new QLabel(QString::fromUtf16(labels[i]), page), i, 0);
    lay->addWidget(controls[i], i, 1);
  }
}

// ---- Page 8: pictures ----

void TPagesDlg::BuildPicturePage(QWidget* page) {
  auto* lay = new QVBoxLayout(page);
  PicturesLast = new QCheckBox(QStringLiteral("画像は一番最後に作図する。"), page);
  connect(PicturesLast, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) state_.form.picturesLast = on;
  });
  lay->addWidget(PicturesLast);
  auto* box = new QGroupBox(QStringLiteral("ビットマップ画像の表示方法"), page);
  auto* boxLay = new QVBoxLayout(box);
  BitmapMode = Radios(box, boxLay, {QStringLiteral("１）そのまま表示（透明色なし）"), QStringLiteral("２）白色は透明にする"),
                                    QStringLiteral("３）白色は透明、画像は全て透ける（印刷のみ）")});
  connect(BitmapMode, &QButtonGroup::idClicked, this, [this](int id) { state_.form.bitmapMode = id; });
  lay->addWidget(box);
  JpegToBitmap = new QCheckBox(QStringLiteral("jpeg画像をﾋﾞｯﾄﾏｯﾌﾟ画像に変換して開く"), page);
  connect(JpegToBitmap, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) state_.form.jpegToBitmap = on;
  });
  lay->addWidget(JpegToBitmap);
  lay->addStretch();
}

// ---- Page 9: the export file ----

void TPagesDlg::BuildExportPage(QWidget* page) {
  auto* lay = new QVBoxLayout(page);
  auto* open = new QPushButton(QStringLiteral("設定ファイルを開く"), page);
  open->setObjectName(QStringLiteral("Button8"));
  auto* save = new QPushButton(QStringLiteral("保存"), page);
  save->setObjectName(QStringLiteral("Button9"));
  connect(open, &QPushButton::clicked, this, &TPagesDlg::Button8Click);
  connect(save, &QPushButton::clicked, this, &TPagesDlg::Button9Click);
  // Not a setting: it is neither stored in the form nor saved. ApplyLoadedRecord looks at it at
  // the moment a file is loaded.
  CheckBox3 = new QCheckBox(QStringLiteral("文字サイズは読込まない。"), page);
  lay->addWidget(open);
  lay->addWidget(save);
  lay->addWidget(CheckBox3);
  lay->addStretch();
}

// ---- Filling and storing ----

void TPagesDlg::ShowForm() {
  // Shows state_.form alone; the text styles and paint groups live in state_.work and have their
  // own fill functions. The earlier filling_ value is restored rather than cleared, because the
  // constructor and the load functions have already set it.
  const bool was = filling_;
  filling_ = true;
  const SettingsForm& f = state_.form;
  for (int i = 0; i < 10; ++i) {
    PenColour[i]->setColour(f.penColour[i]);
    PrintPenColour[i]->setColour(f.printPenColour[i]);
    DotColour[i]->setColour(f.dotColour[i]);
    SpinEdit[i]->setValue(f.width[i]);
    SaEdit[i]->setText(f.radius[i]);
  }
  Check(RadioGroup6, f.widthSet);
  Check(RadioGroup3, f.lineMode);
  Check(RadioGroup2, f.textMode);
  // An index outside the list shows as empty instead of moving to a neighbouring entry. The form
  // keeps the number it had, so a value the list does not know is not changed just by opening the
  // dialog.
  ComboBox15->setCurrentIndex(f.linePen >= 0 && f.linePen < ComboBox15->count() ? f.linePen : -1);
  ComboBox16->setCurrentIndex(f.textNo >= 0 && f.textNo < ComboBox16->count() ? f.textNo : -1);
  EnablePrintNumbers();
  LargerText->setChecked(f.largerText);
  WaitBox->setEditText(f.wait);
  Check(RingGroup, f.ringMode);
  // Must be in the order of the fields in BuildScreenPage, which decide where a picked colour is
  // written.
  const uint32_t screen[8] = {f.ringColour, f.background, f.selection, f.rubberBand,
                              f.readData,   f.continuousBand, f.gridMain, f.gridSub};
  for (int i = 0; i < 8; ++i) ScreenColour[i]->setColour(screen[i]);
  Drag1->setText(f.drag1);
  Drag2->setText(f.drag2);
  const bool switches[5] = {f.extendedDrag, f.upDrag, f.dotsWhenSmall, f.wheelReversed, f.widerGaps};
  for (int i = 0; i < 5; ++i) ScreenSwitch[i]->setChecked(switches[i]);
  Check(MiddleGroup, f.middleButton);
  // The same rule for the remaining lists: an index that is out of range selects nothing.
  const auto setIndex = [](QComboBox* c, int i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1); };
  setIndex(WheelRate, f.wheelRate);
  setIndex(KeyRate, f.keyRate);
  CheckBox2->setChecked(f.shadow);
  for (int i = 0; i < 4; ++i) setIndex(JwcPen[i], f.jwcPen[i]);
  for (int r = 0; r < 10; ++r) {
    CtrlGrid2->SetCells(1, r + 1, f.jwcTextPen[r]);
    if (CtrlGrid2->item(r + 1, 1)) CtrlGrid2->item(r + 1, 1)->setTextAlignment(Qt::AlignCenter);
  }
  OmitAux->setChecked(f.omitAux);
  for (int i = 0; i < 6; ++i) NativeRead[i]->setChecked(f.nativeRead[i]);
  DxfAux->setChecked(f.dxfAux);
  DxfCircles->setChecked(f.dxfCircles);
  Check(DxfAll, f.dxfAll);
  // One item stands for the JWW line and text colours.
  for (int i = 0; i < 3; ++i) JwwRead[i]->setChecked(f.jwwRead[i]);
  setIndex(StartAngle, f.startAngle);
  setIndex(Paper, f.paper);
  setIndex(NewTextNo, f.newTextNo);
  const int32_t holds[4] = {f.fileLayer, f.copyLayer, f.jwLayer, f.qzLayer};
  for (int i = 0; i < 4; ++i) setIndex(LayerHold[i], holds[i]);
  PicturesLast->setChecked(f.picturesLast);
  Check(BitmapMode, f.bitmapMode);
  JpegToBitmap->setChecked(f.jpegToBitmap);
  filling_ = was;
}

// The single way from the controls to a complete record, used by OK, by registering everything and
// by both save buttons. The text rows and picture names are stored first because
// StoreSettingsState reads just the state. An empty result means that a message has already been
// shown, so callers return without one of their own.
std::optional<Tsyoki_data> TPagesDlg::GatherRecord() {
  if (!StoreStylePage()) return std::nullopt;
  StorePaintPictures();
  const StoreResult out = StoreSettingsState(state_);
  if (!out.record) {
    dialogs().message(BadNumberMessage(out.badField), MsgKind::Error);
    return std::nullopt;
  }
  return out.record;
}

std::optional<Tsyoki_data> TPagesDlg::DialogToSettings() { return GatherRecord(); }

void TPagesDlg::OKBtnClick() {
  const std::optional<Tsyoki_data> r = GatherRecord();
  if (!r) return;  // the dialog stays open and nothing was applied
  // The picture names are passed beside the record. The canvas is updated before accept() closes
  // the dialog, so the caller finds it changed as soon as exec() returns.
  if (host_.apply) host_.apply(*r, state_.work.Mykoment);
  accept();
}

void TPagesDlg::Button1Click() { reject(); }

// Keys arrive here when the focused control has not used them. Escape takes the same path as the
// cancel button, and all keys other than Enter keep the behaviour of QDialog.
void TPagesDlg::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Button1Click();
    return;
  }
  // Enter in a box must not press OK.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

// Registers without closing the dialog. Every field must pass before the canvas or the file is
// touched. The first argument can be a plain true because the writable flag was tested on entry,
// and the empty string from the callback means that there is no error.
void TPagesDlg::Button6Click() {
  if (!host_.writable) return;
  const std::optional<Tsyoki_data> r = GatherRecord();
  if (!r) return;
  StylesToCanvas();
  const QString error = RegisterInSettingsFile(true, host_.settingsFile, [&](MemIniFile& ini) {
    WriteAllSettingsKeys(ini, *r, state_.work.Mykoment);
    return QString();
  });
  if (!error.isEmpty()) dialogs().message(error, MsgKind::Error);
}

void TPagesDlg::Button7Click() {
  if (!host_.writable) return;
  // Just the text page is checked and written here, so a bad number on another page does not stop
  // the text styles from being registered.
  if (!StoreStylePage()) return;
  StylesToCanvas();
  const QString error = RegisterInSettingsFile(true, host_.settingsFile, [&](MemIniFile& ini) {
    WriteTextSettingsKeys(ini, state_.work.MoziRetu, state_.work.MkobetuFont);
    return QString();
  });
  if (!error.isEmpty()) dialogs().message(error, MsgKind::Error);
}

void TPagesDlg::Button9Click() {
  if (!pickers.saveFile) return;
  const QString name = pickers.saveFile(QStringLiteral("保存"), kFilter);
  if (name.isEmpty()) return;
  // Built from the dialog's working state only: the main window and the canvas are not touched,
  // so Cancel still cancels.
  std::optional<Tsyoki_data> r = GatherRecord();
  if (!r) return;
  // Pens 1..10 are the ones the dialog edits. The other entries are written as zero, and so are
  // the three fields after the loop; ApplyLoadedRecord takes them from the current base when a
  // file is loaded, so these zeros do not replace real settings.
  for (int n = 0; n < kPens; ++n) {
    if (n >= 1 && n <= 10) continue;
    r->Pen_color[n] = r->PrPen_color[n] = r->Prdot_color[n] = 0;
    r->Pen_Tenkei[n] = 0;
    r->Pen_width[n] = 0;
  }
  r->syo_gcolor = 0;
  r->setf_open.fill(false);
  r->yobi_data.fill(0);
  WriteNamedFile(name, WriteSettingsExport(*r));
}

void TPagesDlg::Button8Click() {
  if (!pickers.openFile) return;
  const QString name = pickers.openFile(QStringLiteral("設定ファイルを開く"), kFilter);
  if (name.isEmpty()) return;
  const std::optional<QByteArray> bytes = ReadNamedFile(name);
  if (!bytes) return;
  // The whole file is parsed before anything in the dialog changes, so a file that is refused
  // leaves all pages as they were.
  const SettingsExportRead read = ReadSettingsExport(*bytes);
  if (!read.record) {
    dialogs().message(read.error, MsgKind::Error);
    return;
  }
  ApplyLoadedRecord(*read.record);
}

void TPagesDlg::ApplyLoadedRecord(const Tsyoki_data& loaded) {
  // The loaded values become what the controls show and what OK keeps for untouched controls;
  // what the file does not carry for the dialog stays as it was.
  const Tsyoki_data& old = state_.base;
  // Starts from the loaded record and puts back what the export does not carry: pens outside 1..10
  // and three more fields. Work goes on in this copy, so the state keeps its old values until all
  // parts are ready.
  Tsyoki_data b = loaded;
  for (int n = 0; n < kPens; ++n) {
    if (n >= 1 && n <= 10) continue;
    b.Pen_color[n] = old.Pen_color[n], b.PrPen_color[n] = old.PrPen_color[n];
    b.Prdot_color[n] = old.Prdot_color[n], b.Pen_Tenkei[n] = old.Pen_Tenkei[n];
    b.Pen_width[n] = old.Pen_width[n];
  }
  for (int& w : b.spen_w) w = std::clamp(w, 0, 255);  // each stored as a byte
  b.pwno = 0;  // the chooser goes to "設定 1" and the spinners show that set
  // Set 1 is spen_w[0..9], so the current widths must be those ten for pwno to be true. The clamp
  // above keeps the cast from wrapping: 300 is held at 255 instead of turning into 44.
  for (int n = 1; n <= 10; ++n) b.Pen_width[n] = static_cast<uint8_t>(b.spen_w[n - 1]);
  b.syo_gcolor = old.syo_gcolor;
  b.setf_open = old.setf_open;
  b.yobi_data = old.yobi_data;
  // Brings the rows on screen into state_.work before the loop reads it, so the sizes kept by
  // CheckBox3 include edits not yet stored. It has to come before state_.work is replaced below.
  StoreStylePage();
  for (int s = 0; s <= 60; ++s) {
    Rmoziretu2& m = b.SMoziRetu[s];
    // With the box checked, width, height, spacing, weight and italic stay as the dialog has them,
    // while the rest of the style, such as its colours, comes from the file.
    if (CheckBox3->isChecked()) {
      const Rmoziretu2& keep = state_.work.MoziRetu[s];
      m.Haba = keep.Haba, m.takasa = keep.takasa, m.Pitch = keep.Pitch, m.Futosa = keep.Futosa, m.itaric = keep.itaric;
    }
    m.mozi_ari = 0;
  }
  // old refers to state_.base, so it must not be used for earlier values after this line. form and
  // opened are set to the same values so that no control counts as changed by the user, and the
  // working state is rebuilt from the same record to match.
  state_.base = b;
  state_.form = state_.opened = FormFromRecord(b);
  state_.work = WorkFromRecord(b);
  filling_ = true;
  ShowForm();
  // The two text and paint pages are filled from the new state_.work, on the tab and group the
  // user was looking at.
  ShowStylePage(TabControl2->currentIndex());
  ShowPaintGroup(paintGroup_);
  filling_ = false;
}

// Just the basic mode with a parent sets its place, 150 pixels right of and 80 below the parent's
// corner. The dialog lives for this one call, so the functions in host must stay valid until it
// returns. False covers cancel, Escape and closing the window.
bool OpenSettingsDialog(QWidget* parent, SettingsDialogMode mode, SettingsDialogHost host) {
  TPagesDlg d(std::move(host), mode, parent);
  if (parent && mode == SettingsDialogMode::Basic) d.move(parent->pos() + QPoint(150, 80));
  return d.exec() == QDialog::Accepted;
}

}  // namespace kelvo
