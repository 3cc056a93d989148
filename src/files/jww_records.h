// The records of a JWW file held one to one as the file stores them: the header, the entity
// classes, block definitions with their contents, and bundled images.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kelvo {

// ---- Header ----------------------------------------------------------------------------------

// One group of the header: its state, write layer, scale, protection and its 16 layers.
struct JWWGLay {
  uint32_t m_anGLay = 0;                     // group state
  uint32_t m_anWriteLay = 0;                 // write layer of the group
  double m_adScale = 0.0;                    // scale of the group
  uint32_t m_anGLayProtect = 0;              // group protection
  std::array<uint32_t, 16> m_aanLay{};       // layer states
  std::array<uint32_t, 16> m_aanLayProtect{};  // layer protections
  bool operator==(const JWWGLay&) const = default;
};

// A zoom-jump entry: scale, origin and group (the group is absent in version-230 files).
struct JWWZoom {
  double m_dZoomJumpBairitsu = 0.0;   // scale
  double m_DPZoomJumpGenten_x = 0.0;  // origin
  double m_DPZoomJumpGenten_y = 0.0;
  uint32_t m_nZoomJumpGLay = 0;       // group
  bool operator==(const JWWZoom&) const = default;
};

// A screen pen: colour and width.
struct JWWPen {
  uint32_t m_m_aPenColor = 0;
  uint32_t m_anPrtPenWidth = 0;
  bool operator==(const JWWPen&) const = default;
};

// A print pen: colour, width and the radius of printed points.
struct JWWPrtPen {
  uint32_t m_aPrtpenColor = 0;
  uint32_t m_anPrtPenWidth = 0;
  double m_adPrtTenHankei = 0.0;
  bool operator==(const JWWPrtPen&) const = default;
};

// Line types 1 and 3, and the SXF line types: bit pattern, dot unit, pitch, print pitch.
struct JWWLType1 {
  uint32_t m_alLtype = 0;               // bit pattern
  uint32_t m_anTokushusSenUnitDot = 0;  // dot unit
  uint32_t m_anTokushuSenPich = 0;      // pitch
  uint32_t m_anPrtTokushuSenPich = 0;   // print pitch
  bool operator==(const JWWLType1&) const = default;
};

// Random line types: bit pattern, random width, pitch, print random width, print pitch.
struct JWWLType2 {
  uint32_t m_alLtype = 0;              // bit pattern
  uint32_t m_anRandSenWide = 0;        // random width
  uint32_t m_anTokushuSenPich = 0;     // pitch
  uint32_t m_anPrtRandSenWide = 0;     // print random width
  uint32_t m_anPrtTokushuSenPich = 0;  // print pitch
  bool operator==(const JWWLType2&) const = default;
};

// An SXF screen pen: colour and width.
struct JWWPenSxf {
  uint32_t m_m_aPenColor = 0;
  uint32_t m_anPenWidth = 0;
  bool operator==(const JWWPenSxf&) const = default;
};

// An SXF print pen: user colour name, colour, width, printed point radius.
struct JWWPrtPen2 {
  QByteArray m_astrUDColorName;
  uint32_t m_aPrtpenColor = 0;
  uint32_t m_anPrtPenWidth = 0;
  double m_adPrtTenHankei = 0.0;
  bool operator==(const JWWPrtPen2&) const = default;
};

// An SXF user line type: name, number of segments and the segment pitches.
struct JWWLType4 {
  QByteArray m_astrUDLTypeName;
  uint32_t m_anUDLTypeSegment = 0;
  std::array<double, 10> m_aadUDLTypePitch{};
  bool operator==(const JWWLType4&) const = default;
};

// A text style: width, height, spacing, colour.
struct JWWMojiStyle {
  double m_adMojiX = 0.0;    // width
  double m_adMojiy = 0.0;    // height
  double m_adMojiD = 0.0;    // spacing
  uint32_t m_anMojiCol = 0;  // colour
  bool operator==(const JWWMojiStyle&) const = default;
};

