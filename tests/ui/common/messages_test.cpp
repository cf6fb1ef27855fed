// The message boxes: a short text still shows the whole title.
#include "ui/common/messages.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

// Uses real BoxMessages rather than scripted ones, so an actual QMessageBox appears and withModal
// must close it.
class MessagesTest : public QObject {
    Q_OBJECT

private slots:
    void aShortMessageIsWideEnoughForItsTitle() {
        BoxMessages messages;
        int width = 0;
        // withModal runs the first lambda and hands the modal box to the second, which records its
        // width and accepts it so message() can return.
        const bool shown = withModal([&] { messages.message(MessageKind::Information, "OK"); },
                                     [&](QWidget* modal) {
                                         auto* box = qobject_cast<QMessageBox*>(modal);
                                         QVERIFY(box);
                                         QCOMPARE(box->windowTitle(), QString("VARDELIN Message"));
                                         width = box->width();
                                         box->accept();
                                     });
        QVERIFY(shown);
        const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
        // The box must be wider than the title in the title-bar font with 60 pixels to spare; a
        // failure prints the measured width.
        QVERIFY2(width > titleFont.horizontalAdvance("VARDELIN Message") + 60,
                 qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
