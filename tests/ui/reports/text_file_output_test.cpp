// The report to a text file: the file a report's "&File" writes through the
// chooser and the progress window is the command line's --out file byte for
// byte; the chooser's name checks and its overwrite question; a cancelled
// chooser or a file that cannot be created leaves no file, a cancelled run the
// lines so far.
#include "app_state_fixture.h"
#include "demo/demo_register.h"
#include "report_cli.h"
#include "reports/page_buffer.h"
#include "reports/text_report_writer.h"
#include "test_support.h"
#include "ui/reports/report_outputs.h"
#include "ui/reports/text_file_chooser.h"
#include "ui/reports/text_file_progress_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;
using vardelin::test::readFileBytes;
using vardelin::test::writeFileBytes;

namespace {

// Returns null when the chooser has no child named "fileNameEdit", so a renamed edit makes the
// callers dereference null rather than fail a check.
QLineEdit* nameBox(QWidget* chooser) {
    return chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Runs `trigger`, types `name` into the chooser it opens and clicks OK; the
// chooser is closed if it stays open after that. Returns whether it opened.
bool chooseFile(const std::function<void()>& trigger, const QString& name) {
    // QVERIFY and QCOMPARE return from the lambda they sit in. A failed title or cast check is
    // recorded, but only this lambda ends, and the trigger call goes on.
    return withModal(trigger, [&](QWidget* modal) {
        auto* chooser = qobject_cast<TextFileChooser*>(modal);
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), QString("Select ASCII (Text) Output File"));
        nameBox(chooser)->setText(name);
        // accept() does not always close: a refused name or a declined overwrite leaves the
        // chooser up. The reject() that follows keeps the trigger from waiting forever on a modal
        // that no one will answer.
        chooser->accept();
        if (chooser->isVisible()) chooser->reject();
    });
}

// Lines that run on until the user cancels (at most `limit`), then a total.
class EndlessReport : public ReportGenerator {
public:
    explicit EndlessReport(int limit) : limit_(limit) {}
    // Only the width fields are set; the header text is filled in on the first body call instead.
    void setup(PageBuffer& buffer) override {
        buffer.lineWidth = 80;
        buffer.frozenWidth = 0;
    }
    void body(PageBuffer& buffer) override {
        // Section 0 marks the very first call, so the "Endless" header is set once and later calls
        // only add lines.
        if (buffer.section == 0) {
            buffer.headerLines[1] = {"Endless"};
            buffer.section = 1;
        }
        // Each call writes at most 100 lines, so the writer has to call body over and over. With
        // the limit of 5,000,000 that is 50,000 calls, which gives the cancel click time to land.
        for (int i = 0; i < 100 && next_ <= limit_; ++i, ++next_)
            buffer.WriteLine("line " + std::to_string(next_));
        // TOTAL and generationDone appear only once the counter has passed the limit, in the same
        // call as the last line. A file without TOTAL therefore shows the run stopped early.
        if (next_ > limit_) {
            buffer.WriteLine("TOTAL");
            buffer.generationDone = true;
        }
    }

private:
    int limit_;
    int next_ = 1;
};

} // namespace

class TextFileOutputTest : public AppStateFixture {
    Q_OBJECT

    std::string workFile(const char* name) const {
        std::string folder = state->settings.workDirectory;
        // Adds the separator only when it is missing. "/w" and "SCHED.TXT" give "/w/SCHED.TXT",
        // and so does "/w/". An empty work directory gives "/SCHED.TXT".
        if (folder.empty() || folder.back() != '/') folder += '/';
        return folder + name;
    }

