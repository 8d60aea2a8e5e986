#!/usr/bin/env python3
"""Plays the game shown on the X display to a win with keys alone, as a keyboard player would, reading
each verdict from the screen, and saves screenshots on the way: the board, a refusal box, the level
window, the board before the winning guess, GOOD!, the About box and the help viewer. Leaves the game
running with its help viewer open.

Usage: play_to_win.py WINDOW OUT_DIR
  WINDOW: the X window of the game's main window (its caption "HueCracker"), which has the focus.
The board's history shows each guess in cells 1..4 of its row and the verdict in cells 6..9, black chips
(dark) before white chips (light); rows are 35 pixels apart, cells 32. Four colours with repeats.
"""
import itertools
import subprocess
import sys
import time

ROW, CELL = 35, 32


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


def key(*keys):
    run("xdotool", "key", "--delay", "60", *keys)
    time.sleep(0.4)


def shot(path=None):
    """The screen as rows of (r, g, b); saved as PNG too when a path is given."""
    png = run("import", "-window", "root", "png:-")
    if path:
        with open(path, "wb") as f:
            f.write(png)
    raw = subprocess.run(["convert", "png:-", "rgb:-"], input=png, check=True, capture_output=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png, check=True,
                          capture_output=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    return w, h, raw


def pixel(screen, x, y):
    w, _, raw = screen
    i = 3 * (y * w + x)
    return raw[i], raw[i + 1], raw[i + 2]


def wait_for(check, what, seconds=20):
    """Polls check() until it gives something, for at most the seconds given."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = check()
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"{what} did not come up")


def visible(*how):
    """The visible windows xdotool finds by its options, e.g. ("--name", "^GOOD!$")."""
    return subprocess.run(["xdotool", "search", "--onlyvisible", *how], capture_output=True).stdout.split()


def steady(seconds=10):
    """The screen once it has stopped changing (an effect played out, a window painted), or after the
    seconds given while it goes on changing."""
    end = time.monotonic() + seconds
    last = shot()
    while time.monotonic() < end:
        time.sleep(0.2)
        now = shot()
        if now == last:
            break
        last = now
    return last


def verdict(a, b):
    exact = sum(x == y for x, y in zip(a, b))
    common = sum(min(a.count(c), b.count(c)) for c in set(a))
    return exact, common - exact


def find_history(before, after):
    """The history's top-left corner: where the first guess's chips appeared, one cell to their right."""
    w, h, _ = before
    xs, ys = [], []
    for y in range(0, h, 2):
        for x in range(0, w, 2):
            if pixel(before, x, y) != pixel(after, x, y):
                xs.append(x)
                ys.append(y)
    if not xs:
        raise SystemExit("the first guess changed nothing on screen")
    return min(xs) - CELL, min(ys)


def read_verdict(screen, origin, row):
    x0, y0 = origin
    black = white = 0
    for k in range(4):
        cx, cy = x0 + CELL * (6 + k) + CELL // 2, y0 + ROW * row + CELL // 2
        r, g, b = pixel(screen, cx, cy)
        if (r, g, b) == (255, 255, 255):
            continue
        if r + g + b < 300:
            black += 1
        else:
            white += 1
    return black, white


def main():
    window, out = sys.argv[1], sys.argv[2]
    run("xdotool", "mousemove", "--window", window, "300", "5", "click", "1")
    time.sleep(0.5)
    shot(f"{out}/board.png")
    # Decide with an empty guess: the refusal box.
    key("Tab", "Return")
    shot(f"{out}/box.png")
    key("Return")
    # The level window, by its shortcut, and away again by its close key.
    key("ctrl+l")
    shot(f"{out}/level.png")
    # The main window takes the focus back where it was, on 決める.
    key("alt+F4")

    codes = list(itertools.product(range(4), repeat=4))
    origin = None
    for row in range(10):
        guess = codes[0]
        before = shot()
        key(*[str(c + 1) for c in guess])
        shot(f"{out}/guess.png")
        key("Return")
        time.sleep(0.6)
        after = shot()
        # A win opens GOOD! over the board at once.
        won = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^GOOD!$"],
                             capture_output=True).stdout.strip()
        if origin is None:
            origin = find_history(before, after)
        seen = (4, 0) if won else read_verdict(after, origin, row)
        print(f"guess {row + 1}: {[c + 1 for c in guess]} -> black {seen[0]}, white {seen[1]}", flush=True)
        if seen == (4, 0):
            wait_for(lambda: visible("--name", "^GOOD!$"), "GOOD!")
            steady()
            shot(f"{out}/good.png")
            # GOOD! goes by its close key; the About box and the help come from the menu's access keys.
            key("alt+F4")
            key("alt+i", "v")
            wait_for(lambda: visible("--name", "^About HueCracker$"), "the About box")
            steady()
            shot(f"{out}/about.png")
            key("alt+F4")
            key("alt+i", "h")
            wait_for(lambda: visible("--classname", "^huecracker-help\\.exe$"), "the help viewer")
            steady()
            shot(f"{out}/help.png")
            return 0
        codes = [c for c in codes if verdict(c, guess) == seen]
        if not codes:
            raise SystemExit("no code fits the verdicts read")
    raise SystemExit("ten guesses and no win")


if __name__ == "__main__":
    sys.exit(main())
