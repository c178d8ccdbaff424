#include "fuzz_driver.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define TAVIX_FUZZ_SANITIZED 1
#endif

namespace fuzz {

namespace {

const char* g_program = "";
std::uint64_t g_roundSeed = 0;
double g_start = 0;

// Wall time in seconds. (<chrono> does not build with the product's code page 932 text.)
double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void PrintReplay() {
  std::fprintf(stderr, "replay: %s --seed %llu --rounds 1\n", g_program, static_cast<unsigned long long>(g_roundSeed));
}

[[noreturn]] void Usage(const char* program) {
  std::fprintf(stderr, "usage: %s --seed N (--rounds N | --seconds S)\n", program);
  std::exit(2);
}

}  // namespace

std::uint64_t Random::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Run ParseArguments(int argc, char** argv) {
  Run run;
  bool limited = false;
  for (int i = 1; i < argc; ++i) {
    if (i + 1 >= argc) Usage(argv[0]);
    const char* value = argv[++i];
    if (std::strcmp(argv[i - 1], "--seed") == 0) {
      run.seed = std::strtoull(value, nullptr, 10);
    } else if (std::strcmp(argv[i - 1], "--rounds") == 0) {
      run.rounds = std::strtoull(value, nullptr, 10);
      limited = true;
    } else if (std::strcmp(argv[i - 1], "--seconds") == 0) {
      run.seconds = std::strtod(value, nullptr);
      if (!(run.seconds > 0)) Usage(argv[0]);
      limited = true;
    } else {
      Usage(argv[0]);
    }
  }
  if (!limited) Usage(argv[0]);
  g_program = argv[0];
  g_start = Now();
#ifdef TAVIX_FUZZ_SANITIZED
  // A sanitizer report ends the process; the round that made it can still be replayed.
  __sanitizer_set_death_callback(PrintReplay);
#endif
  return run;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  PrintReplay();
  std::exit(1);
}

namespace detail {

void BeginRound(const char*, std::uint64_t seed) { g_roundSeed = seed; }

bool TimeLeft(const Run& run, std::uint64_t) {
  if (run.seconds <= 0) return true;
  return Now() - g_start < run.seconds;
}

}  // namespace detail

}  // namespace fuzz
