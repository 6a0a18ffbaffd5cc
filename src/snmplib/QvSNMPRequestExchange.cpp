// The exchanges of a request object: building targets and PDUs from the
// session settings it copied and its variable list, handing them to the
// global session, and taking the answers back into the variables.

#include "snmplib/QvSNMPRequest.h"
#include "snmplib/QvSNMPRequestPrivate.h"

#include "platform/clock.h"
#include "platform/exception.h"
#include "snmp/address.h"
#include "snmp/oid.h"
#include "snmp/pdu.h"
#include "snmp/results.h"
#include "snmp/snmp_session.h"
#include "snmp/syntax.h"
#include "snmp/target.h"
#include "snmp/vb.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvNumList.h"
#include "snmplib/QvSession.h"
#include "snmplib/QvSyntax.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

constexpr int CodeNoSuchName = -102;
constexpr std::uint32_t DestroyWaitMs = 6000;

// The part of a received OID after its column OID and the following ".".
std::string InstanceAfter(const std::string& columnOid, const std::string& receivedOid)
{
    return receivedOid.size() > columnOid.size() + 1 ? receivedOid.substr(columnOid.size() + 1) : std::string();
}

} // namespace

snmp::Snmp& QvRequestSession()
{
    // Without the session nothing can be sent.
    snmp::Snmp* session = QvSNMPSession();
    if (!session)
        QvRaise(-506);
    return *session;
}

std::string QvSNMPRequest::ContextEngineIdOctets(const std::string& text)
{
    // An engine ID has 5 to 32 octets: a text of 10 to 64 hex digits (and
    // nothing else) gives those octets; any other text is sent as it is.
    const std::size_t digits = text.size();
    const bool hex = digits % 2 == 0 && digits >= 10 && digits <= 64
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!hex)
        return text;
    std::string octets;
    for (std::size_t i = 0; i < digits; i += 2)
        octets += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return octets;
}

QvSNMPRequest::~QvSNMPRequest()
{
    WaitForPendingAnswers();
    *m_self = nullptr;
}

