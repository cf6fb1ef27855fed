#pragma once
// Commands register themselves here, each file with its own group, so that a
// new group of commands needs no change to main.
#include <functional>
#include <map>
#include <set>
#include <string>

namespace vardelin::cli {

struct Context;

struct Command {
    std::function<int(Context&)> run;
    std::string group;           // heading in the usage text
    std::string usage;           // one or more lines, each starting with the command name
    std::set<std::string> flags; // this command's options that take no value
};

std::map<std::string, Command>& commandRegistry();

struct RegisterCommand {
    RegisterCommand(const std::string& name, std::function<int(Context&)> run, std::string group,
                    std::string usage, std::set<std::string> flags = {}) {
        commandRegistry()[name] = {std::move(run), std::move(group), std::move(usage),
                                   std::move(flags)};
    }
};

} // namespace vardelin::cli
