// The GET-BULK walk of a table. Each exchange asks for up to Repetitions rows
// of every column still going; the answer is then taken apart row by row,
// each row shaped exactly as the get-next answer for it would be, so that
// the same row processing (column ends, out-of-order answers, sparse rows
// and their "(NULL)" cells, keys and expressions) decides over it.
//
// A column whose cell in a row is empty keeps its place in the answer, as a
// get-next walk would ask for the same OID again; a column that takes its
// cell moves on to its next repetition. When a column still going has used
// up its part of the answer, the next exchange asks from where every column
// stands.

#include "snmplib/QvSNMPRequest.h"
#include "snmplib/QvSNMPRequestPrivate.h"

#include "snmp/oid.h"
#include "snmp/pdu.h"
#include "snmp/results.h"
#include "snmp/snmp_session.h"
#include "snmp/syntax.h"
#include "snmp/target.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int StatusTooBig = 1; // the agent's error status tooBig

std::vector<int> ReadableColumns(const QvSNMPVarList& list)
{
    std::vector<int> readable;
    for (int i = 0; i < list.Count(); ++i)
        if (list.IsReadable(i))
            readable.push_back(i);
    return readable;
}

} // namespace

bool QvSNMPRequest::IsBulkWalk() const
{
    return VarList.IsTable() && MaxRepetitions >= 1 && Version != 0;
}

bool QvSNMPRequest::RowsWaiting() const
{
    if (!IsBulkWalk() || !m_bulk || m_bulk->Ended.size() != ReadableColumns(VarList).size())
        return false;
    snmp::Pdu row;
    return NextBulkRow(row);
}

void QvSNMPRequest::RunLater(std::function<void()> work)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        work();
        return;
    }
    ++Pending;
    std::weak_ptr<QvSNMPRequest*> self = m_self;
    QTimer::singleShot(0, application, [self, work = std::move(work)] {
        const std::shared_ptr<QvSNMPRequest*> alive = self.lock();
        if (!alive || !*alive)
            return;
        --(**alive).Pending;
        work();
    });
}

void QvSNMPRequest::StartBulkWalk()
{
    const std::size_t columns = ReadableColumns(VarList).size();
    m_bulk = std::make_unique<BulkWalk>();
    m_bulk->Repetitions = MaxRepetitions;
    m_bulk->Ended.assign(columns, false);
    m_bulk->Cursor.assign(columns, 0);
    for (int i : ReadableColumns(VarList))
        VarList.Var(i).LastOid.clear();
}

void QvSNMPRequest::KeepWalkInStep()
{
    // A next step without a first one, or after the list's readable columns
    // changed, has no walk to go on with: it starts one.
    if (!m_bulk || m_bulk->Ended.size() != ReadableColumns(VarList).size())
        StartBulkWalk();
}

void QvSNMPRequest::BuildBulkPdu(snmp::Pdu& pdu)
{
    BuildPduHeader(pdu);
    BulkWalk& walk = *m_bulk;
    walk.Sent.clear();
    const std::vector<int> readable = ReadableColumns(VarList);
    for (std::size_t slot = 0; slot < readable.size(); ++slot) {
        if (walk.Ended[slot])
            continue;
        const int position = readable[slot];
        // A column without a cell yet starts from the column itself.
        const std::string& last = VarList.Var(position).LastOid;
        pdu += snmp::Vb(snmp::Oid(last.empty() ? ColumnOid(position) : last));
        walk.Sent.push_back(static_cast<int>(slot));
    }
}

bool QvSNMPRequest::NextBulkRow(snmp::Pdu& row) const
{
    const BulkWalk& walk = *m_bulk;
    const std::vector<int> readable = ReadableColumns(VarList);
    const std::size_t asked = walk.Asked.size();
    std::vector<snmp::Vb> cells;
    cells.reserve(readable.size());
    for (std::size_t slot = 0; slot < readable.size(); ++slot) {
        // An ended column answers as the end of the MIB view would.
        const auto ended = [&] {
            snmp::Vb vb { snmp::Oid(ColumnOid(readable[slot])) };
            vb.set_syntax(snmp::sNMP_SYNTAX_ENDOFMIBVIEW);
            return vb;
        };
        if (walk.Ended[slot]) {
            cells.push_back(ended());
            continue;
        }
        const auto place = std::find(walk.Asked.begin(), walk.Asked.end(), static_cast<int>(slot));
        if (place == walk.Asked.end())
            return false; // nothing asked for it yet
        const std::size_t at = static_cast<std::size_t>(walk.Cursor[slot]) * asked
            + static_cast<std::size_t>(place - walk.Asked.begin());
        if (at < walk.Answer.size()) {
            cells.push_back(walk.Answer[at]);
        } else if (walk.Cursor[slot] == 0) {
            // The answer left the column out altogether: as in a get-next
            // answer without its varbind, the column has ended.
            cells.push_back(ended());
        } else {
            return false; // its part of the answer is used up
        }
    }
    row.set_vblist(std::move(cells));
    return true;
}

bool QvSNMPRequest::ProcessBulkRow(const snmp::Pdu& row, bool synchronous, bool& ok)
{
    std::vector<CellOutcome> outcomes;
    int code = 0;
    const bool complete = ProcessAnswer(row, code, synchronous, ok, &outcomes);
    BulkWalk& walk = *m_bulk;
    for (std::size_t slot = 0; slot < outcomes.size() && slot < walk.Ended.size(); ++slot) {
        if (outcomes[slot] == CellOutcome::Taken)
            ++walk.Cursor[slot];
        else if (outcomes[slot] == CellOutcome::Ended)
            walk.Ended[slot] = true;
    }
    return complete;
}

