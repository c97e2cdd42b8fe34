/*
 * Tests how terminal input becomes an InputEvent holding a key or a code page byte, plus
 * modifiers. Input arrives in three ways: as a key name from the terminal description together
 * with the sequence it stands for, as a single character, or as an escape sequence the description
 * does not know. Such a sequence goes through parseEscapeSequence first and keyFromSequence
 * second, and is written here without its leading escape character. The terminal's answers to
 * queries have the same form, so replyOf must tell them from keys.
 */
#include "platform/screen/TerminalKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalKeysTest, KeyNamesGiveKeyAndModifiers)
{
    struct Case {
        const char* name;
        Key key;
        uint8_t modifiers;
    };
    // Function keys count in blocks of twelve: 19 is 12 + 7, Shift+F7; 31 is 24 + 7, Ctrl+F7; 43
    // is 36 + 7, Ctrl+Shift+F7; 55 is 48 + 7, Alt+F7. In names such as kRIT5 the digit less one is
    // a sum of Shift 1, Alt 2 and Ctrl 4, so 5 means Ctrl, 3 means Alt and 6 means Ctrl with
    // Shift. A name like kUP without a digit means Shift.
    const Case cases[] = {
        {"KEY_F(7)", Key::F7, NoModifier},       {"KEY_F(19)", Key::F7, Shift},
        {"KEY_F(31)", Key::F7, Ctrl},            {"KEY_F(43)", Key::F7, Ctrl | Shift},
        {"KEY_F(55)", Key::F7, Alt},             {"KEY_F(12)", Key::F12, NoModifier},
        {"KEY_F(14)", Key::F2, Shift},           {"kRIT5", Key::Right, Ctrl},
        {"kLFT5", Key::Left, Ctrl},              {"kUP5", Key::Up, Ctrl},
        {"kDN5", Key::Down, Ctrl},               {"kIC5", Key::Insert, Ctrl},
        {"kDC5", Key::Delete, Ctrl},             {"kRIT3", Key::Right, Alt},
        {"kHOM6", Key::Home, Ctrl | Shift},      {"kUP", Key::Up, Shift},
        {"KEY_SIC", Key::Insert, Shift},         {"KEY_SDC", Key::Delete, Shift},
        {"KEY_BTAB", Key::BackTab, NoModifier},  {"KEY_NPAGE", Key::PageDown, NoModifier},
        {"KEY_PPAGE", Key::PageUp, NoModifier},  {"KEY_HOME", Key::Home, NoModifier},
        {"KEY_END", Key::End, NoModifier},       {"KEY_IC", Key::Insert, NoModifier},
        {"KEY_BACKSPACE", Key::Backspace, NoModifier},
    };
    for (const Case& c : cases) {
        InputEvent event;
        ASSERT_TRUE(keyFromName(c.name, "", event)) << c.name;
        EXPECT_EQ(event.key, c.key) << c.name;
        EXPECT_EQ(event.modifiers, c.modifiers) << c.name;
    }
    // Each name fails for its own reason: no keyboard key, a modifier digit out of range, two
    // digits instead of one, a number past the five blocks of twelve, zero, no number at all, and
    // an unknown key.
    for (const char* unknown : {"KEY_MOUSE", "kRIT9", "kRIT52", "KEY_F(61)", "KEY_F(0)", "KEY_F(x)", "kFOO5"}) {
        InputEvent event;
        EXPECT_FALSE(keyFromName(unknown, "", event)) << unknown;
    }
}

