#pragma once
// A small register in a temporary work folder for the sweep, export and
// import tests, and a check that its record count, index and records agree.
#include "foundation/text.h"
#include "store/asset_protocols.h"
#include "store/entity_session.h"
#include "store/key_index.h"
#include "store/system_check.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace vardelin::test {

class RegisterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
        settings.workDirectory = dir.path();
        settings.programFolder = dir.path() + "/";
    }

    static Control yearControl(const std::string& type = "O") {
        Control c = sampleYearControl({.commencement = "01/07/2020", .periodIsTheYear = true});
        c.registerType = codeFromText<RegisterType>(type);
        return c;
    }

    // Creates and opens an entity; the first one made is `entity`.
    Entity& make(const std::string& code, const Control& control) {
        auto e = std::make_unique<Entity>(settings);
        EXPECT_TRUE(createEntity(*e, code, control));
        EXPECT_TRUE(e->openEntityFiles());
        EXPECT_TRUE(e->GetControl());
        entities.push_back(std::move(e));
        return *entities.back();
    }
    Entity& entity() { return *entities.front(); }

    void add(Entity& e, Asset a) { ASSERT_TRUE(addAsset(e, a, prompter)) << a.assetCode; }
    static Asset asset(const std::string& code, int costCentre = 1, int classification = 1) {
        Asset a;
        a.assetCode = code;
        a.description = "Asset " + code;
        a.costCentreNo = static_cast<std::int16_t>(costCentre);
        a.classificationNo = static_cast<std::int16_t>(classification);
        a.acquisitionDate = "01/08/2023";
        return a;
    }

    // The record count, the index and the records agree: every key leads to a
    // distinct record of its own code, and there is one key per record.
    static void expectConsistent(Entity& e) {
        SystemTestResult r;
        ASSERT_TRUE(runSystemTest(e, r));
        EXPECT_FALSE(r.problem) << r.statusText;
        KeyIndex index(e.indexFile(), e.settings().keyCodes);
        ASSERT_TRUE(index.getTreeControl());
        IndexWalk walk = index.listIndex("");
        std::string key;
        int recordNo = 0;
        std::set<int> seen;
        while (walk.next(key, recordNo)) {
            ASSERT_GE(recordNo, 1);
            ASSERT_LE(recordNo, e.control.recordCount);
            EXPECT_TRUE(seen.insert(recordNo).second) << recordNo;
            Asset a;
            ASSERT_TRUE(e.GetRecord(recordNo, a));
            EXPECT_EQ(padKey(a.assetCode), key);
        }
        EXPECT_TRUE(walk.status().ok());
        EXPECT_EQ(static_cast<int>(seen.size()), e.control.recordCount);
    }

    TempDir dir;
    Settings settings;
    std::vector<std::unique_ptr<Entity>> entities;
    ScriptedPrompter prompter;
};

} // namespace vardelin::test
