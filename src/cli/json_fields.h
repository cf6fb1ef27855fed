#pragma once
// Asset and control fields as JSON objects named as in the data files' field
// lists; texts in UTF-8, dates in display form.
#include "foundation/date_settings.h"
#include "store/asset.h"
#include "store/control.h"

#include <nlohmann/json.hpp>
#include <string>

namespace vardelin::cli {

nlohmann::ordered_json assetToJson(const Asset& asset);
nlohmann::ordered_json controlToJson(const Control& control);
// Sets the fields the object names on `asset`; returns "" or the refusal.
std::string assetFromJson(const nlohmann::json& object, const DateSettings& dates, Asset& asset);

} // namespace vardelin::cli
