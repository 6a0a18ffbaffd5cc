#pragma once

// The parts of a request object that its exchange files share.

#include "snmplib/QvSNMPRequest.h"

#include "snmp/vb.h"

#include <memory>
#include <vector>

// What an asynchronous exchange carries to its callback.
struct QvSNMPRequest::CallbackRecord {
    std::weak_ptr<QvSNMPRequest*> request;
    QvSNMPRequestHandler handler;
    void* handlerData;
    bool wantValues; // a read, or a write with read-back
};

// Where a GET-BULK walk stands. Columns are counted over the readable
// variables of the list, in list order ("slots").
struct QvSNMPRequest::BulkWalk {
    // Rows asked for per exchange; halved whenever the agent finds an answer too big.
    int Repetitions = 1;
    // Columns that have ended: once ended, a column stays so for the walk
    // (for an agent that keeps to OID order, asking again would only end it
    // again), and later exchanges no longer ask for it.
    std::vector<bool> Ended;
    // The slots the last answer holds, in varbind order; empty before the
    // first answer.
    std::vector<int> Asked;
    // The slots of the request under way, in varbind order.
    std::vector<int> Sent;
    // The last answer's varbinds, repetition after repetition.
    std::vector<snmp::Vb> Answer;
    // Per slot: the repetition of the last answer that holds its next cell.
    std::vector<int> Cursor;
};

// The session every exchange goes through; raises -506 without one.
snmp::Snmp& QvRequestSession();
