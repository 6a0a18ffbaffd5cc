#pragma once

#include <string>
#include <vector>

// Message tables of the SNMP variable library.
//
// Every outcome of the library is a negative error code (0 = success) whose
// text comes from one of these tables. Each table starts with compiled-in
// English texts and may be replaced, line by line, by a message file at
// start-up, so a translation needs no rebuild.

class QvMessageTable {
public:
    explicit QvMessageTable(std::vector<std::string> builtIn);

    // Entry at index. A loaded table may be shorter than the built-in one;
    // a lookup past its end gives the built-in text of that entry, and past
    // the built-in end the empty text.
    std::string Text(int index) const;

    // Replaces the table with the non-blank lines of a file (see
    // QvLoadMessageFile). An empty vector keeps the current texts.
    void Replace(std::vector<std::string> lines);

    // Back to the compiled-in texts (for tests).
    void Reset();

    int BuiltInCount() const { return static_cast<int>(m_builtIn.size()); }

private:
    std::vector<std::string> m_builtIn;
    std::vector<std::string> m_loaded;
    bool m_isLoaded = false;
};

// The tables, with the files that replace them at start-up.
extern QvMessageTable QvSnmpErrorMessages;   // errmsg\snmp.err, 18 entries, codes -101..-118
extern QvMessageTable QvSnmpV3Messages;      // errmsg\snmpv3.err, 17 entries, codes -201..-217
extern QvMessageTable QvSnmpUsmMessages;     // errmsg\snmpusm.err, 14 entries, codes -301..-314
extern QvMessageTable QvSnmpClassMessages;   // errmsg\snmpclass.err, 23 entries, codes -401..-423
extern QvMessageTable QvLibraryMessages;     // errmsg\qvsnmp.err, 29 entries, codes 0, -501..-528
extern QvMessageTable QvLogFormats;          // errmsg\snmp.msg, 2 entries: 0 get, 1 set
extern QvMessageTable QvConstraintMessages;  // errmsg\common.err, 26 entries

// Loads a message file into a table. The file is read as text; a file that
// cannot be opened, or that holds no non-blank line, leaves the table as it
// is. Otherwise every line that is not blank after trimming blanks and
// control characters becomes one entry, in file order, without its line end
// and otherwise untrimmed. Lines longer than 1023 characters count as several
// lines of at most 1023 characters each. The path keeps its Windows form
// ("errmsg\snmp.err"); it is mapped to the file system here.
void QvLoadMessageFile(QvMessageTable& table, const std::string& fileName);

// A library code with its current text.
struct QvMappedResult {
    int Code = 0;
    std::string Text;
};

// Maps a result of the SNMP layer (SNMP++ numbering) to a library code and
// the current text of that code.
QvMappedResult QvMapSnmpResult(int result);

// Text of a library code (0 or -501..-528): library table entry -code - 500,
// entry 0 for code 0.
std::string QvLibraryText(int code);

// Text of a constraint message by its number.
std::string QvConstraintText(int number);

// Raises the general exception (platform::Exception) with the current text
// of a library code and the code as help context.
[[noreturn]] void QvRaise(int code);

// Fills one placeholder of a message text ("[ERROR]", "[MIN]", ...): every
// occurrence of the placeholder, searched from left to right, is replaced by
// the value; the inserted value is not searched again. An empty placeholder
// leaves the text as it is.
std::string ReplaceAll(const std::string& text, const std::string& placeholder, const std::string& value);
