// A native open sifts, checks and counts each element as the reader decodes it: the drawing it
// gives has the records (with the attributes the extension numbers them by), counts, content map,
// strings and message that taking the whole list first, then filtering, adding record by record
// and cleaning up after the load gives.
#include "files/jww_attributes.h"
#include "files/native_archive.h"
#include "files/native_drawing_compare.h"
#include "files/native_file.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <vector>

namespace kelvo {
namespace {

Rdata LineOn(uint8_t glp, uint8_t lay, double length = 5) {
  Rdata d;
  d.ztyp = DrSen, d.typ = 1, d.col = 1, d.glp = glp, d.lay = lay, d.x2 = length;
  return d;
}

Rdata TextOn(uint8_t glp, uint8_t lay, int32_t s, uint8_t no = 3) {
  Rdata d;
  d.ztyp = DrMozi, d.col = 2, d.glp = glp, d.lay = lay, d.s = s, d.no = no, d.mx2 = 4;
  return d;
}

template <class Change>
Rdata With(Rdata d, Change change) {
  change(d);
  return d;
}

// Layer states of the file: layer 3 of every group hidden, the rest shown.
RRead_Check FileStates() {
  RRead_Check states{};
  for (int i = 0; i < kGroups * kLayers; ++i) states[i] = i % kLayers == 3 ? 0 : 2;
  return states;
}

// The steps of an open before the store took the records as the reader decoded them: the whole
// list read first, then the open's filter, the store's record-by-record add, the strings, the
// picture's text, and the clean-up after the load.
void OpenByTheWholeList(const NativeArchive& a, bool viewer, const Rdata& pictureText, Drawing& out) {
  Tdrawinp& st = out.store;
  st.FRead_Check = a.Read_Check;
  for (Rdata d : a.elements) {
    if (d.ztyp == DrSen && std::hypot(d.x2 - d.x1, d.y2 - d.y1) < 1e-5) continue;
    if ((d.ztyp == DrSen || d.ztyp == Dren) && (d.typ == 0 || d.typ > 9)) continue;
    if (viewer && d.glp < kGroups && d.lay < kLayers && a.Read_Check[LayerIndex(d.glp, d.lay)] == 0) continue;
    d.flg = 0;
    d.Pflg = 0;
    st.Filedata_add(d);
  }
  st.FStrList = a.strings;
  st.FStrList.append(a.pictures.front());
  st.Filedata_add(pictureText);
  st.Filedata_err_del();
  st.senmozikaku();
}

TEST(NativeSiftedOpen, GivesTheStoreOfTheWholeListAddedRecordByRecord) {
  struct Case {
    const char* what;
    Rdata rec;
  };
  const Case cases[] = {
      {"line kept", LineOn(1, 2)},
      {"line shorter than 1e-5", LineOn(1, 2, 5e-6)},
      {"line type 0", With(LineOn(1, 2), [](Rdata& d) { d.typ = 0; })},
      {"arc type 10", With(LineOn(1, 2), [](Rdata& d) { d.ztyp = Dren, d.typ = 10, d.r = 2; })},
      {"arc kept", With(LineOn(4, 5), [](Rdata& d) { d.ztyp = Dren, d.r = 2; })},
      {"line colour 0", With(LineOn(1, 2), [](Rdata& d) { d.col = 0; })},
      {"point colour 11", With(LineOn(1, 2), [](Rdata& d) { d.ztyp = DrTen, d.col = 11; })},
      {"point kept", With(LineOn(15, 15), [](Rdata& d) { d.ztyp = DrTen; })},
      {"line of group 16", LineOn(16, 2)},
      {"point of layer 200", With(LineOn(1, 200), [](Rdata& d) { d.ztyp = DrTen; })},
      {"line of a hidden layer", LineOn(6, 3)},
      {"text of a hidden layer", TextOn(6, 3, 0)},
      {"text kept", TextOn(2, 7, 1)},
      {"text of style 0, read as 60", TextOn(2, 7, 0, 0)},
      {"text of style 200, read as 60", TextOn(9, 9, 2, 200)},
      {"text string -1", TextOn(2, 7, -1)},
      {"text on the missing picture's string", TextOn(2, 8, 3)},
      {"text past every string", TextOn(2, 8, 4)},
  };
  // Enough records that the whole bytes are decoded in slices and the file in several pieces, with
  // every case in each slice and piece.
  NativeArchive a;
  a.Read_Check = FileStates();
  a.strings = {QStringLiteral("寸法"), QStringLiteral("b"), QStringLiteral("c")};
  a.pictures = {QStringLiteral("^@BMnot-there.bmp,10.00,10.00,1.00,2.00,0,0")};
  constexpr int kRounds = 3000;
  for (int round = 0; round < kRounds; ++round) {
    for (const Case& c : cases) {
      Rdata d = c.rec;
      d.x1 += round;  // each record of its own, a line keeping its length
      d.x2 += round;
      // Attributes the extension gives by the record's number in the file, counting those left out.
      SetCurveGroup(d, static_cast<uint32_t>(round + 1));
      a.elements.push_back(d);
    }
  }
  const NativeEncodeResult file = EncodeNativeArchive(a);
  ASSERT_TRUE(file.ok());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sifted.kdv"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(file.bytes) == file.bytes.size());
  f.close();
  const NativeReadResult whole = ReadNativeArchive(file.bytes, QStringLiteral("sifted.kdv"));
  ASSERT_TRUE(whole.archive);
  ASSERT_GT(file.bytes.size(), 2 * static_cast<qsizetype>(kNativePieceBytes));

  for (const bool viewer : {false, true}) {
    for (const bool fromDisk : {false, true}) {
      SCOPED_TRACE(std::string(viewer ? "viewer" : "main") + (fromDisk ? ", file on disk" : ", bytes"));
      const NativeReadOptions options = viewer ? NativeReadOptions::View() : NativeReadOptions::Main(false);
      ScopedScriptedDialogs sifted;
      Drawing opened;
      const NativeFileRead r = fromDisk ? ReadNativeDrawingFile(path, opened, options)
                                        : ReadNativeDrawing(file.bytes, QStringLiteral("sifted.kdv"), opened, options);
      ASSERT_TRUE(r.result.ok) << r.result.message.toStdString();
      ASSERT_FALSE(opened.store.Fdata.empty());
      const Rdata& pictureText = opened.store.Fdata.back();
      ASSERT_EQ(pictureText.ztyp, DrMozi);
      ASSERT_EQ(pictureText.s, 3);

      ScopedScriptedDialogs added;
      Drawing model;
      OpenByTheWholeList(*whole.archive, viewer, pictureText, model);
      EXPECT_EQ(test::ElementBytes(opened), test::ElementBytes(model));
      for (int g = 0; g < kGroups; ++g) {
        for (int l = 0; l < kLayers; ++l) {
          EXPECT_EQ(opened.store.Kazu_Data[g][l].sen, model.store.Kazu_Data[g][l].sen) << g << " " << l;
          EXPECT_EQ(opened.store.Kazu_Data[g][l].mozi, model.store.Kazu_Data[g][l].mozi) << g << " " << l;
        }
      }
      EXPECT_EQ(opened.store.Fleyson, model.store.Fleyson);
      EXPECT_EQ(opened.store.FStrList, model.store.FStrList);
      EXPECT_EQ(opened.store.FileRejected, 0);
      EXPECT_EQ(sifted->shown, added->shown);
      // Each round keeps its line, arc, point, kept text, the two of style 60 and the text on the
      // picture's string; a viewer leaves out the two of the hidden layer.
      const size_t kept = viewer ? 7 : 9;
      EXPECT_EQ(opened.store.Fdata.size(), kRounds * kept + 1);
      // Refused: group 16, layer 200 and string -1; removed after the load: the string past all.
      EXPECT_EQ(sifted->shown, QStringList{QStringLiteral("不正な文字要素(%1)個を削除しました").arg(kRounds * 4)});
    }
  }
}

}  // namespace
}  // namespace kelvo
