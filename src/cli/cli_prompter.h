#pragma once
// Answers the core's questions from the command line: --yes answers every
// question Yes, --no (the default) answers No; input boxes take the --answer
// values in order and are cancelled when none is left. Everything shown goes
// to standard error.
#include "foundation/prompter.h"

#include <deque>
#include <string>

namespace vardelin::cli {

class CliPrompter : public Prompter {
public:
    bool answerYes = false;
    std::deque<std::string> answers;

    void message(MessageKind kind, std::string_view text) override;
    bool askYesNo(MessageKind kind, std::string_view text, bool defaultNo) override;
    std::optional<std::string> input(std::string_view title, std::string_view prompt,
                                     std::string_view proposed) override;
};

} // namespace vardelin::cli
