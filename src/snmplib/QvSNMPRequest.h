#pragma once

#include "snmplib/QvSNMPError.h"
#include "snmplib/QvSNMPVarList.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace snmp {
class Pdu;
class SnmpTarget;
class Snmp;
class Vb;
}

// Receives the failures a request finds while sending or processing.
using QvSNMPErrorCallback = void (*)(QvSNMPError* error);

// Receives the outcome of an asynchronous exchange: the handler data given
// with the request, the result and the request's variable list.
using QvSNMPRequestHandler = void (*)(void* handlerData, QvSNMPError* result, QvSNMPVarList* list);

// One request object: a copy of the session settings taken at construction
// and the variable list every request works on.
//
// Values travel as display texts in each variable's Value; the operations
// below turn received varbinds into those texts and back, take table keys
// out of an instance and put them into one, and evaluate the variables'
// expressions. They are virtual so that a derived request can change one
// syntax's rule without touching the others.
//
// The exchanges themselves (read steps, writes, and the destructor's wait for
// answers still pending) live in QvSNMPRequestExchange.cpp.
class QvSNMPRequest {
public:
    QvSNMPErrorCallback ErrorCallback = nullptr;
    std::uint8_t UseGetNext = 0; // MVT_SV lists: read with get-next instead of get
    std::uint32_t Timeout = 0; // hundredths of a second
    std::int32_t Retries = 1;
    std::string Address; // IP text or DNS name of the agent
    std::uint16_t Port = 0;
    std::string ContextEngineId;
    std::string ContextName;
    std::uint8_t Version = 0;
    std::string ReadCommunity;
    std::string WriteCommunity;
    std::int32_t SecurityModel = 0;
    std::int32_t SecurityLevel = 0;
    std::string SecurityName;
    std::string AuthPassword;
    std::string PrivPassword;
    std::int32_t AuthProtocol = 0;
    std::int32_t PrivProtocol = 0;
    // Table walks over SNMPv2c and SNMPv3: GET-BULK asking for this many rows
    // per exchange; 0 walks with get-next, and SNMPv1 always does.
    std::int32_t MaxRepetitions = 0;
    QvSNMPVarList VarList;
    // Logical condition over a row's variables ("$" + position); empty is always true.
    std::string RowCondition;
    std::uint8_t Active = 1; // requests go out only while it is 1
    std::int32_t Pending = 0; // asynchronous requests sent and not yet answered
    // Counted up before each failure report; the new count is the failure's sequence number.
    std::uint64_t ErrorCount = 0;

    // Copies the current session settings; later changes to them do not
    // reach this request.
    QvSNMPRequest();
    QvSNMPRequest(const QvSNMPRequest&) = delete;
    QvSNMPRequest& operator=(const QvSNMPRequest&) = delete;
    // Waits for the answers still pending (see WaitForPendingAnswers).
    virtual ~QvSNMPRequest();

    // Clears Active and lets the answers still on their way arrive, pumping
    // events for at most 6000 ms, so that their handlers run while whoever
    // gave them is still whole. An owner whose handlers use its own members
    // calls this in its destructor body; answers coming later are dropped.
    void WaitForPendingAnswers();

    // Replaces every marker followed by decimal digits ("$2") by the value of
    // the variable at that position, raw (through its option list). Numbers
    // go in as they are, booleans as 1/0, time ticks as their tick count and
    // bcdatetime as its day number; any other value goes in double-quoted
    // when quoteStrings is set and raises -513 otherwise. A "(NULL)" value,
    // or a position outside the list, raises -512. Inserted values are not
    // searched again.
    virtual std::string ExpandExpression(
        const std::string& text, bool quoteStrings, const std::string& marker) const;

    // Reads key variable k from the front of an instance (dotted
    // sub-identifiers) into its Value and returns the sub-identifiers it did
    // not use. An instance too short for the key, or an octet above 255,
    // raises -514.
    virtual std::string DecodeIndex(int k, const std::string& instance);

