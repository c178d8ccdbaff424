// What every fuzz driver shares: its command line, a seeded generator and the report of a
// failure with the command that replays it.
//
// A driver runs rounds; round r of a run with --seed S is seeded with S + r, so one failing
// round replays alone with --seed S+r --rounds 1. A run ends after --rounds rounds or after
// --seconds of wall time, whichever comes first.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fuzz {

// splitmix64: small, fast and the same on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // 0 .. n-1; n > 0.
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }
  // lo .. hi, both included.
  std::int64_t Between(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool OneIn(std::uint32_t n) { return Below(n) == 0; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(static_cast<std::uint32_t>(items.size()))];
  }

 private:
  std::uint64_t state_;
};

struct Run {
  std::uint64_t seed = 1;
  std::uint64_t rounds = UINT64_MAX;
  double seconds = 0;  // 0: no time limit
};

// --seed N, --rounds N, --seconds S; exits with a usage message on anything else. A run needs a
// limit: --rounds or --seconds.
Run ParseArguments(int argc, char** argv);

// Calls `round(random, seed)` for each round until the run's limit, then prints `summary()`.
// A round reports a failure with Fail().
template <typename Round, typename Summary>
int Drive(const char* name, const Run& run, Round round, Summary summary);

// Prints what failed, the replay command of the round being run, and exits with status 1.
[[noreturn]] void Fail(const std::string& what);

namespace detail {
void BeginRound(const char* program, std::uint64_t seed);
bool TimeLeft(const Run& run, std::uint64_t roundsDone);
}  // namespace detail

template <typename Round, typename Summary>
int Drive(const char* name, const Run& run, Round round, Summary summary) {
  std::uint64_t done = 0;
  while (done < run.rounds && detail::TimeLeft(run, done)) {
    const std::uint64_t seed = run.seed + done;
    detail::BeginRound(name, seed);
    Random random(seed);
    round(random);
    ++done;
  }
  std::printf("%s: seed %llu, %llu rounds, %s\n", name, static_cast<unsigned long long>(run.seed),
              static_cast<unsigned long long>(done), summary().c_str());
  return 0;
}

}  // namespace fuzz
