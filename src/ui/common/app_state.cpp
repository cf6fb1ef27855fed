#include "ui/common/app_state.h"

namespace vardelin::ui {

void AppState::initialise() {
    int order = readDateOrder(profile);
    settings.dates = DateSettings::forOrder(order < 0 ? 0 : order);
    initGlobals(settings, profile);
    helpSystem = readProfileSettings(profile).helpSystem;
}

} // namespace vardelin::ui
