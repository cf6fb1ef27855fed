#include "store/index_rebuild.h"

#include "foundation/file_errors.h"
#include "foundation/text.h"
#include "store/asset_code.h"
#include "store/key_index.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace vardelin {
namespace {

// A prompter that never gives a usable answer must not keep the rebuild asking forever.
constexpr int kMaxAsks = 100;

// The corrected record count, or nullopt when the user gave up.
std::optional<int> askRecordCount(Prompter& prompter, int indexCount, int recordCount, int limit) {
    const std::string prompt = "Number of records in index file  -" + std::to_string(indexCount) +
                               "\nNumber of records in record file -" +
                               std::to_string(recordCount) + "\n\nEnter Correct Number";
    for (int ask = 0; ask < kMaxAsks; ++ask) {
        auto answer = prompter.input("ReBuild Index", prompt, std::to_string(recordCount));
        if (!answer || answer->empty()) return std::nullopt;
        const std::string& text = *answer;
        if (!isAllDigits(text)) {
            prompter.beep();
            continue;
        }
        int value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // More records than record numbers can address cannot be indexed.
        if (ec != std::errc() || end != text.data() + text.size() || value > limit) {
            prompter.beep();
            continue;
        }
        return value;
    }
    return std::nullopt;
}

struct NewKey {
    std::optional<std::string> code; // nullopt: abandoned
    Status failure;                  // a search that failed on the file
};

// Asks for a code that a record can hold and the index does not have yet; the
// search path is then ready for AddIndex.
NewKey askNewKey(Prompter& prompter, KeyIndex& index, const std::string& code, bool duplicate) {
    const std::string prompt =
        "Key " + code + (duplicate ? " Exists" : " Is Not Valid") + "\nEnter New Key\n\n";
    for (int ask = 0; ask < kMaxAsks; ++ask) {
        auto answer = prompter.input("New Key", prompt, code);
        if (!answer || answer->empty()) return {};
        if (!isValidAssetCode(*answer)) continue;
        const Result<KeySearch> result = index.keySearch(*answer);
        if (!result) return {std::nullopt, result.status()};
        if (*result == KeySearch::IndexEmpty || *result == KeySearch::NotFound) return {answer, {}};
    }
    return {};
}

// Every record's code, read in file order a block at a time and kept compact,
// since the rebuild then takes them in random order. A record that cannot be
// read keeps its failure, to be met when its turn comes.
class RecordCodes {
public:
    RecordCodes(const Entity& entity, int count) : codes_(static_cast<std::size_t>(count)) {
        ReadAheadScope readAhead(entity.recordFile());
        std::string code;
        for (int recordNo = 1; recordNo <= count; ++recordNo) {
            Code& kept = codes_[static_cast<std::size_t>(recordNo - 1)];
            if (Status s = entity.GetRecordCode(recordNo, code); !s) {
                kept.size = kUnread;
                failures_.emplace(recordNo, std::move(s));
                continue;
            }
            // The code field holds at most eight characters before its separator.
            kept.size = static_cast<std::uint8_t>(code.copy(kept.text, sizeof kept.text));
        }
    }
    // Null when the record was read.
    const Status* failure(int recordNo) const {
        if (at(recordNo).size != kUnread) return nullptr;
        return &failures_.at(recordNo);
    }
    std::string_view code(int recordNo) const {
        const Code& kept = at(recordNo);
        return {kept.text, kept.size};
    }

private:
    static constexpr std::uint8_t kUnread = 255;
    struct Code {
        char text[kAssetCodeLength];
        std::uint8_t size;
    };
    const Code& at(int recordNo) const { return codes_[static_cast<std::size_t>(recordNo - 1)]; }

    std::vector<Code> codes_;
    std::map<int, Status> failures_;
};

std::vector<int> shuffledRecordNumbers(int count, std::uint32_t seed) {
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 1);
    if (count < 2) return order;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, count - 1);
    for (int i = 0; i < count; ++i) std::swap(order[pick(random)], order[pick(random)]);
    return order;
}

} // namespace

Status rebuildIndex(Entity& entity, Prompter& prompter, std::uint32_t seed) {
    auto reIndexError = [&](int error) {
        return showFailure(
            prompter, MessageKind::Warning,
            Status::failure(error,
                            withFileErrorReason("Re Index Error " + std::to_string(error), error)));
    };
    // A search deeper than the tree allows fails without a cause of its own.
    auto fail = [&](const Status& cause, MessageKind kind) {
        if (cause.ok()) return reIndexError(errors::illegalCall);
        showFailure(prompter, kind, cause);
        return reIndexError(cause.error);
    };
    const KeyCodeWidth& width = entity.settings().keyCodes;
    KeyIndex index(entity.indexFile(), width);

    if (Status s = entity.GetControl(); !s) return fail(s, MessageKind::Error);
    if (!entity.indexFile().isOpen() || !entity.recordFile().isOpen()) {
        if (Status s = entity.openEntityFiles(); !s) return fail(s, MessageKind::Error);
    }
    if (Status s = index.getTreeControl(); !s) return fail(s, MessageKind::Warning);

    int& recordCount = entity.control.recordCount;
    if (recordCount != index.nextRecordNo - 1) {
        auto count = askRecordCount(prompter, index.nextRecordNo - 1, recordCount, width.limit);
        if (!count) return Status::cancelled();
        recordCount = *count;
        if (Status s = entity.PutControl(); !s) return fail(s, MessageKind::Error);
    }
    if (recordCount < 0 || recordCount > width.limit) return reIndexError(errors::overflow);

    if (Status s = entity.openEntityFiles(); !s) return fail(s, MessageKind::Error);
    if (Status s = index.createIndex(); !s) return fail(s, MessageKind::Warning);

    const RecordCodes codes(entity, recordCount);

    // The tree is built in memory and written out by putTreeControl below,
    // or by the index's end on a failure, as far as it got.
    index.beginBatch();
    for (int recordNo : shuffledRecordNumbers(recordCount, seed)) {
        if (const Status* failed = codes.failure(recordNo))
            return fail(*failed, MessageKind::Error);
        const std::string code(codes.code(recordNo));
        Result<KeySearch> searched = index.keySearch(code);
        if (!searched) return fail(searched.status(), MessageKind::Warning);
        KeySearch result = *searched;
        if (result == KeySearch::Found || result == KeySearch::KeyBlank ||
            result == KeySearch::KeyTooLong || !isValidAssetCode(code)) {
            // A record whose code is taken or cannot be a key needs a new one.
            NewKey answer = askNewKey(prompter, index, code, result == KeySearch::Found);
            if (!answer.failure.ok()) return fail(answer.failure, MessageKind::Warning);
            if (!answer.code) {
                // Leave a consistent tree whose record count disagrees, so the
                // next opening asks for the rebuild again.
                index.nextRecordNo = 1;
                (void)index.putTreeControl();
                return Status::cancelled();
            }
            Asset asset;
            if (Status s = entity.GetRecord(recordNo, asset); !s)
                return fail(s, MessageKind::Error);
            asset.assetCode = *answer.code;
            if (Status s = entity.PutRecord(recordNo, asset); !s)
                return fail(s, MessageKind::Error);
            result = KeySearch::NotFound;
        }
        index.nextRecordNo = recordNo;
        if (Status s = index.AddIndex(); !s) return fail(s, MessageKind::Warning);
    }

    index.nextRecordNo = recordCount + 1;
    if (Status s = index.putTreeControl(); !s) return fail(s, MessageKind::Warning);
    if (Status s = entity.openEntityFiles(); !s) return fail(s, MessageKind::Error);
    return Status::success();
}

} // namespace vardelin
