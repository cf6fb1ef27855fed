#pragma once
// The command line's text file of a report, for comparing with what the
// windows write: vardelin-cli run on the test's work directory with the
// program's date order and today's date.
#include "ui/common/app_state.h"

#include <QProcess>
#include <QStringList>

#include <string>

namespace vardelin::ui::test {

// `report ARGS... --out PATH`; the bytes of the file, or a text that no
// report holds (with the command's error output logged) when it fails.
inline std::string cliReportBytes(const AppState& state, const QStringList& args,
                                  const QString& out) {
    QProcess cli;
    cli.setProgram(QStringLiteral(VARDELIN_CLI));
    QStringList all = {
        "--workdir",    QString::fromStdString(state.settings.workDirectory),
        "--date-order", QString::number(dateOrderNumber(state.settings.dates.dateOrder)),
        "--today",      QString::fromStdString(state.settings.todayText),
        "report"};
    all << args << "--out" << out;
    cli.setArguments(all);
    cli.start();
    if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
        qWarning("vardelin-cli %s: %s", qPrintable(all.join(' ')),
                 cli.readAllStandardError().constData());
        return "<the command line failed>";
    }
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) return "<no file from the command line>";
    return file.readAll().toStdString();
}

} // namespace vardelin::ui::test
