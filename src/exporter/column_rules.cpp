#include "exporter/column_rules.h"

#include <charconv>

namespace exporter {

namespace {

// The unit symbols the agent writes and what each stands for in the base
// unit. The appliance counts storage in binary multiples: a disk of
// 2,000,000,000,000 bytes shows as "1.8 TB", which is 1.8 * 2^40.
struct UnitSymbol {
    Unit ForUnit;
    const char* Symbol;
    double Scale;
};

constexpr double Kibi = 1024.0;

const UnitSymbol UnitSymbols[] = {
    { Unit::Celsius, "C", 1.0 },
    { Unit::Bytes, "B", 1.0 },
    { Unit::Bytes, "KB", Kibi },
    { Unit::Bytes, "MB", Kibi* Kibi },
    { Unit::Bytes, "GB", Kibi* Kibi* Kibi },
    { Unit::Bytes, "TB", Kibi* Kibi* Kibi* Kibi },
    { Unit::Bytes, "PB", Kibi* Kibi* Kibi* Kibi* Kibi },
    { Unit::Rpm, "RPM", 1.0 },
    { Unit::Percent, "%", 0.01 },
};

ColumnRule Index()
{
    return { "Number", ColumnKind::Index, "", Unit::None };
}
ColumnRule Named(const char* caption)
{
    return { caption, ColumnKind::Name, "name", Unit::None };
}
ColumnRule Info(const char* caption, const char* name)
{
    return { caption, ColumnKind::Info, name, Unit::None };
}
ColumnRule State(const char* caption, const char* name)
{
    return { caption, ColumnKind::State, name, Unit::None };
}
ColumnRule Number(const char* caption, const char* name, Unit unit)
{
    return { caption, ColumnKind::Number, name, unit };
}

} // namespace

const std::vector<TableRules>& AllTableRules()
{
    static const std::vector<TableRules> rules = {
        { "Agent Version Information", "agent", { Info("Version", "version") } },
        { "Volume Information Table", "volume",
            { Index(), Named("Name"), Info("Encryption", "encryption"),
                Info("File System Type", "file_system"), Info("Raid Level", "raid_level"),
                Number("Size", "size", Unit::Bytes), Number("Free Space", "free_space", Unit::Bytes),
                State("State", "state") } },
        { "System Information Table", "system",
            { Index(), Named("Name"), Info("Firmware Version", "firmware_version"),
                Info("Net Type", "net_type"), Number("Fan Speed", "fan_speed", Unit::Rpm),
                Number("Temperature", "temperature", Unit::Celsius), Info("Printer Name", "printer_name"),
                State("CIFS", "cifs_state"), State("FTP Server", "ftp_server_state"),
                State("NFS Server", "nfs_server_state"), State("DFS Server", "dfs_server_state"),
                State("Quota", "quota_state"), State("AFP", "afp_state"), State("Web DAV", "web_dav_state"),
                State("Web File Server", "web_file_server_state"),
                State("ISCSI Target", "iscsi_target_state"), State("ISNS", "isns_state") } },
        { "Disk Information Table", "disk",
            { Index(), Named("Name"), Info("Model", "model"),
                Number("Temperature", "temperature", Unit::Celsius),
                Number("Capacity", "capacity", Unit::Bytes), State("State", "state") } },
        { "RAID Information Table", "raid",
            { Index(), Info("ID", "id"), Info("Level", "level"), State("State", "state"),
                Number("Size", "size", Unit::Bytes), Number("Free Space", "free_space", Unit::Bytes) } },
        { "iSCSI Information Table", "iscsi",
            { Index(), Info("Targe Name", "target_name"), Info("Volume", "volume"),
                Number("Size", "size", Unit::Bytes), State("State", "state") } },
        { "Distributed File System Table", "dfs",
            { Index(), Info("Local Share Name", "local_share"), Info("Host", "host"),
                Info("Remote Share Folder", "remote_share_folder") } },
        { "Network File System Table", "nfs",
            { Index(), Info("Mount Path", "mount_path"), Info("Host", "host"),
                Info("Permission", "permission"), Info("Root Squash", "root_squash"),
                State("State", "state") } },
        { "Volume Snapshot Table", "snapshot",
            { Index(), Info("Volume", "volume"), Named("Name"), Info("Schedule", "schedule"),
                Number("Count", "copies_kept", Unit::None), State("State", "state"), Info("Path", "path") } },
        { "Virtual Volume Table", "virtual_volume",
            { Index(), Named("Name"), Info("Share Folder", "share_folder"), State("State", "state"),
                Number("Size", "size", Unit::Bytes) } },
        { "ISO Information Table", "iso",
            { Index(), Info("Share Name", "share"), Info("Path", "path"), State("State", "state") } },
        { "Log Server Table", "log_server",
            { Index(), Info("Rule Name", "rule"), Info("Log Files", "log_files"), State("State", "state") } },
        { "UPS Information Table", "ups",
            { Index(), Info("Device Information", "device"), Info("Product", "product"),
                Info("Manufacturer", "manufacturer"), Number("Battery", "battery", Unit::Percent),
                State("State", "state"), Info("Server IP", "server_ip"), Info("Allowed IP", "allowed_ip") } },
        { "iSCSI Taget Table", "iscsi_target", { Index(), Info("IQN", "iqn"), State("State", "state") } },
        { "iSCSI LUN Table", "iscsi_lun",
            { Index(), Named("Name"), Info("Volume", "volume"), Number("Size", "size", Unit::Bytes),
                State("State", "state"), Info("Mapping", "mapping") } },
        { "iSCSI ACL Table", "iscsi_acl", { Index(), Named("Name"), Info("Initiator", "initiator") } },
        { "AMAZON S3 Table", "s3",
            { Index(), Info("Task", "task"), Info("Schedule", "schedule"), State("State", "state"),
                State("Enable", "enable_state"), Info("Backup Now", "backup_now"),
                Info("Restore", "restore") } },
        { "Connection Table", "connection",
            { Index(), Info("Date Time", "date_time"), Info("Service Type", "service_type"),
                Info("IP Address", "ip_address"), Info("User", "user"),
                Info("Computer Name", "computer_name"), Info("Used Resources", "used_resources") } },
        { "Port Forwarding Table", "port_forwarding",
            { Index(), State("Enable", "enable_state"), State("Status", "status"), Info("Service", "service"),
                Info("Protocol", "protocol"), Info("External Port", "external_port"),
                Info("Internal Port", "internal_port") } },
    };
    return rules;
}

const TableRules* RulesForTable(std::string_view menuCaption)
{
    for (const TableRules& table : AllTableRules())
        if (table.MenuCaption == menuCaption)
            return &table;
    return nullptr;
}

std::string UnitSuffix(Unit unit)
{
    switch (unit) {
    case Unit::None:
        return "";
    case Unit::Celsius:
        return "_celsius";
    case Unit::Bytes:
        return "_bytes";
    case Unit::Rpm:
        return "_rpm";
    case Unit::Percent:
        return "_ratio";
    }
    return "";
}

std::optional<double> ReadDisplayNumber(Unit unit, std::string_view text)
{
    // The number: an optional minus, digits, and a fraction after a point.
    std::size_t end = 0;
    if (end < text.size() && text[end] == '-')
        ++end;
    const std::size_t digitsStart = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    if (end == digitsStart)
        return std::nullopt;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionStart = ++end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        if (end == fractionStart)
            return std::nullopt;
    }
    double value = 0;
    if (std::from_chars(text.data(), text.data() + end, value).ec != std::errc())
        return std::nullopt;

    std::string_view symbol = text.substr(end);
    if (unit == Unit::None)
        return symbol.empty() ? std::optional<double>(value) : std::nullopt;
    if (!symbol.empty() && symbol.front() == ' ')
        symbol.remove_prefix(1);
    for (const UnitSymbol& known : UnitSymbols)
        if (known.ForUnit == unit && symbol == known.Symbol)
            return value * known.Scale;
    return std::nullopt;
}

} // namespace exporter
