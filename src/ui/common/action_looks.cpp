/*
 * Builds toolbar icons whose disabled look is a faded grey copy made here, and disables menu
 * titles whose menus have nothing to choose.
 */
#include "ui/common/action_looks.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

namespace vardelin::ui {
namespace {

QPixmap greyed(const QPixmap& picture) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Grey runs from 128 for black to 255 for white, and alpha is cut to two fifths, so an
            // opaque pixel at 255 ends at 102.
            const int grey = 128 + qGray(line[x]) / 2; // light grey, whatever the colour
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    // Keeping the ratio makes the grey copy draw at the same size as the normal picture on
    // high-density screens.
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

} // namespace

QIcon toolbarIcon(const QStyle* style, QStyle::StandardPixmap picture) {
    const QIcon source = style->standardIcon(picture);
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        const QPixmap normal = source.pixmap(size, QIcon::Normal);
        // Sizes the style cannot give are skipped.
        if (normal.isNull()) continue;
        icon.addPixmap(normal, QIcon::Normal);
        icon.addPixmap(greyed(normal), QIcon::Disabled);
    }
    return icon;
}

void disableEmptyMenus(QMenuBar* bar) {
    for (QAction* item : bar->actions()) {
        QMenu* menu = item->menu();
        if (!menu) continue;
        bool any = false;
        for (const QAction* entry : menu->actions())
            if (!entry->isSeparator() && entry->isEnabled()) any = true;
        item->setEnabled(any);
    }
}

} // namespace vardelin::ui
