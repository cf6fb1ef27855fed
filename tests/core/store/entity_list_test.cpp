/*
 * These tests check how a directory's control files become a sorted entity list. The code is taken
 * from each file name in capitals and the title from the file's header. An unreadable file is
 * still listed, with its error and message. entityListLine lays each entry out as a fixed
 * 70-character line, and entityListErrorText turns error numbers into the words shown.
 */
#include "store/entity_list.h"

#include "store/entity.h"
#include "store/entity_session.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

using test::TempDir;

TEST(EntityList, ListsCodesInCapitalsWithTheirTitlesSorted) {
    TempDir dir;
    Settings settings = test::settingsIn(dir);
    for (auto [code, title] :
         {std::pair{"zeta", "Zeta Trading"}, std::pair{"Acme", "Acme Pty Ltd"}}) {
        Entity entity(settings);
        ASSERT_TRUE(createEntity(entity, code, test::sampleYearControl({.title = title})));
    }
    auto entries = listEntities(dir.path());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].code, "ACME");
    EXPECT_EQ(entries[0].title, "Acme Pty Ltd");
    EXPECT_EQ(entries[1].code, "ZETA");
    // The code fills an 11-column field, "ACME" plus 7 spaces. The 12-character title brings the
    // line to 23 characters, and 47 spaces pad it to 70.
    EXPECT_EQ(entityListLine(entries[0]), "ACME       Acme Pty Ltd" + std::string(70 - 23, ' '));
}

TEST(EntityList, TitlesWithoutSeparatorAndUnreadableFiles) {
    TempDir dir;
    // A header whose title area has no character 255 gives an empty title.
    test::writeFileBytes(dir.file("CONNOSEP.DAM"),
                         "\"RGB" + std::string(61, 'x') + "       \",0\r\n");
    // An empty control file is listed, with the message that it must go.
    test::writeFileBytes(dir.file("conEmpty.dam"), "");
    auto entries = listEntities(dir.path());
    ASSERT_EQ(entries.size(), 2u);
    // EMPTY sorts before NOSEP. The empty file carries error 62 with the path in its message.
    EXPECT_EQ(entries[0].code, "EMPTY");
    EXPECT_EQ(entries[0].status.error, 62);
    EXPECT_EQ(entries[0].status.message,
              "End of File - " + dir.file("conEmpty.dam") + "\nThis file needs to be deleted.");
    EXPECT_EQ(entries[1].code, "NOSEP");
    EXPECT_TRUE(entries[1].status.ok());
    EXPECT_EQ(entries[1].title, "");
}

TEST(EntityList, LinesAreSeventyCharactersWhateverTheTitleLength) {
    // A 10-character code plus one space takes the first 11 columns. The 60-character title is cut
    // to 59 so that the line stays at 70.
    EntityListEntry entry{"ABCDEFGHIJ", std::string(60, 'T'), 0, ""};
    std::string line = entityListLine(entry);
    EXPECT_EQ(line.size(), 70u);
    EXPECT_EQ(line.substr(0, 11), "ABCDEFGHIJ ");
    EXPECT_EQ(line.substr(11), std::string(59, 'T'));
}

TEST(EntityList, ErrorWording) {
    // Errors 68 and 53 get short wording that ignores the second argument. Error 5 gets the
    // general text, with its number and an explanation.
    EXPECT_EQ(entityListErrorText(68, "x"), "Disk Not Available");
    EXPECT_EQ(entityListErrorText(53, "x"), "File Not Found");
    EXPECT_EQ(entityListErrorText(5, "x"),
              "An Error Has Occurred\n\nError Message 5\nThe data is damaged and cannot be read "
              "as the file's layout says.");
}

} // namespace
} // namespace vardelin
