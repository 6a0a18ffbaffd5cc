#include "window_bench_exchange.h"

#include "snmp/address.h"
#include "snmp/oid.h"
#include "snmp/pdu.h"
#include "snmp/snmp_session.h"
#include "snmp/target.h"
#include "snmp/vb.h"

#include <QElapsedTimer>

#include <iostream>

int RunTimedExchanges(std::uint16_t port, const std::string& community, const std::vector<std::string>& columns,
    int repetitions, int warm, int count)
{
    int status = snmp::SNMP_CLASS_ERROR;
    snmp::Snmp session(status);
    if (status != snmp::SNMP_CLASS_SUCCESS) {
        std::cerr << "arx-bench-window: the SNMP session could not be opened (" << status << ")\n";
        return 1;
    }
    snmp::CTarget target(snmp::UdpAddress("127.0.0.1/" + std::to_string(port)), snmp::OctetStr(community),
        snmp::OctetStr(community));
    target.set_version(snmp::version2c);
    target.set_retry(0);
    target.set_timeout(500);

    for (int exchange = 0; exchange < warm + count; ++exchange) {
        snmp::Pdu pdu;
        for (const std::string& column : columns)
            pdu += snmp::Vb(snmp::Oid(column));
        QElapsedTimer clock;
        clock.start();
        const int result
            = repetitions > 0 ? session.get_bulk(pdu, target, 0, repetitions) : session.get_next(pdu, target);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (result != snmp::SNMP_CLASS_SUCCESS || pdu.get_error_status() != 0 || pdu.vbs().empty()) {
            std::cerr << "arx-bench-window: the timed exchange failed (result " << result << ", error status "
                      << pdu.get_error_status() << ")\n";
            return 1;
        }
        if (exchange >= warm)
            std::cout << "exchange " << seconds << '\n';
    }
    return 0;
}