TEST(TerminalKeysTest, CharactersBecomeKeysOrCodePageBytes)
{
    struct Case {
        char32_t character;
        Key key;
        unsigned char byte;
        uint8_t modifiers;
    };
    // Control characters map to letters by adding 96: 6 becomes 'f' and 24 becomes 'x', both with
    // Ctrl. Codes 13, 9 and 27 would fit that rule too but must come out as Enter, Tab and Escape
    // without Ctrl. Named keys leave the byte at 0, Space included. Characters beyond ASCII are
    // turned into their code page 437 byte, so ü gives 0x81.
    const Case cases[] = {
        {'\r', Key::Enter, 0, NoModifier}, {'\t', Key::Tab, 0, NoModifier},   {127, Key::Backspace, 0, NoModifier},
        {27, Key::Escape, 0, NoModifier},  {' ', Key::Space, 0, NoModifier},  {6, Key::None, 'f', Ctrl},
        {24, Key::None, 'x', Ctrl},        {'+', Key::None, '+', NoModifier}, {U'ü', Key::None, 0x81, NoModifier},
        {U'Ä', Key::None, 0x8E, NoModifier}, {U'ß', Key::None, 0xE1, NoModifier}, {U'═', Key::None, 0xCD, NoModifier},
    };
    for (const Case& c : cases) {
        InputEvent event;
        ASSERT_TRUE(keyFromCharacter(c.character, event)) << int(c.character);
        EXPECT_EQ(event.key, c.key) << int(c.character);
        EXPECT_EQ(event.character, c.byte) << int(c.character);
        EXPECT_EQ(event.modifiers, c.modifiers) << int(c.character);
    }
    InputEvent event;
    // A character without a byte must be refused, not replaced by some other one.
    EXPECT_FALSE(keyFromCharacter(U'中', event)) << "code page 437 has no such character";
}

TEST(TerminalKeysTest, FunctionKeysAboveTwelveAreWhatTheDescriptionSends)
{
    struct Case {
        const char* name;
        const char* sequence;
        Key key;
        uint8_t modifiers;
    };
    // The number alone is ambiguous. By xterm's blocks of twelve KEY_F(13) would be Shift+F1, but
    // with the sequence 25~ it is Shift+F3, and KEY_F(17) with 31~ is Shift+F7: on that console
    // the distance is ten, not twelve. So the sequence decides where there is one, and the
    // numbering is the fallback.
    const Case cases[] = {
        // xterm and tmux: the sequence carries the modifiers.
        {"KEY_F(14)", "\x1b[1;2Q", Key::F2, Shift},
        {"KEY_F(19)", "\x1b[18;2~", Key::F7, Shift},
        {"KEY_F(31)", "\x1b[18;5~", Key::F7, Ctrl},
        {"KEY_F(55)", "\x1b[18;3~", Key::F7, Alt},
        // The Linux console: a VT220's F13 to F20 are Shift+F3 to Shift+F10.
        {"KEY_F(13)", "\x1b[25~", Key::F3, Shift},
        {"KEY_F(17)", "\x1b[31~", Key::F7, Shift},
        {"KEY_F(18)", "\x1b[32~", Key::F8, Shift},
        {"KEY_F(20)", "\x1b[34~", Key::F10, Shift},
        // F1 to F12 are themselves, whatever they send.
        {"KEY_F(1)", "\x1b[[A", Key::F1, NoModifier},
        {"KEY_F(12)", "\x1b[24~", Key::F12, NoModifier},
        // Without a sequence: xterm's numbering.
        {"KEY_F(19)", "", Key::F7, Shift},
        {"KEY_F(43)", "", Key::F7, Ctrl | Shift},
    };
    for (const Case& c : cases) {
        InputEvent event;
        ASSERT_TRUE(keyFromName(c.name, c.sequence, event)) << c.name << " " << c.sequence + 1;
        EXPECT_EQ(event.key, c.key) << c.name << " " << c.sequence + 1;
        EXPECT_EQ(event.modifiers, c.modifiers) << c.name << " " << c.sequence + 1;
    }
}

