#include "shell/MainMenuLayout.h"

const TMainMenuEntry MainMenuLayout[] = {
    { "Configuration1", "Device Information", nullptr, true, false },
    { "NASAgentTable1", "Agent Version Information", "Configuration1", true, true },
    { "VolumeInformation1", "Volume Information Table", "Configuration1", true, true },
    { "SystemInformation1", "System Information Table", "Configuration1", true, true },
    { "DiskInformation1", "Disk Information Table", "Configuration1", true, true },
    { "RAIDInformation1", "RAID Information Table", "Configuration1", false, true },
    { "iSCSIInformation1", "iSCSI Information Table", "Configuration1", false, true },
    { "N1", "-", "Configuration1", true, false },
    { "DistributedFileSystem1", "Distributed File System Table", "Configuration1", true, true },
    { "NetworkFileSystemTable1", "Network File System Table", "Configuration1", true, true },
    { "VolumeSnapShot1", "Volume Snapshot Table", "Configuration1", true, true },
    { "VirtualVolumeTable1", "Virtual Volume Table", "Configuration1", true, true },
    { "N2", "-", "Configuration1", true, false },
    { "iSOTable1", "ISO Information Table", "Configuration1", true, true },
    { "LogServerTable1", "Log Server Table", "Configuration1", true, true },
    { "UPSTable1", "UPS Information Table", "Configuration1", true, true },
    { "ICSISTagetTable1", "iSCSI Taget Table", "Configuration1", true, true },
    { "iSCSILUNTable1", "iSCSI LUN Table", "Configuration1", true, true },
    { "iSCSIACLTable1", "iSCSI ACL Table", "Configuration1", true, true },
    { "AMAZONS3Table1", "AMAZON S3 Table", "Configuration1", true, true },
    { "ConnectionTable1", "Connection Table", "Configuration1", false, true },
    { "PortForwardingTable1", "Port Forwarding Table", "Configuration1", false, true },
    { "Help1", "Help", nullptr, true, false },
    { "Help2", "Help", "Help1", false, false },
    { "About1", "About", "Help1", true, false },
    { "RefreshPanel2", "Refresh", nullptr, true, false },
};

const int MainMenuLayoutCount = sizeof(MainMenuLayout) / sizeof(MainMenuLayout[0]);
