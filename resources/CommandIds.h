/*
 * Gives each user command one number that menus and accelerator entries can both name, so a key
 * press and a menu choice reach the same handler. The numbers have gaps and are not declared in
 * ascending order, so check the whole list before taking a new one. The fixed commands end at
 * 5166, well below the base of 10000 to which a view's thread id is added: thread 3 gives 10003,
 * which cannot be mistaken for a fixed command.
 */
#pragma once

#include "platform/pm/PmTypes.h"

// The commands of the menus, the pop-up menu and the accelerator tables.
// Where two windows share an id, the command does the same thing to the
// window's own list.

inline constexpr USHORT exitCommand = 5100;
inline constexpr USHORT configurePathsCommand = 5103;
inline constexpr USHORT configureFileListsCommand = 5104;
inline constexpr USHORT saveConfigurationCommand = 5105;
inline constexpr USHORT configureUserCommand = 5106;
inline constexpr USHORT configurePackersCommand = 5107;
inline constexpr USHORT saveListCommand = 5108;
inline constexpr USHORT searchCommand = 5110;
inline constexpr USHORT repeatSearchCommand = 5111;
// The history table binds this to F12, while the main window's table leaves that key out.
inline constexpr USHORT showMainWindowCommand = 5112;
inline constexpr USHORT showRequestWindowCommand = 5113;
inline constexpr USHORT loadListCommand = 5114;
inline constexpr USHORT jumpToSourceCommand = 5115;
inline constexpr USHORT manualRequestCommand = 5116;
inline constexpr USHORT configureAutoRequestsCommand = 5118;
inline constexpr USHORT runAutoRequestsCommand = 5119;
inline constexpr USHORT configureMiscellaneousCommand = 5120;
inline constexpr USHORT configureFontCommand = 5121;
inline constexpr USHORT autoRequestFromListCommand = 5123;
inline constexpr USHORT openListCommand = 5124;
// Bound to Space in both the main and the history table, so a handler has to act on the list of
// the window that received it.
inline constexpr USHORT toggleMarkCommand = 5125;
inline constexpr USHORT markAllCommand = 5126;
inline constexpr USHORT unmarkAllCommand = 5127;
inline constexpr USHORT markRequestCommand = 5128;
inline constexpr USHORT discardRequestCommand = 5129;
inline constexpr USHORT writeRequestCommand = 5130;
inline constexpr USHORT loadRequestListCommand = 5131;
inline constexpr USHORT saveMarkedAsRequestListCommand = 5133;
inline constexpr USHORT writeMarkedRequestsCommand = 5134;
inline constexpr USHORT discardMarkedRequestsCommand = 5135;
inline constexpr USHORT cascadeWindowsCommand = 5138;
inline constexpr USHORT tileWindowsCommand = 5139;
inline constexpr USHORT editEntryCommand = 5140;
inline constexpr USHORT removeEntryCommand = 5141;
inline constexpr USHORT insertEntryCommand = 5142;
inline constexpr USHORT configureRequestFlagsCommand = 5143;
// The main table tells this from searchCommand by the Control key alone: F7 gives 5110, Ctrl+F7
// gives 5144.
inline constexpr USHORT searchRequestsCommand = 5144;
inline constexpr USHORT configureFilesBbsCommand = 5145;
inline constexpr USHORT configureNodesCommand = 5160;
inline constexpr USHORT showHistoryWindowCommand = 5161;
inline constexpr USHORT showHistoryLineCommand = 5162;
inline constexpr USHORT requestAgainCommand = 5163;
inline constexpr USHORT removeHistoryEntryCommand = 5164;
// Ctrl+Delete in the history window, where plain Delete sends removeHistoryEntryCommand.
inline constexpr USHORT removeMarkedHistoryCommand = 5165;
inline constexpr USHORT configureTrackingCommand = 5166;
// The numbering steps back here from 5166 to 5146, so the last line of the list does not hold the
// highest number.
inline constexpr USHORT saveDescriptionCommand = 5146;
inline constexpr USHORT saveMarkedDescriptionsCommand = 5147;
inline constexpr USHORT blockBeginCommand = 5149;
inline constexpr USHORT blockEndCommand = 5150;
inline constexpr USHORT copyBlockCommand = 5151;
inline constexpr USHORT areaSearchCommand = 5152;
inline constexpr USHORT repeatAreaSearchCommand = 5153;

// The "~Fenster" item of a view window: this plus the view's thread id.
inline constexpr ULONG firstViewCommand = 10000;
