#!/usr/bin/env python3
"""Prints the splash outline table (254 vertices) as C++ rows.

The silhouette is a water drop leaning into a breaking wave. A closed Catmull-Rom
curve runs through the anchor vertices below (index -> point); every 25th vertex is
fixed by the window's region, the others only shape the bulges so the table spans
x 1..288 and y 0..235. Run once; paste the output into library/SplashOutline.cpp.
"""

COUNT = 254
ANCHORS = {
    0: (141, 0), 25: (183, 74), 50: (233, 133), 75: (268, 182), 82: (288, 197),
    100: (187, 213), 125: (67, 234), 137: (36, 235), 150: (9, 215), 162: (1, 196),
    175: (36, 177), 200: (62, 125), 225: (103, 50), 250: (137, 4),
}


def catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
                  + (-p0 + 3 * p1 - 3 * p2 + p3) * t3)


def main():
    keys = sorted(ANCHORS)
    pts = []
    for k, start in enumerate(keys):
        end = keys[(k + 1) % len(keys)]
        span = (end - start) % COUNT
        p0 = ANCHORS[keys[k - 1]]
        p1 = ANCHORS[start]
        p2 = ANCHORS[end]
        p3 = ANCHORS[keys[(k + 2) % len(keys)]]
        for s in range(span):
            t = s / span
            if span < 8:  # the short closing step at the drop's tip stays straight
                x = p1[0] + (p2[0] - p1[0]) * t
                y = p1[1] + (p2[1] - p1[1]) * t
            else:
                x = catmull(p0[0], p1[0], p2[0], p3[0], t)
                y = catmull(p0[1], p1[1], p2[1], p3[1], t)
            pts.append((min(288, max(1, round(x))), min(235, max(0, round(y)))))
    assert len(pts) == COUNT
    for i, p in ANCHORS.items():
        assert pts[i] == p, (i, pts[i], p)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    assert (min(xs), max(xs), min(ys), max(ys)) == (1, 288, 0, 235), (min(xs), max(xs), min(ys), max(ys))
    gap = max(max(abs(a[0] - b[0]), abs(a[1] - b[1])) for a, b in zip(pts, pts[1:] + pts[:1]))
    rows = []
    for i in range(0, COUNT, 5):
        rows.append("    " + " ".join("QPoint(%d, %d)," % p for p in pts[i:i + 5]))
    print("\n".join(rows))
    print("// largest step:", gap)


if __name__ == "__main__":
    main()
