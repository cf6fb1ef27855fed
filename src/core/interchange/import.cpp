#include "interchange/import.h"

#include "assets/asset_checks.h"
#include "foundation/file_errors.h"
#include "foundation/input_file.h"
#include "interchange/import_reader.h"
#include "interchange/interchange_errors.h"
#include "store/asset_code.h"
#include "store/index_node.h"
#include "store/index_rebuild.h"
#include "store/key_index.h"
#include "store/transaction.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <type_traits>

namespace vardelin {
namespace {

constexpr std::size_t kDescriptionLength = 40;

Status shownError(Prompter& prompter, int error) {
    // Only the first line of the error-70 text while importing.
    return showFailure(prompter, MessageKind::Error,
                       Status::failure(error, interchangeErrorText(error)));
}

// At most this many problems are listed; the rest are counted.
constexpr std::size_t kProblemsListed = 20;

Status showImportProblems(Prompter& prompter, const ImportProblems& problems) {
    std::string text = "The file holds values that cannot be imported:";
    for (std::size_t i = 0; i < problems.lines.size() && i < kProblemsListed; ++i)
        text += "\n" + problems.lines[i];
    if (problems.lines.size() > kProblemsListed)
        text += "\n... and " + std::to_string(problems.lines.size() - kProblemsListed) + " more";
    text += "\nNothing has been imported";
    return showFailure(prompter, MessageKind::Error, Status::failure(errors::refused, text));
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

} // namespace

void ImportProblems::add(int line, int item, const std::string& why) {
    lines.push_back("line " + std::to_string(line) + ", item " + std::to_string(item) + ": " + why);
}

int readImportAsset(ImportItemReader& r, const Control& control, bool transferBalancing, Asset& a,
                    bool* emptyCode, ImportProblems* problems) {
    a = Asset{}; // the import defaults
    if (emptyCode) *emptyCode = false;
    if (problems) problems->positions.clear();
    int e = r.readText(a.assetCode);
    if (e) return e;
    if (a.assetCode.empty()) {
        if (emptyCode) *emptyCode = true;
        return 0;
    }
    if (a.assetCode.size() > static_cast<std::size_t>(kAssetCodeLength))
        a.assetCode.resize(kAssetCodeLength);
    if ((e = r.readText(a.description))) return e;
    if (a.description.size() > kDescriptionLength) a.description.resize(kDescriptionLength);

    // A bad number is listed and the reading goes on, when the caller lists them.
    auto checked = [&r, problems](int error, Field field = Field::none) {
        if (problems && field != Field::none)
            problems->positions[field] = {r.itemLine(), r.itemNumber()};
        if (!problems || (error != errors::typeMismatch && error != errors::overflow)) return error;
        problems->add(r.itemLine(), r.itemNumber(),
                      error == errors::overflow ? "the number is out of range"
                                                : "text stands where a number should be");
        return 0;
    };
    auto method = [&r, &checked](Method& field) {
        std::int16_t number = 0;
        const int error = checked(r.readInt16(number));
        if (!error) field = methodFromNumber(number);
        return error;
    };
    auto code = [&r](auto& field) {
        std::string text;
        const int error = r.readText(text);
        if (!error) field = codeFromEntry<std::remove_reference_t<decltype(field)>>(text);
        return error;
    };
    if ((e = checked(r.readInt16(a.classificationNo)))) return e;
    if ((e = checked(r.readInt16(a.costCentreNo)))) return e;
    if ((e = r.readText(a.acquisitionDate))) return e;

    if (keepsTax(control.registerType)) {
        if ((e = checked(r.readDouble(a.taxCost), Field::taxCost))) return e;
        if ((e = checked(r.readDouble(a.taxOriginalWdv), Field::taxOriginalWdv))) return e;
        if ((e = method(a.taxMethod))) return e;
        if ((e = checked(r.readSingle(a.taxRate)))) return e;
        if ((e = r.readText(a.taxDepreciationDate))) return e;
    }
    if (keepsBook(control.registerType)) {
        if ((e = checked(r.readDouble(a.bookCost), Field::bookCost))) return e;
        if ((e = checked(r.readDouble(a.bookOriginalWdv), Field::bookOriginalWdv))) return e;
        if ((e = method(a.bookMethod))) return e;
        if ((e = checked(r.readSingle(a.bookRate)))) return e;
        if ((e = r.readText(a.bookDepreciationDate))) return e;
    }
    if (transferBalancing) {
        if ((e = code(a.luxuryFlag))) return e;
        if ((e = checked(r.readSingle(a.luxuryLimit), Field::luxuryLimit))) return e;
        if ((e = code(a.saleFlag))) return e;
        if ((e = checked(r.readSingle(a.balancingCharge)))) return e;
        if ((e = r.readText(a.balancingTransferCode))) return e;
        if ((e = code(a.cgtExemptFlag))) return e;
    }
    if (control.optionalDataInput == YesNo::Yes) {
        if ((e = r.readText(a.serialNumber))) return e;
        if ((e = checked(r.readSingle(a.numberOfUnits)))) return e;
        if ((e = r.readText(a.location))) return e;
        if ((e = r.readText(a.supplier))) return e;
        if ((e = r.readText(a.insuranceDetails))) return e;
        if ((e = r.readText(a.otherDetails1))) return e;
        if ((e = r.readText(a.otherDetails2))) return e;
    }
    return 0;
}

std::string existingAssetsQuestion(int recordCount) {
    return std::to_string(recordCount) + " assets already Exist. Do you want to continue?";
}

namespace {

Status importSteps(Entity& entity, const ImportRequest& request, Prompter& prompter,
                   const std::function<void(const std::string&)>& progress, ImportResult* result) {
    auto show = [&](const std::string& text) {
        if (progress) progress(text);
    };
    if (request.fileName.empty()) {
        prompter.beep();
        return showFailure(prompter, MessageKind::Warning,
                           Status::failure(errors::refused, kImportNoFileSelected));
    }
    // The record count must be the stored one, and the files open.
    if (Status s = entity.GetControl(); !s) return shownError(prompter, s.error);
    if (!entity.recordFile().isOpen() || !entity.indexFile().isOpen()) {
        if (Status s = entity.openEntityFiles(); !s) return shownError(prompter, s.error);
    }
    if (result) *result = {0, entity.control.recordCount};

    show("Importing");
    // A folder, a device or a pipe would be read forever or not at all.
    if (Status s = checkRegularInputFile(request.fileName); !s) {
        if (s.error != errors::refused) return shownError(prompter, s.error);
        return showFailure(prompter, MessageKind::Error, std::move(s));
    }
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(request.fileName.c_str(), "rb"));
    if (!file) return shownError(prompter, fileErrorFromErrno(errno));
    ImportItemReader reader(file.get());