bool QvSNMPRequest::RetrySmaller(const snmp::Pdu& answer, int sent)
{
    if (sent != snmp::SNMP_CLASS_SUCCESS || answer.get_error_status() != StatusTooBig
        || m_bulk->Repetitions <= 1)
        return false;
    m_bulk->Repetitions /= 2;
    return true;
}

void QvSNMPRequest::KeepAnswer(const snmp::Pdu& answer)
{
    // Nothing beyond the repetitions asked for belongs to the walk: a
    // varbind an agent adds would otherwise pass for a cell.
    m_bulk->Asked = m_bulk->Sent;
    m_bulk->Answer = answer.vbs();
    const std::size_t most = static_cast<std::size_t>(m_bulk->Repetitions) * m_bulk->Asked.size();
    if (m_bulk->Answer.size() > most)
        m_bulk->Answer.resize(most);
    std::fill(m_bulk->Cursor.begin(), m_bulk->Cursor.end(), 0);
}

bool QvSNMPRequest::ReadBulkStep(bool& ok, const snmp::SnmpTarget& target)
{
    KeepWalkInStep();
    snmp::Pdu row;
    while (!NextBulkRow(row)) {
        snmp::Pdu pdu;
        BuildBulkPdu(pdu);
        const int sent = QvRequestSession().get_bulk(pdu, target, 0, m_bulk->Repetitions);
        if (RetrySmaller(pdu, sent))
            continue;
        QvSNMPError result = MakeResult(
            sent != snmp::SNMP_CLASS_SUCCESS ? sent : pdu.get_error_status(), pdu.get_error_index(), &target);
        if (result.Code != 0) {
            ReportFailure(result);
            ok = false;
            return false;
        }
        KeepAnswer(pdu);
    }
    const bool complete = ProcessBulkRow(row, true, ok);
    return ok && !complete;
}

void QvSNMPRequest::ReadBulkStepAsync(
    bool& ok, QvSNMPRequestHandler handler, void* handlerData, const snmp::SnmpTarget& target)
{
    KeepWalkInStep();
    snmp::Pdu row;
    if (NextBulkRow(row)) {
        QvSNMPError result = MakeResult(snmp::SNMP_CLASS_SUCCESS, 0, &target);
        Deliver(
            result,
            [&] {
                bool rowOk = true;
                result.EndFlag = ProcessBulkRow(row, false, rowOk) ? 1 : 0;
            },
            handler, handlerData);
        return;
    }
    const int sent = SendBulk(handler, handlerData, target);
    if (sent != snmp::SNMP_CLASS_SUCCESS) {
        QvSNMPError error = MakeResult(sent, 0, &target);
        ReportFailure(error);
        ok = false;
    }
}

int QvSNMPRequest::SendBulk(QvSNMPRequestHandler handler, void* handlerData, const snmp::SnmpTarget& target)
{
    snmp::Snmp& session = QvRequestSession();
    snmp::Pdu pdu;
    BuildBulkPdu(pdu);
    auto* record = new CallbackRecord { m_self, handler, handlerData, true };
    const int sent
        = session.get_bulk(pdu, target, 0, m_bulk->Repetitions, &QvSNMPRequest::BulkCallback, record);
    if (sent != snmp::SNMP_CLASS_SUCCESS) {
        delete record;
        return sent;
    }
    ++Pending;
    return sent;
}

void QvSNMPRequest::BulkCallback(
    int reason, snmp::Snmp*, snmp::Pdu& pdu, snmp::SnmpTarget& target, void* data)
{
    const std::unique_ptr<CallbackRecord> record(static_cast<CallbackRecord*>(data));
    QvSNMPRequest* answered = AnsweredRequest(reason, *record);
    if (!answered || !answered->m_bulk)
        return;
    QvSNMPRequest& request = *answered;

    if (request.RetrySmaller(pdu, reason)) {
        // The handler hears only of the smaller request's answer, or of the
        // failure to send it.
        QvSNMPError result = request.MakeResult(snmp::SNMP_CLASS_SUCCESS, 0, &target);
        bool resent = false;
        request.Process(result, [&] {
            const int sent = request.SendBulk(record->handler, record->handlerData, target);
            resent = sent == snmp::SNMP_CLASS_SUCCESS;
            if (!resent) {
                result = request.MakeResult(sent, 0, &target);
                result.EndFlag = 1;
            }
        });
        if (!resent)
            request.HandOver(result, record->handler, record->handlerData);
        return;
    }

    QvSNMPError result = request.MakeResult(
        reason != snmp::SNMP_CLASS_SUCCESS ? reason : pdu.get_error_status(), pdu.get_error_index(), &target);
    request.Deliver(
        result,
        [&] {
            if (result.Code != 0) {
                result.EndFlag = 1;
                return;
            }
            request.KeepAnswer(pdu);
            snmp::Pdu row;
            request.NextBulkRow(row);
            bool ok = true;
            result.EndFlag = request.ProcessBulkRow(row, false, ok) ? 1 : 0;
        },
        record->handler, record->handlerData);
}
