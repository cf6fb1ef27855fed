// Writes a picture of every window, filled from the demonstration register, to
// the folder given as the argument: how a developer looks at the windows after
// changing their forms. Run it on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/tests/ui_window_gallery /tmp/windows [EARLIER]
// Given a folder of earlier pictures, it also names each window whose picture
// changed, with the number of pixels that differ.
#include "ui/common/app_state.h"
#include "ui_test_support.h"
#include "window_tour.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <cstdio>

using namespace vardelin;
using namespace vardelin::ui;

namespace {

QString earlierFolder;

void compare(const QImage& now, const QString& name) {
    const QImage before(QDir(earlierFolder).filePath(name + ".png"));
    if (before.isNull()) {
        std::printf("%-28s no earlier picture\n", qPrintable(name));
        return;
    }
    const QImage a = before.convertToFormat(QImage::Format_ARGB32);
    const QImage b = now.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != b.size()) {
        std::printf("%-28s size %dx%d, was %dx%d\n", qPrintable(name), b.width(), b.height(),
                    a.width(), a.height());
        return;
    }
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
    std::printf("%-28s %s", qPrintable(name), differing == 0 ? "same\n" : "");
    if (differing != 0) std::printf("%ld pixels differ\n", differing);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0); // a steady text cursor, the same in every picture
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_window_gallery FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    if (argc > 2) earlierFolder = QString::fromLocal8Bit(argv[2]);

    // Fixed folders, so that the paths the windows show are the same each run.
    QDir scratch(QDir::temp().filePath("vardelin-window-gallery"));
    scratch.removeRecursively();
    scratch.mkpath("config");
    scratch.mkpath("data");
    qputenv("VARDELIN_CONFIG_DIR", QFile::encodeName(scratch.filePath("config")));
    qputenv("VARDELIN_DATA_DIR", QFile::encodeName(scratch.filePath("data")));
    test::ScriptedMessages messages;
    AppState state;
    const bool toured =
        test::tourEveryWindow(state, messages, [&folder](QWidget* window, const QString& name) {
            if (window->isVisible()) QTest::qWait(1000); // the folder lists fill in the background
            const QString path = QDir(folder).filePath(name + ".png");
            const QImage picture = window->grab().toImage();
            if (!picture.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            if (!earlierFolder.isEmpty()) compare(picture, name);
        });
    if (!toured) return 1;
    for (const auto& shown : messages.shown)
        std::fprintf(stderr, "message: %s\n", shown.text.c_str());
    return 0;
}
