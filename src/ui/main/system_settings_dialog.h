// The system settings dialog "システム設定": the backup interval, the file associations of the
// drawing files and the desktop launcher.
#pragma once

#include "platform/desktop_entries.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;

namespace kelvo {

class Tbackset : public QDialog {
  Q_OBJECT

 public:
  // `timer`: the backup timer whose interval the dialog edits; `programPath`: what the
  // associations and the launcher start; `paths`: where their files go.
  Tbackset(QTimer* timer, const QString& programPath, const DesktopPaths& paths, QWidget* parent = nullptr);

  // One file type of the associations tab.
  struct FileType {
    const char* extension;
    const char16_t* name;  // type name and description
  };
  static const std::array<FileType, 3> kTypes;  // kdv, jwc, jww: the order they are handled in

  void OkClick();             // "OK" of the backup tab
  void SpeedButton1Click();   // "拡張子の登録"
  void SpeedButton2Click();   // "登録を解除"
  void ShortcutClick();       // "作成"

  QTabWidget* Tabs = nullptr;
  QLineEdit* SaEdit2 = nullptr;            // interval in minutes
  std::array<QCheckBox*, 3> TypeBoxes{};   // CheckBox4 kdv, CheckBox3 jwc, CheckBox1 jww
  std::array<QLabel*, 3> StatusLines{};    // Label14..Label16: each type's outcome
  QLabel* ShortcutStatus = nullptr;

 private:
  void ClearStatus();
  void ShowStatus(int i, bool ok, const QString& text);
  // Runs `run` for each ticked type in the order kdv, jwc, jww and shows each outcome.
  void ForTickedTypes(const QString& done, const QString& failed,
                      const std::function<bool(const QString& extension, const QString& name, QString* error)>& run);

  QTimer* timer_;
  QString programPath_;
  DesktopPaths paths_;
};

}  // namespace kelvo
