#!/usr/bin/env python3
"""Answers snmpd's pass_persist protocol from a data file.

snmpd starts this program once (for the subtree given on the pass_persist
line) and talks to it over stdin/stdout:

    PING                  -> PONG
    get / <oid>           -> <oid> / <type> / <value>   or NONE
    getnext / <oid>       -> <oid> / <type> / <value>   or NONE
    set / <oid> / <type> <value>  -> DONE or an error word (not-writable, ...)

The data file lists one object a line, `OID TYPE VALUE` (see README.md).
Sets change the objects held in memory, never the file. When the file
changes while the agent runs, the next request reads it again: its changes
reach the objects in memory, a file that does not read keeps the objects
read before.

Rows of a table with a RowStatus column (`@rowstatus`) can be created and
destroyed. snmpd passes a set to this program only when the get it sends
first answers an object, so the get of a cell that a set could create
answers a value that snmpd cannot decode: a get request then still sees no
such instance, while a set goes on to the `set` command.

Everything this program writes to stdout is read by snmpd as an answer, and
snmpd hands its stderr the same pipe: diagnostics therefore go to the log
file given with --log (or nowhere), never to stdout or stderr.
"""

import argparse
import bisect
import os
import re
import sys
import time

# Types of the data file, and the word pass_persist uses for each.
PASS_TYPES = {
    "INTEGER": "integer",
    "STRING": "string",
    "OCTET": "octet",
    "OID": "objectid",
    "IPADDRESS": "ipaddress",
    "COUNTER": "counter",
    "GAUGE": "gauge",
    "UNSIGNED": "gauge",
    "TIMETICKS": "timeticks",
    "COUNTER64": "counter64",
}

# The largest octet string a set may store (a DisplayString holds 0..255).
MAX_OCTETS = 255

OUT_OF_ORDER_MODES = ("wrap", "repeat")

# RowStatus values (RFC 2579).
ACTIVE, NOT_IN_SERVICE, NOT_READY, CREATE_AND_GO, CREATE_AND_WAIT, DESTROY = range(1, 7)

# The type word that answers the get of a cell a set may create; snmpd knows
# no such type and answers the get with no such instance.
CREATABLE_WORD = "creatable"


class DataError(Exception):
    pass


OID_TEXT = re.compile(r"[0-9]+(?:\.[0-9]+)*")


def parse_oid(text):
    """Turns "1.3.6.1" or ".1.3.6.1" into a tuple of sub-identifiers."""
    text = text.strip()
    if text.startswith("."):
        text = text[1:]
    if not text:
        raise ValueError("empty object identifier")
    # One pattern match and map() keep a data file of some 100,000 rows
    # loading in seconds.
    if not OID_TEXT.fullmatch(text):
        raise ValueError("bad object identifier %r" % text)
    oid = tuple(map(int, text.split(".")))
    if max(oid) > 0xFFFFFFFF:
        raise ValueError("sub-identifier out of range")
    return oid


def format_oid(oid):
    return "." + ".".join(str(p) for p in oid)


def is_under(oid, prefix):
    return oid[: len(prefix)] == prefix


def unquote(text):
    """A value in double quotes keeps its spaces; \\" and \\\\ are escapes."""
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        body = text[1:-1]
        out = []
        i = 0
        while i < len(body):
            c = body[i]
            if c == "\\" and i + 1 < len(body):
                nxt = body[i + 1]
                out.append({"n": "\n", "t": "\t", "r": "\r"}.get(nxt, nxt))
                i += 2
                continue
            out.append(c)
            i += 1
        return "".join(out)
    return text


def parse_hex(text):
    """ "00 01 ff", "0001ff" or "00:01:ff" -> the same octets as a latin-1 text."""
    digits = text.replace(" ", "").replace(":", "").replace("\t", "")
    if digits.lower().startswith("0x"):
        digits = digits[2:]
    if len(digits) % 2:
        raise ValueError("odd number of hex digits")
    return bytes.fromhex(digits).decode("latin-1")


def to_int(type_name, text):
    try:
        return int(text)
    except ValueError:
        raise ValueError("%s value must be a number, not %r" % (type_name, text))


