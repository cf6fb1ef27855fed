/*
 * Shows the program's HTML help pages in one shared dialog. showHelp creates that dialog the first
 * time, or moves it under the window it is now opened from, and then calls showContext with the
 * folder chosen by helpFolder. showContext asks pageOfContext for the page holding the anchor
 * "context-N" and loads that page, with the anchor as its fragment, into the text browser; when
 * the file is absent it shows a message instead. The installed folder is a function-static string,
 * and setInstalledHelpFolder overwrites it through the reference that installedFolder returns.
 */
#include "ui/common/help_window.h"

#include "ui/common/app_state.h"
#include "ui/common/window_placement.h"
#include "ui_help_window.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace vardelin::ui {
namespace {

// A function-local static, so the path is built on first use and can be replaced later through the
// returned reference; the macro is joined to "/help" as one string literal.
QString& installedFolder() {
    static QString folder = QStringLiteral(VARDELIN_SHARE_DIR "/help");
    return folder;
}

const QString kContentsPage = QStringLiteral("index.html");

// The page holding the anchor "context-N": the contents page first, then the
// others in name order. Empty when no page holds it.
QString pageOfContext(const QDir& folder, int context) {
    const QString anchor = QStringLiteral("context-%1").arg(context);
    // Both forms are searched because either attribute can mark an anchor. This is a plain
    // substring test, so the text appearing anywhere in the page counts.
    const QStringList marks = {QStringLiteral("name=\"%1\"").arg(anchor),
                               QStringLiteral("id=\"%1\"").arg(anchor)};
    QStringList pages = folder.entryList({"*.html", "*.htm"}, QDir::Files, QDir::Name);
    // removeAll returns the count removed, so the contents page is put first only when it exists;
    // a context found both there and on another page resolves to the contents page.
    if (pages.removeAll(kContentsPage) > 0) pages.prepend(kContentsPage);
    for (const QString& page : pages) {
        QFile file(folder.filePath(page));
        // A page that cannot be opened is skipped, and the search goes on with the next one.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString html = QString::fromUtf8(file.readAll());
        for (const QString& mark : marks)
            if (html.contains(mark)) return page;
    }
    // An empty result makes showContext fall back to the contents page without a fragment.
    return {};
}

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent) : QDialog(parent) {
        setObjectName("helpWindow");
        // With this attribute false, the help window does not count among the windows whose last
        // closing quits the application.
        setAttribute(Qt::WA_QuitOnClose, false);
        form_.setupUi(this);
        connect(form_.backButton, &QPushButton::clicked, form_.helpBrowser,
                &QTextBrowser::backward);
        connect(form_.forwardButton, &QPushButton::clicked, form_.helpBrowser,
                &QTextBrowser::forward);
        // The back and forward buttons follow the browser's history, enabled only while there is a
        // page to go to.
        connect(form_.helpBrowser, &QTextBrowser::backwardAvailable, form_.backButton,
                &QWidget::setEnabled);
        connect(form_.helpBrowser, &QTextBrowser::forwardAvailable, form_.forwardButton,
                &QWidget::setEnabled);
        // Reuses the folder of the last page shown. It looks up context 1 like any other number,
        // so it shows the page holding "context-1", or index.html when no page holds it.
        connect(form_.contentsButton, &QPushButton::clicked, this,
                [this] { showContext(folder_, 1); });
        connect(form_.closeButton, &QPushButton::clicked, this, &QDialog::close);
    }

    QSize sizeHint() const override { return {760, 580}; }

    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    // Called on every showHelp, so a changed folder or context applies even while the window is
    // already open.
    void showContext(const QString& folder, int context) {
        folder_ = folder;
        const QDir dir(folder);
        QString page = pageOfContext(dir, context);
        QUrl url;
        if (page.isEmpty()) {
            // An unknown context number shows the contents.
            page = kContentsPage;
        } else {
            // The url only carries the fragment here; it is rebuilt from the file path below, and
            // the fragment is copied across.
            url.setFragment(QStringLiteral("context-%1").arg(context));
        }
        const QString path = dir.filePath(page);
        // When even index.html is missing, the message replaces the browser.
        if (!QFileInfo(path).isFile()) {
            showMissing(folder);
            return;
        }
        form_.helpMissing->hide();
        form_.helpBrowser->show();
        // Names the browser resolves through its search paths are then looked up in the help
        // folder.
        form_.helpBrowser->setSearchPaths({folder});
        const QString fragment = url.fragment();
        // An absolute path gives a complete file URL, so the page loads and its relative links
        // resolve no matter what the working directory is.
        url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        if (!fragment.isEmpty()) url.setFragment(fragment);
        form_.helpBrowser->setSource(url);
        form_.helpBrowser->setFocus();
    }

private:
    // The navigation buttons are disabled because the browser they drive is hidden.
    void showMissing(const QString& folder) {
        form_.helpBrowser->hide();
        form_.backButton->setEnabled(false);
        form_.forwardButton->setEnabled(false);
        form_.helpMissing->setText(
            QStringLiteral("The help pages could not be found in the folder\n%1\n\n"
                           "Put VARDELIN's help pages (index.html and the pages "
                           "beside it) into the folder \"help\" in the program "
                           "folder\n%2")
                .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(programFolder_)));
        form_.helpMissing->show();
    }

    ::Ui::HelpWindow form_;
    // The folder of the last page shown, kept for the contents button.
    QString folder_;
    QString programFolder_;
};

// A guarded pointer to the single help window; it reads null once the dialog has been deleted, for
// example together with its parent.
QPointer<HelpWindow>& theWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

QString helpFolder(const AppState& state) {
    // Example: the program folder "C:/App" gives "C:/App/help", which is used only if
    // "C:/App/help/index.html" is a file. The empty check matters because an empty folder would
    // make a relative "help" under the current directory.
    const QString own = QDir(QString::fromStdString(state.settings.programFolder)).filePath("help");
    if (!state.settings.programFolder.empty() &&
        QFileInfo(QDir(own).filePath(kContentsPage)).isFile())
        return own;
    return installedFolder();
}

void setInstalledHelpFolder(const QString& folder) {
    // Takes effect on the next showHelp, since every call chooses the folder again.
    installedFolder() = folder;
}

QDialog* helpWindow() {
    // Null when the window was never created or has been deleted.
    return theWindow().data();
}

void showHelp(const AppState& state, QWidget* parent, int context) {
    // The help window belongs to the window it is opened from, so it can be
    // used while that window is modal.
    QWidget* owner = parent ? parent->window() : nullptr;
    QPointer<HelpWindow>& window = theWindow();
    // False only when the window is newly made, so it is centred once; later calls leave it where
    // the user put it.
    bool placed = true;
    if (!window) {
        window = new HelpWindow(owner);
        placed = false;
    } else if (window->parentWidget() != owner) {
        // The current flags are passed so that the window stays a dialog after reparenting.
        // setParent hides the widget, which the show() below undoes.
        window->setParent(owner, window->windowFlags());
    }
    window->setWindowTitle(state.helpSystem == HelpSystem::Hlp ? "VARDELIN Help (HLP Help System)"
                                                               : "VARDELIN Help");
    window->setProgramFolder(QString::fromStdString(state.settings.programFolder));
    window->showContext(helpFolder(state), context);
    // Centring runs after the page is loaded; centreOnScreen sizes the window first, using the
    // 760×580 size hint.
    if (!placed) centreOnScreen(window);
    window->show();
    // raise and activateWindow bring an already open help window in front of the calling window.
    window->raise();
    window->activateWindow();
}

} // namespace vardelin::ui

#include "help_window.moc"
