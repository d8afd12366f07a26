"""SIGTERM, SIGINT and SIGHUP end the program as `quit` and the close button do: with an analytics
server that takes requests and never answers, every request still open is in the offline queue
afterwards. Headless with the script on a pipe that stays open (a blocking read), and the window
under Xvfb.   Usage: stop_signals.py CATGAME_BINARY DATA_DIR"""
import json, os, shutil, signal, socket, subprocess, sys, tempfile, threading, time
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

binary, data = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp()


def fail(msg):
    print("stop_signals: FAIL: " + msg)
    sys.exit(1)


class HangingServer:
    """A loopback server that reads each request and never answers (at most 64 connections)."""
    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(64)
        self.sock.settimeout(0.2)
        self.port = self.sock.getsockname()[1]
        self.bodies = []
        self.conns = []
        self.done = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.done and len(self.conns) < 64:
            try:
                c, _ = self.sock.accept()
            except socket.timeout:
                continue
            self.conns.append(c)
            threading.Thread(target=self.read, args=(c,), daemon=True).start()

    def read(self, c):
        got = b""
        c.settimeout(30)
        try:
            while b"\r\n\r\n" not in got:
                more = c.recv(65536)
                if not more:
                    return
                got += more
            head, _, body = got.partition(b"\r\n\r\n")
            length = next((int(l.split(b":")[1]) for l in head.split(b"\r\n") if l.lower().startswith(b"content-length:")), 0)
            while len(body) < length:
                more = c.recv(65536)
                if not more:
                    break
                body += more
            self.bodies.append(body.decode())
        except OSError:
            pass

    def wait_for(self, n, seconds=60):
        end = time.time() + seconds
        while len(self.bodies) < n and time.time() < end:
            time.sleep(0.1)
        return len(self.bodies) >= n

    def close(self):
        self.done = True
        self.thread.join()
        for c in self.conns:
            c.close()
        self.sock.close()


def settings(server, name):
    path = os.path.join(work, name + "-settings.json")
    json.dump({"analytics_base_url": f"http://127.0.0.1:{server.port}"}, open(path, "w"))
    return path


def queue(save):
    """The offline queue's entries, as JSON texts in a set order."""
    path = os.path.join(save, "test.json")
    if not os.path.exists(path):
        return []
    kv = json.loads(json.load(open(path)).get("key_value", "{}"))
    return sorted(json.dumps(json.loads(e) if isinstance(e, str) else e, sort_keys=True)
                  for e in kv.get("offline_analytics", []))


def holds(entries, body):
    """The queue holds the request whose form body the server read."""
    from urllib.parse import parse_qsl
    # The queue writes an empty field as "NA"; the fields that were set must all agree.
    fields = {k: v for k, v in parse_qsl(body, keep_blank_values=True) if v}
    return any(fields.items() <= json.loads(e)["variables"].items() for e in entries)


def check_held(name, entries, server):
    for body in server.bodies:
        if not holds(entries, body):
            fail(f"{name}: a request the server took is not in the offline queue: {body[:120]}")


def signalled(name, game, sig, ready, *closing):
    """Sends the signal once ready() returns; the program's output. The program must end through its
    quit (exit code 0); it and the closing objects are ended in any case."""
    try:
        ready()
        game.send_signal(sig)
        out, _ = game.communicate(timeout=60)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        for c in closing:
            c.close()
    if game.returncode != 0:
        fail(f"{name}: the program ended with {game.returncode}, not through its quit (0)")
    return out


# Accept the agreement, open the tutorial level and tap about in it: more requests than the
# four that run at once, so some are still waiting to be sent.
lines = ["wait 200", "tap-on eula_mc/accept", "wait 6000", "tap 400 250", "wait 3000", "tap 400 332", "wait 3000"]
lines += [f"tap {x} {y}\nwait 700" for x in (100, 200, 300, 400, 500, 600, 700) for y in (150, 250, 350)]
common = ["--headless", "--data-dir", data, "--seed", "3", "--clock-start", "1700000000000"]

# The reference: the same play ended by `quit`.
server = HangingServer()
save = os.path.join(work, "quit")
script = os.path.join(work, "quit.txt")
open(script, "w").write("\n".join(lines + ["quit"]) + "\n")
r = subprocess.run([binary, *common, "--script", script, "--settings", settings(server, "quit"), "--save-dir", save],
                   capture_output=True, text=True, timeout=300)
server.close()
if r.returncode != 0:
    fail(f"the quit run exited with {r.returncode}: {r.stderr[-2000:]}")
reference = queue(save)
if len(reference) <= 4:
    fail(f"the play left {len(reference)} requests open; the scenario wants more than 4")
check_held("quit", reference, server)

for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    name = sig.name
    server = HangingServer()
    save = os.path.join(work, name)
    marker = os.path.join(work, name + "-ran.json")
    game = subprocess.Popen([binary, *common, "--script", "-", "--settings", settings(server, name), "--save-dir", save],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def ran_through():
        game.stdin.write("\n".join(lines + [f"dump {marker}"]) + "\n")
        game.stdin.flush()  # and kept open: the program waits on it for more
        end = time.time() + 120
        while not os.path.exists(marker) and time.time() < end and game.poll() is None:
            time.sleep(0.1)
        if not os.path.exists(marker):
            fail(f"{name}: the script did not run through")
        server.wait_for(4)

    out = signalled(name, game, sig, ran_through, server)
    if f"{name} received; quitting" not in out:
        fail(f"{name}: the log does not say why the program quit: {out[-1500:]}")
    got = queue(save)
    if got != reference:
        fail(f"{name}: the offline queue holds {len(got)} requests; `quit` keeps {len(reference)}")
    check_held(name, got, server)
    print(f"  {name} headless: {len(got)} open requests queued ({len(server.bodies)} at the server)")

# A script on a named pipe that no writer has opened yet: the program waits for one, and still quits.
fifo = os.path.join(work, "pipe")
os.mkfifo(fifo)
save = os.path.join(work, "fifo")
game = subprocess.Popen([binary, *common, "--script", fifo, "--save-dir", save],
                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def waiting():
    end = time.time() + 60
    while not os.path.exists(os.path.join(save, ".lock")) and time.time() < end:
        time.sleep(0.1)


signalled("named pipe", game, signal.SIGTERM, waiting)

# The window: the session start is open when the signal comes.
for tool in ("Xvfb", "xdotool"):
    if not shutil.which(tool):
        print(f"stop_signals: {tool} is not installed (scripts/deps.sh); the window part is skipped")
        sys.exit(77)
import xwindow

asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
for sig in (signal.SIGTERM, signal.SIGHUP):
    name = "window-" + sig.name
    server = HangingServer()
    save = os.path.join(work, name)
    display = xwindow.Display(800, 480)
    game = subprocess.Popen([binary, "--data-dir", data, "--settings", settings(server, name), "--save-dir", save],
                            env=display.env(ASAN_OPTIONS=asan), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True)

    def requested():
        display.window("Cat Game", timeout=60)
        if not server.wait_for(1):
            fail(f"{name}: no request reached the server")

    signalled(name, game, sig, requested, display, server)
    got = queue(save)
    if not got:
        fail(f"{name}: the offline queue is empty")
    check_held(name, got, server)
    print(f"  {name}: {len(got)} open requests queued")

shutil.rmtree(work, ignore_errors=True)
print("stop_signals: ok")
