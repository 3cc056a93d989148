// Attached pictures: up to 40 slots of image files framed in world coordinates on a group and
// layer, each counted as one non-text element of its group and layer.
#include "platform/gui/dialogs.h"
#include "store/element_store.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

struct KindOf {
  uint8_t imageNo;
  PictureKind kind;
};

// The slot kind and the reader's kind for a file's extension; imageNo 0 when not a picture.
KindOf KindFor(const QString& Fname, bool jpgtobmp) {
  const QString ext = QFileInfo(Fname).suffix().toLower();
  if (ext == QLatin1String("bmp")) return {1, PictureKind::Bitmap};
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
    return {static_cast<uint8_t>(jpgtobmp ? 20 : 2), PictureKind::Jpeg};
  if (ext == QLatin1String("wmf") || ext == QLatin1String("emf")) return {3, PictureKind::Metafile};
  if (ext == QLatin1String("png")) return {4, PictureKind::Png};
  if (ext == QLatin1String("gif")) return {5, PictureKind::Gif};
  if (ext == QLatin1String("tif") || ext == QLatin1String("tiff")) return {6, PictureKind::Tiff};
  return {0, PictureKind::Bitmap};
}

bool InSlots(int32_t n) { return n >= 0 && n < kPictureSlots; }

}  // namespace

bool Tdrawinp::BitMapdata_add(double _x1, double _y1, double _x2, double _y2, uint8_t _glp, uint8_t _lay,
                              const QString& Fname, uint8_t hiritu, bool jpgtobmp, QString* error) {
  if (BitMap_Ban >= kPictureSlots) {
    dialogs().message(QStringLiteral("ｸﾞﾗﾌｨｯｸ表示は40までです。これ以上は表示できません！"), MsgKind::Information,
                      MsgButtons::Ok);
    return false;
  }
  const KindOf k = KindFor(Fname, jpgtobmp);
  if (k.imageNo == 0) return false;
  // A slot's group and layer index the count tables.
  if (_glp >= kGroups || _lay >= kLayers) {
    if (error) *error = QStringLiteral("group or layer out of range");
    return false;
  }
  const PictureLoad load = LoadPicture(Fname, k.kind, k.imageNo == 20);
  if (!load.picture) {
    if (error) *error = load.error;
    return false;
  }
  RBitMapData slot;
  switch (k.imageNo) {
    case 1: case 6: case 20: slot.MyBitMap = load.picture; break;
    case 2: slot.MyJpg = load.picture; break;
    case 3: slot.MyMeta = load.picture; break;
    case 4: slot.MyPNG = load.picture; break;
    default: slot.MyGif = load.picture; break;
  }
  const double w = load.picture->width, h = load.picture->height;
  const double r = h == 0 ? 1.0 : w / h;
  slot.x1 = _x1;
  slot.y1 = _y1;
  if (hiritu != 1) {
    slot.x2 = _x2, slot.y2 = _y2;
  } else if (r >= 1) {
    slot.x2 = _x2, slot.y2 = _y1 + std::fabs(_x1 - _x2) / r;
  } else {
    slot.x2 = _x1 + std::fabs(_y1 - _y2) * r, slot.y2 = _y2;
  }
  slot.Hi_ritu = r;
  slot.glp = _glp;
  slot.lay = _lay;
  slot.FileName = Fname;
  slot.imageNo = k.imageNo;
  MyBitMapData[BitMap_Ban] = std::move(slot);
  Kazu_purasu(_glp, _lay, 1);
  ++BitMap_Ban;
  return true;
}

void Tdrawinp::FreePicture(int i) {
  RBitMapData& s = MyBitMapData[i];
  s.MyBitMap.reset();
  s.MyJpg.reset();
  s.MyMeta.reset();
  s.MyPNG.reset();
  s.MyGif.reset();
  s.MyTif.reset();
  s.imageNo = 0;
}

void Tdrawinp::BitMapdata_cls() {
  for (int i = 0; i < kPictureSlots; ++i) {
    RBitMapData& s = MyBitMapData[i];
    if (s.imageNo != 0) Kazu_Mainasu(s.glp, s.lay, 1);
    s = RBitMapData();
  }
  BitMap_Ban = 0;
}