def parse_value(type_name, text):
    """Checks a data-file value and returns it in the form kept in memory."""
    if type_name == "STRING":
        return unquote(text)
    if type_name == "OCTET":
        return parse_hex(unquote(text))
    if type_name == "INTEGER":
        value = to_int(type_name, text)
        if not -(2**31) <= value < 2**31:
            raise ValueError("INTEGER out of range")
        return value
    if type_name in ("COUNTER", "GAUGE", "UNSIGNED", "TIMETICKS"):
        value = to_int(type_name, text)
        if not 0 <= value < 2**32:
            raise ValueError(type_name + " out of range")
        return value
    if type_name == "COUNTER64":
        value = to_int(type_name, text)
        if not 0 <= value < 2**64:
            raise ValueError("COUNTER64 out of range")
        return value
    if type_name == "OID":
        return parse_oid(unquote(text))
    if type_name == "IPADDRESS":
        parts = unquote(text).split(".")
        if len(parts) != 4 or not all(p.isdigit() and int(p) < 256 for p in parts):
            raise ValueError("IPADDRESS must be a.b.c.d")
        return ".".join(str(int(p)) for p in parts)
    raise ValueError("unknown type " + type_name)


class MibData:
    """The objects of the data file, kept in OID order, plus its directives."""

    def __init__(self):
        self.objects = {}  # oid tuple -> [type name, value]
        self.order = []  # sorted oid tuples
        self.writable = []  # oid prefixes that accept sets
        self.out_of_order = []  # (prefix, mode)
        self.row_status = []  # RowStatus columns: their rows can be created and destroyed
        # snmpd sends a get for every varbind of a set before the first set
        # of it: the gets since the last set are the running set's varbinds.
        self.request_gets = set()
        self.setting = False
        # Cells set before their row's RowStatus in the same set, kept until
        # the RowStatus creates the row (or the next request drops them).
        self.pending = {}
        # The objects sets have changed, each with the file's entry it had
        # before (None when the file lacked it), so that a new reading of
        # the file keeps what sets did to objects the file's change left
        # alone.
        self.set_cells = {}

    def add(self, oid, type_name, value):
        if oid in self.objects:
            raise DataError("duplicate object " + format_oid(oid))
        self.objects[oid] = [type_name, value]
        # Files list their objects mostly in order: those go to the end
        # without a search.
        if not self.order or self.order[-1] < oid:
            self.order.append(oid)
        else:
            bisect.insort(self.order, oid)

    def add_out_of_order(self, quirk):
        """`OID` or `OID:MODE` / `OID MODE`, MODE being wrap (default) or repeat."""
        quirk = quirk.replace(":", " ").split()
        if not quirk or len(quirk) > 2:
            raise DataError("out-of-order needs an OID and an optional mode")
        mode = quirk[1] if len(quirk) == 2 else "wrap"
        if mode not in OUT_OF_ORDER_MODES:
            raise DataError("out-of-order mode must be wrap or repeat, not " + mode)
        self.out_of_order.append((parse_oid(quirk[0]), mode))

    def get(self, oid):
        entry = self.objects.get(oid)
        return None if entry is None else (oid, entry)

    def get_next(self, oid):
        i = bisect.bisect_right(self.order, oid)
        following = self.order[i] if i < len(self.order) else None
        for prefix, mode in self.out_of_order:
            if not is_under(oid, prefix):
                continue
            if mode == "repeat" and oid in self.objects:
                # Never advances: answers the object that was asked for.
                return self.get(oid)
            if mode == "wrap" and (following is None or not is_under(following, prefix)):
                first = self.first_under(prefix)
                if first is not None and first <= oid:
                    # After the subtree's last object, back to its first one.
                    return self.get(first)
        return None if following is None else self.get(following)

    def first_under(self, prefix):
        i = bisect.bisect_left(self.order, prefix)
        if i < len(self.order) and is_under(self.order[i], prefix):
            return self.order[i]
        return None

    def is_writable(self, oid):
        return any(is_under(oid, prefix) for prefix in self.writable)

    def add_row_status(self, column):
        column = parse_oid(column) if isinstance(column, str) else column
        if len(column) < 2:
            raise DataError("rowstatus needs a column OID (ENTRY.COLUMN)")
        self.row_status.append(column)

    def check_row_status(self):
        """Every RowStatus cell of the file is INTEGER active or notInService."""
        for column in self.row_status:
            for oid in self.objects_under(column):
                type_name, value = self.objects[oid]
                if type_name != "INTEGER" or value not in (ACTIVE, NOT_IN_SERVICE):
                    raise DataError("RowStatus %s must be INTEGER 1 or 2" % format_oid(oid))

    def objects_under(self, prefix):
        i = bisect.bisect_left(self.order, prefix)
        found = []
        while i < len(self.order) and is_under(self.order[i], prefix):
            found.append(self.order[i])
            i += 1
        return found

    def row_of(self, oid):
        """(status column, column, index) when oid is a cell of a table with a
        RowStatus column: ENTRY.COLUMN.INDEX, COLUMN one of the entry's."""
        for status in self.row_status:
            entry = status[:-1]
            if len(oid) < len(entry) + 2 or not is_under(oid, entry):
                continue
            column, index = oid[len(entry)], oid[len(entry) + 1:]
            if 1 <= column <= self.last_column(status):
                return status, column, index
        return None

    def last_column(self, status):
        """The RowStatus column or the highest column the table holds."""
        entry = status[:-1]
        i = bisect.bisect_left(self.order, entry + (0xFFFFFFFF + 1,))
        if i > 0 and is_under(self.order[i - 1], entry) and len(self.order[i - 1]) > len(entry):
            return max(status[-1], self.order[i - 1][len(entry)])
        return status[-1]

    def is_creatable(self, oid):
        return oid not in self.objects and self.row_of(oid) is not None

    def note_get(self, oid):
        if self.setting:
            self.end_request()
        self.request_gets.add(oid)

    def note_set(self):
        self.setting = True

    def end_request(self):
        self.request_gets.clear()
        self.pending.clear()
        self.setting = False

    def pending_of_row(self, entry, index):
        return [c for c in self.pending if is_under(c, entry) and c[len(entry) + 1:] == index]

    def put(self, oid, type_name, value):
        if oid not in self.objects:
            bisect.insort(self.order, oid)
        self.objects[oid] = [type_name, value]

    def remove(self, oid):
        if self.objects.pop(oid, None) is not None:
            del self.order[bisect.bisect_left(self.order, oid)]

    def change(self, oid, type_name, value):
        """put() on behalf of a set."""
        self.remember_file_entry(oid)
        self.put(oid, type_name, value)

    def drop(self, oid):
        """remove() on behalf of a set."""
        self.remember_file_entry(oid)
        self.remove(oid)

    def remember_file_entry(self, oid):
        if oid not in self.set_cells:
            entry = self.objects.get(oid)
            self.set_cells[oid] = None if entry is None else tuple(entry)

    def take_file(self, new):
        """Takes the objects and directives of a new reading of the data file.
        An object a set changed keeps its value while the file still holds
        what it held before; once the file changes it, the file's value wins.
        A set that is running goes on."""
        kept = {}
        for oid, before in self.set_cells.items():
            after = new.objects.get(oid)
            if (None if after is None else tuple(after)) != before:
                continue
            kept[oid] = before
            current = self.objects.get(oid)
            if current is None:
                new.remove(oid)
            else:
                new.put(oid, *current)
        self.objects, self.order = new.objects, new.order
        self.writable, self.out_of_order, self.row_status = (
            new.writable, new.out_of_order, new.row_status)
        self.set_cells = kept

    def column_type(self, entry, column):
        """The type the table's other rows hold in this column, if any."""
        cells = self.first_under(entry + (column,))
        return None if cells is None else self.objects[cells][0]


