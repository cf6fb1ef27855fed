/*
 * Reads the fault request once for the process and counts the file operations reported to it,
 * failing or stopping the process at the requested one. file_ops calls faultBefore before each
 * operation and faultAfter after each one that succeeds. The shared plan's seen counter links the
 * two calls.
 */
#include "foundation/fault_injection.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace vardelin {
namespace {

struct FaultPlan {
    enum class Kind { none, kill, fail, stop } kind = Kind::none;
    long at = 0;
    int error = 0;
    // Counts how many operations faultBefore has counted; faultAfter acts only while this equals
    // at.
    long seen = 0;
    std::optional<FileOp> only; // counts only this kind of operation
};

std::optional<FileOp> fileOpNamed(const std::string& name) {
    static const std::pair<const char*, FileOp> kNames[] = {{"write", FileOp::write},
                                                            {"truncate", FileOp::truncate},
                                                            {"rename", FileOp::rename},
                                                            {"sync", FileOp::sync},
                                                            {"remove", FileOp::remove}};
    for (const auto& [text, op] : kNames)
        if (name == text) return op;
    return std::nullopt;
}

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
    // A missing number, zero or a negative leaves the kind at none, as does an unknown kind, so
    // every call passes.
    if (plan.at <= 0) return plan;
    if (kind == "kill") {
        plan.kind = FaultPlan::Kind::kill;
    } else if (kind == "stop") {
        plan.kind = FaultPlan::Kind::stop;
    } else if (kind == "fail") {
        plan.kind = FaultPlan::Kind::fail;
        plan.error = ENOSPC;
    }
    // Then, in any order, the error and the kind of operation counted.
    std::string rest = end ? end : "";
    // Each further ":word" is read in turn, so "fail:5:EIO:rename" sets EIO and counts renames
    // only. Any other word, ENOSPC included, changes nothing, so fail keeps its ENOSPC default.
    while (!rest.empty() && rest[0] == ':') {
        const auto next = rest.find(':', 1);
        const std::string word = rest.substr(1, next == std::string::npos ? next : next - 1);
        if (word == "EIO") plan.error = EIO;
        if (auto op = fileOpNamed(word)) plan.only = op;
        rest = next == std::string::npos ? "" : rest.substr(next);
    }
    return plan;
}

// One plan for the process: the operations are counted across every file.
FaultPlan& plan() {
    static FaultPlan p = readPlan();
    return p;
}

} // namespace

int faultBefore(FileOp op) {
    FaultPlan& p = plan();
    // An operation of a kind other than the named one is neither counted nor failed.
    if (p.kind == FaultPlan::Kind::none || (p.only && *p.only != op)) return 0;
    ++p.seen;
    if (p.kind == FaultPlan::Kind::fail && p.seen == p.at) return p.error;
    return 0;
}

void faultAfter(FileOp op) {
    const FaultPlan& p = plan();
    if (p.seen != p.at || (p.only && *p.only != op)) return;
    // SIGKILL cannot be caught, so the process ends without any cleanup, as in a crash; SIGSTOP
    // leaves it suspended until it is continued.
    if (p.kind == FaultPlan::Kind::kill) std::raise(SIGKILL);
    if (p.kind == FaultPlan::Kind::stop) std::raise(SIGSTOP);
}

} // namespace vardelin
