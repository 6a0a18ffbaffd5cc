#pragma once

#include "snmplib/QvReporting.h"
#include "snmplib/QvSNMPRequest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

// The requester: drives whole reads (a scalar read, or a table walk row by
// row) and writes of one request object for a panel, calls its hook slots,
// filters rows by conditions and reports the outcome in a status control or
// a message box. Panel controllers derive from it and fill the hooks.
class QvSNMPRequest2Controls {
public:
    using CompletionEvent = std::function<void(QvSNMPRequest2Controls* requester, QvSNMPError* result)>;

    QvSNMPRequest2Controls();
    // Clears Request.Active and waits for the answers still pending.
    virtual ~QvSNMPRequest2Controls();
    QvSNMPRequest2Controls(const QvSNMPRequest2Controls&) = delete;
    QvSNMPRequest2Controls& operator=(const QvSNMPRequest2Controls&) = delete;

    QvSNMPRequest Request;
    CompletionEvent OnGetComplete;
    CompletionEvent OnSetComplete;
    std::uint8_t Mode = 1; // 0 synchronous, 1 asynchronous
    std::uint8_t Busy = 0;
    QWidget* Owner = nullptr;
    int RowsReceived = 0;
    std::uint8_t LastOperation = 0; // 0 get, 1 set
    std::uint8_t ReReadAfterSet = 1;
    QvSNMPRequest* AssociatedRequest = nullptr;
    std::string MasterCondition;

    // Reads the list: one exchange for scalars and rows, a walk for tables.
    // Returns the ok flag (false when a step failed or nothing went out).
    bool Get();

    // Writes the listed positions ("0,2"; empty for all), taking their values
    // from values when given. Returns the ok flag.
    bool Set(bool reReadAfterSet, bool collect, const std::string& positions,
             const std::vector<std::string>* values);

    void SetStatusControl(QvStatusControl* control) { m_statusControl = control; }
    QvStatusControl* StatusControl() const { return m_statusControl; }

    // The error display: the text as a log line in the status control, or a
    // message box without one.
    void ShowErrorText(const std::string& text);

    // Writes the log line of the last operation with a result text.
    void WriteLogLine(const std::string& resultText);

protected:
    // Hook slots, in this order: 0 BeforeGet, 1 BeforeSet, 2 RowReceived,
    // 3 CollectForSet, 4 ShowGetError, 5 ShowSetError, 6 AfterGet, 7 AfterSet.
    virtual void BeforeGet() { }
    virtual void BeforeSet() { }
    virtual void RowReceived() { }
    virtual void CollectForSet() { }
    virtual void ShowGetError(const QvSNMPError& result);
    virtual void ShowSetError(const QvSNMPError& result);
    virtual void AfterGet() { }
    virtual void AfterSet() { }

private:
    static void ReadHandler(void* data, QvSNMPError* result, QvSNMPVarList* list);
    static void WriteHandler(void* data, QvSNMPError* result, QvSNMPVarList* list);
    void SendWhileBusy(bool& ok, const std::function<void()>& send);
    // Runs the handling of an answer; whatever it raises is shown as the
    // request's error and the requester is no longer busy.
    void Dispatch(const std::function<void()>& handle) noexcept;
    void HandleReadAnswer(QvSNMPError& result);
    void HandleWriteAnswer(QvSNMPError& result);
    // Asks for the next row of a walk: from the agent, or from the answer
    // in hand.
    void ReadNextRow();
    void FinishRead(QvSNMPError& result);
    void StopRead();
    bool RowPasses() const;
    // Hook 2 for a row that passes the conditions; counts it.
    void TakeRow();
    bool IsTableList() const;

    QvStatusControl* m_statusControl = nullptr;
    std::string m_expandedMasterCondition;
};
