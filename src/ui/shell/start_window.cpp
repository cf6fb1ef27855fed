#include "shell/start_window.h"

#include "common/app_state.h"
#include "common/help_window.h"
#include "common/messages.h"
#include "common/wait_cursor.h"
#include "common/window_placement.h"
#include "entity/entity_window.h"
#include "entity/open_entity_window.h"
#include "settings/today_date_window.h"
#include "settings/user_options_window.h"
#include "shell/main_window.h"
#include "shell/startup_checks.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLockFile>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace vardelin::ui {

namespace {

// The start window's picture: a ledger page with a falling column chart, the
// written-down value year by year.
QPixmap ledgerPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = size / 64.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.drawRoundedRect(QRectF(2 * u, 2 * u, 60 * u, 60 * u), 10 * u, 10 * u);
    p.setBrush(QColor(0xfa, 0xfa, 0xf5));
    p.drawRect(QRectF(13 * u, 9 * u, 38 * u, 46 * u));
    p.setPen(QPen(QColor(0xb8, 0xc4, 0xd0), 1.2 * u));
    for (int row = 0; row < 4; ++row)
        p.drawLine(QPointF(17 * u, (15 + row * 5) * u), QPointF(47 * u, (15 + row * 5) * u));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x8b, 0x57));
    const qreal heights[] = {20, 15, 11, 8, 6};
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF((17 + i * 6.2) * u, (51 - heights[i]) * u, 4.6 * u, heights[i] * u));
    return pixmap;
}

} // namespace

int runStartWindow(AppState& state, Messages& messages) {
    std::unique_ptr<QLockFile> lock;
    if (std::optional<int> end = runStartUpChecks(state, messages, lock)) return *end;
    writeFirstStartDemo(state, messages);
    StartWindow window(state, messages);
    window.keepInstanceLock(std::move(lock));
    window.show();
    QTimer::singleShot(0, &window, &StartWindow::openCommandLineEntity);
    return QApplication::exec();
}

StartWindow::StartWindow(AppState& state, Messages& messages, QWidget* parent)
    : QMainWindow(parent), state_(state), messages_(messages) {
    setWindowTitle(QString::fromStdString("VARDELIN Version " + state_.settings.programVersion));
    setWindowIcon(QIcon(ledgerPicture(64)));
    buildMenus();
    buildToolBar();
    buildPanel();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &StartWindow::onExit);
    centreOnScreen(this);
}

StartWindow::~StartWindow() = default;

void StartWindow::keepInstanceLock(std::unique_ptr<QLockFile> lock) {
    instanceLock_ = std::move(lock);
}

void StartWindow::buildMenus() {
    auto add = [this](QMenu* menu, const char* caption, void (StartWindow::*handler)()) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        else
            a->setEnabled(false); // its window is not part of this program yet
        return a;
    };

    QMenu* file = menuBar()->addMenu("&File");
    add(file, "&New Entity", &StartWindow::onNewEntity);
    add(file, "&Open Existing Entity", &StartWindow::onOpenExistingEntity);
    add(file, "&Restore Entity", nullptr);
    add(file, "&Delete Existing Entity", &StartWindow::onDeleteExistingEntity);
    file->addSeparator();
    add(file, "&Exit", &StartWindow::onExit);

    QMenu* utilities = menuBar()->addMenu("&Utilities");
    add(utilities, "&System Utilities", &StartWindow::onSystemUtilities);
    add(utilities, "&Printer Selection", nullptr);
    add(utilities, "P&age Setup", nullptr);
    add(utilities, "Set &Today's Date", &StartWindow::onSetTodaysDate);

    QMenu* exercise = menuBar()->addMenu("Familiarisation &Exercise");
    add(exercise, "&Display", nullptr);
    add(exercise, "&Print", nullptr);
    add(exercise, "&Text File", nullptr);
    exercise->addSeparator();
    add(exercise, "&Mode", nullptr);

    QMenu* help = menuBar()->addMenu("&Help");
    add(help, "Help &Contents", &StartWindow::onHelpContents);
    add(help, "Check &Version", nullptr);
    add(help, "&About", nullptr);
    add(help, "Send an Email to &Us", nullptr);
}

