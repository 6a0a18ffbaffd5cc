#!/usr/bin/env python3
"""A small SNMPv1/v2c agent that misbehaves on purpose.

It serves the agent version and a disk table of --rows rows under the
device's private subtree (get, get-next and get-bulk, any community) and spoils its
answers according to --fault:

  none              answers as an agent should
  wrong-id-first    first an answer with another request ID, then the right one
  wrong-id-only     only answers with another request ID
  extra-varbind     one varbind more than asked for
  missing-varbind   the last varbind left out
  too-big           error status tooBig, no varbinds
  gen-err           error status genErr, index 1, the request's varbinds
  noise-first       random datagrams, a truncated and a garbled copy of the
                    answer, then the answer itself
  noise-only        the random and spoiled datagrams and never the answer
  endless           a disk table that never ends: the row after row n is
                    row n + 1, for ever (--rows does not count)

GET-BULK (SNMPv2c) is answered repetition by repetition. With
--max-varbinds N an answer that would hold more than N varbinds is tooBig
instead, as from an agent whose messages have a size limit. With
--delay SECONDS every answer leaves that long after its request came (one
request after the other, as from a slow agent).

It binds 127.0.0.1 on --port (0: any free port), prints the port on a line
of its own once it listens and serves until SIGTERM. Encoding is done by
hand (BER) so that nothing beyond python3 is needed.
"""

import argparse
import random
import signal
import socket
import sys
import time

ROOT = (1, 3, 6, 1, 4, 1, 64999, 50, 1, 1, 1, 1)
TAG_INTEGER, TAG_OCTETS, TAG_NULL, TAG_OID, TAG_SEQUENCE = 0x02, 0x04, 0x05, 0x06, 0x30
TAG_GET, TAG_GETNEXT, TAG_RESPONSE, TAG_GETBULK = 0xA0, 0xA1, 0xA2, 0xA5
TAG_END_OF_MIB_VIEW = 0x82
TOO_BIG, NO_SUCH_NAME, GEN_ERR = 1, 2, 5


# --- BER -------------------------------------------------------------------

