// The line-symbol picker: the folder's definition files, one symbol per cell, and the choice
// written to the line-symbol settings.
#include "ui/panels/fittings/line_symbol_picker.h"

#include "calc_objects/figures/definition_file.h"
#include "calc_objects/figures/line_symbol_definition.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "settings/program_settings.h"
#include "shapes/shape_loader.h"
#include "ui/panels/fittings/fittings_picker.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace kelvo {

namespace {

DefinitionPickerForm::Look SymbolLook() {
  DefinitionPickerForm::Look look;
  look.listLabel = QStringLiteral("名称");
  look.columnsLabel = QStringLiteral("分割数 B");
  look.rowsLabel = QStringLiteral("X H");
  look.maxColumns = 6;
  look.maxRows = 7;
  look.gridLine = 1;
  look.nameWidth = 13;
  return look;
}

}  // namespace

TFsenkigo::TFsenkigo(TcadBox& canvas, QWidget* parent) : DefinitionPickerForm(canvas, SymbolLook(), parent) {
  setWindowTitle(QStringLiteral("線記号変形を開く"));
  w_bunkazu = h_bunkazu = 4;
  All_index = 16;
  ComboBox1->setCurrentIndex(3);
  ComboBox2->setCurrentIndex(3);
  ComboBox3->setMaxVisibleItems(14);
  QFont f = ComboBox3->font();
  f.setPixelSize(15);
  ComboBox3->setFont(f);
}

void TFsenkigo::SetFolder(const QString& folder) {
  folder_ = QDir::cleanPath(folder);
  StatusPanel0->setText(QDir::toNativeSeparators(folder_));
  {
    const QSignalBlocker block(ComboBox3);
    ComboBox3->clear();
  }
  const QDir dir(folder_);
  if (!folder_.isEmpty() && dir.exists() && QFileInfo(folder_).isReadable()) {
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      const QString path = dir.filePath(name);
      // The folder may be any folder (the home folder at first): only line-symbol definition
      // files are listed, not every file that happens to be there.
      QStringList lines;
      QString reason;
      if (!ReadDefinitionFile(path, lines, reason) || !IsLineSymbolDefinition(lines)) continue;
      // The title is read like a fittings file's list name.
      AddItem(name, TFtataiew1::ReadListName(path), path);
    }
  }
  Activate();
}

void TFsenkigo::Activate() {
  const int wanted = settings().RFirstData18.senki_index;
  {
    const QSignalBlocker block(ComboBox3);
    ComboBox3->setCurrentIndex(wanted < ComboBox3->count() ? wanted : (ComboBox3->count() > 0 ? 0 : -1));
  }
  ListChanged();
}

void TFsenkigo::changeEvent(QEvent* e) {
  DefinitionPickerForm::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

bool TFsenkigo::LoadEntry(const QString& file, int number, TjwZukeiData& z) {
  return z.Senkigouzukeiopen(file, static_cast<uint8_t>(std::clamp(number, 1, 255)));
}

void TFsenkigo::Confirmed() {
  KakuteiHan = true;
  const uint8_t number = static_cast<uint8_t>(std::clamp(Sentaku_No, 0, 255));
  const uint8_t index = static_cast<uint8_t>(std::clamp(ComboBox3->currentIndex(), 0, 255));
  SetPlacingRecord(canvas_, &FigureSettings::RFirstData18, &ProgramSettings::RFirstData18,
                   [this, number, index](RFirstData18Rec& r) {
                     r.SenkiFileName = SelectFileName;
                     r.senki_ban = number;
                     r.senki_index = index;
                   });
  accept();
}

}  // namespace kelvo
