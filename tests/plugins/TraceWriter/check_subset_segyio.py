"""Reads a SEG-Y subset and its input with segyio and checks that every header word and
every sample of the subset is the input's, except the words the subset writer changes.

Arguments: <input> <output> <step> <input trace of output trace 0>,<... 1>,...
Prints "ok" and exits 0 when they agree; else prints what differs and exits 1.
"""
import sys

import numpy
import segyio

CHANGED_TRACE = {segyio.TraceField.TRACE_SEQUENCE_FILE,
                 segyio.TraceField.TRACE_SAMPLE_COUNT,
                 segyio.TraceField.TRACE_SAMPLE_INTERVAL}
CHANGED_BINARY = {segyio.BinField.Samples, segyio.BinField.Interval}


def main():
    source, subset, step = sys.argv[1], sys.argv[2], int(sys.argv[3])
    traces = [int(t) for t in sys.argv[4].split(",")] if len(sys.argv) > 4 and sys.argv[4] else []
    with segyio.open(source, ignore_geometry=True) as src, \
            segyio.open(subset, ignore_geometry=True) as out:
        if out.tracecount != len(traces):
            return "trace count %d, not %d" % (out.tracecount, len(traces))
        if src.text[0] != out.text[0]:
            return "textual header"
        a, b = dict(src.bin), dict(out.bin)
        for field in a:
            if field not in CHANGED_BINARY and a[field] != b[field]:
                return "binary field %s" % field
        samples = len(out.samples)
        for k, t in enumerate(traces):
            a, b = dict(src.header[t]), dict(out.header[k])
            for field in a:
                if field not in CHANGED_TRACE and a[field] != b[field]:
                    return "trace %d field %s: %d, not %d" % (k, field, b[field], a[field])
            if b[segyio.TraceField.TRACE_SEQUENCE_FILE] != k + 1:
                return "trace %d number" % k
            if not numpy.array_equal(src.trace[t][::step][:samples], out.trace[k]):
                return "trace %d samples" % k
    return None


if __name__ == "__main__":
    error = main()
    print(error or "ok")
    sys.exit(1 if error else 0)
