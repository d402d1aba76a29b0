#!/usr/bin/python3
"""The figures bench_summary times, computed with pandas, for comparison.

Usage: summary_pandas.py FILE INTERVAL_S UPPER LOWER DH_R RUNS

FILE holds little-endian doubles, five a point: seconds since the first
point, the point mark, then the three channels' values as the list shows
them. Limits and the mean kinetic temperature apply to channel 1. Loading is
not timed; the figures are computed RUNS times and the median time printed,
with the figures, as one JSON object on standard output.
"""

import json
import statistics
import sys
import time

import numpy as np
import pandas as pd


def runs(values, beyond, breaks, interval, upper):
    """Runs of points beyond a limit, broken by gaps and new recordings."""
    starts = beyond & (~beyond.shift(1, fill_value=False) | breaks)
    ids = starts.cumsum()[beyond]
    groups = values[beyond].groupby(ids)
    sizes = groups.size()
    if sizes.empty:
        return {"count": 0, "seconds": 0.0, "longest_points": 0, "longest_first": 0,
                "longest_extreme": None}
    longest = sizes.idxmax()  # the first of the longest
    members = ids.index[ids == longest]
    extremes = groups.max() if upper else groups.min()
    return {
        "count": int(sizes.size),
        "seconds": float(sizes.sum()) * interval,
        "longest_points": int(sizes[longest]),
        "longest_first": int(members[0]) + 1,
        "longest_extreme": float(extremes[longest]),
    }


def summarise(frame, interval, upper, lower, dh_r):
    t = frame["t"]
    breaks = frame["mark"].isin([1, 2]) | (t.diff() > 1.5 * interval)
    channels = []
    for name in ("c1", "c2", "c3"):
        v = frame[name]
        figures = {
            "count": int(v.count()),
            "first": float(t.iloc[0]),
            "last": float(t.iloc[-1]),
            "min": float(v.min()),
            "min_time": float(t[v.idxmin()]),
            "max": float(v.max()),
            "max_time": float(t[v.idxmax()]),
            "mean": float(v.mean()),
            "std": float(v.std(ddof=0)),
        }
        if name == "c1":
            figures["above"] = runs(v, v > upper, breaks, interval, True)
            figures["below"] = runs(v, v < lower, breaks, interval, False)
            terms = -dh_r / (v.to_numpy() + 273.15)
            peak = terms.max()
            figures["mkt"] = float(dh_r / -(peak + np.log(np.exp(terms - peak).mean())) - 273.15)
        channels.append(figures)
    return channels


def main():
    path = sys.argv[1]
    interval, upper, lower, dh_r = (float(a) for a in sys.argv[2:6])
    count = int(sys.argv[6])
    raw = np.fromfile(path, dtype="<f8").reshape(-1, 5)
    frame = pd.DataFrame(raw, columns=["t", "mark", "c1", "c2", "c3"])
    times = []
    figures = None
    for _ in range(count):
        start = time.perf_counter()
        figures = summarise(frame, interval, upper, lower, dh_r)
        times.append(time.perf_counter() - start)
    json.dump({"seconds": statistics.median(times), "pandas": pd.__version__,
               "channels": figures}, sys.stdout)


if __name__ == "__main__":
    main()
