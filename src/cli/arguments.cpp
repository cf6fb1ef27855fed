/*
 * Splits a command's words into options and positional words. Options go into a multimap, so a
 * repeated option keeps each value in the order given. has, value, values and unknown read only
 * that multimap, so they see nothing before parse runs.
 */
#include "arguments.h"

namespace vardelin::cli {

std::string Arguments::parse(const std::vector<std::string>& words,
                             const std::set<std::string>& flags) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Only words longer than two characters that start with "--" are options, so a bare "--"
        // or "-x" is kept as a positional word.
        if (w.size() > 2 && w.rfind("--", 0) == 0) {
            std::string name = w.substr(2);
            if (auto eq = name.find('='); eq != std::string::npos) {
                options_.emplace(name.substr(0, eq), name.substr(eq + 1));
            } else if (flags.count(name)) {
                options_.emplace(name, "");
            } else if (i + 1 < words.size()) {
                // The next word is taken as the value whatever it looks like, so "--disc --zip"
                // gives disc the value "--zip".
                options_.emplace(name, words[++i]);
            } else {
                return "option --" + name + " needs a value";
            }
        } else {
            positional.push_back(w);
        }
    }
    return {};
}

std::optional<std::string> Arguments::value(const std::string& name) const {
    auto range = options_.equal_range(name);
    if (range.first == range.second) return std::nullopt;
    return std::prev(range.second)->second; // the last one given wins
}

std::vector<std::string> Arguments::values(const std::string& name) const {
    std::vector<std::string> out;
    auto range = options_.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
    return out;
}

std::vector<std::string> Arguments::unknown(const std::set<std::string>& known) const {
    std::vector<std::string> out;
    for (const auto& [name, v] : options_)
        if (!known.count(name)) out.push_back("--" + name);
    return out;
}

} // namespace vardelin::cli