    void produce(ReportNo reportNo, const std::string& assetCode = {}) {
        // The two reports that need no entity get this blank one, built from the same settings,
        // together with default options.
        Entity none(state->settings);
        const bool needsEntity =
            reportNo != ReportNo::Familiarisation && reportNo != ReportNo::ListEntities;
        ReportOptions options;
        if (needsEntity) {
            // Reports tied to the entity start from its control's defaults and open the selection
            // window for this report number. The asset code is used only by the calculation
            // analysis row; it is empty for the rest.
            options = ReportOptions::fromControlDefaults(state->entity.control);
            options.startSelectionWindow(reportNo);
            options.analysisAssetCode = assetCode;
        }
        produceReport(ReportOutput::TextFile, *state, messages, needsEntity ? state->entity : none,
                      reportNo, options, nullptr);
    }

private slots:
    void theFileIsTheCommandLinesReport_data() {
        // Report numbers are carried as plain ints and cast to ReportNo in the test. Row 7 is the
        // only one with an asset code.
        QTest::addColumn<int>("reportNo");
        QTest::addColumn<QString>("asset");
        QTest::newRow("depreciation schedule") << 1 << QString();
        QTest::newRow("journal entries") << 5 << QString();
        QTest::newRow("calculation analysis") << 7 << QString("PLT001");
        QTest::newRow("familiarisation exercise") << 8 << QString();
    }
    void theFileIsTheCommandLinesReport() {
        QFETCH(int, reportNo);
        QFETCH(QString, asset);
        openDemo();
        // The command line first, while the program does not hold the entity.
        QStringList args;
        // Report 8, the familiarisation exercise, takes no entity code. For row 7 the arguments
        // come out as the demo code, "7", "--asset", "PLT001".
        if (reportNo != 8) args << kDemoEntityCode;
        args << QString::number(reportNo);
        if (!asset.isEmpty()) args << "--asset" << asset;
        state->entity.closeFiles();
        const std::string expected =
            cliReportBytes(*state, args, QString::fromStdString(workFile("CLI.TXT")));
        // The chooser path below runs through state->entity, so the files are reopened after the
        // command-line run.
        QVERIFY(state->entity.openEntityFiles().ok());

        const auto report = static_cast<ReportNo>(reportNo);
        QVERIFY(chooseFile([&] { produce(report, asset.toStdString()); }, "SCHED.TXT"));
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        // The chooser starts in the work directory.
        const std::string written = readFileBytes(workFile("SCHED.TXT"));
        // The size floor keeps two empty outputs from passing the equality check below.
        QVERIFY(written.size() > 200);
        QVERIFY(written == expected);
    }

    void theChooserTakesThreeCharactersAndAsksBeforeReplacing() {
        openDemo();
        const std::string path = workFile("OLD.TXT");
        // The old contents use CRLF endings, so the unchanged check later compares exact bytes.
        writeFileBytes(path, "earlier report\r\n");
        bool checked = false;
        // The answers are used in order. The first question gets No, which leaves the chooser open
        // with the file untouched; the second gets Yes.
        messages.answers = {false, true}; // keep the file, then replace it
        withModal([&] { produce(ReportNo::DepreciationSchedule); },
                  [&](QWidget* modal) {
                      auto* chooser = qobject_cast<TextFileChooser*>(modal);
                      QVERIFY(chooser);
                      QCOMPARE(nameBox(chooser)->text(), QString("REPORT.TXT"));
                      auto* ok = chooser->findChild<QDialogButtonBox*>("buttonBox")
                                     ->button(QDialogButtonBox::Save);
                      QCOMPARE(ok->text(), QString("OK"));
                      // " AB " has four characters, but OK stays off. Only "ABC" turns it on, so
                      // the spaces do not count toward the name.
                      nameBox(chooser)->setText(" AB ");
                      QVERIFY(!ok->isEnabled());
                      nameBox(chooser)->setText("ABC");
                      QVERIFY(ok->isEnabled());
                      nameBox(chooser)->setText(" AB ");
                      // Accepting with the short name still runs the check: it beeps once and the
                      // chooser stays open.
                      chooser->accept();
                      QVERIFY(chooser->isVisible());
                      QCOMPARE(messages.beeps, 1);
                      nameBox(chooser)->setText("OLD.TXT");
                      chooser->accept(); // No: still choosing
                      QVERIFY(chooser->isVisible());
                      QCOMPARE(readFileBytes(path), std::string("earlier report\r\n"));
                      chooser->accept(); // Yes
                      QVERIFY(!chooser->isVisible());
                      checked = true;
                  });
        QVERIFY(checked);
        // The two messages are the two overwrite questions, and both had No as the preset answer.
        QCOMPARE(messages.shown.size(), std::size_t(2));
        QVERIFY(messages.askedWithNoPreselected(kOutputFileExists));
        QVERIFY(readFileBytes(path).find("DEPRECIATION") != std::string::npos);
    }