def encode_length(n):
    if n < 0x80:
        return bytes([n])
    octets = n.to_bytes((n.bit_length() + 7) // 8, "big")
    return bytes([0x80 | len(octets)]) + octets


def tlv(tag, content):
    return bytes([tag]) + encode_length(len(content)) + content


def encode_integer(value):
    length = max(1, (value.bit_length() + 8) // 8)
    return tlv(TAG_INTEGER, value.to_bytes(length, "big", signed=True))


def encode_oid(oid):
    content = bytearray([oid[0] * 40 + oid[1]])
    for sub in oid[2:]:
        chunk = [sub & 0x7F]
        sub >>= 7
        while sub:
            chunk.append(0x80 | (sub & 0x7F))
            sub >>= 7
        content += bytes(reversed(chunk))
    return tlv(TAG_OID, bytes(content))


def decode_tlv(data, at):
    """(tag, content, next offset); raises ValueError on anything short."""
    if at + 2 > len(data):
        raise ValueError("short")
    tag, length, at = data[at], data[at + 1], at + 2
    if length & 0x80:
        count = length & 0x7F
        if count == 0 or at + count > len(data):
            raise ValueError("bad length")
        length, at = int.from_bytes(data[at:at + count], "big"), at + count
    if at + length > len(data):
        raise ValueError("short content")
    return tag, data[at:at + length], at + length


def decode_sequence(content):
    items, at = [], 0
    while at < len(content):
        tag, value, at = decode_tlv(content, at)
        items.append((tag, value))
    return items


def decode_oid(content):
    oid, sub = [content[0] // 40, content[0] % 40], 0
    for octet in content[1:]:
        sub = (sub << 7) | (octet & 0x7F)
        if not octet & 0x80:
            oid.append(sub)
            sub = 0
    return tuple(oid)


# --- the data ----------------------------------------------------------------

def build_data(rows):
    data = {ROOT + (1, 0): tlv(TAG_OCTETS, b"fault agent")}
    for column in range(1, 7):
        for row in range(1, rows + 1):
            oid = ROOT + (3, 1, column, row)
            data[oid] = encode_integer(row) if column == 1 else tlv(TAG_OCTETS, b"r%dc%d" % (row, column))
    return data


class Agent:
    def __init__(self, rows, fault, max_varbinds=0):
        self.max_varbinds = max_varbinds
        self.data = build_data(rows)
        self.order = sorted(self.data)
        self.fault = fault
        self.random = random.Random(7300)

    def endless_next(self, oid):
        """The next cell of a column of the endless disk table, or None."""
        entry = ROOT + (3, 1)
        if oid[:len(entry)] != entry or len(oid) == len(entry) or not 1 <= oid[len(entry)] <= 6:
            return None
        column = oid[len(entry)]
        row = oid[len(entry) + 1] + 1 if len(oid) > len(entry) + 1 else 1
        value = encode_integer(row) if column == 1 else tlv(TAG_OCTETS, b"r%dc%d" % (row, column))
        return entry + (column, row), value

    def lookup(self, tag, oid, version):
        """(oid, encoded value), or None for noSuchName in SNMPv1."""
        if self.fault == "endless" and tag != TAG_GET:
            found = self.endless_next(oid)
            if found is not None:
                return found
        if tag == TAG_GET:
            value = self.data.get(oid)
            if value is None:
                return None if version == 0 else (oid, tlv(0x80, b""))
            return oid, value
        for candidate in self.order:
            if candidate > oid:
                return candidate, self.data[candidate]
        return None if version == 0 else (oid, tlv(TAG_END_OF_MIB_VIEW, b""))

    def bulk(self, oids, non_repeaters, repetitions):
        answers = [self.lookup(TAG_GETNEXT, oid, 1) for oid in oids[:non_repeaters]]
        current = list(oids[non_repeaters:])
        for _ in range(repetitions if current else 0):
            row = [self.lookup(TAG_GETNEXT, oid, 1) for oid in current]
            answers += row
            current = [oid for oid, _ in row]
        return answers

    def answer(self, request):
        """The answer datagrams for one request, in sending order."""
        _, message, _ = decode_tlv(request, 0)
        (_, version), (_, community), (pdu_tag, pdu) = decode_sequence(message)
        version = int.from_bytes(version, "big")
        (_, request_id), (_, field2), (_, field3), (_, bindings) = decode_sequence(pdu)
        request_id = int.from_bytes(request_id, "big", signed=True)
        oids = [decode_oid(decode_sequence(b)[0][1]) for _, b in decode_sequence(bindings)]

        status, index, answers = 0, 0, []
        if pdu_tag == TAG_GETBULK:
            non_repeaters = int.from_bytes(field2, "big", signed=True)
            repetitions = int.from_bytes(field3, "big", signed=True)
            answers = self.bulk(oids, max(0, non_repeaters), max(0, repetitions))
        else:
            for position, oid in enumerate(oids, 1):
                found = self.lookup(pdu_tag, oid, version)
                if found is None:
                    status, index = NO_SUCH_NAME, position
                    answers = [(o, tlv(TAG_NULL, b"")) for o in oids]
                    break
                answers.append(found)
        if self.max_varbinds and len(answers) > self.max_varbinds:
            status, index, answers = TOO_BIG, 0, []

        if self.fault == "extra-varbind":
            answers.append((ROOT + (1, 0), self.data[ROOT + (1, 0)]))
        elif self.fault == "missing-varbind":
            answers = answers[:-1]
        elif self.fault == "too-big":
            status, index, answers = TOO_BIG, 0, []
        elif self.fault == "gen-err":
            status, index, answers = GEN_ERR, 1, [(o, tlv(TAG_NULL, b"")) for o in oids]

        def encode(rid):
            varbinds = b"".join(tlv(TAG_SEQUENCE, encode_oid(o) + v) for o, v in answers)
            body = encode_integer(rid) + encode_integer(status) + encode_integer(index) \
                + tlv(TAG_SEQUENCE, varbinds)
            return tlv(TAG_SEQUENCE, encode_integer(version) + tlv(TAG_OCTETS, community)
                       + tlv(TAG_RESPONSE, body))

        good = encode(request_id)
        if self.fault == "wrong-id-first":
            return [encode(request_id ^ 0x5A5A), good]
        if self.fault == "wrong-id-only":
            return [encode(request_id ^ 0x5A5A)]
        if self.fault in ("noise-first", "noise-only"):
            spoiled = self.spoiled(good)
            return spoiled + [good] if self.fault == "noise-first" else spoiled
        return [good]

    def spoiled(self, good):
        """Datagrams no SNMP engine may take for the answer."""
        noise = bytes([self.random.randrange(0x31, 0x100)]) \
            + bytes(self.random.randrange(256) for _ in range(self.random.randrange(0, 300)))
        truncated = good[:self.random.randrange(1, len(good) - 1)]
        wrong_outer_tag = bytes([0x31]) + good[1:]
        _, content, _ = decode_tlv(good, 0)
        overlong = bytes([TAG_SEQUENCE]) + encode_length(len(content) + 20) + content
        return [noise, b"", truncated, wrong_outer_tag, overlong, b"\x30\x84\xff\xff\xff\xff"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--rows", type=int, default=8)
    parser.add_argument("--fault", default="none")
    parser.add_argument("--max-varbinds", type=int, default=0)
    parser.add_argument("--delay", type=float, default=0)
    args = parser.parse_args()

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    agent = Agent(args.rows, args.fault, args.max_varbinds)
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", args.port))
    print(sock.getsockname()[1], flush=True)
    while True:
        request, sender = sock.recvfrom(65535)
        try:
            datagrams = agent.answer(request)
        except (ValueError, IndexError):
            continue  # not a request this agent understands
        if args.delay:
            time.sleep(args.delay)
        for datagram in datagrams:
            sock.sendto(datagram, sender)


if __name__ == "__main__":
    main()
