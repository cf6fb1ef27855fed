#include "common/help_window.h"

#include "common/app_state.h"
#include "common/window_placement.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vardelin::ui {
namespace {

QString& installedFolder() {
    static QString folder = QStringLiteral(VARDELIN_SHARE_DIR "/help");
    return folder;
}

const QString kContentsPage = QStringLiteral("index.html");

// The page holding the anchor "context-N": the contents page first, then the
// others in name order. Empty when no page holds it.
QString pageOfContext(const QDir& folder, int context) {
    const QString anchor = QStringLiteral("context-%1").arg(context);
    const QStringList marks = {QStringLiteral("name=\"%1\"").arg(anchor),
                               QStringLiteral("id=\"%1\"").arg(anchor)};
    QStringList pages = folder.entryList({"*.html", "*.htm"}, QDir::Files, QDir::Name);
    if (pages.removeAll(kContentsPage) > 0) pages.prepend(kContentsPage);
    for (const QString& page : pages) {
        QFile file(folder.filePath(page));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString html = QString::fromUtf8(file.readAll());
        for (const QString& mark : marks)
            if (html.contains(mark)) return page;
    }
    return {};
}

class HelpWindow : public QDialog {
public:
    explicit HelpWindow(QWidget* parent) : QDialog(parent) {
        setObjectName("helpWindow");
        setModal(false);
        setAttribute(Qt::WA_QuitOnClose, false);

        browser_ = new QTextBrowser;
        browser_->setObjectName("helpBrowser");
        browser_->setOpenExternalLinks(false);
        missing_ = new QLabel;
        missing_->setObjectName("helpMissing");
        missing_->setTextFormat(Qt::PlainText);
        missing_->setWordWrap(true);
        missing_->setAlignment(Qt::AlignCenter);
        missing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        missing_->hide();

        backButton_ = new QPushButton("&Back");
        forwardButton_ = new QPushButton("&Forward");
        auto* contentsButton = new QPushButton("C&ontents");
        auto* closeButton = new QPushButton("&Close");
        for (QPushButton* button : {backButton_, forwardButton_, contentsButton, closeButton})
            button->setAutoDefault(false);
        backButton_->setEnabled(false);
        forwardButton_->setEnabled(false);
        connect(backButton_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        connect(forwardButton_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QWidget::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QWidget::setEnabled);
        connect(contentsButton, &QPushButton::clicked, this, [this] { showContext(folder_, 1); });
        connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(backButton_);
        buttons->addWidget(forwardButton_);
        buttons->addWidget(contentsButton);
        buttons->addStretch();
        buttons->addWidget(closeButton);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(browser_, 1);
        layout->addWidget(missing_, 1);

        setTabOrder(browser_, backButton_);
        setTabOrder(backButton_, forwardButton_);
        setTabOrder(forwardButton_, contentsButton);
        setTabOrder(contentsButton, closeButton);
        setMinimumSize(480, 400);
    }

    QSize sizeHint() const override { return {760, 580}; }

    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    void showContext(const QString& folder, int context) {
        folder_ = folder;
        const QDir dir(folder);
        QString page = pageOfContext(dir, context);
        QUrl url;
        if (page.isEmpty()) {
            // An unknown context number shows the contents.
            page = kContentsPage;
        } else {
            url.setFragment(QStringLiteral("context-%1").arg(context));
        }
        const QString path = dir.filePath(page);
        if (!QFileInfo(path).isFile()) {
            showMissing(folder);
            return;
        }
        missing_->hide();
        browser_->show();
        browser_->setSearchPaths({folder});
        const QString fragment = url.fragment();
        url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        if (!fragment.isEmpty()) url.setFragment(fragment);
        browser_->setSource(url);
        browser_->setFocus();
    }

private:
    void showMissing(const QString& folder) {
        browser_->hide();
        backButton_->setEnabled(false);
        forwardButton_->setEnabled(false);
        missing_->setText(
            QStringLiteral("The help pages could not be found in the folder\n%1\n\n"
                           "Put VARDELIN's help pages (index.html and the pages "
                           "beside it) into the folder \"help\" in the program "
                           "folder\n%2")
                .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(programFolder_)));
        missing_->show();
    }

    QTextBrowser* browser_ = nullptr;
    QLabel* missing_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QString folder_;
    QString programFolder_;
};

QPointer<HelpWindow>& theWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

QString helpFolder(const AppState& state) {
    const QString own = QDir(QString::fromStdString(state.settings.programFolder)).filePath("help");
    if (!state.settings.programFolder.empty() &&
        QFileInfo(QDir(own).filePath(kContentsPage)).isFile())
        return own;
    return installedFolder();
}

void setInstalledHelpFolder(const QString& folder) {
    installedFolder() = folder;
}

QDialog* helpWindow() {
    return theWindow().data();
}

void showHelp(const AppState& state, QWidget* parent, int context) {
    // The help window belongs to the window it is opened from, so it can be
    // used while that window is modal.
    QWidget* owner = parent ? parent->window() : nullptr;
    QPointer<HelpWindow>& window = theWindow();
    bool placed = true;
    if (!window) {
        window = new HelpWindow(owner);
        placed = false;
    } else if (window->parentWidget() != owner) {
        window->setParent(owner, window->windowFlags());
    }
    window->setWindowTitle(state.helpSystem == 1 ? "VARDELIN Help (HLP Help System)"
                                                 : "VARDELIN Help");
    window->setProgramFolder(QString::fromStdString(state.settings.programFolder));
    window->showContext(helpFolder(state), context);
    if (!placed) centreOnScreen(window);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vardelin::ui
