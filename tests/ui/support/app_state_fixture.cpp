/*
 * Builds and clears the per-test state for window tests: init makes fresh folders before AppState,
 * so initialise reads them; cleanup drops state before folders; openDemo writes and opens the demo
 * register.
 */
#include "app_state_fixture.h"

#include "demo/demo_register.h"

#include <QTest>

namespace vardelin::ui::test {

void AppStateFixture::init() {
    env = std::make_unique<TempEnvironment>();
    state = std::make_unique<AppState>();
    state->initialise();
    messages = ScriptedMessages();
}

void AppStateFixture::openDemo() {
    QVERIFY(writeDemoWorkDirectory(state->settings, state->settings.workDirectory).ok());
    state->entity.entityCode = kDemoEntityCode;
    state->entity.setFileNames();
    QVERIFY(state->entity.GetControl().ok());
    QVERIFY(state->entity.openEntityFiles().ok());
}

void AppStateFixture::cleanup() {
    state.reset();
    env.reset();
}

} // namespace vardelin::ui::test
