/*
 * Keeps the registry in a function-local static, built at its first call.
 */
#include "command_registry.h"

namespace vardelin::cli {

std::map<std::string, Command>& commandRegistry() {
    static std::map<std::string, Command> registry;
    return registry;
}

} // namespace vardelin::cli