// The file header in file order, except that the four SXF tables follow m_nMojiBG here.
// Strings are the file's bytes (CP932), unconverted.
struct JWWHead {
  QByteArray head;  // "JwwData."
  uint32_t JW_DATA_VERSION = 0;  // format version
  QByteArray m_strMemo;           // drawing memo
  uint32_t m_nZumen = 0;          // paper size code
  uint32_t m_nWriteGLay = 0;      // write group
  std::array<JWWGLay, 16> GLay{};
  std::array<uint32_t, 14> Dummy{};  // reserved
  // Dimension settings.
  uint32_t m_lnSunpou1 = 0, m_lnSunpou2 = 0, m_lnSunpou3 = 0, m_lnSunpou4 = 0, m_lnSunpou5 = 0;
  uint32_t Dummy1 = 0;             // reserved
  uint32_t m_nMaxDrawWid = 0;      // largest line width drawn
  // Print origin and print scale.
  double m_DPPrtGenten_x = 0.0, m_DPPrtGenten_y = 0.0, m_dPrtBairitsu = 0.0;
  uint32_t m_nPrt90Kaiten = 0, m_nMemoriMode = 0;  // print turned 90 degrees; scale-tick mode
  // Scale ticks: smallest shown, x and y steps, reference point.
  double m_dMemoriHyoujiMin = 0.0, m_dMemoriX = 0.0, m_dMemoriY = 0.0;
  double m_DpMemoriKijunTen_x = 0.0, m_DpMemoriKijunTen_y = 0.0;
  std::array<QByteArray, 256> m_aStrLayName{};  // layer names, group * 16 + layer
  std::array<QByteArray, 16> m_aStrGLayName{};  // group names
  double m_dKageLevel = 0.0, m_dKageIdo = 0.0;  // sun-shadow height level and latitude
  uint32_t m_nKage9_15Flg = 0;                  // sun shadows for 9 to 15 o'clock
  double m_dKabeKageLevel = 0.0;                // wall-shadow height level
  // Sky-view diagram height level and circle radius; version 300 on.
  double m_dTenkuuZuLevel = 0.0, m_dTenkuuZuEnkoR = 0.0;
  uint32_t m_nMMTani3D = 0;  // millimetre units in 3D
  // The view: zoom and origin, and the remembered range's zoom and origin.
  double m_dBairitsu = 0.0, m_DPGenten_x = 0.0, m_DPGenten_y = 0.0;
  double m_dHanniBairitsu = 0.0, m_DPHanniGenten_x = 0.0, m_DPHanniGenten_y = 0.0;
  std::array<JWWZoom, 8> m_dZoom{};  // entries 4..7 from version 300 on
  double dDm11 = 0.0, dDm12 = 0.0, dDm13 = 0.0;  // version 300 on, up to m_nMojiBG; reserved
  uint32_t lnDm1 = 0;                            // reserved
  double dDm21 = 0.0, dDm22 = 0.0, m_dMojiBG = 0.0;  // reserved; text background value
  uint32_t m_nMojiBG = 0;                            // text background switch
  std::array<JWWPenSxf, 257> m_PenSxf{};       // version 420 on
  std::array<JWWPrtPen2, 257> m_PrtPenSxf{};   // version 420 on
  std::array<JWWLType1, 33> m_alLType1Sxf{};   // version 420 on
  std::array<JWWLType4, 33> m_alLType4Sxf{};   // version 420 on
  std::array<double, 10> m_adFukusenSuuchi{};  // parallel-line distances
  double m_dRyoygawaFukusenTomeDe = 0.0;       // end overhang of two-sided parallel lines
  std::array<JWWPen, 10> m_Pen{};              // screen pens 0..9
  std::array<JWWPrtPen, 10> m_PrtPen{};        // print pens 0..9
  std::array<JWWLType1, 8> m_alLType1{};       // line types
  std::array<JWWLType2, 5> m_alLType2{};       // random line types
  std::array<JWWLType1, 4> m_alLType3{};       // double-length line types
  // Display and print switches: points on screen, points in print, pictures first, reverse
  // drawing order, reverse search order, colour print, print by layer order, print by colour
  // order, continuous print, common grey in print, display-only layers not printed.
  uint32_t m_nDrawGamenTen = 0, m_nDrawPrtTen = 0, m_nBitMapFirstDraw = 0, m_nGyakuDraw = 0;
  uint32_t m_nGyakuSearch = 0, m_nColorPrint = 0, m_nLayJunPrint = 0, m_nColJunPrint = 0;
  uint32_t m_nPrtRenzoku = 0, m_nPrtKyoutuuGray = 0, m_nPrtDispOnlyNonDraw = 0;
  uint32_t m_lnDrawTime = 0, nEyeInit = 0;  // drawing time; viewpoint initialised
  // Viewpoint of the 3D and perspective views: horizontal positions (signed values), heights
  // and distances.
  uint32_t m_dEye_H_ichi_1 = 0, m_dEye_H_ichi_2 = 0, m_dEye_H_ichi_3 = 0;  // signed values
  double m_dEye_Z_Ichi_1 = 0.0, m_dEye_Y_Ichi_1 = 0.0, m_dEye_Z_Ichi_2 = 0.0, m_dEye_Y_Ichi_2 = 0.0;
  double m_dEye_V_Ichi_3 = 0.0;
  // Fixed sizes of the drawing commands: line length, rectangle width and height, circle radius.
  double m_dSenNagasaSunpou = 0.0, m_dBoxSunpouX = 0.0, m_dBoxSunpouY = 0.0, m_dEnHankeySunpou = 0.0;
  uint32_t m_nSolidNinniColor = 0, m_SolidColor = 0;  // solid fill: free-colour switch, colour
  std::array<JWWMojiStyle, 10> m_Moji{};              // text styles 1..10
  // Current text size, spacing, colour and style.
  double m_dMojiSizeX = 0.0, m_dMojiSizeY = 0.0, m_dMojiKankaku = 0.0;
  uint32_t m_nMojiColor = 0, m_nMojiShu = 0;
  double m_dMojiSeiriGyouKan = 0.0, m_dMojiSeiriSuu = 0.0;  // text arranging: line spacing, count
  uint32_t m_nMojiKijunZureOn = 0;                          // text base-point offsets on
  std::array<double, 3> m_adMojiKijunZureX{};               // text base-point offsets along
  std::array<double, 3> m_adMojiKijunZureY{};               // text base-point offsets across
  bool operator==(const JWWHead&) const = default;
};

