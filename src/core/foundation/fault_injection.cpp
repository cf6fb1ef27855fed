#include "foundation/fault_injection.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vardelin {
namespace {

struct FaultPlan {
    enum class Kind { none, kill, fail, stop } kind = Kind::none;
    long at = 0;
    int error = 0;
    long seen = 0;
};

FaultPlan readPlan() {
    FaultPlan plan;
    const char* text = std::getenv("VARDELIN_FAULT");
    if (!text || !*text) return plan;
    const std::string request = text;
    const auto colon = request.find(':');
    if (colon == std::string::npos) return plan;
    const std::string kind = request.substr(0, colon);
    char* end = nullptr;
    plan.at = std::strtol(request.c_str() + colon + 1, &end, 10);
    if (plan.at <= 0) return plan;
    if (kind == "kill") {
        plan.kind = FaultPlan::Kind::kill;
    } else if (kind == "stop") {
        plan.kind = FaultPlan::Kind::stop;
    } else if (kind == "fail") {
        plan.kind = FaultPlan::Kind::fail;
        plan.error = (end && std::strcmp(end, ":EIO") == 0) ? EIO : ENOSPC;
    }
    return plan;
}

// One plan for the process: the operations are counted across every file.
FaultPlan& plan() {
    static FaultPlan p = readPlan();
    return p;
}

} // namespace

int faultBefore(FileOp) {
    FaultPlan& p = plan();
    if (p.kind == FaultPlan::Kind::none) return 0;
    ++p.seen;
    if (p.kind == FaultPlan::Kind::fail && p.seen == p.at) return p.error;
    return 0;
}

void faultAfter(FileOp) {
    const FaultPlan& p = plan();
    if (p.seen != p.at) return;
    if (p.kind == FaultPlan::Kind::kill) std::raise(SIGKILL);
    if (p.kind == FaultPlan::Kind::stop) std::raise(SIGSTOP);
}

} // namespace vardelin
