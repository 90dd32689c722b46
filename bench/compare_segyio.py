#!/usr/bin/python3
"""The project's SEG-Y reading beside segyio's doing the same jobs, in one run.

Makes one 1 GiB shot-ordered file of IBM samples (1,000 samples at 1 ms, 240 channels a
shot) in a temporary folder, writes it to disk and reads it once so that every figure is one
of a warm page cache, then times:
  - the project's index generation against segyio reading the FFID, channel and offset
    words of every trace with mmap();
  - the project's load of a 300-trace screen against segyio reading the same 300 traces
    with mmap() (screens 0 and 1 in turn on both sides);
  - a plain read of the file in 1 MiB blocks, by the project's benchmark and by Python;
  - one byte of every page read through the generator's mappings: the floor of any reader
    that maps the file.
The project's figures come from bench/bench_KvSegyCompare (Google Benchmark, mean real
time); segyio's are the median of several runs. The index figures, the project's and
segyio's, are taken in turn for a few rounds and the median of each is shown. The file is
removed at exit.

Reading a mapped file costs what entering its pages into the page tables costs, and that
depends on how the page cache holds the file: in the pieces its writer wrote (here 1 MB
writes, small pages) or, for a file read from disk, in the pieces read-ahead makes (large
pages where the system has them). On a virtual machine a small page costs microseconds on its
first touch. So the index and the plain read are timed twice: with the pages as written, and
after the file's pages were dropped from the cache and read back once.

Run (Debian's Python, which has python3-segyio): bench/compare_segyio.py [--build BUILD_DIR] [--dir TEMP_PARENT]
With --small the file is 8 MiB and every job runs once: the test command's check that both
sides still read the whole file and every trace of a screen, not a timing.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np
import segyio

SAMPLES = 1000
INTERVAL_US = 1000
CHANNELS = 240
TRACE_BYTES = 240 + 4 * SAMPLES
FILE_BYTES = 1 << 30
SMALL_FILE_BYTES = 8 << 20
TRACES = (FILE_BYTES - 3600) // TRACE_BYTES
PER_SCREEN = 300
BLOCK = 1 << 20


def ibm_words(values):
    """IBM single-precision words (big-endian uint32) of float values."""
    values = np.asarray(values, dtype=np.float64)
    sign = (values < 0).astype(np.uint32) << 31
    magnitude = np.abs(values)
    # Below 16^-65 an IBM float is zero.
    nonzero = magnitude > 16.0 ** -64
    exponent = np.zeros(values.shape, dtype=np.int64)
    exponent[nonzero] = np.floor(np.log(magnitude[nonzero]) / np.log(16.0)).astype(np.int64) + 1
    fraction = np.zeros(values.shape)
    fraction[nonzero] = magnitude[nonzero] / np.power(16.0, exponent[nonzero])
    mantissa = np.minimum((fraction * (1 << 24)).astype(np.uint64), (1 << 24) - 1)
    words = sign | ((exponent + 64).astype(np.uint32) << 24) | mantissa.astype(np.uint32)
    words[~nonzero] = 0
    return words.astype(">u4")


def shot_samples():
    """One shot's samples: a first arrival on a straight line and a reflection."""
    t = np.arange(SAMPLES) * INTERVAL_US / 1000.0
    offsets = 25.0 * (np.arange(CHANNELS) + 1)

    def ricker(frequency, ms):
        a = np.pi * frequency * ms / 1000.0
        return (1 - 2 * a * a) * np.exp(-a * a)

    arrival = 20 + offsets[:, None] / 2
    reflection = np.sqrt(800.0 ** 2 + offsets[:, None] ** 2 / 4)
    values = 1000 * ricker(30, t - arrival) + 300 * ricker(25, t - reflection)
    return ibm_words(values)