    // The instance part (dotted) of key variable k, from its Value.
    virtual std::string EncodeIndex(int k) const;

    // Sets the Value of the variable at a position from a received varbind.
    virtual void ValueFromVb(int position, const snmp::Vb& vb);

    // Fills a varbind for a write from the Value of the variable at a
    // position; "(NULL)" sends a null value.
    virtual void ValueToVb(int position, snmp::Vb& vb) const;

    // Derived values: evaluates the read expression (afterRead) or the write
    // expression of the variable and stores the number as its Value. A
    // variable without that expression is left alone.
    virtual void ApplyExpression(int position, bool afterRead);

    // An empty condition is true; otherwise its "$" references are expanded
    // with quoting and the text is evaluated as a logical expression.
    virtual bool EvaluateCondition(const std::string& text) const;

    // Whether a get-next answer has left the column being walked. Only table
    // lists have columns that end: the received OID must lie inside the
    // column (start with all of its sub-identifiers and be longer) and come
    // after the last OID received for it, so an agent answering out of order
    // can never keep a walk going. An empty lastOid means no value yet.
    virtual bool IsEndOfColumn(
        const std::string& columnOid, const std::string& lastOid, const std::string& receivedOid) const;

    // Exchanges. Every one goes through the global session and is sent only
    // while Active is 1; ok is cleared on failure. Errors in building a
    // request (-509 address, -510, -511, -514, -515, expressions) are raised.

    // One synchronous read step: the first-read PDU when first is set, else
    // the next-read PDU of a table walk. Returns whether more rows may follow.
    bool ReadStep(bool& ok, bool first);
    // The same step handed to the session; the handler runs with the outcome.
    // A GET-BULK walk takes its next row from the last answer while it holds
    // one (RowsWaiting): the handler then runs before the call returns.
    void ReadStepAsync(bool& ok, QvSNMPRequestHandler handler, void* handlerData, bool first);

    // Whether a table walk is going with GET-BULK: MaxRepetitions of 1 or
    // more and a protocol that has it.
    bool IsBulkWalk() const;
    // Whether the next row of the walk lies in an answer already received.
    bool RowsWaiting() const;
    // Runs work from the event loop once the events waiting now have been
    // handled, counted in Pending meanwhile; dropped when the request goes
    // first. Without an application object it runs at once.
    void RunLater(std::function<void()> work);
    // A write of the positions listed in positions ("0,2"; empty for all),
    // the n-th listed position taking values[n] when values is given. The
    // variable list is the same afterwards as before.
    void Write(bool& ok, QvSNMPError& result, bool readBack, const std::string& positions,
               const std::vector<std::string>* values);
    void WriteAsync(bool& ok, QvSNMPRequestHandler handler, void* handlerData, bool readBack,
                    const std::string& positions, const std::vector<std::string>* values);

    // The octets sent as the context engine ID of a text: an even number of
    // hex digits giving 5 to 32 octets stands for those octets, any other
    // text (the empty one too) for its own characters.
    static std::string ContextEngineIdOctets(const std::string& text);

    // The instance of the row the key values address: the EncodeIndex texts
    // of keys 0..KeyCount-1 joined with "." (a key that encodes to nothing,
    // such as a null key, adds no part).
    std::string EncodeInstance() const;

protected:
    // The OID of a variable's column: its Oid, and the list's Instance when set.
    std::string ColumnOid(int position) const;

