/*
 * Keeps each message table as compiled-in texts that a message file can replace, and maps
 * SNMP-layer results and library codes to table entries. Text prefers loaded lines entry by entry
 * and falls back to the built-in ones. A message file must be loaded before texts are read if its
 * wording is wanted, and Reset returns to the built-in texts. QvRaise throws an exception carrying
 * a code's current text, and ReplaceAll fills the placeholders the texts contain.
 */
#include "snmplib/QvMessages.h"

#include "platform/exception.h"
#include "platform/paths.h"

#include <fstream>
#include <iterator>
#include <utility>

// ---------------------------------------------------------------------------
// Message tables

QvMessageTable::QvMessageTable(std::vector<std::string> builtIn) : m_builtIn(std::move(builtIn)) {}

std::string QvMessageTable::Text(int index) const
{
    // A negative index has no entry and gives empty text.
    if (index < 0)
        return {};
    const auto at = static_cast<std::size_t>(index);
    // Loaded lines are tried only after a load; past their end the built-in entry of that index is
    // used.
    if (m_isLoaded && at < m_loaded.size())
        return m_loaded[at];
    return at < m_builtIn.size() ? m_builtIn[at] : std::string();
}

void QvMessageTable::Replace(std::vector<std::string> lines)
{
    if (lines.empty())
        return;
    m_loaded = std::move(lines);
    m_isLoaded = true;
}

void QvMessageTable::Reset()
{
    // Clearing the flag as well makes Text ignore loaded lines again.
    m_loaded.clear();
    m_isLoaded = false;
}

// ---------------------------------------------------------------------------
// Built-in texts

QvMessageTable QvSnmpErrorMessages({
    "(SNMP) Response PDU Too Big!",
    "(SNMP) Variable does not exist!",
    "(SNMP) Cannot modify variable: Bad Value!",
    "(SNMP) Cannot modify object, Read Only!",
    "(SNMP) Cannot perform operation, General Error!",
    "(SNMP) Cannot access variable, No Access!",
    "(SNMP) Cannot create/modify variable, Wrong Type!",
    "(SNMP) Cannot create/set variable, Wrong Length!",
    "(SNMP) Cannot create/set variable, Wrong Encoding!",
    "(SNMP) Cannot create/set variable, Wrong Value!",
    "(SNMP) Cannot create variable, Creation Not Allowed!",
    "(SNMP) Cannot create/set variable, Inconsistent Value!",
    "(SNMP) Cannot create/set variable, Resource Unavailable!",
    "(SNMP) Cannot create/set variable, Commit Failed!",
    "(SNMP) Cannot create/set variable, Undo Failed!",
    "(SNMP) Cannot perform operation, Authorization Error!",
    "(SNMP) Cannot create/set variable, Not Writable!",
    "(SNMP) Cannot create variable, Inconsistent Name!",
});

// Entry i answers SNMP result -1402 - i and library code -201 - i; reordering entries changes
// which result reads which text.
QvMessageTable QvSnmpV3Messages({
    "(SNMPv3) Unsupported Security Model!",
    "(SNMPv3) Message not in Time Window!",
    "(SNMPv3) Received same Message twice!",
    "(SNMPv3) Invalid Message!",
    "(SNMPv3) Invalid EngineID!",
    "(SNMPv3) v3MP not initialized!",
    "(SNMPv3) Parse Error!",
    "(SNMPv3) Received Message with unknown MsgID!",
    "(SNMPv3) Message does not match known message!",
    "(SNMPv3) Community format error!",
    "(SNMPv3) Unknown UserName!",
    "(SNMPv3) Build error!",
    "(SNMPv3) USM: error!",
    "(SNMPv3) Unknown pdu handlers!",
    "(SNMPv3) Unavailable Context!",
    "(SNMPv3) Unknown Context!",
    "(SNMPv3) Report sent!",
});

// Entry i answers result 1401 + i and code -301 - i.
QvMessageTable QvSnmpUsmMessages({
    "(SNMPv3USM) error!",
    "(SNMPv3USM) Configfile write error!",
    "(SNMPv3USM) Unsupported SecurityLevel!",
    "(SNMPv3USM) Unknown SecurityName!",
    "(SNMPv3USM) Encryption error!",
    "(SNMPv3USM) Decryption error!",
    "(SNMPv3USM) Authentication error!",
    "(SNMPv3USM) Authentication failure!",
    "(SNMPv3USM) Parse error!",
    "(SNMPv3USM) Unknown EngineID!",
    "(SNMPv3USM) Message not in TimeWindow!",
    "(SNMPv3USM) Unsupported AuthProtocol!",
    "(SNMPv3USM) Unsupported PrivProtocol!",
    "(SNMPv3USM) Address error!",
});

