#pragma once
// An entity of its own in a fresh temporary folder for the benchmarks, removed
// afterwards: files open and an empty index. Registers are filled by writing
// records directly and indexing them once.
#include "foundation/prompter.h"
#include "foundation/settings.h"
#include "store/control.h"
#include "store/entity.h"
#include "store/index_rebuild.h"
#include "store/key_index.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace vardelin::bench {

class BenchEntity {
public:
    explicit BenchEntity(const std::string& code = "B1", Control control = newEntityControl()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vardelin-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
        settings.workDirectory = folder_;
        settings.programFolder = folder_ + "/";
        entity = std::make_unique<Entity>(settings);
        entity->entityCode = code;
        entity->setFileNames();
        entity->control = std::move(control);
        if (!entity->PutControl() || !entity->openEntityFiles()) std::abort();
        KeyIndex index(entity->indexFile(), settings.keyCodes);
        if (!index.createIndex()) std::abort();
    }
    ~BenchEntity() {
        entity.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    BenchEntity(const BenchEntity&) = delete;
    BenchEntity& operator=(const BenchEntity&) = delete;

    // Records 1 to `count` were written directly: counts them in the control
    // file and rebuilds the index over them.
    void indexRecords(int count) {
        entity->control.recordCount = count;
        if (!entity->PutControl()) std::abort();
        KeyIndex index(entity->indexFile(), settings.keyCodes);
        index.nextRecordNo = count + 1;
        if (!index.putTreeControl()) std::abort();
        SilentPrompter silent;
        if (!rebuildIndex(*entity, silent, 7).ok()) std::abort();
    }

    Settings settings;
    std::unique_ptr<Entity> entity;

private:
    std::string folder_;
};

} // namespace vardelin::bench
