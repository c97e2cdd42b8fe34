#pragma once

// Runs the configuration dialogs on the headless device, each modally on a
// thread of its own as the main window runs them, and works their controls
// from the test as a user would: texts typed into fields, boxes checked,
// buttons pressed.

#include "support/DialogDriver.h"
#include "support/DialogFixture.h"

#include "config/Configuration.h"
#include "platform/pm/MessageBox.h"
#include "resources/StringTable.h"
#include "resources/dialogs/DialogTemplates.h"

#include <memory>
#include <string>

class ConfigurationDialogFixture : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        registerStringTable();
        registerDialogTemplates();
        clearRecordedMessageBoxes();
    }
    void TearDown() override
    {
        setMessageBoxResponder(nullptr);
        DialogFixture::TearDown();
    }

    // Starts the dialog and waits until it is shown.
    void open(std::function<ULONG()> run)
    {
        dialogRun = std::make_unique<ModalRun>(std::move(run));
        settle();
    }
    // Ends the dialog with its OK or Cancel button; its result.
    ULONG ok() { return end(DID_OK); }
    ULONG cancel() { return end(DID_CANCEL); }
    ULONG end(USHORT button)
    {
        press(button);
        EXPECT_TRUE(dialogRun->finish()) << "the dialog did not end";
        return dialogRun->result();
    }
    // Whether the dialog is still open after a press.
    bool stillOpen() { return WinIsWindowVisible(shownDialog()); }

    // On the dialog on top: the nested one while it runs.
    void press(USHORT button)
    {
        pressDialogButton(button);
        settle();
    }
    void setText(USHORT id, const std::string& text)
    {
        setDialogText(id, text);
        settle();
    }
    static std::string text(USHORT id) { return dialogText(id); }
    // A check box or radio button clicked as the user does.
    void click(USHORT id)
    {
        WinSendDlgItemMsg(shownDialog(), id, BM_CLICK, 0, 0);
        settle();
    }
    bool checked(USHORT id) { return SHORT1FROMMR(WinSendDlgItemMsg(shownDialog(), id, BM_QUERYCHECK, 0, 0)) == 1; }
    bool enabled(USHORT id) { return WinIsWindowEnabled(WinWindowFromID(shownDialog(), id)); }
    void select(USHORT list, SHORT index)
    {
        WinSendDlgItemMsg(shownDialog(), list, LM_SELECTITEM, MPFROMSHORT(USHORT(index)), MPFROMSHORT(TRUE));
        settle();
    }
    std::string item(USHORT list, SHORT index)
    {
        char buffer[256] = "";
        WinSendDlgItemMsg(shownDialog(), list, LM_QUERYITEMTEXT, MPFROM2SHORT(USHORT(index), sizeof buffer),
                          MPFROMP(buffer));
        return buffer;
    }
    SHORT itemCount(USHORT list)
    {
        return SHORT(SHORT1FROMMR(WinSendDlgItemMsg(shownDialog(), list, LM_QUERYITEMCOUNT, 0, 0)));
    }
    SHORT selection(USHORT list)
    {
        return SHORT(
            SHORT1FROMMR(WinSendDlgItemMsg(shownDialog(), list, LM_QUERYSELECTION, MPFROMSHORT(USHORT(LIT_FIRST)), 0)));
    }

    Configuration config;
    std::unique_ptr<ModalRun> dialogRun;
};