def load(path, data=None):
    """Reads a data file; raises DataError naming the file and line."""
    data = data or MibData()
    try:
        with open(path, encoding="latin-1") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise DataError("cannot read data file %s: %s" % (path, e.strerror))
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        where = "%s:%d: " % (path, number)
        try:
            if line.startswith("@"):
                words = line.split(None, 1)
                directive, rest = words[0], (words[1] if len(words) > 1 else "")
                if directive == "@writable":
                    data.writable.append(parse_oid(rest))
                elif directive == "@out-of-order":
                    data.add_out_of_order(rest)
                elif directive == "@rowstatus":
                    data.add_row_status(parse_oid(rest))
                else:
                    raise DataError("unknown directive " + directive)
                continue
            words = line.split(None, 2)
            if len(words) < 2:
                raise DataError("expected OID TYPE VALUE")
            oid = parse_oid(words[0])
            type_name = words[1].upper()
            if type_name not in PASS_TYPES:
                raise DataError("unknown type " + words[1])
            text = words[2] if len(words) > 2 else ""
            data.add(oid, type_name, parse_value(type_name, text))
        except (DataError, ValueError) as e:
            raise DataError(where + str(e))
    try:
        data.check_row_status()
    except DataError as e:
        raise DataError("%s: %s" % (path, e))
    return data


