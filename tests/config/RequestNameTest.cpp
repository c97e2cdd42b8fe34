/*
 * Checks the rules for a file name that goes into a request, and the form in which a doubtful name
 * is shown to the user. A name is first sorted into a kind of problem, and the kind is then turned
 * into a German reason. For display, control characters are made visible and long names are cut,
 * so that the name cannot disturb the box.
 */
#include "config/RequestName.h"
#include "platform/screen/CodePage.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RequestNameTest, NamesThatWouldChangeARequestFileAreRefused)
{
    registerStringTable();
    const struct {
        // The limit of 20 includes the last character: 20 letters pass and 21 do not. Characters
        // above 0x7F are allowed, while 0x7F itself counts as a control character.
        std::string name;
        RequestNameProblem problem;
        const char* reason;
    } cases[] = {
        {"FILES", RequestNameProblem::None, ""},
        {"*.ZIP", RequestNameProblem::None, ""},
        {"NODEDIFF.A22", RequestNameProblem::None, ""},
        {"\x84RGER.TXT", RequestNameProblem::None, ""}, // code page 437
        {"", RequestNameProblem::Empty, "leerer Name"},
        {"TWO WORDS.ZIP", RequestNameProblem::Blank, "Leerzeichen im Namen"},
        {"INJECT.ZIP\r\nEVIL.ZIP", RequestNameProblem::ControlCharacter, "Steuerzeichen im Namen"},
        {"LFONLY.ZIP\nEVIL2.ZIP", RequestNameProblem::ControlCharacter, "Steuerzeichen im Namen"},
        {"\x1b[2JESC.ZIP", RequestNameProblem::ControlCharacter, "Steuerzeichen im Namen"},
        {"TAB\tNAME", RequestNameProblem::ControlCharacter, "Steuerzeichen im Namen"},
        {"DEL\x7f", RequestNameProblem::ControlCharacter, "Steuerzeichen im Namen"},
        {"../../../etc/passwd", RequestNameProblem::PathSeparator, "Pfad-Trenner (/, \\ oder :) im Namen"},
        {"..\\CONFIG.SYS", RequestNameProblem::PathSeparator, "Pfad-Trenner (/, \\ oder :) im Namen"},
        {"C:AUTOEXEC.BAT", RequestNameProblem::PathSeparator, "Pfad-Trenner (/, \\ oder :) im Namen"},
        {std::string(21, 'A'), RequestNameProblem::TooLong, "länger als 20 Zeichen"},
        {std::string(20, 'A'), RequestNameProblem::None, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(requestNameProblem(c.name.c_str(), 20), c.problem) << c.name;
        // The reasons above are UTF-8, but the function answers in code page 437, which matters
        // for the "ä" in "länger".
        EXPECT_EQ(describeProblem(c.problem, 20), utf8ToCp437(c.reason)) << c.name;
    }
    // A name cut to its field: what it was counts.
    EXPECT_EQ(requestNameProblem(std::string(255, 'A').c_str(), 255, 300), RequestNameProblem::TooLong);
    // A null pointer counts as an empty name and is not read.
    EXPECT_EQ(requestNameProblem(nullptr, 20), RequestNameProblem::Empty);
}

TEST(RequestNameTest, ABoxShowsControlCharactersAndCutsLongNames)
{
    // Control characters appear as a caret and the character 0x40 higher: 0x0D becomes ^M and 0x1B
    // becomes ^[. 0x7F is written ^?.
    EXPECT_EQ(visibleName("INJECT.ZIP\r\nEVIL.ZIP"), "INJECT.ZIP^M^JEVIL.ZIP");
    EXPECT_EQ(visibleName("\x1b[2J\x7f"), "^[[2J^?");
    // The dots come after the first 40 characters, and a name of exactly 40 gets none.
    EXPECT_EQ(visibleName(std::string(300, 'A').c_str()), std::string(40, 'A') + "...");
    EXPECT_EQ(visibleName(std::string(40, 'B').c_str()), std::string(40, 'B'));
}

} // namespace
