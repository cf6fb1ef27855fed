#pragma once
// Asset and control fields as JSON objects named as in the data files' field
// lists; texts in UTF-8, dates in display form.
#include "foundation/date_settings.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/control.h"

#include <nlohmann/json.hpp>
#include <string>

namespace vardelin::cli {

nlohmann::ordered_json assetToJson(const Asset& asset);
nlohmann::ordered_json controlToJson(const Control& control);
// A refusal about an asset field, led by the field's JSON name
// ("taxCost: Tax Original Cost cannot be below 0").
std::string fieldRefusal(const Status& refusal);
// Sets the fields the object names on `asset`; returns "" or the refusal.
std::string assetFromJson(const nlohmann::json& object, const DateSettings& dates, Asset& asset);

} // namespace vardelin::cli
