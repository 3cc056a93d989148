// The one table of the JWC header fields (block, position, form, type, written constant, default)
// that both the header reader (Heder_yomu) and the header builder (Heder_make) walk.
#pragma once

#include "files/jwc_archive.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>
#include <span>

namespace kelvo::jwc_fields {

// How a field is written and read.
enum class Form : uint8_t {
  Int,         // "%d"
  Real0,       // "%1.0f"
  Real1,       // "%3.1f"
  Real3,       // "%3.3f"
  Address,     // a pool address text, kept as read
  FirstDigit,  // written "%d"; only its first character is read, as an integer
  Ignored,     // written as its constant, not read
};

// The type a value is narrowed to when read (and held as, on writing).
enum class Type : uint8_t { I32, U8, U16, F32, Text };

inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // no written constant / no default

struct Field {
  uint8_t block;    // 2, 3 or 4
  uint8_t index;    // position in the block, from 0
  Form form;
  Type type;
  double written;   // the constant written in place of the value, or kNone
  double fallback;  // the value of a text that is no number, or kNone (the read fails)
};

inline constexpr Field kFields[] = {
    // Block 2: counts, paper, write group and layer, grid.
    {2, jwc_b2::sen_kazu, Form::Int, Type::I32, kNone, kNone},
    {2, jwc_b2::enco_kazu, Form::Int, Type::I32, kNone, kNone},
    {2, jwc_b2::mozi_kazu, Form::Int, Type::I32, kNone, kNone},
    {2, jwc_b2::ziten_kazu, Form::Int, Type::I32, kNone, kNone},
    {2, jwc_b2::kaso_kazu, Form::Int, Type::I32, 0, kNone},
    {2, jwc_b2::mozi_point, Form::Int, Type::U8, 3, kNone},
    {2, jwc_b2::sunpomozi_point, Form::Int, Type::U8, kNone, kNone},
    {2, jwc_b2::sunposencolor_point, Form::Int, Type::U8, kNone, kNone},
    {2, jwc_b2::sunpotencolor_point, Form::Int, Type::U8, kNone, kNone},
    {2, jwc_b2::kreiya_scale, Form::Real0, Type::F32, kNone, kNone},
    {2, jwc_b2::kreiya_no, Form::Int, Type::U8, kNone, kNone},
    {2, jwc_b2::paper_size, Form::Int, Type::U8, kNone, kNone},
    {2, jwc_b2::sen_color, Form::Int, Type::U8, 1, kNone},
    {2, jwc_b2::sen_no, Form::Int, Type::U8, 1, kNone},
    {2, jwc_b2::plot_x, Form::Real3, Type::F32, 12.614, kNone},
    {2, jwc_b2::plot_y, Form::Real3, Type::F32, 12.614, kNone},
    {2, jwc_b2::hasen_pitch, Form::Real3, Type::F32, 5, kNone},
    {2, jwc_b2::sasen_pitch, Form::Real3, Type::F32, 5, kNone},
    {2, jwc_b2::sakuzu_time, Form::Int, Type::I32, kNone, kNone},
    {2, jwc_b2::printpen_futosa0 + 0, Form::Int, Type::U8, 0, kNone},
    {2, jwc_b2::printpen_futosa0 + 1, Form::Int, Type::U8, 2, kNone},
    {2, jwc_b2::printpen_futosa0 + 2, Form::Int, Type::U8, 3, kNone},
    {2, jwc_b2::printpen_futosa0 + 3, Form::Int, Type::U8, 4, kNone},
    {2, jwc_b2::printpen_futosa0 + 4, Form::Int, Type::U8, 5, kNone},
    {2, jwc_b2::printpen_futosa0 + 5, Form::Int, Type::U8, 6, kNone},
    {2, jwc_b2::memori_kx, Form::Real3, Type::F32, kNone, kNone},
    {2, jwc_b2::memori_ky, Form::Real3, Type::F32, kNone, kNone},
    {2, jwc_b2::memori_gx, Form::Real3, Type::F32, kNone, kNone},
    {2, jwc_b2::memori_gy, Form::Real3, Type::F32, kNone, kNone},
    {2, jwc_b2::memori_vewbai, Form::Real3, Type::F32, 0, 1},
    {2, jwc_b2::window_haba, Form::Int, Type::U16, 518, 518},
    {2, jwc_b2::hososen, Form::FirstDigit, Type::U16, 0, 0},
    // Block 3: dimension settings, text offsets, double lines, view memory.
    {3, jwc_b3::sunpo_hanare, Form::Real1, Type::F32, kNone, kNone},
    {3, jwc_b3::hikidasisen_tositu, Form::Real1, Type::F32, kNone, kNone},
    {3, jwc_b3::yazirusi_nagasa, Form::Real1, Type::F32, kNone, kNone},
    {3, jwc_b3::yazirusi_kakudo, Form::Real1, Type::F32, kNone, kNone},
    {3, jwc_b3::hankei_ichi, Form::Int, Type::U8, kNone, kNone},
    {3, jwc_b3::sunpo_kanma, Form::Int, Type::U8, kNone, kNone},
    {3, jwc_b3::sunpo_fdou, Form::Int, Type::U8, kNone, kNone},
    {3, jwc_b3::sunpotan_keizyo, Form::Int, Type::U8, kNone, kNone},
    {3, jwc_b3::sunpochi_tani, Form::Int, Type::U8, kNone, kNone},
    {3, jwc_b3::sunpo_hyouziketa, Form::Int, Type::U8, kNone, kNone},
    {3, jwc_b3::yokomozi_leftzure, Form::Real0, Type::F32, kNone, kNone},
    {3, jwc_b3::yokomozi_nakazure, Form::Real0, Type::F32, kNone, kNone},
    {3, jwc_b3::yokomozi_rightzure, Form::Real0, Type::F32, kNone, kNone},
    {3, jwc_b3::tatemozi_downzure, Form::Real0, Type::F32, kNone, kNone},
    {3, jwc_b3::tatemozi_nakazure, Form::Real0, Type::F32, kNone, kNone},
    {3, jwc_b3::tatemozi_upzure, Form::Real0, Type::F32, kNone, kNone},
    {3, jwc_b3::bunhenmozisu_sitei, Form::Int, Type::U16, kNone, kNone},
    {3, jwc_b3::yokomozi_kizyunten, Form::Int, Type::U8, kNone, kNone},
    {3, jwc_b3::tatemozi_kizyunten, Form::Int, Type::U8, kNone, kNone},
    {3, jwc_b3::fukusen_kankaku, Form::Real0, Type::F32, kNone, kNone},
    {3, jwc_b3::fukusen_f1 + 0, Form::Real3, Type::F32, 0, kNone},
    {3, jwc_b3::fukusen_f1 + 1, Form::Real3, Type::F32, 60, kNone},
    {3, jwc_b3::fukusen_f1 + 2, Form::Real3, Type::F32, 49.998, kNone},
    {3, jwc_b3::fukusen_f1 + 3, Form::Real3, Type::F32, 1500.017, kNone},
    {3, jwc_b3::fukusen_f1 + 4, Form::Real3, Type::F32, 2000.009, kNone},
    {3, jwc_b3::saveleftdown_x, Form::Real3, Type::F32, kNone, kNone},
    {3, jwc_b3::saveleftdown_y, Form::Real3, Type::F32, kNone, kNone},
    {3, jwc_b3::last_one, Form::Ignored, Type::U8, 1, kNone},
    // Block 4: pool addresses, five view memories, site data.
    {4, jwc_b4::mozifirst_addres, Form::Address, Type::Text, kNone, kNone},
    {4, jwc_b4::mozilast_addres, Form::Address, Type::Text, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 0, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 1, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 2, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 3, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 4, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 5, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 6, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 7, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 8, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 9, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 10, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 11, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 12, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 13, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::subugamen0_x + 14, Form::Real3, Type::F32, kNone, kNone},
    {4, jwc_b4::ido, Form::Real3, Type::F32, 34.5, kNone},
    {4, jwc_b4::nichiseki, Form::Real3, Type::F32, -23.45, kNone},
    {4, jwc_b4::sokuteidaka, Form::Real3, Type::F32, 4, kNone},
    {4, jwc_b4::hokaido_flag, Form::Real3, Type::F32, 0, kNone},
    {4, jwc_b4::tani25D_flag, Form::Real3, Type::F32, -1, kNone},
};

// The fields of one block, in order.
std::span<const Field> BlockFields(int block);

// Parses the text of block 2, 3 or 4 (up to its NUL) into `h`. False with `error` naming the field
// when a number does not read.
bool HederYomuBlock(int block, const QByteArray& text, JwcHeader& h, QString& error);
// Builds the text of block 2, 3 or 4 from `h` (the addresses included). Block 2 fails (empty result,
// `error` set) when longer than 199 bytes; blocks 3 and 4 drop whole trailing fields to fit.
QByteArray HederMakeBlock(int block, const JwcHeader& h, QString& error);

}  // namespace kelvo::jwc_fields
