#!/usr/bin/python3
"""The main window as a screen reader meets it, through AT-SPI.

Run under an X server with a session bus of its own, e.g.
    xvfb-run -a dbus-run-session -- tests/atspi/atspi_board.py names build/bin/huecracker resources/runtime
names: lists every accessible name and description of the main window and checks the board's.
play [SHOTS]: plays a game to a win with keys alone, choosing each guess from what the history says,
              prints the changes a screen reader is told of and the board after three guesses, and saves
              screenshots into the folder SHOTS when it is given. It starts a window manager
              (openbox), so that the window is active and has the focus as on a desktop.
"""
import itertools
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

COLOURS = ["青", "赤", "黄緑", "えんじ", "黄", "赤と黄", "白", "黒"]
EXPECTED = {
    ("push button", name) for name in COLOURS + ["カーソルを左へ", "カーソルを右へ", "決める", "やり直す", "もう一回", "終わる"]
} | {("image", "私の選択"), ("image", "あなたの履歴と判定"), ("image", "あなたの予想"), ("frame", "HueCracker")}


def start(program, folder):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    game = subprocess.Popen([os.path.abspath(program)], cwd=folder, env=env)
    for _ in range(300):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "huecracker" and find(app, "push button", "決める"):
                return game, app
        time.sleep(0.1)
    game.kill()
    sys.exit("the game did not appear on the accessibility bus")


def nodes(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from nodes(child)


def find(app, role, name):
    return next((o for o in nodes(app) if o.getRoleName() == role and o.name == name), None)


def names(app):
    seen = set()
    for o in nodes(app):
        print(f"{o.getRoleName()} | {o.name} | {o.description}")
        seen.add((o.getRoleName(), o.name))
    missing = EXPECTED - seen
    board = {name: getattr(find(app, "image", name), "description", None) for role, name in EXPECTED if role == "image"}
    wrong = [] if board == {"私の選択": "隠されています", "あなたの履歴と判定": "まだ予想はありません",
                            "あなたの予想": "空き 空き 空き 空き、カーソルは1番目"} else [board]
    for m in sorted(missing):
        print("missing:", m)
    for w in wrong:
        print("wrong descriptions:", w)
    return not missing and not wrong


KEYSYMS = {"Tab": 0xFF09, "space": 0x20, "BackSpace": 0xFF08}


def press(key):
    keysym = KEYSYMS.get(key, ord(key[0]) if len(key) == 1 else None)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    time.sleep(0.05)


def judge(secret, guess):
    exact = sum(s == g for s, g in zip(secret, guess))
    common = sum(min(secret.count(c), guess.count(c)) for c in set(guess))
    return exact, common - exact


def wait_for(test, what):
    for _ in range(100):
        # Events from the game arrive through the main context.
        while GLib.MainContext.default().iteration(False):
            pass
        if test():
            return
        time.sleep(0.05)
    sys.exit("waited in vain for " + what)


def shoot(folder, name):
    if folder:
        subprocess.run(["import", "-window", "root", os.path.join(folder, name + ".png")], check=True)


# The changes a screen reader is told of, as "name: new description" (its last line).
heard = []


def listen():
    # Before the game starts, so that it knows from the start that someone listens. Qt sends the object,
    # not the text, with the change; the text is read from the object.
    pyatspi.Registry.registerEventListener(
        lambda event: heard.append(f"{event.source.name}: {(event.source.description.splitlines() or [''])[-1]}"),
        "object:property-change:accessible-description")


def play(app, shots):
    history = find(app, "image", "あなたの履歴と判定")
    hidden = find(app, "image", "私の選択")
    # The colours on offer are the enabled colour buttons, in key order.
    offered = [c for c in COLOURS if find(app, "push button", c).getState().contains(pyatspi.STATE_SENSITIVE)]
    candidates = list(itertools.product(range(len(offered)), repeat=4))
    press("Tab")  # from 終わる, which has the focus at start, to 決める
    wait_for(lambda: find(app, "push button", "決める").getState().contains(pyatspi.STATE_FOCUSED), "focus on 決める")
    heard.clear()
    for turn in range(1, 11):
        guess = candidates[0]
        for colour in guess:
            press(str(colour + 1))
        press("space")  # presses the focused 決める
        wait_for(lambda: history.description.count("回目") == turn, f"row {turn}")
        wait_for(lambda: any(h.startswith(f"あなたの履歴と判定: {turn}回目") for h in heard), f"the event of row {turn}")
        line = history.description.splitlines()[-1]
        print(f"turn {turn}, told:", *dict.fromkeys(heard), sep="\n  ")
        heard.clear()
        spoken = line.split("、")[0].split()[1:]
        assert spoken == [offered[c] for c in guess], (spoken, guess)
        exact, misplaced = map(int, re.search(r"黒(\d) 白(\d)", line).groups())
        if turn == 3:
            print("the board after three guesses:")
            for image in (hidden, history, find(app, "image", "あなたの予想")):
                print(f"  {image.name}: {image.description}")
            shoot(shots, "keyboard-three-guesses")
        if exact == 4:
            wait_for(lambda: hidden.description != "隠されています", "the revealed code")
            print("私の選択:", hidden.description)
            wait_for(lambda: find(app, "frame", "GOOD! 当たりです") is not None, "the victory window")
            time.sleep(1.5)
            shoot(shots, "keyboard-win")
            return True
        candidates = [c for c in candidates if judge(c, guess) == (exact, misplaced)]
    return False


def main():
    mode, program, folder = sys.argv[1:4]
    shots = sys.argv[4] if len(sys.argv) > 4 else None
    wm = subprocess.Popen(["openbox"], stderr=subprocess.DEVNULL) if mode == "play" else None
    time.sleep(0.5 if wm else 0)
    if mode == "play":
        listen()
    game, app = start(program, folder)
    try:
        ok = names(app) if mode == "names" else play(app, shots)
    finally:
        game.terminate()
        game.wait(10)
        if wm:
            wm.terminate()
            wm.wait(10)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
