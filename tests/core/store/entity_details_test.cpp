// The entity window's rules in the core: dates typed into the date fields,
// the commencement question, and OK's checks and writes.
#include "foundation/dates.h"
#include "store/entity_details.h"
#include "store/entity_session.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <deque>

namespace vardelin {
namespace {

using test::ScriptedPrompter;
using test::TempDir;

// Each test starts from an entity "ED" titled "Sample" that is created on disk and then read back
// into `entity`. So `entity.control` always matches the stored control file when a test begins.
class EntityDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = test::settingsIn(dir);
        Entity created(settings);
        ASSERT_TRUE(createEntity(created, "ED", test::sampleYearControl({.title = "Sample"})));
        entity.entityCode = "ED";
        // setFileNames has to run before GetControl, because the control file's path is taken from
        // `entity.files`.
        entity.setFileNames();
        ASSERT_TRUE(entity.GetControl());
    }
    // The raw bytes let a test prove that a refused save left the control file byte for byte
    // unchanged.
    std::string controlBytes() const { return test::readFileBytes(entity.files.controlFile); }
    // A separate reader shows what is on disk rather than what `entity` holds in memory.
    // EXPECT_TRUE is used here because gtest's ASSERT macros return void and so cannot appear in a
    // function that returns a Control.
    Control stored() const {
        Entity reader(settings);
        reader.entityCode = "ED";
        reader.setFileNames();
        EXPECT_TRUE(reader.GetControl());
        return reader.control;
    }

    TempDir dir;
    Settings settings;
    Entity entity{settings};
    ScriptedPrompter prompter;
};

// Each case holds one faulty date. Every save must fail and name the field to focus. It must show
// exactly one warning carrying that case's text, and it must change neither `entity.control` nor
// the file. An end before the start puts the focus on the start field, not the end.
TEST_F(EntityDetailsTest, RefusedDetailsAreShownAndWriteNothing) {
    struct Case {
        const char *start, *end, *commencement, *message;
        EntityDateField focus;
    } cases[] = {
        {"31/02/2026", "30/06/2027", "01/07/2025", "Invalid Start Date",
         EntityDateField::YearStart},
        {"01/07/2026", "", "01/07/2025", "Invalid End Date", EntityDateField::YearEnd},
        {"01/07/2026", "30/06/2027", "1/13/2025", "Invalid Commencement Date",
         EntityDateField::Commencement},
        // The start is checked before the commencement date is.
        {"", "30/06/2027", "bad", "Invalid Start Date", EntityDateField::YearStart},
        {"01/07/2026", "30/06/2026", "01/07/2025", "End Date Before Start Date",
         EntityDateField::YearStart},
    };
    const std::string before = controlBytes();
    for (const Case& c : cases) {
        // The title is changed as well, so that any copying of `edited` into `entity.control` on a
        // refused save would show up.
        Control edited = entity.control;
        edited.registerTitle = "Changed";
        edited.yearStartDate = c.start;
        edited.yearEndDate = c.end;
        edited.commencementDate = c.commencement;
        // The shown list is cleared for each case, so the count of one belongs to this case alone.
        prompter.shown.clear();
        Status r = saveEntityDetails(entity, EntityMode::Edit, edited, prompter);
        EXPECT_FALSE(r.ok()) << c.message;
        EXPECT_EQ(r.field, statusField(c.focus)) << c.message;
        EXPECT_TRUE(r.shown) << c.message;
        ASSERT_EQ(prompter.shown.size(), 1u) << c.message;
        EXPECT_EQ(prompter.shown[0].kind, MessageKind::Warning);
        EXPECT_EQ(prompter.shown[0].text, c.message);
        EXPECT_EQ(entity.control.registerTitle, "Sample");
    }
    EXPECT_EQ(controlBytes(), before);
}

