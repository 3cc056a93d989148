// TFPraset1, "変形図形の作成設定": the ten settings with which a selection is written as
// parametric text, kept in the main window and registered as the start-up settings on request.
#pragma once

#include "settings/global_records.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QButtonGroup;
class QComboBox;
class QPushButton;

namespace kelvo {

class TCombopiBox;
class TLineBox;
class TMColorBox;
class TcadBox;

class TFPraset1 : public QDialog {
  Q_OBJECT

 public:
  // `set` is the window's Henkeiset, written by "OK"; `settingsFile` the main settings file the
  // register button writes, only when `writable`.
  TFPraset1(TcadBox& canvas, HenkeiSettings& set, const QString& settingsFile, bool writable,
            QWidget* parent = nullptr);

  bool Active_han = false;  // built: the activation sets the controls
  int32_t M_kiten = 0;      // the chosen base-point number

  // The six radio groups in the order of the settings.
  std::array<QButtonGroup*, 6> RadioGroups{};
  TMColorBox* MColorBox1;    // "指定線色"
  TLineBox* LineBox1;        // "指定線種"
  QComboBox* ComboBox1;      // "指定文字"
  TCombopiBox* CombopiBox1;  // "文字基点出力位置"
  QPushButton* Button1;      // "OK"
  QPushButton* Button2;      // "ｷｬﾝｾﾙ"
  QPushButton* Button3;      // "上記設定を新規立上り設定に登録"

  // Selects the base-point picture of number 0..8; other numbers leave the box; M_kiten := it.
  void SetBasePoint(int32_t kiten);
  // The settings as the controls stand.
  HenkeiSettings FromControls() const;
  // "上記設定を新規立上り設定に登録": the controls into section [henkeizukei_set] of the file.
  void Register();

  // The box entry of each base point, and the base point of each entry.
  static int EntryOfBasePoint(int kiten);
  static int BasePointOfEntry(int entry);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Activate();

  HenkeiSettings& set_;
  QString file_;
  bool writable_ = false;
};

}  // namespace kelvo