// ---- Entities --------------------------------------------------------------------------------

// The part every entity and block definition begins with. m_nPenWidth is stored from version 351.
struct CData {
  uint32_t m_lGroup = 0;     // curve group number
  uint8_t m_nPenStyle = 0;   // line type (100 on a point: extra point fields follow)
  uint16_t m_nPenColor = 0;  // pen colour (10 on a solid: its own colour follows)
  uint16_t m_nPenWidth = 0;  // pen width
  uint16_t m_nLayer = 0;     // layer
  uint16_t m_nGLayer = 0;    // group
  uint16_t m_sFlg = 0;       // flags
  bool operator==(const CData&) const = default;
};
// Bytes of CData in a file: with and without the pen width.
inline constexpr int kCDataSize = 4 + 1 + 2 + 2 + 2 + 2 + 2;
inline constexpr int kCDataSizeBefore351 = kCDataSize - 2;
static_assert(kCDataSize == 15);

// Line: start and end.
struct CDataSen {
  CData Root;
  double m_start_x = 0.0, m_start_y = 0.0, m_end_x = 0.0, m_end_y = 0.0;
  bool operator==(const CDataSen&) const = default;
};

// Circle, arc or ellipse.
struct CDataEnko {
  CData Root;
  double m_start_x = 0.0, m_start_y = 0.0;  // centre
  double m_dHankei = 0.0;  // radius
  // Start angle, sweep and tilt, radians.
  double m_radKaishiKaku = 0.0, m_radEnkoKaku = 0.0, m_radKatamukiKaku = 0.0;
  double m_dHenpeiRitsu = 0.0;  // flattening
  uint32_t m_bZenEnFlg = 0;     // 1 for a whole circle or ellipse
  bool operator==(const CDataEnko&) const = default;
};

// Point. The last three fields are stored only when Root.m_nPenStyle is 100.
struct CDataTen {
  CData Root;
  double m_start_x = 0.0, m_start_y = 0.0;
  uint32_t m_bKariten = 0;       // temporary point
  uint32_t m_nCode = 0;          // point symbol code
  double m_radKaitenKaku = 0.0;  // rotation, radians
  double m_dBairitsu = 0.0;      // symbol scale
  bool operator==(const CDataTen&) const = default;
};
inline constexpr uint8_t kTenExtraPenStyle = 100;

