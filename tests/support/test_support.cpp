/*
 * Implements the shared test helpers: a temporary folder that lasts as long as its TempDir object,
 * a Prompter whose answers come from queues the test fills before the code under test asks,
 * builders for settings and a sample year's control fields, and whole-file reads and writes.
 * ScriptedPrompter records every message, question and input prompt in `shown` in the order they
 * arrive, so a test can check afterwards what the user would have seen, and whether a question had
 * No preselected.
 */
#include "test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vardelin::test {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vardelin-test-XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX in the string's own buffer, so `pattern` becomes the
    // path of the created folder; a failure throws rather than leaving an empty path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code form keeps remove_all from throwing out of the destructor when the folder is
    // already gone or cannot be removed.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScriptedPrompter::message(MessageKind kind, std::string_view text) {
    shown.push_back({kind, std::string(text)});
}

bool ScriptedPrompter::askYesNo(MessageKind kind, std::string_view text, bool defaultNo) {
    shown.push_back({kind, std::string(text), defaultNo});
    // An empty queue answers No, so a test that queues too few answers gets the cautious choice.
    if (yesNoAnswers.empty()) return false;
    bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPrompter::input(std::string_view title, std::string_view prompt,
                                                   std::string_view) {
    // The proposed text is ignored; the prompt is recorded as a Question, so sawText finds prompts
    // as well as messages.
    inputTitles.emplace_back(title);
    shown.push_back({MessageKind::Question, std::string(prompt)});
    // An empty queue cancels the input.
    if (inputAnswers.empty()) return std::nullopt;
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

bool ScriptedPrompter::sawText(std::string_view part) const {
    for (const auto& s : shown)
        if (s.text.find(part) != std::string::npos) return true;
    return false;
}

bool ScriptedPrompter::askedWithNoPreselected(std::string_view part) const {
    for (const auto& s : shown)
        if (s.defaultNo && s.text.find(part) != std::string::npos) return true;
    return false;
}

Settings settingsIn(const TempDir& dir) {
    Settings settings;
    settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
    settings.workDirectory = dir.path();
    // The program folder ends with a slash while the work directory does not.
    settings.programFolder = dir.path() + "/";
    return settings;
}

Control sampleYearControl(const SampleYear& year) {
    Control c = newEntityControl();
    c.registerTitle = year.title;
    c.yearStartDate = "01/07/2025";
    c.yearEndDate = "30/06/2026";
    c.commencementDate = year.commencement;
    // Only when asked are the current period's dates copied from the year; otherwise they stay as
    // newEntityControl leaves them.
    if (year.periodIsTheYear) {
        c.currentPeriodStart = c.yearStartDate;
        c.currentPeriodEnd = c.yearEndDate;
    }
    return c;
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads in binary to the end; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    // trunc replaces any earlier contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace vardelin::test
