#pragma once

#include "platform/pm/PmTypes.h"

// The program's dialogs and the ids of their controls. Controls that stand
// in several dialogs with the same role (the add, edit and remove buttons,
// the node address) have one id.

inline constexpr ULONG pathsDialog = 7000;
inline constexpr ULONG fileListsDialog = 7001;
inline constexpr ULONG fileListEditDialog = 7002;
inline constexpr ULONG userDialog = 7003;
inline constexpr ULONG packersDialog = 7004;
inline constexpr ULONG packerEditDialog = 7005;
inline constexpr ULONG searchProgressDialog = 7007;
inline constexpr ULONG textInputDialog = 7008;
inline constexpr ULONG autoRequestsDialog = 7009;
inline constexpr ULONG autoRequestEditDialog = 7010;
inline constexpr ULONG miscellaneousDialog = 7011;
inline constexpr ULONG fontDialog = 7012;
inline constexpr ULONG requestFlagsDialog = 7013;
inline constexpr ULONG searchDialog = 7014;
inline constexpr ULONG requestSearchDialog = 7015;
inline constexpr ULONG filesBbsDialog = 7016;
inline constexpr ULONG trackingDialog = 7017;
inline constexpr ULONG nodeSettingsDialog = 7200;
inline constexpr ULONG nodeSettingEditDialog = 7201;

// Shared by the list dialogs (7001, 7003, 7004, 7009) and the two entries
// that edit a node.
inline constexpr USHORT removeButton = 7106;
inline constexpr USHORT addButton = 7107;
inline constexpr USHORT editButton = 7118;
inline constexpr USHORT nodeAddressField = 7109;

// 7000, paths.
inline constexpr USHORT outboundPathField = 7100;
inline constexpr USHORT listDirectoryField = 7103;
inline constexpr USHORT binkleyOutboundCheckBox = 7132;

// 7001, the catalogue.
inline constexpr USHORT fileListsListBox = 7105;

// 7002, one catalogue entry.
inline constexpr USHORT listFileField = 7111;
inline constexpr USHORT descriptionField = 7113;
inline constexpr USHORT archiveMemberField = 7115;
inline constexpr USHORT formatStringField = 7117;
inline constexpr USHORT useUnsecureInboundCheckBox = 7167;
inline constexpr USHORT browseButton = 7169;
inline constexpr USHORT scanAreasCheckBox = 7170;
inline constexpr USHORT areaStartMaskField = 7171;
inline constexpr USHORT areaEndMaskField = 7172;

// 7003, the user.
inline constexpr USHORT userNameField = 7120;
inline constexpr USHORT akasComboBox = 7124;

// 7004 and 7005, the archivers.
inline constexpr USHORT packersListBox = 7123;
inline constexpr USHORT packerProgramField = 7125;
inline constexpr USHORT packerOptionsField = 7126;

// 7007, the progress of a search.
inline constexpr USHORT searchedListText = 7128;
inline constexpr USHORT searchExpressionText = 7129;
inline constexpr USHORT matchCountText = 7130;
inline constexpr USHORT progressSlider = 7131;
inline constexpr USHORT stopSearchButton = 1; // "~Suche beenden"

// 7008, the text input.
inline constexpr USHORT textInputLabel = 7133;
inline constexpr USHORT textInputField = 7134;

// 7009 and 7010, the auto-requests.
inline constexpr USHORT autoRequestsListBox = 7135;
inline constexpr USHORT referenceFileField = 7136;
inline constexpr USHORT dayDifferenceField = 7137;
inline constexpr USHORT requestNameField = 7138;
inline constexpr USHORT autoRequestAtStartCheckBox = 7176;

// 7011, miscellaneous settings.
inline constexpr USHORT useRescanSemaphoreCheckBox = 7139;
inline constexpr USHORT rescanSemaphorePathField = 7140;
inline constexpr USHORT useBusyFlagsCheckBox = 7142;
inline constexpr USHORT busyFlagExtensionField = 7143;
inline constexpr USHORT scrollTrackingCheckBox = 7149;
inline constexpr USHORT scanSearchResultsCheckBox = 7173;
inline constexpr USHORT activationOnlyCheckBox = 7175;

// 7012, the font.
inline constexpr USHORT fontsListBox = 7141;
inline constexpr USHORT codePagesListBox = 7174;

// 7013, request flags: the netmail attributes, then the kind of flow file.
inline constexpr USHORT killFlagCheckBox = 7144;
inline constexpr USHORT kfsFlagCheckBox = 7145;
inline constexpr USHORT immFlagCheckBox = 7146;
inline constexpr USHORT dirFlagCheckBox = 7147;
inline constexpr USHORT holdFlagCheckBox = 7148;
inline constexpr USHORT crashFlagCheckBox = 7150;
inline constexpr USHORT crashFlowRadio = 7151;
inline constexpr USHORT directFlowRadio = 7152;
inline constexpr USHORT holdFlowRadio = 7153;
inline constexpr USHORT normalFlowRadio = 7154;

// 7014 and 7015, the searches.
inline constexpr USHORT searchTextField = 7155;
inline constexpr USHORT areaMaskField = 7156;
inline constexpr USHORT caseSensitiveCheckBox = 7157;
inline constexpr USHORT ignoreExtensionCheckBox = 7158;
inline constexpr USHORT discardFoundCheckBox = 7159;
inline constexpr USHORT discardAtFirstMatchRadio = 7160;
inline constexpr USHORT discardAtSearchEndRadio = 7161;

// 7016, FILES.BBS.
inline constexpr USHORT filesBbsNameField = 7162;
inline constexpr USHORT secureInboundField = 7163;
inline constexpr USHORT unsecureInboundField = 7164;
inline constexpr USHORT filesBbsPrefixField = 7165;
inline constexpr USHORT filesBbsIndentField = 7166;
inline constexpr USHORT descriptionLengthField = 7168;

// 7017, how written requests are followed.
inline constexpr USHORT arrivalDaysField = 7170;
inline constexpr USHORT mailerLogField = 7171;

// 7200 and 7201, the settings per node.
inline constexpr USHORT nodeSettingsListBox = 7210;
inline constexpr USHORT staleFlagHoursField = 7211;
inline constexpr USHORT requestPasswordField = 7212;
inline constexpr USHORT updateRequestsCheckBox = 7213;
