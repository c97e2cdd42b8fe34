/*
 * Numbers the German texts so that code can ask for a message by id, with the wording kept in one
 * table. Window titles share the number space with message captions and texts, and later groups
 * start at round numbers such as 6200 or 6300. Many texts are printf-style patterns, so an id also
 * stands for a fixed number, order and type of arguments: changing a pattern means changing the
 * callers that fill it. A new id needs an entry in the table as well.
 */
#pragma once

#include "platform/pm/PmTypes.h"

// Ids of the string table: window titles, and the captions (…Title) and
// texts (…Text) of the messages. The texts stand in StringTable.cpp.

inline constexpr ULONG mainWindowTitle = 5000;
inline constexpr ULONG requestWindowTitle = 5003;

inline constexpr ULONG fileErrorTitle = 6001;
inline constexpr ULONG configurationNotOpenedText = 6002;
inline constexpr ULONG configurationReadErrorText = 6003;
inline constexpr ULONG configurationSaveErrorText = 6004;
inline constexpr ULONG fontErrorTitle = 6005;
inline constexpr ULONG fontNotLoadedText = 6006;
inline constexpr ULONG formatErrorTitle = 6009;
inline constexpr ULONG badPathText = 6010;
inline constexpr ULONG fileMissingText = 6011;
inline constexpr ULONG cannotOpenText = 6012;
inline constexpr ULONG unpackErrorText = 6013;
inline constexpr ULONG readErrorText = 6014;
inline constexpr ULONG outOfMemoryText = 6015;
inline constexpr ULONG memoryErrorTitle = 6016;
inline constexpr ULONG threadErrorTitle = 6017;
inline constexpr ULONG threadStartErrorText = 6018;
inline constexpr ULONG generalErrorTitle = 6019;
inline constexpr ULONG noListMarkedText = 6020;
inline constexpr ULONG informationTitle = 6021;
inline constexpr ULONG searchRunningText = 6022;
inline constexpr ULONG searchResultTitle = 6023;
// Takes the number of matches as %d and ends in a question, so the message needs an answer from
// the user.
inline constexpr ULONG matchesFoundText = 6024;
inline constexpr ULONG noMatchesText = 6025;
inline constexpr ULONG addressErrorTitle = 6026;
inline constexpr ULONG noOwnAddressText = 6027;
inline constexpr ULONG listWithoutAddressText = 6028;
inline constexpr ULONG outboundMissingText = 6029;
inline constexpr ULONG flowFileErrorText = 6030;
inline constexpr ULONG requestFileErrorText = 6031;
inline constexpr ULONG addListTitle = 6032;
inline constexpr ULONG addListText = 6033;
inline constexpr ULONG configurationChangedTitle = 6034;
inline constexpr ULONG saveConfigurationText = 6035;
inline constexpr ULONG resultFileCorruptText = 6036;
inline constexpr ULONG autoRequestResultTitle = 6037;
inline constexpr ULONG autoRequestsQueuedText = 6038;
inline constexpr ULONG requestErrorTitle = 6039;
inline constexpr ULONG nodeBusyText = 6040;
inline constexpr ULONG busyFlagErrorText = 6041;
inline constexpr ULONG cannotWriteText = 6042;
inline constexpr ULONG removeListTitle = 6043;
inline constexpr ULONG removeListText = 6044;
inline constexpr ULONG noRequestMarkedText = 6045;
// Takes three strings and then a number: address, reference file, magic and the difference in
// days.
inline constexpr ULONG removeAutoRequestText = 6046;
inline constexpr ULONG removeAutoRequestTitle = 6047;
inline constexpr ULONG shownListText = 6060;
inline constexpr ULONG saveRunningText = 6061;
inline constexpr ULONG configurationReplacedText = 6062;

// Requests: addresses, batches, busy flags, request names and node settings.
inline constexpr ULONG incompleteAddressText = 6200;
// The leading %s takes a complete message, which stands above the question; %d is the number of
// requests still to be written.
inline constexpr ULONG continueBatchText = 6201;
inline constexpr ULONG requestsNotWrittenText = 6202;
// Takes the file name and then a reason. The reasons below are fragments without a full stop,
// because this pattern supplies it.
inline constexpr ULONG refusedNameText = 6220;
inline constexpr ULONG emptyNameText = 6221;
inline constexpr ULONG blankInNameText = 6222;
inline constexpr ULONG controlCharacterInNameText = 6223;
inline constexpr ULONG pathInNameText = 6224;
inline constexpr ULONG nameTooLongText = 6225;
// Takes the list's name, the number of refused requests and then the text naming them, in that
// order.
inline constexpr ULONG refusedNamesInListText = 6226;
inline constexpr ULONG moreRefusedNamesText = 6227;
inline constexpr ULONG nodeSettingsReadErrorText = 6230;
// The line number comes first and the file name second, unlike the patterns that begin with the
// file.
inline constexpr ULONG nodeSettingsLineErrorText = 6231;
inline constexpr ULONG nodeSettingsSaveErrorText = 6232;
inline constexpr ULONG noNodeSettingsFileText = 6233;
inline constexpr ULONG badNodeAddressText = 6234;
inline constexpr ULONG badPasswordText = 6235;
// The text itself states the range 0 to 87600, so it has to change together with the limit that
// the input is checked against.
inline constexpr ULONG badStaleHoursText = 6236;
inline constexpr ULONG staleFlagTitle = 6240;
// Takes six strings: request, node, flag file, reason, age and owner. The last three are built
// from the fragments that follow.
inline constexpr ULONG staleFlagText = 6241;
inline constexpr ULONG processGoneText = 6242;
inline constexpr ULONG flagTooOldText = 6243;
inline constexpr ULONG ownerRunningText = 6244;
inline constexpr ULONG ownerGoneText = 6245;
inline constexpr ULONG ownerUnknownText = 6246;
inline constexpr ULONG ageDaysText = 6247;
// Takes the hours alone, since the single day is part of the wording: 30 hours read "1 Tag 6
// Std.", with 6 as the one argument. ageDaysText needs two numbers.
inline constexpr ULONG ageOneDayText = 6248;
inline constexpr ULONG ageHoursText = 6249;
inline constexpr ULONG ageMinutesText = 6250;

// The pending requests kept beside the configuration.
inline constexpr ULONG keptRequestsTitle = 6300;
inline constexpr ULONG journalHeldElsewhereText = 6301;
inline constexpr ULONG journalUnavailableText = 6302;
inline constexpr ULONG journalUnreadableText = 6303;
inline constexpr ULONG journalDamagedText = 6304;
inline constexpr ULONG journalWriteFailedText = 6305;

// The history of written requests.
inline constexpr ULONG historyWindowTitle = 6500;
inline constexpr ULONG trackingSaveErrorText = 6501;
inline constexpr ULONG noTrackingFileText = 6502;
inline constexpr ULONG badArrivalDaysText = 6503;

// The search: a result the disk has no room for, lists that could not be read.
inline constexpr ULONG resultDiskFullText = 6400;
inline constexpr ULONG listReadErrorText = 6401;
// Repeats the sentence of noMatchesText and adds how many lists went unread, so an empty result is
// not taken for a complete search.
inline constexpr ULONG listsNotSearchedText = 6402;
