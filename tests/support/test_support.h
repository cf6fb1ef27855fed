#pragma once
// Shared helpers of the core tests: a temporary folder and a scripted Prompter.
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "store/control.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vardelin::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Answers questions and inputs from queues and records everything shown.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        MessageKind kind;
        std::string text;
        bool defaultNo = false; // a Yes/No question with No preselected
    };
    std::deque<bool> yesNoAnswers;                       // empty: answers No
    std::deque<std::optional<std::string>> inputAnswers; // empty: cancels
    std::vector<Shown> shown;                            // messages, questions and prompts
    std::vector<std::string> inputTitles;

    void message(MessageKind kind, std::string_view text) override;
    bool askYesNo(MessageKind kind, std::string_view text, bool defaultNo) override;
    std::optional<std::string> input(std::string_view title, std::string_view prompt,
                                     std::string_view proposed) override;
    bool sawText(std::string_view part) const;
    // A Yes/No question holding `part` was asked with No preselected.
    bool askedWithNoPreselected(std::string_view part) const;
};

// Day-first settings whose work directory and program folder are `dir`.
Settings settingsIn(const TempDir& dir);
// What differs between the tests' entities of the year 2025-26.
struct SampleYear {
    std::string title = " "; // a new entity's blank title
    std::string commencement = "01/07/2025";
    bool periodIsTheYear = false; // the current period set to the year as well
};
// A new entity's control fields for the year 1 July 2025 to 30 June 2026.
Control sampleYearControl(const SampleYear& year = {});

std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);

} // namespace vardelin::test
