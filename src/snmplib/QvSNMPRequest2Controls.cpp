#include "snmplib/QvSNMPRequest2Controls.h"

#include "platform/clock.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/binding/QvExpression.h"

namespace {

const char* const StopText = "Stop, SNMP Request is not active.";

// The log format without its request part, for lists without a name:
// "Get: [ERROR] Request:[VARLIST]. Receive at [TIME]." becomes
// "Get: [ERROR] Receive at [TIME].".
std::string WithoutRequestPart(const std::string& format)
{
    const std::size_t error = format.find("[ERROR]");
    if (error == std::string::npos)
        return format;
    const std::size_t from = error + 7;
    const std::size_t varList = format.find("[VARLIST]", from);
    if (varList == std::string::npos)
        return format;
    const std::size_t dot = format.find('.', varList + 9);
    if (dot == std::string::npos)
        return format;
    return format.substr(0, from) + format.substr(dot + 1);
}

} // namespace

QvSNMPRequest2Controls::QvSNMPRequest2Controls() = default;

QvSNMPRequest2Controls::~QvSNMPRequest2Controls()
{
    // Answers still on their way arrive while the completion events and the
    // status control are still here; a derived controller does the same in
    // its own destructor for its parts.
    Request.WaitForPendingAnswers();
}

bool QvSNMPRequest2Controls::IsTableList() const
{
    return QvIsTableItemType(Request.VarList.ItemType);
}

bool QvSNMPRequest2Controls::RowPasses() const
{
    return Request.EvaluateCondition(m_expandedMasterCondition) && Request.EvaluateCondition(Request.RowCondition);
}

void QvSNMPRequest2Controls::TakeRow()
{
    if (!RowPasses())
        return;
    RowReceived();
    ++RowsReceived;
}

bool QvSNMPRequest2Controls::Get()
{
    bool ok = true;
    LastOperation = 0;
    BeforeGet();
    m_expandedMasterCondition.clear();
    if (AssociatedRequest && !MasterCondition.empty())
        m_expandedMasterCondition = AssociatedRequest->ExpandExpression(MasterCondition, true, "#");
    RowsReceived = 0;

    if (Mode == 0) {
        Busy = 1;
        try {
            if (!IsTableList()) {
                Request.ReadStep(ok, true);
                if (ok)
                    TakeRow();
            } else {
                // A step that says no more rows follow brings no row either:
                // every column had ended.
                bool more = Request.ReadStep(ok, true);
                while (more) {
                    TakeRow();
                    more = Request.ReadStep(ok, false);
                }
            }
        } catch (...) {
            Busy = 0;
            throw;
        }
        AfterGet();
        Busy = 0;
        if (ok && m_statusControl)
            WriteLogLine(QvLibraryText(0));
        return ok;
    }

    SendWhileBusy(ok, [&] { Request.ReadStepAsync(ok, &QvSNMPRequest2Controls::ReadHandler, this, true); });
    return ok;
}

void QvSNMPRequest2Controls::SendWhileBusy(bool& ok, const std::function<void()>& send)
{
    // Busy until the answer has been handled; nothing goes out while the
    // request is not active, and a send that fails leaves nothing to wait for.
    Busy = 1;
    if (!Request.Active) {
        Busy = 0;
        return;
    }
    try {
        send();
    } catch (...) {
        Busy = 0;
        throw;
    }
    if (!ok)
        Busy = 0;
}

void QvSNMPRequest2Controls::ReadHandler(void* data, QvSNMPError* result, QvSNMPVarList*)
{
    auto* requester = static_cast<QvSNMPRequest2Controls*>(data);
    requester->Dispatch([&] { requester->HandleReadAnswer(*result); });
}

void QvSNMPRequest2Controls::Dispatch(const std::function<void()>& handle) noexcept
{
    // Answers are handled from the event loop: a hook, a completion event or
    // the status control that raises ends the request with the error shown
    // like any other, and the window stays.
    std::string text;
    try {
        handle();
        return;
    } catch (const std::exception& error) {
        text = error.what();
    } catch (...) {
        text = QvLibraryText(-528);
    }
    Busy = 0;
    try {
        ShowErrorText(text);
        return;
    } catch (...) {
        // The status control itself failed: the message box is left.
    }
    try {
        QvShowMessageBox(Owner, text);
    } catch (...) {
        // Nothing is left to show the error with.
    }
}

void QvSNMPRequest2Controls::HandleReadAnswer(QvSNMPError& result)
{
    if (result.Code != 0) {
        Busy = 0;
        LastOperation = 0;
        if (OnGetComplete)
            OnGetComplete(this, &result);
        else
            ShowGetError(result);
        return;
    }

    try {
        if (!IsTableList()) {
            TakeRow();
            FinishRead(result);
            return;
        }
        if (result.EndFlag) {
            FinishRead(result);
            return;
        }
        TakeRow();
    } catch (const std::exception& error) {
        Busy = 0;
        LastOperation = 0;
        ShowErrorText(error.what());
        return;
    }

    if (!Request.Active) {
        StopRead();
        return;
    }
    if (Request.RowsWaiting()) {
        // The next row came with this answer: the window's events go first,
        // as they would while an exchange was under way, so that a Stop
        // given now ends the walk before that row.
        Request.RunLater([this] {
            Dispatch([this] {
                if (!Request.Active)
                    StopRead();
                else
                    ReadNextRow();
            });
        });
        return;
    }
    ReadNextRow();
}

