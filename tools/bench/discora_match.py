#!/usr/bin/env python3
"""A match between two settings of discora-engine, from varied openings, for people (not CI).

Each opening is a few random legal moves from the start position; it is played twice, each setting
taking blue once. A third discora-engine process referees: it plays every move by the game's own
rules (PLAY, with its passes and end) and says who won (RESULT); at the end blue needs more discs
than red, equal counts go to red, so no game is drawn. The engines are given the referee's
position before each GO.

  tools/bench/discora_match.py --a "--level 5 --time-ms 200" --b "--level 4" --openings 50
  tools/bench/discora_match.py --a "--level 5" --b "--plain-depth 5" --openings 20 --jobs 2

Prints one line a game and then the score of A: wins, draws, losses and the percentage (a draw
counts half), and the longest time either side took for one move.
"""
import argparse
import os
import queue
import random
import shlex
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class EngineError(Exception):
    pass


class Engine:
    """One discora-engine process, spoken to a line at a time."""

    def __init__(self, path, args):
        self.args = args
        self.proc = subprocess.Popen([path] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     bufsize=1)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line):
        self.send(line)
        reply = self.proc.stdout.readline()
        if not reply:
            raise EngineError(f"discora-engine {' '.join(self.args)} ended on '{line}'")
        reply = reply.strip()
        if reply.startswith("ERROR"):
            raise EngineError(f"'{line}' was answered '{reply}'")
        return reply

    def close(self):
        try:
            self.send("QUIT")
            self.proc.stdin.close()
        except OSError:
            pass
        self.proc.wait(timeout=10)


def with_seed(args, seed):
    return args if "--seed" in args else args + ["--seed", str(seed)]


def make_openings(referee, count, plies, rng):
    """Distinct positions after `plies` random legal moves, none of them finished."""
    openings, seen, tries = [], set(), 0
    while len(openings) < count:
        tries += 1
        if tries > 100 * count:
            raise EngineError(f"only {len(openings)} distinct openings of {plies} moves found")
        referee.send("NEW")
        for _ in range(plies):
            moves = referee.ask("MOVES").split()[1:]
            if not moves:
                break
            referee.send("PLAY " + rng.choice(moves))
        if referee.ask("RESULT").split()[1] != "PLAYING":
            continue
        position = referee.ask("SHOW")
        if position not in seen:
            seen.add(position)
            openings.append(position)
    return openings


def play_game(referee, opening, blue, red, slowest):
    """Plays one game from `opening`; returns the winner ("BLUE" or "RED") and the discs."""
    referee.send(opening)
    for engine in (blue, red):
        engine.send("NEW")
    while True:
        result = referee.ask("RESULT").split()
        if result[1] != "PLAYING":
            return result[1], int(result[2]), int(result[3])
        position = referee.ask("SHOW")
        side = position.split()[2]
        engine = blue if side == "B" else red
        engine.send(position)
        # Read back, so that the time of GO is the engine's search alone.
        if engine.ask("SHOW") != position:
            raise EngineError(f"an engine read '{position}' wrong")
        started = time.monotonic()
        reply = engine.ask("GO")
        slowest[engine] = max(slowest.get(engine, 0.0), time.monotonic() - started)
        if reply == "PASS":
            referee.send("PLAY PASS")
        elif reply.startswith("MOVE "):
            referee.send("PLAY " + reply.split()[1])
        else:
            raise EngineError(f"GO was answered '{reply}'")


def worker(path, a_args, b_args, seed, tasks, results, lock):
    a = Engine(path, with_seed(a_args, seed))
    b = Engine(path, with_seed(b_args, seed + 1))
    referee = Engine(path, ["--level", "1", "--seed", "0"])
    slowest = {}
    try:
        while True:
            try:
                number, opening, a_blue = tasks.get_nowait()
            except queue.Empty:
                break
            blue, red = (a, b) if a_blue else (b, a)
            winner, blue_discs, red_discs = play_game(referee, opening, blue, red, slowest)
            a_won = (winner == "BLUE") == a_blue
            with lock:
                results[number] = (a_won, a_blue, winner, blue_discs, red_discs)
                print(f"game {number + 1:3}: A {'blue' if a_blue else 'red '}  {winner:4} {blue_discs:2}-{red_discs:<2}  "
                      f"{'A wins' if a_won else 'B wins'}", flush=True)
    except EngineError as e:
        with lock:
            results["error"] = str(e)
    finally:
        with lock:
            results.setdefault("slowest", {"A": 0.0, "B": 0.0})
            results["slowest"]["A"] = max(results["slowest"]["A"], slowest.get(a, 0.0))
            results["slowest"]["B"] = max(results["slowest"]["B"], slowest.get(b, 0.0))
        for engine in (a, b, referee):
            engine.close()


def main():
    parser = argparse.ArgumentParser(description="A match between two settings of discora-engine.")
    parser.add_argument("--engine", default=os.path.join(ROOT, "build", "discora", "discora-engine"),
                        help="the discora-engine program (default: build/discora/discora-engine)")
    parser.add_argument("--a", required=True, help="options of engine A, e.g. \"--level 5 --time-ms 200\"")
    parser.add_argument("--b", required=True, help="options of engine B, e.g. \"--level 4\" or \"--plain-depth 5\"")
    parser.add_argument("--openings", type=int, default=50, help="openings, each played twice (default 50)")
    parser.add_argument("--plies", type=int, default=6, help="random moves of each opening (default 6)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the openings and of levels 1 to 4 (default 1)")
    parser.add_argument("--jobs", type=int, default=1, help="games played at once (default 1)")
    options = parser.parse_args()
    if not os.access(options.engine, os.X_OK):
        sys.exit(f"discora_match.py: {options.engine} is missing: build it with "
                 "cmake --build BUILD --target discora-engine, or name it with --engine")

    rng = random.Random(options.seed)
    referee = Engine(options.engine, ["--level", "1", "--seed", "0"])
    try:
        openings = make_openings(referee, options.openings, options.plies, rng)
    except EngineError as e:
        sys.exit(f"discora_match.py: {e}")
    finally:
        referee.close()

    tasks = queue.Queue()
    for i, opening in enumerate(openings):
        tasks.put((2 * i, opening, True))
        tasks.put((2 * i + 1, opening, False))
    results, lock = {}, threading.Lock()
    a_args, b_args = shlex.split(options.a), shlex.split(options.b)
    started = time.monotonic()
    threads = [threading.Thread(target=worker, args=(options.engine, a_args, b_args, options.seed + 10 * j, tasks,
                                                     results, lock)) for j in range(max(1, options.jobs))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if "error" in results:
        sys.exit(f"discora_match.py: {results['error']}")

    games = [results[k] for k in sorted(k for k in results if isinstance(k, int))]
    wins = sum(1 for g in games if g[0])
    draws = 0
    losses = len(games) - wins - draws
    as_blue = sum(1 for g in games if g[0] and g[1])
    as_red = wins - as_blue
    percent = 100.0 * (wins + draws / 2) / len(games)
    print(f"A: {options.a}\nB: {options.b}")
    print(f"{len(games)} games from {len(openings)} openings of {options.plies} random moves, "
          f"{time.monotonic() - started:.0f} s")
    print(f"A won {wins} ({as_blue} as blue, {as_red} as red), drew {draws}, lost {losses}: {percent:.1f} %")
    print(f"slowest move: A {results['slowest']['A'] * 1000:.0f} ms, B {results['slowest']['B'] * 1000:.0f} ms")


if __name__ == "__main__":
    main()
