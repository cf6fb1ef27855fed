#pragma once
// The set-up of the window tests that run on the program's state: before each
// test function a fresh set of folders, a newly initialised AppState and an
// empty message script; after it the state goes first, then the folders. A
// test class derives from it in place of QObject.
#include "ui/common/app_state.h"
#include "ui_test_support.h"

#include <QObject>

#include <memory>

namespace vardelin::ui::test {

class AppStateFixture : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<AppState> state;
    ScriptedMessages messages;

    // The demonstration register written into the work directory, its control
    // file read and its files open.
    void openDemo();

private slots:
    // Run by the test framework around each test function.
    void init();
    void cleanup();
};

} // namespace vardelin::ui::test
