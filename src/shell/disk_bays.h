#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the front panel makes of the Disk Information Table: each disk's
// state as a colour on its bay, the summary the status bar shows and the
// texts a person hovers over or hears. No widget here.

// The drive bays of the front-panel picture, numbered 1 to this from the top.
inline constexpr int FrontPanelBayCount = 8;

enum class DiskStateKind {
    Normal, // green
    Other, // amber: any state that is neither normal nor a failure
    Failure, // red
    Unknown, // grey: no answer yet, or the read failed
};

// The one rule for a disk's state text: "Normal" (any case, blanks around
// it ignored) is normal; a text that holds "fail", "error", "crash", "bad"
// or "degrad" in any case is a failure; every other text, the empty one
// too, is another state.
DiskStateKind ClassifyDiskState(std::string_view state);

// One row of the Disk Information Table.
struct DiskRecord {
    std::string Number; // the index column's text
    std::string State;
    std::string Temperature;
    // Every column of the row as its caption and text, in the table's order.
    std::vector<std::pair<std::string, std::string>> Cells;

    DiskStateKind Kind() const { return ClassifyDiskState(State); }
};

// What the last read of the disks found.
struct DiskReading {
    // False until a read has ended with an answer, and after a read failed.
    bool Answered = false;
    // The library's text of the failure that ended the last read.
    std::string FailureText;
    // When the last read ended ("hh:nn:ss"); empty before the first.
    std::string Time;
    // The table's rows, in the order the agent gave them.
    std::vector<DiskRecord> Disks;
    // The first row of the RAID Information Table, when it was read (the
    // device menu leaves that table out, but the agent serves it).
    bool RaidKnown = false;
    std::string RaidLevel;
    std::string RaidState;
};

// The disk whose number is the bay's number (1 to FrontPanelBayCount);
// null when the table lists none, or nothing is known.
const DiskRecord* DiskInBay(const DiskReading& reading, int bay);
// The disks whose number names no bay of the picture, in the table's order.
std::vector<const DiskRecord*> DisksWithoutBay(const DiskReading& reading);

// How a bay is drawn: its disk's kind; grey while nothing is known. A bay
// the table lists no disk for is Empty.
enum class BayLook { Normal, Other, Failure, Unknown, Empty };
BayLook LookOfBay(const DiskReading& reading, int bay);

// "Disk 3: Normal, 35 C", "Disk 3: unknown" or "Disk 3: no disk".
std::string BayAccessibleName(const DiskReading& reading, int bay);
// The bay's row, one "caption: text" line per column; what is unknown and why.
std::string BayToolTip(const DiskReading& reading, int bay);

// The status bar's summary: "8 disks: 7 normal, 1 failed — 10:00:01" (other
// states counted under their own text in lower case, "1 warning"), "Disks:
// no answer — 10:00:01 (<the library's text>)", "No disks listed —
// 10:00:01"; a second line lists the disks the picture has no bay for.
// Empty before the first read has ended.
std::string DiskSummary(const DiskReading& reading);

// The numbers of the disks that read as failures.
std::set<std::string> FailedDiskNumbers(const DiskReading& reading);
// "Disk 3 failed: Failed" for every disk that reads as a failure now and
// was not among the failed ones before; nothing when the read failed.
std::vector<std::string> NewlyFailedDisks(
    const std::set<std::string>& failedBefore, const DiskReading& reading);

// The two lines of the picture's display: the model, and the first
// RAID's level and state ("----" while unknown).
inline constexpr const char* DisplayFirstLine = "ARX-7300-02";
std::string DisplaySecondLine(const DiskReading& reading);