void StartWindow::buildToolBar() {
    QToolBar* bar = addToolBar("Toolbar");
    bar->setObjectName("startToolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    QStyle* s = style();
    bar->addAction(s->standardIcon(QStyle::SP_FileIcon), "New Ledger", this,
                   &StartWindow::onNewEntity);
    bar->addAction(s->standardIcon(QStyle::SP_DialogOpenButton), "Open Existing", this,
                   &StartWindow::onOpenExistingEntity);
    bar->addSeparator();
    bar->addAction(s->standardIcon(QStyle::SP_DialogCloseButton), "Exit", this,
                   &StartWindow::onExit);
}

void StartWindow::buildPanel() {
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* picture = new QLabel;
    picture->setPixmap(ledgerPicture(160));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumSize(420, 180);
    layout->addWidget(picture, 1);

    auto* panel = new QFrame;
    panel->setObjectName("productPanel");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* product = new QLabel("VARDELIN");
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    product->setFont(big);
    product->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(QString::fromStdString("Version " + state_.settings.programVersion));
    version->setObjectName("versionLabel");
    version->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(product);
    panelLayout->addWidget(version);
    layout->addWidget(panel);

    setCentralWidget(central);
}

QAction* StartWindow::action(const QString& caption) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->text() == caption) return a;
    return nullptr;
}

void StartWindow::openCommandLineEntity() {
    if (QString::fromStdString(state_.commandLineEntity).trimmed().isEmpty()) return;
    showNormal();
    onOpenExistingEntity();
}

void StartWindow::releaseOpenEntity() {
    if (!state_.entity.entityOpen) return;
    if (Status s = state_.entity.releaseEntity(); !s)
        messages_.message(MessageKind::Error, s.message);
}

void StartWindow::showEntity() {
    for (;;) {
        MainWindow main(state_, messages_, this);
        const int outcome = main.exec();
        if (outcome != MainWindow::EditEntity) break;
        // The main window has released the entity; OK or Cancel of the entity
        // window both lead back to the main window.
        state_.newEntityMode = false;
        EntityWindow edit(state_, messages_, this);
        edit.exec();
    }
}

void StartWindow::onNewEntity() {
    state_.newEntityMode = true;
    releaseOpenEntity();
    EntityWindow window(state_, messages_, this);
    if (window.exec() == QDialog::Accepted) showEntity();
}

void StartWindow::onOpenExistingEntity() {
    std::optional<WaitCursor> wait(std::in_place);
    state_.newEntityMode = false;
    state_.accessMode = 0;
    releaseOpenEntity();
    OpenEntityWindow window(state_, messages_, this);
    wait.reset();
    if (window.exec() == QDialog::Accepted) showEntity();
}

void StartWindow::onDeleteExistingEntity() {
    std::optional<WaitCursor> wait(std::in_place);
    state_.newEntityMode = false;
    state_.accessMode = 1;
    releaseOpenEntity();
    OpenEntityWindow window(state_, messages_, this);
    wait.reset();
    window.exec();
    state_.accessMode = 0;
}

void StartWindow::onExit() {
    close();
}

void StartWindow::onSystemUtilities() {
    UserOptionsWindow window(state_, messages_, this);
    window.exec();
    // A directory chosen in the window takes effect at once.
    state_.settings.workDirectory =
        readWorkDirectory(state_.profile, state_.settings.programFolder);
}

void StartWindow::onSetTodaysDate() {
    TodayDateWindow window(state_, messages_, this);
    window.exec();
}

void StartWindow::onHelpContents() {
    showHelp(state_, this, 1);
}

void StartWindow::closeEvent(QCloseEvent* event) {
    releaseOpenEntity();
    event->accept();
}

} // namespace vardelin::ui
