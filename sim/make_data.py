#!/usr/bin/env python3
"""Writes the simulated ARX-7300-02's private MIB as a data file.

    sim/make_data.py [--connection-rows N] [OUTPUT]
                                   (default: 1000 rows, sim/data/arx-7300-02.txt)

The output is deterministic: the same script always writes the same file, so
the file is kept in the repository and regenerated only when this changes.
--connection-rows writes a Connection Table of N rows instead (its first
rows are those of the kept file), for benchmarks of big tables; such files
are written where they are needed and not kept.
"""

import argparse
import datetime
import os
import sys

BASE = "1.3.6.1.4.1.64999.50.1.1.1.1"
SCRATCH = BASE + ".99.1"

OUT = []


def emit(oid, type_name, value):
    text = str(value)
    if type_name == "STRING" and (text == "" or text != text.strip() or text.startswith('"')):
        text = '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'
    OUT.append("%s %s %s" % (oid, type_name, text))


def table(number, title, rows, integer_columns=()):
    """One table: rows are lists of the values of columns 2.., column 1 is the index."""
    OUT.append("")
    OUT.append("# Table %d: %s, %d rows" % (number, title, len(rows)))
    if not rows:
        return
    width = len(rows[0]) + 1
    for column in range(1, width + 1):
        for index, row in enumerate(rows, 1):
            oid = "%s.%d.1.%d.%d" % (BASE, number, column, index)
            if column == 1:
                emit(oid, "INTEGER", index)
            else:
                kind = "INTEGER" if column in integer_columns else "STRING"
                emit(oid, kind, row[column - 2])


def system_rows():
    rows = []
    for unit, fan, temp in (("A", "2400 RPM", "41 C"), ("B", "2350 RPM", "43 C")):
        rows.append([
            "ARX-7300-02-" + unit, "2.3.1 build 20261101", "Bonding (Active-Backup)",
            fan, temp, "None", "Enabled", "Disabled", "Enabled", "Enabled",
            "Disabled", "Disabled", "Enabled", "Enabled", "Enabled", "Disabled",
        ])
    return rows


def disk_rows():
    models = ["WDC WD20EFRX-68EUZN0", "ST2000VN004-2E4164"]
    rows = []
    for n in range(1, 9):
        state = "Normal" if n != 6 else "Warning"
        rows.append(["Disk %d" % n, models[n % 2], "%d C" % (33 + n % 4), "1.8 TB", state])
    return rows


def raid_volume_rows():
    # Read by two windows: columns 2-6 as RAID (ID, Level, State, Size, Free
    # Space), columns 2-8 as volume; column 2 is the RAID ID, an INTEGER.
    return [
        [1, "RAID 5", "Healthy", "10.9 TB", "6.2 TB", "6.0 TB", "Normal"],
        [2, "RAID 1", "Healthy", "1.8 TB", "1.1 TB", "1.1 TB", "Normal"],
        [3, "RAID 0", "Degraded", "3.6 TB", "3.5 TB", "3.4 TB", "Degraded"],
    ]


def iscsi_snapshot_rows():
    # iSCSI information reads columns 1-5, the snapshot window all seven.
    rows = []
    for n, (volume, size, state) in enumerate(
            (("RAID5_Vol1", "500 GB", "Online"), ("RAID5_Vol1", "1.0 TB", "Online"),
             ("RAID1_Vol2", "200 GB", "Offline"), ("RAID0_Vol3", "750 GB", "Online")), 1):
        rows.append(["iqn.2026-12.com.example:target%d" % n, volume, size, state,
                     "Daily 02:00", "/snapshots/%s/snap-2026121%d" % (volume.lower(), n)])
    return rows


def dfs_rows():
    return [
        ["dfs_projects", "192.168.10.21", "projects"],
        ["dfs_archive", "192.168.10.22", "archive/2026"],
        ["dfs_media", "fileserver2.example.com", "media"],
    ]


def nfs_rows():
    return [
        ["/raid0/data/public", "192.168.10.0/24", "Read/Write", "Yes", "Active"],
        ["/raid0/data/backup", "192.168.10.30", "Read Only", "Yes", "Active"],
        ["/raid1/data/vm", "192.168.20.0/24", "Read/Write", "No", "Active"],
        ["/raid1/data/old", "192.168.10.99", "Read Only", "Yes", "Inactive"],
    ]


def log_server_rows():
    return [
        ["syslog-main", "/var/log/messages", "Enabled"],
        ["syslog-audit", "/var/log/audit.log", "Disabled"],
    ]


def ups_rows():
    return [
        ["USB UPS", "SmartPower 1500VA", "Example Power Inc.", "100 %", "On Line",
         "192.168.10.5", "192.168.10.0/24"],
        ["Network UPS", "SmartPower 3000VA RM", "Example Power Inc.", "87 %", "On Battery",
         "192.168.10.6", "192.168.10.5"],
    ]


def virtual_volume_rows():
    return [
        ["vvol_office", "office", "Connected", "2.0 TB"],
        ["vvol_backup", "backup", "Connected", "4.0 TB"],
        ["vvol_remote", "remote_share", "Disconnected", "1.0 TB"],
    ]


