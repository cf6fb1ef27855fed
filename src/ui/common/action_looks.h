#pragma once
// How commands look when they cannot be chosen.
#include <QIcon>
#include <QStyle>

class QMenuBar;

namespace vardelin::ui {

// A style picture for a toolbar button, with a grey, faded picture of its own
// for when the button is disabled: some styles' and themes' pictures keep
// their colours when disabled.
QIcon toolbarIcon(const QStyle* style, QStyle::StandardPixmap picture);

// Disables each menu of the bar whose items are all disabled, so that its
// title looks disabled too; a menu with an item that can be chosen is enabled.
void disableEmptyMenus(QMenuBar* bar);

} // namespace vardelin::ui
