/*
 * Two file prompts built on QFileDialog's static functions, each with an empty caption and the
 * given proposed path and filter, and the "File Name:" line that both interchange windows show.
 */
#include "ui/interchange/interchange_file_chooser.h"

#include <QFileDialog>

namespace vardelin::ui {

QString chooseFileToWrite(QWidget* parent, const QString& proposed, const QString& filter) {
    // With DontConfirmOverwrite the save dialog does not ask before an existing file is chosen.
    return QFileDialog::getSaveFileName(parent, QString(), proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString chooseFileToRead(QWidget* parent, const QString& proposed, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), proposed, filter);
}

QString fileNameText(const QString& path) {
    return QStringLiteral("File Name: ") + (path.isEmpty() ? QStringLiteral("NOT SELECTED") : path);
}

} // namespace vardelin::ui
