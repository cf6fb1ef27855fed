#pragma once
// A small option parser: "--name value" options (repeatable), "--flag"
// switches from a known list, and positional words.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vardelin::cli {

class Arguments {
public:
    // Returns an error text, or "" when the words parse.
    std::string parse(const std::vector<std::string>& words, const std::set<std::string>& flags);

    std::vector<std::string> positional;
    bool has(const std::string& name) const { return options_.count(name) > 0; }
    std::optional<std::string> value(const std::string& name) const;
    std::vector<std::string> values(const std::string& name) const;
    // Options given but not in `known` (typing mistakes).
    std::vector<std::string> unknown(const std::set<std::string>& known) const;

private:
    std::multimap<std::string, std::string> options_;
};

} // namespace vardelin::cli