# Characters that end a line for str.splitlines() beyond those a quoted
# STRING escapes: a STRING cannot hold them in the file.
LINE_ENDS = "\x0b\x0c\x1c\x1d\x1e\x85"


def format_line(oid, type_name, value):
    """The data-file line of one object, value as parse_value() returns it:
    load() reads the line back to the same object."""
    if type_name == "STRING":
        text = quote_string(value)
    elif type_name == "OCTET":
        text = to_hex(value)
    elif type_name == "OID":
        text = format_oid(value)[1:]
    else:
        text = str(value)
    return "%s %s %s" % (format_oid(oid)[1:], type_name, text)


def quote_string(value):
    """A STRING's text as the file holds it: as it is where that reads back
    the same, else in double quotes with escapes."""
    if any(c in LINE_ENDS for c in value):
        raise ValueError("a STRING cannot hold the control characters of this value; give it as OCTET")
    literal = (value and value == value.strip() and "\n" not in value and "\r" not in value
               and not (len(value) >= 2 and value[0] == '"' and value[-1] == '"'))
    if literal:
        return value
    escapes = {"\\": "\\\\", '"': '\\"', "\n": "\\n", "\t": "\\t", "\r": "\\r"}
    return '"' + "".join(escapes.get(c, c) for c in value) + '"'


def printable(text):
    return all(" " <= c <= "~" for c in text)


def to_hex(text):
    return " ".join("%02x" % ord(c) for c in text)


def answer_lines(oid, entry):
    type_name, value = entry
    word = PASS_TYPES[type_name]
    if type_name == "STRING" and not printable(value):
        # A string with line breaks or 8-bit characters travels as hex.
        word, text = "octet", to_hex(value)
    elif type_name == "OCTET":
        text = to_hex(value)
    elif type_name == "OID":
        text = format_oid(value)
    else:
        text = str(value)
    return [format_oid(oid), word, text]


def strip_quotes(text):
    text = text.strip()
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        return text[1:-1]
    return text


# The set value types snmpd sends, and the data-file types each may store to.
SET_TYPES = {
    "integer": ("INTEGER",),
    "string": ("STRING", "OCTET"),
    "octet": ("STRING", "OCTET"),
    "objectid": ("OID",),
    "ipaddress": ("IPADDRESS",),
    "counter": ("COUNTER",),
    "gauge": ("GAUGE", "UNSIGNED"),
    "timeticks": ("TIMETICKS",),
}


# The data-file type a cell created by a set takes when no other row of its
# table shows the column's type.
CREATED_TYPES = {
    "integer": "INTEGER",
    "string": "STRING",
    "octet": "OCTET",
    "objectid": "OID",
    "ipaddress": "IPADDRESS",
    "counter": "COUNTER",
    "gauge": "GAUGE",
    "timeticks": "TIMETICKS",
}


def split_set_value(value_line):
    words = value_line.split(None, 1)
    if not words:
        return None, ""
    return words[0].lower(), (words[1] if len(words) > 1 else "")


def apply_set(data, oid, value_line):
    """Returns the pass_persist answer to one set."""
    row = data.row_of(oid)
    if row is not None:
        return apply_row_set(data, oid, row, value_line)
    entry = data.objects.get(oid)
    if entry is None:
        return "no-creation" if data.is_writable(oid) else "not-writable"
    if not data.is_writable(oid):
        return "not-writable"
    set_type, text = split_set_value(value_line)
    if set_type is None:
        return "wrong-encoding"
    if entry[0] not in SET_TYPES.get(set_type, ()):
        return "wrong-type"
    value = parse_set_value(set_type, text)
    if value is None:
        return "wrong-value"
    if isinstance(value, str) and entry[0] in ("STRING", "OCTET") and len(value) > MAX_OCTETS:
        return "wrong-length"
    data.change(oid, entry[0], value)
    return "DONE"