def iscsi_target_rows():
    return [["iqn.2026-12.com.example:target%d" % n, "Enabled" if n != 4 else "Disabled"]
            for n in range(1, 5)]


def lun_rows():
    rows = []
    for n in range(5):
        rows.append(["lun%d" % n, "RAID5_Vol1" if n < 3 else "RAID1_Vol2", "%d GB" % (100 * (n + 1)),
                     "Online" if n != 4 else "Offline", "iqn.2026-12.com.example:target%d" % (n % 4 + 1)])
    return rows


CONNECTION_ROWS = 1000
FIRST_CONNECTION = datetime.datetime(2026, 12, 12, 9, 15, 2)


def connection_rows(count=CONNECTION_ROWS):
    services = ["CIFS", "FTP", "AFP", "NFS", "HTTP", "WebDAV", "iSCSI", "SSH"]
    rows = []
    for n in range(count):
        stamp = (FIRST_CONNECTION + datetime.timedelta(seconds=n * 37)).strftime("%Y-%m-%d %H:%M:%S")
        service = services[n % len(services)]
        # 250 addresses a subnet; past 192.168.255.x the clients come from 10.x.
        subnet = n // 250
        if subnet < 246:
            ip = "192.168.%d.%d" % (10 + subnet, n % 250 + 2)
        else:
            ip = "10.%d.%d.%d" % (subnet // 256, subnet % 256, n % 250 + 2)
        user = "admin" if n % 17 == 0 else "user%03d" % (n % 120 + 1)
        computer = "PC-%04d" % (n % 300 + 1)
        if service in ("CIFS", "AFP", "WebDAV"):
            resource = "\\\\ARX7300\\share%02d" % (n % 12 + 1)
        elif service == "iSCSI":
            resource = "iqn.2026-12.com.example:target%d" % (n % 4 + 1)
        else:
            resource = "/raid0/data/share%02d" % (n % 12 + 1)
        rows.append([stamp, service, ip, user, computer, resource])
    return rows


def port_forwarding_rows():
    return [
        ["Yes", "OK", "HTTP", "TCP", "8080", "80"],
        ["Yes", "OK", "HTTPS", "TCP", "8443", "443"],
        ["Yes", "OK", "FTP", "TCP", "2121", "21"],
        ["No", "Disabled", "SSH", "TCP", "2222", "22"],
        ["Yes", "Failed", "NFS", "UDP", "2049", "2049"],
        ["Yes", "OK", "iSCSI", "TCP", "3260", "3260"],
    ]


def build(connections=CONNECTION_ROWS):
    del OUT[:]
    OUT.append("# ARX-7300-02 private MIB, written by sim/make_data.py: edit that, not this.")
    OUT.append("# Lines: OID TYPE VALUE (see sim/README.md).")
    OUT.append("")
    OUT.append("# Objects that accept sets: the system table's Name column and the scratch objects.")
    OUT.append("@writable %s.2.1.2" % BASE)
    OUT.append("@writable %s" % SCRATCH)
    OUT.append("")
    OUT.append("# Agent version")
    emit(BASE + ".1.0", "STRING", "ARX-7300-02 Agent V2.3.1")
    table(2, "system", system_rows())
    table(3, "disk", disk_rows())
    table(4, "volume (RAID reads columns 1-6)", raid_volume_rows(), integer_columns=(2,))
    table(5, "iSCSI information (snapshots read all 7 columns)", iscsi_snapshot_rows())
    table(6, "distributed file system", dfs_rows())
    table(7, "network file system", nfs_rows())
    table(8, "ISO images", [])
    table(9, "log server", log_server_rows())
    table(10, "UPS", ups_rows())
    table(11, "virtual volume", virtual_volume_rows())
    table(12, "iSCSI target", iscsi_target_rows())
    table(13, "iSCSI LUN", lun_rows())
    table(14, "iSCSI ACL", [])
    table(15, "Amazon S3", [])
    table(16, "connection", connection_rows(connections))
    table(17, "port forwarding", port_forwarding_rows())
    OUT.append("")
    OUT.append("# Scratch objects for write tests")
    emit(SCRATCH + ".1.0", "INTEGER", 42)
    emit(SCRATCH + ".2.0", "STRING", "scratch text")
    emit(SCRATCH + ".3.0", "OCTET", "00 01 02 ff")
    return "\n".join(OUT) + "\n"


def row_count(text):
    try:
        count = int(text)
    except ValueError:
        count = -1
    if count < 0:
        raise argparse.ArgumentTypeError("not a number of rows: %r" % text)
    return count


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(prog="sim/make_data.py",
                                     description="Writes the simulated agent's data file.")
    parser.add_argument("--connection-rows", type=row_count, default=CONNECTION_ROWS, metavar="N",
                        help="rows of the Connection Table (default %d)" % CONNECTION_ROWS)
    parser.add_argument("output", nargs="?", default=os.path.join(here, "data", "arx-7300-02.txt"),
                        help="the file to write (default: sim/data/arx-7300-02.txt)")
    args = parser.parse_args()
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "w", encoding="latin-1", newline="\n") as f:
        f.write(build(args.connection_rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
