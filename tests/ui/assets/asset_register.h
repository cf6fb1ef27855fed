#pragma once
// The register the asset window tests work on: entity ACME for the year
// 1 July 2025 to 30 June 2026, opened as the main window leaves it, with the
// assets given added through the add protocol (record numbers in order).
#include "store/asset_protocols.h"
#include "store/control.h"
#include "store/entity.h"
#include "store/entity_session.h"
#include "store/key_index.h"
#include "test_support.h"
#include "ui/common/app_state.h"
#include "ui_test_support.h"

#include <QStringList>
#include <QTest>

#include <string>
#include <vector>

namespace vardelin::ui::test {

inline Asset registerAsset(const std::string& code, const std::string& description,
                           const std::string& acquired = "01/07/2023") {
    Asset a;
    a.assetCode = code;
    a.description = description;
    a.acquisitionDate = acquired;
    a.taxDepreciationDate = acquired;
    a.taxCost = 30000;
    a.taxRate = 25;
    return a;
}

// False (with the test failed) when the register could not be made.
inline bool makeRegister(AppState& state, std::vector<Asset> assets) {
    state.settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
    state.settings.workDirectory = state.settings.programFolder;
    state.settings.todayText = "13/12/2025";
    const Control c =
        vardelin::test::sampleYearControl({.title = "Acme Pty Ltd", .commencement = "01/07/2023"});
    ScriptedMessages quiet;
    Entity maker(state.settings);
    if (Status s = createEntity(maker, "ACME", c); !s) {
        QTest::qFail(s.message.c_str(), __FILE__, __LINE__);
        return false;
    }
    Status s = openEntityForWork(state.entity, "ACME", "", quiet);
    if (s) s = loadEntity(state.entity, quiet);
    for (Asset& a : assets)
        if (s) s = addAsset(state.entity, a, quiet);
    if (!s) QTest::qFail(s.message.c_str(), __FILE__, __LINE__);
    return s.ok();
}

inline Asset recordAt(Entity& entity, int recordNo) {
    Asset a;
    if (Status s = entity.GetRecord(recordNo, a); !s)
        QTest::qFail(s.message.c_str(), __FILE__, __LINE__);
    return a;
}

// Codes and record numbers in key order, as the index holds them:
// "CAR 1, DESK 2".
inline QString indexListing(Entity& entity) {
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = index.getTreeControl(); !s) return QString::fromStdString(s.message);
    QStringList out;
    IndexWalk walk = index.listIndex("");
    std::string key;
    int recordNo = 0;
    while (walk.next(key, recordNo))
        out << QString::fromStdString(key).trimmed() + " " + QString::number(recordNo);
    if (!walk.status()) out << QString::fromStdString(walk.status().message);
    return out.join(", ");
}

} // namespace vardelin::ui::test
