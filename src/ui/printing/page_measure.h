#pragma once
// The printer reports go to and its page.
#include "printing/page_setup.h"

#include <QPageLayout>
#include <QString>

class QPrinter;
class QWidget;

namespace vardelin::ui {

struct AppState;

// The printer chosen for this run in Printer Mode Report Settings when it is
// still installed, else the system's default printer; empty when none is.
QString reportPrinterName(const AppState& state);

// That printer's page in twips in the run's orientation, with its unprintable
// strips. With no printer installed: an A4 page (a Letter page where the
// regional setting is imperial) with no strips.
PageMeasure measurePage(const AppState& state);

// The paper reports print on when no printer is installed (into a PDF): A4,
// Letter where the regional setting is imperial, in the run's orientation.
QPageLayout paperWithoutPrinter(const AppState& state);

// Sets up a printer for the run's printer mode: default orientation,
// portrait, landscape, or the system's print dialog ("Other"). Returns false
// when the user cancels that dialog.
bool applyPrinterMode(const AppState& state, QPrinter& printer, QWidget* parent);

} // namespace vardelin::ui