    const int firstRecordNo = entity.control.recordCount + 1;
    // Record numbers are 16-bit, and the index holds at most this many keys.
    const int limit = entity.settings().keyCodes.limit;
    int nextRecordNo = firstRecordNo;
    ImportProblems problems;
    while (true) {
        Asset asset;
        bool emptyCode = false;
        const int error = readImportAsset(reader, entity.control, request.transferBalancing, asset,
                                          &emptyCode, &problems);
        // The end of the file, even in the middle of an asset, ends normally.
        if (error == errors::endOfFile || emptyCode) break;
        if (error) return shownError(prompter, error);
        if (std::string problem = assetCodeCharacterProblem(asset.assetCode); !problem.empty()) {
            // Refused before the record count changes: nothing is imported.
            const std::string text = "Asset " + std::to_string(nextRecordNo - firstRecordNo + 1) +
                                     " of the file: " + problem + "\nNothing has been imported";
            return showFailure(prompter, MessageKind::Error,
                               Status::failure(errors::refused, text));
        }
        if (nextRecordNo > limit) {
            // Stopped like any other error: nothing counted, nothing indexed.
            const std::string text = "Too Many Assets - the register can hold at most " +
                                     std::to_string(limit) + " assets\nNothing has been imported";
            return showFailure(prompter, MessageKind::Error,
                               Status::failure(errors::refused, text));
        }
        // The prescribed form has no empty limit: 0 is a limit not given.
        fillCarLimit(asset, entity.control, entity.settings().dates);
        for (const Status& refusal : assetAmountProblems(asset)) {
            const auto [line, item] = problems.positions[refusal.field];
            problems.add(line, item, refusal.message);
        }
        // Once a value is bad nothing will be imported: the rest is only read for its problems.
        if (problems.lines.empty()) {
            if (Status s = entity.PutRecord(nextRecordNo, asset); !s)
                return shownError(prompter, s.error);
            show("Transferring - " + asset.assetCode);
        }
        ++nextRecordNo;
    }
    if (!problems.lines.empty()) return showImportProblems(prompter, problems);
    file.reset();

    const int oldCount = entity.control.recordCount;
    entity.control.recordCount = nextRecordNo - 1;
    if (Status s = entity.PutControl(); !s) {
        entity.control.recordCount = oldCount;
        return shownError(prompter, s.error);
    }
    // The index now counts the new records too, so the rebuild does not ask
    // for the record count; it settles duplicate codes with the user.
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (index.getTreeControl()) {
        index.nextRecordNo = entity.control.recordCount + 1;
        (void)index.putTreeControl();
    }
    Status rebuilt = rebuildIndex(entity, prompter);
    if (result) *result = {nextRecordNo - firstRecordNo, entity.control.recordCount};
    if (rebuilt.error == errors::cancelled) {
        // The import fails as a whole and is undone: the register is as it was.
        if (result) *result = {0, oldCount};
        const std::string text = "The Index has not been rebuilt\nNothing has been imported";
        return showFailure(prompter, MessageKind::Warning, Status::failure(errors::refused, text));
    }
    if (!rebuilt) return rebuilt;
    show("FINISHED");
    return Status::success();
}

} // namespace

Status importAssets(Entity& entity, const ImportRequest& request, Prompter& prompter,
                    const std::function<void(const std::string&)>& progress, ImportResult* result) {
    // All or nothing: every failure leaves the register as it was.
    WriteScope scope(entity);
    return scope.finish(importSteps(entity, request, prompter, progress, result));
}

} // namespace vardelin
