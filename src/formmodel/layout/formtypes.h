#pragma once
// Small types shared by the definition elements and the boxes made from
// them: data types of a box and the platform's colour values.
#include <cstdint>

namespace orv {

// Stored as its ordinal where a number is written: keep the order.
enum TDataType : uint8_t {
    dt_Text,
    dt_Currency,
    dt_Percent,
    dt_Number,
    dt_Date,
    dt_Float,
    dt_Bits,
    dt_Boolean,
};
constexpr int kDataTypeCount = 8;

enum TDataSubType : uint8_t {
    dst_BoolInd,    // a check box independent of the others of its group
    dst_BoolDepend, // checking it unchecks the others of its group
};

// A 32-bit colour value with red in the low byte.
using TColor = int32_t;
constexpr TColor clBlack = 0;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;

} // namespace orv