TEST(TerminalKeysTest, KeypadKeysGiveTheirCharacters)
{
    struct Case {
        const char* name;
        unsigned char character;
    };
    // A1, B2 and C3 name places on the pad by row and column, counted from the top left: A1 is 7,
    // B2 is 5 and C3 is 3. These keys arrive as characters, with Key::None, just as if typed on
    // the main keyboard.
    const Case named[] = {{"KEY_A1", '7'}, {"ka2", '8'},   {"KEY_B2", '5'},  {"KEY_C1", '1'},
                          {"KEY_C3", '3'}, {"kpADD", '+'}, {"kpSUB", '-'},   {"kpMUL", '*'},
                          {"kpDIV", '/'},  {"kpZRO", '0'}, {"kpDOT", '.'}};
    for (const Case& c : named) {
        InputEvent event;
        ASSERT_TRUE(keyFromName(c.name, "", event)) << c.name;
        EXPECT_EQ(event.key, Key::None) << c.name;
        EXPECT_EQ(event.character, c.character) << c.name;
    }
    // As tmux sends them in application mode, and as the kitty protocol does.
    const Case sent[] = {{"Ok", '+'}, {"Om", '-'}, {"Oj", '*'},        {"Oo", '/'},        {"Oq", '1'},
                         {"Op", '0'}, {"Oy", '9'}, {"[57413u", '+'}, {"[57400u", '1'}, {"[57409u", '.'}};
    // After the O, the final letter is the character plus 64: 'k' is 107 and gives 43, '+', while
    // 'q' is 113 and gives 49, '1'. The kitty protocol instead gives each keypad key a number of
    // its own, ended by u.
    for (const Case& c : sent) {
        EscapeSequence sequence;
        InputEvent event;
        ASSERT_TRUE(parseEscapeSequence(c.name, sequence)) << c.name;
        ASSERT_TRUE(keyFromSequence(sequence, event)) << c.name;
        EXPECT_EQ(event.character, c.character) << c.name;
        EXPECT_EQ(event.modifiers, NoModifier) << c.name;
    }
    // Keypad Enter has to be the same key as the main one. OM fits the rule above: 'M' is 77, less
    // 64 is 13, carriage return.
    for (const char* enter : {"OM", "[57414u"}) {
        EscapeSequence sequence;
        InputEvent event;
        ASSERT_TRUE(parseEscapeSequence(enter, sequence) && keyFromSequence(sequence, event)) << enter;
        EXPECT_EQ(event.key, Key::Enter) << enter;
    }
}

TEST(TerminalKeysTest, SequencesTheDescriptionLacksAreRead)
{
    struct Case {
        const char* sequence;
        Key key;
        unsigned char character;
        uint8_t modifiers;
    };
    // The modifier parameter is one more than the sum of Shift 1, Alt 2 and Ctrl 4, so 5 is Ctrl
    // and 1 is none. The two ways of sending a modified letter order their numbers differently:
    // 27;5;109~ has the modifier before the character, 109;5u after it. Both must give 'm' with
    // Ctrl. Characters sent this way go through the code page as well, so 252 becomes 0x81.
    const Case cases[] = {
        {"[1;5C", Key::Right, 0, Ctrl},       {"[1;3D", Key::Left, 0, Alt},      {"[2;5~", Key::Insert, 0, Ctrl},
        {"[3;5~", Key::Delete, 0, Ctrl},      {"[18;2~", Key::F7, 0, Shift},     {"[1;2P", Key::F1, 0, Shift},
        {"[24;3~", Key::F12, 0, Alt},         {"[1~", Key::Home, 0, NoModifier}, {"[4~", Key::End, 0, NoModifier},
        {"OH", Key::Home, 0, NoModifier},     {"OF", Key::End, 0, NoModifier},   {"[Z", Key::BackTab, 0, NoModifier},
        {"[13~", Key::F3, 0, NoModifier},     {"[5;2~", Key::PageUp, 0, Shift},
        // Ctrl+M and Ctrl+I apart from Enter and Tab: modifyOtherKeys, kitty.
        {"[27;5;109~", Key::None, 'm', Ctrl}, {"[109;5u", Key::None, 'm', Ctrl},
        {"[27;5;105~", Key::None, 'i', Ctrl}, {"[105;5u", Key::None, 'i', Ctrl},
        {"[27;3;120~", Key::None, 'x', Alt},  {"[120;3u", Key::None, 'x', Alt},
        {"[13;5u", Key::Enter, 0, Ctrl},      {"[27u", Key::Escape, 0, NoModifier},
        {"[252;1u", Key::None, 0x81, NoModifier}, // ü
    };
    for (const Case& c : cases) {
        EscapeSequence sequence;
        InputEvent event;
        ASSERT_TRUE(parseEscapeSequence(c.sequence, sequence)) << c.sequence;
        ASSERT_TRUE(keyFromSequence(sequence, event)) << c.sequence;
        EXPECT_EQ(event.key, c.key) << c.sequence;
        EXPECT_EQ(event.character, c.character) << c.sequence;
        EXPECT_EQ(event.modifiers, c.modifiers) << c.sequence;
        // A key must not pass for an answer of the terminal, or the key press would be lost.
        EXPECT_EQ(replyOf(sequence), TerminalReply::None) << c.sequence;
    }
    // Either step may refuse these: what counts is that no key comes out, not whether the sequence
    // can be parsed.
    for (const char* notAKey : {"[1;5X", "[99~", "Oz", "[>4;2m"}) {
        EscapeSequence sequence;
        InputEvent event;
        EXPECT_FALSE(parseEscapeSequence(notAKey, sequence) && keyFromSequence(sequence, event)) << notAKey;
    }
    // These must already fail in the parser: nothing at all, an introducer without a final
    // character, a wrong introducer, and a letter among the parameters.
    for (const char* broken : {"", "[", "X1", "[1;a5C", "O"}) {
        EscapeSequence sequence;
        EXPECT_FALSE(parseEscapeSequence(broken, sequence)) << broken;
    }
}

