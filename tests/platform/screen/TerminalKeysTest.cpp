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
        ASSERT_TRUE(keyFromName(c.name, event)) << c.name;
        EXPECT_EQ(event.key, c.key) << c.name;
        EXPECT_EQ(event.modifiers, c.modifiers) << c.name;
    }
    for (const char* unknown : {"KEY_MOUSE", "kRIT9", "kRIT52", "KEY_F(61)", "KEY_F(0)", "KEY_F(x)", "kFOO5"}) {
        InputEvent event;
        EXPECT_FALSE(keyFromName(unknown, event)) << unknown;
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
    EXPECT_FALSE(keyFromCharacter(U'中', event)) << "code page 437 has no such character";
}

TEST(TerminalKeysTest, FallbackSequencesNameKnownKeys)
{
    std::vector<KeySequence> sequences = fallbackKeySequences();
    auto nameOf = [&](const std::string& sequence) {
        for (const KeySequence& known : sequences)
            if (known.sequence == sequence)
                return known.name;
        return std::string();
    };
    EXPECT_EQ(nameOf("\x1b[1;5C"), "kRIT5");
    EXPECT_EQ(nameOf("\x1b[2;5~"), "kIC5");
    EXPECT_EQ(nameOf("\x1b[3;5~"), "kDC5");
    EXPECT_EQ(nameOf("\x1b[18;2~"), "KEY_F(19)");
    EXPECT_EQ(nameOf("\x1b[18;5~"), "KEY_F(31)");
    EXPECT_EQ(nameOf("\x1b[1;2P"), "KEY_F(13)");
    EXPECT_EQ(nameOf("\x1b[24;3~"), "KEY_F(60)");
    EXPECT_EQ(nameOf("\x1b[1~"), "KEY_HOME");
    for (const KeySequence& known : sequences) {
        InputEvent event;
        EXPECT_TRUE(keyFromName(known.name, event)) << known.name;
    }
}

} // namespace
