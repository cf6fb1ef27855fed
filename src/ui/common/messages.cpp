#include "common/messages.h"

#include "common/text_conversion.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace vardelin::ui {
namespace {

const char* const kTitle = "VARDELIN Message";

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

int showBox(MessageKind kind, std::string_view text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton) {
    if (kind == MessageKind::Error) QApplication::beep();
    QMessageBox box(iconOf(kind), kTitle, toQString(text), buttons, QApplication::activeWindow());
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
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
