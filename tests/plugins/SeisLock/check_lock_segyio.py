"""Reads a SEG-Y copy with transformed coordinates and its input with segyio, and checks that
the samples and every header field are the input's except the four coordinates, whose
source-receiver distances in metres are kept within the rounding of the words.

Arguments: <input> <output>
Prints "ok" and exits 0 when they agree; else prints what differs and exits 1.
"""
import math
import sys

import numpy
import segyio

F = segyio.TraceField
COORDINATES = {F.SourceX, F.SourceY, F.GroupX, F.GroupY}


def metres(scalar):
    """Metres of one coordinate unit under a coordinate scalar."""
    if scalar < 0:
        return 1.0 / -scalar
    return float(scalar) if scalar > 0 else 1.0


def distance(header):
    return math.hypot(header[F.GroupX] - header[F.SourceX],
                      header[F.GroupY] - header[F.SourceY])


def main():
    source, copy = sys.argv[1], sys.argv[2]
    with segyio.open(source, ignore_geometry=True) as src, \
            segyio.open(copy, ignore_geometry=True) as out:
        if out.tracecount != src.tracecount:
            return "trace count %d, not %d" % (out.tracecount, src.tracecount)
        if src.text[0] != out.text[0]:
            return "textual header"
        if dict(src.bin) != dict(out.bin):
            return "binary header"
        for t in range(src.tracecount):
            a, b = dict(src.header[t]), dict(out.header[t])
            for field in a:
                if field not in COORDINATES and a[field] != b[field]:
                    return "trace %d field %s: %d, not %d" % (t, field, b[field], a[field])
            unit = metres(a[F.SourceGroupScalar])
            before, after = distance(a) * unit, distance(b) * unit
            if abs(before - after) > 1.5 * unit:
                return "trace %d distance %.3f m, not %.3f m" % (t, after, before)
            if not numpy.array_equal(src.trace[t], out.trace[t]):
                return "trace %d samples" % t
    return None


if __name__ == "__main__":
    error = main()
    print(error or "ok")
    sys.exit(1 if error else 0)
