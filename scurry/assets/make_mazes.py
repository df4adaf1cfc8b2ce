#!/usr/bin/env python3
"""Writes mazes.txt, the forty 32 x 32 mazes of level.lvl ('.' tunnel, '#' wall, 'o' cave).

Run it by hand after changing a theme; the build compiles the text it wrote, so the mazes stay
fixed and reviewable. Each theme of ten levels has its own plan, and within a theme the levels
open up: more loops, junctions and caves.
  levels  1-10  garden:   a winding maze with a few short-cuts
  levels 11-20  desert:   straight streets between blocks of sand
  levels 21-30  snow:     halls joined by corridors, caves in their walls
  levels 31-40  volcano:  a mirrored warren full of loops and hidden cave passages
"""
import random
import sys

N = 32
DIRS = [(-1, 0), (0, 1), (1, 0), (0, -1)]


def blank():
    return [['#'] * N for _ in range(N)]


def inside(c, r):
    return 1 <= c <= N - 2 and 1 <= r <= N - 2


def open_neighbours(g, c, r):
    return sum(1 for dc, dr in DIRS if g[r + dr][c + dc] != '#')


def perfect_maze(g, rng, cols, rows, x0=1, y0=1, s=2):
    """Backtracker over nodes (x0 + s i, y0 + s j); carves '.'. Returns the unused links."""
    seen = set()
    start = (rng.randrange(cols), rng.randrange(rows))
    stack = [start]
    seen.add(start)
    g[y0 + s * start[1]][x0 + s * start[0]] = '.'
    used = set()
    while stack:
        i, j = stack[-1]
        options = [(i + di, j + dj, di, dj) for di, dj in DIRS
                   if 0 <= i + di < cols and 0 <= j + dj < rows and (i + di, j + dj) not in seen]
        if not options:
            stack.pop()
            continue
        ni, nj, di, dj = rng.choice(options)
        seen.add((ni, nj))
        carve_line(g, x0 + s * i, y0 + s * j, x0 + s * ni, y0 + s * nj)
        used.add(((i, j), (ni, nj)))
        used.add(((ni, nj), (i, j)))
        stack.append((ni, nj))
    links = []
    for j in range(rows):
        for i in range(cols):
            for ni, nj in ((i + 1, j), (i, j + 1)):
                if ni < cols and nj < rows and ((i, j), (ni, nj)) not in used:
                    links.append((x0 + s * i, y0 + s * j, x0 + s * ni, y0 + s * nj))
    return links


def dead_ends(g):
    return [(c, r) for r in range(1, N - 1) for c in range(1, N - 1)
            if g[r][c] == '.' and open_neighbours(g, c, r) == 1]


def add_cave(g, rng, size, near=None):
    """Grows a cave of up to `size` cells from a wall cell next to a tunnel."""
    spots = [(c, r) for r in range(1, N - 1) for c in range(1, N - 1)
             if g[r][c] == '#' and any(g[r + dr][c + dc] == '.' for dc, dr in DIRS)]
    if near:
        spots = [s for s in spots if near(*s)] or spots
    c, r = rng.choice(spots)
    cells = [(c, r)]
    g[r][c] = 'o'
    while len(cells) < size:
        grow = [(cc + dc, rr + dr) for cc, rr in cells for dc, dr in DIRS
                if inside(cc + dc, rr + dr) and g[rr + dr][cc + dc] == '#']
        if not grow:
            break
        nc, nr = rng.choice(grow)
        g[nr][nc] = 'o'
        cells.append((nc, nr))


def carve_line(g, c0, r0, c1, r1):
    for c in range(min(c0, c1), max(c0, c1) + 1):
        g[r0][c] = '.'
    for r in range(min(r0, r1), max(r0, r1) + 1):
        g[r][c1] = '.'


