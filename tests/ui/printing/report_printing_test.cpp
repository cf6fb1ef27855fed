// Printing a report: the PDF of the depreciation schedule holds the lines of
// its text file, in order, under the header lines repeated on every page
// with the page number, in a font fitted to the width between the margins;
// with no printer installed Print offers a PDF file.
#include "app_state_fixture.h"
#include "report_painter.h"
#include "reports/page_buffer.h"
#include "reports/text_report_writer.h"
#include "ui/printing/report_printing.h"
#include "ui/reports/prepared_report.h"
#include "ui/reports/report_outputs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

constexpr double kPointsPerTwip = 1.0 / 20;

QString normalised(QString line) {
    return line.simplified();
}

// pdftotext's output of the file, or an empty list with a warning.
QString pdfText(const QString& path, const QStringList& options) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), options + QStringList{path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("pdftotext failed: %s", process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray fileStart(const QString& path, int bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

class ReportPrintingTest : public AppStateFixture {
    Q_OBJECT

    ReportOptions scheduleOptions() {
        ReportOptions o = ReportOptions::fromControlDefaults(state->entity.control);
        o.startSelectionWindow(ReportNo::DepreciationSchedule);
        o.reportPrintReconciliation = YesNo::Yes;
        return o;
    }

private slots:
    void theScheduleInAPdfHoldsItsTextFileUnderHeadersOnEveryPage() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        openDemo();
        QStringList fileLines;
        {
            PreparedReport written(state->entity, messages, ReportNo::DepreciationSchedule,
                                   scheduleOptions());
            QVERIFY(written.prepare().ok());
            for (const std::string& line : reportLinesAsText(written.buffer(), messages))
                fileLines << QString::fromLatin1(line);
        }
        PreparedReport report(state->entity, messages, ReportNo::DepreciationSchedule,
                              scheduleOptions());
        QVERIFY(report.prepare().ok());
        const QString pdf = QString::fromStdString(env->configDir()) + "/schedule.pdf";
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        print::PrintedReport printed;
        std::vector<std::string> progress;
        const Status status = print::printReportToPdf(
            pdf, a4, report.buffer(), print::PrintSettings{}, messages,
            [&](const std::string& text) { progress.push_back(text); }, &printed);
        QVERIFY2(status.ok(), status.message.c_str());
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QVERIFY(fileStart(pdf, 5) == "%PDF-");

        // One page per form feed; the schedule and its summary are two
        // sections, so at least two pages.
        QStringList pages = pdfText(pdf, {QStringLiteral("-layout")}).split(QChar('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        QCOMPARE(int(pages.size()), printed.pages);
        QVERIFY(printed.pages >= 2);
        QCOMPARE(progress.back(),
                 "Printing Page  " + std::to_string(printed.pages) + ", Please Wait...");

        // Every page opens with the register title and its own number.
        const QString registerTitle = normalised(fileLines.first());
        QVERIFY(!registerTitle.isEmpty());
        const QRegularExpression pageNumber(QStringLiteral("\\s*Page (\\d+)\\s*$"));
        QStringList printedLines;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = pages[p].split(QChar('\n'));
            auto first = std::find_if(lines.begin(), lines.end(),
                                      [](const QString& l) { return !l.trimmed().isEmpty(); });
            QVERIFY(first != lines.end());
            const QRegularExpressionMatch number = pageNumber.match(*first);
            QVERIFY2(number.hasMatch(), qPrintable(*first));
            QCOMPARE(number.captured(1).toInt(), p + 1);
            QCOMPARE(normalised(QString(*first).remove(pageNumber)), registerTitle);
            for (const QString& line : lines)
                if (!line.trimmed().isEmpty())
                    printedLines << normalised(QString(line).remove(pageNumber));
        }

        // The text file's lines, in order, among the printed ones.
        int at = 0;
        for (const QString& line : fileLines) {
            if (line.trimmed().isEmpty()) continue;
            const int found = int(printedLines.indexOf(normalised(line), at));
            QVERIFY2(found >= 0, qPrintable("not printed in order: " + line));
            at = found + 1;
        }

        // The widest line fits between the margins, at about the largest
        // tenth of a point that does: by the font's measure and on the page
        // as drawn.
        QVERIFY(printed.lineTwips <= printed.areaWidth);
        QVERIFY(printed.fontPoints >= 4 && printed.fontPoints < 12);
        QVERIFY(printed.lineTwips * (printed.fontPoints + 0.2) / printed.fontPoints >
                printed.areaWidth);
        const QString boxes = pdfText(pdf, {QStringLiteral("-bbox")});
        const QRegularExpression word(QStringLiteral("xMin=\"([\\d.]+)\"[^>]*xMax=\"([\\d.]+)\""));
        double left = 1e9, right = 0;
        for (auto m = word.globalMatch(boxes); m.hasNext();) {
            const QRegularExpressionMatch w = m.next();
            left = std::min(left, w.captured(1).toDouble());
            right = std::max(right, w.captured(2).toDouble());
        }
        const double pageWidth = a4.fullRect(QPageLayout::Point).width();
        QVERIFY2(left >= 720 * kPointsPerTwip - 0.5, qPrintable(QString::number(left)));
        QVERIFY2(right <= pageWidth - 720 * kPointsPerTwip + 0.5,
                 qPrintable(QString::number(right)));
    }

    // No printer: Print asks for a PDF file, the report's name proposed in
    // the work directory; a cancelled choice prints nothing and says nothing.
    void withoutAPrinterPrintOffersAPdfFile() {
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a printer is installed here");
        openDemo();
        // The proposed name is taken as it is: typing into the dialog would
        // race its folder listing.
        const QString chosen = QDir(QString::fromStdString(state->settings.workDirectory))
                                   .filePath(QStringLiteral("List Assets.pdf"));
        for (bool accept : {false, true}) {
            PreparedReport report(state->entity, messages, ReportNo::ListAssets);
            QVERIFY(report.prepare().ok());
            QString proposed;
            bool asked = false;
            QTimer user; // answers the file dialog whenever it comes up
            connect(&user, &QTimer::timeout, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog || !dialog->isVisible()) return;
                asked = true;
                proposed = dialog->selectedFiles().value(0);
                if (!accept) return dialog->reject();
                static_cast<QDialog*>(dialog)->accept();
            });
            user.start(10);
            printReport(*state, messages, report.buffer(), nullptr);
            user.stop();
            QVERIFY(asked);
            QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("List Assets.pdf"));
            QCOMPARE(QFileInfo(proposed).absolutePath(),
                     QDir(QString::fromStdString(state->settings.workDirectory)).absolutePath());
            QCOMPARE(QFile::exists(chosen), accept);
            QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        }
        QVERIFY(fileStart(chosen, 5) == "%PDF-");
    }

    // The display's "P&rint" closes the display and prints the same report
    // afresh.
    void theDisplaysPrintGoesToThePrinter() {
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a printer is installed here");
        openDemo();
        const QString chosen = QDir(QString::fromStdString(state->settings.workDirectory))
                                   .filePath(QStringLiteral("List Assets.pdf"));
        bool displayed = false, printEnabled = false, asked = false;
        QTimer user; // clicks "P&rint" on the display, then names the file
        connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                asked = true;
                static_cast<QDialog*>(dialog)->accept();
            } else if (auto* print = modal->findChild<QPushButton*>(QStringLiteral("printButton"));
                       print && !displayed) {
                displayed = true;
                printEnabled = print->isEnabled();
                printEnabled ? print->click() : void(modal->close());
            }
        });
        user.start(10);
        produceReport(ReportOutput::Display, *state, messages, state->entity, ReportNo::ListAssets,
                      ReportOptions::fromControlDefaults(state->entity.control), nullptr);
        user.stop();
        QVERIFY(displayed);
        QVERIFY(printEnabled);
        QVERIFY(asked);
        QVERIFY(fileStart(chosen, 5) == "%PDF-");
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
    }

    // A PDF that cannot be written is told and leaves nothing behind.
    void aPdfThatCannotBeWrittenIsRefused() {
        openDemo();
        PreparedReport report(state->entity, messages, ReportNo::ListAssets);
        QVERIFY(report.prepare().ok());
        const QString path = QString::fromStdString(env->configDir()) + "/no/such/folder/x.pdf";
        const Status status = print::printReportToPdf(
            path, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
            report.buffer(), print::PrintSettings{}, messages);
        QVERIFY(!status.ok());
        QVERIFY2(status.message.rfind(
                     "Can not open output file " + path.toStdString() + "\nDue to error ", 0) == 0,
                 status.message.c_str());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(ReportPrintingTest)
#include "report_printing_test.moc"
