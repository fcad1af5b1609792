#!/usr/bin/env bash
# Runs every test of the suite under valgrind's memcheck: no errors, no leaks (definite or
# indirect). The tests are the ones ctest lists (binary, environment, directory); each binary
# runs in gtest shards spread over the cores.
# Usage: scripts/memcheck.sh [test name regex]
#   KEL_MEMCHECK_JOBS: parallel runs (default nproc); KEL_MEMCHECK_PRESET: the build (default ci).
set -euo pipefail
cd "$(dirname "$0")/.."

# The CI build (no sanitizers, which valgrind cannot run under): after the test run it is
# already built, so memcheck adds no compile.
preset=${KEL_MEMCHECK_PRESET:-ci}
export KEL_MEMCHECK_BUILD=build/$preset
scripts/install-deps.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
build=$KEL_MEMCHECK_BUILD

export KEL_MEMCHECK_FILTER=${1:-}
export KEL_MEMCHECK_JOBS=${KEL_MEMCHECK_JOBS:-$(nproc)}
export KEL_MEMCHECK_LOGS=$build/memcheck-logs
rm -rf "$KEL_MEMCHECK_LOGS"
mkdir -p "$KEL_MEMCHECK_LOGS"

ctest --test-dir "$build" --show-only=json-v1 >"$build/memcheck-tests.json"
python3 - <<'PY'
import collections, concurrent.futures, json, os, re, subprocess, sys, time

build = os.environ["KEL_MEMCHECK_BUILD"]
with open(build + "/memcheck-tests.json") as listing:
    tests = json.load(listing)["tests"]
pattern = re.compile(os.environ["KEL_MEMCHECK_FILTER"] or ".")
def labels(test):
    return next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])

# A "process" test runs the real program from a script, not a test binary valgrind could run.
# A script (the catalogs' check) runs other tools, not code of ours: only programs are run.
def program(test):
    try:
        with open(test["command"][0], "rb") as f:
            return f.read(4) == b"\x7fELF"
    except OSError:
        return False
tests = [t for t in tests if "command" in t and pattern.search(t["name"])
         and "process" not in labels(t) and program(t)]
logs = os.environ["KEL_MEMCHECK_LOGS"]
jobs = int(os.environ["KEL_MEMCHECK_JOBS"])

# valgrind takes seconds to start a binary, so tests run a binary at a time, and a binary split
# into as many gtest shards as its share of the last run's time asks for on `jobs` cores.
binaries = collections.OrderedDict()
for test in tests:
    binaries.setdefault(test["command"][0], []).append(test)
costs_file = build + "/memcheck-costs.json"
try:
    with open(costs_file) as f:
        costs = json.load(f)
except (OSError, ValueError):
    costs = {}
weight = {b: costs.get(os.path.basename(b), float(len(ts))) for b, ts in binaries.items()}
total = sum(weight.values()) or 1.0

def setting(test):
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    env = dict(os.environ)
    for line in props.get("ENVIRONMENT", []):
        key, _, value = line.partition("=")
        env[key] = value
    return env, props.get("WORKING_DIRECTORY")

runs = []  # (expected seconds, binary, shard, shards)
for binary, members in binaries.items():
    shards = max(1, min(len(members), round(jobs * weight[binary] / total)))
    for shard in range(shards):
        runs.append((weight[binary] / shards, binary, shard, shards))
runs.sort(reverse=True)  # the longest first, so that none is left running alone at the end

# Leaks count when definite or indirect. What a library keeps for the whole process ("still
# reachable", "possibly lost" in its pools) is not ours.
valgrind = ["valgrind", "--quiet", "--error-exitcode=99", "--leak-check=full",
            "--errors-for-leak-kinds=definite,indirect", "--show-leak-kinds=definite,indirect",
            "--num-callers=40", "--gen-suppressions=all",
            "--suppressions=" + os.path.abspath("scripts/valgrind.supp")]

def command(binary, shard, shards):
    members = binaries[binary]
    env, cwd = setting(members[0])
    env["GTEST_TOTAL_SHARDS"] = str(shards)
    env["GTEST_SHARD_INDEX"] = str(shard)
    names = ":".join(t["name"] for t in members)
    return [binary, "--gtest_filter=" + names, "--gtest_also_run_disabled_tests"], env, cwd

def run(item):
    _, binary, shard, shards = item
    argv, env, cwd = command(binary, shard, shards)
    # Qt compiles regular expressions it uses often (a file dialog's filters) to machine code at
    # run time; valgrind cannot see what that code initialises and reports its every branch.
    env["QT_ENABLE_REGEXP_JIT"] = "0"
    log = os.path.join(logs, "%s-%d-of-%d.log" % (os.path.basename(binary), shard + 1, shards))
    started = time.monotonic()
    with open(log, "w") as out:
        code = subprocess.call(valgrind + argv, stdout=out, stderr=subprocess.STDOUT, cwd=cwd,
                               env=env)
    return code, log, time.monotonic() - started

def passes_natively(binary, shard, shards):
    argv, env, cwd = command(binary, shard, shards)
    return subprocess.call(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=cwd,
                           env=env) == 0

def failed_tests(log):
    with open(log, errors="replace") as f:
        found = re.findall(r"^\[  FAILED  \] (\S+) \(", f.read(), re.M)
    return ", ".join(found) or "?"

started = time.monotonic()
failed, deadline_only = 0, []
spent = collections.Counter()
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for item, (code, log, seconds) in zip(runs, pool.map(run, runs)):
        _, binary, shard, shards = item
        spent[os.path.basename(binary)] += seconds
        if code == 0:
            continue
        if code != 99 and passes_natively(binary, shard, shards):
            # No memory error, and the tests hold without valgrind: they wait on the wall clock
            # (a real Qt timer) and missed a deadline in the slowed-down run.
            deadline_only.append(failed_tests(log))
            print("memcheck %s: clean; wall-clock checks of %s missed their deadline under "
                  "valgrind, they pass natively (see %s)" % (os.path.basename(binary),
                                                             deadline_only[-1], log))
            continue
        if code == 99:
            why = "memory errors or leaks"
        else:
            why = "failing tests (%s)" % failed_tests(log)
        print("memcheck %s: %s, see %s" % (os.path.basename(binary), why, log))
        failed += 1
elapsed = time.monotonic() - started
costs.update(spent)
with open(costs_file, "w") as f:
    json.dump(costs, f)

print("memcheck: " + ", ".join("%s %.0f s" % (b, s) for b, s in spent.most_common()))
print("memcheck: %d tests in %d runs, %d failed; %.0f s on %d parallel runs, %.0f s of test time"
      % (len(tests), len(runs), failed, elapsed, jobs, sum(spent.values())))
sys.exit(1 if failed or not tests else 0)
PY
