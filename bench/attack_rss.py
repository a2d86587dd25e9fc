#!/usr/bin/env python3
"""RSS of velmora-server after the trailer and the descriptor attacks of issue 10,
at the issue's scale, from loopback:

    bench/attack_rss.py [BUILD_DIR] [--connections 21000] [--trailer-mib 256]

1. Trailers: four connections each send a chunked request whose trailer never
   ends (up to --trailer-mib MiB each); reports what the server answered, how
   much it read, and its RSS afterwards.
2. Descriptors: --connections keep-alive connections from 21 loopback
   addresses (127.0.4.1 and up, each under the per-address cap), opened by
   helper processes so that the client side has descriptors enough; then a
   new client asks for a board. Reports its answer, the server's CPU over a
   second, descriptors and RSS.
"""
import argparse
import multiprocessing
import os
import resource
import socket
import subprocess
import sys
import tempfile
import threading
import time

BOARD = (b"POST /GetScoreVL.php HTTP/1.1\r\nHost: x\r\nContent-Type: "
         b"application/x-www-form-urlencoded\r\nContent-Length: 25\r\n\r\ntable=useVelmora&limit=30")
CHUNKED = (b"POST /GetScoreVL.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
           b"Content-Type: application/x-www-form-urlencoded\r\n\r\n"
           b"19\r\ntable=useVelmora&limit=30\r\n0\r\n")


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def descriptors(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def status_of(reply):
    try:
        return int(reply.split(b" ", 2)[1])
    except (IndexError, ValueError):
        return 0


def trailer_attacker(port, most, result):
    s = socket.create_connection(("127.0.0.1", port))
    s.settimeout(10)
    line = b"X-Pad: " + b"p" * 1000 + b"\r\n"
    block = line * 64
    answered = threading.Event()

    def send():
        try:
            s.sendall(CHUNKED)
            while not answered.is_set() and result["sent"] < most:
                s.sendall(block)
                result["sent"] += len(block)
        except OSError:
            pass

    sender = threading.Thread(target=send)
    sender.start()
    try:
        result["reply"] = s.recv(4096)
    except OSError as e:
        result["reply"] = str(e).encode()
    answered.set()
    sender.join()
    s.close()


def hold(port, first, count, per_address, ready, done):
    resource.setrlimit(resource.RLIMIT_NOFILE, (resource.getrlimit(resource.RLIMIT_NOFILE)[1],) * 2)
    held = []
    for i in range(first, first + count):
        address = f"127.0.4.{1 + i // per_address}"
        try:
            s = socket.socket()
            s.bind((address, 0))
            s.settimeout(2)
            s.connect(("127.0.0.1", port))
            s.sendall(BOARD)
            held.append(s)
        except OSError:
            pass
    ready.put(len(held))
    done.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/release")
    parser.add_argument("--connections", type=int, default=21000)
    parser.add_argument("--trailer-mib", type=int, default=256)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="velmora-attack-rss-")
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    server = subprocess.Popen([os.path.join(args.build, "bin", "velmora-server"), "--listen",
                               f"127.0.0.1:{port}", "--data-dir", work],
                              stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "log"), "w"))
    try:
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.05)
        print(f"RSS at start: {rss_kib(server.pid)} KiB")

        peak = {"kib": 0, "stop": False}

        def sample():
            while not peak["stop"]:
                peak["kib"] = max(peak["kib"], rss_kib(server.pid))
                time.sleep(0.02)

        sampler = threading.Thread(target=sample)
        sampler.start()
        results = [{"sent": 0, "reply": b""} for _ in range(4)]
        threads = [threading.Thread(target=trailer_attacker,
                                    args=(port, args.trailer_mib << 20, r)) for r in results]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        time.sleep(1.5)
        for r in results:
            print(f"trailer: status {status_of(r['reply'])}, {r['sent'] >> 10} KiB sent")
        peak["stop"] = True
        sampler.join()
        print(f"RSS after the trailer attack: {rss_kib(server.pid)} KiB (at most {peak['kib']} KiB during it)")

        per_address = (args.connections + 20) // 21
        helpers = []
        ready = multiprocessing.Queue()
        done = multiprocessing.Event()
        share = 5000
        for first in range(0, args.connections, share):
            p = multiprocessing.Process(target=hold, args=(port, first, min(share, args.connections - first),
                                                           per_address, ready, done))
            p.start()
            helpers.append(p)
        held = sum(ready.get() for _ in helpers)
        time.sleep(2)
        before = cpu_seconds(server.pid)
        time.sleep(1)
        spent = cpu_seconds(server.pid) - before
        started = time.time()
        reply = b""
        try:
            s = socket.socket()
            s.bind(("127.0.5.1", 0))
            s.settimeout(5)
            s.connect(("127.0.0.1", port))
            s.sendall(BOARD)
            reply = s.recv(4096)
        except OSError as e:
            reply = str(e).encode()
        waited = time.time() - started
        print(f"descriptors: {held} connections opened; server CPU {spent:.2f} s in 1 s, "
              f"{descriptors(server.pid)} descriptors open")
        print(f"new client: status {status_of(reply)} after {waited:.2f} s")
        print(f"RSS after the descriptor attack: {rss_kib(server.pid)} KiB")
        done.set()
        for p in helpers:
            p.join()
    finally:
        server.terminate()
        server.wait(timeout=20)
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    sys.exit(main())
