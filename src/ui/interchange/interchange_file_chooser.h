#pragma once
// The file dialog of the export and import windows, which the window tests
// replace with a scripted answer.
#include <QString>

#include <functional>

class QWidget;

namespace vardelin::ui {

// Given the window, the proposed path (a folder, or a file in it) and the file
// filter; returns the chosen path, or an empty string when the dialog was
// cancelled.
using InterchangeFileChooser =
    std::function<QString(QWidget* parent, const QString& proposed, const QString& filter)>;

// The system's dialogs: a file to write (which does not ask about replacing
// it: the export asks that itself as it starts) or an existing file to read.
QString chooseFileToWrite(QWidget* parent, const QString& proposed, const QString& filter);
QString chooseFileToRead(QWidget* parent, const QString& proposed, const QString& filter);

// "File Name: " and the path, or "File Name: NOT SELECTED".
QString fileNameText(const QString& path);

} // namespace vardelin::ui