def garden(rng, step):
    g = blank()
    links = perfect_maze(g, rng, 10, 10, x0=2, y0=2, s=3)
    for link in rng.sample(links, 2 + 2 * step):
        carve_line(g, *link)
    for _ in range(1 + step // 2):
        add_cave(g, rng, 1 + rng.randrange(2))
    return g


def desert(rng, step):
    g = blank()

    def lines():
        out, x = [], 1 + rng.randrange(2)
        while x <= N - 2:
            out.append(x)
            x += 2 + rng.randrange(3)
        return out

    xs, ys = lines(), lines()
    nodes = [(i, j) for j in range(len(ys)) for i in range(len(xs))]
    edges = []
    for i, j in nodes:
        if i + 1 < len(xs):
            edges.append(((i, j), (i + 1, j)))
        if j + 1 < len(ys):
            edges.append(((i, j), (i, j + 1)))
    rng.shuffle(edges)
    parent = {n: n for n in nodes}

    def find(n):
        while parent[n] != n:
            parent[n] = parent[parent[n]]
            n = parent[n]
        return n

    extra = 0.12 + 0.045 * step
    for a, b in edges:
        ra, rb = find(a), find(b)
        if ra != rb or rng.random() < extra:
            parent[ra] = rb
            carve_line(g, xs[a[0]], ys[a[1]], xs[b[0]], ys[b[1]])
    for _ in range(2 + step // 2):
        add_cave(g, rng, 2 + rng.randrange(2))
    return g


def snow(rng, step):
    g = blank()
    rooms = []

    def add_room(c, r, w, h):
        rooms.append((c, r, w, h))
        for y in range(r, r + h):
            for x in range(c, c + w):
                g[y][x] = '.'

    # One hall in each ninth of the maze keeps them spread out; later levels add more.
    for sy in range(3):
        for sx in range(3):
            w, h = 4 + rng.randrange(4), 4 + rng.randrange(3)
            add_room(1 + 10 * sx + rng.randrange(10 - w), 1 + 10 * sy + rng.randrange(10 - h), w, h)
    tries = 0
    while len(rooms) < 9 + step // 2 and tries < 2000:
        tries += 1
        w, h = 3 + rng.randrange(3), 3 + rng.randrange(2)
        c, r = 2 + rng.randrange(N - 3 - w), 2 + rng.randrange(N - 3 - h)
        if any(c - 1 < rc + rw and rc - 1 < c + w and r - 1 < rr + rh and rr - 1 < r + h
               for rc, rr, rw, rh in rooms):
            continue
        add_room(c, r, w, h)
    centres = [(c + w // 2, r + h // 2) for c, r, w, h in rooms]
    linked = [0]
    while len(linked) < len(rooms):  # nearest-neighbour tree keeps corridors short
        best = min(((abs(centres[a][0] - centres[b][0]) + abs(centres[a][1] - centres[b][1]), a, b)
                    for a in linked for b in range(len(rooms)) if b not in linked))
        _, a, b = best
        carve_line(g, *centres[a], *centres[b])
        linked.append(b)
    for _ in range(2 + step // 2):
        a, b = rng.sample(range(len(rooms)), 2)
        carve_line(g, *centres[a], *centres[b])
    for _ in range(6 + step):  # spurs off the corridors
        c, r = rng.choice([(c, r) for r in range(2, N - 2) for c in range(2, N - 2) if g[r][c] == '.'])
        dc, dr = rng.choice(DIRS)
        length = 2 + rng.randrange(4)
        for k in range(1, length + 1):
            if not inside(c + dc * k, r + dr * k) or not inside(c + dc * (k + 1), r + dr * (k + 1)):
                break
            g[r + dr * k][c + dc * k] = '.'
    for _ in range(3 + step // 2):
        add_cave(g, rng, 3 + rng.randrange(3),
                 near=lambda c, r: any(rc - 1 <= c <= rc + rw and rr - 1 <= r <= rr + rh
                                       for rc, rr, rw, rh in rooms))
    return g


def volcano(rng, step):
    g = blank()
    perfect_maze(g, rng, 8, 15)  # left half, columns 1 ... 15
    for r in range(N):
        for c in range(16, N - 1):
            g[r][c] = g[r][30 - c]
    # Open dead ends into loops, more as the levels rise.
    for c, r in dead_ends(g):
        if g[r][c] == '.' and open_neighbours(g, c, r) == 1 and rng.random() < 0.35 + 0.06 * step:
            options = [(c + dc, r + dr) for dc, dr in DIRS
                       if inside(c + 2 * dc, r + 2 * dr) and g[r + dr][c + dc] == '#'
                       and g[r + 2 * dr][c + 2 * dc] == '.']
            if options:
                x, y = rng.choice(options)
                g[y][x] = '.'
    for _ in range(step // 3):  # chambers
        c, r = 2 + rng.randrange(N - 6), 2 + rng.randrange(N - 6)
        for y in range(r, r + 3):
            for x in range(c, c + 3):
                g[y][x] = '.'
    # Hidden passages: a wall between two tunnels turned into cave.
    links = [(c, r) for r in range(1, N - 1) for c in range(1, N - 1) if g[r][c] == '#' and
             ((g[r][c - 1] == '.' and g[r][c + 1] == '.') or (g[r - 1][c] == '.' and g[r + 1][c] == '.'))]
    for c, r in rng.sample(links, min(len(links), 2 + step // 2)):
        g[r][c] = 'o'
    for _ in range(4 + step // 2):
        add_cave(g, rng, 2 + rng.randrange(4))
    return g


def components(g, passable):
    seen, count = set(), 0
    for r in range(N):
        for c in range(N):
            if passable(g[r][c]) and (c, r) not in seen:
                count += 1
                stack = [(c, r)]
                seen.add((c, r))
                while stack:
                    x, y = stack.pop()
                    for dc, dr in DIRS:
                        n = (x + dc, y + dr)
                        if 0 <= n[0] < N and 0 <= n[1] < N and n not in seen and passable(g[n[1]][n[0]]):
                            seen.add(n)
                            stack.append(n)
    return count


def good(g):
    if any(g[r][c] != '#' for r in range(N) for c in range(N) if r in (0, N - 1) or c in (0, N - 1)):
        return False
    return components(g, lambda v: v != '#') == 1 and components(g, lambda v: v == '.') == 1


def junctions(g):
    return sum(1 for r in range(1, N - 1) for c in range(1, N - 1)
               if g[r][c] != '#' and open_neighbours(g, c, r) >= 3)


def main():
    out = ["; The forty mazes of level.lvl, written by make_mazes.py: '.' tunnel, '#' wall, 'o' cave.",
           "; Every border cell is a wall; all open cells form one network."]
    names = ["garden", "desert", "snow", "volcano"]
    for t, plan in enumerate([garden, desert, snow, volcano]):
        mazes = []
        for step in range(10):
            seed = 1000 * t + step
            while True:
                g = plan(random.Random(seed), step)
                if good(g):
                    break
                seed += 97
            mazes.append(g)
        mazes.sort(key=lambda m: (junctions(m), sum(v != '#' for row in m for v in row)))
        for step, g in enumerate(mazes):
            level = 10 * t + step + 1
            out.append(f"; level {level} ({names[t]}): {junctions(g)} junctions, "
                       f"{sum(v != '#' for row in g for v in row)} open cells")
            out.extend(''.join(row) for row in g)
    sys.stdout.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
