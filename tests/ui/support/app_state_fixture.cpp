#include "app_state_fixture.h"

namespace vardelin::ui::test {

void AppStateFixture::init() {
    env = std::make_unique<TempEnvironment>();
    state = std::make_unique<AppState>();
    state->initialise();
    messages = ScriptedMessages();
}

void AppStateFixture::cleanup() {
    state.reset();
    env.reset();
}

} // namespace vardelin::ui::test