// Text: start and end of the base line, style, size, spacing, angle (degrees), font, string.
struct CDataMoji {
  CData Root;
  double m_start_x = 0.0, m_start_y = 0.0, m_end_x = 0.0, m_end_y = 0.0;
  uint32_t m_nMojiShu = 0;  // text style (kind)
  double m_dSizeX = 0.0, m_dSizeY = 0.0, m_dKankaku = 0.0, m_degKakudo = 0.0;
  QByteArray m_strFontName;
  QByteArray m_string;
  bool operator==(const CDataMoji&) const = default;
};

// Solid. m_Color is stored only when Root.m_nPenColor is 10.
struct CDataSolid {
  CData Root;
  double m_start_x = 0.0, m_start_y = 0.0, m_end_x = 0.0, m_end_y = 0.0;
  double m_DPoint2_x = 0.0, m_DPoint2_y = 0.0, m_DPoint3_x = 0.0, m_DPoint3_y = 0.0;
  uint32_t m_Color = 0;
  bool operator==(const CDataSolid&) const = default;
};
inline constexpr uint16_t kSolidOwnColourPen = 10;

// Insert of a block definition.
struct CDataBlock {
  CData Root;
  double m_DPKijunTen_x = 0.0, m_DPKijunTen_y = 0.0;  // base point
  double m_dBairitsuX = 0.0, m_dBairitsuY = 0.0;      // scales
  double m_radKaitenKaku = 0.0;                       // rotation, radians
  uint32_t m_n_Number = 0;                            // number of the block definition
  bool operator==(const CDataBlock&) const = default;
};

// Dimension. From version 420 on the mode and the six auxiliary bodies follow Moji.
struct CDataSunpou {
  CData Root;
  CDataSen Sen;    // the dimension line
  CDataMoji Moji;  // the dimension text
  uint32_t m_bSxfMode = 0;  // a word in the file
  CDataSen m_SenHo1, m_SenHo2;  // the two extension lines
  CDataTen m_Ten1, m_Ten2, m_TenHo1, m_TenHo2;  // end points and auxiliary points
  bool operator==(const CDataSunpou&) const = default;
};

// Block definition header; Count entities follow it in the file.
struct CDataList {
  CData Root;
  uint32_t m_nNumber = 0;    // the definition's number, which inserts refer to
  uint32_t m_bReffered = 0;  // referred-to flag
  uint32_t m_time = 0;       // time stamp
  QByteArray m_strName;      // name
  int32_t Count = 0;         // entities of the definition
  bool operator==(const CDataList&) const = default;
};

// An image bundled in the file: name, byte size, bytes.
struct CDataBundleImage {
  QByteArray m_aStrTempGazouName;
  uint32_t m_nSize = 0;
  QByteArray m_bImage;
  bool operator==(const CDataBundleImage&) const = default;
};

// The kind of an entity inside a block definition; Typerr when there is none.
enum class CDataType : uint8_t { Sen = 0, Enko = 1, Ten = 2, Moji = 3, Sunpou = 4, Solid = 5, Block = 6, Typerr = 7 };

// An entity of any class; the alternative's index is its CDataType code.
using JwwEntity = std::variant<CDataSen, CDataEnko, CDataTen, CDataMoji, CDataSunpou, CDataSolid, CDataBlock>;

// The CDataType code of an entity class.
template <class T>
constexpr CDataType CDataTypeOf() {
  if constexpr (std::is_same_v<T, CDataSen>) return CDataType::Sen;
  else if constexpr (std::is_same_v<T, CDataEnko>) return CDataType::Enko;
  else if constexpr (std::is_same_v<T, CDataTen>) return CDataType::Ten;
  else if constexpr (std::is_same_v<T, CDataMoji>) return CDataType::Moji;
  else if constexpr (std::is_same_v<T, CDataSunpou>) return CDataType::Sunpou;
  else if constexpr (std::is_same_v<T, CDataSolid>) return CDataType::Solid;
  else {
    static_assert(std::is_same_v<T, CDataBlock>);
    return CDataType::Block;
  }
}
template <size_t... I>
constexpr bool VariantMatchesCodes(std::index_sequence<I...>) {
  return ((CDataTypeOf<std::variant_alternative_t<I, JwwEntity>>() == static_cast<CDataType>(I)) && ...);
}
static_assert(VariantMatchesCodes(std::make_index_sequence<std::variant_size_v<JwwEntity>>{}));

// Block definitions and the entities inside them. The entities of all definitions are kept in one
// list, the first definition's first; each definition's Count says how many of them are its own.
class TJWWBlockList {
 public:
  void Init();  // empties both lists