def apply_row_set(data, oid, row, value_line):
    """A set of a cell of a table with a RowStatus column."""
    status, column, index = row
    entry = status[:-1]
    set_type, text = split_set_value(value_line)
    if set_type is None:
        return "wrong-encoding"
    status_oid = status + index
    exists = status_oid in data.objects
    if column == status[-1]:
        if set_type != "integer":
            return "wrong-type"
        value = parse_set_value(set_type, text)
        if value in (CREATE_AND_GO, CREATE_AND_WAIT):
            if exists:
                return "inconsistent-value"
            data.change(status_oid, "INTEGER", ACTIVE if value == CREATE_AND_GO else NOT_IN_SERVICE)
            for cell in data.pending_of_row(entry, index):
                data.change(cell, *data.pending.pop(cell))
            return "DONE"
        if value == DESTROY:
            for cell in [c for c in data.objects_under(entry) if c[len(entry) + 1:] == index]:
                data.drop(cell)
            for cell in data.pending_of_row(entry, index):
                del data.pending[cell]
            return "DONE"
        if value in (ACTIVE, NOT_IN_SERVICE):
            if not exists:
                return "inconsistent-value"
            data.change(status_oid, "INTEGER", value)
            return "DONE"
        return "wrong-value"  # notReady is never set; other numbers are no state
    type_name = data.column_type(entry, column) or CREATED_TYPES.get(set_type)
    if type_name not in SET_TYPES.get(set_type, ()):
        return "wrong-type"
    value = parse_set_value(set_type, text)
    if value is None:
        return "wrong-value"
    if isinstance(value, str) and type_name in ("STRING", "OCTET") and len(value) > MAX_OCTETS:
        return "wrong-length"
    if exists:
        data.change(oid, type_name, value)
    elif status_oid in data.request_gets:
        # The row's RowStatus comes later in this same set.
        data.pending[oid] = [type_name, value]
    else:
        return "inconsistent-name"  # no row, and nothing in this set creates it
    return "DONE"


def parse_set_value(set_type, text):
    """The value of a set in the form kept in memory, or None when malformed."""
    try:
        if set_type == "string":
            value = strip_quotes(text) if text.strip() else ""
        elif set_type == "octet":
            value = parse_hex(strip_quotes(text))
        elif set_type == "objectid":
            value = parse_oid(strip_quotes(text))
        elif set_type == "ipaddress":
            value = parse_value("IPADDRESS", strip_quotes(text))
        elif set_type == "integer":
            value = int(text.strip())
        else:
            # snmpd prints unsigned values with %d: 4294967295 arrives as -1.
            value = int(text.strip()) & 0xFFFFFFFF
    except ValueError:
        return None
    return value


class Log:
    def __init__(self, path):
        self.file = open(path, "a", encoding="latin-1") if path else None

    def write(self, text):
        if self.file:
            self.file.write(text.rstrip("\n") + "\n")
            self.file.flush()


# The data file is looked at by the first request that comes at least this
# many seconds after the last look. A stat() for every request would cost a
# walk some 4 us an object, over a tenth of its time through snmpd; this way a
# walk of the Connection Table looks a few times. arx-sim's set and remove wait this
# long after their change, so the request after them sees it.
WATCH_INTERVAL = 0.1


class DataFileWatch:
    """Notices a change of the data file by its inode, size and times. The
    inode catches a file replaced by a rename even when its size and times
    stay (a "Normal" that turns "Failed" within the same clock tick)."""

    def __init__(self, path, read):
        self.path = path
        self.read = read  # returns a new MibData or raises DataError
        # Time first: a change after it is seen at a later look.
        self.looked = time.monotonic()
        self.seen = self.signature()

    def signature(self):
        try:
            st = os.stat(self.path)
        except OSError:
            return None
        return (st.st_ino, st.st_size, st.st_mtime_ns, st.st_ctime_ns)

    def refresh(self, data, log):
        """Reads the file again into data when it changed since the last look.
        A file that does not read is tried again only once it changes again."""
        clock = time.monotonic()
        if clock - self.looked < WATCH_INTERVAL:
            return
        self.looked = clock
        now = self.signature()
        if now == self.seen:
            return
        self.seen = now
        if now is None:
            log.write("error: data file %s is gone; keeping the objects read before" % self.path)
            return
        try:
            new = self.read()
        except (DataError, ValueError) as e:
            log.write("error: %s; keeping the objects read before" % e)
            return
        data.take_file(new)
        log.write("read again: %d objects from %s" % (len(data.order), self.path))


