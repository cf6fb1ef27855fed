// Commands on the assets of an entity: add-asset, edit-asset, delete-asset, recode-asset.
#include "cli_context.h"
#include "command_registry.h"
#include "json_fields.h"

#include "assets/asset_accept.h"
#include "assets/asset_checks.h"
#include "assets/asset_editor.h"
#include "assets/asset_lookup.h"
#include "foundation/cp1252.h"
#include "foundation/input_file.h"
#include "store/asset_code.h"
#include "store/asset_protocols.h"

#include <cstdio>
#include <iostream>

namespace vardelin::cli {
namespace {

// What the asset window fills in when a new asset's cost is left, for each
// book the register keeps: the depreciation date from the acquisition date
// and a rate never entered from the classification's default. A
// depreciation date given in the input is kept, as if typed after the cost.
void fillAsTheAssetWindowDoes(Asset& asset, const Control& control, const DateSettings& dates,
                              Prompter& prompter) {
    // Tax and book values are filled separately, and only for the books that the control's
    // register type keeps.
    for (Book book : {Book::Tax, Book::BookValue}) {
        if (!(book == Book::Tax ? keepsTax(control.registerType) : keepsBook(control.registerType)))
            continue;
        std::string& date =
            book == Book::Tax ? asset.taxDepreciationDate : asset.bookDepreciationDate;
        // leaveNewAssetCost may overwrite the date, so an entered one is saved and put back; an
        // empty one keeps the filled value.
        const std::string given = date;
        leaveNewAssetCost(asset, book, false, control, dates, prompter);
        if (!given.empty()) date = given;
    }
}

// The JSON text of --json: a regular file, or standard input for "-".
Result<std::string> readInput(const std::string& source) {
    if (source == "-") return readInputStream(stdin, "the standard input");
    return readInputFile(source);
}

} // namespace

int commandAddAsset(Context& ctx) {
    const Arguments& a = ctx.args;
    // values keeps every --json in the order given, so assets are numbered and added in that order
    // across all files.
    const std::vector<std::string> sources = a.values("json");
    // Exactly one positional word, the entity code, and at least one --json are needed.
    if (a.positional.size() != 1 || sources.empty())
        return fail("usage: add-asset CODE --json FILE|- [--json FILE]...");

    // Every asset of every file is checked before anything is written.
    std::vector<Asset> assets;
    std::vector<bool> limitGiven; // a car's limit given, even as 0, is not filled in
    for (const std::string& source : sources) {
        Result<std::string> text = readInput(source);
        if (!text) return fail(text.status());
        // Parsing runs without exceptions: bad JSON yields a discarded value, which is checked
        // next.
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded()) return fail(source + ": the input is not valid JSON");
        // A single object is wrapped as a one-element array, so the loop below handles both forms.
        if (doc.is_object()) doc = nlohmann::json::array({doc});
        if (!doc.is_array()) return fail(source + ": give an asset object or an array of them");
        for (std::size_t i = 0; i < doc.size(); ++i) {
            // Numbering runs across every source: with three assets in the first file, the second
            // file's first is "asset 4".
            const std::string which = "asset " + std::to_string(assets.size() + 1);
            Asset asset; // the values of a cleared, new asset
            if (std::string problem = assetFromJson(doc[i], ctx.settings.dates, asset);
                !problem.empty())
                return fail(which + ": " + problem);
            if (asset.assetCode.empty()) return fail(which + ": assetCode is missing");
            if (Status s = checkPrivateUse(asset.privateUsePercent); !s)
                return fail(which + ": " + s.message);
            assets.push_back(asset);
            // limitGiven grows beside assets, one entry per asset at the same index; only the
            // key's presence counts, not its value.
            limitGiven.push_back(doc[i].is_object() && doc[i].contains("luxuryLimit"));
        }
    }

    // The entity is opened only after all input has been read and checked, so a bad file means the
    // entity is never opened.
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    // Declared after a successful open, so the entity is released on every return below.
    ReleaseOnExit release{entity};
    for (std::size_t i = 0; i < assets.size(); ++i) {
        Asset& asset = assets[i];
        // Filling needs the entity's control, which is why it waits until after opening;
        // checkAssetAmounts then sees the filled values.
        fillAsTheAssetWindowDoes(asset, entity.control, ctx.settings.dates, ctx.prompter);
        if (!limitGiven[i]) fillCarLimit(asset, entity.control, ctx.settings.dates);
        // The first refused asset ends the command before addAssets runs; the non-zero exit makes
        // finishCommand roll back the transaction openForChange began, unless it keeps on failure.
        if (Status s = checkAssetAmounts(asset); !s)
            return fail("asset " + std::to_string(i + 1) + " (" + cp1252ToUtf8(asset.assetCode) +
                        "): " + fieldRefusal(s) + "; nothing added");
    }
    // One batch: a large one is indexed by a single rebuild at the end.
    std::vector<int> recordNos;
    // refusedAt starts at assets.size(), meaning no asset was refused; a smaller value after a
    // failure names the asset, and any other failure goes to failRebuild.
    std::size_t refusedAt = assets.size();
    if (Status s = addAssets(entity, assets, ctx.prompter, &recordNos, &refusedAt); !s) {
        if (refusedAt < assets.size())
            return fail("asset " + std::to_string(refusedAt + 1) + " (" +
                        assets[refusedAt].assetCode + "): " + s.message + "; nothing added");
        return failRebuild(s);
    }
    // One line per asset in input order, with the record number from recordNos at the same index.
    for (std::size_t i = 0; i < assets.size(); ++i)
        std::cout << cp1252ToUtf8(assets[i].assetCode) << " record " << recordNos[i] << "\n";
    std::cout << "Added " << assets.size() << " asset(s)\n";
    return 0;
}