void QvSNMPRequest::WaitForPendingAnswers()
{
    // Answers still on their way get a little time to arrive, so that their
    // handlers see the request; whatever comes later is dropped.
    Active = 0;
    const std::uint32_t start = platform::tickCountMs();
    while (Pending > 0 && platform::tickCountMs() - start < DestroyWaitMs) {
        if (QCoreApplication::instance()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        } else if (snmp::Snmp* session = QvSNMPSession()) {
            session->processPendingEvents();
        }
        if (Pending > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string QvSNMPRequest::ColumnOid(int position) const
{
    const std::string& oid = VarList.Var(position).Oid;
    return VarList.Instance.empty() ? oid : oid + "." + VarList.Instance;
}

const snmp::SnmpTarget& QvSNMPRequest::ReadTarget(bool first)
{
    if (first || !m_readTarget)
        m_readTarget = BuildTarget();
    return *m_readTarget;
}

// Resolves the agent's name: once per read or write, never per exchange.
std::unique_ptr<snmp::SnmpTarget> QvSNMPRequest::BuildTarget() const
{
    snmp::UdpAddress address(Address);
    address.set_port(Port);
    if (!address.valid())
        QvRaise(-509);

    if (Version == 3) {
        auto target = std::make_unique<snmp::UTarget>(address);
        target->set_version(snmp::version3);
        target->set_retry(Retries);
        target->set_timeout(Timeout);
        target->set_security_model(SecurityModel);
        target->set_security_name(snmp::OctetStr(SecurityName));
        // Registered before every exchange: the latest credentials count.
        QvRequestSession().usmAddUserName(snmp::OctetStr(SecurityName), AuthProtocol, PrivProtocol,
                                 snmp::OctetStr(AuthPassword), snmp::OctetStr(PrivPassword));
        return target;
    }
    auto target = std::make_unique<snmp::CTarget>(address);
    target->set_version(static_cast<snmp::snmp_version>(Version));
    target->set_retry(Retries);
    target->set_timeout(Timeout);
    target->set_readcommunity(snmp::OctetStr(ReadCommunity));
    target->set_writecommunity(snmp::OctetStr(WriteCommunity));
    return target;
}

void QvSNMPRequest::BuildPduHeader(snmp::Pdu& pdu) const
{
    pdu.set_security_level(SecurityLevel);
    pdu.set_context_name(snmp::OctetStr(ContextName));
    const std::string engineId = ContextEngineIdOctets(ContextEngineId);
    pdu.set_context_engine_id(snmp::OctetStr(std::string_view(engineId)));
}

void QvSNMPRequest::BuildReadPdu(snmp::Pdu& pdu, bool first)
{
    if (!first && !VarList.IsTable())
        QvRaise(-510);
    BuildPduHeader(pdu);
    for (int i = 0; i < VarList.Count(); ++i) {
        if (!VarList.IsReadable(i))
            continue;
        UISnmpVar& var = VarList.Var(i);
        std::string oid;
        if (first) {
            var.LastOid.clear();
            oid = ColumnOid(i) + (VarList.ItemType == SVT_SV ? ".0" : "");
        } else if (var.LastOid.empty()) {
            // A column without a cell yet (the rows so far had none in it)
            // is asked from its start again; an empty OID would end the walk.
            oid = ColumnOid(i);
        } else {
            oid = var.LastOid;
        }
        pdu += snmp::Vb(snmp::Oid(oid));
    }
}

void QvSNMPRequest::BuildWritePdu(snmp::Pdu& pdu)
{
    BuildPduHeader(pdu);
    const bool table = VarList.IsTable();
    const std::string rowInstance = table ? EncodeInstance() : std::string();
    for (int i = 0; i < VarList.Count(); ++i) {
        if (table && i < VarList.KeyCount)
            continue;
        if (!VarList.IsWritable(i))
            continue;
        std::string oid;
        switch (VarList.ItemType) {
        case SVT_SV:
            oid = ColumnOid(i) + ".0";
            break;
        case MVT_SV:
            oid = ColumnOid(i);
            break;
        case MVT_FMV:
        case MVT_UMV:
            oid = ColumnOid(i) + "." + rowInstance;
            break;
        default:
            QvRaise(-515);
        }
        snmp::Vb vb { snmp::Oid(oid) };
        vb.set_syntax(VarList.Var(i).Syntax);
        ValueToVb(i, vb);
        pdu += vb;
    }
}

QvSNMPError QvSNMPRequest::MakeResult(int snmpResult, int errorIndex, const snmp::SnmpTarget* target) const
{
    const QvMappedResult mapped = QvMapSnmpResult(snmpResult);
    QvSNMPError result;
    result.Code = mapped.Code;
    result.Text = mapped.Text;
    result.ErrorIndex = errorIndex;
    result.AgentAddress = Address;
    result.AgentPort = Port;
    if (target) {
        // The address the session used, "a.b.c.d/port", split at the "/".
        const std::string printable = target->get_address().get_printable();
        const std::size_t slash = printable.find('/');
        if (slash != std::string::npos) {
            result.AgentAddress = printable.substr(0, slash);
            result.AgentPort = static_cast<std::uint16_t>(std::stoul(printable.substr(slash + 1)));
        }
    }
    return result;
}

void QvSNMPRequest::ReportFailure(QvSNMPError& error)
{
    ++ErrorCount;
    error.Sequence = static_cast<std::int64_t>(ErrorCount);
    if (ErrorCallback)
        ErrorCallback(&error);
}

bool QvSNMPRequest::CheckReadItemType(bool& ok)
{
    if (VarList.ItemType <= MVT_UMV)
        return true;
    QvSNMPError error = MakeResult(snmp::SNMP_CLASS_SUCCESS, 0, nullptr);
    error.Code = -515;
    error.Text = QvLibraryText(-515);
    ReportFailure(error);
    ok = false;
    return false;
}

bool QvSNMPRequest::ProcessAnswer(const snmp::Pdu& pdu, int& code, bool synchronous, bool& ok,
                                  std::vector<CellOutcome>* outcomes)
{
    const bool table = VarList.IsTable();
    std::vector<int> readable;
    for (int i = 0; i < VarList.Count(); ++i)
        if (VarList.IsReadable(i))
            readable.push_back(i);

    if (code == CodeNoSuchName && table) {
        // SNMPv1 ends a walk with noSuchName on the OID it was asked for.
        if (!synchronous) {
            if (!readable.empty() && pdu.get_vb_count() > 0
                && VarList.Var(readable.front()).LastOid == pdu[0].get_oid().get_printable())
                code = 0;
            return true;
        }
        for (std::size_t j = 0; j < readable.size() && static_cast<int>(j) < pdu.get_vb_count(); ++j) {
            if (VarList.Var(readable[j]).LastOid == pdu[static_cast<int>(j)].get_oid().get_printable()) {
                ok = false;
                return true;
            }
        }
        QvSNMPError error = MakeResult(2, pdu.get_error_index(), nullptr);
        ReportFailure(error);
        ok = false;
    }

    // Which columns have ended, and where the others' answers lie.
    struct Column {
        int position;
        bool ended;
        std::string received;
        std::string instance;
    };
    std::vector<Column> columns;
    std::optional<snmp::Oid> rowInstance;
    for (std::size_t j = 0; j < readable.size(); ++j) {
        const int i = readable[j];
        Column column { i, true, {}, {} };
        if (static_cast<int>(j) < pdu.get_vb_count()) {
            const snmp::Vb& vb = pdu[static_cast<int>(j)];
            column.received = vb.get_oid().get_printable();
            const bool endOfView = table && vb.get_syntax() == snmp::sNMP_SYNTAX_ENDOFMIBVIEW;
            column.ended = endOfView || IsEndOfColumn(ColumnOid(i), VarList.Var(i).LastOid, column.received);
        }
        if (!column.ended && table) {
            column.instance = InstanceAfter(ColumnOid(i), column.received);
            // The row is the lowest instance among the columns still going;
            // a column whose answer lies further on has no cell in this row.
            const snmp::Oid instance(column.instance);
            if (!rowInstance || instance < *rowInstance)
                rowInstance = instance;
        }
        columns.push_back(column);
    }
    const std::string row = rowInstance ? rowInstance->get_printable() : std::string();

    bool allEnded = true;
    for (std::size_t j = 0; j < columns.size(); ++j) {
        const Column& column = columns[j];
        UISnmpVar& var = VarList.Var(column.position);
        if (column.ended) {
            var.Value = "(NOTDONE)";
            var.LastOid = ColumnOid(column.position) + "." + EncodeInstance();
            if (outcomes)
                outcomes->push_back(CellOutcome::Ended);
            continue;
        }
        allEnded = false;
        if (table && column.instance != row) {
            var.Value = "(NULL)";
            if (outcomes)
                outcomes->push_back(CellOutcome::Empty);
            continue;
        }
        ValueFromVb(column.position, pdu[static_cast<int>(j)]);
        var.LastOid = column.received;
        if (outcomes)
            outcomes->push_back(CellOutcome::Taken);
    }
    if (table && allEnded)
        return true;

    if (table) {
        std::string rest = row;
        for (int k = 0; k < VarList.KeyCount && k < VarList.Count(); ++k) {
            if (rest.empty())
                QvRaise(-514);
            if (!VarList.IsReadable(k))
                VarList.Var(k).LastOid = ColumnOid(k) + "." + row;
            rest = DecodeIndex(k, rest);
        }
    }
    for (int i = 0; i < VarList.Count(); ++i)
        ApplyExpression(i, true);
    return !table;
}

bool QvSNMPRequest::ReadStep(bool& ok, bool first)
{
    if (!Active) {
        ok = false;
        return false;
    }
    if (!CheckReadItemType(ok))
        return false;
    const snmp::SnmpTarget& target = ReadTarget(first);
    if (IsBulkWalk()) {
        if (first)
            StartBulkWalk();
        return ReadBulkStep(ok, target);
    }
    snmp::Pdu pdu;
    BuildReadPdu(pdu, first);

    snmp::Snmp& session = QvRequestSession();
    const bool getNext = VarList.IsTable() || (VarList.ItemType == MVT_SV && UseGetNext);
    const int sent = getNext ? session.get_next(pdu, target) : session.get(pdu, target);
    QvSNMPError result
        = MakeResult(sent != snmp::SNMP_CLASS_SUCCESS ? sent : pdu.get_error_status(), pdu.get_error_index(), &target);
    int code = result.Code;
    if (code != 0 && !(code == CodeNoSuchName && VarList.IsTable())) {
        ReportFailure(result);
        ok = false;
        return false;
    }
    const bool complete = ProcessAnswer(pdu, code, true, ok);
    return ok && !complete;
}

void QvSNMPRequest::ReadStepAsync(bool& ok, QvSNMPRequestHandler handler, void* handlerData, bool first)
{
    if (!Active) {
        ok = false;
        return;
    }
    if (!CheckReadItemType(ok))
        return;
    const snmp::SnmpTarget& target = ReadTarget(first);
    if (IsBulkWalk()) {
        if (first)
            StartBulkWalk();
        ReadBulkStepAsync(ok, handler, handlerData, target);
        return;
    }
    snmp::Pdu pdu;
    BuildReadPdu(pdu, first);

    auto* record = new CallbackRecord { m_self, handler, handlerData, true };
    snmp::Snmp& session = QvRequestSession();
    const bool getNext = VarList.IsTable() || (VarList.ItemType == MVT_SV && UseGetNext);
    const int sent = getNext ? session.get_next(pdu, target, &QvSNMPRequest::SessionCallback, record)
                             : session.get(pdu, target, &QvSNMPRequest::SessionCallback, record);
    if (sent != snmp::SNMP_CLASS_SUCCESS) {
        delete record;
        QvSNMPError error = MakeResult(sent, 0, &target);
        ReportFailure(error);
        ok = false;
        return;
    }
    ++Pending;
}

QvSNMPRequest* QvSNMPRequest::AnsweredRequest(int reason, const CallbackRecord& record)
{
    const std::shared_ptr<QvSNMPRequest*> alive = record.request.lock();
    if (!alive || !*alive)
        return nullptr; // the request is gone: nobody waits for this answer
    QvSNMPRequest& request = **alive;
    // Counted off before the handler runs: the handler may end the request.
    --request.Pending;
    return reason == snmp::SNMP_CLASS_SESSION_DESTROYED ? nullptr : &request;
}

void QvSNMPRequest::SessionCallback(int reason, snmp::Snmp*, snmp::Pdu& pdu, snmp::SnmpTarget& target, void* data)
{
    const std::unique_ptr<CallbackRecord> record(static_cast<CallbackRecord*>(data));
    QvSNMPRequest* answered = AnsweredRequest(reason, *record);
    if (!answered)
        return;
    QvSNMPRequest& request = *answered;

    QvSNMPError result = request.MakeResult(reason != snmp::SNMP_CLASS_SUCCESS ? reason : pdu.get_error_status(),
                                            pdu.get_error_index(), &target);
    const QvSNMPError mapped = result;
    const bool walk = request.VarList.IsTable();
    request.Deliver(
        result,
        [&] {
            if ((mapped.Code == 0 && record->wantValues) || (mapped.Code == CodeNoSuchName && walk)) {
                bool ok = true;
                int code = mapped.Code;
                result.EndFlag = request.ProcessAnswer(pdu, code, false, ok) ? 1 : 0;
                if (code != result.Code) {
                    result.Code = code;
                    result.Text = code == 0 ? QvLibraryText(0) : mapped.Text;
                }
            } else {
                result.EndFlag = 1;
            }
        },
        record->handler, record->handlerData);
}

void QvSNMPRequest::Process(QvSNMPError& result, const std::function<void()>& process)
{
    try {
        process();
    } catch (const platform::Exception& error) {
        result.Code = error.helpContext() != 0 ? error.helpContext() : -528;
        result.Text = error.what();
        result.EndFlag = 1;
    } catch (const std::exception& error) {
        result.Code = -528;
        result.Text = error.what();
        result.EndFlag = 1;
    }
}

void QvSNMPRequest::HandOver(QvSNMPError& result, QvSNMPRequestHandler handler, void* handlerData)
{
    if (result.Code != 0)
        ReportFailure(result);
    if (!handler)
        return;
    // The handler runs inside the session's event processing: whatever it
    // raises ends here, as a failure of this request, and never reaches the
    // event loop.
    try {
        handler(handlerData, &result, &VarList);
    } catch (const std::exception& error) {
        ReportRaised(error);
    } catch (...) {
        ReportRaised(std::runtime_error(QvLibraryText(-528)));
    }
}

void QvSNMPRequest::ReportRaised(const std::exception& raised) noexcept
{
    try {
        const auto* libraryError = dynamic_cast<const platform::Exception*>(&raised);
        QvSNMPError error = MakeResult(snmp::SNMP_CLASS_SUCCESS, 0, nullptr);
        error.Code = libraryError && libraryError->helpContext() != 0 ? libraryError->helpContext() : -528;
        error.Text = raised.what();
        error.EndFlag = 1;
        ReportFailure(error);
    } catch (...) {
        // The error callback failed as well; there is nobody left to tell.
    }
}

void QvSNMPRequest::PrepareWrite(const std::string& positions, const std::vector<std::string>* values)
{
    const QvNumList<int> listed(positions, ',');
    if (!listed.IsEmpty()) {
        for (int i = 0; i < VarList.Count(); ++i) {
            const int n = listed.IndexOf(i);
            UISnmpVar& var = VarList.Var(i);
            if (n < 0) {
                var.Access |= ACCESS_INVALID;
                continue;
            }
            var.Access &= ~ACCESS_INVALID;
            if (values && n < static_cast<int>(values->size()))
                var.Value = (*values)[static_cast<std::size_t>(n)];
        }
    }
    for (int i = 0; i < VarList.Count(); ++i)
        ApplyExpression(i, false);
}

std::unique_ptr<snmp::SnmpTarget> QvSNMPRequest::BuildWrite(snmp::Pdu& pdu, const std::string& positions,
                                                           const std::vector<std::string>* values)
{
    // Marks and values of the write are the write's only: the list is itself
    // again afterwards, also when building fails. Only what a write changes
    // is put back, so every variable stays where it is.
    struct Saved {
        std::int32_t access;
        std::string value;
    };
    std::vector<Saved> saved;
    saved.reserve(static_cast<std::size_t>(VarList.Count()));
    for (int i = 0; i < VarList.Count(); ++i)
        saved.push_back({ VarList.Var(i).Access, VarList.Var(i).Value });
    const auto restore = [&] {
        for (int i = 0; i < VarList.Count(); ++i) {
            VarList.Var(i).Access = saved[static_cast<std::size_t>(i)].access;
            VarList.Var(i).Value = std::move(saved[static_cast<std::size_t>(i)].value);
        }
    };
    std::unique_ptr<snmp::SnmpTarget> target;
    try {
        PrepareWrite(positions, values);
        target = BuildTarget();
        BuildWritePdu(pdu);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return target;
}

void QvSNMPRequest::Write(bool& ok, QvSNMPError& result, bool readBack, const std::string& positions,
                          const std::vector<std::string>* values)
{
    if (!Active) {
        ok = false;
        return;
    }
    snmp::Pdu pdu;
    const std::unique_ptr<snmp::SnmpTarget> target = BuildWrite(pdu, positions, values);

    const int sent = QvRequestSession().set(pdu, *target);
    result = MakeResult(sent != snmp::SNMP_CLASS_SUCCESS ? sent : pdu.get_error_status(), pdu.get_error_index(),
                        target.get());
    result.EndFlag = 1;
    if (result.Code != 0) {
        ++ErrorCount;
        result.Sequence = static_cast<std::int64_t>(ErrorCount);
        ok = false;
        return;
    }
    if (readBack) {
        int code = 0;
        ProcessAnswer(pdu, code, true, ok);
    }
}

void QvSNMPRequest::WriteAsync(bool& ok, QvSNMPRequestHandler handler, void* handlerData, bool readBack,
                               const std::string& positions, const std::vector<std::string>* values)
{
    if (!Active) {
        ok = false;
        return;
    }
    snmp::Pdu pdu;
    const std::unique_ptr<snmp::SnmpTarget> target = BuildWrite(pdu, positions, values);

    auto* record = new CallbackRecord { m_self, handler, handlerData, readBack };
    const int sent = QvRequestSession().set(pdu, *target, &QvSNMPRequest::SessionCallback, record);
    if (sent != snmp::SNMP_CLASS_SUCCESS) {
        delete record;
        QvSNMPError error = MakeResult(sent, 0, target.get());
        ReportFailure(error);
        ok = false;
        return;
    }
    ++Pending;
}
