// Any bytes as an import file into a fresh entity: the import must end
// without a crash or a hang, and afterwards the record count, the index and
// the records must agree, whatever the file held.
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "fuzz_scratch.h"
#include "interchange/import.h"
#include "store/entity.h"
#include "store/entity_session.h"
#include "store/key_index.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using namespace vardelin;

// Settles duplicate codes the way a patient user would: a fresh code each time.
class FreshCodePrompter : public Prompter {
public:
    void message(MessageKind, std::string_view) override {}
    bool askYesNo(MessageKind, std::string_view, bool) override { return false; }
    std::optional<std::string> input(std::string_view, std::string_view,
                                     std::string_view) override {
        return "~" + std::to_string(++counter_);
    }

private:
    int counter_ = 0;
};

void check(bool condition) {
    if (!condition) std::abort();
}

void expectConsistent(Entity& entity) {
    check(entity.GetControl().ok());
    const int count = entity.control.recordCount;
    check(count >= 0 && count <= entity.settings().keyCodes.limit);
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    check(index.getTreeControl().ok());
    check(index.nextRecordNo == count + 1);
    IndexWalk walk = index.listIndex("");
    std::string key;
    int recordNo = 0;
    std::set<int> seen;
    while (walk.next(key, recordNo)) {
        check(recordNo >= 1 && recordNo <= count);
        check(seen.insert(recordNo).second);
        Asset asset;
        check(entity.GetRecord(recordNo, asset).ok());
        check(padKey(asset.assetCode) == key);
    }
    check(walk.status().ok());
    check(static_cast<int>(seen.size()) == count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Settings settings;
    settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
    settings.workDirectory = fuzz::scratchFolder();
    settings.programFolder = fuzz::scratchFolder() + "/";
    // The first byte chooses the register type and which groups the file holds.
    const std::uint8_t shape = data[0];
    Control control = newEntityControl();
    control.registerType = shape % 3 == 0   ? RegisterType::Tax
                           : shape % 3 == 1 ? RegisterType::BookValue
                                            : RegisterType::TaxAndBook;
    control.optionalDataInput = yesNo((shape & 4) != 0);
    const bool transfer = (shape & 8) != 0;

    Entity entity(settings);
    entity.entityCode = "FUZZ";
    entity.setFileNames();
    (void)deleteEntityFiles(entity.files);
    if (!createEntity(entity, "FUZZ", control)) std::abort();
    if (!entity.openEntityFiles()) std::abort();

    const std::string file = fuzz::writeScratchFile("in.dat", data + 1, size - 1);

    FreshCodePrompter prompter;
    (void)importAssets(entity, {file, transfer}, prompter);
    expectConsistent(entity);
    return 0;
}
