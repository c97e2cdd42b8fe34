/*
 * Checks what is derived from the path of a chosen list file: a node address guessed from its
 * name, the text that stands for it in the catalogue, and whether the path can be kept in that
 * catalogue at all. The first two are plain string work, tried on tables of names with DOS and
 * Unix separators. The last needs real files, which are written to a temporary directory.
 */
#include "config/ListFileNames.h"

#include "platform/dos/FileSystem.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(ListFileNamesTest, AddressFromListNameReadsNetAndNodeGroups)
{
    struct Case {
        const char* name;
        const char* address;
    };
    // The name without directory and extension is split after four characters, and leading zeros
    // are dropped from each half: 00690042 gives 69 and 42. A half of nothing but zeros keeps one,
    // and a name of four characters or fewer leaves the node empty. The extension starts at the
    // first dot, so AB.TAR.GZ counts as AB.
    const Case cases[] = {
        {"00690042.ZIP", "2:69/42"},
        {"NODELIST.ZIP", "2:NODE/LIST"},
        {"C:\\LISTS\\02400005.ARJ", "2:240/5"},
        {"/srv/fido/lists/10050042.zip", "2:1005/42"},
        {"A0B00C0D.LST", "2:A0B0/C0D"},
        {"00000000.ZIP", "2:0/0"},
        {"12340000", "2:1234/0"},
        {"0069.ZIP", "2:69/"},
        {"AB.TAR.GZ", "2:AB/"},
        {"", "2:/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addressFromListName(c.name), c.address) << c.name;
}

TEST(ListFileNamesTest, ListFileTextIsTheNameInsideTheListDirectoryAndThePathElsewhere)
{
    struct Case {
        const char* chosen;
        const char* listDirectory;
        const char* text;
    };
    // The directory is compared without regard to case, but the name keeps the case it was chosen
    // in. The directory must end in its separator to match, and a file in a subdirectory keeps its
    // full path.
    const Case cases[] = {
        {"D:\\MD\\FILELIST\\NODE.ZIP", "D:\\MD\\FILELIST\\", "NODE.ZIP"},
        {"d:\\md\\filelist\\node.zip", "D:\\MD\\FILELIST\\", "node.zip"},
        {"D:\\MD\\OTHER\\NODE.ZIP", "D:\\MD\\FILELIST\\", "D:\\MD\\OTHER\\NODE.ZIP"},
        {"/srv/lists/NODE.ZIP", "/srv/lists/", "NODE.ZIP"},
        {"/srv/lists/NODE.ZIP", "/srv/lists", "/srv/lists/NODE.ZIP"},
        {"/srv/lists/sub/NODE.ZIP", "/srv/lists/", "/srv/lists/sub/NODE.ZIP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listFileText(c.chosen, c.listDirectory), c.text) << c.chosen;
}

// What the catalogue keeps must find the file again and read as the user
// saw it; what cannot do both is refused.
TEST(ListFileNamesTest, ChosenNamesAreKeptOnlyWhenTheyFindTheFileAgain)
{
    TempDirectory directory;
    const std::string ascii = directory.write("NODE.ZIP", "x");
    // The literal is split because a hex escape takes in all hex digits that follow, and the E
    // would become part of \xE1.
    const std::string dosName = directory.write("GR\x9A\xE1" "E.ZIP", "x"); // 437 bytes, not UTF-8
    const std::string utf8 = directory.write("Grüße.zip", "x");
    const std::string euro = directory.write("€uro.zip", "x");

    std::string text;
    ASSERT_TRUE(catalogueTextOfPath(ascii, text));
    EXPECT_EQ(text, ascii);
    ASSERT_TRUE(catalogueTextOfPath(dosName, text));
    EXPECT_EQ(text, dosName) << "a name in a DOS code page is kept as its bytes";
    EXPECT_FALSE(catalogueTextOfPath(euro, text)) << "437 has no euro sign";

    // Emptied first, since text may still hold a name from above and the refused branch expects it
    // empty. Both outcomes are accepted, but a name that is kept must also find the file.
    text.clear();
    if (catalogueTextOfPath(utf8, text)) {
        EXPECT_EQ(text, directory.file("Gr\x81\xE1" "e.zip")) << "kept in code page 437";
        FileInfo info;
        EXPECT_TRUE(queryFileInfo(text.c_str(), info)) << "and found again under it";
    } else {
        EXPECT_TRUE(text.empty());
    }
}

} // namespace
