// The report display: every screen, after paging, jumps and sideways
// scrolling, shows what the text file of the same report holds; "&Copy" gives
// the report's text; a report that cannot be shown closes the window.
#include "ui/reports/display_window.h"

#include "app_state_fixture.h"
#include "demo/demo_register.h"
#include "foundation/profile_keys.h"
#include "reports/page_buffer.h"
#include "reports/text_report_writer.h"
#include "ui/reports/prepared_report.h"
#include "ui/reports/report_text_area.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <memory>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

constexpr int kFrozen = 42;

// Body lines in two sections, each line starting with its number and holding
// its column numbers' last digits after that, so a line shown from the wrong
// record or cut at the wrong column shows it. A page-break record stands
// before every 25th line.
class NumberedReport : public ReportGenerator {
public:
    NumberedReport(int firstSection, int secondSection, int width = 133)
        : first_(firstSection), total_(firstSection + secondSection), width_(width) {}

    void setup(PageBuffer& buffer) override {
        buffer.lineWidth = width_;
        buffer.frozenWidth = kFrozen;
    }
    void body(PageBuffer& buffer) override {
        if (buffer.section == 0) {
            std::string title = centreText("Numbered Lines", width_);
            overlayText(title, kPageMark, width_ - 8);
            buffer.headerLines[1] = {title, "Section one", std::string(width_, '=')};
            buffer.headerLines[2] = {"Section two", std::string(width_, '-')};
            buffer.section = 1;
            next_ = 1;
        }
        for (int written = 0; written < 2 && next_ <= total_; ++written, ++next_) {
            if (next_ == first_ + 1) buffer.section = 2;
            if (next_ % 25 == 0) buffer.writePageBreak();
            std::string line = "line " + std::to_string(next_);
            for (int column = int(line.size()) + 1; column <= width_; ++column)
                line += char('0' + column % 10);
            buffer.WriteLine(line);
        }
        buffer.generationDone = next_ > total_;
    }

private:
    int first_;
    int total_;
    int width_;
    int next_ = 1;
};

QStringList toQStrings(const std::vector<std::string>& lines) {
    QStringList out;
    for (const auto& line : lines) out << QString::fromLatin1(line);
    return out;
}

// The text file of the same report, written by the core, and where its body
// line n (as the spool numbers them) and its header blocks stand.
struct TextFile {
    QStringList lines;
    int headerCount[3] = {0, 0, 0};
    int sectionTwoAt = -1; // index of section 2's header block

    int bodyLinesOfSectionOne() const {
        return (sectionTwoAt < 0 ? int(lines.size()) : sectionTwoAt) - headerCount[1];
    }
    int lastLineNo() const {
        return int(lines.size()) - headerCount[1] - (sectionTwoAt < 0 ? 0 : headerCount[2]);
    }
    int sectionOf(int lineNo) const { return lineNo <= bodyLinesOfSectionOne() ? 1 : 2; }
    int indexOf(int lineNo) const {
        return sectionOf(lineNo) == 1
                   ? headerCount[1] + lineNo - 1
                   : sectionTwoAt + headerCount[2] + (lineNo - bodyLinesOfSectionOne()) - 1;
    }
    QStringList headers(int section) const {
        return lines.mid(section == 1 ? 0 : sectionTwoAt, headerCount[section]);
    }
    int sectionEnd(int section) const {
        return section == 1 && sectionTwoAt >= 0 ? sectionTwoAt : int(lines.size());
    }
};

// The text file of a report, its header blocks found with the header table
// of the open buffer `shown`.
QStringList textFileLines(PageBuffer& fresh) {
    SilentPrompter silent;
    Status status;
    QStringList lines = toQStrings(reportLinesAsText(fresh, silent, &status));
    if (!status.ok()) qWarning("text file: %s", status.message.c_str());
    return lines;
}
TextFile textFileOf(QStringList lines, const PageBuffer& shown) {
    TextFile file;
    file.lines = std::move(lines);
    for (int section : {1, 2}) file.headerCount[section] = shown.headerLineCount(section);
    if (file.headerCount[2] > 0) {
        const QString first = QString::fromLatin1(blankPageMark(shown.headerLines[2][0]));
        file.sectionTwoAt = int(file.lines.lastIndexOf(first));
    }
    return file;
}
TextFile textFileOf(PageBuffer& fresh, const PageBuffer& shown) {
    return textFileOf(textFileLines(fresh), shown);
}

