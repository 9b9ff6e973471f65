#!/usr/bin/env python3
"""Runs one command and reports its wall time, the time to a marker line and its peak memory.

    measure.py [--marker TEXT] [--interval MS] [--timeout S] -- COMMAND...

Prints one line: wall_ms marker_ms peak_pss_kib peak_rss_kib exit_code
(marker_ms is "-" when the marker never appeared on stdout or stderr).

The command starts in a session of its own. `--interval` milliseconds after each sample (a sample
reads every /proc/PID/stat, a few milliseconds), the sampler collects
the processes that belong to that session or descend from the command, and sums their
proportional set size (Pss from /proc/PID/smaps_rollup) and their resident set size (VmRSS). Pss
charges each shared page to the processes that share it in equal parts, so the Pss sum is the
memory the whole tree occupies; the RSS sum counts shared libraries once per process and is given
for comparison only. The peak of each sum over all samples is reported.

When the command exits, whatever is left of its session (helpers that outlive their parent) is
terminated, so every run starts from the same state.
"""
import argparse
import os
import signal
import subprocess
import sys
import threading
import time


def session_members(sid, root):
    """PIDs in session `sid` or below `root` in the process tree."""
    parents = {}
    members = set()
    for name in os.listdir("/proc"):
        if not name[0].isdigit():
            continue
        try:
            fd = os.open("/proc/" + name + "/stat", os.O_RDONLY)
            try:
                stat = os.read(fd, 1024)
            finally:
                os.close(fd)
        except OSError:
            continue
        # The command name may hold spaces and parentheses: the fields start after the last ")".
        fields = stat[stat.rfind(b")") + 2:].split(b" ", 5)
        pid = int(name)
        parents[pid] = int(fields[1])
        if int(fields[3]) == sid:
            members.add(pid)
    for pid in list(parents):
        p = pid
        while p > 1 and p in parents:
            if p == root:
                members.add(pid)
                break
            p = parents[p]
    return members


def memory_kib(pid):
    """(Pss, Rss) of one process in KiB; zeros when it has gone."""
    pss = rss = 0
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    pss = int(line.split()[1])
                elif line.startswith("Rss:"):
                    rss = int(line.split()[1])
    except (OSError, ValueError):
        pass
    return pss, rss


class Sampler(threading.Thread):
    def __init__(self, pid, interval):
        super().__init__(daemon=True)
        self.pid = pid
        self.interval = interval
        self.peak_pss = 0
        self.peak_rss = 0
        self.running = True

    def sample(self):
        pss = rss = 0
        for member in session_members(self.pid, self.pid):
            p, r = memory_kib(member)
            pss += p
            rss += r
        self.peak_pss = max(self.peak_pss, pss)
        self.peak_rss = max(self.peak_rss, rss)

    def run(self):
        while self.running:
            self.sample()
            time.sleep(self.interval)


def watch(stream, marker, start, found, sink):
    for raw in iter(stream.readline, b""):
        sink.write(raw)
        if marker and "marker" not in found and marker in raw:
            found["marker"] = time.monotonic() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--marker", default="")
    parser.add_argument("--interval", type=float, default=5.0, help="sampling interval in ms")
    parser.add_argument("--timeout", type=float, default=120.0)
    parser.add_argument("--log", default=os.devnull, help="file that receives the command's output")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    marker = args.marker.encode()

    found = {}
    with open(args.log, "ab") as sink:
        start = time.monotonic()
        proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                stdin=subprocess.DEVNULL, start_new_session=True)
        sampler = Sampler(proc.pid, args.interval / 1000.0)
        sampler.start()
        readers = [threading.Thread(target=watch, args=(s, marker, start, found, sink))
                   for s in (proc.stdout, proc.stderr)]
        for r in readers:
            r.start()
        try:
            code = proc.wait(timeout=args.timeout)
        except subprocess.TimeoutExpired:
            code = "timeout"
        wall = time.monotonic() - start
        sampler.running = False
        sampler.join()
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()
        for r in readers:
            r.join()

    marker_ms = "%.1f" % (found["marker"] * 1000) if "marker" in found else "-"
    print("%.1f %s %d %d %s" % (wall * 1000, marker_ms, sampler.peak_pss, sampler.peak_rss, code))
    return 0


if __name__ == "__main__":
    sys.exit(main())
