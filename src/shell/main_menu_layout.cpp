#include "shell/main_menu_layout.h"

const TMainMenuEntry MainMenuLayout[] = {
    { "Configuration1", "Device Information", nullptr, true, false },
    { "NASAgentTable1", nullptr, "Configuration1", true, true },
    { "VolumeInformation1", nullptr, "Configuration1", true, true },
    { "SystemInformation1", nullptr, "Configuration1", true, true },
    { "DiskInformation1", nullptr, "Configuration1", true, true },
    { "RAIDInformation1", nullptr, "Configuration1", false, true },
    { "iSCSIInformation1", nullptr, "Configuration1", false, true },
    { "N1", "-", "Configuration1", true, false },
    { "DistributedFileSystem1", nullptr, "Configuration1", true, true },
    { "NetworkFileSystemTable1", nullptr, "Configuration1", true, true },
    { "VolumeSnapShot1", nullptr, "Configuration1", true, true },
    { "VirtualVolumeTable1", nullptr, "Configuration1", true, true },
    { "N2", "-", "Configuration1", true, false },
    { "iSOTable1", nullptr, "Configuration1", true, true },
    { "LogServerTable1", nullptr, "Configuration1", true, true },
    { "UPSTable1", nullptr, "Configuration1", true, true },
    { "ICSISTagetTable1", nullptr, "Configuration1", true, true },
    { "iSCSILUNTable1", nullptr, "Configuration1", true, true },
    { "iSCSIACLTable1", nullptr, "Configuration1", true, true },
    { "AMAZONS3Table1", nullptr, "Configuration1", true, true },
    { "ConnectionTable1", nullptr, "Configuration1", false, true },
    { "PortForwardingTable1", nullptr, "Configuration1", false, true },
    { "Help1", "Help", nullptr, true, false },
    { "Help2", "Help", "Help1", false, false },
    { "About1", "About", "Help1", true, false },
    { "RefreshPanel2", "Refresh", nullptr, true, false },
};

const int MainMenuLayoutCount = sizeof(MainMenuLayout) / sizeof(MainMenuLayout[0]);
