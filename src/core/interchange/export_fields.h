#pragma once
// The 24 fields the export can write: their list texts, types and values.
#include "engine/depreciation.h"
#include "store/asset.h"
#include "store/control.h"

#include <string>

namespace vardelin {

inline constexpr int kExportFieldCount = 24;

// "1  Code" ... "24 Sale Price"; entries 16 to 22 carry the entity's
// other-detail labels 1 to 7.
std::string exportFieldListText(int fieldNo, const Control& control);
// The list text from its 4th character on: the field's name in the title line.
std::string exportFieldName(int fieldNo, const Control& control);
// True for the fields written as quoted text.
bool exportFieldIsText(int fieldNo);

// The field's value as written: a text field between double quotes (every
// double quote inside, except in the sale date, as "~"); a number rounded to
// cents (all but classification, cost centre and methods) as plain decimal
// text. taxOpening and bookOpening are the engine's opening WDVs.
std::string exportFieldText(int fieldNo, const Asset& asset, double taxOpening, double bookOpening);

// Plain decimal text: no thousands separators, "." as the decimal point, no
// trailing zeros, "-" when negative; integers without a point.
std::string exportNumberText(double value);

} // namespace vardelin
