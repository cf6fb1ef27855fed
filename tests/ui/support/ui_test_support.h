#pragma once
// Helpers for the window tests: a scripted Messages service, a private set of
// folders for the profile, the program folder and the work directory, a click
// on a button, and a way to act on a window that another window opens modally.
#include "ui/common/messages.h"

#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vardelin::ui::test {

// Records every message and answers questions from a script. A question with
// no scripted answer is answered No (Cancel for OK/Cancel, cancelled for input)
// and recorded, so a test sees questions it did not expect.
class ScriptedMessages : public Messages {
public:
    struct Shown {
        MessageKind kind;
        std::string text;
        bool defaultNo = false; // for questions: No (or Cancel) preselected
    };
    std::vector<Shown> shown; // messages and questions, in order
    std::deque<bool> answers; // Yes/No and OK/Cancel answers
    std::deque<std::string> inputs;
    int beeps = 0;

    void message(MessageKind kind, std::string_view text) override;
    bool askYesNo(MessageKind kind, std::string_view text, bool defaultNo) override;
    std::optional<std::string> input(std::string_view title, std::string_view prompt,
                                     std::string_view proposed) override;
    bool askOkCancel(MessageKind kind, std::string_view text, bool defaultCancel) override;
    void beep() override { ++beeps; }

    // The texts shown, joined by " | ", for failure messages.
    std::string transcript() const;
    bool saw(std::string_view text) const;
    // This question was asked with No (or Cancel) preselected.
    bool askedWithNoPreselected(std::string_view text) const;
};

// Points $VARDELIN_CONFIG_DIR and $VARDELIN_DATA_DIR at fresh folders; the
// work directory is the program folder unless the profile says otherwise.
class TempEnvironment {
public:
    TempEnvironment();
    std::string configDir() const;
    std::string programFolder() const; // ends in "/"
    std::string profilePath() const;

private:
    QTemporaryDir dir_;
};

// Clicks the window's push button of this object name with the mouse, as a
// user does, then lets the events the click queued run. A button the mouse
// cannot reach (of no size) fails the test.
void click(QWidget* window, const char* button);

// Calls `act` with the modal window that opens after `trigger` runs (a window
// opened with exec()); fails the test if none opens within two seconds.
// Returns whether `act` ran.
bool withModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& act);

} // namespace vardelin::ui::test
