#include "catalogue/device_tables.h"

#include <deque>

namespace {

// The agent version group: one scalar, object 1 under the root.
constexpr UISnmpVarDef AgentVersionDefs[] = {
    { "1.3.6.1.4.1.64999.50.1.1.1.1.1", "Version", SYNTAX_DISPLAYSTR, ACCESS_READONLY },
    {},
};

// One device table as the menu lists it. Column 1 is the index ("Number",
// not accessible, integer); every other column is a read-only display
// string except the one integer column, when the table has one.
struct TableSource {
    const char* MenuItemName;
    const char* MenuCaption;
    int TableNumber;
    int IntegerColumn; // 0 = none
    std::vector<const char*> Captions;
};

// Menu order. The RAID and volume tables share table 4 and the iSCSI
// information and volume snapshot tables share table 5: the agent serves
// them so, and the captions below are the device's own spellings.
const std::vector<TableSource>& TableSources()
{
    static const std::vector<TableSource> sources = {
        { "VolumeInformation1", "Volume Information Table", 4, 0,
            { "Number", "Name", "Encryption", "File System Type", "Raid Level", "Size", "Free Space",
                "State" } },
        { "SystemInformation1", "System Information Table", 2, 0,
            { "Number", "Name", "Firmware Version", "Net Type", "Fan Speed", "Temperature", "Printer Name",
                "CIFS", "FTP Server", "NFS Server", "DFS Server", "Quota", "AFP", "Web DAV",
                "Web File Server", "ISCSI Target", "ISNS" } },
        { "DiskInformation1", "Disk Information Table", 3, 0,
            { "Number", "Name", "Model", "Temperature", "Capacity", "State" } },
        { "RAIDInformation1", "RAID Information Table", 4, 2,
            { "Number", "ID", "Level", "State", "Size", "Free Space" } },
        { "iSCSIInformation1", "iSCSI Information Table", 5, 0,
            { "Number", "Targe Name", "Volume", "Size", "State" } },
        { "DistributedFileSystem1", "Distributed File System Table", 6, 0,
            { "Number", "Local Share Name", "Host", "Remote Share Folder" } },
        { "NetworkFileSystemTable1", "Network File System Table", 7, 0,
            { "Number", "Mount Path", "Host", "Permission", "Root Squash", "State" } },
        { "VolumeSnapShot1", "Volume Snapshot Table", 5, 0,
            { "Number", "Volume", "Name", "Schedule", "Count", "State", "Path" } },
        { "VirtualVolumeTable1", "Virtual Volume Table", 11, 0,
            { "Number", "Name", "Share Folder", "State", "Size" } },
        { "iSOTable1", "ISO Information Table", 8, 0, { "Number", "Share Name", "Path", "State" } },
        { "LogServerTable1", "Log Server Table", 9, 0, { "Number", "Rule Name", "Log Files", "State" } },
        { "UPSTable1", "UPS Information Table", 10, 0,
            { "Number", "Device Information", "Product", "Manufacturer", "Battery", "State", "Server IP",
                "Allowed IP" } },
        { "ICSISTagetTable1", "iSCSI Taget Table", 12, 0, { "Number", "IQN", "State" } },
        { "iSCSILUNTable1", "iSCSI LUN Table", 13, 0,
            { "Number", "Name", "Volume", "Size", "State", "Mapping" } },
        { "iSCSIACLTable1", "iSCSI ACL Table", 14, 0, { "Number", "Name", "Initiator" } },
        { "AMAZONS3Table1", "AMAZON S3 Table", 15, 0,
            { "Number", "Task", "Schedule", "State", "Enable", "Backup Now", "Restore" } },
        { "ConnectionTable1", "Connection Table", 16, 0,
            { "Number", "Date Time", "Service Type", "IP Address", "User", "Computer Name",
                "Used Resources" } },
        { "PortForwardingTable1", "Port Forwarding Table", 17, 0,
            { "Number", "Enable", "Status", "Service", "Protocol", "External Port", "Internal Port" } },
    };
    return sources;
}

// The built catalogue. The OID texts and the arrays sit in deques, which
// never move their elements, so the pointers the definitions hold stay valid
// while more tables are added; the whole is built in place and never moved.
class Catalogue {
public:
    Catalogue()
    {
        Tables.push_back(TableDefinition { "NASAgentTable1", "Agent Version Information",
            "Agent Version Information: ", 0, SVT_SV, 0, AgentVersionDefs, 1 });
        for (const TableSource& source : TableSources()) {
            Tables.push_back(TableDefinition { source.MenuItemName, source.MenuCaption,
                std::string(source.MenuCaption) + ": ", source.TableNumber, MVT_FMV, 1, BuildArray(source),
                static_cast<int>(source.Captions.size()) });
        }
    }
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    std::vector<TableDefinition> Tables;

private:
    const UISnmpVarDef* BuildArray(const TableSource& source)
    {
        std::vector<UISnmpVarDef>& defs = m_arrays.emplace_back();
        for (std::size_t i = 0; i < source.Captions.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            const std::string& oid = m_oids.emplace_back(std::string(DeviceMibRoot) + "."
                + std::to_string(source.TableNumber) + ".1." + std::to_string(column));
            const bool isIndex = column == 1;
            defs.push_back(UISnmpVarDef { oid.c_str(), source.Captions[i],
                isIndex || column == source.IntegerColumn ? SYNTAX_INTEGER : SYNTAX_DISPLAYSTR,
                isIndex ? ACCESS_NOTACCESS : ACCESS_READONLY });
        }
        defs.push_back(UISnmpVarDef {});
        return defs.data();
    }

    std::deque<std::string> m_oids;
    std::deque<std::vector<UISnmpVarDef>> m_arrays;
};

const Catalogue& TheCatalogue()
{
    static const Catalogue catalogue;
    return catalogue;
}

} // namespace

const std::vector<TableDefinition>& DeviceTables()
{
    return TheCatalogue().Tables;
}

const TableDefinition* FindTableByCaption(std::string_view menuCaption)
{
    for (const TableDefinition& table : DeviceTables()) {
        if (table.MenuCaption == menuCaption)
            return &table;
    }
    return nullptr;
}

QvSNMPVarList BuildVarList(const TableDefinition& table)
{
    return QvSNMPVarList(table.Defs, table.ItemType, table.KeyCount);
}
