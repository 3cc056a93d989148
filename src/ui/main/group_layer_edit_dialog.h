// The bulk edit dialog "ｸﾞﾙ-ﾌﾟﾚｲﾔ単位の編集": copy, move, erase or swap whole groups or layers,
// from a source number to a destination number 0..F. It only collects the choice.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QToolButton;

namespace kelvo {

class TFsetei3 : public QDialog {
  Q_OBJECT

 public:
  explicit TFsetei3(QWidget* parent = nullptr);

  uint8_t Copy_Select = 0;  // operation: 0 copy, 1 move, 2 erase, 3 swap
  uint8_t hensyubtn = 0;    // operation preselected when shown; afterwards the last chosen
  int Motoindex = 0;        // source number 0..15
  int Atoindex = 0;         // destination number 0..15
  bool Hantei = false;      // closed with OK

  std::array<QToolButton*, 16> Sources{};       // ToolButton1..16 ("0".." F ")
  std::array<QToolButton*, 16> Destinations{};  // ToolButton17..32
  std::array<QToolButton*, 4> Operations{};     // ToolButton33..36: copy, move, erase, swap
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;  // the arrow
  QLabel* Label3 = nullptr;
  QPushButton* Button1 = nullptr;  // "OK"
  QPushButton* Button2 = nullptr;  // "ｷｬﾝｾﾙ"

  // Presses the operation button for hensyubtn and runs its handling (done on every show).
  void PresetOperation();
  void OperationClick(int op);
  void SourceClick(int tag);
  void DestinationClick(int tag);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // All destinations enabled but the source, which is released; OK only with one pressed.
  void DestinationCheck();
};

}  // namespace kelvo
