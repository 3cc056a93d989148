// Block definitions with their entities, and the clearing of a JWW record set.
#include "files/jww_records.h"

namespace kelvo {

void TJWWBlockList::Init() {
  FBlockList.clear();
  FDataList.clear();
}

void TJWWBlockList::AddBlockList(const CDataList& D) { FBlockList.push_back(D); }

bool TJWWBlockList::GetBlockList(int32_t i, CDataList& D) const {
  for (auto it = FBlockList.rbegin(); it != FBlockList.rend(); ++it) {
    if (static_cast<int64_t>(it->m_nNumber) == i) {
      D = *it;
      return true;
    }
  }
  return false;
}

int32_t TJWWBlockList::GetDataListCount(int32_t i) const {
  CDataList D;
  return GetBlockList(i, D) ? D.Count : 0;
}

int64_t TJWWBlockList::position(int32_t i, int32_t j) const {
  // The start is the sum of the counts of the definitions before the last one numbered i; a number
  // no definition has places it after all of them.
  int64_t start = 0;
  int64_t found = -1;
  int64_t sum = 0;
  for (const CDataList& d : FBlockList) {
    if (static_cast<int64_t>(d.m_nNumber) == i) found = sum;
    sum += d.Count;
  }
  start = found >= 0 ? found : sum;
  const int64_t p = start + j;
  if (j < 0 || p < 0 || p >= static_cast<int64_t>(FDataList.size())) return -1;
  return p;
}

CDataType TJWWBlockList::GetCDataType(int32_t i, int32_t j) const {
  const int64_t p = position(i, j);
  return p < 0 ? CDataType::Typerr : DataType(FDataList[static_cast<size_t>(p)]);
}

void jwwDataClear(JwwArchive& data) {
  JWWHead& h = data.JWWHd;
  h.m_strMemo.clear();
  for (QByteArray& s : h.m_aStrLayName) s.clear();
  for (QByteArray& s : h.m_aStrGLayName) s.clear();
  for (JWWPrtPen2& p : h.m_PrtPenSxf) p.m_astrUDColorName.clear();
  for (JWWLType4& t : h.m_alLType4Sxf) t.m_astrUDLTypeName.clear();
  data.JwwSen.clear();
  data.JwwEnko.clear();
  data.JwwTen.clear();
  data.JwwMoji.clear();
  data.JwwSolid.clear();
  data.JwwBlock.clear();
  data.JwwSunpou.clear();
  data.JwwBundleImage.clear();
}

}  // namespace kelvo