  // Appends a definition header / an entity to the shared entity list.
  void AddBlockList(const CDataList& D);
  void AddDataListSen(const CDataSen& D) { add(D); }
  void AddDataListEnko(const CDataEnko& D) { add(D); }
  void AddDataListTen(const CDataTen& D) { add(D); }
  void AddDataListMoji(const CDataMoji& D) { add(D); }
  void AddDataListSunpou(const CDataSunpou& D) { add(D); }
  void AddDataListSolid(const CDataSolid& D) { add(D); }
  void AddDataListBlock(const CDataBlock& D) { add(D); }
  void AddDataList(const JwwEntity& D) { FDataList.push_back(D); }
  void AddDataList(JwwEntity&& D) { FDataList.push_back(std::move(D)); }

  int32_t BlockListCount() const { return static_cast<int32_t>(FBlockList.size()); }

  // Lookups by definition number m_nNumber (the last definition with that number). A miss leaves
  // the passed record as it was and returns false.
  bool GetBlockList(int32_t i, CDataList& D) const;
  int32_t GetDataListCount(int32_t i) const;
  CDataType GetCDataType(int32_t i, int32_t j) const;
  bool GetCDataSen(int32_t i, int32_t j, CDataSen& D) const { return get(i, j, D); }
  bool GetCDataEnko(int32_t i, int32_t j, CDataEnko& D) const { return get(i, j, D); }
  bool GetCDataTen(int32_t i, int32_t j, CDataTen& D) const { return get(i, j, D); }
  bool GetCDataMoji(int32_t i, int32_t j, CDataMoji& D) const { return get(i, j, D); }
  bool GetCDataSolid(int32_t i, int32_t j, CDataSolid& D) const { return get(i, j, D); }
  bool GetCDataSunpou(int32_t i, int32_t j, CDataSunpou& D) const { return get(i, j, D); }
  bool GetCDataBlock(int32_t i, int32_t j, CDataBlock& D) const { return get(i, j, D); }

  // The lists in the order added (definition headers, and all their entities concatenated).
  const std::vector<CDataList>& BlockList() const { return FBlockList; }
  const std::vector<JwwEntity>& DataList() const { return FDataList; }
  static CDataType DataType(const JwwEntity& e) { return static_cast<CDataType>(e.index()); }

  bool operator==(const TJWWBlockList&) const = default;

 private:
  template <class T>
  void add(const T& D) {
    FDataList.emplace_back(D);
  }
  // Position in FDataList of entity j of definition number i, or -1.
  int64_t position(int32_t i, int32_t j) const;
  template <class T>
  bool get(int32_t i, int32_t j, T& D) const {
    const int64_t p = position(i, j);
    if (p < 0) return false;
    const T* e = std::get_if<T>(&FDataList[static_cast<size_t>(p)]);
    if (!e) return false;
    D = *e;
    return true;
  }

  std::vector<CDataList> FBlockList;
  std::vector<JwwEntity> FDataList;
};

// Everything one JWW file holds: the header, the main entity list by class (each in file order),
// the block definitions and the bundled images.
struct JwwArchive {
  JWWHead JWWHd;
  // Lines, circles and arcs, points, texts, solids, block inserts, dimensions.
  std::vector<CDataSen> JwwSen;
  std::vector<CDataEnko> JwwEnko;
  std::vector<CDataTen> JwwTen;
  std::vector<CDataMoji> JwwMoji;
  std::vector<CDataSolid> JwwSolid;
  std::vector<CDataBlock> JwwBlock;
  std::vector<CDataSunpou> JwwSunpou;
  std::vector<CDataBundleImage> JwwBundleImage;
  TJWWBlockList JwwBlockList;
  // Strings of the long form that the read cut: code-page strings longer than kJwwMaxStringBytes
  // bytes, cut to that many bytes, and UTF-16 strings longer than that many characters, cut to as
  // many characters.
  int64_t longStringsCut = 0;
  int64_t longUtf16StringsCut = 0;
  bool operator==(const JwwArchive&) const = default;
};

// Empties the header's strings (memo, layer and group names, SXF colour and line-type names)
// and the entity and image arrays. The other header fields and the block list stay.
void jwwDataClear(JwwArchive& data);

// Sets every header field to its default.
void jwwHeadInit(JWWHead& JWWHd);

}  // namespace kelvo