void QvSNMPRequest2Controls::ReadNextRow()
{
    bool ok = true;
    try {
        Request.ReadStepAsync(ok, &QvSNMPRequest2Controls::ReadHandler, this, false);
    } catch (const std::exception& error) {
        ok = false;
        LastOperation = 0;
        ShowErrorText(error.what());
    }
    if (!ok)
        Busy = 0;
}

void QvSNMPRequest2Controls::FinishRead(QvSNMPError& result)
{
    AfterGet();
    Busy = 0;
    if (m_statusControl) {
        LastOperation = 0;
        WriteLogLine(result.Text);
    }
    if (OnGetComplete)
        OnGetComplete(this, &result);
}

void QvSNMPRequest2Controls::StopRead()
{
    AfterGet();
    Busy = 0;
    QvSNMPError stop;
    stop.Code = 0;
    stop.Text = StopText;
    stop.Sequence = -1;
    stop.EndFlag = 1;
    if (m_statusControl) {
        LastOperation = 0;
        if (Request.ErrorCallback)
            Request.ErrorCallback(&stop);
        else
            WriteLogLine(stop.Text);
    }
    if (OnGetComplete)
        OnGetComplete(this, &stop);
}

bool QvSNMPRequest2Controls::Set(bool reReadAfterSet, bool collect, const std::string& positions,
                                 const std::vector<std::string>* values)
{
    bool ok = true;
    LastOperation = 1;
    ReReadAfterSet = reReadAfterSet ? 1 : 0;
    BeforeSet();
    if (collect)
        CollectForSet();

    if (Mode == 0) {
        Busy = 1;
        QvSNMPError result;
        try {
            Request.Write(ok, result, false, positions, values);
        } catch (...) {
            Busy = 0;
            throw;
        }
        AfterSet();
        Busy = 0;
        if (ok && !m_statusControl)
            return ok;
        if (ok)
            WriteLogLine(QvLibraryText(0));
        else
            ShowSetError(result);
        if (IsTableList() && ReReadAfterSet)
            Get();
        return ok;
    }

    SendWhileBusy(ok, [&] {
        Request.WriteAsync(ok, &QvSNMPRequest2Controls::WriteHandler, this, false, positions, values);
    });
    return ok;
}

void QvSNMPRequest2Controls::WriteHandler(void* data, QvSNMPError* result, QvSNMPVarList*)
{
    auto* requester = static_cast<QvSNMPRequest2Controls*>(data);
    requester->Dispatch([&] { requester->HandleWriteAnswer(*result); });
}

void QvSNMPRequest2Controls::HandleWriteAnswer(QvSNMPError& result)
{
    if (result.Code != 0) {
        Busy = 0;
        LastOperation = 1;
        if (OnSetComplete)
            OnSetComplete(this, &result);
        else
            ShowSetError(result);
        return;
    }
    AfterSet();
    Busy = 0;
    LastOperation = 1;
    if (OnSetComplete)
        OnSetComplete(this, &result);
    else
        ShowSetError(result);
    if (IsTableList() && ReReadAfterSet) {
        try {
            Get();
        } catch (const std::exception& error) {
            ShowErrorText(error.what());
        }
    }
}

void QvSNMPRequest2Controls::ShowGetError(const QvSNMPError& result)
{
    if (m_statusControl)
        WriteLogLine(result.Text);
    else
        QvShowMessageBox(Owner, result.Text);
}

void QvSNMPRequest2Controls::ShowSetError(const QvSNMPError& result)
{
    if (result.Code == 0 && m_statusControl)
        WriteLogLine(result.Text);
    else
        QvShowMessageBox(Owner, result.Text);
}

void QvSNMPRequest2Controls::ShowErrorText(const std::string& text)
{
    if (m_statusControl)
        WriteLogLine(text);
    else
        QvShowMessageBox(Owner, text);
}

void QvSNMPRequest2Controls::WriteLogLine(const std::string& resultText)
{
    if (!m_statusControl)
        return;
    std::string line = QvLogFormats.Text(LastOperation == 1 ? 1 : 0);
    if (Request.VarList.Name.empty())
        line = WithoutRequestPart(line);
    else
        line = ReplaceAll(line, "[VARLIST]", Request.VarList.Name);
    line = ReplaceAll(line, "[ERROR]", resultText);
    line = ReplaceAll(line, "[TIME]", platform::formatTimeHHNNSS(platform::localTimeNow()));
    m_statusControl->ShowLogLine(line);
}