void Tdrawinp::BitMapdata_BubunDel(int32_t DelNo) {
  if (!InSlots(DelNo)) return;
  RBitMapData& s = MyBitMapData[DelNo];
  // A free slot counts nothing: lowering a count for it would take another element's count.
  if (s.imageNo != 0) Kazu_Mainasu(s.glp, s.lay, 1);
  s.FileName.clear();
  s.x1 = s.y1 = s.x2 = s.y2 = s.Hi_ritu = 0;
  s.glp = s.lay = 0;
  FreePicture(DelNo);
  const bool any = std::any_of(MyBitMapData.begin(), MyBitMapData.end(),
                               [](const RBitMapData& b) { return b.imageNo != 0; });
  if (!any) BitMapdata_cls();
}

namespace {

// The slot holding the same picture (the same loaded image and file), -1 when none does.
int SlotHolding(const std::array<RBitMapData, kPictureSlots>& held, const RBitMapData& p) {
  for (int i = 0; i < kPictureSlots; ++i) {
    const RBitMapData& s = held[i];
    if (s.imageNo != 0 && s.FileName == p.FileName && s.MyBitMap == p.MyBitMap && s.MyJpg == p.MyJpg &&
        s.MyMeta == p.MyMeta && s.MyPNG == p.MyPNG && s.MyGif == p.MyGif)
      return i;
  }
  return -1;
}

}  // namespace

void Tdrawinp::BitMapdata_StepDel(int32_t DelNo) {
  if (!InSlots(DelNo) || MyBitMapData[DelNo].imageNo == 0) return;
  const RBitMapData old = MyBitMapData[DelNo];
  Dcls();
  BitMapdata_BubunDel(DelNo);
  pictureStep = PictureStep{old, DelNo, true};
}

bool Tdrawinp::TurnPictureStep() {
  if (!pictureStep) return false;
  PictureStep& step = *pictureStep;
  if (!step.out) {
    // Moved, resized or restacked since it came back: found by its image, not by its slot.
    const int at = SlotHolding(MyBitMapData, step.picture);
    if (at < 0) return false;
    step.picture = MyBitMapData[at];
    step.slot = at;
    BitMapdata_BubunDel(at);
    step.out = true;
    return true;
  }
  int at = InSlots(step.slot) && MyBitMapData[step.slot].imageNo == 0 ? step.slot : -1;
  for (int i = 0; i < kPictureSlots && at < 0; ++i)
    if (MyBitMapData[i].imageNo == 0 && MyBitMapData[i].FileName.isEmpty()) at = i;
  if (at < 0) return false;
  MyBitMapData[at] = step.picture;
  Kazu_purasu(step.picture.glp, step.picture.lay, 1);
  BitMap_Ban = std::max(BitMap_Ban, at + 1);
  step.out = false;
  return true;
}

void Tdrawinp::BitMapdata_ZenHan(int32_t DelNo, uint8_t _typ, uint8_t /*hiritu*/, bool /*jpgtobmp*/) {
  if (!InSlots(DelNo)) return;
  // The pictures are moved as they are held: reloading them from their files would lose every
  // picture whose file has since moved or gone.
  DBitMapData = std::move(MyBitMapData[DelNo]);
  MyBitMapData[DelNo] = RBitMapData();
  std::vector<RBitMapData> others;
  others.reserve(kPictureSlots);
  for (int i = 0; i < kPictureSlots; ++i)
    if (!MyBitMapData[i].FileName.isEmpty() && MyBitMapData[i].imageNo != 0) others.push_back(std::move(MyBitMapData[i]));
  std::vector<RBitMapData> order;
  order.reserve(others.size() + 1);
  const bool kept = !DBitMapData.FileName.isEmpty() && DBitMapData.imageNo != 0;
  if (_typ != 0 && kept) order.push_back(std::move(DBitMapData));
  for (auto& o : others) order.push_back(std::move(o));
  if (_typ == 0 && kept) order.push_back(std::move(DBitMapData));
  for (auto& s : MyBitMapData) s = RBitMapData();
  DBitMapData = RBitMapData();
  for (size_t i = 0; i < order.size(); ++i) MyBitMapData[i] = std::move(order[i]);
  // The counts stay: the same pictures are held, only in other slots.
  BitMap_Ban = static_cast<int32_t>(order.size());
}

}  // namespace kelvo
