// The line-symbol picker "線記号変形を開く": the line-symbol definition files of the line-symbol
// folder with their titles, and every symbol of the chosen file as a thumbnail; "OK" records the
// choice in the line-symbol settings.
#pragma once

#include "ui/panels/fittings/definition_picker.h"

namespace kelvo {

class TFsenkigo : public DefinitionPickerForm {
  Q_OBJECT

 public:
  explicit TFsenkigo(TcadBox& canvas, QWidget* parent = nullptr);

  bool KakuteiHan = false;  // the choice was confirmed with "OK"

  // Lists the files of `folder` (each item its name and its title, sorted), then activates: the
  // remembered item chosen and its symbols counted and shown.
  void SetFolder(const QString& folder);
  QString Folder() const { return folder_; }
  // The remembered item (senki_index) chosen, then the list-change action.
  void Activate();

 protected:
  bool LoadEntry(const QString& file, int number, TjwZukeiData& z) override;
  void ListChanged() override { RestartPage(true); }
  void Confirmed() override;
  bool RightReleaseConfirms() const override { return true; }
  void changeEvent(QEvent* e) override;

 private:
  QString folder_;
};

}  // namespace kelvo
