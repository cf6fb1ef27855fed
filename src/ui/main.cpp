// VARDELIN, the desktop program: start-up checks, then the start window.
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/shell/start_window.h"

#include <QApplication>

#include <clocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C"); // data files write numbers with "."
    QApplication::setApplicationName("VARDELIN");
    QApplication::setOrganizationName("qentor");

    vardelin::ui::AppState state;
    vardelin::ui::BoxMessages messages;
    QStringList args = QApplication::arguments();
    args.removeFirst();
    state.commandLineEntity = args.join(' ').trimmed().toStdString();
    return vardelin::ui::runStartWindow(state, messages);
}
