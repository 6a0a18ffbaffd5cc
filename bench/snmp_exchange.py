"""One SNMPv2c exchange, timed: a GET-BULK (or a get-next) sent over UDP
and its answer read back, for bench/window to set beside the table window's
first row.

The request is encoded here, byte by byte, so that the time is the
exchange's alone: no process start, no MIB loading, no library set-up.
"""

import itertools
import socket
import time

GET_NEXT = 0xA1
RESPONSE = 0xA2
GET_BULK = 0xA5
VERSION_2C = 1


class ExchangeError(Exception):
    pass


def encode_length(length):
    if length < 0x80:
        return bytes([length])
    octets = length.to_bytes((length.bit_length() + 7) // 8, "big")
    return bytes([0x80 | len(octets)]) + octets


def tlv(tag, body):
    return bytes([tag]) + encode_length(len(body)) + body


def integer(value):
    return tlv(0x02, value.to_bytes(max(1, (value.bit_length() + 8) // 8), "big", signed=True))


def object_identifier(oid):
    body = bytearray([40 * oid[0] + oid[1]])
    for sub in oid[2:]:
        chunk = [sub & 0x7F]
        sub >>= 7
        while sub:
            chunk.append(0x80 | (sub & 0x7F))
            sub >>= 7
        body.extend(reversed(chunk))
    return tlv(0x06, bytes(body))


def request(community, request_id, oids, repetitions):
    """A GET-BULK of `repetitions` rows for the oids, or a get-next when repetitions is 0."""
    varbinds = b"".join(tlv(0x30, object_identifier(oid) + b"\x05\x00") for oid in oids)
    if repetitions > 0:
        pdu = tlv(GET_BULK, integer(request_id) + integer(0) + integer(repetitions) + tlv(0x30, varbinds))
    else:
        pdu = tlv(GET_NEXT, integer(request_id) + integer(0) + integer(0) + tlv(0x30, varbinds))
    return tlv(0x30, integer(VERSION_2C) + tlv(0x04, community.encode()) + pdu)


def read_tlv(data, at):
    """(tag, start of the body, end of the body) of the element at `at`."""
    if at + 2 > len(data):
        raise ExchangeError("the answer ends early")
    tag, length = data[at], data[at + 1]
    at += 2
    if length & 0x80:
        count = length & 0x7F
        length = int.from_bytes(data[at:at + count], "big")
        at += count
    if at + length > len(data):
        raise ExchangeError("the answer ends early")
    return tag, at, at + length


def read_integer(data, at):
    tag, start, end = read_tlv(data, at)
    if tag != 0x02:
        raise ExchangeError("the answer holds no number where one belongs")
    return int.from_bytes(data[start:end], "big", signed=True), end


def answer(data):
    """(request id, error status, number of varbinds) of a response."""
    tag, start, _ = read_tlv(data, 0)
    if tag != 0x30:
        raise ExchangeError("the answer is no SNMP message")
    _, at = read_integer(data, start)
    _, _, at = read_tlv(data, at)  # community
    tag, at, _ = read_tlv(data, at)
    if tag != RESPONSE:
        raise ExchangeError("the answer is no response")
    request_id, at = read_integer(data, at)
    status, at = read_integer(data, at)
    _, at = read_integer(data, at)
    tag, at, end = read_tlv(data, at)
    count = 0
    while at < end:
        _, _, at = read_tlv(data, at)
        count += 1
    return request_id, status, count


def timed_exchanges(port, community, oids, repetitions, count, timeout=5.0):
    """Seconds of each of `count` exchanges with the agent on 127.0.0.1:port,
    one after the other, each asking from the first of the oids."""
    times = []
    ids = itertools.count(1000)
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sock:
        sock.settimeout(timeout)
        sock.connect(("127.0.0.1", port))
        for _ in range(count):
            request_id = next(ids)
            message = request(community, request_id, oids, repetitions)
            started = time.perf_counter()
            sock.send(message)
            # Late answers to earlier requests are passed over, a few at most.
            for _ in range(10):
                try:
                    data = sock.recv(65535)
                except socket.timeout:
                    raise ExchangeError("the agent did not answer within %g s" % timeout)
                got_id, status, varbinds = answer(data)
                if got_id == request_id:
                    break
            else:
                raise ExchangeError("the agent's answers do not match the requests")
            times.append(time.perf_counter() - started)
            if status != 0:
                raise ExchangeError("the agent answered with error status %d" % status)
            if varbinds == 0:
                raise ExchangeError("the agent answered with no values")
    return times
