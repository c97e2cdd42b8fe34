/*
 * Takes the node settings dialog through one long session: adding a node, refusing bad input and
 * saving with OK. Passwords are looked for in the text of the whole screen, where they must not
 * appear, and in the stored settings, where they must. Later steps rely on earlier ones, and the
 * recorded message boxes are compared at the end.
 */
#include "dialogs/ConfigurationDialogFixture.h"

#include "config/NodeSetting.h"
#include "dialogs/NodeSettingsDialog.h"
#include "platform/screen/CodePage.h"
#include "resources/dialogs/DialogIds.h"

#include <string>

namespace {

class NodeSettingsDialogTest : public ConfigurationDialogFixture {
protected:
    // Joins all rows, each ended by a line break, so that a search covers every window on the
    // screen and can still be limited to one row.
    std::string screen()
    {
        std::string all;
        for (int row = 0; row < device.rows(); ++row)
            all += device.rowText(row) + "\n";
        return all;
    }
    // Puts each stored node into one string, such as 1:105/42|ZWEITES|update, with an empty last
    // part if updates are off.
    std::vector<std::string> settings() const
    {
        std::vector<std::string> shown;
        for (const NodeSetting* member = config.nodeSettings.first(); member; member = member->next) {
            const auto* setting = member;
            shown.push_back(std::string(setting->nodeAddress) + "|" + setting->password + "|" +
                            (setting->updateRequests ? "update" : ""));
        }
        return shown;
    }
};

TEST_F(NodeSettingsDialogTest, NodesAreEditedOnCopiesAndTheirPasswordsNeverShow)
{
    config.nodeSettings.append(new NodeSetting("2:5020/2", "GEHEIM", true));
    open([&] { return runNodeSettingsDialog(HWND_DESKTOP, config); });
    // The list shows eight stars for passwords of six and of seven letters alike, so a line does
    // not give away the length.
    EXPECT_EQ(item(nodeSettingsListBox, 0), "2:5020/2              Passwort ********   Update-Requests");
    EXPECT_EQ(text(staleFlagHoursField), "12");

    press(addButton);
    setText(nodeAddressField, "1:105/42");
    setText(requestPasswordField, "ZWEITES");
    click(updateRequestsCheckBox);
    // Taken while the password is still in its field, with the list dialog open underneath.
    const std::string shown = screen();
    EXPECT_EQ(shown.find("ZWEITES"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("GEHEIM"), std::string::npos) << shown;
    const size_t label = shown.find("Request-Passwort");
    ASSERT_NE(label, std::string::npos) << shown;
    // The field itself shows one star per letter: seven for ZWEITES, then a blank. The label has
    // 16 characters and the field starts 3 further on, which gives 19; with eight stars the match
    // would move to 20.
    EXPECT_EQ(shown.substr(label, shown.find('\n', label) - label).find("******* "), 19u) << shown;

    // What a request line cannot carry is refused where it is typed.
    setMessageBoxResponder([](const MessageBoxRecord&) { return MBID_OK; });
    setText(nodeAddressField, "2:BIG/");
    press(DID_OK);
    EXPECT_TRUE(stillOpen());
    setText(nodeAddressField, "1:105/42");
    setText(requestPasswordField, "ZWEI WORTE");
    press(DID_OK);
    EXPECT_TRUE(stillOpen());
    setText(requestPasswordField, "ZWEITES");
    press(DID_OK);
    ASSERT_EQ(itemCount(nodeSettingsListBox), 2);
    EXPECT_EQ(item(nodeSettingsListBox, 1), "1:105/42              Passwort ********   Update-Requests");
    EXPECT_EQ(settings(), std::vector<std::string>{"2:5020/2|GEHEIM|update"}) << "a copy until OK";

    // A text that is no number keeps the dialog open, so the same session can go on with 48.
    setText(staleFlagHoursField, "viele");
    press(DID_OK);
    EXPECT_TRUE(stillOpen());
    setText(staleFlagHoursField, "48");
    EXPECT_EQ(ok(), DID_OK);
    EXPECT_EQ(settings(), (std::vector<std::string>{"2:5020/2|GEHEIM|update", "1:105/42|ZWEITES|update"}));
    EXPECT_EQ(config.staleFlagHours, 48u);
    EXPECT_EQ(config.modified, 0u) << "the configuration file does not hold them";

    std::vector<std::string> boxes;
    for (const MessageBoxRecord& box : recordedMessageBoxes())
        boxes.push_back(box.caption + "|" + box.text);
    // Three refusals and exactly three boxes, in the order of the input. The accepted entries
    // raised none.
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "Adress-Fehler...|\"2:BIG/\" ist keine Node-Adresse (Zone:Netz/Node)!",
                         "Format Fehler...|Ein Request-Passwort darf weder Leerzeichen noch Steuerzeichen enthalten!",
                         utf8ToCp437("Format Fehler...|Die Stunden müssen eine Zahl von 0 bis 87600 sein!")}));
}

} // namespace
