// The print module's entry: a report into a PDF for a program without
// windows (the command line), which loads this module only for --pdf.
#include "printing/pdf_module.h"
#include "report_painter.h"

#include <QGuiApplication>

#include <iostream>

namespace vardelin::print {
namespace {

// Painting needs a GUI application: one painting offscreen when the program
// has none of its own.
void ensurePaintingApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vardelin-cli";
    static char* argv[] = {name, nullptr};
    // Qt's own notices (a missing runtime folder and the like) are no concern
    // of a report; its failures still reach standard error.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << "vardelin-cli: " << text.toStdString() << "\n";
    });
    // Never destroyed: it outlives every static of Qt it would tear down.
    new QGuiApplication(argc, argv);
}

Status writeA4Pdf(const std::string& path, PageBuffer& buffer, const PageSetup& setup,
                  Prompter& prompter) {
    ensurePaintingApplication();
    const PrintSettings settings{setup.margins, {0, 0, 0, 0}, setup.bold};
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    return printReportToPdf(QString::fromStdString(path), a4, buffer, settings, prompter);
}

std::string libraryVersion() {
    return qVersion();
}

const PdfModuleTable table{{"Qt", libraryVersion}, writeA4Pdf};

} // namespace
} // namespace vardelin::print

extern "C" const void* vardelin_print_module() {
    return &vardelin::print::table;
}