def write_file(path):
    text = bytes([0x40]) * 3200
    binary = bytearray(400)
    binary[16:18] = INTERVAL_US.to_bytes(2, "big")
    binary[20:22] = SAMPLES.to_bytes(2, "big")
    binary[24:26] = (1).to_bytes(2, "big")
    shot = np.zeros((CHANNELS, TRACE_BYTES), dtype=np.uint8)
    shot[:, 240:] = shot_samples().view(np.uint8).reshape(CHANNELS, 4 * SAMPLES)
    channel = np.arange(CHANNELS)

    def word(column, values, size):
        dtype = ">i4" if size == 4 else ">i2"
        shot[:, column:column + size] = (
            np.asarray(values, dtype=dtype).view(np.uint8).reshape(-1, size))

    word(36, 25 * (channel + 1), 4)
    word(114, np.full(CHANNELS, SAMPLES), 2)
    word(116, np.full(CHANNELS, INTERVAL_US), 2)
    with open(path, "wb") as out:
        out.write(text)
        out.write(bytes(binary))
        for first in range(0, TRACES, CHANNELS):
            n = min(CHANNELS, TRACES - first)
            word(0, first + channel + 1, 4)
            word(8, np.full(CHANNELS, 1 + first // CHANNELS), 4)
            word(12, channel + 1, 4)
            out.write(shot[:n].tobytes())
        # On disk before any timing: no figure pays for the file's write-back.
        out.flush()
        os.fsync(out.fileno())
    return os.path.getsize(path)


def read_from_disk(path):
    """Drops the file's (clean) pages from the page cache and reads them back once."""
    fd = os.open(path, os.O_RDONLY)
    try:
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(fd)
    return plain_read(path)


def plain_read(path):
    buffer = bytearray(BLOCK)
    total = 0
    with open(path, "rb", buffering=0) as f:
        while True:
            got = f.readinto(buffer)
            if not got:
                return total
            total += got


def segyio_headers(path):
    with segyio.open(path, ignore_geometry=True) as f:
        f.mmap()
        words = [f.attributes(field)[:] for field in (
            segyio.TraceField.FieldRecord, segyio.TraceField.TraceNumber,
            segyio.TraceField.offset)]
    return len(words[0])


def median_ms(job, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        job()
        times.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(times)


def segyio_screen_ms(path, repeat):
    with segyio.open(path, ignore_geometry=True) as f:
        f.mmap()
        number = [1]

        def read_screen():
            number[0] ^= 1
            first = number[0] * PER_SCREEN
            return f.trace.raw[first:first + PER_SCREEN]

        if len(read_screen()) != PER_SCREEN:
            sys.exit("segyio read another number of traces than a screen holds")
        return median_ms(read_screen, repeat)


def project_ms(program, path, only=None, once=False):
    env = dict(os.environ, KV_BENCH_SEGY=path)
    options = ["--benchmark_format=json"]
    if once:
        options.append("--benchmark_min_time=0")
    if only:
        options.append("--benchmark_filter=" + only)
    run = subprocess.run([program] + options, env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        errors = [line for line in run.stderr.splitlines() if line.startswith("error:")]
        sys.exit("%s failed: %s" % (program, "; ".join(errors) or "exit code %d" % run.returncode))
    figures = {}
    for bench in json.loads(run.stdout)["benchmarks"]:
        if "error_occurred" in bench and bench["error_occurred"]:
            sys.exit("%s: %s" % (bench["name"], bench.get("error_message", "failed")))
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench["time_unit"]]
        figures[bench["name"].split("/")[0]] = bench["real_time"] * scale
    return figures


INDEX_JOBS = "PlainRead|GenerateSegyIndex|TouchMappedPages"


def index_figures(program, path, rounds, repeat, once):
    """The project's plain read, index and floor and segyio's header words, run in turn for
    several rounds (the machine's load moves between them); the median of each figure."""
    runs = []
    for _ in range(rounds):
        run = project_ms(program, path, INDEX_JOBS, once)
        run["headers"] = median_ms(lambda: segyio_headers(path), repeat)
        runs.append(run)
    return {key: statistics.median(run[key] for run in runs) for key in runs[0]}


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(top, "build"),
                        help="the build folder holding bench/bench_KvSegyCompare")
    parser.add_argument("--dir", default=None, help="where the temporary folder is made")
    parser.add_argument("--repeat", type=int, default=5, help="segyio runs of each job")
    parser.add_argument("--rounds", type=int, default=3,
                        help="rounds of the index figures, the project's and segyio's in turn")
    parser.add_argument("--small", action="store_true",
                        help="a file of 8 MiB and one run of each job: a check, not a timing")
    args = parser.parse_args()
    global TRACES
    if args.small:
        TRACES = (SMALL_FILE_BYTES - 3600) // TRACE_BYTES
        args.rounds = args.repeat = 1
    program = os.path.join(args.build, "bench", "bench_KvSegyCompare")
    if not os.access(program, os.X_OK):
        sys.exit("%s is not built" % program)

    with tempfile.TemporaryDirectory(dir=args.dir) as folder:
        path = os.path.join(folder, "compare.sgy")
        size = write_file(path)
        if plain_read(path) != size or segyio_headers(path) != TRACES:
            sys.exit("the file %s was not written whole" % path)
        ours = project_ms(program, path, once=args.small)
        theirs = {
            "screen": segyio_screen_ms(path, 4 * args.repeat),
            "read": median_ms(lambda: plain_read(path), args.repeat),
        }
        written = index_figures(program, path, args.rounds, args.repeat, args.small)
        if read_from_disk(path) != size:
            sys.exit("the file %s could not be read back" % path)
        reread = index_figures(program, path, args.rounds, args.repeat, args.small)

    print("file: %d traces of %d IBM samples, %.2f GiB" % (TRACES, SAMPLES, size / 2.0 ** 30))
    rows = [
        ("plain read, project (C++ read(), 1 MiB blocks)", written["BM_PlainRead"]),
        ("plain read, Python readinto(), 1 MiB blocks", theirs["read"]),
        ("index generation, project", written["BM_GenerateSegyIndex"]),
        ("one byte a page through the mappings (floor)", written["BM_TouchMappedPages"]),
        ("FFID, channel and offset words, segyio mmap()", written["headers"]),
        ("300-trace screen load, project", ours["BM_LoadScreen"]),
        ("the same 300 traces, segyio mmap()", theirs["screen"]),
        ("plain read, project, pages read from disk", reread["BM_PlainRead"]),
        ("index generation, project, pages read from disk", reread["BM_GenerateSegyIndex"]),
        ("floor, pages read from disk", reread["BM_TouchMappedPages"]),
        ("segyio header words, pages read from disk", reread["headers"]),
    ]
    for name, ms in rows:
        print("%-52s %10.2f ms" % (name, ms))
    ratios = [
        ("index generation / plain read (project)",
         written["BM_GenerateSegyIndex"] / written["BM_PlainRead"]),
        ("index generation / segyio header words",
         written["BM_GenerateSegyIndex"] / written["headers"]),
        ("floor / plain read (project)",
         written["BM_TouchMappedPages"] / written["BM_PlainRead"]),
        ("screen load / segyio 300 traces", ours["BM_LoadScreen"] / theirs["screen"]),
        ("segyio header words / plain read (project)",
         written["headers"] / written["BM_PlainRead"]),
        ("pages read from disk: index / plain read",
         reread["BM_GenerateSegyIndex"] / reread["BM_PlainRead"]),
        ("pages read from disk: index / segyio header words",
         reread["BM_GenerateSegyIndex"] / reread["headers"]),
        ("pages read from disk: floor / plain read",
         reread["BM_TouchMappedPages"] / reread["BM_PlainRead"]),
        ("pages read from disk: segyio words / plain read",
         reread["headers"] / reread["BM_PlainRead"]),
    ]
    for name, ratio in ratios:
        print("%-52s %10.2f" % (name, ratio))


if __name__ == "__main__":
    main()