    // True for the last key of a multi-key index with the implied-length bit:
    // its octets go into the instance without a count.
    bool IsLastImpliedKey(int k) const;

private:
    struct CallbackRecord;
    struct BulkWalk;
    // What a read answer did with each readable column, in list order.
    enum class CellOutcome { Ended, Empty, Taken };
    // The request an answer's record belongs to, its Pending counted off;
    // null when the request is gone or the session went away first.
    static QvSNMPRequest* AnsweredRequest(int reason, const CallbackRecord& record);
    static void SessionCallback(int reason, snmp::Snmp* session, snmp::Pdu& pdu, snmp::SnmpTarget& target,
                                void* data);
    std::unique_ptr<snmp::SnmpTarget> BuildTarget() const;
    // The target of the read under way: built (and its host name resolved)
    // at the first step of a read, used by every later step of it.
    const snmp::SnmpTarget& ReadTarget(bool first);
    void BuildPduHeader(snmp::Pdu& pdu) const;
    void BuildReadPdu(snmp::Pdu& pdu, bool first);
    void BuildWritePdu(snmp::Pdu& pdu);
    bool CheckReadItemType(bool& ok);
    void PrepareWrite(const std::string& positions, const std::vector<std::string>* values);
    // The target and PDU of a write; the variable list is left as it was.
    std::unique_ptr<snmp::SnmpTarget> BuildWrite(snmp::Pdu& pdu, const std::string& positions,
                                                 const std::vector<std::string>* values);
    // Takes a read answer into the variables; true when the read is complete.
    // outcomes, when given, receives what became of each readable column.
    bool ProcessAnswer(const snmp::Pdu& pdu, int& code, bool synchronous, bool& ok,
                       std::vector<CellOutcome>* outcomes = nullptr);
    // Runs process (which sets the EndFlag of result) the way an answer is
    // processed within the session's events: whatever it raises becomes the
    // result's failure.
    void Process(QvSNMPError& result, const std::function<void()>& process);
    // Hands a result to the error callback when it failed, then to the handler.
    void HandOver(QvSNMPError& result, QvSNMPRequestHandler handler, void* handlerData);
    void Deliver(QvSNMPError& result, const std::function<void()>& process, QvSNMPRequestHandler handler,
                 void* handlerData)
    {
        Process(result, process);
        HandOver(result, handler, handlerData);
    }

    // The GET-BULK walk (QvSNMPRequestBulk.cpp).
    void StartBulkWalk();
    void KeepWalkInStep();
    void BuildBulkPdu(snmp::Pdu& pdu);
    // The next row of the last answer, shaped as the get-next answer for it
    // would be; false when a new exchange is needed for it.
    bool NextBulkRow(snmp::Pdu& row) const;
    // ProcessAnswer for that row; moves the walk on past it.
    bool ProcessBulkRow(const snmp::Pdu& row, bool synchronous, bool& ok);
    // Whether an answer is the agent's tooBig while fewer repetitions may
    // still fit; the repetitions are halved then, for the rest of the walk.
    bool RetrySmaller(const snmp::Pdu& answer, int sent);
    void KeepAnswer(const snmp::Pdu& answer);
    bool ReadBulkStep(bool& ok, const snmp::SnmpTarget& target);
    void ReadBulkStepAsync(bool& ok, QvSNMPRequestHandler handler, void* handlerData,
                           const snmp::SnmpTarget& target);
    // Sends the next GET-BULK; the session's result of sending it.
    int SendBulk(QvSNMPRequestHandler handler, void* handlerData, const snmp::SnmpTarget& target);
    static void BulkCallback(int reason, snmp::Snmp* session, snmp::Pdu& pdu, snmp::SnmpTarget& target,
                             void* data);
    void ReportFailure(QvSNMPError& error);
    // A failure raised by the handler of an answer, to the error callback.
    void ReportRaised(const std::exception& raised) noexcept;
    QvSNMPError MakeResult(int code, int errorIndex, const snmp::SnmpTarget* target) const;

    // Outlives the request in the callback records of answers still on
    // their way, so that an answer arriving after the request is gone is
    // dropped instead of reaching freed memory.
    std::shared_ptr<QvSNMPRequest*> m_self;
    std::unique_ptr<snmp::SnmpTarget> m_readTarget;
    std::unique_ptr<BulkWalk> m_bulk;
};
