// Commands on the assets of an entity: add-asset, edit-asset, delete-asset, recode-asset.
#include "cli_context.h"
#include "command_registry.h"
#include "json_fields.h"

#include "assets/asset_accept.h"
#include "assets/asset_lookup.h"
#include "foundation/cp1252.h"
#include "store/asset_code.h"
#include "store/asset_protocols.h"
#include "store/index_rebuild.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

namespace vardelin::cli {
namespace {

// Like the asset window: the index is rebuilt after more than 50 additions,
// because additions in code order make the tree deep.
constexpr int kAdditionsBeforeRebuild = 50;

// What the asset window fills in when a new asset's cost is entered: the
// depreciation date from the acquisition date, and a rate never entered from
// the classification's default, for each book the register keeps.
void fillAsTheAssetWindowDoes(Asset& asset, const Control& control) {
    const int cls = std::clamp<int>(asset.classificationNo, 1, 20) - 1;
    if (keepsTax(control.registerType)) {
        if (asset.taxDepreciationDate.empty()) asset.taxDepreciationDate = asset.acquisitionDate;
        if (asset.taxRate <= 0) asset.taxRate = static_cast<float>(control.classTaxRate[cls]);
    }
    if (keepsBook(control.registerType)) {
        if (asset.bookDepreciationDate.empty()) asset.bookDepreciationDate = asset.acquisitionDate;
        if (asset.bookRate <= 0) asset.bookRate = static_cast<float>(control.classBookRate[cls]);
    }
}

std::string readInput(const std::string& source, std::string& error) {
    if (source == "-")
        return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        error = "cannot read " + source;
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int commandAddAsset(Context& ctx) {
    const Arguments& a = ctx.args;
    auto source = a.value("json");
    if (a.positional.size() != 1 || !source) return fail("usage: add-asset CODE --json FILE|-");
    std::string error;
    std::string text = readInput(*source, error);
    if (!error.empty()) return fail(error);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("the input is not valid JSON");
    if (doc.is_object()) doc = nlohmann::json::array({doc});
    if (!doc.is_array()) return fail("give an asset object or an array of them");

    // Check every asset before anything is written.
    std::vector<Asset> assets;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        Asset asset; // the values of a cleared, new asset
        if (std::string problem = assetFromJson(doc[i], ctx.settings.dates, asset);
            !problem.empty())
            return fail("asset " + std::to_string(i + 1) + ": " + problem);
        if (asset.assetCode.empty())
            return fail("asset " + std::to_string(i + 1) + ": assetCode is missing");
        assets.push_back(asset);
    }

    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    int added = 0;
    for (auto& asset : assets) {
        fillAsTheAssetWindowDoes(asset, entity.control);
        int recordNo = 0;
        if (Status s = addAsset(entity, asset, ctx.prompter, &recordNo); !s) {
            std::cout << "Added " << added << " asset(s)\n";
            return fail(s);
        }
        std::cout << cp1252ToUtf8(asset.assetCode) << " record " << recordNo << "\n";
        if (++added % kAdditionsBeforeRebuild == 0 && added < static_cast<int>(assets.size())) {
            if (Status s = rebuildIndex(entity, ctx.prompter); !s) return failRebuild(s);
        }
    }
    if (added > kAdditionsBeforeRebuild) {
        if (Status s = rebuildIndex(entity, ctx.prompter); !s) return failRebuild(s);
    }
    std::cout << "Added " << added << " asset(s)\n";
    return 0;
}

int commandEditAsset(Context& ctx) {
    const Arguments& a = ctx.args;
    auto source = a.value("json");
    if (a.positional.size() != 2 || !source)
        return fail("usage: edit-asset CODE ASSET --json FILE|-");
    std::string error;
    std::string text = readInput(*source, error);
    if (!error.empty()) return fail(error);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("the input is not valid JSON");
    if (!doc.is_object()) return fail("give the fields to change as one JSON object");
    // The asset window changes neither the code nor the sale.
    const std::string code = utf8ToCp1252(a.positional[1]);
    if (std::string problem = assetCodeCharacterProblem(code); !problem.empty())
        return fail(problem);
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
    if (Status s = findAssetByCode(entity, code, ctx.prompter, recordNo, asset); !s) return fail(s);
    if (std::string problem = assetFromJson(doc, ctx.settings.dates, asset); !problem.empty())
        return fail(problem);
    std::string calculated;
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
    if (!ctx.prompter.askYesNo(MessageKind::Question, "Delete Code " + code + " from Index", true))
        return fail(Status::cancelled());
    if (Status s = deleteAsset(entity, code, ctx.prompter); !s) return fail(s);
    std::cout << "Deleted " << a.positional[1] << "; " << entity.control.recordCount
              << " asset(s) left\n";
    return 0;
}

int commandRecodeAsset(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 3) return fail("usage: recode-asset CODE OLD NEW");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    if (Status s = changeAssetCode(entity, utf8ToCp1252(a.positional[1]),
                                   utf8ToCp1252(a.positional[2]), ctx.prompter);
        !s)
        return fail(s);
    std::cout << "Changed " << a.positional[1] << " to " << a.positional[2] << "\n";
    return 0;
}

namespace {
const RegisterCommand register_commandAddAsset(
    "add-asset", commandAddAsset, "Assets",
    R"(  add-asset CODE --json FILE|-   add assets given as a JSON object or array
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
