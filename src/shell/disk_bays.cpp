#include "shell/disk_bays.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The state as a person reads it; an empty cell says so.
std::string StateText(const DiskRecord& disk)
{
    const std::string_view state = Trimmed(disk.State);
    return state.empty() ? std::string("no state") : std::string(state);
}

std::string DiskLabel(const std::string& number)
{
    return "Disk " + number;
}

std::string BayNumberText(int bay)
{
    return std::to_string(bay);
}

} // namespace

DiskStateKind ClassifyDiskState(std::string_view state)
{
    const std::string lower = Lower(Trimmed(state));
    if (lower == "normal")
        return DiskStateKind::Normal;
    for (const char* failure : { "fail", "error", "crash", "bad", "degrad" })
        if (lower.find(failure) != std::string::npos)
            return DiskStateKind::Failure;
    return DiskStateKind::Other;
}

const DiskRecord* DiskInBay(const DiskReading& reading, int bay)
{
    if (!reading.Answered)
        return nullptr;
    const std::string number = BayNumberText(bay);
    for (const DiskRecord& disk : reading.Disks)
        if (Trimmed(disk.Number) == number)
            return &disk;
    return nullptr;
}

std::vector<const DiskRecord*> DisksWithoutBay(const DiskReading& reading)
{
    std::vector<const DiskRecord*> rest;
    if (!reading.Answered)
        return rest;
    for (const DiskRecord& disk : reading.Disks) {
        bool inBay = false;
        for (int bay = 1; bay <= FrontPanelBayCount && !inBay; ++bay)
            inBay = Trimmed(disk.Number) == BayNumberText(bay);
        if (!inBay)
            rest.push_back(&disk);
    }
    return rest;
}

BayLook LookOfBay(const DiskReading& reading, int bay)
{
    if (!reading.Answered)
        return BayLook::Unknown;
    const DiskRecord* disk = DiskInBay(reading, bay);
    if (!disk)
        return BayLook::Empty;
    switch (disk->Kind()) {
    case DiskStateKind::Normal:
        return BayLook::Normal;
    case DiskStateKind::Failure:
        return BayLook::Failure;
    case DiskStateKind::Other:
    case DiskStateKind::Unknown:
        break;
    }
    return BayLook::Other;
}

std::string BayAccessibleName(const DiskReading& reading, int bay)
{
    const std::string label = DiskLabel(BayNumberText(bay));
    if (!reading.Answered)
        return label + ": unknown";
    const DiskRecord* disk = DiskInBay(reading, bay);
    if (!disk)
        return label + ": no disk";
    std::string name = label + ": " + StateText(*disk);
    if (const std::string_view temperature = Trimmed(disk->Temperature); !temperature.empty())
        name += ", " + std::string(temperature);
    return name;
}

std::string BayToolTip(const DiskReading& reading, int bay)
{
    if (!reading.Answered) {
        std::string tip = DiskLabel(BayNumberText(bay)) + ": unknown";
        if (!reading.FailureText.empty())
            tip += "\nNo answer: " + reading.FailureText;
        return tip;
    }
    const DiskRecord* disk = DiskInBay(reading, bay);
    if (!disk)
        return DiskLabel(BayNumberText(bay)) + ": the Disk Information Table lists no disk for this bay";
    std::string tip;
    for (const auto& [caption, text] : disk->Cells) {
        if (!tip.empty())
            tip += '\n';
        tip += caption + ": " + text;
    }
    return tip;
}

std::string DiskSummary(const DiskReading& reading)
{
    if (reading.Time.empty())
        return {};
    const std::string at = " \u2014 " + reading.Time;
    if (!reading.Answered) {
        std::string summary = "Disks: no answer" + at;
        if (!reading.FailureText.empty())
            summary += " (" + reading.FailureText + ")";
        return summary;
    }
    if (reading.Disks.empty())
        return "No disks listed" + at;

    int normal = 0;
    int failed = 0;
    // Other states in the order they first appear, each under its own text.
    std::vector<std::pair<std::string, int>> others;
    for (const DiskRecord& disk : reading.Disks) {
        switch (disk.Kind()) {
        case DiskStateKind::Normal:
            ++normal;
            break;
        case DiskStateKind::Failure:
            ++failed;
            break;
        case DiskStateKind::Other:
        case DiskStateKind::Unknown: {
            const std::string text = Lower(StateText(disk));
            auto found = std::find_if(
                others.begin(), others.end(), [&](const auto& other) { return other.first == text; });
            if (found == others.end())
                others.emplace_back(text, 1);
            else
                ++found->second;
            break;
        }
        }
    }
    const std::size_t count = reading.Disks.size();
    std::string summary = std::to_string(count) + (count == 1 ? " disk: " : " disks: ");
    std::vector<std::string> parts;
    if (normal > 0)
        parts.push_back(std::to_string(normal) + " normal");
    if (failed > 0)
        parts.push_back(std::to_string(failed) + " failed");
    for (const auto& [text, number] : others)
        parts.push_back(std::to_string(number) + " " + text);
    for (std::size_t i = 0; i < parts.size(); ++i)
        summary += (i == 0 ? "" : ", ") + parts[i];
    summary += at;

    const std::vector<const DiskRecord*> rest = DisksWithoutBay(reading);
    if (!rest.empty()) {
        summary += "\nNo bay on the picture for: ";
        for (std::size_t i = 0; i < rest.size(); ++i)
            summary += (i == 0 ? "" : ", ") + DiskLabel(rest[i]->Number) + " (" + StateText(*rest[i]) + ")";
    }
    return summary;
}

std::set<std::string> FailedDiskNumbers(const DiskReading& reading)
{
    std::set<std::string> failed;
    if (!reading.Answered)
        return failed;
    for (const DiskRecord& disk : reading.Disks)
        if (disk.Kind() == DiskStateKind::Failure)
            failed.insert(disk.Number);
    return failed;
}

std::vector<std::string> NewlyFailedDisks(
    const std::set<std::string>& failedBefore, const DiskReading& reading)
{
    std::vector<std::string> lines;
    if (!reading.Answered)
        return lines;
    for (const DiskRecord& disk : reading.Disks)
        if (disk.Kind() == DiskStateKind::Failure && failedBefore.count(disk.Number) == 0)
            lines.push_back(DiskLabel(disk.Number) + " failed: " + StateText(disk));
    return lines;
}

std::string DisplaySecondLine(const DiskReading& reading)
{
    if (!reading.Answered || !reading.RaidKnown)
        return "----";
    std::string line(Trimmed(reading.RaidLevel));
    const std::string_view state = Trimmed(reading.RaidState);
    if (!state.empty())
        line += (line.empty() ? "" : " ") + std::string(state);
    return line.empty() ? std::string("----") : line;
}
