"""The window at 1600 x 960 under Xvfb: the same picture as a headless screenshot at
scale 2, edges no wider than two pixels where the stretched 800 x 480 frame blurs them,
a tap on a button's middle lands on it; under a window manager the title and icon are the
game's and F11 and Alt+Enter toggle full screen.   Usage: window_xvfb.py CATGAME_BINARY DATA_DIR
Screenshots go to $CATGAME_SHOTS when set."""
import os, shutil, subprocess, sys, tempfile, time
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindow

binary, data = sys.argv[1], sys.argv[2]
for tool in ("Xvfb", "xdotool", "xwd", "xprop", "matchbox-window-manager"):
    if not shutil.which(tool):
        print(f"window_xvfb: {tool} is not installed (scripts/deps.sh)")
        sys.exit(77)
work = tempfile.mkdtemp()
shots = os.environ.get("CATGAME_SHOTS") or work
os.makedirs(shots, exist_ok=True)


def fail(msg):
    print("window_xvfb: FAIL: " + msg)
    sys.exit(1)


def headless(scale, out):
    script = os.path.join(work, "shot.txt")
    open(script, "w").write(f"wait 500\nscreenshot {out}\nquit\n")
    r = subprocess.run([binary, "--headless", "--save-dir", os.path.join(work, f"h{scale}"), "--data-dir", data,
                        "--script", script, "--scale", str(scale)], capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        fail(f"headless screenshot at scale {scale}: {r.stderr}")
    return xwindow.read_png(out)


one = headless(1, os.path.join(shots, "headless-800x480.png"))
two = headless(2, os.path.join(shots, "headless-1600x960.png"))
if (one[0], one[1]) != (800, 480) or (two[0], two[1]) != (1600, 960):
    fail("headless screenshots are 800 x 480, or 1600 x 960 with --scale 2")
sharp = xwindow.luma(two)


def settled(check, seconds=30):
    """The first screen capture that passes `check` (the window may still be drawing)."""
    end = time.time() + seconds
    while True:
        img = display.capture()
        if check(xwindow.luma(img)) or time.time() > end:
            return img
        time.sleep(0.5)


# Under the sanitizers the display libraries (D-Bus, X11 loaded at run time) hold a few
# allocations until exit: leak reports of the window process are not ours to read here.
asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))

display = xwindow.Display(1600, 960)
game = subprocess.Popen([binary, "--save-dir", os.path.join(work, "w"), "--data-dir", data],
                        env=display.env(ASAN_OPTIONS=asan),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    wid = display.window("Cat Game", timeout=60)
    display.run("xdotool", "windowmove", "--sync", wid, "0", "0")
    display.run("xdotool", "windowsize", "--sync", wid, "1600", "960")
    # The first start shows the agreement, which holds still.
    window = settled(lambda lum: xwindow.mean_difference(lum, sharp) <= 1.0)
    xwindow.write_png(os.path.join(shots, "window-1600x960.png"), window)
    # "I accept" is at (240, 400) on the stage: (480, 800) in the window.
    display.run("xdotool", "mousemove", "--sync", "480", "800", "click", "1")
    after = settled(lambda lum: xwindow.mean_difference(lum, sharp) >= 5)
    xwindow.write_png(os.path.join(shots, "window-after-accept.png"), after)
finally:
    game.terminate()
    rc = game.wait(30)
    display.close()
if rc != 0:
    fail(f"the window exited with {rc}")

# Title, icon and full screen, as a window manager sees them.
display = xwindow.Display(1024, 640)
manager = subprocess.Popen(["matchbox-window-manager", "-use_titlebar", "no"], env=display.env(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
game = subprocess.Popen([binary, "--save-dir", os.path.join(work, "m"), "--data-dir", data],
                        env=display.env(ASAN_OPTIONS=asan),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    wid = display.window("Cat Game", timeout=60)
    prop = lambda name: display.run("xprop", "-id", wid, name).stdout
    def full_after(keys, want):
        display.run("xdotool", "key", keys)
        for _ in range(50):
            state = "_NET_WM_STATE_FULLSCREEN" in prop("_NET_WM_STATE")
            if state == want:
                break
            time.sleep(0.1)
        return state
    if '"Cat Game"' not in prop("WM_NAME"):
        fail("the window's title: " + prop("WM_NAME"))
    if "Icon (64 x 64)" not in prop("_NET_WM_ICON"):
        fail("the window has no 64 px icon")
    if "_NET_WM_STATE_FULLSCREEN" in prop("_NET_WM_STATE"):
        fail("the window starts in full screen")
    if not full_after("F11", True):
        fail("F11 does not turn full screen on")
    if full_after("F11", False):
        fail("F11 again does not turn full screen off")
    if not full_after("alt+Return", True):
        fail("Alt+Enter does not turn full screen on")
finally:
    game.terminate()
    rc = game.wait(30)
    manager.terminate()
    manager.wait(10)
    display.close()
if rc != 0:
    fail(f"the window exited with {rc}")

win, stretched = xwindow.luma(window), xwindow.upscale2(xwindow.luma(one))
diff = xwindow.mean_difference(win, sharp)
if diff > 1.0:
    fail(f"the window does not show the stage drawn at scale 2 (mean difference {diff:.2f})")
if xwindow.mean_difference(win, xwindow.luma(after)) < 5:
    fail("a tap on the middle of 'I accept' did not close the agreement")

def spread(lum):
    w = sorted(xwindow.edge_widths(lum))
    return w[len(w) // 2], w[int(len(w) * 0.9)], sum(x <= 2 for x in w) / len(w), len(w)

ws, ss = spread(win), spread(stretched)
print(f"edge widths (median, 90th percentile, share <= 2 px, edges): window {ws[0]}, {ws[1]}, {ws[2]:.1%}, {ws[3]};"
      f" stretched 800 x 480 {ss[0]}, {ss[1]}, {ss[2]:.1%}, {ss[3]}")
# Straight edges step in one or two pixels; slanted strokes of letters take a third.
if ws[0] > 2 or ws[2] < 0.75:
    fail(f"edges of the window are wider than two pixels (median {ws[0]}, {ws[2]:.1%} within two)")
if ss[0] <= ws[0]:
    fail("the stretched frame is no blurrier than the window: the measure finds nothing")
shutil.rmtree(work, ignore_errors=True)
print("window under xvfb: ok")