TEST_F(EntityDetailsTest, SavedDetailsMoveTheCurrentPeriodOnlyWithTheYear) {
    // A period inside the year that the year's end change leaves at its start.
    Control c = entity.control;
    c.currentPeriodStart = "01/10/2025";
    c.currentPeriodEnd = "31/12/2025";
    entity.control = c;
    ASSERT_TRUE(entity.PutControl());

    Control edited = entity.control;
    edited.registerTitle = "Say \"Hi\"";
    edited.classDescription[0] = "Plant \"A\"";
    edited.costCentreName[99] = "Shop \"2\"";
    edited.yearStartDate = "1/7/2025"; // the same day, typed short
    edited.yearEndDate = "31/7/2026";
    // The start "1/7/2025" is normalised to "01/07/2025", which is the same day, so the period
    // start stays at 01/10/2025. The period end follows the new year end, 31/07/2026.
    Status r = saveEntityDetails(entity, EntityMode::Edit, edited, prompter);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_TRUE(prompter.shown.empty());

    Control saved = stored();
    // The saved control equals the one in memory, so a successful save leaves `entity.control`
    // holding exactly what was written. That includes the in-use marker.
    EXPECT_EQ(saved, entity.control);
    EXPECT_EQ(saved.inUseMarker, InUseMarker::InUse);
    EXPECT_EQ(saved.registerTitle, "Say 'Hi'");
    EXPECT_EQ(saved.classDescription[0], "Plant 'A'");
    EXPECT_EQ(saved.costCentreName[99], "Shop '2'");
    EXPECT_EQ(saved.yearStartDate, "01/07/2025");
    EXPECT_EQ(saved.currentPeriodStart, "01/10/2025");
    EXPECT_EQ(saved.yearEndDate, "31/07/2026");
    EXPECT_EQ(saved.currentPeriodEnd, "31/07/2026");
}

TEST_F(EntityDetailsTest, ANewEntityTakesItsYearAsTheCurrentPeriod) {
    // For a new entity, the code is passed as the last argument rather than set on the Entity.
    Control edited = newEntityControl();
    edited.yearStartDate = "1/1/2026";
    edited.yearEndDate = "31/12/2026";
    edited.commencementDate = "1/1/2026";
    Entity fresh(settings);
    Status r = saveEntityDetails(fresh, EntityMode::New, edited, prompter, "NEW");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(fresh.entityCode, "NEW");
    EXPECT_EQ(fresh.control.inUseMarker, InUseMarker::Released);
    EXPECT_EQ(fresh.control.currentPeriodStart, "01/01/2026");
    EXPECT_EQ(fresh.control.currentPeriodEnd, "31/12/2026");

    // An existing code: shown as an error, nothing created.
    Entity again(settings);
    // "new" is refused after "NEW" was created, so codes are compared without regard to case. The
    // refusal is shown as an Error, not a Warning.
    r = saveEntityDetails(again, EntityMode::New, edited, prompter, "new");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.field, Field::entityCode);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().kind, MessageKind::Error);
    EXPECT_EQ(prompter.shown.back().text, kEntityExistsMessage);
}

TEST_F(EntityDetailsTest, ACommencementChangeWithAssetsIsAskedOnce) {
    const DateSettings& dates = settings.dates;
    // `opened` is the day number of the commencement date already stored. Each entry is compared
    // with it.
    const std::int32_t opened = dayNumber(dates, "01/07/2025");
    struct Case {
        int assets;
        const char* typed;
        std::deque<bool> answers;
        bool asked;
        DateEntry entry;
        const char* stored;
    } cases[] = {
        {3, "1/7/2024", {false}, true, DateEntry::Kept, "01/07/2025"},
        {3, "01/07/2024", {true}, true, DateEntry::Stored, "01/07/2024"},
        {0, "01/07/2024", {}, false, DateEntry::Stored, "01/07/2024"},
        {3, "1/7/2025", {}, false, DateEntry::Stored, "01/07/2025"},
        {3, "  ", {}, false, DateEntry::Blank, "01/07/2025"},
        {3, "31/6/2024", {}, false, DateEntry::Invalid, "01/07/2025"},
    };
    for (const Case& c : cases) {
        Control edited = entity.control;
        // `recordCount` serves as the asset count that decides whether the question is asked.
        edited.recordCount = c.assets;
        prompter.shown.clear();
        // Cases that must not ask get an empty answer queue.
        prompter.yesNoAnswers = c.answers;
        EXPECT_EQ(enterEntityDate(edited, EntityDateField::Commencement, c.typed, opened, dates,
                                  prompter),
                  c.entry)
            << c.typed;
        EXPECT_EQ(prompter.sawText(kCommencementChangeQuestion), c.asked) << c.typed;
        EXPECT_EQ(edited.commencementDate, c.stored) << c.typed;
        EXPECT_EQ(prompter.sawText("Invalid Commencement Date"), c.entry == DateEntry::Invalid);
        // Once stored, the same date is not asked about again.
        if (c.asked && c.entry == DateEntry::Stored) {
            prompter.shown.clear();
            // The same `opened` is passed again, so only the commencement date now held in
            // `edited` differs from the first call.
            enterEntityDate(edited, EntityDateField::Commencement, c.typed, opened, dates,
                            prompter);
            EXPECT_TRUE(prompter.shown.empty());
        }
    }
}

} // namespace
} // namespace vardelin
