#pragma once
// The one place the program shows messages and asks questions. Windows and the
// core (through Prompter) speak to it; tests put a scripted one in its place.
#include "foundation/prompter.h"

#include <string_view>

class QWidget;

namespace vardelin::ui {

class Messages : public Prompter {
public:
    // An OK/Cancel question; true for OK.
    virtual bool askOkCancel(MessageKind kind, std::string_view text, bool defaultCancel) = 0;
};

// Message boxes titled "VARDELIN Message": errors beep first and carry the
// stop icon, warnings the exclamation, questions the question mark. Texts are
// the data files' Windows-1252 bytes (plain ASCII for the program's own).
class BoxMessages : public Messages {
public:
    void message(MessageKind kind, std::string_view text) override;
    bool askYesNo(MessageKind kind, std::string_view text, bool defaultNo) override;
    std::optional<std::string> input(std::string_view title, std::string_view prompt,
                                     std::string_view proposed) override;
    bool askOkCancel(MessageKind kind, std::string_view text, bool defaultCancel) override;
    void beep() override;
};

} // namespace vardelin::ui
