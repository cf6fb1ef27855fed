#include "ui/common/messages.h"

#include "ui/common/text_conversion.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>

namespace vardelin::ui {
namespace {

const char* const kTitle = "VARDELIN Message";
// Room in a title bar besides the title: the window icon and the close button
// on either side, with their margins.
constexpr int kTitleBarExtras = 120;

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::Information;
    }
}

// A box sizes itself to its text, so a short text cut the title to "VA...".
// A strut as wide as the title (in the title bar's font), its icon and its
// buttons keeps the whole title in view.
void keepTitleVisible(QMessageBox& box) {
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    const int width = titleFont.horizontalAdvance(QString::fromLatin1(kTitle)) + kTitleBarExtras;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

int showBox(MessageKind kind, std::string_view text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton) {
    if (kind == MessageKind::Error) QApplication::beep();
    QMessageBox box(iconOf(kind), kTitle, toQString(text), buttons, QApplication::activeWindow());
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    keepTitleVisible(box);
    return box.exec();
}

} // namespace

void BoxMessages::message(MessageKind kind, std::string_view text) {
    showBox(kind, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool BoxMessages::askYesNo(MessageKind kind, std::string_view text, bool defaultNo) {
    return showBox(kind, text, QMessageBox::Yes | QMessageBox::No,
                   defaultNo ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

bool BoxMessages::askOkCancel(MessageKind kind, std::string_view text, bool defaultCancel) {
    return showBox(kind, text, QMessageBox::Ok | QMessageBox::Cancel,
                   defaultCancel ? QMessageBox::Cancel : QMessageBox::Ok) == QMessageBox::Ok;
}

std::optional<std::string> BoxMessages::input(std::string_view title, std::string_view prompt,
                                              std::string_view proposed) {
    bool ok = false;
    QString answer =
        QInputDialog::getText(QApplication::activeWindow(), toQString(title), toQString(prompt),
                              QLineEdit::Normal, toQString(proposed), &ok);
    if (!ok) return std::nullopt;
    return toCp1252(answer);
}

void BoxMessages::beep() {
    QApplication::beep();
}

} // namespace vardelin::ui