int commandEditAsset(Context& ctx) {
    const Arguments& a = ctx.args;
    // value gives the last --json when several are given.
    auto source = a.value("json");
    if (a.positional.size() != 2 || !source)
        return fail("usage: edit-asset CODE ASSET --json FILE|-");
    Result<std::string> text = readInput(*source);
    if (!text) return fail(text.status());
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return fail("the input is not valid JSON");
    if (!doc.is_object()) return fail("give the fields to change as one JSON object");
    // The asset window changes neither the code nor the sale.
    const std::string code = utf8ToCp1252(a.positional[1]);
    if (std::string problem = assetCodeCharacterProblem(code); !problem.empty())
        return fail(problem);
    // assetCode may appear only as a string equal to ASSET, with both compared after utf8ToCp1252.
    if (doc.contains("assetCode") && (!doc["assetCode"].is_string() ||
                                      utf8ToCp1252(doc["assetCode"].get<std::string>()) != code))
        return fail("assetCode cannot be changed here: use recode-asset");
    for (const char* sale : {"saleFlag", "saleDate", "salePrice"})
        if (doc.contains(sale))
            return fail(std::string(sale) + " cannot be changed here: use sell or unsell");

    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    int recordNo = 0;
    Asset asset;
    // findAssetByCode fills recordNo and the stored asset, and the JSON is then read onto that
    // asset rather than onto a cleared one.
    if (Status s = findAssetByCode(entity, code, ctx.prompter, recordNo, asset); !s) return fail(s);
    if (std::string problem = assetFromJson(doc, ctx.settings.dates, asset); !problem.empty())
        return fail(problem);
    if (Status s = checkPrivateUse(asset.privateUsePercent); !s) return fail(s.message);
    // As in add-asset, a luxuryLimit key in the input, whatever its value, stops fillCarLimit.
    if (!doc.contains("luxuryLimit")) fillCarLimit(asset, entity.control, ctx.settings.dates);
    if (Status s = checkAssetAmounts(asset); !s) return fail(fieldRefusal(s));
    std::string calculated;
    // Only the last progress line that starts with kCalculatedPrefix is kept, and it is printed
    // after a successful accept.
    auto progress = [&calculated](const std::string& line) {
        if (line.rfind(kCalculatedPrefix, 0) == 0) calculated = line;
    };
    if (Status s = acceptAsset(entity, asset, recordNo, ctx.prompter, progress); !s) return fail(s);
    if (!calculated.empty()) std::cout << cp1252ToUtf8(calculated) << "\n";
    std::cout << a.positional[1] << " record " << recordNo << " changed\n";
    return 0;
}

int commandDeleteAsset(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 2) return fail("usage: delete-asset CODE ASSET --yes");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    std::string code = utf8ToCp1252(a.positional[1]);
    // As the delete window: the code is looked up, then the question.
    int recordNo = 0;
    Asset asset;
    // failRebuild reports a cancel here as an abandoned index rebuild rather than as a No answer.
    if (Status s = findAssetToDelete(entity, code, ctx.prompter, recordNo, asset); !s)
        return failRebuild(s);
    // askYesNo returns answerYes, so without --yes the delete stops here and the command exits 1.
    if (!ctx.prompter.askYesNo(MessageKind::Question, deleteQuestion(code), true))
        return fail(Status::cancelled());
    if (Status s = deleteAsset(entity, code, ctx.prompter); !s) return failRebuild(s);
    // recordCount is read from the control after deleteAsset, so it gives the number of assets
    // left.
    std::cout << "Deleted " << a.positional[1] << "; " << entity.control.recordCount
              << " asset(s) left\n";
    return 0;
}

int commandRecodeAsset(Context& ctx) {
    const Arguments& a = ctx.args;
    // Three positional words: the entity code, the old asset code and the new asset code.
    if (a.positional.size() != 3) return fail("usage: recode-asset CODE OLD NEW");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    if (Status s = changeAssetCode(entity, utf8ToCp1252(a.positional[1]),
                                   utf8ToCp1252(a.positional[2]), ctx.prompter);
        !s)
        return failRebuild(s);
    std::cout << "Changed " << a.positional[1] << " to " << a.positional[2] << "\n";
    return 0;
}

namespace {
// Each RegisterCommand is a namespace-scope static that adds its command to commandRegistry at
// static initialization; these four pass no flags.
const RegisterCommand register_commandAddAsset("add-asset", commandAddAsset, "Assets",
                                               R"(  add-asset CODE --json FILE|- [--json FILE]...
                      add assets given as JSON objects or arrays, all or none
)");
const RegisterCommand register_commandEditAsset("edit-asset", commandEditAsset, "Assets",
                                                R"(  edit-asset CODE ASSET --json FILE|- [--yes]
                      change fields of an asset, given as one JSON object, as the asset
                      window's Accept does; --yes lets it calculate the acquisition date
                      when a brought-forward asset's entered WDV disagrees
)");
const RegisterCommand register_commandDeleteAsset("delete-asset", commandDeleteAsset, "Assets",
                                                  R"(  delete-asset CODE ASSET --yes
)");
const RegisterCommand register_commandRecodeAsset("recode-asset", commandRecodeAsset, "Assets",
                                                  R"(  recode-asset CODE OLD NEW
)");
} // namespace

} // namespace vardelin::cli