    void aCancelledChooserWritesNothing() {
        openDemo();
        // withModal returns true because the chooser did open; rejecting it must not leave the
        // default REPORT.TXT behind.
        QVERIFY(withModal([&] { produce(ReportNo::DepreciationSchedule); },
                          [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }));
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QVERIFY(!std::filesystem::exists(workFile("REPORT.TXT")));
    }

    // A file that cannot be created: the error names it and the system's
    // reason, and nothing is left behind.
    void aFileThatCannotBeCreatedLeavesNothing() {
        openDemo();
        // The name points into a subfolder that does not exist. The chooser accepts it, and the
        // failure comes only when the file is created.
        QVERIFY(chooseFile([&] { produce(ReportNo::DepreciationSchedule); }, "gone/NEW.TXT"));
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(messages.shown[0].kind, MessageKind::Error);
        const std::string expected =
            "Can not open output file " + workFile("gone/NEW.TXT") + "\nDue to error ";
        // rfind(expected, 0) == 0 is a prefix test; the system's own reason follows "Due to error
        // ".
        QVERIFY2(messages.shown[0].text.rfind(expected, 0) == 0, messages.transcript().c_str());
        QVERIFY(!std::filesystem::exists(workFile("gone")));
        // Checks that no partial file or temporary file with "NEW" in its name was left in the
        // work folder.
        for (const auto& entry : std::filesystem::directory_iterator(state->settings.workDirectory))
            QVERIFY2(entry.path().filename().string().find("NEW") == std::string::npos,
                     entry.path().c_str());
    }

    // Cancel stops the writing: the file holds the header and the lines so
    // far, without the total.
    void cancelKeepsTheLinesSoFar() {
        EndlessReport endless(5'000'000);
        PageBuffer buffer;
        // A default PageBuffer is refused before the chooser opens (see the last test). The report
        // number and an accepted selection are therefore set by hand here.
        buffer.reportNo = ReportNo::DepreciationSchedule;
        buffer.selectionAccepted = true;
        buffer.setGenerator(&endless);
        QTimer clicker;
        int clicks = 0;
        // The timer checks every 20 ms for the progress window to become the active modal. It
        // clicks Cancel once and stops itself, so clicks ends at exactly 1.
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            if (auto* progress =
                    qobject_cast<TextFileProgressWindow*>(QApplication::activeModalWidget())) {
                QPushButton* cancel = progress->findChild<QPushButton*>("cancelButton");
                QVERIFY(cancel && cancel->text() == "Cancel");
                QCOMPARE(progress->windowTitle(), QString("Print Report to ASCII File"));
                cancel->click();
                ++clicks;
                clicker.stop();
            }
        });
        clicker.start(20);
        // The chooser opens first and the progress window only after a name is accepted, so the
        // timer fires without effect until then.
        QVERIFY(chooseFile([&] { writeReportTextFile(*state, messages, buffer, nullptr); },
                           "PART.TXT"));
        QCOMPARE(clicks, 1);
        const std::string written = readFileBytes(workFile("PART.TXT"));
        // The header line comes before the numbered lines, and each line ends in CRLF.
        QVERIFY(written.rfind("Endless\r\nline 1\r\nline 2\r\n", 0) == 0);
        QVERIFY(written.find("TOTAL") == std::string::npos);
        // The file ends on a full CRLF, so cancelling does not cut off the last line written.
        QVERIFY(written.size() > 2 && written.substr(written.size() - 2) == "\r\n");
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
    }

    void anUnknownReportIsRefusedBeforeTheChooser() {
        PageBuffer buffer;
        writeReportTextFile(*state, messages, buffer, nullptr);
        QVERIFY(messages.saw(kReportNotAvailable));
        QCOMPARE(messages.shown.front().kind, MessageKind::Information);
        // lineWidth still at -1 shows that no generator setup ran before the refusal.
        QCOMPARE(buffer.lineWidth, -1);
    }
};

QTEST_MAIN(TextFileOutputTest)
#include "text_file_output_test.moc"