// Entry i answers result -1 - i and code -401 - i.
QvMessageTable QvSnmpClassMessages({
    "(SNMPClass) Operation failed!",
    "(SNMPClass) Resource unavailable!",
    "(SNMPClass) Internal error!",
    "(SNMPClass) Unsupported function!",
    "(SNMPClass) SNMP request timed out!",
    "(SNMPClass) Received SNMP Response!",
    "(SNMPClass) Received SNMP Notification (trap or inform)!",
    "(SNMPClass) Closing session with outstanding requests!",
    "(SNMPClass)Unknown error code!",
    "(SNMPClass) Class not valid!",
    "(SNMPClass) Invalid Pdu!",
    "(SNMPClass) Invalid Target!",
    "(SNMPClass) Invalid (null) Callback Function!",
    "(SNMPClass) Invalid Request Id!",
    "(SNMPClass) Invalid Notification Id!",
    "(SNMPClass) SNMP Operation not supported on specified Target!",
    "(SNMPClass) Invalid Object Identifier!",
    "(SNMPClass) Invalid Address!",
    "(SNMPClass) Agent indicates error in SNMP request!",
    "(SNMP Class) Transport is not supported!",
    "(SNMPClass) Transport is in use!",
    "(SNMPClass) Transport operation failed!",
    "(SNMPClass) Blocked Mode Shutdown!",
});

// Entry i is the text of code -500 - i, and entry 0 that of code 0, so entry 12 reads for -512.
// Moving an entry changes which code shows it.
QvMessageTable QvLibraryMessages({
    "Ok!",
    "Fail to read SNMP variables from file([FILENAME])!",
    "Bad format at line([LINENO])in SNMP variables file([FILENAME])!",
    "Bad item type at line([LINENO])in SNMP variables file([FILENAME])!",
    "Bad syntax at line([LINENO])in SNMP variables file([FILENAME])!",
    "Bad access type at line([LINENO])in SNMP variables file([FILENAME])!",
    "Cannot create the global ZeVOVA++ session!",
    "Error when loading SNMP engine boots counter!",
    "Error when saving SNMP engine boots counter!",
    "Invalid IP Address or DNS name!",
    "Can't send get-next command for a SNMP variable list with single value!",
    "Bad SNMP syntax!",
    "Null value in the expression!",
    "Bad SNMP syntax in the expression!",
    "Bad key count of SNMP variable list!",
    "Bad item type of SNMP variable list!",
    "Bad item type of associated SNMP variable list!",
    "Bad syntax of the associated SNMP variable's (partial) data!",
    "Bad value of the associated SNMP variable's (partial) data!",
    "Out of range for the bit(byte) index of the associated SNMP variable's (partial) data!",
    "No reference option list for a SNMP variable's (partial) data associating with a optional visual control!",
    "Bad type of the associated visual control!",
    "Count of the associated visual controls is not enough!",
    "No system start time for the time whose data source is the SNMP variable's (partial) data with syntax timeticks!",
    "Count of the value items for the chart's history data is not enough!",
    "Log database is not connected!",
    "Log database field not found!",
    "Bad syntax for the history chart of log!",
    "Unknown error code!",
});

// Entry 0 serves get and entry 1 set; their bracketed placeholders are filled with ReplaceAll.
QvMessageTable QvLogFormats({
    "Get: [ERROR] Request:[VARLIST]. Receive at [TIME].",
    "Set: [ERROR] Request:[VARLIST]. Receive at [TIME].",
});

// Looked up directly by constraint number, so entry 0 is number 0.
QvMessageTable QvConstraintMessages({
    " Ok!",
    " Bad logic operand!",
    " Bad format specifier of edit's constraint!",
    " Empty value is not allowed!",
    " Please enter a string whose length is less than [MAXLEN]!",
    " Please enter a string whose length is [LEN]!",
    " Please enter a hex string whose length is less than [MAXLEN]!",
    " Please enter a hex string whose length is [LEN]!",
    " Please enter a number between [MIN] and [MAX]!",
    " Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
    "Here,the count of the number is less than [MAXCOUNT]!",
    " Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
    "Here,the count of the number is equal to [COUNT]!",
    " Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
    "Here,each number is between [MIN] and [MAX]!",
    " Out of range at index of array or list!",
    " Destination buffer is undersize!",
    " The source to dncrypt is not encrypted!",
    " Fail to read data from file([FILENAME])!",
    " Fail to write data to file([FILENAME])!",
    " Fail to write value in ini file([FILENAME])!",
    " Fail to read option data from file([FILENAME])!",
    " Please enter a valid IP address!",
    " Please enter a valid multicast IP address!",
    " Please enter a valid IPV6 address!",
    " Please enter a valid multicast IPV6 address!",
    " Please enter a valid MAC address!",
    " Please enter a valid multicast MAC address!",
    " Please enter a valid unicast MAC address!",
});

// ---------------------------------------------------------------------------
// Message files

