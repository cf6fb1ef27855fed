/*
 * Sets date settings from the profile's order, day first when none is read, then globals and help.
 */
#include "ui/common/app_state.h"

namespace vardelin::ui {

void AppState::initialise() {
    settings.dates = DateSettings::forOrder(readDateOrder(profile).value_or(DateOrder::DayFirst));
    initGlobals(settings, profile);
    helpSystem = readProfileSettings(profile).helpSystem;
}

} // namespace vardelin::ui
