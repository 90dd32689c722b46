"""Compares a stamped SEG-Y file with its input through segyio.

Usage: compare_stamped.py <input> <stamped> <field>

Every header field and every sample of every trace must be equal, except the trace-header
field at the given byte position; its stamped values are printed on one line.
"""
import sys

import numpy
import segyio


def main():
    original, stamped, field = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with segyio.open(original, ignore_geometry=True) as a, \
            segyio.open(stamped, ignore_geometry=True) as b:
        if a.tracecount != b.tracecount or a.bin != b.bin or a.text[0] != b.text[0]:
            sys.exit("file headers or trace counts differ")
        values = []
        for k in range(a.tracecount):
            ha, hb = a.header[k], b.header[k]
            for key in segyio.TraceField.enums():
                if int(key) != field and ha[key] != hb[key]:
                    sys.exit("trace %d: field %d differs" % (k + 1, int(key)))
            if not numpy.array_equal(a.trace[k], b.trace[k]):
                sys.exit("trace %d: samples differ" % (k + 1))
            values.append(str(hb[field]))
        print(" ".join(values))


if __name__ == "__main__":
    main()
