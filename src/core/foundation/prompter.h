#pragma once
// How the core shows messages and asks questions without knowing who answers:
// the desktop program answers with message boxes, the command line with its
// options, the tests with a script.
#include "foundation/status.h"

#include <optional>
#include <string>
#include <string_view>

namespace vardelin {

enum class MessageKind { Error, Warning, Information, Question };

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows a message; an Error beeps first.
    virtual void message(MessageKind kind, std::string_view text) = 0;
    // A Yes/No question; returns true for Yes.
    virtual bool askYesNo(MessageKind kind, std::string_view text, bool defaultNo) = 0;
    // An input box; nullopt when cancelled. An empty answer is returned as "".
    virtual std::optional<std::string> input(std::string_view title, std::string_view prompt,
                                             std::string_view proposed) = 0;
    // The machine's beep, for refused answers that are asked again.
    virtual void beep() {}
};

// Shows a failure not shown yet and returns it marked as shown.
inline Status showFailure(Prompter& prompter, MessageKind kind, Status status) {
    if (!status.ok() && !status.shown) prompter.message(kind, status.message);
    return std::move(status).alreadyShown();
}

// Answers nothing: messages are dropped, questions get No, inputs are cancelled.
class SilentPrompter : public Prompter {
public:
    void message(MessageKind, std::string_view) override {}
    bool askYesNo(MessageKind, std::string_view, bool) override { return false; }
    std::optional<std::string> input(std::string_view, std::string_view,
                                     std::string_view) override {
        return std::nullopt;
    }
};

} // namespace vardelin
