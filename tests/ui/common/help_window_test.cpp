// The help window: a context number opens the page and place of its anchor;
// missing pages are explained in the window.
#include "ui/common/help_window.h"

#include "ui/common/app_state.h"
#include "ui_test_support.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// Wraps the body in a minimal HTML page and replaces any earlier file; a failed open makes QVERIFY
// return from this helper only, so the test itself carries on.
void writePage(const QString& path, const QString& body) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(("<html><body>" + body + "</body></html>").toUtf8());
}

// Numbered paragraphs to make a page long enough to scroll, e.g. filler(2) gives "<p>Paragraph
// 0.</p><p>Paragraph 1.</p>".
QString filler(int paragraphs) {
    QString text;
    for (int i = 0; i < paragraphs; ++i) text += QString("<p>Paragraph %1.</p>").arg(i);
    return text;
}

// Accepts a null window, so the result of helpWindow() can be passed straight in and checked once.
QTextBrowser* browserOf(QDialog* window) {
    return window ? window->findChild<QTextBrowser*>("helpBrowser") : nullptr;
}

// Matches the whole caption including its & marker, e.g. "&Back"; nullptr when no button has it.
QPushButton* button(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The pages are written into a help folder in the temporary program folder: context-1 heads a
    // short index.html, while context-7 sits between 200 paragraphs on each side of other.html.
    void aContextOpensItsAnchor() {
        TempEnvironment env;
        AppState state;
        const QString folder = QString::fromStdString(env.programFolder()) + "help";
        QVERIFY(QDir().mkpath(folder));
        writePage(folder + "/index.html",
                  "<h1><a name=\"context-1\"></a>Contents</h1>" + filler(5));
        writePage(folder + "/other.html",
                  filler(200) + "<h2 id=\"context-7\"><a name=\"context-7\"></a>Seven</h2>" +
                      filler(200));
        QWidget owner;
        owner.show();

        // showHelp is given the owner and a context number; the dialog is then fetched through
        // helpWindow(), which later calls show to be the same dialog each time.
        showHelp(state, &owner, 7);
        QDialog* window = helpWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->parentWidget(), &owner);
        QCOMPARE(window->windowTitle(), QString("VARDELIN Help"));
        QTextBrowser* browser = browserOf(window);
        QVERIFY(browser && browser->isVisible());
        QCOMPARE(browser->source().fileName(), QString("other.html"));
        QCOMPARE(browser->source().fragment(), QString("context-7"));
        // The anchor sits half way down a long page: the page is scrolled to it.
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
        const int anchorTop = browser->verticalScrollBar()->value();
        // With the anchor after 200 of about 400 paragraphs its position should be near half the
        // range; a quarter of the maximum is the lower bound.
        QVERIFY(anchorTop > browser->verticalScrollBar()->maximum() / 4);

        // Contents, then Back to the context's page; one window throughout,
        // titled by the help-system choice.
        QTest::mouseClick(button(window, "C&ontents"), Qt::LeftButton);
        QCOMPARE(browser->source().fileName(), QString("index.html"));
        QTest::mouseClick(button(window, "&Back"), Qt::LeftButton);
        QCOMPARE(browser->source().fileName(), QString("other.html"));
        // Changing the help system on the state and calling showHelp again retitles the existing
        // window rather than opening another.
        state.helpSystem = HelpSystem::Hlp;
        showHelp(state, &owner, 1);
        QCOMPARE(helpWindow(), window);
        QCOMPARE(window->windowTitle(), QString("VARDELIN Help (HLP Help System)"));
        QCOMPARE(browser->source().fileName(), QString("index.html"));
        // An unknown context shows the contents.
        showHelp(state, &owner, 99);
        QCOMPARE(browser->source().fileName(), QString("index.html"));
        QCOMPARE(browser->source().fragment(), QString());
    }

    // Context numbers that must each resolve to an anchor in the installed pages.
    void theInstalledPagesHoldEveryContext_data() {
        QTest::addColumn<int>("context");
        QTest::newRow("contents") << 1;
        QTest::newRow("64 Bit HELP of the User Options") << 5;
        QTest::newRow("System Check") << 25;
    }
    void theInstalledPagesHoldEveryContext() {
        QFETCH(int, context);
        TempEnvironment env;
        AppState state;
        // A help folder without pages in the program folder is passed over.
        QVERIFY(QDir().mkpath(QString::fromStdString(env.programFolder()) + "help"));
        QWidget owner;
        showHelp(state, &owner, context);
        QTextBrowser* browser = browserOf(helpWindow());
        // The owner is never shown, so isVisible could be false; isHidden checks only that the
        // browser was not hidden as in the missing-pages case.
        QVERIFY(browser && !browser->isHidden());
        QCOMPARE(browser->source().fragment(), QString("context-%1").arg(context));
        QVERIFY(!browser->toPlainText().trimmed().isEmpty());
    }

    // Reads every installed .html page and follows each href in it.
    void theInstalledPagesLinkOnlyToPagesAndAnchorsThatExist() {
        TempEnvironment env;
        AppState state;
        const QDir folder(helpFolder(state));
        const QStringList pages = folder.entryList({"*.html"}, QDir::Files);
        QVERIFY(pages.contains("index.html"));
        auto read = [&](const QString& page) {
            QFile file(folder.filePath(page));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        const QRegularExpression link("href=\"([^\"]*)\"");
        for (const QString& page : pages) {
            const QString html = read(page);
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                // A colon marks a scheme such as http: or mailto:, so any link leaving the folder
                // fails here.
                QVERIFY2(!target.contains(':'), qPrintable(page + ": outside link " + target));
                const QString file =
                    target.section('#', 0, 0).isEmpty() ? page : target.section('#', 0, 0);
                const QString anchor = target.section('#', 1);
                QVERIFY2(pages.contains(file), qPrintable(page + ": no page " + target));
                if (!anchor.isEmpty())
                    QVERIFY2(read(file).contains("name=\"" + anchor + "\""),
                             qPrintable(page + ": no anchor " + target));
            }
        }
    }

    void missingPagesAreExplained() {
        TempEnvironment env;
        AppState state;
        // The help folder is pointed at a folder name under the system temporary directory, and
        // the label must quote that name.
        setInstalledHelpFolder(QDir::temp().filePath("vardelin-no-such-help-folder"));
        QWidget owner;
        showHelp(state, &owner, 5);
        QDialog* window = helpWindow();
        QVERIFY(window && window->isVisible());
        auto* label = window->findChild<QLabel*>("helpMissing");
        QVERIFY(label && !label->isHidden());
        QVERIFY(label->text().contains("The help pages could not be found in the folder"));
        QVERIFY(label->text().contains("vardelin-no-such-help-folder"));
        // The browser is hidden while the explanation is shown in its place.
        QVERIFY(browserOf(window)->isHidden());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