TEST(TerminalKeysTest, CtrlCInterruptsAndCtrlZSuspendsHoweverTheyCame)
{
    // One row holds a predicate and the ways its key can arrive: as a kitty sequence, in the
    // modifyOtherKeys form, and as the plain control character. The letter without Ctrl is the
    // counterexample.
    struct Case {
        bool (*test)(const InputEvent&);
        const char* kitty;
        const char* otherKeys;
        char32_t control;
        char32_t letter;
    };
    // The codes belong together: 99 is 'c' and 99 less 96 is 3; 122 is 'z' and 122 less 96 is 26.
    for (const Case& c : {Case{isInterrupt, "[99;5u", "[27;5;99~", 3, 'c'}, Case{isSuspend, "[122;5u", "[27;5;122~", 26, 'z'}}) {
        for (const char* sent : {c.kitty, c.otherKeys}) {
            EscapeSequence sequence;
            InputEvent event;
            ASSERT_TRUE(parseEscapeSequence(sent, sequence) && keyFromSequence(sequence, event)) << sent;
            EXPECT_TRUE(c.test(event)) << sent;
        }
        InputEvent event;
        ASSERT_TRUE(keyFromCharacter(c.control, event));
        EXPECT_TRUE(c.test(event));
        // The same event is filled again, so the Ctrl left by the control character must be
        // overwritten; otherwise the plain letter would still count as an interrupt or suspend.
        ASSERT_TRUE(keyFromCharacter(c.letter, event));
        EXPECT_FALSE(c.test(event));
        // The letter stays and only the modifiers change: Ctrl together with Alt is a different
        // key, so the predicates may not merely look for Ctrl.
        event.modifiers = Ctrl | Alt;
        EXPECT_FALSE(c.test(event));
    }
    // The two predicates must also be told apart by letter: Ctrl+Z is no interrupt.
    InputEvent suspend;
    ASSERT_TRUE(keyFromCharacter(26, suspend));
    EXPECT_FALSE(isInterrupt(suspend));
}

TEST(TerminalKeysTest, AnswersToTheDevicesQuestionsAreKnown)
{
    // The question mark makes the reply: ?1;2c is an answer about device attributes, while 1;2c is
    // none. For the keyboard query the number does not matter, as both ?0u and ?1u show that the
    // protocol is known.
    struct Case {
        const char* sequence;
        TerminalReply reply;
    } cases[] = {{"[?1u", TerminalReply::KittyKeyboard},
                 {"[?0u", TerminalReply::KittyKeyboard},
                 {"[?1;2c", TerminalReply::DeviceAttributes},
                 {"[?6c", TerminalReply::DeviceAttributes},
                 {"[1;2c", TerminalReply::None}};
    for (const Case& c : cases) {
        EscapeSequence sequence;
        ASSERT_TRUE(parseEscapeSequence(c.sequence, sequence)) << c.sequence;
        EXPECT_EQ(replyOf(sequence), c.reply) << c.sequence;
        InputEvent event;
        // An answer must not yield a key, or the program would see input nobody typed. For the
        // last case only the missing reply is checked.
        if (c.reply != TerminalReply::None) {
            EXPECT_FALSE(keyFromSequence(sequence, event)) << c.sequence;
        }
    }
}

} // namespace
