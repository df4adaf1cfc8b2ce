# Side by side (needs ffmpeg, which the set-up does not install): skinconv converting four 1920x1080 pictures vs ffmpeg run four times on the same
# pixels. Every round prepares fresh sources (not timed), then times each contender's whole job
# (process start to exit) as wall time and as CPU time of the child processes (user + system).
#   python3 side_by_side.py build/run/skinconv/skinconv [OLDER_SKINCONV|-]    (ROUNDS=10)
import os, random, resource, shutil, struct, subprocess, sys, tempfile, time

exe = sys.argv[1]             # skinconv to measure
old = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] != '-' else None
rounds = int(os.environ.get('ROUNDS', '10'))
W, H = 1920, 1080
base = tempfile.mkdtemp(prefix='skinconv_side_by_side_')
rnd = random.Random(7)
pixels = [bytes(rnd.getrandbits(8) for _ in range(4096)) * (W * H * 2 // 4096 + 1) for _ in range(4)]
pixels = [p[:W * H * 2] for p in pixels]
names = ['01', '02', '03', 'back']

def prepare(folder, tool):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    if tool:
        shutil.copy(tool, folder + '/skinconv')
        helper = os.path.join(os.path.dirname(tool), 'skinconv-message')
        if os.path.exists(helper):
            shutil.copy(helper, folder)
    for n, p in zip(names, pixels):
        with open(f'{folder}/{n}.img', 'wb') as f:
            f.write(struct.pack('<HHI', W, H, 0) + p)
        with open(f'{folder}/{n}.raw', 'wb') as f:
            f.write(p)

def timed(cmds, cwd):
    r0 = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.perf_counter()
    for c in cmds:
        subprocess.run(c, cwd=cwd, check=True, stdin=subprocess.DEVNULL, env=dict(os.environ, DISPLAY=''))
    t1 = time.perf_counter()
    r1 = resource.getrusage(resource.RUSAGE_CHILDREN)
    return t1 - t0, (r1.ru_utime - r0.ru_utime) + (r1.ru_stime - r0.ru_stime)

ff = [['ffmpeg', '-nostdin', '-loglevel', 'error', '-f', 'rawvideo', '-pix_fmt', 'rgb565le', '-s', f'{W}x{H}',
       '-i', f'{n}.raw', '-frames:v', '1', '-y', f'{n}.bmp'] for n in names]
totals = {}
for r in range(rounds):
    for label, tool, cmds in [('skinconv', exe, [['./skinconv']]), ('skinconv before', old, [['./skinconv']]),
                              ('ffmpeg x4', None, ff)]:
        if label == 'skinconv before' and not old:
            continue
        folder = f'{base}/{label.replace(" ", "_")}'
        prepare(folder, tool)
        wall, cpu = timed(cmds, folder)
        if label.startswith('skinconv'):
            assert not os.path.exists(folder + '/01.img') and os.path.getsize(folder + '/back.wrk') == 54 + (3 * W + W % 4) * H
        totals.setdefault(label, []).append((wall, cpu))
for label, v in totals.items():
    v.sort(key=lambda x: x[0])
    walls = sorted(x[0] for x in v); cpus = sorted(x[1] for x in v)
    print(f'{label:16s} median wall {walls[len(walls)//2]*1000:8.1f} ms   median cpu {cpus[len(cpus)//2]*1000:8.1f} ms   (min wall {walls[0]*1000:.1f}, min cpu {cpus[0]*1000:.1f}; {len(v)} rounds)')
sk = totals['skinconv']; f4 = totals['ffmpeg x4']
med = lambda xs: sorted(xs)[len(xs)//2]
print(f'ffmpeg x4 / skinconv: wall {med([x[0] for x in f4]) / med([x[0] for x in sk]):.1f}x, cpu {med([x[1] for x in f4]) / med([x[1] for x in sk]):.1f}x')
shutil.rmtree(base, ignore_errors=True)
