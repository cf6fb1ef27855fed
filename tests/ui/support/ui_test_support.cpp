/*
 * Test doubles and helpers for the window tests. ScriptedMessages records every message, question
 * and prompt in order and answers questions and inputs from front-popped queues. TempEnvironment
 * makes private config and data folders and points the program's environment variables at them.
 * click presses a button with the mouse, and withModal acts on a modal window by polling for it
 * from a timer while the trigger's nested event loop runs.
 */
#include "ui_test_support.h"

#include "widget_lookup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace vardelin::ui::test {

void ScriptedMessages::message(MessageKind kind, std::string_view text) {
    if (kind == MessageKind::Error) ++beeps;
    shown.push_back({kind, std::string(text)});
}

bool ScriptedMessages::askYesNo(MessageKind kind, std::string_view text, bool defaultNo) {
    shown.push_back({kind, std::string(text), defaultNo});
    // An empty answer queue answers No, or Cancel through askOkCancel, so a test that scripts
    // nothing takes the negative path.
    if (answers.empty()) return false;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ScriptedMessages::askOkCancel(MessageKind kind, std::string_view text, bool defaultCancel) {
    // OK/Cancel questions share the Yes/No queue; the preselected Cancel is recorded as defaultNo.
    return askYesNo(kind, text, defaultCancel);
}

std::optional<std::string> ScriptedMessages::input(std::string_view, std::string_view prompt,
                                                   std::string_view) {
    shown.push_back({MessageKind::Question, std::string(prompt)});
    if (inputs.empty()) return std::nullopt;
    std::string answer = inputs.front();
    inputs.pop_front();
    return answer;
}

std::string ScriptedMessages::transcript() const {
    std::string all;
    // Texts are joined with " | ", so a single message gives its text alone, as the start-up tests
    // compare.
    for (const auto& s : shown) all += (all.empty() ? "" : " | ") + s.text;
    return all;
}

bool ScriptedMessages::saw(std::string_view text) const {
    for (const auto& s : shown)
        if (s.text == text) return true;
    return false;
}

bool ScriptedMessages::askedWithNoPreselected(std::string_view text) const {
    for (const auto& s : shown)
        if (s.text == text && s.defaultNo) return true;
    return false;
}

TempEnvironment::TempEnvironment() {
    QDir(dir_.path()).mkpath("config");
    QDir(dir_.path()).mkpath("data");
    // setenv overwrites, so the most recently built environment decides the folders for anything
    // read later.
    setenv("VARDELIN_CONFIG_DIR", configDir().c_str(), 1);
    setenv("VARDELIN_DATA_DIR", (dir_.path() + "/data").toStdString().c_str(), 1);
}

std::string TempEnvironment::configDir() const {
    return (dir_.path() + "/config").toStdString();
}

std::string TempEnvironment::programFolder() const {
    return (dir_.path() + "/data/").toStdString();
}

std::string TempEnvironment::profilePath() const {
    return configDir() + "/QENTOR.INI";
}

void click(QWidget* window, const char* button) {
    auto* pushed = child<QPushButton>(window, button);
    // A button of no size (in a window never shown, its layout may have left
    // it none) is out of the mouse's reach: the click would be lost unseen.
    if (pushed->rect().isEmpty()) {
        QTest::qFail(qPrintable(QString("button %1 has no size").arg(button)), __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(pushed, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

bool withModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& act) {
    bool ran = false;
    // A modal already open before the trigger is remembered so it isn't taken for the new window.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* poll = new QTimer;
    QElapsedTimer clock;
    clock.start();
    // The lambda captures locals by reference, which holds because the timer is stopped and
    // deleted before this function returns; without a modal within 2000 ms polling stops and ran
    // stays false.
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            poll->stop();
            ran = true;
            act(modal);
            // A check that failed inside `act` returned before closing the
            // window; close it, so the test fails rather than waits for ever.
            if (QTest::currentTestFailed() && modal->isVisible())
                QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
        } else if (clock.elapsed() > 2000) {
            poll->stop();
        }
    });
    poll->start(10);
    trigger();
    poll->stop();
    delete poll;
    return ran;
}

} // namespace vardelin::ui::test
