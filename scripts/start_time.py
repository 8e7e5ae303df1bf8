#!/usr/bin/python3
"""Measures the real program's start-up under a private X server (no window
manager unless --wm) on the software renderer: from starting the process to
the log lines "int complete" (the end of the start routine) and "first frame
shown", repeated, with the median and the range, and the resident memory 0.3 s
after the first frame.

  scripts/start_time.py [--build DIR] [--runs N]

CPU is the process's on-CPU time (all threads) at that moment. The machine's load
changes the wall times: compare runs made one after the other. Run as root, the
game runs as "nobody" (--as-root keeps root): a player is never root, and X11
keeps no compose cache for root.
Needs: xvfb (Xvfb).
"""
import argparse
import os
import random
import shutil
import signal
import statistics
import subprocess
import tempfile
import time

LOG = os.path.join("Korrim Games", "OstravineMahjong2", "log.txt")


def cpu_seconds(pid):
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        pass
    return total / 1e9


MARKERS = (b"\nint complete\n", b"\nfirst frame shown\n")


def one_run(exe, env, home, prefix):
    """Wall and CPU seconds at each marker (None where not reached), and the
    resident memory 0.3 s after the last."""
    log = os.path.join(home, LOG)
    if os.path.exists(log):
        os.remove(log)
    start = time.monotonic()
    game = subprocess.Popen(prefix + [exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    found = [None] * len(MARKERS)
    while time.monotonic() - start < 20 and None in found:
        try:
            with open(log, "rb") as f:
                text = f.read()
        except OSError:
            text = b""
        for i, marker in enumerate(MARKERS):
            if found[i] is None and marker in text:
                found[i] = (time.monotonic() - start, cpu_seconds(game.pid))
        if game.poll() is not None:
            break
        time.sleep(0.0005)
    rss = 0
    if None not in found:
        time.sleep(0.3)
        try:
            with open(f"/proc/{game.pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS"):
                        rss = int(line.split()[1]) / 1024
        except OSError:
            pass
    game.send_signal(signal.SIGTERM)
    try:
        game.wait(5)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
    return found, rss


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--exe", default="ostravine", help="program name in the build folder")
    parser.add_argument("--wm", action="store_true", help="run openbox as a desktop would")
    parser.add_argument("--as-root", action="store_true", help="run the game as root when run as root")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    exe = os.path.join(root, args.build, args.exe)
    display = f":{200 + random.randrange(400)}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1360x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    home = tempfile.mkdtemp()
    prefix = []
    if os.geteuid() == 0 and not args.as_root:
        import pwd
        nobody = pwd.getpwnam("nobody")
        os.chown(home, nobody.pw_uid, nobody.pw_gid)
        # setpriv replaces itself with the game, so the pid stays the game's.
        prefix = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"]
    wm = None
    try:
        time.sleep(1.0)
        if args.wm:
            wm = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
        env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=home, SDL_RENDER_DRIVER="software",
                   ALSOFT_DRIVERS="null")
        env.pop("SDL_VIDEODRIVER", None)
        rows = {marker.strip().decode(): [] for marker in MARKERS}
        rss_all = []
        for _ in range(args.runs):
            found, rss = one_run(exe, env, home, prefix)
            for marker, value in zip(MARKERS, found):
                if value:
                    rows[marker.strip().decode()].append(value)
            if rss:
                rss_all.append(rss)
        for name, values in rows.items():
            if not values:
                continue
            walls = sorted(v[0] * 1000 for v in values)
            cpus = sorted(v[1] * 1000 for v in values)
            print(f"{name}: wall median {statistics.median(walls):.0f} ms "
                  f"(min {walls[0]:.0f}, max {walls[-1]:.0f}), CPU median {statistics.median(cpus):.0f} ms, "
                  f"{len(values)} runs")
        if rss_all:
            print(f"resident memory 0.3 s after the first frame: median {statistics.median(rss_all):.1f} MB")
    finally:
        if wm:
            wm.terminate()
            wm.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
