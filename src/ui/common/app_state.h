#pragma once
// What the windows share while the program runs: the settings of start-up,
// the profile and the one open entity. What a window is opened for (a new
// entity or an edit, open or delete, ...) is its constructor's argument.
#include "codes/printer_mode.h"
#include "foundation/profile.h"
#include "foundation/profile_keys.h"
#include "foundation/settings.h"
#include "store/entity.h"
#include "store/search_match.h"

#include <string>

namespace vardelin::ui {

struct AppState {
    // The profile and the program folder come from the environment
    // ($VARDELIN_CONFIG_DIR, $VARDELIN_DATA_DIR and their defaults).
    AppState() : profile(profilePath()), entity(settings) {
        settings.programFolder = programFolderPath();
    }
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Settings settings;
    Profile profile;
    Entity entity; // entity.entityOpen: its files are open and it is marked in use
    // The report and export search words: empty at every start, kept until the end.
    SearchParameters search;

    std::string commandLineEntity;            // an entity code given on the command line
    EnterKey vista = EnterKey::NextControl;   // Enter behaviour: the program starts with 0
    HelpSystem helpSystem = HelpSystem::Html; // "finger" as read at start-up and after User Options
    // Printer Mode Report Settings, for this run only; and the printer
    // chosen as the reports' default (empty: the system's).
    PrinterMode printerMode = PrinterMode::AsSetUp;
    std::string chosenPrinter;
    // The asset the calculation analysis window last showed, offered again
    // when it opens.
    std::string analysisAssetCode;

    // Reads the date order and the profile and sets the globals (start-up
    // steps 3 to 6, and again after User Options).
    void initialise();
};

} // namespace vardelin::ui