ReportTextArea* textOf(QWidget* window) {
    return window->findChild<ReportTextArea*>();
}
QScrollBar* barOf(QWidget* window, Qt::Orientation orientation) {
    for (auto* bar : window->findChildren<QScrollBar*>())
        if (bar->orientation() == orientation) return bar;
    return nullptr;
}
QPushButton* button(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// The screen shows its top line's section headers, then body lines from the
// top line on as the file has them, never running into the next section.
// Returns the number of body lines shown.
int checkScreen(QWidget* window, const TextFile& file, const char* where) {
    const QStringList shown = textOf(window)->lines();
    const int top = barOf(window, Qt::Vertical)->value();
    const int section = file.sectionOf(top);
    const int headerCount = file.headerCount[section];
    const int at = file.indexOf(top);
    const int body = int(shown.size()) - headerCount;
    if (shown.mid(0, headerCount) != file.headers(section) || body < 1 ||
        shown.mid(headerCount) != file.lines.mid(at, body) || at + body > file.sectionEnd(section))
        qWarning("%s: top %d, screen of %d lines starting \"%s\", file from \"%s\"", where, top,
                 int(shown.size()), qPrintable(shown.value(headerCount)),
                 qPrintable(file.lines.value(at)));
    if (shown.mid(0, headerCount) != file.headers(section)) return -1;
    if (body < 1 || shown.mid(headerCount) != file.lines.mid(at, body)) return -1;
    if (at + body > file.sectionEnd(section)) return -1;
    return body;
}

// The top line of the screen that ends with the report's last line: as many
// lines as fit under the last section's header lines, from that section's
// first line at the earliest.
int lastScreenTop(QWidget* window, const TextFile& file) {
    const int last = file.lastLineNo();
    const int section = file.sectionOf(last);
    const int room = textOf(window)->lineCapacity() - file.headerCount[section];
    const int sectionStart = section == 1 ? 1 : file.bodyLinesOfSectionOne() + 1;
    return std::max(sectionStart, last - room + 1);
}

// A key press as the user makes it, to whatever holds the focus.
void press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

class DisplayWindowTest : public AppStateFixture {
    Q_OBJECT

    std::unique_ptr<DisplayWindow> open(PageBuffer& buffer) {
        auto window = std::make_unique<DisplayWindow>(*state, messages, buffer);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        QTest::qWait(20); // the maximised size settles
        return window;
    }

    // A buffer of the numbered report, and the text file of the same report.
    struct Numbered {
        NumberedReport generator;
        PageBuffer buffer;
        NumberedReport fileGenerator;
        PageBuffer fileBuffer;
        Numbered(int first, int second, int width = 133)
            : generator(first, second, width), fileGenerator(first, second, width) {
            for (auto [b, g] : {std::pair{&buffer, &generator}, {&fileBuffer, &fileGenerator}}) {
                b->setGenerator(g);
                b->reportNo = ReportNo::DepreciationSchedule;
                b->selectionAccepted = true;
            }
        }
    };

private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void pagingForwardAndBackShowsTheFileLines() {
        Numbered report(300, 40);
        auto window = open(report.buffer);
        QVERIFY(window);
        const TextFile file = textFileOf(report.fileBuffer, report.buffer);
        QCOMPARE(file.headerCount[1], 3);
        QScrollBar* bar = barOf(window.get(), Qt::Vertical);
        QVERIFY(bar->pageStep() > 1);
        QVERIFY(checkScreen(window.get(), file, "first screen") > 0);

        // Forward through section 1, by button and by keys with a button
        // holding the focus (the window sees the keys first).
        std::vector<int> tops{bar->value()};
        int shown = checkScreen(window.get(), file, "first screen");
        for (int step = 0; tops.back() + shown <= file.bodyLinesOfSectionOne(); ++step) {
            button(window.get(), "&Next")->setFocus();
            if (step % 3 == 0)
                button(window.get(), "&Next")->click();
            else
                press(step % 3 == 1 ? Qt::Key_Down : Qt::Key_PageDown);
            QVERIFY(bar->value() > tops.back());
            QVERIFY2(bar->value() <= tops.back() + shown, "a line was skipped");
            tops.push_back(bar->value());
            shown = checkScreen(window.get(), file, "forward");
            QVERIFY(shown > 0);
            QVERIFY(tops.size() < 100);
        }
        QVERIFY(tops.size() > 3);
        // The last screen of section 1 ends at the section change: "&Next"
        // shows section 2's first line at the top, under its own headers.
        QVERIFY(file.sectionOf(tops.back()) == 1);
        button(window.get(), "&Next")->click();
        QCOMPARE(bar->value(), file.bodyLinesOfSectionOne() + 1);
        QVERIFY(checkScreen(window.get(), file, "section two") > 0);
        QCOMPARE(textOf(window.get())->lines().first(), QString("Section two"));
        // "&Previous" from there steps back into section 1 only a few lines,
        // and shows them under section 1's headers.
        button(window.get(), "&Previous")->click();
        QVERIFY(bar->value() <= file.bodyLinesOfSectionOne());
        QVERIFY(bar->value() > file.bodyLinesOfSectionOne() - 12);
        QVERIFY(checkScreen(window.get(), file, "back into section one") > 0);

        // Back from the last screen of section 1 to the first, the same screens.
        bar->setValue(tops.back());
        QCOMPARE(bar->value(), tops.back());
        for (std::size_t i = tops.size() - 1; i-- > 0;) {
            if (i % 3 == 0)
                button(window.get(), "&Previous")->click();
            else
                press(i % 3 == 1 ? Qt::Key_Up : Qt::Key_PageUp);
            QCOMPARE(bar->value(), tops[i]);
            QVERIFY(checkScreen(window.get(), file, "back") > 0);
        }
    }

    void goToEndThenStart() {
        Numbered report(1500, 40);
        auto window = open(report.buffer);
        QVERIFY(window);
        const TextFile file = textFileOf(report.fileBuffer, report.buffer);
        const QStringList firstScreen = textOf(window.get())->lines();
        QScrollBar* bar = barOf(window.get(), Qt::Vertical);

        button(window.get(), "Goto &End")->click();
        QCOMPARE(bar->maximum(), file.lastLineNo());
        QCOMPARE(bar->value(), lastScreenTop(window.get(), file));
        QVERIFY(checkScreen(window.get(), file, "end") > 0);
        QCOMPARE(textOf(window.get())->lines().last(), file.lines.last());

        press(Qt::Key_Home);
        QCOMPARE(bar->value(), 1);
        QCOMPARE(textOf(window.get())->lines(), firstScreen);
        press(Qt::Key_End);
        QCOMPARE(bar->value(), lastScreenTop(window.get(), file));
        button(window.get(), "Goto &Start")->click();
        QCOMPARE(textOf(window.get())->lines(), firstScreen);
    }

    // "&Next" pages on to the screen that ends with the report's last line
    // and stays there; "Goto &End" shows the screen that ends with the last
    // line, as full as the last section allows.
    void theLastScreenEndsWithTheLastLine_data() {
        QTest::addColumn<int>("firstSection");
        QTest::addColumn<int>("secondSection");
        QTest::newRow("long last section") << 60 << 300;
        QTest::newRow("last section shorter than a screen") << 300 << 5;
    }
    void theLastScreenEndsWithTheLastLine() {
        QFETCH(int, firstSection);
        QFETCH(int, secondSection);
        Numbered report(firstSection, secondSection);
        auto window = open(report.buffer);
        QVERIFY(window);
        const TextFile file = textFileOf(report.fileBuffer, report.buffer);
        QScrollBar* bar = barOf(window.get(), Qt::Vertical);
        QPushButton* next = button(window.get(), "&Next");
        auto screen = [&] { return textOf(window.get())->lines(); };

        for (int step = 0; screen().last() != file.lines.last(); ++step) {
            const int before = bar->value();
            next->click();
            QVERIFY2(bar->value() > before, "Next did not move on");
            QVERIFY(checkScreen(window.get(), file, "forward") > 0);
            QVERIFY(step < 100);
        }
        const int lastTop = bar->value();
        const QStringList last = screen();
        next->click();
        QCOMPARE(bar->value(), lastTop);
        QCOMPARE(screen(), last);
        press(Qt::Key_Down);
        QCOMPARE(bar->value(), lastTop);

        button(window.get(), "Goto &Start")->click();
        QCOMPARE(bar->value(), 1);
        button(window.get(), "Goto &End")->click();
        const int top = lastScreenTop(window.get(), file);
        QCOMPARE(bar->value(), top);
        QCOMPARE(checkScreen(window.get(), file, "end"), file.lastLineNo() - top + 1);
        QCOMPARE(screen().last(), file.lines.last());
        next->click();
        QCOMPARE(bar->value(), top);
    }

    // Jumps by the scroll bar start from the checkpoints met on the way; each
    // must land on its line, around page breaks too, before and after the
    // whole report has been read.
    void scrollBarJumpsLandOnTheirLine_data() {
        QTest::addColumn<bool>("endFirst");
        QTest::addColumn<QList<int>>("targets");
        QTest::newRow("while generating") << false << QList<int>{500, 3000, 24, 25, 26, 1999, 2};
        QTest::newRow("after the end")
            << true << QList<int>{1234, 2, 2999, 1000, 1001, 700, 2500, 50, 3001, 3020};
    }
    void scrollBarJumpsLandOnTheirLine() {
        QFETCH(bool, endFirst);
        QFETCH(QList<int>, targets);
        Numbered report(3000, 30);
        auto window = open(report.buffer);
        QVERIFY(window);
        const TextFile file = textFileOf(report.fileBuffer, report.buffer);
        QScrollBar* bar = barOf(window.get(), Qt::Vertical);
        if (endFirst) press(Qt::Key_End);
        for (int target : targets) {
            bar->setValue(target);
            QCOMPARE(bar->value(), target);
            QVERIFY(checkScreen(window.get(), file, qPrintable(QString::number(target))) > 0);
        }
    }

    // Sideways, the first 42 columns stay, then "|", then the line from
    // column 42 + the bar's value.
    void frozenColumnsStayWhileScrollingSideways() {
        state->profile.setInt(kProfileSection, profile_keys::minFont, 12);
        Numbered report(100, 10);
        auto window = open(report.buffer);
        QVERIFY(window);
        const TextFile file = textFileOf(report.fileBuffer, report.buffer);
        QScrollBar* sideways = barOf(window.get(), Qt::Horizontal);
        QVERIFY(sideways->isVisible());
        QCOMPARE(textOf(window.get())->font().pointSize(), 12);
        QVERIFY(sideways->pageStep() > 1 && sideways->pageStep() <= 12);
        QVERIFY(sideways->maximum() > 1);

        const QStringList unscrolled = textOf(window.get())->lines();
        QCOMPARE(unscrolled, file.lines.mid(0, unscrolled.size()));
        for (int value : {2, 1 + sideways->pageStep(), sideways->maximum()}) {
            if (value == 1 + sideways->pageStep()) {
                sideways->setValue(1);
                press(Qt::Key_Right);
            } else {
                sideways->setValue(value);
            }
            QCOMPARE(sideways->value(), value);
            const QStringList shown = textOf(window.get())->lines();
            QCOMPARE(shown.size(), unscrolled.size());
            for (int i = 0; i < shown.size(); ++i)
                QCOMPARE(shown[i], file.lines[i].left(kFrozen).leftJustified(kFrozen) + "|" +
                                       file.lines[i].mid(kFrozen + value - 1));
        }
        // At the maximum the end of the line is in view.
        const QString rule = textOf(window.get())->lines()[2];
        QVERIFY2(rule.endsWith('=') && rule.size() <= textOf(window.get())->columnCapacity(),
                 qPrintable(rule));
        press(Qt::Key_Left);
        QCOMPARE(sideways->value(), sideways->maximum() - sideways->pageStep());
        // Paging keeps the sideways position.
        press(Qt::Key_Down);
        const QStringList paged = textOf(window.get())->lines();
        const int at = file.indexOf(barOf(window.get(), Qt::Vertical)->value());
        QCOMPARE(paged.last(),
                 file.lines[at + int(paged.size()) - 4].left(kFrozen) + "|" +
                     file.lines[at + int(paged.size()) - 4].mid(kFrozen + sideways->value() - 1));
    }

    // A line that fits at 12 points is shown at 12 points, centred, with no
    // horizontal bar.
    void aNarrowReportIsCentredAtTwelvePoints() {
        Numbered report(20, 0, 60);
        auto window = open(report.buffer);
        QVERIFY(window);
        ReportTextArea* text = textOf(window.get());
        QCOMPARE(text->font().pointSize(), 12);
        QVERIFY(!barOf(window.get(), Qt::Horizontal)->isVisible());
        const int left = text->x();
        const int right = text->parentWidget()->width() - text->x() - text->width();
        QVERIFY2(std::abs(left - right) <= barOf(window.get(), Qt::Vertical)->width() + 1,
                 qPrintable(QString("left %1, right %2").arg(left).arg(right)));
        QVERIFY(text->columnCapacity() >= 60);
    }

    // "&Copy" gives the whole report as the text file holds it, each line
    // after a line feed; on the screen the forced page breaks are rules of
    // dashes, which the text file leaves out.
    void copyGivesTheReportText_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<bool>("newPage");
        QTest::addColumn<QString>("fromAsset");
        QTest::newRow("schedule and summary") << kSortNone << false << QString();
        QTest::newRow("new page per cost centre") << kSortCostCentreClass << true << QString();
        QTest::newRow("no asset selected") << kSortNone << false << QString("ZZZZZZZZ");
    }
    void copyGivesTheReportText() {
        QFETCH(int, sort);
        QFETCH(bool, newPage);
        QFETCH(QString, fromAsset);
        openDemo();
        auto options = [&] {
            ReportOptions o = ReportOptions::fromControlDefaults(state->entity.control);
            o.startSelectionWindow(ReportNo::DepreciationSchedule);
            o.reportPrintReconciliation = YesNo::Yes;
            o.reportSortOption = std::int16_t(sort);
            o.reportNewPagePerCostCentre = newPage ? YesNo::Yes : YesNo::No;
            if (!fromAsset.isEmpty()) o.reportFromAsset = fromAsset.toStdString();
            return o;
        };
        // Written first: a sorted run's work file belongs to one report at a time.
        QStringList fileLines;
        {
            PreparedReport written(state->entity, messages, ReportNo::DepreciationSchedule,
                                   options());
            QVERIFY(written.prepare().ok());
            fileLines = textFileLines(written.buffer());
        }
        PreparedReport shown(state->entity, messages, ReportNo::DepreciationSchedule, options());
        QVERIFY(shown.prepare().ok());
        auto window = open(shown.buffer());
        QVERIFY(window);
        const std::string spool = shown.buffer().spoolPath();
        QVERIFY(std::filesystem::exists(spool));
        const TextFile file = textFileOf(fileLines, shown.buffer());

        QApplication::clipboard()->setText("before");
        button(window.get(), "&Copy")->click();
        const QString copied = QApplication::clipboard()->text();
        if (!fromAsset.isEmpty()) {
            QVERIFY(textOf(window.get())->lines().isEmpty());
            QCOMPARE(copied, QString());
        } else if (!newPage) {
            QCOMPARE(file.sectionTwoAt > 0, true);
            QCOMPARE(copied, "\n" + file.lines.join("\n"));
        } else {
            QVERIFY(copied.startsWith("\n"));
            QStringList lines = copied.mid(1).split("\n");
            const qsizetype rules = lines.removeAll(QString(78, '-'));
            QVERIFY(rules > 0);
            QCOMPARE(lines, file.lines);
        }
        QCOMPARE(messages.transcript(), std::string());

        window->reject();
        QVERIFY(!std::filesystem::exists(spool));
    }

    void aReportThatCannotBeShownClosesTheWindow() {
        Numbered none(10, 0);
        none.buffer.reportNo = ReportNo::None;
        auto window = std::make_unique<DisplayWindow>(*state, messages, none.buffer);
        window->show();
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(messages.saw(kReportNotAvailable));
        QCOMPARE(none.buffer.lineWidth, -1);

        openDemo();
        PreparedReport cancelled(state->entity, messages, ReportNo::DepreciationSchedule);
        QVERIFY(cancelled.prepare().ok());
        cancelled.buffer().selectionAccepted = false;
        messages.shown.clear();
        auto second = std::make_unique<DisplayWindow>(*state, messages, cancelled.buffer());
        second->show();
        QTRY_VERIFY(!second->isVisible());
        QCOMPARE(messages.transcript(), std::string());
        QVERIFY(cancelled.buffer().spoolPath().empty());
    }
};

QTEST_MAIN(DisplayWindowTest)
#include "display_window_test.moc"
