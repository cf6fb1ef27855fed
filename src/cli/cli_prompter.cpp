/*
 * Shows the core's messages and questions on standard error, each text passed through
 * cp1252ToUtf8. It answers them from the answerYes switch and the answers queue, which the command
 * sets beforehand.
 */
#include "cli_prompter.h"

#include "foundation/cp1252.h"

#include <iostream>

namespace vardelin::cli {
namespace {

const char* label(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return "error";
    case MessageKind::Warning:
        return "warning";
    case MessageKind::Question:
        return "question";
    default:
        return "note";
    }
}

} // namespace

void CliPrompter::message(MessageKind kind, std::string_view text) {
    std::cerr << label(kind) << ": " << cp1252ToUtf8(text) << "\n";
}

// The kind and the default are ignored, so every question gets answerYes.
bool CliPrompter::askYesNo(MessageKind, std::string_view text, bool) {
    std::cerr << "question: " << cp1252ToUtf8(text) << "\n"
              << "answer: " << (answerYes ? "Yes (--yes)" : "No (give --yes to answer Yes)")
              << "\n";
    return answerYes;
}

std::optional<std::string> CliPrompter::input(std::string_view title, std::string_view prompt,
                                              std::string_view proposed) {
    std::cerr << cp1252ToUtf8(title) << ": " << cp1252ToUtf8(prompt) << " ["
              << cp1252ToUtf8(proposed) << "]\n";
    if (answers.empty()) {
        std::cerr << "answer: cancelled (give --answer TEXT to answer)\n";
        return std::nullopt;
    }
    // Answers are used front first, each once; the answer is echoed as given and returned through
    // utf8ToCp1252.
    std::string answer = answers.front();
    answers.pop_front();
    std::cerr << "answer: " << answer << "\n";
    return utf8ToCp1252(answer);
}

} // namespace vardelin::cli
