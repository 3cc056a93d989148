// The fittings picker "建具選択": the fittings definition files of a folder for plan, section or
// elevation ("JW_OPT1", "JW_OPT2", "JW_OPT3" in a "*.dat" name) with their titles, and every
// fitting of the chosen file as a thumbnail.
#pragma once

#include "ui/panels/fittings/definition_picker.h"

class QFileSystemModel;
class QTreeView;

namespace kelvo {

class TFtataiew1 : public DefinitionPickerForm {
  Q_OBJECT

 public:
  explicit TFtataiew1(TcadBox& canvas, QWidget* parent = nullptr);

  QTreeView* ShellTreeView1;
  QToolButton* SpeedButton3;  // "建具平面"
  QToolButton* SpeedButton4;  // "建具断面"
  QToolButton* SpeedButton5;  // "建具立面"

  // The tree's folder: shown and listed as a click on that folder would. A folder that does not
  // exist or cannot be read gives an empty list.
  void SetFolder(const QString& folder);
  QString Folder() const { return folder_; }

  // The view buttons' handler: 0 plan, 1 section, 2 elevation.
  void ViewChosen(uint8_t view);
  // Lists the definition files of the current view in the folder and counts the chosen one.
  void ListFiles();
  // The list name of a definition file: the first line holding "#" anywhere, less its first
  // character, trimmed; empty without such a line or when the file cannot be read.
  static QString ReadListName(const QString& path);
  // The file-name mark of a view ("JW_OPT1".."JW_OPT3").
  static QString ViewMark(uint8_t view);
  // The grid of a view: 3 × 6 for plan and section, 4 × 4 for elevation.
  static QSize ViewGrid(uint8_t view);

 protected:
  bool LoadEntry(const QString& file, int number, TjwZukeiData& z) override;
  void ListChanged() override;
  void changeEvent(QEvent* e) override;

 private:
  void Activate();
  void ShowGrid(uint8_t view);

  QString folder_;
  QFileSystemModel* model_ = nullptr;
};

}  // namespace kelvo