namespace {

// Lines are read as a text-mode reader with a 1024-byte buffer reads them:
// CR LF is one line end, and a longer line comes in pieces of at most 1023
// characters, each piece counting as a line of its own.
constexpr std::size_t kMaxPieceLength = 1023;

std::vector<std::string> readPieces(std::istream& in)
{
    // The whole stream is read at once; the loop below decides line ends itself, since the stream
    // is opened in binary.
    const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A CR not followed by LF stays in the line as an ordinary character.
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;  // the CR of a CR LF line end goes with it
        if (raw[i] == '\n') {
            // A piece is stored even when empty; the caller drops blank pieces.
            pieces.push_back(std::move(piece));
            piece.clear();
            continue;
        }
        piece.push_back(raw[i]);
        // A 2500-character line gives pieces of 1023, 1023 and 454.
        if (piece.size() == kMaxPieceLength) {
            pieces.push_back(std::move(piece));
            piece.clear();
            // A line end right after a full piece then gives an empty
            // piece, which is blank and so never stored.
        }
    }
    // A last line without a line end is kept too.
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    return pieces;
}

// Blank means nothing but blanks and control characters.
bool isBlankLine(const std::string& line)
{
    for (unsigned char c : line) {
        // DEL counts as blank, as does every byte up to the space; bytes above 0x7F do not.
        if (c > ' ' && c != 0x7F)
            return false;
    }
    return true;
}

} // namespace

void QvLoadMessageFile(QvMessageTable& table, const std::string& fileName)
{
    // Binary mode leaves CR LF handling to readPieces, so line ends read the same on every
    // platform.
    std::ifstream in(platform::toFileSystemPath(fileName), std::ios::binary);
    if (!in)
        return;
    std::vector<std::string> lines;
    for (std::string& piece : readPieces(in)) {
        if (!isBlankLine(piece))
            lines.push_back(std::move(piece));
    }
    // If every line was blank the vector is empty, and Replace keeps the current texts.
    table.Replace(std::move(lines));
}

// ---------------------------------------------------------------------------
// Codes and texts

namespace {

// The code for any result that is not mapped; its text is library entry 28, that is -(-528) - 500.
constexpr int kUnknownCode = -528;
constexpr int kUnknownEntry = 28;

} // namespace

QvMappedResult QvMapSnmpResult(int result)
{
    // 0, 1400 and -1401 all count as success, code 0.
    if (result == 0 || result == 1400 || result == -1401)
        return {0, QvLibraryMessages.Text(0)};
    // SNMP error statuses 1..18 map to -101..-118. For example, 2 gives -102 with entry 1, "(SNMP)
    // Variable does not exist!".
    if (result >= 1 && result <= 18)
        return {-100 - result, QvSnmpErrorMessages.Text(result - 1)};
    // Results -1402..-1418 map to -201..-217; -1402 + 1201 = -201, with entry 0.
    if (result >= -1418 && result <= -1402)
        return {result + 1201, QvSnmpV3Messages.Text(-result - 1402)};
    // Results 1401..1414 map to -301..-314; 1100 - 1401 = -301. Result 1400 was already taken as
    // success.
    if (result >= 1401 && result <= 1414)
        return {1100 - result, QvSnmpUsmMessages.Text(result - 1401)};
    // Results -1..-23 map to -401..-423; -5 gives -405 with entry 4, the time-out text.
    if (result >= -23 && result <= -1)
        return {result - 400, QvSnmpClassMessages.Text(-result - 1)};
    // Any other result becomes -528 with the unknown-code text.
    return {kUnknownCode, QvLibraryMessages.Text(kUnknownEntry)};
}

std::string QvLibraryText(int code)
{
    if (code == 0)
        return QvLibraryMessages.Text(0);
    // A code outside the library's range has no entry of its own; it reads
    // as an unknown code rather than as whatever lies past the table.
    if (code > -501 || code < kUnknownCode)
        return QvLibraryMessages.Text(kUnknownEntry);
    // For example, -512 reads entry 12, "Null value in the expression!", and -501 reads entry 1.
    return QvLibraryMessages.Text(-code - 500);
}

std::string QvConstraintText(int number)
{
    return QvConstraintMessages.Text(number);
}

void QvRaise(int code)
{
    // The text is looked up when the code is raised, so a message file loaded earlier decides the
    // wording.
    throw platform::Exception(QvLibraryText(code), code);
}

std::string ReplaceAll(const std::string& text, const std::string& placeholder, const std::string& value)
{
    // An empty placeholder would match at the search start each time and never advance, so the
    // text is returned unchanged.
    if (placeholder.empty())
        return text;
    std::string result;
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = text.find(placeholder, from);
        if (found == std::string::npos)
            break;
        result.append(text, from, found - from);
        result += value;
        from = found + placeholder.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}