class NoWatch:
    def refresh(self, data, log):
        pass


def serve(data, stdin, stdout, log, watch=NoWatch()):
    def read_line():
        raw = stdin.readline()
        if not raw:
            return None
        return raw.decode("latin-1").rstrip("\r\n")

    def reply(*lines):
        stdout.write(("\n".join(lines) + "\n").encode("latin-1"))
        stdout.flush()

    while True:
        command = read_line()
        if command is None:
            return  # snmpd closed the pipe: it is shutting down
        command = command.strip()
        if command in ("get", "getnext", "set"):
            watch.refresh(data, log)
        if command == "PING":
            reply("PONG")
        elif command in ("get", "getnext"):
            text = read_line()
            if text is None:
                return
            creatable = None
            try:
                oid = parse_oid(text)
                if command == "get":
                    data.note_get(oid)
                    found = data.get(oid)
                    creatable = oid if not found and data.is_creatable(oid) else None
                else:
                    data.end_request()
                    found = data.get_next(oid)
            except Exception as e:  # an answer must follow every request
                log.write("%s %r failed: %s" % (command, text, e))
                found = None
            if found:
                reply(*answer_lines(*found))
            elif creatable:
                reply(format_oid(creatable), CREATABLE_WORD, "")
            else:
                reply("NONE")
        elif command == "set":
            text = read_line()
            value_line = read_line()
            if text is None or value_line is None:
                return
            data.note_set()
            try:
                result = apply_set(data, parse_oid(text), value_line)
            except ValueError:
                result = "wrong-encoding"
            except Exception as e:
                log.write("set %r failed: %s" % (text, e))
                result = "gen-error"
            log.write("set %s %s -> %s" % (text, value_line, result))
            reply(result)
        elif command:
            log.write("unknown command %r" % command)
            reply("NONE")


def build(args):
    """The data file plus the directives given on the command line."""
    data = load(args.data)
    for quirk in args.out_of_order:
        data.add_out_of_order(quirk)
    for prefix in args.writable:
        data.writable.append(parse_oid(prefix))
    for column in args.rowstatus:
        data.add_row_status(column)
    data.check_row_status()
    return data


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("data", help="data file (OID TYPE VALUE lines)")
    parser.add_argument("--out-of-order", action="append", default=[], metavar="OID[:MODE]",
                        help="getnext misbehaves inside this subtree (MODE wrap or repeat)")
    parser.add_argument("--writable", action="append", default=[], metavar="OID",
                        help="objects under this OID accept sets")
    parser.add_argument("--rowstatus", action="append", default=[], metavar="COLUMN",
                        help="this column is the RowStatus of a table whose rows sets create")
    parser.add_argument("--log", help="diagnostics file")
    parser.add_argument("--pid-file", help="file to hold this process's id")
    parser.add_argument("--check", action="store_true",
                        help="only read the data file; report errors on stderr")
    args = parser.parse_args(argv)

    if args.check:
        try:
            build(args)
        except (DataError, ValueError) as e:
            print("error: %s" % e, file=sys.stderr)
            return 1
        return 0

    # From here on stderr is snmpd's answer pipe; keep tracebacks out of it.
    log = Log(args.log)
    sink = log.file if log.file else open(os.devnull, "w")
    sys.stderr.flush()
    os.dup2(sink.fileno(), 2)
    if args.pid_file:
        with open(args.pid_file, "w") as f:
            f.write("%d\n" % os.getpid())
    # The file's signature is taken before it is read: a change made while
    # it is read is read at the next request.
    watch = DataFileWatch(args.data, lambda: build(args))
    try:
        data = build(args)
    except (DataError, ValueError) as e:
        # Without data there is nothing to answer; snmpd sees no PONG.
        log.write("error: %s" % e)
        return 1
    log.write("serving %d objects from %s" % (len(data.order), args.data))
    serve(data, sys.stdin.buffer, sys.stdout.buffer, log, watch)
    return 0


if __name__ == "__main__":
    sys.exit(main())
